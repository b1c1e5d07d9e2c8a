#include "genstat/calc/TwoSamples.h"

#include "platform/basic/Convert.h"
#include "platform/basic/DecimalRounding.h"
#include "stats/ColumnCause.h"
#include "stats/FDistribution.h"
#include "stats/LibMessage.h"
#include "stats/Significance.h"
#include "stats/TQuantile.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vq {

namespace {

// The sample's figures; `typed` its mean as typed. The values are singles
// widened (`heldInSingle`), whose figures are computed and decided against
// those of the values as typed; or the values as the worksheet holds them,
// whose mean and variance are formed from the values as typed themselves,
// so that no digit of the double arithmetic's rounding shows.
SampleSummary Summarise(int n, const std::vector<double>& x, bool heldInSingle, Reckoned& typed,
                        Reckoned& typedVariance)
{
    SampleSummary s;
    // Values all one have no spread, whatever their mean's rounding leaves.
    const bool varies = VariesAsTyped(n, x);
    const std::vector<Reckoned> values = TypedValues(n, x, heldInSingle);
    double mean = 0, variance = 0;
    if (heldInSingle) {
        double sum = 0;
        for (int i = 1; i <= n; ++i)
            sum += x[i];
        mean = sum / n;
        typed = ReckonedMean(n, values);
        double squares = 0;
        for (int i = 1; i <= n; ++i)
            squares += (x[i] - mean) * (x[i] - mean);
        variance = squares / (n - 1);
    } else {
        const ReckonedMoments moments = CentralMoments(n, values);
        typed = moments.mean;
        mean = typed.Value();
        typedVariance = moments.second * Reckoned::Exact(n) / Reckoned::Exact(n - 1);
        variance = typedVariance.Value();
    }
    s.mean = DecideFigure(mean, typed);
    s.variance = DecideSpread(variance, varies);
    if (heldInSingle || !varies) {
        s.sd = DecideSpread(std::sqrt(s.variance), varies);
        s.sem = ResultFigure::Derived(std::sqrt(s.variance / n));
    } else {
        s.sd = DecideSpread(Sqrt(typedVariance).Value(), varies);
        s.sem = ResultFigure::Derived(Sqrt(typedVariance / Reckoned::Exact(n)).Value());
    }
    return s;
}

SampleSummary Summarise(int n, const std::vector<double>& x, bool heldInSingle)
{
    Reckoned typed, variance;
    return Summarise(n, x, heldInSingle, typed, variance);
}

bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool Usable(int n, const std::vector<double>& x)
{
    return n >= 2 && x.size() >= static_cast<std::size_t>(n) + 1;
}

// The t of a decided difference, its significance class and t975 for df;
// false when the figures are not finite.
bool Classify(int df, double difference, double se, ResultFigure& t, std::string& text, double& t975)
{
    if (!std::isfinite(difference) || !std::isfinite(se) || !TQuantile975(df, t975))
        return false;
    double value = 0;
    const bool classed = SignificanceOfDifference(df, difference, se, value, text);
    t = ResultFigure::Derived(value);
    return classed;
}

} // namespace

