/*
 * Gives the lowest and highest percentiles that n values reach by the rank rule, and builds the
 * line that refuses a typed percentile outside them.
 */
#include "stats/PercentileRange.h"

#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"

namespace vq {

// For n = 32, this is 50 / 32 = 1.5625, and the highest is 100 - 1.5625 = 98.4375; n must be
// positive.
double LowestRankPercentile(int n) { return 50.0 / n; }

double HighestRankPercentile(int n) { return 100.0 - 50.0 / n; }

std::string PercentileOutsideLine(const std::string& caption, const std::string& typed, int n,
                                  const NamedColumn* column)
{
    const std::string values = column ? "the " + std::to_string(n) + " values of " + ColumnInsideLine(*column)
                                      : std::to_string(n) + " values";
    return BoxLine(caption, typed,
                   "lies outside " + DirectedText(LowestRankPercentile(n), 7, true) + " to " +
                       DirectedText(HighestRankPercentile(n), 7, false) + ", the percentiles " + values +
                       " give (50/n to 100 - 50/n).");
}

} // namespace vq
