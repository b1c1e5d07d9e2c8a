#include "methodeval/calc/LimitOfBlank.h"

#include "stats/Descriptive.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/LibMessage.h"
#include "stats/Resampling.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace vq {

const char* const kLoBTooExtreme = "Selected percentile as LoB too extreme at given sample size";

namespace {

// The rank of the percentile 100 - alpha among n blanks, in single
// precision as typed.
double PercentileRank(int n, float alpha)
{
    const float p = 100.0f - alpha;
    const float share = static_cast<float>(n) * p / 100.0f;
    return static_cast<double>(share) + 0.5;
}

bool RankWithin(double rank, int n) { return std::isfinite(rank) && rank >= 1 && rank <= n; }

} // namespace

int LeastBlanksForPercentile(float alpha)
{
    for (int n = 1; n <= 32767; ++n)
        if (RankWithin(PercentileRank(n, alpha), n))
            return n;
    return 0;
}

std::string TooFewBlanksLine(const NamedColumn& column, int n, float alpha)
{
    const int least = LeastBlanksForPercentile(alpha);
    return ColumnLineStart(column) + " has " + std::to_string(n) + (n == 1 ? " value" : " values") +
           ", too few for the LoB as percentile " + SingleText(100.0f - alpha) + " (" +
           (least > 0 ? "at least " + std::to_string(least) + " are needed" : "no count up to 32767 serves") + ").";
}

bool ComputeLimitOfBlank(int n, std::vector<double>& x, float alpha, ResultFigure& lob, ResultFigure& se,
                         std::string& message)
{
    message.clear();
    if (n < 1 || x.size() < static_cast<std::size_t>(n) + 1)
        return false;
    std::stable_sort(x.begin() + 1, x.begin() + n + 1);
    const double rank = PercentileRank(n, alpha);
    if (!RankWithin(rank, n)) {
        message = kLoBTooExtreme;
        return false;
    }
    const double value = ValueAtRank(x, rank);
    if (!std::isfinite(value))
        return false;
    lob = DecideFigure(value, ReckonedAtRank(TypedValues(n, x), rank));
    int16_t err = 0;
    double bootstrapSe = 0;
    if (!BootstrapSeAtRank(n, x, rank, bootstrapSe, err))
        return false;
    se = DecideSpread(bootstrapSe, bootstrapSe != 0);
    return true;
}

} // namespace vq