namespace {

bool UnpairedT(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2, bool heldInSingle,
               UnpairedTResult& r, std::string& message)
{
    message = "Error in t-test routine";
    if (!Usable(n1, x1) || !Usable(n2, x2))
        return false;
    r = UnpairedTResult{};
    Reckoned mean1, mean2, variance1, variance2;
    r.first = Summarise(n1, x1, heldInSingle, mean1, variance1);
    r.second = Summarise(n2, x2, heldInSingle, mean2, variance2);
    const double pooled = ((n1 - 1) * r.first.variance + (n2 - 1) * r.second.variance) / (n1 + n2 - 2);
    const Reckoned typedDifference = mean2 - mean1;
    r.difference = DecideFigure(heldInSingle ? r.second.mean.Value() - r.first.mean.Value() : typedDifference.Value(),
                                typedDifference);
    // Of the values as typed, the SE and the limits too (the table's t as
    // it is printed, 2.228): a difference and a margin that nearly cancel
    // keep the digits of neither rounding.
    const Reckoned pooledAsTyped = (Reckoned::Exact(n1 - 1) * variance1 + Reckoned::Exact(n2 - 1) * variance2) /
                                   Reckoned::Exact(n1 + n2 - 2);
    const Reckoned seAsTyped = Sqrt(pooledAsTyped / Reckoned::Exact(n1) + pooledAsTyped / Reckoned::Exact(n2));
    r.se = ResultFigure::Derived(heldInSingle || !(pooled > 0) ? std::sqrt(pooled / n1 + pooled / n2)
                                                               : seAsTyped.Value());
    if (!(r.se > 0)) {
        message = WithCause(message, "Neither sample varies (both SDs are 0): the SE of the mean difference is 0.");
        return false;
    }
    r.df = n1 + n2 - 2;
    if (!Classify(r.df, r.difference, r.se, r.t, r.significance, r.t975))
        return false;
    if (heldInSingle) {
        r.lower = ResultFigure::Derived(r.difference - r.t975 * r.se);
        r.upper = ResultFigure::Derived(r.difference + r.t975 * r.se);
    } else {
        const Reckoned margin = Reckoned::Typed(r.t975) * seAsTyped;
        r.lower = ResultFigure::Derived((typedDifference - margin).Value());
        r.upper = ResultFigure::Derived((typedDifference + margin).Value());
    }
    return Finite({r.first.mean, r.second.mean, r.first.sd, r.second.sd, r.lower, r.upper});
}

bool PairedT(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2, bool heldInSingle,
             PairedTResult& r, std::string& message)
{
    if (n1 != n2) {
        message = "Unequal size of groups 1 and 2: No paired analysis";
        return false;
    }
    message = "Error in paired t-test routine";
    if (!Usable(n1, x1) || !Usable(n2, x2))
        return false;
    r = PairedTResult{};
    const int n = n1;
    r.differences.assign(static_cast<std::size_t>(n) + 1, 0.0);
    // The differences of the values as typed.
    const std::vector<Reckoned> typed1 = TypedValues(n, x1, heldInSingle), typed2 = TypedValues(n, x2, heldInSingle);
    std::vector<Reckoned> typed(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        r.differences[i] = x2[i] - x1[i];
        typed[i] = typed2[i] - typed1[i];
    }
    // In single precision the figures are computed and decided against
    // those of the differences as typed; of the values as held they are
    // formed from the differences as typed themselves.
    double mean = 0, variance = 0;
    const Reckoned typedMean = ReckonedMean(n, typed);
    Reckoned typedVariance;
    if (heldInSingle) {
        double sum = 0;
        for (int i = 1; i <= n; ++i)
            sum += r.differences[i];
        mean = sum / n;
        double squares = 0;
        for (int i = 1; i <= n; ++i)
            squares += (r.differences[i] - mean) * (r.differences[i] - mean);
        variance = squares / (n - 1);
    } else {
        const ReckonedMoments moments = CentralMoments(n, typed);
        mean = typedMean.Value();
        typedVariance = moments.second * Reckoned::Exact(n) / Reckoned::Exact(n - 1);
        variance = typedVariance.Value();
    }
    r.mean = DecideFigure(mean, typedMean);
    r.sd = DecideSpread(heldInSingle ? std::sqrt(variance) : Sqrt(typedVariance).Value(), VariesAsTyped(n, typed));
    if (r.sd == 0) {
        message = WithCause(message, "All differences (second minus first) are equal: their SD is 0.");
        return false;
    }
    if (!(r.sd > 0) || !std::isfinite(r.sd))
        return false;
    r.sem = ResultFigure::Derived(heldInSingle ? r.sd / std::sqrt(static_cast<double>(n))
                                               : Sqrt(typedVariance / Reckoned::Exact(n)).Value());
    r.df = n - 1;
    if (!Classify(r.df, r.mean, r.sem, r.t, r.significance, r.t975))
        return false;
    if (heldInSingle) {
        r.lower = ResultFigure::Derived(r.mean - r.t975 * r.sem);
        r.upper = ResultFigure::Derived(r.mean + r.t975 * r.sem);
    } else {
        const Reckoned margin = Reckoned::Typed(r.t975) * Sqrt(typedVariance / Reckoned::Exact(n));
        r.lower = ResultFigure::Derived((typedMean - margin).Value());
        r.upper = ResultFigure::Derived((typedMean + margin).Value());
    }
    return Finite({r.mean, r.lower, r.upper});
}

bool FTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2, bool heldInSingle,
           FTestResult& r, std::string& message)
{
    message = "Error in F-test routine";
    if (!Usable(n1, x1) || !Usable(n2, x2))
        return false;
    r = FTestResult{};
    r.first = Summarise(n1, x1, heldInSingle);
    r.second = Summarise(n2, x2, heldInSingle);
    if (!Finite({r.first.variance, r.second.variance}))
        return false;
    if (r.first.variance == 0 || r.second.variance == 0) {
        message = "Variance value of zero: no analysis";
        return false;
    }
    // The ratio of two decided variances and its P.
    if (r.first.variance >= r.second.variance) {
        r.f = ResultFigure::Derived(r.first.variance / r.second.variance);
        r.dfNumerator = n1 - 1;
        r.dfDenominator = n2 - 1;
    } else {
        r.f = ResultFigure::Derived(r.second.variance / r.first.variance);
        r.dfNumerator = n2 - 1;
        r.dfDenominator = n1 - 1;
    }
    if (!std::isfinite(r.f))
        return false;
    FProbability(r.dfNumerator, r.dfDenominator, r.f, r.upperTail);
    r.p = ResultFigure::Derived(std::min(1.0, 2 * r.upperTail));
    return std::isfinite(r.p);
}

