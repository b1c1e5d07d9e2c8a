#include "regression/calc/WeightedDeming.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/Deming.h"
#include "regression/calc/SlopeSettling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace vq {

namespace {

// A count the fit's 16-bit loop counters can run through.
constexpr int kCountLimit = 32767;

inline double WdSquare(double v) { return v * v; }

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
    const double q = Finite(1.0 + static_cast<double>(lambda) * WdSquare(b));
    const float shift = F(F(lambda * b) * d);
    p.xHat = Finite(px + Divide(shift, q));
    p.yHat = Finite(py - Divide(d, q));
    return p.xHat > 0 && p.yHat > 0;
}

// The point i whose projection p is 0 or below, for the caller to name.
void NameProjection(int i, const Projection& p, ProjectedPoint& failure)
{
    failure.sample = i;
    failure.inX = !(p.xHat > 0);
    failure.projected = failure.inX ? p.xHat : p.yHat;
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
                 double& newSlope, double& r, std::string* why = nullptr)
{
    const auto fail = [why](const char* what) {
        if (why)
            *why = what;
        return false;
    };
    const double l = lambda;
    const double d = Finite(WdSquare(sxx - l * syy) + static_cast<double>(F(4.0f * lambda)) * WdSquare(sxy));
    if (d < 0)
        return fail("the weighted sums give the slope's formula a negative root (D < 0)");
    if (F(lambda * sxy) == 0)
        return fail("the weighted sum of products of x and y about their means is 0");
    const float denominator = F(F(2.0f * lambda) * sxy);
    newSlope = Finite(Divide(Finite(l * syy - sxx + std::sqrt(d)), denominator));
    meanX = mx;
    meanY = my;
    const double product = Finite(sxx * syy);
    if (product <= 0)
        return fail("a weighted sum of squares of x or y about its mean is 0");
    r = Finite(static_cast<double>(sxy) / std::sqrt(product));
    return true;
}

// The stages of a checked round, as the line naming a failed one tells them.
constexpr const char* kProjectionStage = "the projection of a point onto the line";
constexpr const char* kWeightStage = "the weight 1/z^e of a point (z its estimated true value)";
constexpr const char* kSumStage = "the sum of the weights";
constexpr const char* kWeightedSumStage = "the sum of the weighted x or y values";
constexpr const char* kMeanStage = "the weighted means of x and y";
constexpr const char* kSquaresStage = "the weighted sums of squares and products about the means";
constexpr const char* kSlopeStage = "the new slope and its correlation coefficient";

// What failed in `stage` by the run-time error `e`.
void NameFailedStage(const char* stage, const VbError& e, std::string* why)
{
    if (!why || !stage)
        return;
    *why = std::string(stage) + (e.number() == kErrDivisionByZero ? " divides by 0"
                                 : stage == kSquaresStage || stage == kProjectionStage
                                     ? " overflows"
                                     : " overflows the single precision it is held in (up to about 3.4E+38)");
}

} // namespace

// The rounds as written above, every operation checked: a figure that is not
// finite or a division by zero fails the round where it arises.
bool WeightedDemingRoundChecked(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                                float truncationLimit, float exponent, float b, float& meanX, float& meanY,
                                double& newSlope, double& r, std::vector<float>& w, ProjectedPoint* failure,
                                std::string* why)
{
    const char* stage = nullptr;
    try {
        if (n >= kCountLimit || !Holds(x, n) || !Holds(y, n))
            return false;
        w.assign(static_cast<size_t>(n) + 1, 0.0f);
        stage = kWeightStage;
        const float bound = F(truncationLimit + F(lambda * truncationLimit));
        const float onePlusLambda = F(1.0f + lambda);
        for (int i = 1; i <= n; ++i) {
            Projection p;
            stage = kProjectionStage;
            if (!Project(x[i], y[i], lambda, b, meanX, meanY, p)) {
                if (failure)
                    NameProjection(i, p, *failure);
                return false;
            }
            const double sum = Finite(p.xHat + lambda * p.yHat);
            stage = kWeightStage;
            w[i] = Weight(Divide(sum, onePlusLambda), exponent);
            if (truncationLimit != 0 && sum <= bound)
                w[i] = TruncatedWeight(truncationLimit, exponent);
        }
        stage = kSumStage;
        float sw = 0, swx = 0, swy = 0;
        for (int i = 1; i <= n; ++i) {
            stage = kSumStage;
            sw = F(sw + w[i]);
            stage = kWeightedSumStage;
            swx = F(swx + F(w[i] * x[i]));
            swy = F(swy + F(w[i] * y[i]));
        }
        if (sw == 0) {
            if (why)
                *why = "the weights of the points sum to 0";
            return false;
        }
        stage = kMeanStage;
        const float mx = F(swx / sw);
        const float my = F(swy / sw);
        stage = kSquaresStage;
        double sxx = 0, syy = 0;
        float sxy = 0;
        for (int i = 1; i <= n; ++i) {
            const float dx = F(x[i] - mx);
            const float dy = F(y[i] - my);
            sxx = Finite(sxx + w[i] * WdSquare(dx));
            syy = Finite(syy + w[i] * WdSquare(dy));
            sxy = F(sxy + F(F(w[i] * dx) * dy));
        }
        stage = kSlopeStage;
        return FinishRound(sxx, syy, sxy, lambda, mx, my, meanX, meanY, newSlope, r, why);
    } catch (const VbError& e) {
        NameFailedStage(stage, e, why);
        return false;
    }
}

