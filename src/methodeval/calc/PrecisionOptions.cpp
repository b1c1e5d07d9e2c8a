#include "methodeval/calc/PrecisionOptions.h"

#include "methodeval/calc/ColumnBox.h"

namespace vq {

const char* const kPrecisionColumnCaption = "x values from Data Column No.:";
const char* const kPrecisionLimitCaption = "No. of SD units as outlier rejection limit:";
const char* const kPrecisionFirstColumnCaption = "Compute means and SD from Data Column No.(start):";
const char* const kPrecisionLastColumnCaption = "Data Column No. (last):";

std::string PrecisionOptionsRefusal(const PrecisionOptions& options)
{
    std::string refusal;
    if (options.singleRun) {
        if (refusal = ColumnBoxRefusal(kPrecisionColumnCaption, options.column); refusal.empty())
            refusal = LimitBoxRefusal(kPrecisionLimitCaption, options.limit);
        return refusal;
    }
    if (refusal = ColumnBoxRefusal(kPrecisionFirstColumnCaption, options.firstColumn); !refusal.empty())
        return refusal;
    if (refusal = ColumnBoxRefusal(kPrecisionLastColumnCaption, options.lastColumn); !refusal.empty())
        return refusal;
    return LimitBoxRefusal(kPrecisionLimitCaption, options.runsLimit);
}

} // namespace vq
