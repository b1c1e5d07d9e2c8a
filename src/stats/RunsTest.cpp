#include "stats/RunsTest.h"

#include "stats/DescriptiveDetail.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vq {

namespace {

const char* const kNotSignificant = " n.s. ";
const char* const kBelow0001 = " P < 0.001";
const char* const kBelow001 = "0.001 < P < 0.01";
const char* const kBelow005 = "0.01 < P < 0.05";

// Critical numbers of runs for N1 2..10 and N2 N1..10, as the program has
// always used them (not derived from the exact distribution). A cell holds
// up to three numbers in increasing order; 0 ends it.
const int kTable[9][9][3] = {
    // N1 = 2; N2 = 2..10
    {{0}, {0}, {0}, {0}, {0}, {0}, {2}, {2}, {2}},
    // N1 = 3
    {{0}, {0}, {0}, {0}, {0}, {2}, {2}, {2}, {2, 3}},
    // N1 = 4
    {{0}, {0}, {0}, {0}, {2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 3}},
    // N1 = 5
    {{0}, {0}, {0}, {2, 3}, {2, 3}, {2, 3}, {2, 3}, {3, 4}, {3, 4}},
    // N1 = 6
    {{0}, {0}, {0}, {0}, {2, 3}, {3, 4}, {3, 4}, {3, 4}, {3, 5}},
    // N1 = 7
    {{0}, {0}, {0}, {0}, {0}, {2, 3, 4}, {2, 3, 4}, {3, 4, 5}, {3, 4, 5}},
    // N1 = 8
    {{0}, {0}, {0}, {0}, {0}, {0}, {3, 4, 5}, {3, 4, 5}, {3, 4, 6}},
    // N1 = 9
    {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {3, 4, 6}, {3, 5, 6}},
    // N1 = 10
    {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {4, 5, 6}},
};

// Texts of a cell's levels by the number of critical numbers it holds.
const char* const kTexts1[] = {" P < 0.05"};
const char* const kTexts2[] = {" P < 0.01", kBelow005};
const char* const kTexts3[] = {kBelow0001, kBelow001, kBelow005};

const char* TableClass(int n1, int n2, int runs)
{
    if (n1 < 2 || n2 > 10)
        return kNotSignificant;
    const int* cell = kTable[n1 - 2][n2 - 2];
    const int count = cell[0] == 0 ? 0 : cell[1] == 0 ? 1 : cell[2] == 0 ? 2 : 3;
    const char* const* texts = count == 1 ? kTexts1 : count == 2 ? kTexts2 : kTexts3;
    for (int k = 0; k < count; ++k) {
        if (runs <= cell[k])
            return texts[k];
    }
    return kNotSignificant;
}

const char* NormalClass(int n1, int n2, int runs)
{
    double mean = 0, variance = 0;
    RunsNormalMoments(n1, n2, mean, variance);
    const double z = (runs - mean + 0.5) / std::sqrt(variance);
    if (z < -3.09)
        return kBelow0001;
    if (z < -2.326)
        return kBelow001;
    if (z < -1.645)
        return kBelow005;
    return kNotSignificant;
}

const char* ExactClass(int n1, int n2, int runs)
{
    const double p = RunsLowerTailProbability(n1, n2, runs);
    if (p < 0.001)
        return kBelow0001;
    if (p < 0.01)
        return kBelow001;
    if (p < 0.05)
        return kBelow005;
    return kNotSignificant;
}

int Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Binomial coefficient C(m, j) in double; 0 outside 0 <= j <= m.
double Choose(int m, int j)
{
    if (j < 0 || m < 0 || j > m)
        return 0;
    j = std::min(j, m - j);
    double c = 1;
    for (int i = 1; i <= j; ++i)
        c = c * (m - j + i) / i;
    return c;
}

} // namespace

void RunsNormalMoments(int n1, int n2, double& mean, double& variance)
{
    const double a = n1;
    const double b = n2;
    const double product = 2 * a * b;
    const double total = a + b;
    mean = product / total + 1;
    variance = product * (product - a - b) / (total * total * (total - 1));
}