bool WeightedDemingRoundDuplicateChecked(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                         const std::vector<float>& y1, const std::vector<float>& y2, float& lambda,
                                         float truncationLimit, float exponent, float b, float& meanX, float& meanY,
                                         double& newSlope, double& r, std::vector<float>& w, std::string* why)
{
    const char* stage = nullptr;
    try {
        if (n >= kCountLimit || !Holds(x1, n) || !Holds(x2, n) || !Holds(y1, n) || !Holds(y2, n))
            return false;
        w.assign(static_cast<size_t>(n) + 1, 0.0f);
        stage = kWeightStage;
        const float onePlusLambda = F(1.0f + lambda);
        for (int i = 1; i <= n; ++i) {
            stage = kProjectionStage;
            const float px = F(F(x1[i] + x2[i]) / 2.0f);
            const float py = F(F(y1[i] + y2[i]) / 2.0f);
            Projection p;
            if (!Project(px, py, lambda, b, meanX, meanY, p)) {
                if (why)
                    *why = "the projection of a point onto the line lies at 0 or below, where it cannot be weighted";
                return false;
            }
            stage = kWeightStage;
            const double z = Divide(Finite(p.xHat + lambda * p.yHat), onePlusLambda);
            w[i] = Weight(z, exponent);
            if (truncationLimit != 0 && z <= truncationLimit)
                w[i] = TruncatedWeight(truncationLimit, exponent);
        }
        stage = kSumStage;
        float sw = 0, swx = 0, swy = 0;
        for (int i = 1; i <= n; ++i) {
            stage = kSumStage;
            sw = F(sw + w[i]);
            stage = kWeightedSumStage;
            swx = F(swx + F(F(w[i] * F(x1[i] + x2[i])) / 2.0f));
            swy = F(swy + F(F(w[i] * F(y1[i] + y2[i])) / 2.0f));
        }
        if (sw == 0) {
            if (why)
                *why = "the weights of the points sum to 0";
            return false;
        }
        stage = kMeanStage;
        const float mx = F(swx / sw);
        const float my = F(swy / sw);
        stage = kSquaresStage;
        double sxx = 0, syy = 0, dx = 0, dy = 0;
        float sxy = 0;
        for (int i = 1; i <= n; ++i) {
            const float a1 = F(x1[i] - mx), a2 = F(x2[i] - mx);
            const float b1 = F(y1[i] - my), b2 = F(y2[i] - my);
            sxx = Finite(sxx + w[i] * (WdSquare(a1) + WdSquare(a2)));
            syy = Finite(syy + w[i] * (WdSquare(b1) + WdSquare(b2)));
            sxy = F(sxy + F(w[i] * F(F(a1 * b1) + F(a2 * b2))));
            dx = Finite(dx + w[i] * WdSquare(F(x1[i] - x2[i])));
            dy = Finite(dy + w[i] * WdSquare(F(y1[i] - y2[i])));
        }
        if (dy == 0) {
            if (why)
                *why = "the weighted sum of squared differences of the y replicates is 0";
            return false;
        }
        stage = kSlopeStage;
        lambda = FiniteSingle(dx / dy);
        return FinishRound(sxx, syy, sxy, lambda, mx, my, meanX, meanY, newSlope, r, why);
    } catch (const VbError& e) {
        NameFailedStage(stage, e, why);
        return false;
    }
}


