/*
 * Flags values lying more than `limit` standard deviations from their mean, for float or double
 * samples, and runs the same test on an OutlierState's own fields. The template sums in T, then
 * adds the squared deviations about that mean in double, and fails through LibFailure when either
 * sum is not finite or when the values have no spread. Both precisions are instantiated here so
 * that callers can link to them.
 */
#include "stats/Outlier.h"

#include "stats/DescriptiveDetail.h"

#include "stats/ColumnCause.h"

#include <cmath>
#include <type_traits>

namespace vq {

template <class T>
bool FlagOutliersSD(int n, double limit, const std::vector<T>& x, std::vector<int16_t>& flags, int& count,
                    const std::string& noSpreadCause)
{
    const char* const message = "Error in outlier evaluation";
    count = 0;
    if (n < 2 || !HoldsValues(x, n))
        return LibFailure(message);
    // Sums too large for the precision they are held in: the step named.
    const bool single = std::is_same_v<T, float>;
    const T sum = SumOfValues(n, x);
    if (!std::isfinite(sum))
        return LibFailure(WithCause(message, OverflowLine(ColumnValue{}, "the outlier screening's sum", single)));
    const T mean = sum / static_cast<T>(n);
    const double squares = SumOfSquaredDeviations(n, x, mean);
    if (!std::isfinite(squares))
        return LibFailure(WithCause(message, OverflowLine(ColumnValue{}, "the outlier screening's sum", single)));
    // Divisor n - 1: with n = 4 and squares 12, s = 2, so a value 5 from the mean has ratio 2.5
    // and is flagged at limit 2.
    const double s = std::sqrt(squares / (n - 1));
    flags.assign(static_cast<std::size_t>(n) + 1, 0);
    // The flags are cleared before this check, so a no-spread failure leaves them sized 0..n and
    // all 0. AllEqual catches equal values whose mean, rounded from their sum, leaves a non-zero
    // s.
    if (s == 0 || AllEqual(n, x))
        return LibFailure(WithCause(message, noSpreadCause));
    for (int i = 1; i <= n; ++i) {
        const T distance = std::fabs(x[i] - mean);
        if (static_cast<double>(distance) / s > limit) {
            flags[i] = 1;
            ++count;
        }
    }
    return true;
}

template bool FlagOutliersSD<float>(int, double, const std::vector<float>&, std::vector<int16_t>&, int&,
                                    const std::string&);
template bool FlagOutliersSD<double>(int, double, const std::vector<double>&, std::vector<int16_t>&, int&,
                                     const std::string&);

bool FlagOutliersSD(OutlierState& state, const std::string& noSpreadCause)
{
    return FlagOutliersSD(state.valueCount, state.limit, state.values, state.flags,
                          state.outlierCount, noSpreadCause);
}

} // namespace vq
