#include "refint/calc/ParametricInterval.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "refint/calc/Transformations.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/Normality.h"
#include "stats/Outlier.h"
#include "stats/TypedFigures.h"

#include <cmath>
#include <exception>
#include <string>

namespace vq {

namespace {

// What differs between the procedures.
struct Member {
    const char* failure;        // any failure of the procedure
    const char* nonPositive;    // values <= 0 refused ("" = any sign)
    const char* searchFailure;  // the symmetry search found nothing
    double normalityFactor;     // 1, 1.2 or 1.4
    bool widen;                 // the 1.25 widening of the intervals
};

Member MemberOf(RefProcedure p)
{
    switch (p) {
    case RefProcedure::kDirect:
        return {"Error in parametric reference interval estimation", "", "", 1.0, false};
    case RefProcedure::kLog:
        return {"Error in log-parametric reference interval estimation",
                "Negative or zero values prevent log-transformation", "", 1.0, false};
    case RefProcedure::kPower:
        return {"Error in power-parametric reference interval estimation",
                "Negative or zero values prevent power-transformation",
                "Power transformation to symmetry could not be reached", 1.2, true};
    case RefProcedure::kExponential:
        return {"Error in exponential-parametric reference interval estimation", "",
                "Exponential transformation to symmetry could not be reached", 1.2, true};
    case RefProcedure::kPowerModulus:
        return {"Error", "Negative or zero values prevent power-modulus-transformation",
                "Power transformation to symmetry could not be reached", 1.4, true};
    case RefProcedure::kExpoModulus:
    default:
        return {"Error in exponential-modulus transformation", "",
                "Exponential  transformation to symmetry could not be reached", 1.4, true};
    }
}

bool IsTwoStage(RefProcedure p) { return p == RefProcedure::kPowerModulus || p == RefProcedure::kExpoModulus; }

// Mean and SD (divisor n - 1) of a copy of v(1..n) through the library.
template <class T>
bool IntervalMeanSd(int n, const std::vector<T>& v, double& mean, double& sd)
{
    std::vector<T> copy(v.begin(), v.begin() + n + 1);
    T m = 0, s = 0, lo = 0, hi = 0;
    const bool ok = DescriptiveStats(n, copy, m, s, lo, hi);
    mean = m;
    sd = s;
    return ok && std::isfinite(mean) && std::isfinite(sd) && sd > 0;
}

class Computation {
public:
    Computation(RefProcedure p, int n, const std::vector<float>& x) : p_(p), m_(MemberOf(p)), n_(n), x_(x) {}

    bool Run(float outlierLimit, ParametricResult& out);

private:
    bool Fail()
    {
        LibraryMessage(m_.failure);
        return false;
    }
    bool Transform(ParametricResult& r);
    SearchOutcome ExponentialSearch(std::vector<double>& first, double& constant, int& evaluations);
    std::vector<Reckoned> WorkedAsTyped() const;
    bool BackTransform(const ParametricResult& r, LimitTriple& t, double& outside) const;

