/*
 * Finds window and control names written as strings and reports each one that stands outside the
 * constant meant to hold it. CheckWindowNames first collects, over all files, the function-like
 * macros that stringize a parameter. Then, file by file, it maps the string tokens of constexpr
 * const char* constants to their constant, decodes every string token as the compiler would, adds
 * the arguments those macros stringize, and matches each result against the name patterns. A
 * window name must sit in a single non-list constant named like a window constant, once over all
 * files. A control name must sit in a header constant ending in a control kind, unless it is a
 * label named in the call that creates the label.
 */
#include "NameRules.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <regex>
#include <set>

namespace vq::sourcecheck {
namespace {

// regex_match needs the whole string to match, so "frmSort" is a window name but "the frmSort
// window" is not.
const std::regex kWindowName("(frm|Zelmar|Zl)[A-Za-z0-9_]*");
// A control kind must be followed by a capital or digit, or by x and a letter: "Text4", "textNDec"
// and "Listxy" match, while "Textual" and "Text_" do not.
const std::regex kControlName("(Text|text|Option|Check|Combo|List|Label)([0-9A-Z]|x[A-Za-z])[A-Za-z0-9_]*");
const std::regex kLabelName("Label[0-9A-Z][A-Za-z0-9_]*");
const std::regex kWindowConstant("k[A-Za-z0-9]*Window[A-Za-z0-9]*");
// The constant's name must end in one of these kinds: kOutlierLimitBox and kDataColumnBoxes match,
// kBoxName does not.
const std::regex kControlConstant("k[A-Za-z0-9]*(Box|Boxes|Option|Options|Check|Checks|Combo|List|Label|Labels)");

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool Is(const std::vector<Token>& t, std::size_t i, const char* text) { return i < t.size() && t[i].text == text; }

// A string of plain characters ("…", R"(…)", or such strings joined).
bool PlainString(const std::vector<Token>& t, std::size_t i)
{
    // Only an unprefixed string or an R raw string counts; u8"…", L"…" and u8R"(…)" are never
    // taken as a constant's value.
    return i < t.size() && t[i].kind == TokenKind::kString &&
           (t[i].text.front() == '"' || t[i].text.compare(0, 2, "R\"") == 0);
}

// A constant of names: [static|inline] constexpr const char* kName = "…";
// or kName[N] = {"…", "…"}; starting at the `constexpr` at `at`.
struct Constant {
    std::string name;
    std::vector<std::size_t> strings;
    bool list = false;
};

// Steps back over static and inline; the declaration must then follow ;, {, }, a :, a directive's
// token, or the file's start. Any other token before it, such as a template's >, rejects the
// match.
bool StartsStatement(const std::vector<Token>& t, std::size_t at)
{
    while (at > 0 && (t[at - 1].text == "static" || t[at - 1].text == "inline"))
        --at;
    if (at == 0)
        return true;
    const std::string& before = t[at - 1].text;
    return before == ";" || before == "{" || before == "}" || before == ":" || t[at - 1].directive;
}

// Accepts only constexpr const char* name = "…"; or name[N] = {"…", …}; with N optional. A
// trailing comma before } is accepted; any other extra token or a missing ; means no constant.
// c.strings holds the token index of every string.
bool ReadConstant(const std::vector<Token>& t, std::size_t at, Constant& c)
{
    if (!StartsStatement(t, at) || !Is(t, at + 1, "const") || !Is(t, at + 2, "char") || !Is(t, at + 3, "*"))
        return false;
    std::size_t i = at + 4;
    if (i >= t.size() || t[i].kind != TokenKind::kIdentifier)
        return false;
    c.name = t[i++].text;
    if (Is(t, i, "[")) {
        // A list of one name still counts as a list, and a list is never accepted as a window's
        // constant.
        c.list = true;
        ++i;
        if (i < t.size() && t[i].kind == TokenKind::kNumber)
            ++i;
        if (!Is(t, i++, "]"))
            return false;
    }
    if (!Is(t, i++, "="))
        return false;
    if (c.list) {
        if (!Is(t, i++, "{"))
            return false;
        while (PlainString(t, i)) {
            c.strings.push_back(i++);
            if (!Is(t, i, ","))
                break;
            ++i;
        }
        if (c.strings.empty() || !Is(t, i++, "}"))
            return false;
    } else {
        if (!PlainString(t, i))
            return false;
        c.strings.push_back(i++);
    }
    return Is(t, i, ";");
}

// A label's name as the argument that names it in the call creating it:
// AddLabel(parent, "Label1", …), AddHeading(parent, "Label1", …),
// AddLabelledBox(frame, "Label1", …), Label("Label1", …), the name
// wrapped in QStringLiteral or not.
bool CreatesLabel(const std::vector<Token>& t, std::size_t i)
{
    // For QStringLiteral("Label1"), first moves back to QStringLiteral, so the checks below see
    // the token before the wrapper.
    std::size_t first = i;
    if (first >= 2 && t[first - 1].text == "(" &&
        (t[first - 2].text == "QStringLiteral" || t[first - 2].text == "QLatin1String") && Is(t, i + 1, ")"))
        first -= 2;
    if (first < 2)
        return false;
    if (t[first - 1].text == "(")
        return t[first - 2].text == "Label";
    if (t[first - 1].text != ",")
        return false;
    // Walks back from the comma over bracketed groups. The first unmatched opening bracket must be
    // the ( of AddLabel, AddHeading or AddLabelledBox. A comma at depth 0 reached first means the
    // name is not the second argument, so AddLabel(parent, x, "Label1") is no creation.
    int depth = 0;
    for (std::size_t j = first - 1; j-- > 0;) {
        const std::string& s = t[j].text;
        if (s == ")" || s == "]" || s == "}") {
            ++depth;
        } else if (s == "(" || s == "[" || s == "{") {
            if (depth == 0)
                return s == "(" && j > 0 &&
                       (t[j - 1].text == "AddLabel" || t[j - 1].text == "AddHeading" ||
                        t[j - 1].text == "AddLabelledBox");
            --depth;
        } else if (depth == 0 && (s == "," || s == ";")) {
            return false;
        }
    }
    return false;
}

bool RawString(const std::string& text)
{
    // Skips the encoding prefix letters, so R"(…)", u8R"(…)" and LR"(…)" all count as raw.
    const std::size_t quote = text.find_first_not_of("uUL8");
    return quote != std::string::npos && text.compare(quote, 2, "R\"") == 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A string's characters as the compiler makes them, its escapes read
// ("\x54\x65xt4" is "Text4"); a raw string's as written. A character
// outside ASCII, which no name holds, reads as '?'.
std::string Characters(const Token& token)
{
    const std::string& v = token.value;
    if (RawString(token.text))
        return v;
    std::string out;
    for (std::size_t n = 0; n < v.size(); ++n) {
        // A backslash that is the last character is copied as is.
        if (v[n] != '\\' || n + 1 >= v.size()) {
            out += v[n];
            continue;
        }
        const char e = v[++n];
        unsigned long code = 0;
        if (e == 'x' || e == 'u' || e == 'U') {
            const std::size_t most = e == 'x' ? v.size() : e == 'u' ? 4 : 8;
            for (std::size_t digits = 0; digits < most && n + 1 < v.size() && HexDigit(v[n + 1]) >= 0; ++digits)
                code = std::min(code * 16 + static_cast<unsigned long>(HexDigit(v[++n])), 0x110000UL);
        } else if (e >= '0' && e <= '7') {
            // Up to three octal digits: \124 is 1*64 + 2*8 + 4 = 84, which is T.
            code = static_cast<unsigned long>(e - '0');
            for (int digits = 1; digits < 3 && n + 1 < v.size() && v[n + 1] >= '0' && v[n + 1] <= '7'; ++digits)
                code = code * 8 + static_cast<unsigned long>(v[++n] - '0');
        } else {
            static const std::string kSimple = "abfnrtv";
            static const std::string kMeant = "\a\b\f\n\r\t\v";
            const std::size_t at = kSimple.find(e);
            // Any other escaped character stands for itself.
            out += at != std::string::npos ? kMeant[at] : e; // \\ \" \' \?
            continue;
        }
        // '?' lies outside every name pattern's character classes, so a decoded non-ASCII
        // character never matches a name.
        out += code < 0x80 ? static_cast<char>(code) : '?';
    }
    return out;
}

// A function-like macro's parameters that its body stringizes: the
// macro's name, and the places of those parameters among its parameters
// (`#define VQ_NAME(x) #x`: VQ_NAME, {0}).
std::map<std::string, std::set<std::size_t>> StringizingMacros(const std::vector<SourceFile>& files)
{
    // The parameters are the identifiers between ( and ); a # in the body counts when the next
    // token of the same directive is one of them. #define VQ_NAME(x) #x gives VQ_NAME → {0}.
    // Macros of one name in different files merge their places.
    std::map<std::string, std::set<std::size_t>> macros;
    for (const SourceFile& file : files) {
        const std::vector<Token>& t = file.tokens;
        for (std::size_t i = 0; i + 3 < t.size(); ++i) {
            if (!t[i].opensDirective || t[i + 1].text != "define" || t[i + 2].kind != TokenKind::kIdentifier ||
                t[i + 3].text != "(" || !t[i + 3].directive)
                continue;
            std::vector<std::string> parameters;
            std::size_t n = i + 4;
            for (; n < t.size() && t[n].directive && !t[n].opensDirective && t[n].text != ")"; ++n) {
                if (t[n].kind == TokenKind::kIdentifier)
                    parameters.push_back(t[n].text);
            }
            // ++n steps past the ). The body runs until a token is not part of a directive or
            // opens a new one.
            for (++n; n + 1 < t.size() && t[n].directive && !t[n].opensDirective; ++n) {
                if (t[n].text != "#" || !t[n + 1].directive || t[n + 1].opensDirective)
                    continue;
                for (std::size_t p = 0; p < parameters.size(); ++p) {
                    if (parameters[p] == t[n + 1].text)
                        macros[t[i + 2].text].insert(p);
                }
            }
        }
    }
    return macros;
}

// The arguments a use of a function-like macro stringizes, from the `(`
// after its name: each as the tokens' text, one blank between.
std::vector<std::pair<std::size_t, std::string>> Stringized(const std::vector<Token>& t, std::size_t open,
                                                            const std::set<std::size_t>& places)
{
    // Arguments split at commas and at the closing ) at depth 0, with nesting counted over (), []
    // and {}. Each chosen argument comes with the index of its first token: VQ_NAME(Text4) yields
    // (index of Text4, "Text4"), and a nested a(b, c) becomes "a ( b , c )".
    std::vector<std::pair<std::size_t, std::string>> out;
    std::size_t place = 0;
    std::size_t first = open + 1;
    std::string text;
    int depth = 0;
    for (std::size_t n = open + 1; n < t.size(); ++n) {
        const std::string& s = t[n].text;
        const bool ends = depth == 0 && (s == "," || s == ")");
        if (ends) {
            if (places.count(place))
                out.emplace_back(first, text);
            if (s == ")")
                break;
            ++place;
            first = n + 1;
            text.clear();
            continue;
        }
        if (s == "(" || s == "[" || s == "{")
            ++depth;
        else if (s == ")" || s == "]" || s == "}")
            --depth;
        text += (text.empty() ? "" : " ") + s;
    }
    return out;
}

} // namespace

std::vector<Fault> CheckWindowNames(const std::vector<SourceFile>& files)
{
    std::vector<Fault> faults;
    std::set<std::string> declared;
    // The macros are gathered from every file before any file is checked, so a use is found
    // wherever the macro is defined.
    const std::map<std::string, std::set<std::size_t>> stringizing = StringizingMacros(files);
    for (const SourceFile& file : files) {
        const std::vector<Token>& t = file.tokens;
        // Only a header's constants may hold control names; a window constant may stand in any
        // file.
        const bool header = EndsWith(file.shown, ".h");
        // The strings of the constants that may hold names.
        std::map<std::size_t, Constant> constants;
        // Each string of a constant maps to the whole constant, so every string of a list finds
        // the list's name and its list flag.
        for (std::size_t i = 0; i < t.size(); ++i) {
            Constant c;
            if (t[i].text == "constexpr" && ReadConstant(t, i, c)) {
                for (std::size_t s : c.strings)
                    constants[s] = c;
            }
        }
        // The names the file's strings hold, and those its uses of a
        // macro stringize (`VQ_NAME(Text4)`), by their first token.
        std::vector<std::pair<std::size_t, std::string>> strings;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i].kind == TokenKind::kString) {
                strings.emplace_back(i, Characters(t[i]));
            } else if (t[i].kind == TokenKind::kIdentifier && !t[i].directive && Is(t, i + 1, "(")) {
                const auto macro = stringizing.find(t[i].text);
                if (macro != stringizing.end()) {
                    for (auto& argument : Stringized(t, i + 1, macro->second))
                        strings.push_back(std::move(argument));
                }
            }
        }
        for (const auto& [i, name] : strings) {
            // A constant is looked up only when the entry's first token is a string; a stringized
            // argument starting with an identifier counts as outside any constant.
            const auto constant = t[i].kind == TokenKind::kString ? constants.find(i) : constants.end();
            if (std::regex_match(name, kWindowName)) {
                if (constant != constants.end() && !constant->second.list &&
                    std::regex_match(constant->second.name, kWindowConstant)) {
                    // declared spans all files, so a window name declared in two files is reported
                    // at the second one checked.
                    if (!declared.insert(name).second)
                        faults.push_back({file.shown, t[i].line, "\"" + name + "\" is declared a second time"});
                } else {
                    faults.push_back({file.shown, t[i].line, "\"" + name + "\" outside its constant"});
                }
            } else if (std::regex_match(name, kControlName)) {
                const bool inConstant = header && constant != constants.end() &&
                                        std::regex_match(constant->second.name, kControlConstant);
                // The creation exemption needs a real string token and a Label name; a text box's
                // name passed to AddLabel is still reported.
                const bool created =
                    t[i].kind == TokenKind::kString && std::regex_match(name, kLabelName) && CreatesLabel(t, i);
                if (!inConstant && !created)
                    faults.push_back({file.shown, t[i].line,
                                      "control \"" + name + "\" outside a constant of its window's header"});
            }
        }
    }
    return faults;
}

} // namespace vq::sourcecheck
