#pragma once
// The dilution series of the linearity tests, as the reference script
// ref/linearity.R has them.
#include "methodeval/calc/LinearityLevels.h"

namespace vq::test {

// x = 1, 2, 3 with y (1.0, 1.2), (2.1, 1.9), (3.0, 3.2).
inline LinearityLevels SmallSeries()
{
    return MakeLinearityLevels({1, 2, 3}, {{1.0, 1.2}, {2.1, 1.9}, {3.0, 3.2}}, 2);
}

// The linearity demonstration set (worksheet columns 2 to 5).
inline LinearityLevels DemoSeries()
{
    return MakeLinearityLevels({2.459, 3.277, 4.2745, 7.1},
                               {{2.362, 2.376, 2.6}, {3.548, 3.761, 3.8}, {4.528, 4.655}, {7.325, 7.53, 7.32, 7.05}},
                               2);
}

// Unequal replicate counts, levels in descending column order.
inline LinearityLevels UnequalSeries()
{
    return MakeLinearityLevels(
        {8, 4, 2, 1}, {{8.3, 7.9, 8.4, 8.0, 8.1}, {4.2, 3.9, 4.0}, {2.05, 1.9}, {1.1, 0.95, 1.0}}, 1);
}

} // namespace vq::test
