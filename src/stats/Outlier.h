#pragma once
// Outlier flags by distance from the mean in standard deviations, and the
// outlier state through which the analyses hand values to the test and read
// its verdict back. Library conventions: see stats/Descriptive.h.
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// Flags x(i) when |x(i) - mean| / sd > limit (strictly; a value exactly at
// the limit is not an outlier). Mean and sd (divisor n - 1) are taken over
// all n values, the ones under test included; one pass, no iteration.
// `count` is set to 0 first; `flags` is resized to 0..n and cleared (index
// 0 is 0), flag(i) = 1 marks an outlier and raises `count`.
// Failure "Error in outlier evaluation", count 0:
// - n below 2, n beyond the array, or an overflowing sum: flags untouched;
// - sd = 0 (all values equal): flags resized to 0..n, all 0; a caller that
//   knows why its values have no spread passes the line that names it as
//   `noSpreadCause`, shown under the message.
template <class T>
[[nodiscard]] bool FlagOutliersSD(int n, double limit, const std::vector<T>& x, std::vector<int16_t>& flags,
                                  int& count, const std::string& noSpreadCause = {});

// An outlier state, handed to the code that uses it: an analysis sets
// valueCount, limit and values (1..valueCount), calls
// FlagOutliersSD(state) and reads flags (1..valueCount, 1 = outlier)
// and outlierCount. The results window of the run keeps it (its flags and
// count stay readable until the window's next run).
struct OutlierState {
    int valueCount = 0;
    float limit = 0;
    std::vector<float> values;
    std::vector<int16_t> flags;
    int outlierCount = 0;
};

// FlagOutliersSD on the state's own five members.
[[nodiscard]] bool FlagOutliersSD(OutlierState& state, const std::string& noSpreadCause = {});

} // namespace vq
