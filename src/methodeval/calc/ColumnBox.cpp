#include "methodeval/calc/ColumnBox.h"

#include "platform/basic/Convert.h"
#include "stats/Readers.h"

namespace vq {

bool ColumnBoxOutside(const std::string& text)
{
    const int16_t c = CInt(text);
    return c < 1 || c > kReaderMaxColumn;
}

} // namespace vq
