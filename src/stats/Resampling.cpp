#include "stats/Resampling.h"

#include "stats/LibMessage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vq {

namespace {
// One step of the generator; returns the uniform number in [0, 1).
double WichmannHillStep(std::int32_t& s1, std::int32_t& s2, std::int32_t& s3)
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
    WichmannHillStep(s1, s2, s3);
    const double drawn = std::floor(N * u1 + 1);
    index = drawn > N ? N : static_cast<int>(drawn);
    return true;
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

    std::int32_t s1 = 4, s2 = 4, s3 = 4;
    std::vector<double> work(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> estimates(kResamples + 1, 0.0);
    double sum = 0;
    for (int b = 1; b <= kResamples; ++b) {
        for (int i = 1; i <= n; ++i) {
            int index = 1;
            (void)RandomIndex(n, s1, s2, s3, index); // n >= 1: cannot fail
            work[i] = static_cast<double>(values[index]);
        }
        // Any ascending sort gives the same resample order statistics.
        std::sort(work.begin() + 1, work.end());
        const double estimate =
            fraction != 0 ? work[k] + (work[k + 1] - work[k]) * fraction : work[k];
        estimates[b] = estimate;
        sum += estimate;
    }
    const double mean = sum / kResamples;
    double squares = 0;
    for (int b = 1; b <= kResamples; ++b)
        squares += (estimates[b] - mean) * (estimates[b] - mean);
    const double result = std::sqrt(squares / (kResamples - 1));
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
