#include "NameRules.h"

#include <cstddef>
#include <map>
#include <regex>
#include <set>

namespace vq::sourcecheck {
namespace {

const std::regex kWindowName("(frm|Zelmar|Zl)[A-Za-z0-9_]*");
const std::regex kControlName("(Text|text|Option|Check|Combo|List|Label)([0-9A-Z]|x[A-Za-z])[A-Za-z0-9_]*");
const std::regex kLabelName("Label[0-9A-Z][A-Za-z0-9_]*");
const std::regex kWindowConstant("k[A-Za-z0-9]*Window[A-Za-z0-9]*");
const std::regex kControlConstant("k[A-Za-z0-9]*(Box|Boxes|Option|Options|Check|Checks|Combo|List|Label|Labels)");

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool Is(const std::vector<Token>& t, std::size_t i, const char* text) { return i < t.size() && t[i].text == text; }

// A string of plain characters ("…", R"(…)", or such strings joined).
bool PlainString(const std::vector<Token>& t, std::size_t i)
{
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

bool StartsStatement(const std::vector<Token>& t, std::size_t at)
{
    while (at > 0 && (t[at - 1].text == "static" || t[at - 1].text == "inline"))
        --at;
    if (at == 0)
        return true;
    const std::string& before = t[at - 1].text;
    return before == ";" || before == "{" || before == "}" || before == ":" || t[at - 1].directive;
}

bool ReadConstant(const std::vector<Token>& t, std::size_t at, Constant& c)
{
    if (!StartsStatement(t, at) || !Is(t, at + 1, "const") || !Is(t, at + 2, "char") || !Is(t, at + 3, "*"))
        return false;
    std::size_t i = at + 4;
    if (i >= t.size() || t[i].kind != TokenKind::kIdentifier)
        return false;
    c.name = t[i++].text;
    if (Is(t, i, "[")) {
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

} // namespace

std::vector<Fault> CheckWindowNames(const std::vector<SourceFile>& files)
{
    std::vector<Fault> faults;
    std::set<std::string> declared;
    for (const SourceFile& file : files) {
        const std::vector<Token>& t = file.tokens;
        const bool header = EndsWith(file.shown, ".h");
        // The strings of the constants that may hold names.
        std::map<std::size_t, Constant> constants;
        for (std::size_t i = 0; i < t.size(); ++i) {
            Constant c;
            if (t[i].text == "constexpr" && ReadConstant(t, i, c)) {
                for (std::size_t s : c.strings)
                    constants[s] = c;
            }
        }
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i].kind != TokenKind::kString)
                continue;
            const std::string& name = t[i].value;
            const auto constant = constants.find(i);
            if (std::regex_match(name, kWindowName)) {
                if (constant != constants.end() && !constant->second.list &&
                    std::regex_match(constant->second.name, kWindowConstant)) {
                    if (!declared.insert(name).second)
                        faults.push_back({file.shown, t[i].line, "\"" + name + "\" is declared a second time"});
                } else {
                    faults.push_back({file.shown, t[i].line, "\"" + name + "\" outside its constant"});
                }
            } else if (std::regex_match(name, kControlName)) {
                const bool inConstant = header && constant != constants.end() &&
                                        std::regex_match(constant->second.name, kControlConstant);
                const bool created = std::regex_match(name, kLabelName) && CreatesLabel(t, i);
                if (!inConstant && !created)
                    faults.push_back({file.shown, t[i].line,
                                      "control \"" + name + "\" outside a constant of its window's header"});
            }
        }
    }
    return faults;
}

} // namespace vq::sourcecheck