double RunsLowerTailProbability(int n1, int n2, int runs)
{
    if (n1 <= 0 || n2 <= 0)
        return 1;
    // R = 2k: 2 C(n1-1, k-1) C(n2-1, k-1); R = 2k+1: C(n1-1, k-1) C(n2-1, k)
    // + C(n1-1, k) C(n2-1, k-1); each over C(n1+n2, n1).
    double ways = 0;
    for (int r = 2; r <= runs; ++r) {
        const int k = r / 2;
        if (r % 2 == 0)
            ways += 2 * Choose(n1 - 1, k - 1) * Choose(n2 - 1, k - 1);
        else
            ways += Choose(n1 - 1, k - 1) * Choose(n2 - 1, k) + Choose(n1 - 1, k) * Choose(n2 - 1, k - 1);
    }
    return std::min(1.0, ways / Choose(n1 + n2, n1));
}

template <class T>
bool RunsTest(int n, const std::vector<T>& x, std::string& text, int16_t& errorFlag)
{
    if (!HoldsValues(x, n)) {
        errorFlag = 1;
        return LibFailure("Error in Linearity test");
    }
    int p = 0, q = 0;
    for (int i = 1; i <= n; ++i) {
        if (x[i] >= 0)
            ++p;
        if (x[i] < 0)
            ++q;
    }
    if (p > q)
        std::swap(p, q);
    int runs = 1;
    for (int i = 2; i <= n; ++i) {
        if (Sign(x[i - 1]) != Sign(x[i]))
            ++runs;
    }
    if (p > 10)
        text = NormalClass(p, q, runs);
    else if (q > 10)
        text = ExactClass(p, q, runs);
    else
        text = TableClass(p, q, runs);
    return true;
}

bool RunsTestAlongX(int n, const std::vector<double>& x, const std::vector<double>& values, std::string& text,
                    int16_t& errorFlag, const std::vector<Reckoned>& typed)
{
    bool ordered = HoldsValues(x, n) && HoldsValues(values, n);
    for (int i = 1; ordered && i <= n; ++i)
        ordered = !std::isnan(x[i]) && !std::isnan(values[i]);
    if (!ordered)
        return RunsTest(n, values, text, errorFlag);
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        order[static_cast<size_t>(i - 1)] = i;
    // Ascending x, and at one x ascending values: the sum of the values at
    // an x, and so the sign of a mean that is 0 but for rounding, does not
    // depend on the order of the rows.
    std::stable_sort(order.begin(), order.end(), [&x, &values](int a, int b) {
        return x[a] < x[b] || (x[a] == x[b] && values[a] < values[b]);
    });
    // One value per distinct x: the mean of the values at that x (a value
    // alone is itself). A mean that is rounding beside the largest value is
    // 0 where the values at that x sum to 0 as typed: values that cancel
    // at one x (a line through the mean of the replicates) have no sign,
    // whatever the rounding of the fit in the rows' order left of them.
    const bool given = typed.size() > static_cast<size_t>(n);
    std::vector<double> along(1, 0.0);
    along.reserve(static_cast<size_t>(n) + 1);
    for (size_t k = 0; k < order.size();) {
        const double at = x[order[k]];
        double sum = 0;
        Reckoned typedSum;
        size_t count = 0;
        for (; k < order.size() && x[order[k]] == at; ++k, ++count) {
            const int i = order[k];
            sum += values[i];
            typedSum += given ? typed[static_cast<size_t>(i)] : Reckoned::Typed(values[i]);
        }
        if (count == 1)
            along.push_back(sum);
        else
            along.push_back(typedSum.MayBeZero() ? 0.0 : sum / static_cast<double>(count));
    }
    return RunsTest(static_cast<int>(along.size()) - 1, along, text, errorFlag);
}

template bool RunsTest<float>(int, const std::vector<float>&, std::string&, int16_t&);
template bool RunsTest<double>(int, const std::vector<double>&, std::string&, int16_t&);

} // namespace vq
