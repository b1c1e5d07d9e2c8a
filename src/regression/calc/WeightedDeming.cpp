#include "regression/calc/WeightedDeming.h"

#include "platform/basic/VbError.h"
#include "regression/calc/Deming.h"

#include <cmath>

namespace vq {

namespace {

// A count the fit's 16-bit loop counters can run through.
constexpr int kCountLimit = 32767;
constexpr int kMoreRounds = 10;
constexpr double kTolerance = 1e-6;

inline double Square(double v) { return v * v; }

// A single-precision result; beyond the range of singles is an overflow.
// (Inline here: the rounds check every operation of every point.)
inline float F(float v)
{
    if (!std::isfinite(v))
        throw VbError(kErrOverflow);
    return v;
}
inline float F(double v) { return F(static_cast<float>(v)); }
inline double Finite(double v)
{
    if (!std::isfinite(v))
        throw VbError(kErrOverflow);
    return v;
}
inline float FiniteSingle(double v) { return F(Finite(v)); }
inline double Divide(double a, double b)
{
    if (b == 0)
        throw VbError(kErrDivisionByZero);
    return a / b;
}

// z^e, with the common exponents formed exactly.
inline double Power(double z, float e)
{
    if (e == 2)
        return z * z;
    if (e == 1)
        return z;
    if (e == 0)
        return 1;
    return std::pow(z, static_cast<double>(e));
}

bool Holds(const std::vector<float>& v, int n) { return n >= 1 && v.size() > static_cast<size_t>(n); }

// The projection of a point (px, py) onto the line of slope b through
// (meanX, meanY) under lambda, and its weight: 1 / z^e, or 1 / L^e when
// the point lies at or below the truncation limit. False when a projected
// coordinate is 0 or below.
struct Projection {
    double xHat = 0, yHat = 0;
};

bool Project(float px, float py, float lambda, float b, float meanX, float meanY, Projection& p)
{
    const float d = F(py - F(F(b * F(px - meanX)) + meanY));
    const double q = Finite(1.0 + static_cast<double>(lambda) * Square(b));
    const float shift = F(F(lambda * b) * d);
    p.xHat = Finite(px + Divide(shift, q));
    p.yHat = Finite(py - Divide(d, q));
    return p.xHat > 0 && p.yHat > 0;
}

float Weight(double z, float exponent) { return FiniteSingle(Divide(1.0, Power(z, exponent))); }

float TruncatedWeight(float limit, float exponent)
{
    return FiniteSingle(Divide(1.0, Power(limit, exponent)));
}

// The end of a round from its weighted sums: D and the new slope, handed
// back with the weighted means, then the correlation coefficient. A round
// that fails at the correlation has already handed back its slope and means
// (the driver discards them).
bool FinishRound(double sxx, double syy, float sxy, float lambda, float mx, float my, float& meanX, float& meanY,
                 double& newSlope, double& r)
{
    const double l = lambda;
    const double d = Finite(Square(sxx - l * syy) + static_cast<double>(F(4.0f * lambda)) * Square(sxy));
    if (d < 0)
        return false;
    if (F(lambda * sxy) == 0)
        return false;
    const float denominator = F(F(2.0f * lambda) * sxy);
    newSlope = Finite(Divide(Finite(l * syy - sxx + std::sqrt(d)), denominator));
    meanX = mx;
    meanY = my;
    const double product = Finite(sxx * syy);
    if (product <= 0)
        return false;
    r = Finite(static_cast<double>(sxy) / std::sqrt(product));
    return true;
}

} // namespace

bool WeightedDemingRound(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                         float truncationLimit, float exponent, float b, float& meanX, float& meanY, double& newSlope,
                         double& r, std::vector<float>& w)
{
    try {
        if (n >= kCountLimit || !Holds(x, n) || !Holds(y, n))
            return false;
        w.assign(static_cast<size_t>(n) + 1, 0.0f);
        const float bound = F(truncationLimit + F(lambda * truncationLimit));
        const float onePlusLambda = F(1.0f + lambda);
        for (int i = 1; i <= n; ++i) {
            Projection p;
            if (!Project(x[i], y[i], lambda, b, meanX, meanY, p))
                return false;
            const double sum = Finite(p.xHat + lambda * p.yHat);
            w[i] = Weight(Divide(sum, onePlusLambda), exponent);
            if (truncationLimit != 0 && sum <= bound)
                w[i] = TruncatedWeight(truncationLimit, exponent);
        }
        float sw = 0, swx = 0, swy = 0;
        for (int i = 1; i <= n; ++i) {
            sw = F(sw + w[i]);
            swx = F(swx + F(w[i] * x[i]));
            swy = F(swy + F(w[i] * y[i]));
        }
        if (sw == 0)
            return false;
        const float mx = F(swx / sw);
        const float my = F(swy / sw);
        double sxx = 0, syy = 0;
        float sxy = 0;
        for (int i = 1; i <= n; ++i) {
            const float dx = F(x[i] - mx);
            const float dy = F(y[i] - my);
            sxx = Finite(sxx + w[i] * Square(dx));
            syy = Finite(syy + w[i] * Square(dy));
            sxy = F(sxy + F(F(w[i] * dx) * dy));
        }
        return FinishRound(sxx, syy, sxy, lambda, mx, my, meanX, meanY, newSlope, r);
    } catch (const VbError&) {
        return false;
    }
}

bool WeightedDemingRoundDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                  const std::vector<float>& y1, const std::vector<float>& y2, float& lambda,
                                  float truncationLimit, float exponent, float b, float& meanX, float& meanY,
                                  double& newSlope, double& r, std::vector<float>& w)
{
    try {
        if (n >= kCountLimit || !Holds(x1, n) || !Holds(x2, n) || !Holds(y1, n) || !Holds(y2, n))
            return false;
        w.assign(static_cast<size_t>(n) + 1, 0.0f);
        const float onePlusLambda = F(1.0f + lambda);
        for (int i = 1; i <= n; ++i) {
            const float px = F(F(x1[i] + x2[i]) / 2.0f);
            const float py = F(F(y1[i] + y2[i]) / 2.0f);
            Projection p;
            if (!Project(px, py, lambda, b, meanX, meanY, p))
                return false;
            const double z = Divide(Finite(p.xHat + lambda * p.yHat), onePlusLambda);
            w[i] = Weight(z, exponent);
            if (truncationLimit != 0 && z <= truncationLimit)
                w[i] = TruncatedWeight(truncationLimit, exponent);
        }
        float sw = 0, swx = 0, swy = 0;
        for (int i = 1; i <= n; ++i) {
            sw = F(sw + w[i]);
            swx = F(swx + F(F(w[i] * F(x1[i] + x2[i])) / 2.0f));
            swy = F(swy + F(F(w[i] * F(y1[i] + y2[i])) / 2.0f));
        }
        if (sw == 0)
            return false;
        const float mx = F(swx / sw);
        const float my = F(swy / sw);
        double sxx = 0, syy = 0, dx = 0, dy = 0;
        float sxy = 0;
        for (int i = 1; i <= n; ++i) {
            const float a1 = F(x1[i] - mx), a2 = F(x2[i] - mx);
            const float b1 = F(y1[i] - my), b2 = F(y2[i] - my);
            sxx = Finite(sxx + w[i] * (Square(a1) + Square(a2)));
            syy = Finite(syy + w[i] * (Square(b1) + Square(b2)));
            sxy = F(sxy + F(w[i] * F(F(a1 * b1) + F(a2 * b2))));
            dx = Finite(dx + w[i] * Square(F(x1[i] - x2[i])));
            dy = Finite(dy + w[i] * Square(F(y1[i] - y2[i])));
        }
        if (dy == 0)
            return false;
        lambda = FiniteSingle(dx / dy);
        return FinishRound(sxx, syy, sxy, lambda, mx, my, meanX, meanY, newSlope, r);
    } catch (const VbError&) {
        return false;
    }
}