namespace {

// The same rounds, fast: the same operations in the same order and widths,
// without a check per operation. A figure that is not finite spreads to the
// projections, the weights or the sums, which are tested once; the quick
// round then gives up (false) and the checked round is run instead, which
// meets the failure where the rounds above say. So both give the same
// figures, bit for bit, and the same failures.

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr float kMaxSingle = std::numeric_limits<float>::max();

inline bool IsFinite(double v) { return std::fabs(v) <= kMaxDouble; }
inline bool IsFiniteSingle(float v) { return std::fabs(v) <= kMaxSingle; }

// What every point of a round shares: the line and the weighting.
struct RoundLine {
    float lambda, b, meanX, meanY;
    float lambdaB;       // lambda b
    double q;            // 1 + lambda b^2
    float onePlusLambda; // 1 + lambda
    float exponent;
    float truncationLimit;
    float truncatedWeight; // 1 / L^e, when valid
    bool truncatedValid;
};

// False when a shared figure fails (the checked round finds it).
bool PrepareLine(float lambda, float truncationLimit, float exponent, float b, float meanX, float meanY,
                 RoundLine& l)
{
    l.lambda = lambda;
    l.b = b;
    l.meanX = meanX;
    l.meanY = meanY;
    l.lambdaB = lambda * b;
    l.q = 1.0 + static_cast<double>(lambda) * WdSquare(b);
    l.onePlusLambda = 1.0f + lambda;
    l.exponent = exponent;
    l.truncationLimit = truncationLimit;
    const double power = Power(truncationLimit, exponent);
    l.truncatedWeight = static_cast<float>(1.0 / power);
    l.truncatedValid = power != 0 && IsFinite(1.0 / power) && IsFiniteSingle(l.truncatedWeight);
    return IsFiniteSingle(lambda) && IsFiniteSingle(b) && IsFiniteSingle(meanX) && IsFiniteSingle(meanY) &&
           IsFiniteSingle(l.lambdaB) && IsFinite(l.q) && l.q != 0 && IsFiniteSingle(l.onePlusLambda) &&
           l.onePlusLambda != 0;
}

// The weights of the points (px, py) = point(i), i = 1..n, on the line,
// as Project, Weight and TruncatedWeight form them, into w(1..n). A point
// is truncated when its test figure (single data: xHat + lambda yHat,
// duplicate data: z) is at or below `limit` and L is not 0. Returns false
// when a projection is 0 or below or a figure is not finite. One pass
// without branches, so that the compiler can vectorize it; z^e by `power`.
// The passes are inlined into each caller, so that each is compiled (and
// vectorized) for the caller's instruction set.
#define VQ_INLINE inline __attribute__((always_inline))

template <bool TestZ, class Point, class Powered, class ToZ>
VQ_INLINE bool QuickWeightsBy(int n, const RoundLine& l, double limit, Point point, Powered power, ToZ toZ,
                              float* w)
{
    const bool truncating = l.truncationLimit != 0;
    int bad = 0;
    for (int i = 1; i <= n; ++i) {
        float px, py;
        point(i, px, py);
        const float d = py - ((l.b * (px - l.meanX)) + l.meanY);
        const float shift = l.lambdaB * d;
        const double xHat = px + static_cast<double>(shift) / l.q;
        const double yHat = py - static_cast<double>(d) / l.q;
        const double sum = xHat + l.lambda * yHat;
        const double z = toZ(sum);
        const float weight = static_cast<float>(1.0 / power(z));
        const int truncated = truncating & ((TestZ ? z : sum) <= limit);
        bad |= !(xHat > 0) | !(yHat > 0) | !(xHat <= kMaxDouble) | !(yHat <= kMaxDouble) |
               !(std::fabs(sum) <= kMaxDouble) | !(std::fabs(weight) <= kMaxSingle) | (truncated & !l.truncatedValid);
        w[i] = truncated ? l.truncatedWeight : weight;
    }
    return bad == 0;
}

template <bool TestZ, class Point, class ToZ>
VQ_INLINE bool QuickWeightsTo(int n, const RoundLine& l, double limit, Point point, ToZ toZ, float* w)
{
    // The exponents that Power forms exactly, each in a loop of its own.
    const float e = l.exponent;
    if (e == 2)
        return QuickWeightsBy<TestZ>(n, l, limit, point, [](double z) { return z * z; }, toZ, w);
    if (e == 1)
        return QuickWeightsBy<TestZ>(n, l, limit, point, [](double z) { return z; }, toZ, w);
    if (e == 0)
        return QuickWeightsBy<TestZ>(n, l, limit, point, [](double) { return 1.0; }, toZ, w);
    return QuickWeightsBy<TestZ>(n, l, limit, point, [e](double z) { return Power(z, e); }, toZ, w);
}

// z = sum / (1 + lambda). When 1 + lambda is a power of two (lambda 1, the
// SD ratio 1) the quotient is the product with its reciprocal, which is
// exact: the same figure, bit for bit, without a division (the divisions
// set the pace of this pass).
template <bool TestZ, class Point>
VQ_INLINE bool QuickWeights(int n, const RoundLine& l, double limit, Point point, float* w)
{
    const double divisor = l.onePlusLambda;
    int exponent = 0;
    if (std::frexp(divisor, &exponent) == 0.5) {
        const double reciprocal = 1 / divisor;
        return QuickWeightsTo<TestZ>(n, l, limit, point, [reciprocal](double sum) { return sum * reciprocal; }, w);
    }
    return QuickWeightsTo<TestZ>(n, l, limit, point, [divisor](double sum) { return sum / divisor; }, w);
}

struct SinglePoint {
    const float *x, *y;
    VQ_INLINE void operator()(int i, float& xi, float& yi) const
    {
        xi = x[i];
        yi = y[i];
    }
};
struct DuplicatePoint {
    const float *x1, *x2, *y1, *y2;
    VQ_INLINE void operator()(int i, float& xi, float& yi) const
    {
        xi = (x1[i] + x2[i]) / 2.0f;
        yi = (y1[i] + y2[i]) / 2.0f;
    }
};

bool PlainSingleWeights(int n, const RoundLine& l, double limit, const float* x, const float* y, float* w)
{
    return QuickWeights<false>(n, l, limit, SinglePoint{x, y}, w);
}
bool PlainDuplicateWeights(int n, const RoundLine& l, double limit, const float* x1, const float* x2,
                           const float* y1, const float* y2, float* w)
{
    return QuickWeights<true>(n, l, limit, DuplicatePoint{x1, x2, y1, y2}, w);
}

// The same passes in 256-bit registers on processors that have them: the
// same operations on four points at a time, so the same figures.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#pragma GCC push_options
#pragma GCC target("avx2")
bool WideSingleWeights(int n, const RoundLine& l, double limit, const float* x, const float* y, float* w)
{
    return QuickWeights<false>(n, l, limit, SinglePoint{x, y}, w);
}
bool WideDuplicateWeights(int n, const RoundLine& l, double limit, const float* x1, const float* x2,
                          const float* y1, const float* y2, float* w)
{
    return QuickWeights<true>(n, l, limit, DuplicatePoint{x1, x2, y1, y2}, w);
}
#pragma GCC pop_options
bool Wide()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#else
bool WideSingleWeights(int n, const RoundLine& l, double limit, const float* x, const float* y, float* w)
{
    return PlainSingleWeights(n, l, limit, x, y, w);
}
bool WideDuplicateWeights(int n, const RoundLine& l, double limit, const float* x1, const float* x2,
                          const float* y1, const float* y2, float* w)
{
    return PlainDuplicateWeights(n, l, limit, x1, x2, y1, y2, w);
}
bool Wide() { return false; }
#endif
#undef VQ_INLINE

bool SingleWeights(int n, const RoundLine& l, double limit, const float* x, const float* y, float* w)
{
    return Wide() ? WideSingleWeights(n, l, limit, x, y, w) : PlainSingleWeights(n, l, limit, x, y, w);
}
bool DuplicateWeights(int n, const RoundLine& l, double limit, const float* x1, const float* x2, const float* y1,
                      const float* y2, float* w)
{
    return Wide() ? WideDuplicateWeights(n, l, limit, x1, x2, y1, y2, w)
                 : PlainDuplicateWeights(n, l, limit, x1, x2, y1, y2, w);
}

bool QuickRound(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                float truncationLimit, float exponent, float b, float& meanX, float& meanY, double& newSlope,
                double& r, std::vector<float>& w)
{
    if (n >= kCountLimit || !Holds(x, n) || !Holds(y, n))
        return false;
    RoundLine l{};
    if (!PrepareLine(lambda, truncationLimit, exponent, b, meanX, meanY, l))
        return false;
    const float bound = truncationLimit + lambda * truncationLimit;
    if (!IsFiniteSingle(bound))
        return false;
    w.resize(static_cast<size_t>(n) + 1);
    w[0] = 0;
    const float* px = x.data();
    const float* py = y.data();
    float* pw = w.data();
    if (!SingleWeights(n, l, bound, px, py, pw))
        return false;
    float sw = 0, swx = 0, swy = 0;
    for (int i = 1; i <= n; ++i) {
        sw = sw + pw[i];
        swx = swx + pw[i] * px[i];
        swy = swy + pw[i] * py[i];
    }
    if (!IsFiniteSingle(sw) || !IsFiniteSingle(swx) || !IsFiniteSingle(swy) || sw == 0)
        return false;
    const float mx = swx / sw;
    const float my = swy / sw;
    if (!IsFiniteSingle(mx) || !IsFiniteSingle(my))
        return false;
    double sxx = 0, syy = 0;
    float sxy = 0;
    for (int i = 1; i <= n; ++i) {
        const float dx = px[i] - mx;
        const float dy = py[i] - my;
        sxx = sxx + pw[i] * WdSquare(dx);
        syy = syy + pw[i] * WdSquare(dy);
        sxy = sxy + (pw[i] * dx) * dy;
    }
    if (!IsFinite(sxx) || !IsFinite(syy) || !IsFiniteSingle(sxy))
        return false;
    try {
        return FinishRound(sxx, syy, sxy, lambda, mx, my, meanX, meanY, newSlope, r);
    } catch (const VbError&) {
        return false;
    }
}

bool QuickRoundDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                         const std::vector<float>& y1, const std::vector<float>& y2, float& lambda,
                         float truncationLimit, float exponent, float b, float& meanX, float& meanY, double& newSlope,
                         double& r, std::vector<float>& w)
{
    if (n >= kCountLimit || !Holds(x1, n) || !Holds(x2, n) || !Holds(y1, n) || !Holds(y2, n))
        return false;
    RoundLine l{};
    if (!PrepareLine(lambda, truncationLimit, exponent, b, meanX, meanY, l))
        return false;
    w.resize(static_cast<size_t>(n) + 1);
    w[0] = 0;
    const float *p1 = x1.data(), *p2 = x2.data(), *q1 = y1.data(), *q2 = y2.data();
    float* pw = w.data();
    if (!DuplicateWeights(n, l, truncationLimit, p1, p2, q1, q2, pw))
        return false;
    float sw = 0, swx = 0, swy = 0;
    for (int i = 1; i <= n; ++i) {
        sw = sw + pw[i];
        swx = swx + (pw[i] * (p1[i] + p2[i])) / 2.0f;
        swy = swy + (pw[i] * (q1[i] + q2[i])) / 2.0f;
    }
    if (!IsFiniteSingle(sw) || !IsFiniteSingle(swx) || !IsFiniteSingle(swy) || sw == 0)
        return false;
    const float mx = swx / sw;
    const float my = swy / sw;
    if (!IsFiniteSingle(mx) || !IsFiniteSingle(my))
        return false;
    // The terms of a block of points are formed side by side (a loop the
    // compiler vectorizes), then added to the sums one point after the
    // other: each sum meets the same terms in the same order.
    constexpr int kBlock = 256;
    double txx[kBlock], tyy[kBlock], tdx[kBlock], tdy[kBlock];
    float txy[kBlock];
    double sxx = 0, syy = 0, dx = 0, dy = 0;
    float sxy = 0;
    for (int from = 1; from <= n; from += kBlock) {
        const int count = std::min(kBlock, n - from + 1);
        for (int k = 0; k < count; ++k) {
            const int i = from + k;
            const float a1 = p1[i] - mx, a2 = p2[i] - mx;
            const float b1 = q1[i] - my, b2 = q2[i] - my;
            txx[k] = pw[i] * (WdSquare(a1) + WdSquare(a2));
            tyy[k] = pw[i] * (WdSquare(b1) + WdSquare(b2));
            txy[k] = pw[i] * ((a1 * b1) + (a2 * b2));
            tdx[k] = pw[i] * WdSquare(p1[i] - p2[i]);
            tdy[k] = pw[i] * WdSquare(q1[i] - q2[i]);
        }
        for (int k = 0; k < count; ++k) {
            sxx = sxx + txx[k];
            syy = syy + tyy[k];
            sxy = sxy + txy[k];
            dx = dx + tdx[k];
            dy = dy + tdy[k];
        }
    }
    if (!IsFinite(sxx) || !IsFinite(syy) || !IsFiniteSingle(sxy) || !IsFinite(dx) || !IsFinite(dy) || dy == 0)
        return false;
    const double ratio = dx / dy;
    if (!IsFinite(ratio) || !IsFiniteSingle(static_cast<float>(ratio)))
        return false;
    lambda = static_cast<float>(ratio);
    try {
        return FinishRound(sxx, syy, sxy, lambda, mx, my, meanX, meanY, newSlope, r);
    } catch (const VbError&) {
        return false;
    }
}

} // namespace

