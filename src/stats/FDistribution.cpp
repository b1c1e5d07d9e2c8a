#include "stats/FDistribution.h"

#include "platform/basic/VbError.h"

#include <cfloat>
#include <cmath>

namespace vq {

namespace {

// The coefficients B(2k) / (2k (2k - 1)) of Stirling's series, k = 1..10.
const double kStirling[10] = {
    0.0833333333333333,   -0.00277777777777778, 0.000793650793650794, -0.000595238095238095,
    0.000841750841750842, -0.00191752691752692, 0.00641025641025641,  -0.0295506535947712,
    0.179644372368831,    -1.3924322169059,
};

double Log(double v)
{
    if (!(v > 0))
        throw VbError(kErrInvalidCall);
    return std::log(v);
}

// The general power function of the old runtime: a negative base with a
// fractional exponent is an invalid call, a result beyond the range overflow.
double Power(double base, double exponent)
{
    if (base < 0 && exponent != std::floor(exponent))
        throw VbError(kErrInvalidCall);
    if (base == 0 && exponent < 0)
        throw VbError(kErrDivisionByZero);
    return CheckFinite(std::pow(base, exponent));
}

// ln Gamma(x) for x > 0 (x = 1 and x = 2 give exactly 0).
double LogGamma(double x)
{
    if (std::isnan(x) || x <= 0)
        throw VbError(kErrInvalidCall);
    if (x == 1 || x == 2)
        return 0;
    double x0 = x;
    int shift = 0;
    if (x <= 7) {
        shift = static_cast<int>(std::floor(7 - x));
        x0 = x + shift;
    }
    // 1 / x0^2; beyond 1e150 the series' correction is far below rounding.
    const double x2 = x0 < 1e150 ? 1 / (x0 * x0) : 0.0;
    double g = kStirling[9];
    for (int k = 8; k >= 0; --k)
        g = g * x2 + kStirling[k];
    double L = g / x0 + 0.5 * std::log(6.28318530717959) + (x0 - 0.5) * std::log(x0) - x0;
    if (x <= 7) {
        for (int i = 0; i < shift; ++i) {
            L = L - Log(x0 - 1);
            x0 = x0 - 1;
        }
    }
    return CheckFinite(L);
}

// The continued fraction 1 / (1 + d1 / (1 + d2 / (1 + ... d(depth) / 1)))
// of I_z(p, q), evaluated from the bottom up; depth is even.
double ContinuedFraction(double p, double q, double z, int depth)
{
    double tail = 0;
    for (int k = depth; k >= 1; --k) {
        double d;
        if (k % 2 == 0) {
            const int m = k / 2;
            d = CheckedDivide(CheckedDivide((q - m) * m * z, p + 2 * m - 1), p + 2 * m);
        } else {
            const int m = (k - 1) / 2;
            d = CheckedDivide(CheckedDivide(-(p + q + m) * (m + p) * z, p + 2 * m), p + 2 * m + 1);
        }
        tail = CheckedDivide(d, 1 + tail);
    }
    return CheckedDivide(1, 1 + tail);
}

// The same fraction carried on, doubling its depth from twenty, until two
// depths agree to rounding.
double ConvergedFraction(double p, double q, double z)
{
    double previous = ContinuedFraction(p, q, z, 20);
    for (int depth = 40; depth <= 1 << 16; depth *= 2) {
        const double next = ContinuedFraction(p, q, z, depth);
        if (std::fabs(next - previous) <= 4 * DBL_EPSILON * std::fabs(next))
            return next;
        previous = next;
    }
    return previous;
}

} // namespace

double LogGammaFunction(double x)
{
    return LogGamma(x);
}

double GammaFunction(double x)
{
    return CheckFinite(std::exp(LogGamma(x)));
}

double BetaFunction(double a, double b)
{
    const double ga = GammaFunction(a);
    const double gb = GammaFunction(b);
    const double gab = GammaFunction(a + b);
    return CheckedDivide(CheckFinite(gb * ga), gab);
}

double IncompleteBeta(double a, double b, double x)
{
    const double t = CheckedDivide(a + 1, a + b + 2);
    if (std::isnan(a) || std::isnan(b) || a <= 0 || b <= 0 || std::isnan(x))
        throw VbError(kErrInvalidCall);

    // B(a, b) directly where it and the gamma values behind it are within
    // the double range; otherwise through logarithms.
    double beta = 0;
    bool direct = LogGamma(a + b) < std::log(DBL_MAX) && LogGamma(a) < std::log(DBL_MAX) &&
                  LogGamma(b) < std::log(DBL_MAX);
    if (direct) {
        try {
            beta = BetaFunction(a, b);
        } catch (const VbError& e) {
            if (e.number() != kErrOverflow)
                throw;
            direct = false;
        }
        if (direct && !(beta * a > DBL_MIN && beta * b > DBL_MIN))
            direct = false;
    }

    if (direct) {
        if (x <= t) {
            const double f = ContinuedFraction(a, b, x, 20);
            const double powers = CheckFinite(Power(1 - x, b) * Power(x, a));
            return CheckFinite(CheckedDivide(powers, beta * a) * f);
        }
        const double y = 1 - x;
        const double f = ContinuedFraction(b, a, y, 20);
        const double powers = CheckFinite(Power(x, a) * Power(y, b));
        return CheckFinite(1 - CheckedDivide(powers, b * beta) * f);
    }

    if (x < 0 || x > 1)
        throw VbError(kErrInvalidCall);
    const double logBeta = LogGamma(a) + LogGamma(b) - LogGamma(a + b);
    if (x <= t) {
        if (x == 0)
            return 0;
        const double f = ConvergedFraction(a, b, x);
        const double logTerm = a * std::log(x) + b * std::log1p(-x) - std::log(a) - logBeta;
        return CheckFinite(CheckFinite(std::exp(logTerm)) * f);
    }
    const double y = 1 - x;
    if (y == 0)
        return 1;
    const double f = ConvergedFraction(b, a, y);
    const double logTerm = a * std::log(x) + b * std::log(y) - std::log(b) - logBeta;
    return CheckFinite(1 - CheckFinite(std::exp(logTerm)) * f);
}

void FProbability(int df1, int df2, double F, double& P)
{
    const double d1 = df1;
    const double d2 = df2;
    CheckFinite(F);
    const double x = CheckedDivide(d2, d1 * F + d2);
    P = IncompleteBeta(d2 / 2, d1 / 2, x);
}

} // namespace vq