    RefProcedure p_;
    Member m_;
    int n_;
    const std::vector<float>& x_;
    std::vector<double> values_; // the scale the limits are computed on
    double parameter_ = 0;       // the searched exponent or constant
    double modulusExponent_ = 0;
    double firstMean_ = 0, firstSd_ = 0; // of the first stage (two-stage)
    // A search on the values without their unit: x = centre + scale u, and
    // the constant found for u.
    bool unitFree_ = false;
    double centre_ = 0, scale_ = 1, unitFreeConstant_ = 0;
};

// The exponential constant depends on the unit of the values: a search that
// starts at 0.005 and steps by 0.25 finds it in mmol/L, but overflows or
// collapses in mg/dL and never gets there in mol/L. Where the search on the
// values as they are finds no constant, it runs again on the values
// standardized by their mean and SD, which have no unit (the exponential
// stage of a + b x is a linear function of that of x with the constant
// divided by b, so the second stage sees the same standardized values), and
// the limits are carried back through that standardization. The constant
// reported is the one for the values in their unit. When that search fails
// too, the first search's messages are shown.
SearchOutcome Computation::ExponentialSearch(std::vector<double>& first, double& constant, int& evaluations)
{
    std::vector<std::string> messages;
    SearchOutcome outcome;
    {
        const HeldLibraryMessages held;
        outcome = TransformToSymmetry(SymmetryMap::kExponential, n_, x_, first, constant, evaluations);
        // Copied, then moved in: GCC 12 at -O3 warns falsely of a free
        // (-Wfree-nonheap-object) in the copying assignment.
        messages = std::vector<std::string>(held.Messages());
    }
    if (outcome == SearchOutcome::kFound)
        return outcome;
    {
        const HeldLibraryMessages held;
        const std::vector<double> x(x_.begin(), x_.begin() + n_ + 1);
        double mean = 0, sd = 0;
        if (IntervalMeanSd(n_, x, mean, sd)) {
            std::vector<double> u(static_cast<std::size_t>(n_) + 1, 0.0);
            for (int i = 1; i <= n_; ++i)
                u[i] = (x[i] - mean) / sd;
            std::vector<double> y;
            double c = 0;
            int count = 0;
            if (TransformToSymmetry(SymmetryMap::kExponential, n_, u, y, c, count) == SearchOutcome::kFound &&
                std::isfinite(c / sd)) {
                unitFree_ = true;
                centre_ = mean;
                scale_ = sd;
                unitFreeConstant_ = c;
                constant = c / sd;
                first = std::move(y);
                evaluations = count;
                return SearchOutcome::kFound;
            }
        }
    }
    for (const std::string& m : messages)
        LibraryMessage(m);
    return outcome;
}

bool Computation::BackTransform(const ParametricResult& r, LimitTriple& t, double& outside) const
{
    const double parameter = unitFree_ ? unitFreeConstant_ : static_cast<double>(r.parameter);
    if (!BackTransformTriple(p_, parameter, modulusExponent_, firstMean_, firstSd_, t, outside))
        return false;
    if (unitFree_) {
        // The widening about the limit commutes with this linear map.
        for (double* v : {&t.limit, &t.low, &t.high}) {
            outside = *v;
            *v = centre_ + scale_ * *v;
            if (!std::isfinite(*v))
                return false;
        }
    }
    return true;
}

std::vector<Reckoned> Computation::WorkedAsTyped() const
{
    const std::vector<Reckoned> typed = TypedValues(n_, x_);
    if (p_ == RefProcedure::kDirect)
        return typed;
    std::vector<Reckoned> worked(typed.size());
    if (p_ == RefProcedure::kLog) {
        for (int i = 1; i <= n_; ++i)
            worked[i] = SymmetryForward(SymmetryMap::kPower, 0, typed[i]);
        return worked;
    }
    const SymmetryMap map = p_ == RefProcedure::kPower || p_ == RefProcedure::kPowerModulus
                                ? SymmetryMap::kPower
                                : SymmetryMap::kExponential;
    // A search on the values without their unit maps them standardized.
    std::vector<Reckoned> input = typed;
    double parameter = parameter_;
    if (unitFree_) {
        const ReckonedMoments m = CentralMoments(n_, typed);
        const Reckoned sd = Sqrt(m.second * Reckoned::Exact(n_) / Reckoned::Exact(n_ - 1));
        for (int i = 1; i <= n_; ++i)
            input[i] = (typed[i] - m.mean) / sd;
        parameter = unitFreeConstant_;
    }
    for (int i = 1; i <= n_; ++i)
        worked[i] = SymmetryForward(map, parameter, input[i]);
    if (!IsTwoStage(p_))
        return worked;
    // The second stage: the first standardized, through the modulus map.
    const ReckonedMoments first = CentralMoments(n_, worked);
    const Reckoned sd = Sqrt(first.second * Reckoned::Exact(n_) / Reckoned::Exact(n_ - 1));
    for (int i = 1; i <= n_; ++i)
        worked[i] = ModulusForward(modulusExponent_, (worked[i] - first.mean) / sd);
    return worked;
}

bool Computation::Transform(ParametricResult& r)
{
    int evaluations = 0;
    if (p_ == RefProcedure::kLog) {
        values_.assign(static_cast<std::size_t>(n_) + 1, 0.0);
        for (int i = 1; i <= n_; ++i)
            values_[i] = std::log(static_cast<double>(x_[i]));
        return true;
    }
    const SymmetryMap map = p_ == RefProcedure::kPower || p_ == RefProcedure::kPowerModulus
                                ? SymmetryMap::kPower
                                : SymmetryMap::kExponential;
    std::vector<double> first;
    // A search that failed has shown its own message; one that ran out of
    // steps is reported here. One box either way.
    double parameter = 0;
    const SearchOutcome outcome = p_ == RefProcedure::kExpoModulus
                                      ? ExponentialSearch(first, parameter, evaluations)
                                      : TransformToSymmetry(map, n_, x_, first, parameter, evaluations);
    parameter_ = parameter;
    // Found by steps of binary fractions (or, on values without their
    // unit, a constant over their SD).
    r.parameter = unitFree_ ? ResultFigure::Derived(parameter_) : ResultFigure::Exact(parameter_);
    switch (outcome) {
    case SearchOutcome::kFound: break;
    case SearchOutcome::kFailed: return false;
    case SearchOutcome::kExhausted: LibraryMessage(m_.searchFailure); return false;
    }
    if (!IsTwoStage(p_)) {
        values_ = std::move(first);
        return true;
    }
    if (!IntervalMeanSd(n_, first, firstMean_, firstSd_) || AllEqual(n_, first))
        return Fail();
    std::vector<double> z(static_cast<std::size_t>(n_) + 1, 0.0);
    for (int i = 1; i <= n_; ++i)
        z[i] = (first[i] - firstMean_) / firstSd_;
    // An exhausted search is reported by the step and the run goes on; an
    // arithmetic failure in it ends the run.
    const SearchOutcome outcome2 = ModulusTransformStep(n_, z, values_, modulusExponent_, evaluations);
    r.modulusExponent = ResultFigure::Exact(modulusExponent_);
    if (outcome2 == SearchOutcome::kFailed)
        return Fail();
    return true;
}

bool Computation::Run(float outlierLimit, ParametricResult& out)
{
    if (n_ < 2 || x_.size() < static_cast<std::size_t>(n_) + 1)
        return Fail();
    ParametricResult r;
    r.limits.ciEstimated = 1;
    if (*m_.nonPositive) {
        for (int i = 1; i <= n_; ++i) {
            if (!(x_[i] > 0)) {
                LibraryMessage(m_.nonPositive);
                return false;
            }
        }
    }
    const bool direct = p_ == RefProcedure::kDirect;
    if (direct) {
        // The values as they are, in double precision: their sums hold the
        // digits of values far from 0 (an offset of 1e6 in mg/L).
        values_.assign(x_.begin(), x_.begin() + n_ + 1);
    } else if (!Transform(r)) {
        return false;
    }
    double mean = 0, sd = 0;
    if (!IntervalMeanSd(n_, values_, mean, sd))
        return Fail();
    // Each figure of the values worked on against that of the values as
    // typed, taken through the same transformation.
    const std::vector<Reckoned> typed = WorkedAsTyped();
    const ReckonedMoments moments = CentralMoments(n_, typed);
    r.mean = DecideFigure(mean, moments.mean);
    // The transformations keep values apart that differ.
    r.sd = DecideSpread(sd, VariesAsTyped(n_, x_));
    if (p_ == RefProcedure::kLog) {
        r.parameter = ResultFigure::Derived(std::exp(r.mean)); // the geometric mean
        if (!std::isfinite(r.parameter))
            return Fail();
    }

    ScaleLimits limits = LimitsOnScale(n_, r.mean, r.sd);
    for (LimitTriple* t : {&limits.lower, &limits.upper}) {
        double outside = 0;
        if (!BackTransform(r, *t, outside)) {
            // One box: the inverse's message where it has one, with the
            // number that has no preimage.
            const char* first = p_ == RefProcedure::kPowerModulus  ? kInversePowerModulusError
                                : p_ == RefProcedure::kExpoModulus ? kInverseExpoModulusError
                                                                   : m_.failure;
            LibraryMessage(WithCause(first, "The transformed value " + DoubleText(outside) +
                                                " lies outside the range of the back-transformation."));
            return false;
        }
    }

    // Shape: the library's skewness; the kurtosis reports through this
    // procedure.
    double skewness = 0, kurtosis = 0;
    (void)Skewness(n_, values_, skewness);
    r.skewness = DecideFigure(skewness, MomentSkewness(moments));
    if (!QuietKurtosis(n_, values_, kurtosis))
        return Fail();
    r.kurtosis = DecideFigure(kurtosis, MomentKurtosis(moments));

    // One outlier screening, on the values worked on, with its mean and SD
    // in double precision as above (the values of a narrow spread far from
    // 0, or their logarithms, differ in digits single precision drops).
    const float limit = outlierLimit;
    for (int i = 1; i <= n_; ++i) {
        if (BeyondSingle(values_[i]))
            return Fail();
    }
    // Reports its own failure; the run goes on.
    (void)FlagOutliersSD(n_, limit, values_, r.outlierFlags, r.outlierCount);
    r.outlierLimit = limit;
    r.outlierFlags.resize(static_cast<std::size_t>(n_) + 1, 0);

    (void)AndersonDarling(n_, values_, r.normalityText, m_.normalityFactor);

    // Limits of the decided mean -/+ multiples of the SD, carried back.
    r.limits.lowerLimit = ResultFigure::Derived(limits.lower.limit);
    r.limits.lowerCiLow = ResultFigure::Derived(limits.lower.low);
    r.limits.lowerCiHigh = ResultFigure::Derived(limits.lower.high);
    r.limits.upperLimit = ResultFigure::Derived(limits.upper.limit);
    r.limits.upperCiLow = ResultFigure::Derived(limits.upper.low);
    r.limits.upperCiHigh = ResultFigure::Derived(limits.upper.high);
    if (!direct)
        r.transformed = std::move(values_);
    out = std::move(r);
    return true;
}

} // namespace

ScaleLimits LimitsOnScale(int n, double mean, double sd)
{
    ScaleLimits l;
    l.k = 1 / (1 - 1 / (4.0 * (n - 1)));
    l.se = std::sqrt(sd * sd / n + 1.96 * 1.96 * sd * sd / (2.0 * n));
    const double lower = mean - 1.96 * l.k * sd;
    const double upper = mean + 1.96 * l.k * sd;
    l.lower = {lower, lower - 1.645 * l.se, lower + 1.645 * l.se};
    l.upper = {upper, upper - 1.645 * l.se, upper + 1.645 * l.se};
    return l;
}

bool BackTransformTriple(RefProcedure procedure, double parameter, double modulusExponent, double firstMean,
                        double firstSd, LimitTriple& t, double& outside)
{
    for (double* v : {&t.limit, &t.low, &t.high}) {
        outside = *v;
        bool ok = true;
        switch (procedure) {
        case RefProcedure::kLog:
            *v = std::exp(*v);
            ok = std::isfinite(*v);
            break;
        case RefProcedure::kPower:
            if (parameter == 0) {
                *v = std::exp(*v);
                ok = std::isfinite(*v);
            } else {
                // A base below 0 (or 0 under a negative exponent) lies
                // outside the range of the transformation: no preimage,
                // also where 1/lambda is a whole number.
                const double base = 1 + parameter * *v;
                ok = !(base < 0 || (base == 0 && parameter < 0));
                if (ok) {
                    *v = std::pow(base, 1 / parameter);
                    ok = std::isfinite(*v);
                }
            }
            break;
        case RefProcedure::kExponential:
            if (parameter != 0) {
                ok = parameter * *v + 1 > 0;
                if (ok)
                    *v = std::log(parameter * *v + 1) / parameter;
            }
            break;
        case RefProcedure::kPowerModulus:
            ok = InversePowerModulus(*v, modulusExponent, parameter, firstMean, firstSd);
            break;
        case RefProcedure::kExpoModulus:
            ok = InverseExpoModulus(*v, modulusExponent, parameter, firstMean, firstSd);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    if (MemberOf(procedure).widen) {
        t.low = t.limit - 1.25 * (t.limit - t.low);
        t.high = t.limit + 1.25 * (t.high - t.limit);
    }
    return true;
}

bool RefIntervalParametric(RefProcedure procedure, int n, const std::vector<float>& x,
                           float outlierLimit, ParametricResult& out)
{
    if (procedure == RefProcedure::kNonparametric)
        return false;
    return Computation(procedure, n, x).Run(outlierLimit, out);
}

} // namespace vq