bool WeightedDemingRound(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                         float truncationLimit, float exponent, float b, float& meanX, float& meanY, double& newSlope,
                         double& r, std::vector<float>& w, ProjectedPoint* failure, std::string* why)
{
    float mx = meanX, my = meanY;
    double slope = newSlope, rr = r;
    if (QuickRound(n, x, y, lambda, truncationLimit, exponent, b, mx, my, slope, rr, w)) {
        meanX = mx;
        meanY = my;
        newSlope = slope;
        r = rr;
        return true;
    }
    return WeightedDemingRoundChecked(n, x, y, lambda, truncationLimit, exponent, b, meanX, meanY, newSlope, r, w,
                                      failure, why);
}

bool WeightedDemingRoundDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                  const std::vector<float>& y1, const std::vector<float>& y2, float& lambda,
                                  float truncationLimit, float exponent, float b, float& meanX, float& meanY,
                                  double& newSlope, double& r, std::vector<float>& w, std::string* why)
{
    float mx = meanX, my = meanY, l = lambda;
    double slope = newSlope, rr = r;
    if (QuickRoundDuplicate(n, x1, x2, y1, y2, l, truncationLimit, exponent, b, mx, my, slope, rr, w)) {
        lambda = l;
        meanX = mx;
        meanY = my;
        newSlope = slope;
        r = rr;
        return true;
    }
    return WeightedDemingRoundDuplicateChecked(n, x1, x2, y1, y2, lambda, truncationLimit, exponent, b, meanX,
                                               meanY, newSlope, r, w, why);
}