// Whether single precision holds each of the values as held (`held`
// 1..n) as typed: the shortest text of its single is the value's own (0.1
// and 150000.12 it holds so; 150000.13, held as 150000.125, whose text is
// 150000.12, and 16777217 it does not).
bool SingleHoldsAsTyped(int n, const std::vector<double>& held)
{
    if (!Usable(n, held))
        return true;
    for (int i = 1; i <= n; ++i) {
        const double v = held[i];
        if (BeyondSingle(v) || SingleDecimalValue(static_cast<float>(v)) != v)
            return false;
    }
    return true;
}

// Whether the tests take the values as held: single precision holds a
// value of either sample otherwise than typed.
bool TakesValuesAsHeld(int n1, const std::vector<double>& held1, int n2, const std::vector<double>& held2)
{
    return !SingleHoldsAsTyped(n1, held1) || !SingleHoldsAsTyped(n2, held2);
}

// The test of the samples as held where `asHeld`, else of their
// single-precision values.
template <class Result, class Test>
bool TestOn(bool asHeld, Test test, int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
            const std::vector<double>& held1, const std::vector<double>& held2, Result& r, std::string& message)
{
    return asHeld ? test(n1, held1, n2, held2, false, r, message) : test(n1, x1, n2, x2, true, r, message);
}

} // namespace

bool UnpairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                   UnpairedTResult& r, std::string& message)
{
    return UnpairedT(n1, x1, n2, x2, true, r, message);
}

bool UnpairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                   const std::vector<double>& held1, const std::vector<double>& held2, UnpairedTResult& r,
                   std::string& message)
{
    return TestOn(TakesValuesAsHeld(n1, held1, n2, held2), UnpairedT, n1, x1, n2, x2, held1, held2, r,
                  message);
}

bool PairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2, PairedTResult& r,
                 std::string& message)
{
    return PairedT(n1, x1, n2, x2, true, r, message);
}

bool PairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                 const std::vector<double>& held1, const std::vector<double>& held2, PairedTResult& r,
                 std::string& message)
{
    return TestOn(n1 == n2 && TakesValuesAsHeld(n1, held1, n2, held2), PairedT, n1, x1, n2, x2, held1,
                  held2, r, message);
}

bool FTestTwoSamples(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2, FTestResult& r,
                     std::string& message)
{
    return FTest(n1, x1, n2, x2, true, r, message);
}

bool FTestTwoSamples(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                     const std::vector<double>& held1, const std::vector<double>& held2, FTestResult& r,
                     std::string& message)
{
    return TestOn(TakesValuesAsHeld(n1, held1, n2, held2), FTest, n1, x1, n2, x2, held1, held2, r,
                  message);
}

namespace {
// The median of the sorted x(1..n), decided against that of the values as
// typed (held in single: `heldInSingle`).
ResultFigure Median(int n, const std::vector<double>& x, bool heldInSingle)
{
    const double p = (n + 1) * 0.5;
    const int k = static_cast<int>(p);
    const double f = p - k;
    const double median = f == 0 ? x[k] : x[k] + f * (x[k + 1] - x[k]);
    return DecideFigure(median, ReckonedAtRank(TypedValues(n, x, heldInSingle), p));
}
} // namespace

