#include "stats/Resampling.h"

#include "stats/LibMessage.h"
#include "stats/OrderStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vq {

namespace {
// One step of the generator's seeds.
void AdvanceSeeds(std::int32_t& s1, std::int32_t& s2, std::int32_t& s3)
{
    s1 = 171 * (s1 % 177) - 2 * (s1 / 177);
    s2 = 172 * (s2 % 176) - 35 * (s2 / 176);
    s3 = 170 * (s3 % 178) - 63 * (s3 / 178);
    if (s1 < 0)
        s1 += 30269;
    if (s2 < 0)
        s2 += 30307;
    if (s3 < 0)
        s3 += 30323;
}

// One step of the generator; returns the uniform number in [0, 1).
double WichmannHillStep(std::int32_t& s1, std::int32_t& s2, std::int32_t& s3)
{
    AdvanceSeeds(s1, s2, s3);
    const double v = (s1 / 30269.0 + s2 / 30307.0) + s3 / 30323.0;
    return v - std::floor(v);
}
} // namespace

bool RandomIndex(int N, std::int32_t& s1, std::int32_t& s2, std::int32_t& s3, int& index)
{
    if (N < 1) {
        LibraryMessage("Error");
        return false;
    }
    const double u1 = WichmannHillStep(s1, s2, s3);
    // The second step only advances the seeds: its number is not used.
    AdvanceSeeds(s1, s2, s3);
    const double drawn = std::floor(N * u1 + 1);
    index = drawn > N ? N : static_cast<int>(drawn);
    return true;
}

namespace {
// seed * multiplier^steps modulo modulus.
std::int32_t SkipSteps(std::int32_t seed, std::int64_t multiplier, std::int64_t modulus, std::int64_t steps)
{
    std::int64_t result = seed % modulus, power = multiplier;
    for (; steps > 0; steps >>= 1) {
        if (steps & 1)
            result = result * power % modulus;
        power = power * power % modulus;
    }
    return static_cast<std::int32_t>(result);
}
} // namespace

void SkipDraws(std::int64_t draws, std::int32_t& s1, std::int32_t& s2, std::int32_t& s3)
{
    const std::int64_t steps = 2 * draws;
    s1 = SkipSteps(s1, 171, 30269, steps);
    s2 = SkipSteps(s2, 172, 30307, steps);
    s3 = SkipSteps(s3, 170, 30323, steps);
}

template <typename T>
bool BootstrapSePercentile(int n, const std::vector<T>& values, double p, double& se,
                           std::int16_t& errorFlag)
{
    return BootstrapSeAtRank(n, values, n * (p / 100) + 0.5, se, errorFlag);
}

template <typename T>
bool BootstrapSeAtRank(int n, const std::vector<T>& values, double rank, double& se, std::int16_t& errorFlag)
{
    constexpr int kResamples = 200;
    auto fail = [&errorFlag] {
        LibraryMessage("Error");
        errorFlag = 1;
        return false;
    };
    if (n < 1 || values.size() < static_cast<std::size_t>(n) + 1 || !(rank >= 1) || rank > n)
        return fail();
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(static_cast<double>(values[i])))
            return fail();
    const int k = static_cast<int>(std::floor(rank));
    const double fraction = rank - k;

    // Each resample on one thread, its draws from where the resamples
    // before it leave the seeds; the sum in the resamples' order.
    std::vector<double> estimates(kResamples + 1, 0.0);
    ParallelResamples(kResamples, n, [&](int from, int to, std::int32_t& s1, std::int32_t& s2, std::int32_t& s3) {
        std::vector<double> work(static_cast<std::size_t>(n) + 1, 0.0);
        for (int b = from; b <= to; ++b) {
            for (int i = 1; i <= n; ++i) {
                int index = 1;
                (void)RandomIndex(n, s1, s2, s3, index); // n >= 1: cannot fail
                work[i] = static_cast<double>(values[index]);
            }
            // The k-th and (k+1)-th smallest, as an ascending sort puts them.
            if (fraction != 0)
                PlaceOrderStatistics(work, n, {k, k + 1});
            else
                PlaceOrderStatistics(work, n, {k});
            estimates[b] = fraction != 0 ? work[k] + (work[k + 1] - work[k]) * fraction : work[k];
        }
    });
    double sum = 0;
    for (int b = 1; b <= kResamples; ++b)
        sum += estimates[b];
    const double mean = sum / kResamples;
    double squares = 0;
    bool varies = false;
    for (int b = 1; b <= kResamples; ++b) {
        squares += (estimates[b] - mean) * (estimates[b] - mean);
        varies = varies || estimates[b] != estimates[1];
    }
    // Estimates that are all one value have no spread, whatever rounding
    // their mean leaves in the squares.
    const double result = varies ? std::sqrt(squares / (kResamples - 1)) : 0.0;
    if (!std::isfinite(result))
        return fail();
    se = result;
    return true;
}

template bool BootstrapSePercentile<float>(int, const std::vector<float>&, double, double&,
                                           std::int16_t&);
template bool BootstrapSePercentile<double>(int, const std::vector<double>&, double, double&,
                                            std::int16_t&);
template bool BootstrapSeAtRank<float>(int, const std::vector<float>&, double, double&, std::int16_t&);
template bool BootstrapSeAtRank<double>(int, const std::vector<double>&, double, double&, std::int16_t&);

} // namespace vq
