#include "stats/OrthonormalPolynomialFit.h"

#include "platform/basic/VbError.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace vq {

namespace {

// Number of different values among x(1..n).
int DistinctValues(int n, const std::vector<double>& x)
{
    std::vector<double> sorted(x.begin() + 1, x.begin() + 1 + n);
    std::sort(sorted.begin(), sorted.end());
    return static_cast<int>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}

} // namespace

void FitOrthonormalPolynomials(int n, const std::vector<double>& x, const std::vector<double>& y, int degree,
                               double& sdRes, std::vector<double>& coef, std::vector<double>* fitted)
{
    if (n < 0)
        throw VbError(kErrInvalidCall);
    if (n == 0)
        throw VbError(kErrDivisionByZero);
    const std::size_t points = static_cast<std::size_t>(n) + 1;
    if (degree < 0 || x.size() < points || y.size() < points ||
        coef.size() < static_cast<std::size_t>(degree) + 2)
        throw VbError(kErrSubscript);

    const int K = degree + 1; // number of coefficients
    // A fit with more coefficients than distinct abscissae does not exist:
    // its last orthonormal polynomial vanishes on the points. What is left of
    // it after several passes is rounding that can pass for a small norm, so
    // the count is taken from the data themselves.
    for (int i = 1; i <= n; ++i)
        CheckFinite(x[i], "an x value");
    if (DistinctValues(n, x) < K)
        throw VbError(kErrDivisionByZero);
    std::vector<double> P(points, 0.0), Pp(points, 0.0), Fit(points, 0.0);
    std::vector<double> Q(K + 1, 0.0), Qp(K + 1, 0.0), S(K + 1, 0.0);

    // The orthonormal constant polynomial.
    for (int i = 1; i <= n; ++i)
        P[i] = 1 / std::sqrt(static_cast<double>(n));
    double norm = std::sqrt(static_cast<double>(n));
    // alpha: the recurrence coefficient sum of P^2 x; c: the projection of y
    // on P.
    double alpha = 0, c = 0;
    auto project = [&] {
        alpha = 0;
        c = 0;
        for (int i = 1; i <= n; ++i)
            alpha += P[i] * P[i] * x[i];
        for (int i = 1; i <= n; ++i)
            c += P[i] * y[i];
        CheckFinite(alpha, "the fit's sum of the x values weighted by an orthogonal polynomial");
        CheckFinite(c, "the fit's projection of y on an orthogonal polynomial");
    };
    project();
    Q[1] = 1 / norm;
    S[1] = Q[1] * c;
    for (int i = 1; i <= n; ++i)
        Fit[i] = P[i] * c + Fit[i];

    for (int j = 2; j <= K; ++j) {
        const double beta = norm;
        const double a = alpha;
        norm = 0;
        // Size of the terms whose difference makes the new polynomial: when
        // the exact polynomial vanishes on the points, what is left of it is
        // rounding of these terms.
        double scale = 0;
        for (int i = 1; i <= n; ++i) {
            const double t = P[i];
            const double term = (std::fabs(x[i]) + std::fabs(a)) * std::fabs(P[i]) +
                                std::fabs(Pp[i] * beta);
            scale += term * term;
            P[i] = (x[i] - a) * P[i] - Pp[i] * beta;
            Pp[i] = t;
            norm = norm + P[i] * P[i];
        }
        norm = CheckFinite(std::sqrt(norm), "the norm of an orthogonal polynomial over the x values");
        // Rounding noise grows with the number of terms summed into alpha.
        if (norm == 0 || norm <= 64 * n * DBL_EPSILON * std::sqrt(scale))
            throw VbError(kErrDivisionByZero);
        for (int i = 1; i <= n; ++i)
            P[i] = P[i] / norm;
        project();
        // Power-series coefficients of the new polynomial, from the top down
        // so that each Q(L - 1) read still holds the previous polynomial.
        for (int L = j; L >= 1; --L) {
            const double t = Q[L];
            double u = L > 1 ? Q[L - 1] : 0.0;
            u = u - Q[L] * a - Qp[L] * beta;
            Q[L] = CheckFinite(u / norm, "a coefficient of an orthogonal polynomial");
            Qp[L] = t;
        }
        for (int i = 1; i <= n; ++i)
            Fit[i] = P[i] * c + Fit[i];
        for (int k = 1; k <= K; ++k)
            S[k] = CheckFinite(Q[k] * c + S[k], "a coefficient of the polynomial");
    }

    double ss = 0;
    for (int i = 1; i <= n; ++i)
        ss += (Fit[i] - y[i]) * (Fit[i] - y[i]);
    const double sd = std::sqrt(CheckedDivide(CheckFinite(ss, "the residual sum of squares of the fit"), n - 1));
    for (int k = 1; k <= K; ++k)
        coef[k] = S[k];
    sdRes = sd;
    if (fitted)
        *fitted = Fit;
}

} // namespace vq