bool MannWhitneyTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                     const std::vector<double>& read1, const std::vector<double>& read2, MannWhitneyResult& r,
                     std::string& message)
{
    if (n1 < kMannWhitneyLeast || n2 < kMannWhitneyLeast) {
        message = "Mann-Whitney test is not performed if sample size is below 5 in a group";
        return false;
    }
    message = "Error in Mann-Whitney routine";
    if (!Usable(n1, x1) || !Usable(n2, x2) || !Usable(n1, read1) || !Usable(n2, read2))
        return false;
    r = MannWhitneyResult{};
    // The medians of the values as held where single precision holds one
    // of them otherwise than typed, as the t-tests take them.
    const bool asHeld = TakesValuesAsHeld(n1, read1, n2, read2);
    r.median1 = asHeld ? Median(n1, read1, false) : Median(n1, x1, true);
    r.median2 = asHeld ? Median(n2, read2, false) : Median(n2, x2, true);
    // The pooled table of the values as read, sorted, the first sample's
    // rows ahead of the second's among equal values.
    const int n = n1 + n2;
    std::vector<std::pair<double, int>> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n1; ++i)
        rows.emplace_back(read1[i], 1);
    for (int i = 1; i <= n2; ++i)
        rows.emplace_back(read2[i], 2);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<double> values(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        values[i] = rows[i - 1].first;
    const std::vector<double> ranks = RankWithTies(values);
    double s1 = 0, s2 = 0;
    for (int i = 1; i <= n; ++i)
        (rows[i - 1].second == 1 ? s1 : s2) += ranks[i];
    // Averages of ranks: quotients of counts.
    r.meanRank1 = ResultFigure::Derived(s1 / n1);
    r.meanRank2 = ResultFigure::Derived(s2 / n2);
    const int m = n1 <= n2 ? n1 : n2;
    r.t = n1 <= n2 ? s1 : s2;
    r.tMirror = static_cast<double>(m) * (n1 + n2 + 1) - r.t;
    r.tMin = std::min(r.t, r.tMirror);
    r.band = MannWhitneyPBand(n1, n2, r.tMin);
    return Finite({r.median1, r.median2, r.meanRank1, r.meanRank2});
}

namespace {
// Critical values c05/c01 of the smaller sample's rank sum, by M (5..25)
// and m (5..15); 0 where (m, M) is no cell.
struct Critical {
    int c05, c01;
};
const Critical kTwoSampleTable[21][11] = {
    {{17, 15}},
    {{18, 16}, {26, 23}},
    {{20, 17}, {27, 24}, {36, 32}},
    {{21, 17}, {29, 25}, {38, 34}, {49, 43}},
    {{22, 18}, {31, 26}, {40, 35}, {51, 45}, {63, 56}},
    {{23, 19}, {32, 27}, {42, 37}, {53, 47}, {65, 58}, {78, 71}},
    {{24, 20}, {34, 28}, {44, 38}, {55, 49}, {68, 61}, {81, 74}, {96, 87}},
    {{26, 21}, {35, 30}, {46, 40}, {58, 51}, {71, 63}, {85, 76}, {99, 90}, {115, 106}},
    {{27, 22}, {37, 31}, {48, 41}, {60, 53}, {73, 65}, {88, 79}, {103, 93}, {119, 109}, {137, 125}},
    {{28, 22}, {38, 32}, {50, 43}, {63, 54}, {76, 67}, {91, 81}, {106, 96}, {123, 112}, {141, 129}, {160, 147}},
    {{29, 23}, {40, 33}, {52, 44}, {65, 56}, {79, 70}, {94, 84}, {110, 99}, {127, 115}, {145, 133}, {164, 151},
     {185, 171}},
    {{31, 24}, {42, 34}, {54, 46}, {67, 58}, {82, 72}, {97, 86}, {114, 102}, {131, 119}, {150, 137}, {169, 155}},
    {{32, 25}, {43, 36}, {56, 47}, {70, 60}, {84, 74}, {100, 89}, {117, 105}, {135, 122}, {154, 140}},
    {{33, 26}, {45, 37}, {58, 49}, {72, 62}, {87, 76}, {103, 92}, {121, 108}, {139, 125}},
    {{34, 27}, {46, 38}, {60, 50}, {74, 64}, {90, 78}, {107, 94}, {124, 111}},
    {{35, 28}, {48, 39}, {62, 52}, {77, 66}, {93, 81}, {110, 97}},
    {{37, 29}, {50, 40}, {64, 53}, {79, 68}, {95, 83}},
    {{38, 29}, {51, 42}, {66, 55}, {82, 70}},
    {{39, 30}, {53, 43}, {68, 57}},
    {{40, 31}, {55, 44}},
    {{42, 32}},
};
} // namespace

std::string MannWhitneyPBand(int count1, int count2, double tMin)
{
    const int m = std::min(count1, count2);
    const int big = std::max(count1, count2);
    if (m >= 5 && m <= 15 && m + big <= 30) {
        const Critical c = kTwoSampleTable[big - 5][m - 5];
        if (tMin > c.c05)
            return "n.s.";
        if (tMin > c.c01)
            return "0.01 < P < 0.05";
        return "P < 0.01";
    }
    const double mean = m * (m + big + 1) / 2.0;
    const double sd = std::sqrt(big * mean / 6);
    const double z = ((mean - tMin) - 0.5) / sd;
    std::string text;
    (void)SignificanceOfT(1001, z, text);
    return text;
}

