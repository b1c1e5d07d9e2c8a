#include "BoxPathRule.h"

#include <cstddef>

namespace vq::sourcecheck {
namespace {

// Whether the brace at `open` begins a class's body: struct, class or
// union in the head before it.
bool OpensClass(const std::vector<Token>& t, std::size_t open)
{
    for (std::size_t j = open; j-- > 0;) {
        const std::string& s = t[j].text;
        if (s == ";" || s == "{" || s == "}" || s == ")" || s == "=" || t[j].directive)
            return false;
        if (s == "struct" || s == "class" || s == "union")
            return j == 0 || t[j - 1].text != "enum";
    }
    return false;
}

// A name declared (a type or a declarator's specifier before it), not a
// call's.
bool Declared(const std::vector<Token>& t, std::size_t i)
{
    const Token& before = t[i - 1];
    return (before.kind == TokenKind::kIdentifier && before.text != "return" && before.text != "co_return" &&
            before.text != "throw" && before.text != "else" && before.text != "do" && before.text != "case" &&
            before.text != "not" && before.text != "and" && before.text != "or") ||
           before.text == ">" || before.text == "*" || before.text == "&";
}

} // namespace

std::vector<Fault> CheckOneBoxPath(const std::vector<SourceFile>& files)
{
    std::vector<Fault> faults;
    for (const SourceFile& file : files) {
        if (file.shown == "src/platform/runtime/BoxRules.cpp" || file.shown == "src/platform/runtime/BoxRules.h")
            continue;
        const std::vector<Token>& t = file.tokens;
        // For each open brace, whether it began a class's body.
        std::vector<bool> classes;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].text == "{")
                classes.push_back(OpensClass(t, i));
            else if (t[i].text == "}" && !classes.empty())
                classes.pop_back();
            // A member's call (through . or ->), a member declared in a
            // class's body, a type named: no box's check.
            const bool member = i > 0 && !classes.empty() && classes.back() && Declared(t, i);
            if (t[i].kind != TokenKind::kIdentifier || member ||
                (i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->" || t[i - 1].text == "struct")))
                continue;
            const std::string& next = t[i + 1].text;
            if (t[i].text == "BoxApplies" && next == "(")
                faults.push_back({file.shown, t[i].line, "a box's check outside CheckBoxes: BoxApplies"});
            else if (t[i].text == "BoxRefusal" && (next == "{" || next == "(" ||
                                                   (t[i + 1].kind == TokenKind::kIdentifier && i + 2 < t.size() &&
                                                    (t[i + 2].text == "{" || t[i + 2].text == "(" ||
                                                     t[i + 2].text == ";" || t[i + 2].text == "="))))
                faults.push_back({file.shown, t[i].line, "a box's refusal made outside CheckBoxes"});
        }
    }
    return faults;
}

} // namespace vq::sourcecheck
