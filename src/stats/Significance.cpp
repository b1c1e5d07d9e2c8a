#include "stats/Significance.h"

#include "stats/TQuantile.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace vq {

namespace {

constexpr int kMaxLevels = 6;

// A node of an interpolation table: degrees of freedom and the critical
// values of its levels, in increasing order.
struct Node {
    double df;
    double c[kMaxLevels];
};

// Critical values for df: a whole df 1..29 takes its table row; from the
// first node on, the band lo <= df < hi interpolates linearly between two
// nodes; at or above the last node its row is used as it stands. Returns
// false when df selects nothing. `levels` values are written to c.
bool SelectCritical(double df, const double (*rows)[kMaxLevels], const Node* nodes, std::size_t nodeCount,
                    int levels, double* c)
{
    if (df >= 1 && df <= 29 && df == std::floor(df)) {
        const double* row = rows[static_cast<int>(df) - 1];
        for (int k = 0; k < levels; ++k)
            c[k] = row[k];
        return true;
    }
    for (std::size_t i = 0; i + 1 < nodeCount; ++i) {
        const Node& lo = nodes[i];
        const Node& hi = nodes[i + 1];
        if (lo.df <= df && df < hi.df) {
            const double fraction = (df - lo.df) / (hi.df - lo.df);
            for (int k = 0; k < levels; ++k) {
                const double difference = lo.c[k] - hi.c[k];
                const double product = fraction * difference;
                c[k] = lo.c[k] - product;
            }
            return true;
        }
    }
    const Node& last = nodes[nodeCount - 1];
    if (df >= last.df) {
        for (int k = 0; k < levels; ++k)
            c[k] = last.c[k];
        return true;
    }
    return false;
}

// The text of the first level whose critical value a does not exceed, or
// the last text when a exceeds them all.
const char* Classify(double a, const double* c, int levels, const char* const* texts)
{
    for (int k = 0; k < levels; ++k) {
        if (a <= c[k])
            return texts[k];
    }
    return texts[levels];
}

// ---- t: levels P 0.10, 0.05, 0.02, 0.01, 0.002, 0.001 ----
// Some entries differ from the rounded critical values of t; they are the
// values the program has always used (df 3, 5, 7, 18, 23 and the nodes 50,
// 80, 100, 200, 500), kept as they are.
const double kTRows[29][kMaxLevels] = {
    {6.314, 12.71, 31.82, 63.66, 318.3, 636.6},  {2.920, 4.303, 6.965, 9.925, 22.33, 31.60},
    {2.353, 3.182, 4.541, 5.841, 10.22, 12.94},  {2.132, 2.776, 3.747, 4.604, 7.173, 8.610},
    {2.015, 2.571, 3.365, 4.032, 5.893, 6.859},  {1.943, 2.447, 3.143, 3.707, 5.208, 5.959},
    {1.895, 2.365, 2.998, 3.499, 4.785, 5.405},  {1.860, 2.306, 2.896, 3.355, 4.501, 5.041},
    {1.833, 2.262, 2.821, 3.250, 4.297, 4.781},  {1.812, 2.228, 2.764, 3.169, 4.144, 4.587},
    {1.796, 2.201, 2.718, 3.106, 4.025, 4.437},  {1.782, 2.179, 2.681, 3.055, 3.930, 4.318},
    {1.771, 2.160, 2.650, 3.012, 3.852, 4.221},  {1.761, 2.145, 2.624, 2.977, 3.787, 4.140},
    {1.753, 2.131, 2.602, 2.947, 3.733, 4.073},  {1.746, 2.120, 2.583, 2.921, 3.686, 4.015},
    {1.740, 2.110, 2.567, 2.898, 3.646, 3.965},  {1.734, 2.101, 2.552, 2.878, 3.611, 3.922},
    {1.729, 2.093, 2.539, 2.861, 3.579, 3.883},  {1.725, 2.086, 2.528, 2.845, 3.552, 3.850},
    {1.721, 2.080, 2.518, 2.831, 3.527, 3.819},  {1.717, 2.074, 2.508, 2.819, 3.505, 3.792},
    {1.714, 2.069, 2.500, 2.807, 3.485, 3.767},  {1.711, 2.064, 2.492, 2.797, 3.467, 3.745},
    {1.708, 2.060, 2.485, 2.787, 3.450, 3.725},  {1.706, 2.056, 2.479, 2.779, 3.435, 3.707},
    {1.703, 2.052, 2.473, 2.771, 3.421, 3.690},  {1.701, 2.048, 2.467, 2.763, 3.408, 3.674},
    {1.699, 2.045, 2.462, 2.756, 3.396, 3.659},
};
const Node kTNodes[] = {
    {30, {1.697, 2.042, 2.457, 2.750, 3.385, 3.646}},   {40, {1.684, 2.021, 2.423, 2.704, 3.307, 3.551}},
    {50, {1.676, 2.009, 2.403, 2.678, 3.262, 3.495}},   {60, {1.671, 2.000, 2.390, 2.660, 3.232, 3.460}},
    {80, {1.664, 1.990, 2.374, 2.639, 3.195, 3.415}},   {100, {1.660, 1.984, 2.365, 2.626, 3.174, 3.389}},
    {200, {1.653, 1.972, 2.345, 2.601, 3.131, 3.339}},  {500, {1.648, 1.965, 2.334, 2.586, 3.106, 3.310}},
    {1000, {1.645, 1.960, 2.326, 2.576, 3.090, 3.291}},
};
const char* const kTTexts[] = {
    " n.s.",
    " 0.05 < P < 0.10 ",
    " 0.02 < P < 0.05 ",
    " 0.01 < P < 0.02 ",
    " 0.002 < P < 0.01 ",
    " 0.001 < P < 0.002 ",
    " P < 0.001 ",
};

// ---- r: levels P 0.10, 0.05, 0.01, 0.001 below 200 df ----
// Some entries differ in the last digit from r = t / sqrt(t^2 + df) rounded
// (df 9, 13, 23, 24 and the nodes 50, 80, 90, 200); they are the values the
// program has always used.
const double kRRows[29][kMaxLevels] = {
    {0.9877, 0.9969, 0.9999, 1.0000}, {0.9000, 0.9500, 0.9900, 0.9990}, {0.8054, 0.8783, 0.9587, 0.9911},
    {0.7293, 0.8114, 0.9172, 0.9741}, {0.6694, 0.7545, 0.8745, 0.9509}, {0.6215, 0.7067, 0.8343, 0.9249},
    {0.5822, 0.6664, 0.7977, 0.8983}, {0.5494, 0.6319, 0.7646, 0.8721}, {0.5214, 0.6021, 0.7348, 0.8471},
    {0.4973, 0.5760, 0.7079, 0.8233}, {0.4762, 0.5529, 0.6835, 0.8010}, {0.4575, 0.5324, 0.6614, 0.7800},
    {0.4409, 0.5139, 0.6411, 0.7604}, {0.4259, 0.4973, 0.6226, 0.7419}, {0.4124, 0.4821, 0.6055, 0.7247},
    {0.4000, 0.4683, 0.5897, 0.7084}, {0.3887, 0.4555, 0.5751, 0.6932}, {0.3783, 0.4438, 0.5614, 0.6788},
    {0.3687, 0.4329, 0.5487, 0.6652}, {0.3598, 0.4227, 0.5368, 0.6524}, {0.3515, 0.4132, 0.5256, 0.6402},
    {0.3438, 0.4044, 0.5151, 0.6287}, {0.3365, 0.3961, 0.5052, 0.6177}, {0.3297, 0.3882, 0.4958, 0.6073},
    {0.3233, 0.3809, 0.4869, 0.5974}, {0.3172, 0.3739, 0.4785, 0.5880}, {0.3115, 0.3673, 0.4705, 0.5790},
    {0.3061, 0.3610, 0.4629, 0.5703}, {0.3009, 0.3550, 0.4556, 0.5620},
};
// Four levels, bands from 30 to 200; the node 200 only closes the last band.
const Node kRNodes4[] = {
    {30, {0.2960, 0.3494, 0.4487, 0.5541}},  {40, {0.2573, 0.3044, 0.3932, 0.4896}},
    {50, {0.2306, 0.2732, 0.3541, 0.4433}},  {60, {0.2108, 0.2500, 0.3248, 0.4079}},
    {70, {0.1954, 0.2319, 0.3017, 0.3798}},  {80, {0.1829, 0.2172, 0.2830, 0.3569}},
    {90, {0.1726, 0.2050, 0.2673, 0.3376}},  {100, {0.1638, 0.1946, 0.2540, 0.3211}},
    {150, {0.1339, 0.1593, 0.2083, 0.2643}}, {200, {0.1161, 0.1381, 0.1809, 0.2299}},
};
// Two levels (P 0.05, 0.01) from 200 on.
const Node kRNodes2[] = {
    {200, {0.1381, 0.1809}}, {300, {0.113, 0.148}}, {400, {0.098, 0.128}},
    {500, {0.088, 0.115}},   {1000, {0.062, 0.081}},
};
const char* const kRTexts4[] = {
    " n.s.", " 0.05 < P < 0.10 ", " 0.01 < P < 0.05 ", " 0.001 < P < 0.01 ", " P < 0.001 ",
};
const char* const kRTexts2[] = {" n.s.", " 0.01 < P < 0.05 ", " P < 0.01 "};

template <class A, std::size_t N>
constexpr std::size_t CountOf(const A (&)[N])
{
    return N;
}

} // namespace