namespace {

// The rounds of a fit from its start line: one round, then at most ten
// more until the slope settles (SlopeSettling.h). `round(b, meanX, meanY,
// newSlope, why)` is one round from the stored slope b; `lambda` is the
// ratio the next round starts from (the duplicate rounds replace it). A fit
// that ends without a line writes why to `cause`, when given ("round 2 of
// the weighting: the sum of the weights overflows", "the slope did not
// settle within 11 rounds of the weighting").
template <class Round>
bool Iterate(float& slope, float& intercept, float meanX, float meanY, const float& lambda, bool nearby,
             bool firstMade, Round round, std::string* cause)
{
    double next = 0;
    std::string why;
    // One round; false, with why, when it fails or its slope overflows.
    const auto made = [&](int number) {
        if (round(slope, meanX, meanY, next, &why)) {
            if (std::isfinite(static_cast<float>(next))) {
                slope = static_cast<float>(next);
                return true;
            }
            why = "the new slope overflows the single precision it is held in (up to about 3.4E+38)";
        }
        if (cause && !why.empty())
            *cause = "round " + std::to_string(number) + " of the weighting: " + why;
        return false;
    };
    if (!firstMade && !made(1))
        return false;
    SlopeSettling settling(RoundEnd{slope, meanX, meanY, lambda}, nearby);
    for (int count = 1; count <= SlopeSettling::kMoreRounds; ++count) {
        if (!made(count + 1))
            return false;
        const SlopeSettling::Verdict verdict = settling.After(count, next, RoundEnd{slope, meanX, meanY, lambda});
        if (verdict == SlopeSettling::Verdict::kSettled)
            break;
        if (verdict == SlopeSettling::Verdict::kNotConverged) {
            if (cause)
                *cause = "the slope did not settle within " + std::to_string(SlopeSettling::kMoreRounds + 1) +
                         " rounds of the weighting";
            intercept = F(meanY - F(meanX * slope));
            return false;
        }
    }
    intercept = F(meanY - F(meanX * slope));
    return true;
}

} // namespace

