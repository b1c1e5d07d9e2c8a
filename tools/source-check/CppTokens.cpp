/*
 * Turns a file's text into tokens in two passes. Splice joins backslash-newline lines and records
 * each kept character's line and offset in the file. Lexer then walks the spliced text once,
 * skipping whitespace and comments and passing every other character to Next, which picks
 * identifiers, literals, numbers and punctuators. Lexer carries lineStart_, directive_ and
 * directiveAt_ from token to token, so each token knows whether it belongs to a preprocessor
 * directive and which token opened it; a newline clears both flags. Raw strings are read from the
 * unspliced source through the recorded offsets, and the position is then mapped back into the
 * spliced text.
 */
#include "CppTokens.h"

#include "TokenPhases.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace vq::sourcecheck {
namespace {

// A byte with its high bit set counts as a letter, so a UTF-8 encoded character in a name stays
// inside one identifier.
bool IdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
bool IdentifierChar(char c) { return IdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The text with every backslash-newline taken out, and the line and the
// offset in the file of each of its characters.
struct Spliced {
    std::string text;
    std::vector<int> lines;
    std::vector<std::size_t> offsets;
};

Spliced Splice(const std::string& source)
{
    Spliced s;
    s.text.reserve(source.size());
    s.lines.reserve(source.size() + 1);
    s.offsets.reserve(source.size() + 1);
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\\') {
            std::size_t next = i + 1;
            if (next < source.size() && source[next] == '\r')
                ++next;
            if (next < source.size() && source[next] == '\n') {
                ++line;
                i = next;
                continue;
            }
        }
        s.text.push_back(c);
        s.lines.push_back(line);
        s.offsets.push_back(i);
        if (c == '\n')
            ++line;
    }
    // An entry one past the last character, so lines[text.size()] and offsets[text.size()] are
    // valid and RawString's lower_bound can land on the end of the file.
    s.lines.push_back(line);
    s.offsets.push_back(source.size());
    return s;
}

class Lexer {
public:
    // text_ refers to s_.text, and s_ is declared before text_, so it is built first; source_ is
    // only a reference, so the caller's string must outlive the Lexer.
    explicit Lexer(const std::string& source) : source_(source), s_(Splice(source)), text_(s_.text) {}

    std::vector<Token> Run()
    {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                directive_ = false;
                lineStart_ = true;
                ++at_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++at_;
            } else if (c == '/' && Peek(1) == '/') {
                while (at_ < text_.size() && text_[at_] != '\n')
                    ++at_;
            } else if (c == '/' && Peek(1) == '*') {
                const std::size_t end = text_.find("*/", at_ + 2);
                at_ = end == std::string::npos ? text_.size() : end + 2;
            } else {
                Next();
            }
        }
        return std::move(tokens_);
    }

