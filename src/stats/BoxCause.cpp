#include "stats/BoxCause.h"

#include "platform/basic/Convert.h"
#include "stats/LibMessage.h"

#include <cstdint>

namespace vq {

std::string ColumnBoxCause(const std::string& caption, const std::string& text, int highest)
{
    if (!IsNumeric(text))
        return BoxNotNumberLine(caption, text);
    int16_t column = 0;
    if (!TryCInt(text, column) || column < 1 || column > highest)
        return BoxOutsideLine(caption, text, 1, highest);
    return {};
}

} // namespace vq
