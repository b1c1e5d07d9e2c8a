/*
 * Works out simple nonparametric reference limits from ascending 1-based values. A rank rule turns
 * each percentile into a fractional rank, PercentileRanksFit checks it lies within 1..N, and the
 * value there is interpolated exactly from the values as typed. The 90% confidence limits are
 * order statistics whose ranks come from the table for 119..1000 values or from the normal
 * approximation above 1000. RefIntervalNonparSimple runs these steps in that order, and the line
 * builders give the messages for too few values.
 */
#include "refint/calc/NonparEstimates.h"

#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"
#include "stats/TypedFigures.h"

#include <cmath>

namespace vq {

double PercentileRank(RankRule rule, int n, double p)
{
    // For N = 120, kHalf gives 0.025 × 120 + 0.5 = 3.5, while the other rule gives 0.025 × 121 =
    // 3.025.
    return rule == RankRule::kHalf ? p * n + 0.5 : p * (n + 1);
}

std::string PercentileRanksLine(double lowerRank, double upperRank, int n)
{
    return CFormat("The percentile ranks %.4g and %.4g must lie within 1 to N = %d: this rule needs more values.",
                   lowerRank, upperRank, n);
}

std::string NonparConfidenceGapLine(int n)
{
    int a = 0, b = 0, c = 0, d = 0;
    // Gives an empty line whenever either source yields ranks. The table begins at 119, but N must
    // also reach kFewestForNonparConfidence.
    if (n >= kFewestForNonparConfidence &&
        (n <= 1000 ? NonparConfidenceTable(n, a, b, c, d) : NonparConfidenceLargeNRanks(n, a, b, c, d)))
        return {};
    return "N = " + std::to_string(n) + "; the confidence limits need N >= " +
           std::to_string(kFewestForNonparConfidence) + ".";
}

bool PercentileRanksFit(RankRule rule, int n, bool lowerBelowLast)
{
    const double lower = PercentileRank(rule, n, 0.025);
    const double upper = PercentileRank(rule, n, 0.975);
    // With lowerBelowLast set, the lower rank may reach only n - 1. For kHalf, n = 20 gives 1.0
    // and 20.0, which fit, while n = 19 gives 0.975, which does not.
    return lower >= 1 && lower <= (lowerBelowLast ? n - 1 : n) && upper >= 1 && upper <= n;
}

int FewestValuesForRanks(RankRule rule, bool lowerBelowLast)
{
    // Both ranks move by less than one a value added: the first N that fits
    // lies within a few dozen.
    int n = 1;
    // Each added value raises the lower rank by about 0.025, so the loop ends. The (N+1) rule
    // stops at n = 39, where the ranks are 1.0 and 39.0.
    while (!PercentileRanksFit(rule, n, lowerBelowLast))
        ++n;
    return n;
}

const char* RankRuleName(RankRule rule) { return rule == RankRule::kHalf ? "the N+0.5 rule" : "the (N+1) rule"; }

namespace {
// The value at a percentile's rank of v(1..n) as typed. The ranks of the
// 2.5, 50 and 97.5 percentiles (p N + 0.5, p (N + 1)) are multiples of
// 1/40, worked in double (0.975 x 40 + 0.5 is 39.49999999999999): the
// rank is taken in thousandths, its value x(I) + F (x(I+1) - x(I)) / 1000
// exactly, so that the mean of two values is their mean as typed.
Reckoned ValueAtPercentileRank(const std::vector<Reckoned>& v, double rank)
{
    // A rank of 39.49999999999999 rounds to 39500, so i = 39 and f = 500, giving v(39) + 500
    // (v(40) - v(39)) / 1000.
    const long long thousandths = std::llround(rank * 1000);
    const auto i = static_cast<std::size_t>(thousandths / 1000);
    const long long f = thousandths % 1000;
    // A whole rank returns early without reading v[i + 1], so rank n itself is allowed.
    if (f == 0)
        return v[i];
    return v[i] + Reckoned::Exact(static_cast<double>(f)) * (v[i + 1] - v[i]) / Reckoned::Exact(1000);
}

// Sample sizes from `from` to `to` inclusive share the lower-percentile ranks a and b.
struct RankRow {
    int from, to, a, b;
};
// Sample-size ranges with the ranks of the 90% confidence limits of the
// 2.5 percentile.
const RankRow kRankTable[] = {
    {119, 132, 1, 7},    {133, 160, 1, 8},    {161, 187, 1, 9},    {188, 189, 2, 9},    {190, 218, 2, 10},
    {219, 248, 2, 11},   {249, 249, 2, 12},   {250, 279, 3, 12},   {280, 307, 3, 13},   {308, 309, 4, 13},
    {310, 340, 4, 14},   {341, 363, 4, 15},   {364, 372, 5, 15},   {373, 403, 5, 16},   {404, 417, 5, 17},
    {418, 435, 6, 17},   {436, 468, 6, 18},   {469, 470, 6, 19},   {471, 500, 7, 19},   {501, 522, 7, 20},
    {523, 533, 8, 20},   {534, 565, 8, 21},   {566, 574, 8, 22},   {575, 598, 9, 22},   {599, 624, 9, 23},
    {625, 631, 10, 23},  {632, 665, 10, 24},  {666, 674, 10, 25},  {675, 698, 11, 25},  {699, 724, 11, 26},
    {725, 732, 12, 26},  {733, 765, 12, 27},  {766, 773, 12, 28},  {774, 799, 13, 28},  {800, 822, 13, 29},
    {823, 833, 14, 29},  {834, 867, 14, 30},  {868, 871, 14, 31},  {872, 901, 15, 31},  {902, 919, 15, 32},
    {920, 935, 16, 32},  {936, 967, 16, 33},  {968, 970, 17, 33},  {971, 1000, 17, 34},
};

int RoundUp(double v)
{
    // Rounds up: 7.2 becomes 8, while 7.0 stays 7.
    const int i = static_cast<int>(std::floor(v));
    return i < v ? i + 1 : i;
}
} // namespace

bool NonparConfidenceTable(int n, int& a, int& b, int& c, int& d)
{
    // For n = 120, the row (119..132, 1, 7) gives c = 114 and d = 120.
    for (const RankRow& row : kRankTable) {
        if (row.from <= n && n <= row.to) {
            a = row.a;
            b = row.b;
            c = n + 1 - b;
            d = n + 1 - a;
            return true;
        }
    }
    return false;
}

bool NonparConfidenceLargeNRanks(int n, int& a, int& b, int& c, int& d)
{
    // For n = 1600, h = 1.645 × sqrt(39) ≈ 10.27 about 40.5 and 1560.5, giving the ranks 30, 51,
    // 1550 and 1571.
    const double h = 1.645 * std::sqrt(n * 0.025 * 0.975);
    const double lower = 0.025 * n + 0.5;
    const double upper = 0.975 * n + 0.5;
    const int ra = static_cast<int>(std::floor(lower - h));
    const int rb = RoundUp(lower + h);
    const int rc = static_cast<int>(std::floor(upper - h));
    const int rd = RoundUp(upper + h);
    // All four ranks are checked before any output is written, so a false return leaves them
    // unchanged.
    for (int r : {ra, rb, rc, rd})
        if (r < 1 || r > n)
            return false;
    a = ra;
    b = rb;
    c = rc;
    d = rd;
    return true;
}

bool RefIntervalNonparSimple(int n, const std::vector<float>& x, const std::vector<double>& typed, RankRule rule,
                             NonparEstimate& out, std::string& message)
{
    // Both vectors are 1-based, so each needs n + 1 slots.
    if (n < 2 || x.size() < static_cast<std::size_t>(n) + 1 || typed.size() < static_cast<std::size_t>(n) + 1) {
        message = "Error";
        return false;
    }
    NonparEstimate e;
    // A value at a rank, or between two, of the values as typed: 0 only
    // where it is 0 as typed.
    const std::vector<Reckoned> exact = TypedValues(n, typed);
    const auto atRank = [&exact](double rank) {
        const Reckoned value = ValueAtPercentileRank(exact, rank);
        return DecideFigure(value.Value(), value);
    };
    // A rank of (n + 1)/2 is 3 for n = 5 and 3.5 for n = 6, the mean of the third and fourth
    // values.
    e.median = atRank((n + 1) * 0.5);
    const double lowerRank = PercentileRank(rule, n, 0.025);
    const double upperRank = PercentileRank(rule, n, 0.975);
    // The lower rank is capped at n - 1 so its interpolation reads within v(1..n). Here `out` is
    // left untouched on failure.
    if (lowerRank < 1 || lowerRank > n - 1) {
        message = WithCause("The desired lower percentile is too extreme in relation to sample size!",
                            PercentileRanksLine(lowerRank, upperRank, n));
        return false;
    }
    e.limits.lowerLimit = atRank(lowerRank);
    if (upperRank < 1 || upperRank > n) {
        message = WithCause("The desired upper percentile is too extreme in relation to sample size!",
                            PercentileRanksLine(lowerRank, upperRank, n));
        return false;
    }
    e.limits.upperLimit = atRank(upperRank);
    int a = 0, b = 0, c = 0, d = 0;
    // When neither source gives ranks, ciEstimated and the four CI figures stay as the
    // default-built estimate holds them.
    if (n >= kFewestForNonparConfidence && n <= 1000 && NonparConfidenceTable(n, a, b, c, d))
        e.limits.ciEstimated = 1;
    else if (n > 1000 && NonparConfidenceLargeNRanks(n, a, b, c, d))
        e.limits.ciEstimated = 1;
    if (e.limits.ciEstimated == 1) {
        // The confidence limits are single values as typed at whole ranks, with no interpolation.
        e.limits.lowerCiLow = ResultFigure::AsHeld(typed[a]);
        e.limits.lowerCiHigh = ResultFigure::AsHeld(typed[b]);
        e.limits.upperCiLow = ResultFigure::AsHeld(typed[c]);
        e.limits.upperCiHigh = ResultFigure::AsHeld(typed[d]);
    }
    out = e;
    return true;
}

bool RefIntervalNonparSimple(int n, const std::vector<float>& x, RankRule rule, NonparEstimate& out,
                             std::string& message)
{
    // The single-precision values, widened to double, serve as the typed values.
    const std::vector<double> typed(x.begin(), x.end());
    return RefIntervalNonparSimple(n, x, typed, rule, out, message);
}

} // namespace vq
