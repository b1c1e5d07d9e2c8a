// Significance classes of t and r. Every stored critical value is checked
// through the class boundary it makes: the value itself falls into the less
// significant class, the next double above it into the next class.
// Critical values: R (tests/stats/ref/t_tables.R), rounded to the digits of
// the program's tables, with the entries where the program has always used
// another value listed apart; interpolated values by hand from the nodes.
// The 5 % level of t is the quantile of the 95 % intervals (R's
// qt(0.975, df) to three decimals, the program's own values at 50, 80, 90
// and 100, 1.96 above 120), so that an interval and its class agree.
#include "stats/Significance.h"

#include "stats/TQuantile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vq {
namespace {

using ClassFn = std::function<bool(double, double, std::string&)>;

const char* const kT[] = {" n.s.",
                          " 0.05 < P < 0.10 ",
                          " 0.02 < P < 0.05 ",
                          " 0.01 < P < 0.02 ",
                          " 0.002 < P < 0.01 ",
                          " 0.001 < P < 0.002 ",
                          " P < 0.001 "};
const char* const kR4[] = {" n.s.", " 0.05 < P < 0.10 ", " 0.01 < P < 0.05 ", " 0.001 < P < 0.01 ", " P < 0.001 "};
const char* const kR2[] = {" n.s.", " 0.01 < P < 0.05 ", " P < 0.01 "};

std::string Class(const ClassFn& fn, double df, double stat)
{
    std::string text = "unchanged";
    fn(df, stat, text);
    return text;
}

// c is the boundary between texts[level] and texts[level + 1], for both signs.
void ExpectBoundary(const ClassFn& fn, double df, double c, int level, const char* const* texts)
{
    const double above = std::nextafter(c, std::numeric_limits<double>::infinity());
    EXPECT_EQ(Class(fn, df, c), texts[level]) << "df " << df << " c " << c;
    EXPECT_EQ(Class(fn, df, -c), texts[level]) << "df " << df << " c " << -c;
    EXPECT_EQ(Class(fn, df, above), texts[level + 1]) << "df " << df << " above " << c;
}

// An interpolated boundary known to about 1e-9.
void ExpectNearBoundary(const ClassFn& fn, double df, double c, int level, const char* const* texts)
{
    EXPECT_EQ(Class(fn, df, c - 1e-9), texts[level]) << "df " << df << " c " << c;
    EXPECT_EQ(Class(fn, df, c + 1e-9), texts[level + 1]) << "df " << df << " c " << c;
}

struct Deviation {
    int df, level;
    double value;
};

const ClassFn kOfT = [](double df, double t, std::string& text) { return SignificanceOfT(df, t, text); };
const ClassFn kOfR = [](double df, double r, std::string& text) { return SignificanceOfR(df, r, text); };

// ---------------------------------------------------------------- t ----

// R: two-sided critical t at P 0.10, 0.05, 0.02, 0.01, 0.002, 0.001.
const double kRtRows[29][6] = {
    {6.314, 12.71, 31.82, 63.66, 318.3, 636.6}, {2.920, 4.303, 6.965, 9.925, 22.33, 31.60},
    {2.353, 3.182, 4.541, 5.841, 10.21, 12.92}, {2.132, 2.776, 3.747, 4.604, 7.173, 8.610},
    {2.015, 2.571, 3.365, 4.032, 5.893, 6.869}, {1.943, 2.447, 3.143, 3.707, 5.208, 5.959},
    {1.895, 2.365, 2.998, 3.499, 4.785, 5.408}, {1.860, 2.306, 2.896, 3.355, 4.501, 5.041},
    {1.833, 2.262, 2.821, 3.250, 4.297, 4.781}, {1.812, 2.228, 2.764, 3.169, 4.144, 4.587},
    {1.796, 2.201, 2.718, 3.106, 4.025, 4.437}, {1.782, 2.179, 2.681, 3.055, 3.930, 4.318},
    {1.771, 2.160, 2.650, 3.012, 3.852, 4.221}, {1.761, 2.145, 2.624, 2.977, 3.787, 4.140},
    {1.753, 2.131, 2.602, 2.947, 3.733, 4.073}, {1.746, 2.120, 2.583, 2.921, 3.686, 4.015},
    {1.740, 2.110, 2.567, 2.898, 3.646, 3.965}, {1.734, 2.101, 2.552, 2.878, 3.610, 3.922},
    {1.729, 2.093, 2.539, 2.861, 3.579, 3.883}, {1.725, 2.086, 2.528, 2.845, 3.552, 3.850},
    {1.721, 2.080, 2.518, 2.831, 3.527, 3.819}, {1.717, 2.074, 2.508, 2.819, 3.505, 3.792},
    {1.714, 2.069, 2.500, 2.807, 3.485, 3.768}, {1.711, 2.064, 2.492, 2.797, 3.467, 3.745},
    {1.708, 2.060, 2.485, 2.787, 3.450, 3.725}, {1.706, 2.056, 2.479, 2.779, 3.435, 3.707},
    {1.703, 2.052, 2.473, 2.771, 3.421, 3.690}, {1.701, 2.048, 2.467, 2.763, 3.408, 3.674},
    {1.699, 2.045, 2.462, 2.756, 3.396, 3.659},
};
// R at the nodes 30, 40, 50, 60, 80, 100, 200, 500 and the normal row.
const double kTNodeDf[9] = {30, 40, 50, 60, 80, 100, 200, 500, 1000};
const double kRtNodes[9][6] = {
    {1.697, 2.042, 2.457, 2.750, 3.385, 3.646}, {1.684, 2.021, 2.423, 2.704, 3.307, 3.551},
    {1.676, 2.009, 2.403, 2.678, 3.261, 3.496}, {1.671, 2.000, 2.390, 2.660, 3.232, 3.460},
    {1.664, 1.990, 2.374, 2.639, 3.195, 3.416}, {1.660, 1.984, 2.364, 2.626, 3.174, 3.390},
    {1.653, 1.972, 2.345, 2.601, 3.131, 3.340}, {1.648, 1.965, 2.334, 2.586, 3.107, 3.310},
    {1.645, 1.960, 2.326, 2.576, 3.090, 3.291},
};
// Entries where the program's table holds another value than R's rounding
// (level 0 = P 0.10 ... 5 = P 0.001).
const Deviation kTRowDeviations[] = {
    {3, 4, 10.22}, {3, 5, 12.94}, {5, 5, 6.859}, {7, 5, 5.405}, {18, 4, 3.611}, {23, 5, 3.767},
};
const Deviation kTNodeDeviations[] = {
    {50, 4, 3.262}, {50, 5, 3.495}, {80, 5, 3.415}, {100, 2, 2.365}, {100, 5, 3.389}, {200, 5, 3.339},
    {500, 4, 3.106},
};

double WithDeviations(const Deviation* begin, const Deviation* end, int df, int level, double value)
{
    for (const Deviation* d = begin; d != end; ++d) {
        if (d->df == df && d->level == level)
            return d->value;
    }
    return value;
}

// The 5 % level of t at whole df: the 95 % intervals' quantile. R's
// qt(0.975, df) to three decimals for 1..30 and the nodes up to 120 (the
// program's 2.008, 1.989, 1.982 at 50, 80, 100 where R gives 2.009, 1.990,
// 1.984); 1.96 above 120.
double FivePercentLevel(int df)
{
    const double rows[30] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                             2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                             2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    const Deviation nodes[] = {{40, 1, 2.021}, {50, 1, 2.008}, {60, 1, 2.000}, {80, 1, 1.989}, {100, 1, 1.982}};
    if (df <= 30)
        return rows[df - 1];
    return WithDeviations(std::begin(nodes), std::end(nodes), df, 1, 1.96);
}

// A boundary of t: the 5 % level from the intervals' quantile (to 1e-9,
// as interpolated), the others as stored.
void ExpectTBoundary(int df, double c, int level)
{
    if (level == 1)
        ExpectNearBoundary(kOfT, df, FivePercentLevel(df), level, kT);
    else
        ExpectBoundary(kOfT, df, c, level, kT);
}

TEST(SignificanceOfT, TextsKeepTheirBlanks)
{
    const size_t lengths[] = {5, 17, 17, 17, 18, 19, 11};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(std::string(kT[k]).size(), lengths[k]) << kT[k];
}

TEST(SignificanceOfT, EveryTableRowBoundary)
{
    for (int df = 1; df <= 29; ++df) {
        for (int k = 0; k < 6; ++k) {
            const double c = WithDeviations(std::begin(kTRowDeviations), std::end(kTRowDeviations), df, k,
                                            kRtRows[df - 1][k]);
            ExpectTBoundary(df, c, k);
        }
    }
}

TEST(SignificanceOfT, NodeRowsAtTheirOwnDegreesOfFreedomAndTheNormalRowAbove)
{
    for (int i = 0; i < 9; ++i) {
        const int nodeDf = static_cast<int>(kTNodeDf[i]);
        for (int k = 0; k < 6; ++k) {
            const double c = WithDeviations(std::begin(kTNodeDeviations), std::end(kTNodeDeviations), nodeDf, k,
                                            kRtNodes[i][k]);
            ExpectTBoundary(nodeDf, c, k);
            if (nodeDf == 1000) {
                ExpectTBoundary(1001, c, k);
                ExpectTBoundary(1000000, c, k);
            }
        }
    }
}

TEST(SignificanceOfT, InterpolatedBands)
{
    struct Case {
        double df;
        double c[6];
    };
    // The 5 % level from the intervals' nodes: 35 is one (2.030), 70 one
    // (1.994), 150 and 999 lie above 120 (1.96).
    const Case cases[] = {
        {35, {1.6905, 2.030, 2.44, 2.727, 3.346, 3.5985}},
        {150, {1.6565, 1.96, 2.355, 2.6135, 3.1525, 3.364}},
        {999, {1.645006, 1.96, 2.326016, 2.576020, 3.090032, 3.291038}},
        {70, {1.6675, 1.994, 2.382, 2.6495, 3.2135, 3.4375}},
        {32.5, {1.69375, 2.036, 2.4485, 2.7385, 3.3655, 3.62225}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 6; ++k)
            ExpectNearBoundary(kOfT, c.df, c.c[k], k, kT);
    }
}

TEST(SignificanceOfT, WorkedCases)
{
    struct Case {
        double df, t;
        const char* text;
    };
    const Case cases[] = {
        {10, 2.228, " 0.05 < P < 0.10 "}, {10, 2.2281, " 0.02 < P < 0.05 "}, {10, -3.5, " 0.002 < P < 0.01 "},
        {10, 0, " n.s."},                 {1, 1000, " P < 0.001 "},         {5, 6.86, " P < 0.001 "},
        {30, 2.0, " 0.05 < P < 0.10 "},   {1000, 1.96, " 0.05 < P < 0.10 "}, {1001, 1.9601, " 0.02 < P < 0.05 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Class(kOfT, c.df, c.t), c.text) << "df " << c.df << " t " << c.t;
}

// The cases where the interval and the class disagreed: OLS on 152 pairs
// (df 150, slope interval 1.0001-1.0373 beside t 1.9703), a paired t-test
// on 140 pairs (df 139, limits 0.0009-0.5134, t = 0.25715 / 0.13074 =
// 1.9669), df 1 (12.706 against the table's 12.71) and 31-999.
TEST(SignificanceOfT, AnIntervalThatExcludesTheTestedValueIsSignificantAtFivePercent)
{
    struct Case {
        double df, t;
        const char* text;
    };
    const Case cases[] = {
        {150, 1.9703, " 0.02 < P < 0.05 "}, {139, 1.9669, " 0.02 < P < 0.05 "}, {1, 12.708, " 0.02 < P < 0.05 "},
        {1, 12.706, " 0.05 < P < 0.10 "},   {150, 1.9599, " 0.05 < P < 0.10 "}, {45, 2.015, " 0.02 < P < 0.05 "},
        {500, 1.961, " 0.02 < P < 0.05 "},  {100, 1.983, " 0.02 < P < 0.05 "}, {121, 1.9601, " 0.02 < P < 0.05 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Class(kOfT, c.df, c.t), c.text) << "df " << c.df << " t " << c.t;
    // Every df: an estimate whose interval +- t975 SE just holds the tested
    // value is not significant at 5 %, one whose interval just misses it is.
    std::vector<double> dfs;
    for (int df = 1; df <= 1200; ++df)
        dfs.push_back(df);
    for (double df = 30.25; df < 130; df += 0.5)
        dfs.push_back(df);
    for (double df : dfs) {
        double t975 = 0;
        ASSERT_TRUE(TQuantile975(df, t975)) << df;
        const double se = 0.0137, tested = 1;
        for (const double estimate : {tested + t975 * se * (1 - 1e-9), tested + t975 * se * (1 + 1e-9)}) {
            const bool holds = estimate - t975 * se <= tested;
            const std::string text = Class(kOfT, df, (estimate - tested) / se);
            EXPECT_EQ(text, holds ? kT[1] : kT[2]) << "df " << df << " estimate " << estimate;
        }
    }
}

TEST(SignificanceOfT, UncoveredDegreesOfFreedomLeaveTheText)
{
    for (double df : {0.0, -2.0, 29.5, 0.5, std::nan("")}) {
        std::string text = "as set";
        EXPECT_FALSE(SignificanceOfT(df, 5.0, text)) << df;
        EXPECT_EQ(text, "as set");
    }
    std::string text = "as set";
    EXPECT_FALSE(SignificanceOfT(10, std::nan(""), text)); // never " P < 0.001 " for no number
    EXPECT_EQ(text, "as set");
}

// ---------------------------------------------------------------- r ----

// R: r = t / sqrt(t^2 + df) at P 0.10, 0.05, 0.01, 0.001, four decimals.
const double kRrRows[29][4] = {
    {0.9877, 0.9969, 0.9999, 1.0000}, {0.9000, 0.9500, 0.9900, 0.9990}, {0.8054, 0.8783, 0.9587, 0.9911},
    {0.7293, 0.8114, 0.9172, 0.9741}, {0.6694, 0.7545, 0.8745, 0.9509}, {0.6215, 0.7067, 0.8343, 0.9249},
    {0.5822, 0.6664, 0.7977, 0.8983}, {0.5494, 0.6319, 0.7646, 0.8721}, {0.5214, 0.6021, 0.7348, 0.8470},
    {0.4973, 0.5760, 0.7079, 0.8233}, {0.4762, 0.5529, 0.6835, 0.8010}, {0.4575, 0.5324, 0.6614, 0.7800},
    {0.4409, 0.5140, 0.6411, 0.7604}, {0.4259, 0.4973, 0.6226, 0.7419}, {0.4124, 0.4821, 0.6055, 0.7247},
    {0.4000, 0.4683, 0.5897, 0.7084}, {0.3887, 0.4555, 0.5751, 0.6932}, {0.3783, 0.4438, 0.5614, 0.6788},
    {0.3687, 0.4329, 0.5487, 0.6652}, {0.3598, 0.4227, 0.5368, 0.6524}, {0.3515, 0.4132, 0.5256, 0.6402},
    {0.3438, 0.4044, 0.5151, 0.6287}, {0.3365, 0.3961, 0.5052, 0.6178}, {0.3297, 0.3882, 0.4958, 0.6074},
    {0.3233, 0.3809, 0.4869, 0.5974}, {0.3172, 0.3739, 0.4785, 0.5880}, {0.3115, 0.3673, 0.4705, 0.5790},
    {0.3061, 0.3610, 0.4629, 0.5703}, {0.3009, 0.3550, 0.4556, 0.5620},
};
const double kRNodeDf4[9] = {30, 40, 50, 60, 70, 80, 90, 100, 150};
const double kRrNodes4[9][4] = {
    {0.2960, 0.3494, 0.4487, 0.5541}, {0.2573, 0.3044, 0.3932, 0.4896}, {0.2306, 0.2732, 0.3542, 0.4432},
    {0.2108, 0.2500, 0.3248, 0.4079}, {0.1954, 0.2319, 0.3017, 0.3798}, {0.1829, 0.2172, 0.2830, 0.3568},
    {0.1726, 0.2050, 0.2673, 0.3375}, {0.1638, 0.1946, 0.2540, 0.3211}, {0.1339, 0.1593, 0.2083, 0.2643},
};
// Two levels (P 0.05, 0.01): 200 to four decimals, the others to three.
const double kRNodeDf2[5] = {200, 300, 400, 500, 1000};
const double kRrNodes2[5][2] = {{0.1381, 0.1809}, {0.113, 0.148}, {0.098, 0.128}, {0.088, 0.115}, {0.062, 0.081}};
const Deviation kRRowDeviations[] = {{9, 3, 0.8471}, {13, 1, 0.5139}, {23, 3, 0.6177}, {24, 3, 0.6073}};
const Deviation kRNodeDeviations[] = {{50, 2, 0.3541}, {50, 3, 0.4433}, {80, 3, 0.3569}, {90, 3, 0.3376}};

// A difference against its standard error: the t and its class together.
// Where the SE is 0 there is no t (never 0); a difference that is not 0 is
// then the most significant class, one of 0 not significant.
TEST(SignificanceOfDifference, TheClassFollowsTheDecidedFigures)
{
    const struct {
        double df, difference, se;
        bool hasT;
        double t;
        const char* text;
    } cases[] = {
        {10, 2.5, 1.0, true, 2.5, " 0.02 < P < 0.05 "},   // table row 10: 2.228 < 2.5 < 2.764
        {10, -0.3, 0.1, true, -3.0, " 0.01 < P < 0.02 "}, // 2.764 < 3 < 3.169
        {10, 0.0, 0.4, true, 0.0, " n.s."},
        {10, 1e-9, 0.0, false, 0, " P < 0.001 "},         // SE 0, difference not
        {10, -0.0250, 0.0, false, 0, " P < 0.001 "},
        {10, 0.0, 0.0, false, 0, " n.s."},                // both 0
        {1001, 0.0, 0.0, false, 0, " n.s."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difference << " / " << c.se);
        double t = 123;
        std::string text = "unset";
        ASSERT_TRUE(SignificanceOfDifference(c.df, c.difference, c.se, t, text));
        if (c.hasT)
            EXPECT_DOUBLE_EQ(t, c.t);
        else
            EXPECT_TRUE(std::isnan(t));
        EXPECT_EQ(text, c.text);
    }
}

TEST(SignificanceOfR, TextsKeepTheirBlanks)
{
    const size_t lengths[] = {5, 17, 17, 18, 11};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(std::string(kR4[k]).size(), lengths[k]) << kR4[k];
    EXPECT_EQ(std::string(kR2[2]).size(), 10u);
}

TEST(SignificanceOfR, EveryTableRowBoundary)
{
    for (int df = 1; df <= 29; ++df) {
        for (int k = 0; k < 4; ++k) {
            const double c = WithDeviations(std::begin(kRRowDeviations), std::end(kRRowDeviations), df, k,
                                            kRrRows[df - 1][k]);
            ExpectBoundary(kOfR, df, c, k, kR4);
        }
    }
}

TEST(SignificanceOfR, NodeRowsAtTheirOwnDegreesOfFreedom)
{
    for (int i = 0; i < 9; ++i) {
        const int nodeDf = static_cast<int>(kRNodeDf4[i]);
        for (int k = 0; k < 4; ++k) {
            const double c = WithDeviations(std::begin(kRNodeDeviations), std::end(kRNodeDeviations), nodeDf, k,
                                            kRrNodes4[i][k]);
            ExpectBoundary(kOfR, nodeDf, c, k, kR4);
        }
    }
    // From 200 on: two levels; the row 1000 also above it.
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 2; ++k) {
            ExpectBoundary(kOfR, kRNodeDf2[i], kRrNodes2[i][k], k, kR2);
            if (kRNodeDf2[i] == 1000) {
                ExpectBoundary(kOfR, 1001, kRrNodes2[i][k], k, kR2);
                ExpectBoundary(kOfR, 5000, kRrNodes2[i][k], k, kR2);
            }
        }
    }
}

TEST(SignificanceOfR, InterpolatedBands)
{
    struct Case4 {
        double df;
        double c[4];
    };
    const Case4 four[] = {
        {35, {0.27665, 0.3269, 0.42095, 0.52185}},
        {125, {0.14885, 0.17695, 0.23115, 0.2927}},
        // The band 150..200 closes with 0.1161, 0.1381, 0.1809, 0.2299 (R: 0.2298).
        {199, {0.116456, 0.138524, 0.181448, 0.230588}},
    };
    for (const Case4& c : four) {
        for (int k = 0; k < 4; ++k)
            ExpectNearBoundary(kOfR, c.df, c.c[k], k, kR4);
    }
    struct Case2 {
        double df;
        double c[2];
    };
    const Case2 two[] = {{250, {0.12555, 0.16445}}, {999, {0.062052, 0.081068}}, {750, {0.075, 0.098}}};
    for (const Case2& c : two) {
        for (int k = 0; k < 2; ++k)
            ExpectNearBoundary(kOfR, c.df, c.c[k], k, kR2);
    }
}

TEST(SignificanceOfR, WorkedCases)
{
    struct Case {
        double df, r;
        const char* text;
    };
    const Case cases[] = {
        {10, 0.576, " 0.05 < P < 0.10 "}, {10, 0.5761, " 0.01 < P < 0.05 "}, {10, -0.8, " 0.001 < P < 0.01 "},
        {1, 1, " 0.001 < P < 0.01 "},     {1, -1, " 0.001 < P < 0.01 "},    {2, 1, " P < 0.001 "},
        {30, 0.296, " n.s."},             {30, 0.2961, " 0.05 < P < 0.10 "}, {199, 0.12, " 0.05 < P < 0.10 "},
        {200, 0.12, " n.s."},             {250, 0.15, " 0.01 < P < 0.05 "}, {250, 0.17, " P < 0.01 "},
        {1000, 0.062, " n.s."},           {1001, 0.07, " 0.01 < P < 0.05 "}, {5000, 0.0811, " P < 0.01 "},
        {12, 1.5, " P < 0.001 "}, // outside -1..1: classified all the same
    };
    for (const Case& c : cases)
        EXPECT_EQ(Class(kOfR, c.df, c.r), c.text) << "df " << c.df << " r " << c.r;
    for (double df : {1.0, 5.0, 29.0, 30.0, 77.0, 150.0, 200.0, 640.0, 1000.0, 1e5})
        EXPECT_EQ(Class(kOfR, df, 0), " n.s.") << df;
}

TEST(SignificanceOfR, UncoveredDegreesOfFreedomLeaveTheText)
{
    for (double df : {0.0, -1.0, 29.5, std::nan("")}) {
        std::string text = "as set";
        EXPECT_FALSE(SignificanceOfR(df, 0.9, text)) << df;
        EXPECT_EQ(text, "as set");
    }
}

} // namespace
} // namespace vq
