#include "TokenPhases.h"

#include <cstddef>

namespace vq::sourcecheck {
namespace {

// The state of one open conditional.
enum class Group {
    kKept,       // the group being read is compiled, or may be
    kSkipped,    // #if 0: this group is not compiled, a later one may be
    kTakenFirst, // #if 1: this group is compiled, no later one is
    kNone,       // no group of it is compiled (it lies in a skipped one, or follows #if 1's)
};

// The end of the directive that begins at `at`: the next token that is no
// part of it or begins another.
std::size_t DirectiveEnd(const std::vector<Token>& t, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < t.size() && t[end].directive && !t[end].opensDirective)
        ++end;
    return end;
}

// 1 or 0 where the condition of #if or #elif is that constant, -1 otherwise.
int ConstantCondition(const std::vector<Token>& t, std::size_t from, std::size_t end)
{
    if (end != from + 1)
        return -1;
    const std::string& c = t[from].text;
    if (c == "0" || c == "false")
        return 0;
    if (c == "1" || c == "true")
        return 1;
    return -1;
}

std::vector<Token> WithoutSkippedGroups(std::vector<Token> tokens)
{
    std::vector<Token> kept;
    kept.reserve(tokens.size());
    std::vector<Group> open;
    const auto compiled = [&] {
        return open.empty() || open.back() == Group::kKept || open.back() == Group::kTakenFirst;
    };
    std::size_t i = 0;
    while (i < tokens.size()) {
        if (!tokens[i].opensDirective) {
            if (compiled())
                kept.push_back(std::move(tokens[i]));
            ++i;
            continue;
        }
        const std::size_t end = DirectiveEnd(tokens, i);
        const std::string word = i + 1 < end ? tokens[i + 1].text : std::string();
        const bool wasCompiled = compiled();
        const bool opens = word == "if" || word == "ifdef" || word == "ifndef";
        if (opens) {
            const int constant = word == "if" ? ConstantCondition(tokens, i + 2, end) : -1;
            open.push_back(!wasCompiled      ? Group::kNone
                           : constant == 0   ? Group::kSkipped
                           : constant == 1   ? Group::kTakenFirst
                                             : Group::kKept);
        } else if ((word == "elif" || word == "else") && !open.empty()) {
            // A group of #elif 1 may be compiled (where no group before it
            // is), and none after it is.
            const int constant = word == "else" ? -1 : ConstantCondition(tokens, i + 2, end);
            Group& group = open.back();
            if (group == Group::kTakenFirst)
                group = Group::kNone;
            else if (group != Group::kNone)
                group = constant == 0 ? Group::kSkipped : constant == 1 ? Group::kTakenFirst : Group::kKept;
        } else if (word == "endif" && !open.empty()) {
            open.pop_back();
        }
        // The conditional's own lines stay where the conditional does; any
        // other directive only where its group is compiled.
        const bool conditional = opens || word == "elif" || word == "else" || word == "endif";
        for (; i < end; ++i) {
            if (conditional ? wasCompiled || compiled() : compiled())
                kept.push_back(std::move(tokens[i]));
        }
    }
    return kept;
}

std::vector<Token> WithStringsJoined(std::vector<Token> tokens)
{
    std::vector<Token> joined;
    joined.reserve(tokens.size());
    for (Token& token : tokens) {
        if (!joined.empty() && token.kind == TokenKind::kString && joined.back().kind == TokenKind::kString &&
            token.directive == joined.back().directive && !token.opensDirective) {
            joined.back().text += " " + token.text;
            joined.back().value += token.value;
            continue;
        }
        joined.push_back(std::move(token));
    }
    return joined;
}

} // namespace

std::vector<Token> AfterPreprocessing(std::vector<Token> tokens)
{
    return WithStringsJoined(WithoutSkippedGroups(std::move(tokens)));
}

} // namespace vq::sourcecheck
