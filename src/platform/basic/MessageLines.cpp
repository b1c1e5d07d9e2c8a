#include "platform/basic/MessageLines.h"

namespace vq {

std::string WithCause(const std::string& message, const std::string& cause)
{
    return cause.empty() ? message : message + "\n" + cause;
}

std::string WithCauseInstead(const std::string& message, const std::string& cause)
{
    return cause.empty() ? message : WithCause(message.substr(0, message.find('\n')), cause);
}

std::string BoxLine(const std::string& caption, const std::string& text, const std::string& wrong)
{
    // The caption without trailing blanks, ending in a colon.
    std::string named = caption;
    while (!named.empty() && named.back() == ' ')
        named.pop_back();
    if (named.empty() || named.back() != ':')
        named += ':';
    return named + " \"" + text + "\" " + wrong;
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
