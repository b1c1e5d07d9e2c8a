#pragma once
// The values 1, 2, ..., n (times `step`) as a 1-based single-precision array.
#include <cstddef>
#include <vector>

namespace vq::test {

inline std::vector<float> Sequence(int n, float step = 1.0f)
{
    std::vector<float> x(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        x[i] = static_cast<float>(i) * step;
    return x;
}

} // namespace vq::test
