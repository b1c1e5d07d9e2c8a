#include "stats/Spline.h"

#include "platform/basic/VbError.h"

#include <cstddef>
#include <utility>

namespace vq {

void SplineSetup(int n, const std::vector<double>& x, const std::vector<double>& y,
                 std::vector<double>& y2, std::vector<int>& order)
{
    if (n < 2)
        throw VbError(kErrInvalidCall);
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    if (x.size() < size || y.size() < size)
        throw VbError(kErrSubscript);
    for (int i = 1; i <= n; ++i) {
        CheckFinite(x[i]);
        CheckFinite(y[i]);
    }

    std::vector<int> sorted(size, 0);
    for (int i = 1; i <= n; ++i)
        sorted[i] = i;
    // Exchange sort of the index table: only a strictly greater abscissa
    // exchanges.
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (x[sorted[i]] > x[sorted[j]])
                std::swap(sorted[i], sorted[j]);
    for (int k = 1; k < n; ++k)
        if (x[sorted[k]] == x[sorted[k + 1]])
            throw VbError(kErrDivisionByZero);

    // Tridiagonal system of the second derivatives M, eliminated from the
    // top: M(i) = e(i + 1) M(i + 1) + f(i + 1).
    std::vector<double> e(size + 1, 0.0), f(size + 1, 0.0);
    for (int i = 2; i <= n - 1; ++i) {
        const int p = sorted[i - 1], c = sorted[i], q = sorted[i + 1];
        const double h1 = CheckFinite(x[c] - x[p]);
        const double h2 = CheckFinite(x[q] - x[c]);
        const double t = CheckFinite(CheckedDivide(h1, h2) * (e[i] + 2) + 2);
        e[i + 1] = CheckedDivide(-1, t);
        const double slopes =
            CheckFinite(CheckedDivide(y[q] - y[c], h2) - CheckedDivide(y[c] - y[p], h1));
        const double r = CheckedDivide(CheckFinite(slopes * 6), h2);
        f[i + 1] = CheckedDivide(CheckFinite(r - CheckedDivide(CheckFinite(f[i] * h1), h2)), t);
    }
    std::vector<double> second(size, 0.0);
    for (int k = 1; k <= n - 2; ++k) {
        const int L = n - k;
        second[L] = CheckFinite(e[L + 1] * second[L + 1] + f[L + 1]);
    }

    if (y2.size() < size)
        y2.resize(size, 0.0);
    if (order.size() < size)
        order.resize(size, 0);
    for (int i = 1; i <= n; ++i) {
        y2[i] = second[i];
        order[i] = sorted[i];
    }
}

void SplineValue(int n, const std::vector<double>& x, const std::vector<double>& y,
                 const std::vector<double>& y2, const std::vector<int>& order, double xval,
                 double& yval)
{
    if (n < 2)
        throw VbError(kErrInvalidCall);
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    if (x.size() < size || y.size() < size || y2.size() < size || order.size() < size)
        throw VbError(kErrSubscript);
    for (int k = 1; k <= n; ++k)
        if (order[k] < 1 || order[k] > n)
            throw VbError(kErrSubscript);
    CheckFinite(xval);

    // The first sorted knot at or above xval, from the second knot on; above
    // the largest knot the last interval.
    int k = 2;
    while (k <= n && xval > x[order[k]])
        k = k + 1;
    if (k > n)
        k = n;
    const int lo = k - 1;
    const int il = order[lo], ih = order[lo + 1];
    const double A = x[ih] - xval;
    const double B = xval - x[il];
    const double h = x[ih] - x[il];
    if (h == 0)
        throw VbError(kErrDivisionByZero);
    const double first = (B * B / h - h) * y2[lo + 1] * B / 6;
    const double second = (A * A / h - h) * y2[lo] * A / 6;
    const double linear = (y[ih] * B + y[il] * A) / h;
    yval = CheckFinite(CheckFinite(first + second) + linear);
}

} // namespace vq
