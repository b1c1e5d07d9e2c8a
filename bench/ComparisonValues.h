#pragma once
// Positive measurement-like values of method-comparison benchmarks:
// v(i) = offset + slope (1 + 0.01 i) (1 + 0.05 s(i)), i = 1..pairs, with a
// scatter s in [-0.5, 0.5) that `salt` varies, so y about 1.02 x + 0.1 has
// scatter proportional to the level and replicates differ a little.
#include <cstddef>
#include <vector>

namespace vq::bench {

inline std::vector<double> ComparisonValues(int pairs, int salt, double slope, double offset)
{
    std::vector<double> v(static_cast<std::size_t>(pairs) + 1, 0.0);
    for (int i = 1; i <= pairs; ++i) {
        const double scatter = ((i * 7919 + salt * 104729) % 1000) / 1000.0 - 0.5;
        const double level = 1 + i * 0.01;
        v[static_cast<std::size_t>(i)] = offset + slope * level * (1 + 0.05 * scatter);
    }
    return v;
}

} // namespace vq::bench