namespace {
// The 0.05 and 0.01 bounds of T for 7..16 pairs: a T at or below a bound is
// significant at that level (two-sided, exact signed-rank distribution);
// -1: no T reaches the level.
const int kWilcoxon05[10] = {2, 3, 5, 8, 10, 13, 17, 21, 25, 29};
const int kWilcoxon01[10] = {-1, 0, 1, 3, 5, 7, 9, 12, 15, 19};
} // namespace

std::string WilcoxonPBand(int n, double t)
{
    if (n <= 16) {
        if (t > kWilcoxon05[n - 7])
            return "n.s.";
        if (t > kWilcoxon01[n - 7])
            return " 0.01 < P < 0.05";
        return "P < 0.01";
    }
    const double mu = n * (n + 1) / 4.0;
    const double sigma = std::sqrt(mu * (2.0 * n + 1) / 6);
    std::string text;
    (void)SignificanceOfT(1001, (mu - t - 0.5) / sigma, text);
    return text;
}

const char* const kTooFewWilcoxonPairs = "Less than 7 paired observations: No probability estimation";

bool WilcoxonPairedTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                        const std::vector<double>& read1, const std::vector<double>& read2, WilcoxonResult& r,
                        std::string& message)
{
    if (n1 != n2) {
        message = "Unequal size of groups 1 and 2: No paired analysis";
        return false;
    }
    message = "Error in Wilcoxon routine";
    if (!Usable(n1, x1) || !Usable(n2, x2) || !Usable(n1, read1) || !Usable(n2, read2))
        return false;
    r = WilcoxonResult{};
    const int n = n1;
    r.differences.assign(static_cast<std::size_t>(n) + 1, 0.0);
    // The ranked differences are those of the values as read, tied at seven
    // significant digits: a difference of two values carries the rounding
    // of their unit in the digits beyond, which would part differences equal
    // in the data. (Those of the single-precision values would carry more:
    // single precision does not hold eight digits in every unit.)
    // The median difference is that of the differences as read too: in
    // single precision a difference of two values of eight digits is lost
    // in some units (2E+20 of values of 1.6E+27 comes out 1.8447E+20), and
    // where single precision holds the values it is the same figure.
    std::vector<double> ranked;
    std::vector<double> asRead(static_cast<std::size_t>(n) + 1, 0.0);
    ranked.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        r.differences[i] = static_cast<float>(x2[i] - x1[i]);
        asRead[i] = read2[i] - read1[i];
        ranked.push_back(RankKey(asRead[i]));
    }
    std::sort(r.differences.begin() + 1, r.differences.end());
    // The differences as read are those of the values as typed, each
    // formed again from its two values.
    std::vector<std::pair<double, Reckoned>> typed;
    typed.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        typed.emplace_back(read2[i] - read1[i], Reckoned::Typed(read2[i]) - Reckoned::Typed(read1[i]));
    std::stable_sort(typed.begin(), typed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(asRead.begin() + 1, asRead.end());
    std::vector<Reckoned> typedSorted(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        typedSorted[i] = typed[static_cast<std::size_t>(i) - 1].second;
    const double p = (n + 1) * 0.5;
    const int k = static_cast<int>(p);
    const double middle = p == k ? asRead[k] : asRead[k] + (p - k) * (asRead[k + 1] - asRead[k]);
    r.median = DecideFigure(middle, ReckonedAtRank(typedSorted, p));
    // By absolute value, equal ones in ascending order of the difference.
    std::sort(ranked.begin(), ranked.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    std::vector<double> magnitudes(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        magnitudes[i] = std::fabs(ranked[i - 1]);
    const std::vector<double> ranks = RankWithTies(magnitudes);
    for (int i = 1; i <= n; ++i) {
        const double d = ranked[i - 1];
        if (d < 0)
            r.sMinus += ranks[i];
        else if (d > 0)
            r.sPlus += ranks[i];
        else {
            r.sMinus += ranks[i] / 2;
            r.sPlus += ranks[i] / 2;
        }
    }
    r.t = r.sMinus > r.sPlus ? r.sPlus : r.sMinus;
    if (!Finite({r.median, r.t}))
        return false;
    if (n < kFewestWilcoxonPairs) {
        message = kTooFewWilcoxonPairs;
        return true;
    }
    r.band = WilcoxonPBand(n, r.t);
    return true;
}

} // namespace vq
