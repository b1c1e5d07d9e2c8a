#include "regression/calc/WeightedDeming.h"

#include "platform/basic/VbError.h"
#include "regression/calc/Deming.h"
#include "regression/calc/SlopeSettling.h"

#include <cmath>
#include <memory>
#include <string>

namespace vq {

namespace {

// A count the fit's 16-bit loop counters can run through.
constexpr int kCountLimit = 32767;

inline double WdSquare(double v) { return v * v; }

bool Holds(const std::vector<float>* v, int n) { return v && n >= 1 && v->size() > static_cast<size_t>(n); }

} // namespace

// What every point of a round shares: the line it starts from and the
// weighting.
struct RoundShared {
    double b, meanX, meanY, lambda;
    double lambdaB;       // lambda b
    double q;             // 1 + lambda b^2
    double onePlusLambda; // 1 + lambda
    double limit;         // the truncation limit (0: none)
    double truncatedWeight;
};

// The weighted sums of a round about the means it starts from (u = x -
// meanX, v = y - meanY of the points, pair means of duplicate data), and for
// duplicate data those of the replicate differences.
struct RoundSums {
    double sw = 0, su = 0, sv = 0, suu = 0, svv = 0, suv = 0;
    double dxx = 0, dyy = 0, dxy = 0;
};

namespace {

// Adds a point's terms, weighted, to the sums of a round.
template <bool Duplicate>
inline void AddTerms(RoundSums& t, double weight, double u, double v, double dx, double dy)
{
    t.sw += weight;
    t.su += weight * u;
    t.sv += weight * v;
    t.suu += weight * u * u;
    t.svv += weight * v * v;
    t.suv += weight * u * v;
    if constexpr (Duplicate) {
        t.dxx += weight * dx * dx;
        t.dyy += weight * dy * dy;
        t.dxy += weight * dx * dy;
    }
}

// z^e, with the common exponents formed exactly.
inline double WdPower(double z, double e)
{
    if (e == 2)
        return z * z;
    if (e == 1)
        return z;
    if (e == 0)
        return 1;
    return std::pow(z, e);
}

// The pass of a round over the points: each projected onto the line,
// weighted, and added to the sums. Returns the first point (1..n) whose
// projection is 0 or below, with that projection, or 0. `power` forms z^e.
template <bool Duplicate, class Powered>
inline int Pass(const WeightedDemingPoints& p, const RoundShared& s, Powered power, double* w, RoundSums& t,
                double& xHatOut, double& yHatOut)
{
    const float* x1 = p.x1->data();
    const float* y1 = p.y1->data();
    const float* x2 = Duplicate ? p.x2->data() : nullptr;
    const float* y2 = Duplicate ? p.y2->data() : nullptr;
    const double inverseQ = 1 / s.q;
    for (int i = 1; i <= p.n; ++i) {
        if (i == p.without) {
            w[i] = 0;
            continue;
        }
        double px = x1[i], py = y1[i], dx = 0, dy = 0;
        if constexpr (Duplicate) {
            px = (static_cast<double>(x1[i]) + x2[i]) / 2;
            py = (static_cast<double>(y1[i]) + y2[i]) / 2;
            dx = static_cast<double>(x1[i]) - x2[i];
            dy = static_cast<double>(y1[i]) - y2[i];
        }
        const double u = px - s.meanX, v = py - s.meanY;
        const double d = v - s.b * u;
        const double xHat = px + s.lambdaB * d * inverseQ;
        const double yHat = py - d * inverseQ;
        if (!(xHat > 0) || !(yHat > 0)) {
            xHatOut = xHat;
            yHatOut = yHat;
            for (int k = i; k <= p.n; ++k)
                w[k] = 0;
            return i;
        }
        const double z = (xHat + s.lambda * yHat) / s.onePlusLambda;
        const double weight = s.limit != 0 && z <= s.limit ? s.truncatedWeight : 1 / power(z);
        w[i] = weight;
        AddTerms<Duplicate>(t, weight, u, v, dx, dy);
    }
    return 0;
}

// The point (the pair means of duplicate data) and the replicate
// differences of sample i.
template <bool Duplicate>
inline void PointOf(const WeightedDemingPoints& p, int i, double& px, double& py, double& dx, double& dy)
{
    const size_t at = static_cast<size_t>(i);
    px = (*p.x1)[at];
    py = (*p.y1)[at];
    dx = dy = 0;
    if constexpr (Duplicate) {
        px = (static_cast<double>((*p.x1)[at]) + (*p.x2)[at]) / 2;
        py = (static_cast<double>((*p.y1)[at]) + (*p.y2)[at]) / 2;
        dx = static_cast<double>((*p.x1)[at]) - (*p.x2)[at];
        dy = static_cast<double>((*p.y1)[at]) - (*p.y2)[at];
    }
}

// The sums of a round whose weights `w` are formed, again, about the
// weighted means of the points, formed from the points themselves and
// written to meanX, meanY.
template <bool Duplicate>
RoundSums SumsAboutWeightedMeans(const WeightedDemingPoints& p, const double* w, double& meanX, double& meanY)
{
    double sw = 0, swx = 0, swy = 0, px = 0, py = 0, dx = 0, dy = 0;
    for (int i = 1; i <= p.n; ++i) {
        if (i == p.without)
            continue;
        PointOf<Duplicate>(p, i, px, py, dx, dy);
        sw += w[i];
        swx += w[i] * px;
        swy += w[i] * py;
    }
    meanX = swx / sw;
    meanY = swy / sw;
    RoundSums t;
    for (int i = 1; i <= p.n; ++i) {
        if (i == p.without)
            continue;
        PointOf<Duplicate>(p, i, px, py, dx, dy);
        const double weight = w[i], u = px - meanX, v = py - meanY;
        AddTerms<Duplicate>(t, weight, u, v, dx, dy);
    }
    return t;
}

template <bool Duplicate>
int PassBy(const WeightedDemingPoints& p, const RoundShared& s, double exponent, double* w, RoundSums& t,
           double& xHat, double& yHat)
{
    if (exponent == 2)
        return Pass<Duplicate>(p, s, [](double z) { return z * z; }, w, t, xHat, yHat);
    if (exponent == 1)
        return Pass<Duplicate>(p, s, [](double z) { return z; }, w, t, xHat, yHat);
    if (exponent == 0)
        return Pass<Duplicate>(p, s, [](double) { return 1.0; }, w, t, xHat, yHat);
    return Pass<Duplicate>(p, s, [exponent](double z) { return WdPower(z, exponent); }, w, t, xHat, yHat);
}

bool WdFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool WdFail(std::string* why, const char* what)
{
    if (why)
        *why = what;
    return false;
}

} // namespace

bool WeightedDemingPoints::Hold() const
{
    return n >= 1 && n < kCountLimit && Holds(x1, n) && Holds(y1, n) &&
           (!x2 || (Holds(x2, n) && Holds(y2, n))) && (without == 0 || (without >= 1 && without <= n));
}

namespace {

// The line the sums of a round give, from the line `s` it started from:
// its slope through the weighted means, lambda, and the weighted correlation
// coefficient. False, with why, when it cannot be formed.
bool FinishRound(const RoundSums& t, const RoundShared& s, bool duplicate, WeightedDemingLine& line, double& r,
                 std::string* why)
{
    if (!WdFinite({t.sw, t.su, t.sv, t.suu, t.svv, t.suv, t.dxx, t.dyy, t.dxy}))
        return WdFail(why, "the weighted sums of the points overflow");
    if (t.sw == 0)
        return WdFail(why, "the weights of the points sum to 0");
    // The sums about the round's own weighted means; of duplicate data over
    // every replicate, each apart from its pair mean by half the difference.
    const double du = t.su / t.sw, dv = t.sv / t.sw;
    double sxx = t.suu - t.su * du, syy = t.svv - t.sv * dv, sxy = t.suv - t.su * dv;
    double lambda = s.lambda;
    if (duplicate) {
        sxx = 2 * sxx + t.dxx / 2;
        syy = 2 * syy + t.dyy / 2;
        sxy = 2 * sxy + t.dxy / 2;
        if (t.dyy == 0)
            return WdFail(why, "the weighted sum of squared differences of the y replicates is 0");
        lambda = t.dxx / t.dyy;
    }
    const double d = WdSquare(sxx - lambda * syy) + 4 * lambda * WdSquare(sxy);
    if (!WdFinite({sxx, syy, sxy, lambda, d}))
        return WdFail(why, "the weighted sums of squares and products about the means overflow");
    if (d < 0)
        return WdFail(why, "the weighted sums give the slope's formula a negative root (D < 0)");
    if (lambda * sxy == 0)
        return WdFail(why, "the weighted sum of products of x and y about their means is 0");
    // Where the sums hold Sxy^2 = Sxx Syy to the last digit (points exactly on
    // a line: y = 2 x gives Sxx, Syy = 4 Sxx and Sxy = 2 Sxx exactly), D is
    // (Sxx + lambda Syy)^2 and the slope Sxy / Sxx, which keeps the line's
    // slope exact where the root of D would round it.
    const double slope =
        sxy * sxy == sxx * syy ? sxy / sxx : (lambda * syy - sxx + std::sqrt(d)) / (2 * lambda * sxy);
    const double product = sxx * syy;
    if (!WdFinite({slope, product}))
        return WdFail(why, "the new slope overflows");
    if (product <= 0)
        return WdFail(why, "a weighted sum of squares of x or y about its mean is 0");
    r = sxy / std::sqrt(product);
    line.slope = slope;
    line.meanX = s.meanX + du;
    line.meanY = s.meanY + dv;
    line.lambda = lambda;
    return true;
}

bool Share(const WeightedDemingLine& line, float truncationLimit, float exponent, RoundShared& s)
{
    s.b = line.slope;
    s.meanX = line.meanX;
    s.meanY = line.meanY;
    s.lambda = line.lambda;
    s.lambdaB = s.lambda * s.b;
    s.q = 1 + s.lambda * WdSquare(s.b);
    s.onePlusLambda = 1 + s.lambda;
    s.limit = truncationLimit;
    s.truncatedWeight = truncationLimit != 0 ? 1 / WdPower(truncationLimit, exponent) : 0;
    return WdFinite({s.b, s.meanX, s.meanY, s.lambda, s.lambdaB, s.q, s.onePlusLambda, s.truncatedWeight}) &&
           s.onePlusLambda != 0;
}

} // namespace

bool WeightedDemingRound(const WeightedDemingPoints& p, float truncationLimit, float exponent,
                         WeightedDemingLine& line, double& r, std::vector<double>& w, ProjectedPoint* failure,
                         std::string* why)
{
    if (!p.Hold())
        return WdFail(why, "the points cannot be read");
    RoundShared s{};
    if (!Share(line, truncationLimit, exponent, s))
        return WdFail(why, "the line the round starts from overflows");
    w.assign(static_cast<size_t>(p.n) + 1, 0.0);
    RoundSums t;
    double xHat = 0, yHat = 0;
    const int projected = p.Duplicate() ? PassBy<true>(p, s, exponent, w.data(), t, xHat, yHat)
                                        : PassBy<false>(p, s, exponent, w.data(), t, xHat, yHat);
    if (projected != 0) {
        if (failure) {
            failure->sample = projected;
            failure->inX = !(xHat > 0);
            failure->projected = failure->inX ? xHat : yHat;
        }
        return WdFail(why, "the projection of a point onto the line lies at 0 or below, where it cannot be weighted");
    }
    // Sums about means that the round's weighted means lie far from (a start
    // line through means an outlier drags, which its weight then all but
    // leaves out) keep the spread about the weighted means only as the
    // difference of two sums far larger, and the weighted means only as the
    // start's means plus a move that has lost as many digits: where that
    // difference keeps less than half the digits of double precision, the
    // means and the sums about them are formed again from the points and
    // the weights formed.
    if (t.sw > 0 && WdFinite({t.sw, t.su, t.sv, t.suu, t.svv})) {
        const double du = t.su / t.sw, dv = t.sv / t.sw;
        const auto lost = [](double about, double whole) { return !(about > 0x1p-26 * whole); };
        if (lost(t.suu - t.su * du, t.suu) || lost(t.svv - t.sv * dv, t.svv)) {
            t = p.Duplicate() ? SumsAboutWeightedMeans<true>(p, w.data(), s.meanX, s.meanY)
                              : SumsAboutWeightedMeans<false>(p, w.data(), s.meanX, s.meanY);
        }
    }
    return FinishRound(t, s, p.Duplicate(), line, r, why);
}

// The round from the common line on all points, its weights and sums.
struct WeightedFirstRounds::Whole {
    WeightedDemingPoints points;
    RoundShared shared{};
    RoundSums sums;
    std::vector<double> w;
};

WeightedFirstRounds::WeightedFirstRounds(const WeightedDemingPoints& p, float truncationLimit, float exponent,
                                         const WeightedDemingLine& line)
{
    auto whole = std::make_unique<Whole>();
    whole->points = p;
    whole->points.without = 0;
    const WeightedDemingPoints& all = whole->points;
    if (!all.Hold() || all.n < 2 || !Share(line, truncationLimit, exponent, whole->shared))
        return;
    whole->w.assign(static_cast<size_t>(all.n) + 1, 0.0);
    double xHat = 0, yHat = 0;
    const int projected = all.Duplicate()
                              ? PassBy<true>(all, whole->shared, exponent, whole->w.data(), whole->sums, xHat, yHat)
                              : PassBy<false>(all, whole->shared, exponent, whole->w.data(), whole->sums, xHat, yHat);
    const RoundSums& t = whole->sums;
    if (projected != 0 || !WdFinite({t.sw, t.su, t.sv, t.suu, t.svv, t.suv, t.dxx, t.dyy, t.dxy}))
        return;
    whole_ = std::move(whole);
}

WeightedFirstRounds::~WeightedFirstRounds() = default;

bool WeightedFirstRounds::Without(int j, WeightedDemingLine& end) const
{
    if (!whole_ || j < 1 || j > whole_->points.n)
        return false;
    const Whole& a = *whole_;
    const WeightedDemingPoints& p = a.points;
    const size_t at = static_cast<size_t>(j);
    double px = (*p.x1)[at], py = (*p.y1)[at], dx = 0, dy = 0;
    if (p.Duplicate()) {
        px = (static_cast<double>((*p.x1)[at]) + (*p.x2)[at]) / 2;
        py = (static_cast<double>((*p.y1)[at]) + (*p.y2)[at]) / 2;
        dx = static_cast<double>((*p.x1)[at]) - (*p.x2)[at];
        dy = static_cast<double>((*p.y1)[at]) - (*p.y2)[at];
    }
    const double w = a.w[at], u = px - a.shared.meanX, v = py - a.shared.meanY;
    // What is left of a sum after point j's term is taken away is lost to
    // the rounding of the sum when it is this small beside it: such a round
    // is made from the points.
    const auto kept = [](double left, double whole) {
        return whole == 0 ? left == 0 : std::fabs(left) > 0x1p-24 * std::fabs(whole);
    };
    RoundSums t = a.sums;
    t.sw -= w;
    t.su -= w * u;
    t.sv -= w * v;
    t.suu -= w * u * u;
    t.svv -= w * v * v;
    t.suv -= w * u * v;
    t.dxx -= w * dx * dx;
    t.dyy -= w * dy * dy;
    t.dxy -= w * dx * dy;
    const RoundSums& s = a.sums;
    // The sums about the means of the points left, compared with those of
    // all: Sxx' = suu' - su'^2 / sw'.
    const double sxxAll = s.suu - s.su * s.su / s.sw, syyAll = s.svv - s.sv * s.sv / s.sw;
    const double sxx = t.suu - (t.sw != 0 ? t.su * t.su / t.sw : 0), syy = t.svv - (t.sw != 0 ? t.sv * t.sv / t.sw : 0);
    const double sxy = t.suv - (t.sw != 0 ? t.su * t.sv / t.sw : 0);
    if (!kept(t.sw, s.sw) || !kept(sxx, sxxAll) || !kept(syy, syyAll) || !kept(sxy, std::sqrt(sxxAll * syyAll)) ||
        !kept(t.dxx, s.dxx) || !kept(t.dyy, s.dyy))
        return false;
    double r = 0;
    WeightedDemingLine line;
    if (!FinishRound(t, a.shared, p.Duplicate(), line, r, nullptr))
        return false;
    end = line;
    return true;
}

bool FitWeightedDemingFrom(const WeightedDemingPoints& p, float truncationLimit, float exponent,
                           const WeightedDemingLine& start, WeightedDemingFit& fit, int16_t& errorFlag,
                           ProjectedPoint* failure, std::string* cause, const WeightedDemingLine* firstRound)
{
    if (!p.Hold()) {
        errorFlag = 1;
        return false;
    }
    WeightedDemingLine line = firstRound ? *firstRound : start;
    double r = 0;
    std::vector<double> w;
    int rounds = 0;
    std::string why;
    // One round; false, with why, when it fails.
    const auto made = [&]() {
        ++rounds;
        ProjectedPoint projected;
        if (WeightedDemingRound(p, truncationLimit, exponent, line, r, w, &projected, &why))
            return true;
        if (projected.Named()) {
            if (failure) {
                *failure = projected;
                failure->round = rounds;
            }
        } else if (cause) {
            *cause = "round " + std::to_string(rounds) + " of the weighting: " + why;
        }
        return false;
    };
    const auto write = [&]() {
        fit.slope = line.slope;
        fit.meanX = line.meanX;
        fit.meanY = line.meanY;
        fit.intercept = line.meanY - line.slope * line.meanX;
        fit.lambda = line.lambda;
        fit.r = r;
        fit.weights = std::move(w);
        fit.rounds = rounds;
    };
    if (firstRound)
        ++rounds;
    else if (!made()) {
        errorFlag = 1;
        return false;
    }
    SlopeSettling settling(start.slope, line);
    for (int count = 1;; ++count) {
        if (!made()) {
            errorFlag = 1;
            return false;
        }
        const SlopeSettling::Verdict verdict = settling.After(count, line);
        if (verdict == SlopeSettling::Verdict::kSettled)
            break;
        if (verdict == SlopeSettling::Verdict::kNotConverged) {
            if (cause)
                *cause = "the slope did not settle within " + std::to_string(SlopeSettling::kMoreRounds + 1) +
                         " rounds of the weighting";
            write();
            errorFlag = 1;
            return false;
        }
    }
    if (!std::isfinite(line.meanY - line.slope * line.meanX)) {
        if (cause)
            *cause = "the intercept overflows";
        errorFlag = 1;
        return false;
    }
    write();
    return true;
}

bool FitWeightedDeming(const WeightedDemingPoints& p, float lambda, float truncationLimit, float exponent,
                       WeightedDemingFit& fit, int16_t& errorFlag, OverflowStep* startStep,
                       ProjectedPoint* failure, std::string* cause)
{
    if (!p.Hold()) {
        errorFlag = 1;
        return false;
    }
    // The points (left), widened to double.
    const int m = p.without != 0 ? p.n - 1 : p.n;
    const auto widened = [&p, m](const std::vector<float>* v) {
        std::vector<double> out(static_cast<size_t>(m) + 1, 0.0);
        for (int i = 1, k = 1; i <= p.n; ++i)
            if (i != p.without)
                out[static_cast<size_t>(k++)] = (*v)[static_cast<size_t>(i)];
        return out;
    };
    DemingLine<double> start;
    double startLambda = lambda;
    int16_t startFlag = 0;
    const bool started =
        p.Duplicate()
            ? DemingEstimateDuplicate<double>(m, widened(p.x1), widened(p.x2), widened(p.y1), widened(p.y2),
                                              startLambda, start, startFlag, startStep)
            : DemingEstimate<double>(m, widened(p.x1), widened(p.y1), startLambda, start, startFlag, startStep);
    if (!started) {
        errorFlag = 1;
        return false;
    }
    return FitWeightedDemingFrom(p, truncationLimit, exponent,
                                 WeightedDemingLine{start.slope, start.meanX, start.meanY, startLambda}, fit,
                                 errorFlag, failure, cause);
}

} // namespace vq
