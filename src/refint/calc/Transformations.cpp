#include "refint/calc/Transformations.h"

#include "stats/DescriptiveDetail.h"
#include "stats/LibMessage.h"
#include "stats/Normality.h"

#include <cmath>

namespace vq {

namespace {

int TransformSign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// base^exponent over the reals: a base below 0, or 0 under a negative
// exponent, has no value; nor has an overflow.
bool RealPower(double base, double exponent, double& out)
{
    if (base < 0 || (base == 0 && exponent < 0))
        return false;
    out = std::pow(base, exponent);
    return std::isfinite(out);
}

bool Exp(double v, double& out)
{
    out = std::exp(v);
    return std::isfinite(out);
}

} // namespace

bool SymmetryForward(SymmetryMap map, double p, double x, double& y)
{
    double r = 0;
    if (map == SymmetryMap::kPower) {
        if (p == 0) {
            if (!(x > 0))
                return false;
            y = std::log(x);
            return true;
        }
        if (!RealPower(x, p, r))
            return false;
        y = (r - 1) / p;
        return std::isfinite(y);
    }
    if (p == 0) {
        y = x;
        return true;
    }
    if (!Exp(p * x, r))
        return false;
    y = (r - 1) / p;
    return std::isfinite(y);
}

namespace {

// A map's value y of x, with the slope of the map at x and the bound of
// the rounding of its own computation: the bound of x carried through the
// slope (with the rounding of x's value to double), and the map's own.
Reckoned Mapped(const Reckoned& x, double y, double slope, double own)
{
    if (!x.Known() || !std::isfinite(y) || !std::isfinite(slope))
        return Reckoned::Within(NAN, 0);
    const double carried = std::fabs(slope) * (x.Error() + std::fabs(x.Value()) * 0x1p-53) * (1 + 0x1p-40);
    return Reckoned::Within(y, carried + own + std::fabs(y) * 0x1p-50);
}

} // namespace

Reckoned SymmetryForward(SymmetryMap map, double p, const Reckoned& x)
{
    const double v = x.Value();
    double y = 0;
    if (!SymmetryForward(map, p, v, y))
        return Reckoned::Within(NAN, 0);
    if (map == SymmetryMap::kPower) {
        if (p == 0)
            return Mapped(x, y, 1 / v, 0x1p-52);
        const double r = std::pow(v, p);
        return Mapped(x, y, r / v, (std::fabs(r) * (2 + std::fabs(p * std::log(v))) + 1) * 0x1p-50 / std::fabs(p));
    }
    if (p == 0)
        return x;
    const double r = std::exp(p * v);
    return Mapped(x, y, r, (std::fabs(r) * (2 + std::fabs(p * v)) + 1) * 0x1p-50 / std::fabs(p));
}

Reckoned ModulusForward(double k, const Reckoned& z)
{
    const double v = z.Value();
    double t = 0;
    if (!ModulusForward(k, v, t))
        return Reckoned::Within(NAN, 0);
    const double a = std::fabs(v) + 1;
    if (k == 0)
        return Mapped(z, t, 1 / a, 0x1p-50);
    const double r = std::pow(a, k);
    return Mapped(z, t, r / a, (std::fabs(r) * (3 + std::fabs(k * std::log(a))) + 1) * 0x1p-50 / std::fabs(k));
}

namespace {

// The values through the power map about a centre c of theirs: (x/c)^p - 1
// (ln(x/c) at p = 0). That is the map's value of x times c^-p p, plus a
// constant: it has the skewness of the mapped values times the sign of p,
// and keeps the digits in which values close beside each other differ,
// which the map's 1 and 1/p take away (9e6 plus small whole numbers under
// the power -2 all map to 0.5 in double). The exponential map needs none:
// where its values collapse, the search runs again on the values
// standardized.
template <class T>
std::vector<double> CentredShape(double p, int n, const std::vector<T>& x)
{
    std::vector<double> shape(static_cast<std::size_t>(n) + 1, 0.0);
    const double c = static_cast<double>(x[static_cast<std::size_t>((n + 1) / 2)]);
    for (int i = 1; i <= n; ++i) {
        const double logRatio = std::log1p((static_cast<double>(x[static_cast<std::size_t>(i)]) - c) / c);
        shape[i] = p == 0 ? logRatio : std::expm1(p * logRatio);
    }
    return shape;
}

} // namespace

template <class T>
SearchOutcome TransformToSymmetry(SymmetryMap map, int n, const std::vector<T>& x, std::vector<double>& y,
                                  double& parameter, int& evaluations)
{
    const char* const failText = map == SymmetryMap::kPower ? "Error in power transformation routine"
                                                            : "Error in exponential transformation routine";
    double p = map == SymmetryMap::kPower ? 0.5 : 0.005;
    double step = 0.25;
    evaluations = 0;
    y.assign(static_cast<std::size_t>(n) + 1, 0.0);
    double s0 = 0;
    (void)Skewness(n, x, s0); // the caller refuses values without spread
    int previous = TransformSign(s0);
    while (evaluations < 40) {
        for (int i = 1; i <= n; ++i) {
            if (!SymmetryForward(map, p, x[i], y[i])) {
                parameter = p;
                LibraryMessage(failText);
                return SearchOutcome::kFailed;
            }
        }
        // The power map's skewness from the values about their centre,
        // whose digits its constants do not take away; a sample that
        // collapsed onto one value there has no skewness.
        const bool centred = map == SymmetryMap::kPower;
        const std::vector<double> centredValues = centred ? CentredShape(p, n, x) : std::vector<double>();
        const std::vector<double>& shape = centred ? centredValues : y;
        double s = 0;
        const bool collapsed = AllEqual(n, shape);
        if (collapsed || !Skewness(n, shape, s)) {
            parameter = p;
            LibraryMessage(WithCause(failText, collapsed ? "The transformed values are all equal: they have no "
                                                           "skewness."
                                                         : ""));
            return SearchOutcome::kFailed;
        }
        if (centred && p < 0)
            s = -s;
        ++evaluations;
        if (std::fabs(s) <= 0.01) {
            parameter = p;
            // Values the map itself took onto one value cannot be worked on.
            if (AllEqual(n, y)) {
                LibraryMessage(failText);
                return SearchOutcome::kFailed;
            }
            return SearchOutcome::kFound;
        }
        if (TransformSign(s) != previous)
            step /= 2;
        previous = TransformSign(s);
        p = s > 0 ? p - step : p + step;
    }
    parameter = p;
    return SearchOutcome::kExhausted;
}

template SearchOutcome TransformToSymmetry<float>(SymmetryMap, int, const std::vector<float>&, std::vector<double>&,
                                                  double&, int&);
template SearchOutcome TransformToSymmetry<double>(SymmetryMap, int, const std::vector<double>&, std::vector<double>&,
                                                   double&, int&);

bool ModulusForward(double k, double z, double& t)
{
    const double a = std::fabs(z) + 1;
    if (k == 0) {
        t = TransformSign(z) * std::log(a);
        return true;
    }
    double r = 0;
    if (!RealPower(a, k, r))
        return false;
    t = TransformSign(z) * (r - 1) / k;
    return std::isfinite(t);
}

SearchOutcome ModulusTransformStep(int n, const std::vector<double>& z, std::vector<double>& t, double& exponent,
                                   int& evaluations)
{
    const char* const failText = "Error in modulus transformation step";
    evaluations = 0;
    t.assign(static_cast<std::size_t>(n) + 1, 0.0);
    double k0 = 0;
    if (!QuietKurtosis(n, z, k0)) {
        LibraryMessage(failText);
        return SearchOutcome::kFailed;
    }
    double k = k0 >= 0 ? 1.2 : 0.8;
    double step = 0.5;
    int previous = TransformSign(k0);
    while (evaluations < 40) {
        for (int i = 1; i <= n; ++i) {
            if (!ModulusForward(k, z[i], t[i])) {
                exponent = k;
                LibraryMessage(failText);
                return SearchOutcome::kFailed;
            }
        }
        double kurtosis = 0;
        if (!QuietKurtosis(n, t, kurtosis)) {
            exponent = k;
            LibraryMessage(failText);
            return SearchOutcome::kFailed;
        }
        ++evaluations;
        exponent = k;
        if (std::fabs(kurtosis) < 0.01)
            return SearchOutcome::kFound;
        if (TransformSign(kurtosis) != previous)
            step /= 2;
        previous = TransformSign(kurtosis);
        k = kurtosis <= 0 ? k + step : k - step;
    }
    // The exponent that produced t, not the one a further step would try.
    LibraryMessage("Max no. of iterations: No solution to modulus transformation");
    return SearchOutcome::kExhausted;
}

namespace {

// Undoes the modulus stage and the standardization.
bool InverseModulusStandardized(double& v, double k, double mean, double sd)
{
    double r = 0;
    if (v >= 0) {
        if (k == 0) {
            if (!Exp(v, r))
                return false;
        } else if (!RealPower(1 + k * v, 1 / k, r)) {
            return false;
        }
        v = r - 1;
    }
    if (v < 0) {
        if (k == 0) {
            if (!Exp(-v, r))
                return false;
        } else if (!RealPower(1 - k * v, 1 / k, r)) {
            return false;
        }
        v = 1 - r;
    }
    v = mean + sd * v;
    return std::isfinite(v);
}

} // namespace

const char* const kInversePowerModulusError = "Error";
const char* const kInverseExpoModulusError = "Error in inverse exponential-modulus function";

bool InversePowerModulus(double& v, double k, double p, double mean, double sd)
{
    double r = 0;
    const bool ok = InverseModulusStandardized(v, k, mean, sd) &&
                    (p == 0 ? Exp(v, r) : RealPower(1 + p * v, 1 / p, r));
    if (!ok)
        return false;
    v = r;
    return true;
}

bool InverseExpoModulus(double& v, double k, double c, double mean, double sd)
{
    bool ok = InverseModulusStandardized(v, k, mean, sd);
    if (ok && c != 0) {
        ok = c * v + 1 > 0;
        if (ok)
            v = std::log(c * v + 1) / c;
    }
    return ok && std::isfinite(v);
}

} // namespace vq