namespace {

// The rounds of a fit from its start line: one round, then at most ten
// more until the slope settles. `round(b, meanX, meanY, newSlope)` is one
// round from the stored slope b.
template <class Round>
bool Iterate(float& slope, float& intercept, float meanX, float meanY, Round round)
{
    double next = 0;
    if (!round(slope, meanX, meanY, next))
        return false;
    slope = FiniteSingle(next);
    for (int count = 1; count <= kMoreRounds; ++count) {
        if (!round(slope, meanX, meanY, next))
            return false;
        const float previous = slope;
        const double diff = std::fabs(next - static_cast<double>(previous));
        slope = FiniteSingle(next);
        // A slope that rounds to the stored single has settled, however
        // wide the spacing of singles is at its size.
        if (diff < kTolerance || slope == previous)
            break;
        if (count == kMoreRounds) {
            intercept = F(meanY - F(meanX * slope));
            return false;
        }
    }
    intercept = F(meanY - F(meanX * slope));
    return true;
}

} // namespace

bool FitWeightedDeming(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                       float truncationLimit, float exponent, float& slope, float& intercept, double& r,
                       std::vector<float>& weights, int16_t& errorFlag)
{
    try {
        if (n >= kCountLimit)
            throw VbError(kErrOverflow);
        int16_t startFlag = 0;
        DemingLine<float> start;
        if (!DemingEstimate<float>(n, x, y, lambda, start, startFlag))
            throw VbError(kErrInvalidCall);
        slope = start.slope;
        const bool done = Iterate(slope, intercept, start.meanX, start.meanY,
                                  [&](float b, float& mx, float& my, double& next) {
                                      return WeightedDemingRound(n, x, y, lambda, truncationLimit, exponent, b, mx,
                                                                 my, next, r, weights);
                                  });
        if (!done)
            errorFlag = 1;
        return done;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

bool FitWeightedDemingDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                const std::vector<float>& y1, const std::vector<float>& y2, float& lambda,
                                float exponent, float truncationLimit, float& slope, float& intercept, double& r,
                                std::vector<float>& weights, int16_t& errorFlag)
{
    try {
        if (n >= kCountLimit)
            throw VbError(kErrOverflow);
        int16_t startFlag = 0;
        DemingLine<float> start;
        float startLambda = lambda;
        if (!DemingEstimateDuplicate<float>(n, x1, x2, y1, y2, startLambda, start, startFlag)) {
            lambda = startLambda;
            throw VbError(kErrInvalidCall);
        }
        lambda = startLambda;
        slope = start.slope;
        const bool done = Iterate(slope, intercept, start.meanX, start.meanY,
                                  [&](float b, float& mx, float& my, double& next) {
                                      return WeightedDemingRoundDuplicate(n, x1, x2, y1, y2, lambda, truncationLimit,
                                                                          exponent, b, mx, my, next, r, weights);
                                  });
        if (!done)
            errorFlag = 1;
        return done;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

} // namespace vq
