#pragma once
// Building blocks of the descriptive procedures, for the library's own use:
// the sums in the precision the library's conventions give them
// (Descriptive.h) and the failure step.
#include "stats/LibMessage.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vq {

// True when x has the elements 1..n (always for n <= 0).
template <class T>
bool HoldsValues(const std::vector<T>& x, int n)
{
    return n <= 0 || x.size() > static_cast<std::size_t>(n);
}

// x(1) + ... + x(n), summed in the values' own precision.
template <class T>
T SumOfValues(int n, const std::vector<T>& x)
{
    T sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += x[i];
    return sum;
}

// Sum of (x(i) - mean)^2: each deviation in the values' precision, its
// square and the sum in double.
template <class T>
double SumOfSquaredDeviations(int n, const std::vector<T>& x, T mean)
{
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const T d = x[i] - mean;
        sum += static_cast<double>(d) * static_cast<double>(d);
    }
    return sum;
}

// True when x(1..n) are all the same number (n >= 1). Their mean, rounded,
// need not be that number (three times 0.1 gives 0.30000000000000004), so
// the deviations and the SD of equal values can come out as rounding
// instead of 0: procedures that cannot work on a sample without spread test
// this, not SD = 0 alone.
template <class T>
bool AllEqual(int n, const std::vector<T>& x)
{
    for (int i = 2; i <= n; ++i) {
        if (x[i] != x[1])
            return false;
    }
    return true;
}

// Minimum and maximum of x(1..n), n >= 1; strict comparisons, so the first
// of equal values stays.
template <class T>
void ScanMinMax(int n, const std::vector<T>& x, T& minimum, T& maximum)
{
    minimum = x[1];
    maximum = x[1];
    for (int i = 2; i <= n; ++i) {
        if (x[i] < minimum)
            minimum = x[i];
        if (x[i] > maximum)
            maximum = x[i];
    }
}

// Shows a procedure's failure message and gives its result (false).
inline bool LibFailure(const std::string& message)
{
    LibraryMessage(message);
    return false;
}

} // namespace vq
