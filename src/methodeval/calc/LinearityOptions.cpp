#include "methodeval/calc/LinearityOptions.h"

#include "methodeval/calc/ColumnBox.h"
#include "platform/basic/Convert.h"
#include "stats/BoxCause.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"

#include <utility>

namespace vq {

const char* const kLinearityFirstCaption = "Reading x and y values from column No. (Start):";
const char* const kLinearityLastCaption = "Column No. (Last):";
const char* const kLinearityLimitCaption = "Outlier limit: No. of SD units:";

bool ReadLinearityChoices(const LinearityOptions& options, LinearityChoices& choices, std::string& refusal)
{
    using Box = std::pair<const char*, const std::string*>;
    // Both columns are read, the last first, before either is tested: a box
    // that cannot be read at all is the one named.
    for (const auto& [caption, text] :
         {Box{kLinearityLastCaption, &options.last}, Box{kLinearityFirstCaption, &options.first}})
        if (!IsNumeric(*text) || BeyondSixteenBits(*text)) {
            refusal = ColumnBoxRefusal(caption, *text);
            return false;
        }
    for (const auto& [caption, text] :
         {Box{kLinearityFirstCaption, &options.first}, Box{kLinearityLastCaption, &options.last}})
        if (std::string refused = ColumnBoxRefusal(caption, *text); !refused.empty()) {
            refusal = refused;
            return false;
        }
    LinearityChoices read;
    read.first = CInt(options.first);
    read.last = CInt(options.last);
    if (read.first >= read.last) {
        refusal = WithCause(ColumnRangeRefusal(kReaderMaxColumn), FirstAfterLastLine(read.first, read.last));
        return false;
    }
    if (refusal = LimitBoxRefusal(kLinearityLimitCaption, options.outlierLimit); !refusal.empty())
        return false;
    read.outlierLimit = CSng(options.outlierLimit);
    choices = read;
    return true;
}

} // namespace vq