bool FitWeightedDemingFromStart(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                                float truncationLimit, float exponent, const WeightedDemingStart& start, float& slope,
                                float& intercept, double& r, std::vector<float>& weights, int16_t& errorFlag,
                                ProjectedPoint* failure, std::string* cause)
{
    try {
        if (n >= kCountLimit)
            throw VbError(kErrOverflow);
        if (!start.line)
            throw VbError(kErrInvalidCall);
        slope = start.line->slope;
        int rounds = 0;
        ProjectedPoint projected;
        const bool done = Iterate(slope, intercept, start.line->meanX, start.line->meanY, lambda, start.nearby,
                                  start.firstRoundMade,
                                  [&](float b, float& mx, float& my, double& next, std::string* why) {
                                      ++rounds;
                                      return WeightedDemingRound(n, x, y, lambda, truncationLimit, exponent, b, mx,
                                                                 my, next, r, weights, &projected, why);
                                  },
                                  cause);
        if (failure && projected.Named()) {
            *failure = projected;
            failure->round = rounds;
        }
        if (!done)
            errorFlag = 1;
        return done;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

bool FitWeightedDeming(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                       float truncationLimit, float exponent, float& slope, float& intercept, double& r,
                       std::vector<float>& weights, int16_t& errorFlag, OverflowStep* startStep,
                       ProjectedPoint* failure, std::string* cause)
{
    int16_t startFlag = 0;
    DemingLine<float> start;
    const bool started = n < kCountLimit && DemingEstimate<float>(n, x, y, lambda, start, startFlag, startStep);
    return FitWeightedDemingFromStart(n, x, y, lambda, truncationLimit, exponent,
                                      WeightedDemingStart{started ? &start : nullptr, lambda, false}, slope, intercept,
                                      r, weights, errorFlag, failure, cause);
}

bool FitWeightedDemingDuplicateFromStart(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                         const std::vector<float>& y1, const std::vector<float>& y2, float& lambda,
                                         float exponent, float truncationLimit, const WeightedDemingStart& start,
                                         float& slope, float& intercept, double& r, std::vector<float>& weights,
                                         int16_t& errorFlag, std::string* cause)
{
    try {
        if (n >= kCountLimit)
            throw VbError(kErrOverflow);
        lambda = start.lambda;
        if (!start.line)
            throw VbError(kErrInvalidCall);
        slope = start.line->slope;
        const bool done = Iterate(slope, intercept, start.line->meanX, start.line->meanY, lambda, start.nearby,
                                  start.firstRoundMade,
                                  [&](float b, float& mx, float& my, double& next, std::string* why) {
                                      return WeightedDemingRoundDuplicate(n, x1, x2, y1, y2, lambda, truncationLimit,
                                                                          exponent, b, mx, my, next, r, weights, why);
                                  },
                                  cause);
        if (!done)
            errorFlag = 1;
        return done;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

namespace {

// What is left of a weighted sum after the update is lost to its rounding
// when it is this small beside the sum: such a round is made from its
// points.
constexpr double kRoundUpdateKept = 0x1p-24;

bool Kept(double left, double whole) { return whole == 0 ? left == 0 : std::fabs(left) > kRoundUpdateKept * whole; }

} // namespace

// The weights of the points on the common line and the weighted moments of
// the points about their weighted means, in double precision: the sum of
// the weights, the means, the sums of squares and products of the points
// (of duplicate data: of the pair means) and for duplicate data the sums of
// squared and multiplied replicate differences.
struct WeightedFirstRounds::Moments {
    std::vector<float> w;       // 1..n
    std::vector<double> px, py; // the points (pair means), 1..n
    std::vector<double> dx, dy; // duplicate data: the replicate differences, 1..n
    double sw = 0, mx = 0, my = 0, pxx = 0, pyy = 0, pxy = 0, dxx = 0, dyy = 0, dxy = 0;
};

WeightedFirstRounds::WeightedFirstRounds(int n, const std::vector<float>& x, const std::vector<float>& y,
                                         float lambda, float truncationLimit, float exponent,
                                         const DemingLine<float>& line)
    : n_(n), lambda_(lambda), duplicate_(false)
{
    Prepare(n, &x, &y, nullptr, nullptr, truncationLimit, exponent, line);
}

WeightedFirstRounds::WeightedFirstRounds(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                         const std::vector<float>& y1, const std::vector<float>& y2, float lambda,
                                         float truncationLimit, float exponent, const DemingLine<float>& line)
    : n_(n), lambda_(lambda), duplicate_(true)
{
    Prepare(n, &x1, &y1, &x2, &y2, truncationLimit, exponent, line);
}

WeightedFirstRounds::~WeightedFirstRounds() = default;

void WeightedFirstRounds::Prepare(int n, const std::vector<float>* x1, const std::vector<float>* y1,
                                  const std::vector<float>* x2, const std::vector<float>* y2,
                                  float truncationLimit, float exponent, const DemingLine<float>& line)
{
    if (n < 2 || n >= kCountLimit || !Holds(*x1, n) || !Holds(*y1, n) || (x2 && (!Holds(*x2, n) || !Holds(*y2, n))))
        return;
    RoundLine l{};
    if (!PrepareLine(lambda_, truncationLimit, exponent, line.slope, line.meanX, line.meanY, l))
        return;
    auto m = std::make_unique<Moments>();
    m->w.assign(static_cast<size_t>(n) + 1, 0.0f);
    bool weighted = false;
    if (x2) {
        weighted = DuplicateWeights(n, l, truncationLimit, x1->data(), x2->data(), y1->data(), y2->data(),
                                    m->w.data());
    } else {
        const float bound = truncationLimit + lambda_ * truncationLimit;
        weighted = IsFiniteSingle(bound) && SingleWeights(n, l, bound, x1->data(), y1->data(), m->w.data());
    }
    if (!weighted)
        return;
    m->px.assign(static_cast<size_t>(n) + 1, 0.0);
    m->py.assign(static_cast<size_t>(n) + 1, 0.0);
    if (x2) {
        m->dx.assign(static_cast<size_t>(n) + 1, 0.0);
        m->dy.assign(static_cast<size_t>(n) + 1, 0.0);
    }
    Moments& a = *m;
    double sx = 0, sy = 0;
    for (int i = 1; i <= n; ++i) {
        if (x2) {
            m->px[i] = (static_cast<double>((*x1)[i]) + (*x2)[i]) / 2;
            m->py[i] = (static_cast<double>((*y1)[i]) + (*y2)[i]) / 2;
            m->dx[i] = static_cast<double>((*x1)[i]) - (*x2)[i];
            m->dy[i] = static_cast<double>((*y1)[i]) - (*y2)[i];
        } else {
            m->px[i] = (*x1)[i];
            m->py[i] = (*y1)[i];
        }
        const double w = m->w[i];
        a.sw += w;
        sx += w * m->px[i];
        sy += w * m->py[i];
    }
    if (!(a.sw > 0) || !std::isfinite(a.sw) || !std::isfinite(sx) || !std::isfinite(sy))
        return;
    a.mx = sx / a.sw;
    a.my = sy / a.sw;
    for (int i = 1; i <= n; ++i) {
        const double w = m->w[i], u = m->px[i] - a.mx, v = m->py[i] - a.my;
        a.pxx += w * u * u;
        a.pyy += w * v * v;
        a.pxy += w * u * v;
        if (x2) {
            a.dxx += w * m->dx[i] * m->dx[i];
            a.dyy += w * m->dy[i] * m->dy[i];
            a.dxy += w * m->dx[i] * m->dy[i];
        }
    }
    if (!std::isfinite(a.pxx) || !std::isfinite(a.pyy) || !std::isfinite(a.dxx) || !std::isfinite(a.dyy))
        return;
    // Points on a line but for rounding: the refits are made from their
    // points, which gives each the line's slope exactly where the fits do.
    if (a.pxx * a.pyy - a.pxy * a.pxy <= 0x1p-40 * a.pxx * a.pyy)
        return;
    moments_ = std::move(m);
}

bool WeightedFirstRounds::Without(int j, DemingLine<float>& end, float& lambda) const
{
    if (!moments_ || j < 1 || j > n_)
        return false;
    const Moments& m = *moments_;
    const Moments& a = m;
    // The moments without point j: with its weight w and deviations u, v
    // from the means, mean' = mean - w u / S', Sxx' = Sxx - w u^2 - (w u)^2 / S'.
    const double w = m.w[j], u = m.px[j] - a.mx, v = m.py[j] - a.my;
    const double sw = a.sw - w;
    if (!Kept(sw, a.sw))
        return false;
    const double mx = a.mx - w * u / sw, my = a.my - w * v / sw;
    const double pxx = a.pxx - w * u * u - (w * u) * (w * u) / sw;
    const double pyy = a.pyy - w * v * v - (w * v) * (w * v) / sw;
    const double pxy = a.pxy - w * u * v - (w * u) * (w * v) / sw;
    if (!Kept(pxx, a.pxx) || !Kept(pyy, a.pyy) || !Kept(pxy, std::sqrt(a.pxx * a.pyy)))
        return false;
    double sxx = pxx, syy = pyy, sxy = pxy;
    float l = lambda_;
    if (duplicate_) {
        // Each replicate apart from its pair mean by half the difference.
        const double dxx = a.dxx - w * m.dx[j] * m.dx[j], dyy = a.dyy - w * m.dy[j] * m.dy[j];
        const double dxy = a.dxy - w * m.dx[j] * m.dy[j];
        if (!Kept(dxx, a.dxx) || !Kept(dyy, a.dyy) || dyy <= 0)
            return false;
        sxx = 2 * pxx + dxx / 2;
        syy = 2 * pyy + dyy / 2;
        sxy = 2 * pxy + dxy / 2;
        const double ratio = dxx / dyy;
        if (BeyondSingle(ratio))
            return false;
        l = static_cast<float>(ratio);
    }
    if (BeyondSingle(mx) || BeyondSingle(my) || BeyondSingle(sxy))
        return false;
    try {
        float meanX = 0, meanY = 0;
        double slope = 0, r = 0;
        if (!FinishRound(sxx, syy, static_cast<float>(sxy), l, static_cast<float>(mx), static_cast<float>(my), meanX,
                         meanY, slope, r) ||
            BeyondSingle(slope))
            return false;
        end.slope = static_cast<float>(slope);
        end.meanX = meanX;
        end.meanY = meanY;
        end.intercept = 0;
        lambda = l;
        return true;
    } catch (const VbError&) {
        return false;
    }
}

bool FitWeightedDemingDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                const std::vector<float>& y1, const std::vector<float>& y2, float& lambda,
                                float exponent, float truncationLimit, float& slope, float& intercept, double& r,
                                std::vector<float>& weights, int16_t& errorFlag, OverflowStep* startStep,
                                std::string* cause)
{
    int16_t startFlag = 0;
    DemingLine<float> start;
    float startLambda = lambda;
    const bool started = n < kCountLimit &&
                         DemingEstimateDuplicate<float>(n, x1, x2, y1, y2, startLambda, start, startFlag, startStep);
    return FitWeightedDemingDuplicateFromStart(n, x1, x2, y1, y2, lambda, exponent, truncationLimit,
                                               WeightedDemingStart{started ? &start : nullptr, startLambda, false},
                                               slope, intercept, r, weights, errorFlag, cause);
}

} // namespace vq
