#include "methodeval/calc/ColumnBox.h"

#include "platform/basic/Convert.h"
#include "stats/BoxCause.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"

namespace vq {

const char* const kOptionValueRefusal = "Incompatible option value(s)";

std::string ColumnBoxRefusal(const std::string& caption, const std::string& text)
{
    const std::string cause = ColumnBoxCause(caption, text, kReaderMaxColumn);
    if (cause.empty())
        return {};
    // What the dialog could not read at all is an incompatible value; a
    // whole number out of range is the column error.
    const bool unreadable = !IsNumeric(text) || BeyondSixteenBits(text);
    return WithCause(unreadable ? std::string(kOptionValueRefusal) : ColumnRangeRefusal(kReaderMaxColumn), cause);
}

std::string LimitBoxRefusal(const std::string& caption, const std::string& text)
{
    const std::string cause = PositiveBoxCause(caption, text);
    return cause.empty() ? std::string() : WithCause(kOptionValueRefusal, cause);
}

} // namespace vq
