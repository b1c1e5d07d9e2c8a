/*
 * Builds message-box text as pure string functions: joining a message to a cause line, replacing a
 * cause, quoting typed text cut to kQuotedCharacters, and option-box and column-range cause lines.
 */
#include "platform/basic/MessageLines.h"

namespace vq {

std::string WithCause(const std::string& message, const std::string& cause)
{
    return cause.empty() ? message : message + "\n" + cause;
}

std::string QuotedText(const std::string& text)
{
    // Characters are counted in UTF-8: a byte that starts one (not
    // 10xxxxxx) starts the next character.
    int characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // Continuation bytes are skipped, so a three-byte character counts once.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue;
        if (++characters == kQuotedCharacters) {
            // The last character that fits; with more after it, "…" in its place.
            size_t next = at + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                ++next;
            // If nothing follows this character's trailing bytes, the whole text fits; otherwise
            // it is cut before this character, so 81 characters give 79 plus the ellipsis.
            return next == text.size() ? text : text.substr(0, at) + "\xE2\x80\xA6";
        }
    }
    return text;
}

std::string WithCauseInstead(const std::string& message, const std::string& cause)
{
    // Only the first line is kept, dropping any earlier cause; with no newline, find gives npos
    // and the whole message stays.
    return cause.empty() ? message : WithCause(message.substr(0, message.find('\n')), cause);
}

std::string BoxLine(const std::string& caption, const std::string& text, const std::string& wrong)
{
    // The caption without trailing blanks, ending in a colon.
    std::string named = caption;
    while (!named.empty() && named.back() == ' ')
        named.pop_back();
    // A caption of only blanks becomes a lone colon.
    if (named.empty() || named.back() != ':')
        named += ':';
    return named + " \"" + QuotedText(text) + "\" " + wrong;
}

std::string BareCaption(std::string caption)
{
    // "x: " becomes "x"; a caption of only blanks and colons becomes empty.
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':'))
        caption.pop_back();
    return caption;
}

std::string ColumnRangeStop(int highest)
{
    return " Selected column no. < 1 or > " + std::to_string(highest) + ": No analysis ";
}

std::string ColumnRangeRefusal(int highest)
{
    return "Selected column no. < 1 or > " + std::to_string(highest) + "!";
}

std::string FirstAfterLastLine(int first, int last)
{
    if (first == last)
        return "The first column (" + std::to_string(first) + ") is also the last.";
    return "The first column (" + std::to_string(first) + ") comes after the last (" + std::to_string(last) + ").";
}

} // namespace vq
