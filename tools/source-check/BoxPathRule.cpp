#include "BoxPathRule.h"

#include <cstddef>

namespace vq::sourcecheck {

std::vector<Fault> CheckOneBoxPath(const std::vector<SourceFile>& files)
{
    std::vector<Fault> faults;
    for (const SourceFile& file : files) {
        if (file.shown == "src/platform/runtime/BoxRules.cpp" || file.shown == "src/platform/runtime/BoxRules.h")
            continue;
        const std::vector<Token>& t = file.tokens;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].kind != TokenKind::kIdentifier || (i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->" ||
                                                                  t[i - 1].text == "struct")))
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