bool SignificanceOfT(double df, double t, std::string& text)
{
    double c[kMaxLevels];
    if (std::isnan(t) || !SelectCritical(df, kTRows, kTNodes, CountOf(kTNodes), 6, c))
        return false;
    // The 5 % level is the quantile the 95 % intervals are built with, so
    // that an interval and the class printed beside it never disagree on
    // whether the tested value lies inside. Both tables select the same
    // degrees of freedom.
    if (!TQuantile975(df, c[1]))
        return false;
    text = Classify(std::fabs(t), c, 6, kTTexts);
    return true;
}

bool SignificanceOfDifference(double df, double difference, double se, double& t, std::string& text)
{
    if (se == 0 && !std::isnan(difference)) {
        t = std::numeric_limits<double>::quiet_NaN();
        text = difference == 0 ? kTTexts[0] : kTTexts[6];
        return true;
    }
    t = difference / se;
    return SignificanceOfT(df, t, text);
}

bool SignificanceOfR(double df, double r, std::string& text)
{
    if (std::isnan(r))
        return false;
    double c[kMaxLevels];
    if (df < 200) {
        if (!SelectCritical(df, kRRows, kRNodes4, CountOf(kRNodes4), 4, c))
            return false;
        text = Classify(std::fabs(r), c, 4, kRTexts4);
        return true;
    }
    if (!SelectCritical(df, kRRows, kRNodes2, CountOf(kRNodes2), 2, c))
        return false;
    text = Classify(std::fabs(r), c, 2, kRTexts2);
    return true;
}

} // namespace vq
