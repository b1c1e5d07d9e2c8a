#include "methodeval/EvaluationBoxes.h"

#include "platform/basic/MessageLines.h"

namespace vq {

const char* const kOptionValueRefusal = "Incompatible option value(s)";

BoxRule EvaluationColumnBox(const char* box, const std::string& caption, int highest)
{
    return ColumnBox(box, "", highest).Captioned(caption).Refusals(kOptionValueRefusal, ColumnRangeRefusal(highest));
}

BoxRule OutlierLimitBox(const char* box, const std::string& caption)
{
    return NumberBox(box, "").Captioned(caption).Above(0).Refusals(kOptionValueRefusal, kOptionValueRefusal);
}

void AddLevelRangeBoxes(BoxDeclaration& d, const char* first, const std::string& firstCaption, const char* last,
                        const char* limit, const char* option, int highest)
{
    const auto when = [option](BoxRule rule) { return *option ? rule.When({option}) : rule; };
    d.rules.push_back(when(EvaluationColumnBox(first, firstCaption, highest)));
    d.rules.push_back(when(EvaluationColumnBox(last, kPrecisionLastColumnCaption, highest)));
    d.rules.push_back(when(OutlierLimitBox(limit, kPrecisionLimitCaption)));
    d.orders.push_back({first, last});
}

} // namespace vq