private:
    char Peek(std::size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

    // A token takes the line of its first spliced character. opensDirective is set only on the
    // token whose index Next recorded in directiveAt_ when the directive began.
    void Add(TokenKind kind, std::size_t begin, std::string value = std::string())
    {
        Token t{kind, text_.substr(begin, at_ - begin), std::move(value), s_.lines[begin], directive_};
        t.opensDirective = directive_ && tokens_.size() == directiveAt_;
        tokens_.push_back(std::move(t));
    }

    // A punctuator of `length` characters, by the spelling it stands for
    // (a digraph's).
    void AddPunctuation(std::size_t length, const char* spelling)
    {
        const std::size_t begin = at_;
        at_ += length;
        Add(TokenKind::kPunctuation, begin);
        // The text is replaced by the standard spelling, so <% is stored as { and every check sees
        // one form; value stays empty.
        tokens_.back().text = spelling;
    }

    // The digraph at `at_`, or null: <: :> <% %> %: %:%: (but <:: is < and
    // :: unless a : or > follows it).
    const char* Digraph(std::size_t& length) const
    {
        const char c = text_[at_];
        const char next = Peek(1);
        length = 2;
        if (c == '<' && next == ':')
            return Peek(2) == ':' && Peek(3) != ':' && Peek(3) != '>' ? nullptr : "[";
        if (c == ':' && next == '>')
            return "]";
        if (c == '<' && next == '%')
            return "{";
        if (c == '%' && next == '>')
            return "}";
        // %:%: is tried before %: alone, so the longer digraph wins.
        if (c == '%' && next == ':') {
            if (Peek(2) == '%' && Peek(3) == ':') {
                length = 4;
                return "##";
            }
            return "#";
        }
        return nullptr;
    }

    void Next()
    {
        const std::size_t begin = at_;
        const char c = text_[at_];
        std::size_t digraphLength = 0;
        const char* digraph = Digraph(digraphLength);
        // A # or %: begins a directive only as the first token of its line; directiveAt_ then
        // holds the index that token is about to get.
        if ((c == '#' || (digraph && digraph[0] == '#')) && lineStart_) {
            directive_ = true;
            directiveAt_ = tokens_.size();
        }
        lineStart_ = false;
        if (digraph)
            return AddPunctuation(digraphLength, digraph);
        if (IdentifierStart(c)) {
            while (at_ < text_.size() && IdentifierChar(text_[at_]))
                ++at_;
            const std::string word = text_.substr(begin, at_ - begin);
            const char after = at_ < text_.size() ? text_[at_] : '\0';
            // An encoding prefix directly before a quote joins the literal, so u8"x" is one string
            // token with the prefix in its text. Any other word before a quote stays an
            // identifier.
            if (after == '"' && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR"))
                return RawString(begin);
            if (after == '"' && (word == "u8" || word == "u" || word == "U" || word == "L"))
                return Quoted(begin, '"');
            if (after == '\'' && (word == "u8" || word == "u" || word == "U" || word == "L"))
                return Quoted(begin, '\'');
            return Add(TokenKind::kIdentifier, begin);
        }
        // .5 is a number, but a lone . is punctuation.
        if (Digit(c) || (c == '.' && Digit(Peek(1))))
            return Number(begin);
        if (c == '"' || c == '\'') {
            // In a directive, <...> of an #include holds no literal.
            return Quoted(begin, c);
        }
        // After # include, include_next or import, <vector> becomes one string token whose value
        // is vector; if > is missing, the scan stops at the end of the line.
        if (c == '<' && directive_ && IncludeLine()) {
            while (at_ < text_.size() && text_[at_] != '>' && text_[at_] != '\n')
                ++at_;
            if (at_ < text_.size() && text_[at_] == '>')
                ++at_;
            return Add(TokenKind::kString, begin, text_.substr(begin + 1, at_ - begin - 2));
        }
        // Only :: and -> are joined; every other punctuator, even << or ==, comes out as single
        // characters.
        if (c == ':' && Peek(1) == ':')
            return AddPunctuation(2, "::");
        if (c == '-' && Peek(1) == '>')
            return AddPunctuation(2, "->");
        ++at_;
        Add(TokenKind::kPunctuation, begin);
    }

    // The directive being read is an #include (or an #import).
    bool IncludeLine() const
    {
        // Looks only at the last two tokens: they must be the directive's # and the include
        // keyword, directly before the <.
        const std::size_t n = tokens_.size();
        return n >= 2 && tokens_[n - 2].text == "#" && tokens_[n - 2].directive &&
               (tokens_[n - 1].text == "include" || tokens_[n - 1].text == "include_next" ||
                tokens_[n - 1].text == "import");
    }

    // Reads a pp-number. Digits, letters, dots and underscores run on; a sign joins only after e,
    // E, p or P (1e-5, 0x1p+3); and a ' followed by an identifier character is a digit separator
    // (1'000), so it does not start a character literal.
    void Number(std::size_t begin)
    {
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if ((c == '+' || c == '-') && (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E' || text_[at_ - 1] == 'p' ||
                                           text_[at_ - 1] == 'P')) {
                ++at_;
            } else if (c == '\'' && IdentifierChar(Peek(1))) {
                at_ += 2;
            } else if (IdentifierChar(c) || c == '.') {
                ++at_;
            } else {
                break;
            }
        }
        Add(TokenKind::kNumber, begin);
    }

    // A user-defined suffix after the closing quote ("x"_s) is kept in the token's text but not in
    // its value.
    void Suffix()
    {
        if (at_ < text_.size() && IdentifierStart(text_[at_])) {
            while (at_ < text_.size() && IdentifierChar(text_[at_]))
                ++at_;
        }
    }

    // A string or character literal from its opening quote (its prefix
    // begins at `begin`); it ends at the closing quote, or at the end of
    // the line where the quote is missing.
    void Quoted(std::size_t begin, char quote)
    {
        // Steps over the prefix letters to the opening quote. Escapes are skipped in pairs, so \"
        // does not end the literal. An unclosed literal stops before the newline, which stays for
        // Run so it still ends a directive.
        while (text_[at_] != quote)
            ++at_;
        const std::size_t open = ++at_;
        while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
            if (text_[at_] == '\\' && at_ + 1 < text_.size())
                ++at_;
            ++at_;
        }
        const std::size_t close = at_;
        if (at_ < text_.size() && text_[at_] == quote)
            ++at_;
        Suffix();
        Add(quote == '"' ? TokenKind::kString : TokenKind::kCharacter, begin, text_.substr(open, close - open));
    }

    // R"delimiter( ... )delimiter", read from the file's own text: a
    // backslash-newline inside it is kept, as the compiler keeps it.
    void RawString(std::size_t begin)
    {
        // The quote's file offset locates the raw string in the unspliced source, because splicing
        // is undone inside raw strings. A delimiter over 16 characters, or one holding a space,
        // tab, newline, backslash, ) or quote, sends the token to Quoted instead.
        const std::size_t quote = s_.offsets[at_];
        const std::size_t paren = source_.find('(', quote + 1);
        const std::string delimiter =
            paren == std::string::npos ? std::string() : source_.substr(quote + 1, paren - quote - 1);
        if (paren == std::string::npos || delimiter.size() > 16 ||
            delimiter.find_first_of(" \t\n\r\\)\"") != std::string::npos) {
            // No raw string after all: read the quote as an ordinary one.
            return Quoted(begin, '"');
        }
        const std::string end = ")" + delimiter + "\"";
        // Without a closing )delimiter" the string runs to the end of the file.
        std::size_t close = source_.find(end, paren + 1);
        if (close == std::string::npos)
            close = source_.size();
        const std::size_t after = std::min(source_.size(), close + end.size());
        // lower_bound finds the first kept character whose file offset is at or past the raw
        // string's end; the end-of-file entry maps the end of the file to text_.size().
        at_ = static_cast<std::size_t>(std::lower_bound(s_.offsets.begin(), s_.offsets.end(), after) -
                                       s_.offsets.begin());
        at_ = std::min(at_, text_.size());
        Suffix();
        Add(TokenKind::kString, begin, source_.substr(paren + 1, close - paren - 1));
    }

    const std::string& source_;
    Spliced s_;
    const std::string& text_;
    std::size_t at_ = 0;
    bool lineStart_ = true;
    bool directive_ = false;
    // The index of the directive's first token.
    std::size_t directiveAt_ = 0;
    std::vector<Token> tokens_;
};

} // namespace

// The Lexer is a temporary; its reference to source is used only while Run reads it.
std::vector<Token> Tokenize(const std::string& source) { return AfterPreprocessing(Lexer(source).Run()); }

} // namespace vq::sourcecheck
