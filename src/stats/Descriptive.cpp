/*
 * Computes the mean, SD, minimum and maximum of a 1-based column with the DescriptiveDetail sums
 * and, when that fails, says which sum overflowed. DescriptiveStatsNamingOverflow holds the
 * library's messages while DescriptiveStats runs. On failure DescriptiveOverflowStep repeats the
 * same sums in the same precision, so the step it names is the one that failed.
 */
#include "stats/Descriptive.h"

#include "stats/LibMessage.h"
#include "stats/DescriptiveDetail.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vq {

template <class T>
bool DescriptiveStats(int n, const std::vector<T>& x, T& mean, T& sd, T& minimum, T& maximum)
{
    const char* const message = "Error occurred";
    // These are zeroed before any test, so every failure leaves mean and sd at 0, except n = 1,
    // where mean is set below before the failure.
    mean = 0;
    sd = 0;
    if (!HoldsValues(x, n))
        return LibFailure(message);
    const T sum = SumOfValues(n, x);
    // For n <= 0, HoldsValues passes and the sum is 0, so n is rejected here.
    if (n <= 0 || !std::isfinite(sum))
        return LibFailure(message);
    mean = sum / static_cast<T>(n);
    // Values all one have no spread, whatever rounding their mean leaves in
    // the deviations (three times 0.1 has the mean 0.10000000000000002).
    // The mean is as computed: which figures are 0 the analyses decide
    // (platform/basic/DecidedFigure.h).
    const double squares = AllEqual(n, x) ? 0.0 : SumOfSquaredDeviations(n, x, mean);
    // For n = 1, AllEqual holds, squares is 0 and n - 1 is 0; failing here keeps mean at x(1) and
    // sd at 0.
    if (n == 1 || !std::isfinite(squares))
        return LibFailure(message);
    // Example: 2, 4 and 6 give mean 4, squares 8 and sd sqrt(8 / 2) = 2.
    sd = static_cast<T>(std::sqrt(squares / (n - 1)));
    ScanMinMax(n, x, minimum, maximum);
    return true;
}

template <class T>
std::string DescriptiveOverflowStep(int n, const std::vector<T>& x)
{
    if (n <= 0 || !HoldsValues(x, n))
        return {};
    const T sum = SumOfValues(n, x);
    if (!std::isfinite(sum))
        return "the sum of the values";
    if (!std::isfinite(SumOfSquaredDeviations(n, x, static_cast<T>(sum / static_cast<T>(n)))))
        return "the sum of squares about the mean";
    return {};
}

template <class T>
bool DescriptiveStatsNamingOverflow(int n, const std::vector<T>& x, T& mean, T& sd, T& minimum, T& maximum,
                                    OverflowStep& overflow, const std::string& of)
{
    const HeldLibraryMessages held;
    if (DescriptiveStats(n, x, mean, sd, minimum, maximum))
        return true;
    const std::string step = DescriptiveOverflowStep(n, x);
    // The single flag is true only for float values; an empty step keeps `of` out, so Named()
    // stays false.
    overflow = {step.empty() || of.empty() ? step : step + " of " + of, std::is_same_v<T, float>};
    return false;
}

template <class T>
bool MinMax(int n, const std::vector<T>& x, T& minimum, T& maximum)
{
    // The size test makes x(1) exist for n <= 0, where HoldsValues passes but the scan still reads
    // x(1).
    if (x.size() < 2 || !HoldsValues(x, n))
        return LibFailure("Error occurred");
    ScanMinMax(n, x, minimum, maximum);
    return true;
}

template bool DescriptiveStats<float>(int, const std::vector<float>&, float&, float&, float&, float&);
template bool DescriptiveStats<double>(int, const std::vector<double>&, double&, double&, double&, double&);
template std::string DescriptiveOverflowStep<float>(int, const std::vector<float>&);
template std::string DescriptiveOverflowStep<double>(int, const std::vector<double>&);
template bool DescriptiveStatsNamingOverflow<float>(int, const std::vector<float>&, float&, float&, float&, float&,
                                                    OverflowStep&, const std::string&);
template bool DescriptiveStatsNamingOverflow<double>(int, const std::vector<double>&, double&, double&, double&,
                                                     double&, OverflowStep&, const std::string&);
template bool MinMax<float>(int, const std::vector<float>&, float&, float&);
template bool MinMax<double>(int, const std::vector<double>&, double&, double&);

double ValueAtRank(const std::vector<double>& x, double rank)
{
    const int i = static_cast<int>(std::floor(rank));
    const double f = rank - i;
    // A whole rank never reads x(i + 1), which lies beyond the array when rank equals n; rank 2.5
    // with x(2) = 10 and x(3) = 14 gives 12.
    if (f == 0)
        return x[i];
    return x[i] + f * (x[i + 1] - x[i]);
}

} // namespace vq
