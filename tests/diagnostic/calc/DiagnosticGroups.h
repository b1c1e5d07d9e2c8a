/*
 * Builds and reads groups in one shared layout: a vector of single-precision values indexed from
 * 1, with slot 0 holding only a zero placeholder. The helpers that sort or count a group skip that
 * slot. Generated groups are reproducible from their seed. The demonstration data come back
 * unsorted, so callers that need ranks pass them through Sorted first.
 */
#pragma once
// Groups for the diagnostic-test tests: 1-based single-precision arrays,
// the demonstration data sets, and the congruential generator that
// ref/roc_reference.R repeats.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vq::test {

inline std::vector<float> Group(std::initializer_list<double> values)
{
    std::vector<float> g{0.0f};
    for (double v : values)
        g.push_back(static_cast<float>(v));
    return g;
}

inline std::vector<float> Sorted(std::vector<float> g)
{
    // Sorting starts at begin() + 1 so the placeholder stays in slot 0.
    std::sort(g.begin() + 1, g.end());
    return g;
}

// The count leaves out the placeholder, so Group({}) has count 0.
inline int Count(const std::vector<float>& g) { return static_cast<int>(g.size()) - 1; }

// s <- (69069 s + 1) mod 2^32, value = offset + (s mod 100000) / 1000.
inline std::vector<float> GeneratedGroup(int n, std::uint32_t seed, double offset)
{
    std::vector<float> g{0.0f};
    std::uint32_t s = seed;
    for (int i = 0; i < n; ++i) {
        // Unsigned 32-bit arithmetic wraps, which gives the mod 2^32 step directly. Then s %
        // 100000 / 1000 lies in 0..99.999, so each value falls between offset and offset + 99.999.
        s = 69069u * s + 1u;
        g.push_back(static_cast<float>(offset + (s % 100000u) / 1000.0));
    }
    return g;
}

// The demonstration data: a single test, and two paired tests.
inline std::vector<float> DemoHealthy()
{
    // These values are returned in the order listed, not sorted; tests that read ranks or cutoffs
    // sort them first.
    return Group({2.521, 3.341, 4.388, 5.252, 6.422, 7.443, 8.285, 9.253, 10.621, 10.405, 11.874, 13.444, 13.343,
                  16.402, 19.108, 19.25, 20.917, 23.409, 5.583, 5.063, 6.272, 7.469, 10.176, 6.581, 7.63});
}
inline std::vector<float> DemoDiseased()
{
    return Group({12.362, 13.548, 14.528, 14.923, 16.443, 16.494, 18.275, 19.623, 19.646, 21.542, 20.251, 21.866,
                  23.388, 27.666, 27.379, 31.089, 31.296, 33.983, 15.42, 16.369, 17.899, 18.619, 21.247, 17.526,
                  17.653});
}
inline std::vector<float> DemoDiseased1()
{
    return Group({12.397, 13.213, 14.161, 15.125, 16.627, 18.078, 17.938, 18.802, 19.892, 20.854, 21.38, 21.889,
                  23.138, 24.375, 26.13, 30.975, 31.805, 33.302, 15.243, 15.398, 16.653, 18.013, 18.555, 16.362,
                  17.421});
}
inline std::vector<float> DemoHealthy2()
{
    return Group({2.362, 3.548, 4.528, 4.923, 6.443, 6.494, 8.275, 9.623, 9.646, 11.542, 10.251, 11.866, 13.388,
                  17.666, 17.379, 21.089, 21.296, 23.983, 5.42, 6.369, 7.899, 8.619, 11.247, 7.526, 7.653});
}
inline std::vector<float> DemoDiseased2()
{
    return Group({17.376, 18.761, 19.655, 20.175, 21.579, 22.257, 23.189, 23.929, 24.761, 24.481, 26.261, 28.409,
                  25.197, 31.479, 31.887, 34.611, 34.804, 36.498, 20.004, 21.095, 23.687, 7.994, 27.156, 21.698,
                  22.77});
}

} // namespace vq::test
