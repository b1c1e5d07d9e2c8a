#include "stats/BoxCause.h"

#include "platform/basic/Convert.h"
#include "stats/LibMessage.h"

#include <cstdint>

namespace vq {

bool BeyondSixteenBits(const std::string& text)
{
    int16_t column = 0;
    return IsNumeric(text) && !TryCInt(text, column);
}

std::string ColumnBoxCause(const std::string& caption, const std::string& text, int highest)
{
    if (!IsNumeric(text))
        return BoxNotNumberLine(caption, text);
    int16_t column = 0;
    if (!TryCInt(text, column) || column < 1 || column > highest)
        return BoxOutsideLine(caption, text, 1, highest);
    return {};
}

std::string NumberBoxCause(const std::string& caption, const std::string& text,
                           const std::function<bool(float)>& accepted, const std::string& wrong)
{
    if (!IsNumeric(text))
        return BoxNotNumberLine(caption, text);
    float value = 0;
    if (!TryCSng(text, value))
        return BoxLine(caption, text, "is beyond the single-precision range.");
    if (!accepted(value))
        return BoxLine(caption, text, wrong);
    return {};
}

std::string PositiveBoxCause(const std::string& caption, const std::string& text)
{
    return NumberBoxCause(caption, text, [](float value) { return value > 0; }, "is not above 0.");
}

} // namespace vq
