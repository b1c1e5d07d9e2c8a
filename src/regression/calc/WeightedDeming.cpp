#include "regression/calc/WeightedDeming.h"

#include "platform/basic/VbError.h"
#include "regression/calc/Deming.h"
#include "regression/calc/SlopeSettling.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace vq {

namespace {

// A fit takes fewer samples than this: the counts a 16-bit integer holds.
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

// Adds a point's terms, weighted, to the sums of a round (a negative weight
// takes them away; dx, dy 0 for single data).
inline void AddTerms(RoundSums& t, double weight, double u, double v, double dx, double dy)
{
    t.sw += weight;
    t.su += weight * u;
    t.sv += weight * v;
    t.suu += weight * u * u;
    t.svv += weight * v * v;
    t.suv += weight * u * v;
    t.dxx += weight * dx * dx;
    t.dyy += weight * dy * dy;
    t.dxy += weight * dx * dy;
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

// kWidth doubles, each operation made lane by lane: Lanes of kLanes (the
// instructions of every x86-64 processor), WideLanes of kParts (those of a
// processor with AVX2, where a refit's pass uses them).
template <int kWidth>
struct LanesOf {
    typedef double type __attribute__((vector_size(kWidth * sizeof(double))));
};
using Lanes = LanesOf<WeightedDemingColumns::kLanes>::type;
using WideLanes = LanesOf<WeightedDemingColumns::kParts>::type;
template <class V>
constexpr int kWidthOf = static_cast<int>(sizeof(V) / sizeof(double));

// The lanes' own numbers, 0, 1, ...
template <class V>
inline void LaneNumbers(V& v)
{
    for (int l = 0; l < kWidthOf<V>; ++l)
        v[l] = l;
}

// 1 / z^e lane by lane: kPower 2, 1 or 0 of those exponents, otherwise
// WdPower.
constexpr int kAnyPower = -1;
template <int kPower, class V>
inline void InversePowered(const V& z, double exponent, V& out)
{
    if constexpr (kPower == 2) {
        out = 1 / (z * z);
    } else if constexpr (kPower == 1) {
        out = 1 / z;
    } else if constexpr (kPower == 0) {
        out = V{} + 1.0;
    } else {
        out = V{};
        for (int l = 0; l < kWidthOf<V>; ++l)
            out[l] = 1 / WdPower(z[l], exponent);
    }
}

// The projection of a point (px, py) onto the line of `s` (inverseQ = 1 /
// s.q), and the point about the means the line goes through (u, v): of one
// point (V double) or of kLanes (V Lanes), with the same operations.
template <class V>
inline void Project(const V& px, const V& py, const RoundShared& s, double inverseQ, V& u, V& v, V& xHat, V& yHat)
{
    u = px - s.meanX;
    v = py - s.meanY;
    const V d = v - s.b * u;
    xHat = px + s.lambdaB * d * inverseQ;
    yHat = py - d * inverseQ;
}

// What a round forms of a vector V's points at a time: their weights (0
// for the sample left out, `without`, and the padding) and the points about
// the means the round starts from (u, v). Lanes are chosen by conditions
// formed where they are used, which the compiler keeps in vector registers.
template <class V>
class LaneWeighting {
public:
    LaneWeighting(const WeightedDemingColumns& c, int without, const RoundShared& s, double exponent)
        : c_(c), s_(s), exponent_(exponent), inverseQ_(1 / s.q), truncated_(V{} + s.truncatedWeight),
          truncating_(s.limit != 0),
          // Indices as doubles (exact), compared as doubles are on every machine.
          count_(V{} + static_cast<double>(c.n)), left_(V{} + static_cast<double>(without - 1))
    {
        LaneNumbers(lanes_);
    }

    // The points from `at` (0-based, a multiple of V's width); 1 is added to
    // the lanes of `bad` whose point is kept and projected at 0 or below.
    // With kEveryLane every point of them is kept (none is the sample left
    // out or padding), which spares the checks. With kOneDivision (a
    // refit's rounds) the weight of exponent 2 or 1 is ((1 + lambda) /
    // (X^ + lambda Y^))^e, formed with one division where 1 / z^e takes
    // two: the same weight but for the rounding of a division.
    template <int kPower, bool kEveryLane = false, bool kOneDivision = false>
    void Weigh(size_t at, V& weight, V& u, V& v, V& bad) const
    {
        V px, py;
        std::memcpy(&px, c_.x.data() + at, sizeof px);
        std::memcpy(&py, c_.y.data() + at, sizeof py);
        V xHat, yHat;
        Project(px, py, s_, inverseQ_, u, v, xHat, yHat);
        const V sum = xHat + s_.lambda * yHat;
        if constexpr (kOneDivision && (kPower == 2 || kPower == 1)) {
            const V root = s_.onePlusLambda / sum;
            weight = kPower == 2 ? root * root : root;
            if (truncating_)
                weight = (sum / s_.onePlusLambda <= s_.limit) ? truncated_ : weight;
        } else {
            const V z = sum / s_.onePlusLambda;
            InversePowered<kPower>(z, exponent_, weight);
            if (truncating_)
                weight = (z <= s_.limit) ? truncated_ : weight;
        }
        if constexpr (kEveryLane) {
            bad += ((xHat > 0) & (yHat > 0)) ? V{} : V{} + 1.0;
        } else {
            const V index = lanes_ + static_cast<double>(at);
            bad += ((index < count_) & (index != left_)) ? (((xHat > 0) & (yHat > 0)) ? V{} : V{} + 1.0) : V{};
            weight = ((index < count_) & (index != left_)) ? weight : V{};
        }
    }

private:
    const WeightedDemingColumns& c_;
    const RoundShared& s_;
    double exponent_, inverseQ_;
    V truncated_;
    bool truncating_;
    V count_, left_, lanes_;
};

template <class V>
bool AnyLane(const V& bad)
{
    bool any = false;
    for (int l = 0; l < kWidthOf<V>; ++l)
        any = any || bad[l] != 0;
    return any;
}

// The pass of a round over the points: each projected onto the line,
// weighted (w, 1..padded, 0 for the sample left out and the padding), and
// its terms added to the sums. Returns the first point (1..n) whose
// projection is 0 or below, with that projection (its weight and those
// after it 0), or 0. The points are taken in blocks: the terms of a block
// are formed kLanes points at a time, then added to the sums point by
// point, in order, so that every sum is the one a loop over the points
// forms (a term of weight 0 adds nothing).
template <bool Duplicate, int kPower>
int Pass(const WeightedDemingColumns& c, int without, const RoundShared& s, double exponent, double* w,
         RoundSums& t, double& xHatOut, double& yHatOut)
{
    constexpr int kLanes = WeightedDemingColumns::kLanes;
    constexpr int kBlock = 64 * kLanes;
    enum Term { kW, kWu, kWv, kWuu, kWvv, kWuv, kWxx, kWyy, kWxy, kTerms };
    alignas(32) double terms[kTerms][kBlock];
    Lanes bad{};
    const double inverseQ = 1 / s.q;
    const LaneWeighting<Lanes> weighting(c, without, s, exponent);
    const auto put = [&terms](Term term, int at, const Lanes& v) { std::memcpy(&terms[term][at], &v, sizeof v); };
    for (int base = 0; base < c.padded; base += kBlock) {
        const int end = std::min(base + kBlock, c.padded);
        for (int k = base; k < end; k += kLanes) {
            const size_t at = static_cast<size_t>(k);
            Lanes weight, u, v;
            weighting.Weigh<kPower>(at, weight, u, v, bad);
            std::memcpy(w + 1 + at, &weight, sizeof weight);
            const Lanes wu = weight * u, wv = weight * v;
            const int b = k - base;
            put(kW, b, weight);
            put(kWu, b, wu);
            put(kWv, b, wv);
            put(kWuu, b, wu * u);
            put(kWvv, b, wv * v);
            put(kWuv, b, wu * v);
            if constexpr (Duplicate) {
                Lanes dx, dy;
                std::memcpy(&dx, c.dx.data() + at, sizeof dx);
                std::memcpy(&dy, c.dy.data() + at, sizeof dy);
                const Lanes wdx = weight * dx, wdy = weight * dy;
                put(kWxx, b, wdx * dx);
                put(kWyy, b, wdy * dy);
                put(kWxy, b, wdx * dy);
            }
        }
        const int last = std::min(end, c.n) - base;
        for (int b = 0; b < last; ++b) {
            t.sw += terms[kW][b];
            t.su += terms[kWu][b];
            t.sv += terms[kWv][b];
            t.suu += terms[kWuu][b];
            t.svv += terms[kWvv][b];
            t.suv += terms[kWuv][b];
            if constexpr (Duplicate) {
                t.dxx += terms[kWxx][b];
                t.dyy += terms[kWyy][b];
                t.dxy += terms[kWxy][b];
            }
        }
    }
    if (!AnyLane(bad))
        return 0;
    for (int i = 1; i <= c.n; ++i) {
        if (i == without)
            continue;
        const size_t at = static_cast<size_t>(i - 1);
        double u = 0, v = 0, xHat = 0, yHat = 0;
        Project(c.x[at], c.y[at], s, inverseQ, u, v, xHat, yHat);
        if (!(xHat > 0) || !(yHat > 0)) {
            xHatOut = xHat;
            yHatOut = yHat;
            for (int k = i; k <= c.padded; ++k)
                w[k] = 0;
            return i;
        }
    }
    return 0;
}

// The sums of a round whose weights `w` are formed, again, about the
// weighted means of the points, formed from the points themselves and
// written to meanX, meanY.
RoundSums SumsAboutWeightedMeans(const WeightedDemingColumns& c, int without, const double* w, double& meanX,
                                 double& meanY)
{
    double sw = 0, swx = 0, swy = 0;
    for (int i = 1; i <= c.n; ++i) {
        if (i == without)
            continue;
        const size_t at = static_cast<size_t>(i - 1);
        sw += w[i];
        swx += w[i] * c.x[at];
        swy += w[i] * c.y[at];
    }
    meanX = swx / sw;
    meanY = swy / sw;
    RoundSums t;
    for (int i = 1; i <= c.n; ++i) {
        if (i == without)
            continue;
        const size_t at = static_cast<size_t>(i - 1);
        const double weight = w[i], u = c.x[at] - meanX, v = c.y[at] - meanY;
        AddTerms(t, weight, u, v, c.dx[at], c.dy[at]);
    }
    return t;
}

template <bool Duplicate>
int PassBy(const WeightedDemingColumns& c, int without, const RoundShared& s, double exponent, double* w,
           RoundSums& t, double& xHat, double& yHat)
{
    if (exponent == 2)
        return Pass<Duplicate, 2>(c, without, s, exponent, w, t, xHat, yHat);
    if (exponent == 1)
        return Pass<Duplicate, 1>(c, without, s, exponent, w, t, xHat, yHat);
    if (exponent == 0)
        return Pass<Duplicate, 0>(c, without, s, exponent, w, t, xHat, yHat);
    return Pass<Duplicate, kAnyPower>(c, without, s, exponent, w, t, xHat, yHat);
}

// The pass of a round over the points `c` (padded) into w (1..padded).
int PassOver(const WeightedDemingColumns& c, int without, const RoundShared& s, double exponent, double* w,
             RoundSums& t, double& xHat, double& yHat)
{
    return c.duplicate ? PassBy<true>(c, without, s, exponent, w, t, xHat, yHat)
                       : PassBy<false>(c, without, s, exponent, w, t, xHat, yHat);
}

// The pass of a refit's round over the points of vectors V: as Pass,
// without the weights, each weight with one division (LaneWeighting), each
// sum formed in kParts parts (part p of the points p, p + kParts, ...),
// added in order at the end: the same sums bit for bit whether V holds
// kLanes doubles (two vectors a part's block) or kParts. False where a
// projection is 0 or below.
template <bool Duplicate, int kPower, class V>
bool RefitPass(const WeightedDemingColumns& c, int without, const RoundShared& s, double exponent, RoundSums& t)
{
    constexpr int kWidth = kWidthOf<V>;
    constexpr int kParts = WeightedDemingColumns::kParts;
    constexpr int kVectors = kParts / kWidth;
    static_assert(kVectors * kWidth == kParts, "whole vectors a block of parts");
    const LaneWeighting<V> weighting(c, without, s, exponent);
    // The vector that holds the sample left out; from `padding` on, vectors
    // hold padding.
    const int leftOut = without >= 1 ? (without - 1) / kWidth * kWidth : -1;
    const int padding = c.n / kWidth * kWidth;
    V bad{}, sw[kVectors] = {}, su[kVectors] = {}, sv[kVectors] = {}, suu[kVectors] = {}, svv[kVectors] = {},
             suv[kVectors] = {}, dxx[kVectors] = {}, dyy[kVectors] = {}, dxy[kVectors] = {};
    for (int block = 0; block < c.padded; block += kParts) {
        for (int g = 0; g < kVectors; ++g) {
            const int k = block + g * kWidth;
            const size_t at = static_cast<size_t>(k);
            V weight, u, v;
            if (k == leftOut || k >= padding)
                weighting.template Weigh<kPower, false, true>(at, weight, u, v, bad);
            else
                weighting.template Weigh<kPower, true, true>(at, weight, u, v, bad);
            const V wu = weight * u, wv = weight * v;
            sw[g] += weight;
            su[g] += wu;
            sv[g] += wv;
            suu[g] += wu * u;
            svv[g] += wv * v;
            suv[g] += wu * v;
            if constexpr (Duplicate) {
                V dx, dy;
                std::memcpy(&dx, c.dx.data() + at, sizeof dx);
                std::memcpy(&dy, c.dy.data() + at, sizeof dy);
                const V wdx = weight * dx, wdy = weight * dy;
                dxx[g] += wdx * dx;
                dyy[g] += wdy * dy;
                dxy[g] += wdx * dy;
            }
        }
    }
    if (AnyLane(bad))
        return false;
    const auto whole = [](const V (&parts)[kVectors]) {
        double sum = 0;
        for (int g = 0; g < kVectors; ++g)
            for (int l = 0; l < kWidth; ++l)
                sum += parts[g][l];
        return sum;
    };
    t.sw = whole(sw);
    t.su = whole(su);
    t.sv = whole(sv);
    t.suu = whole(suu);
    t.svv = whole(svv);
    t.suv = whole(suv);
    t.dxx = whole(dxx);
    t.dyy = whole(dyy);
    t.dxy = whole(dxy);
    return true;
}

template <bool Duplicate, class V>
bool RefitPassBy(const WeightedDemingColumns& c, int without, const RoundShared& s, double exponent, RoundSums& t)
{
    if (exponent == 2)
        return RefitPass<Duplicate, 2, V>(c, without, s, exponent, t);
    if (exponent == 1)
        return RefitPass<Duplicate, 1, V>(c, without, s, exponent, t);
    if (exponent == 0)
        return RefitPass<Duplicate, 0, V>(c, without, s, exponent, t);
    return RefitPass<Duplicate, kAnyPower, V>(c, without, s, exponent, t);
}

// Whether a refit's passes take kParts points a vector: where the processor
// has AVX2 (its vector instructions of four doubles), unless the tests ask
// for two.
std::atomic<bool> gWideRefitPasses{true};

#if defined(__x86_64__) && defined(__GNUC__)
// The pass of wide vectors, made with AVX2 (every call in it made part of it).
__attribute__((target("avx2"), flatten)) bool WideRefitPass(const WeightedDemingColumns& c, int without,
                                                           const RoundShared& s, double exponent, RoundSums& t)
{
    return c.duplicate ? RefitPassBy<true, WideLanes>(c, without, s, exponent, t)
                       : RefitPassBy<false, WideLanes>(c, without, s, exponent, t);
}

bool WideVectors()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 && gWideRefitPasses.load(std::memory_order_relaxed);
}
#endif

// The pass of a refit's round, in the widest vectors the processor has.
bool RefitPassOver(const WeightedDemingColumns& c, int without, const RoundShared& s, double exponent, RoundSums& t)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (WideVectors())
        return WideRefitPass(c, without, s, exponent, t);
#endif
    return c.duplicate ? RefitPassBy<true, Lanes>(c, without, s, exponent, t)
                       : RefitPassBy<false, Lanes>(c, without, s, exponent, t);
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

WeightedDemingColumns::WeightedDemingColumns(const WeightedDemingPoints& p)
    : n(p.n), padded((p.n + kParts - 1) / kParts * kParts), duplicate(p.Duplicate()),
      x(static_cast<size_t>(padded), 1.0), y(static_cast<size_t>(padded), 1.0),
      dx(static_cast<size_t>(padded), 0.0), dy(static_cast<size_t>(padded), 0.0)
{
    for (int i = 1; i <= n; ++i) {
        const size_t at = static_cast<size_t>(i - 1);
        if (duplicate)
            PointOf<true>(p, i, x[at], y[at], dx[at], dy[at]);
        else
            PointOf<false>(p, i, x[at], y[at], dx[at], dy[at]);
    }
}

namespace {

// The points' columns as `p` comes with them, or, where it comes without
// them (or with those of other points), formed into `own`. p must Hold.
const WeightedDemingColumns& ColumnsOf(const WeightedDemingPoints& p,
                                       std::unique_ptr<const WeightedDemingColumns>& own)
{
    if (p.columns && p.columns->n == p.n && p.columns->duplicate == p.Duplicate())
        return *p.columns;
    own = std::make_unique<const WeightedDemingColumns>(p);
    return *own;
}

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

// Sums about means that the round's weighted means lie far from (a start
// line through means an outlier drags, which its weight then all but leaves
// out) keep the spread about the weighted means only as the difference of
// two sums far larger, and the weighted means only as the start's means plus
// a move that has lost as many digits: true where that difference keeps
// less than half the digits of double precision, and the means and the sums
// about them are to be formed again from the points and their weights.
bool SpreadLost(const RoundSums& t)
{
    if (!(t.sw > 0) || !WdFinite({t.sw, t.su, t.sv, t.suu, t.svv}))
        return false;
    const double du = t.su / t.sw, dv = t.sv / t.sw;
    const auto lost = [](double about, double whole) { return !(about > 0x1p-26 * whole); };
    return lost(t.suu - t.su * du, t.suu) || lost(t.svv - t.sv * dv, t.svv);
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
    std::unique_ptr<const WeightedDemingColumns> own;
    const WeightedDemingColumns* c = &ColumnsOf(p, own);
    w.assign(static_cast<size_t>(c->padded) + 1, 0.0);
    RoundSums t;
    double xHat = 0, yHat = 0;
    const int projected = PassOver(*c, p.without, s, exponent, w.data(), t, xHat, yHat);
    w.resize(static_cast<size_t>(p.n) + 1);
    if (projected != 0) {
        if (failure) {
            failure->sample = projected;
            failure->inX = !(xHat > 0);
            failure->projected = failure->inX ? xHat : yHat;
        }
        return WdFail(why, "the projection of a point onto the line lies at 0 or below, where it cannot be weighted");
    }
    if (SpreadLost(t))
        t = SumsAboutWeightedMeans(*c, p.without, w.data(), s.meanX, s.meanY);
    return FinishRound(t, s, p.Duplicate(), line, r, why);
}

// The round from the common line on all points, its weights and sums.
struct WeightedFirstRounds::Whole {
    explicit Whole(const WeightedDemingPoints& p) : columns(ColumnsOf(p, own)) {}
    std::unique_ptr<const WeightedDemingColumns> own; // where the points come without them
    const WeightedDemingColumns& columns;
    RoundShared shared{};
    RoundSums sums;
    // The sums of squares of x and y about the weighted means of all points
    // and the root of their product, beside which a refit's sums are kept.
    double sxx = 0, syy = 0, spread = 0;
    std::vector<double> w;
};

WeightedFirstRounds::WeightedFirstRounds(const WeightedDemingPoints& p, float truncationLimit, float exponent,
                                         const WeightedDemingLine& line)
{
    if (!p.Hold() || p.n < 2)
        return;
    auto whole = std::make_unique<Whole>(p);
    if (!Share(line, truncationLimit, exponent, whole->shared))
        return;
    whole->w.assign(static_cast<size_t>(whole->columns.padded) + 1, 0.0);
    double xHat = 0, yHat = 0;
    const int projected =
        PassOver(whole->columns, 0, whole->shared, exponent, whole->w.data(), whole->sums, xHat, yHat);
    const RoundSums& t = whole->sums;
    if (projected != 0 || !WdFinite({t.sw, t.su, t.sv, t.suu, t.svv, t.suv, t.dxx, t.dyy, t.dxy}))
        return;
    whole->sxx = t.suu - t.su * t.su / t.sw;
    whole->syy = t.svv - t.sv * t.sv / t.sw;
    whole->spread = std::sqrt(whole->sxx * whole->syy);
    whole_ = std::move(whole);
}

WeightedFirstRounds::~WeightedFirstRounds() = default;

bool WeightedFirstRounds::Without(int j, WeightedDemingLine& end) const
{
    if (!whole_ || j < 1 || j > whole_->columns.n)
        return false;
    const Whole& a = *whole_;
    const WeightedDemingColumns& c = a.columns;
    const size_t at = static_cast<size_t>(j - 1);
    const double dx = c.dx[at], dy = c.dy[at];
    const double w = a.w[at + 1], u = c.x[at] - a.shared.meanX, v = c.y[at] - a.shared.meanY;
    // What is left of a sum after point j's term is taken away is lost to
    // the rounding of the sum when it is this small beside it: such a round
    // is made from the points.
    const auto kept = [](double left, double whole) {
        return whole == 0 ? left == 0 : std::fabs(left) > 0x1p-24 * std::fabs(whole);
    };
    RoundSums t = a.sums;
    AddTerms(t, -w, u, v, dx, dy);
    const RoundSums& s = a.sums;
    // The sums about the means of the points left, compared with those of
    // all: Sxx' = suu' - su'^2 / sw'.
    const double sxx = t.suu - (t.sw != 0 ? t.su * t.su / t.sw : 0), syy = t.svv - (t.sw != 0 ? t.sv * t.sv / t.sw : 0);
    const double sxy = t.suv - (t.sw != 0 ? t.su * t.sv / t.sw : 0);
    if (!kept(t.sw, s.sw) || !kept(sxx, a.sxx) || !kept(syy, a.syy) || !kept(sxy, a.spread) ||
        !kept(t.dxx, s.dxx) || !kept(t.dyy, s.dyy))
        return false;
    double r = 0;
    WeightedDemingLine line;
    if (!FinishRound(t, a.shared, c.duplicate, line, r, nullptr))
        return false;
    end = line;
    return true;
}

namespace {

using RefitPosition = RefitSettling::Position;

// The position of a line (RefitSettling): its slope, its height at x0 and
// lambda.
RefitPosition PositionOf(const WeightedDemingLine& line, double x0)
{
    return {line.slope, line.meanY + line.slope * (x0 - line.meanX), line.lambda};
}

// The line of a position: through (x0, its height).
WeightedDemingLine LineOf(const RefitPosition& at, double x0) { return {at[0], x0, at[1], at[2]}; }

bool FinitePosition(const RefitPosition& at) { return WdFinite({at[0], at[1], at[2]}); }

// One round of a refit over the points `c` but sample `without`, from
// `line` to its end in `line`, keeping no weights: false where it fails, or
// where its sums about the means it starts from keep too few digits of the
// spread (forming them again takes the weights).
bool RefitRound(const WeightedDemingColumns& c, int without, float truncationLimit, float exponent,
                WeightedDemingLine& line)
{
    RoundShared s{};
    if (!Share(line, truncationLimit, exponent, s))
        return false;
    RoundSums t;
    if (!RefitPassOver(c, without, s, exponent, t) || SpreadLost(t))
        return false;
    double r = 0;
    return FinishRound(t, s, c.duplicate, line, r, nullptr);
}

// The inverse of the matrix m (kCoordinates square, the first `size` rows
// and columns; the rest the identity's), by Gauss-Jordan elimination with
// the largest pivot. False where it is singular.
using RefitMatrix = std::array<RefitPosition, RefitSettling::kCoordinates>;
bool Inverted(RefitMatrix m, int size, RefitMatrix& inverse)
{
    constexpr int kSize = RefitSettling::kCoordinates;
    RefitMatrix out{};
    for (size_t i = 0; i < kSize; ++i)
        out[i][i] = 1;
    for (int col = 0; col < size; ++col) {
        const size_t c = static_cast<size_t>(col);
        size_t pivot = c;
        for (size_t row = c + 1; row < static_cast<size_t>(size); ++row)
            if (std::fabs(m[row][c]) > std::fabs(m[pivot][c]))
                pivot = row;
        if (!(std::fabs(m[pivot][c]) > 0))
            return false;
        std::swap(m[pivot], m[c]);
        std::swap(out[pivot], out[c]);
        const double divisor = m[c][c];
        for (size_t k = 0; k < kSize; ++k) {
            m[c][k] /= divisor;
            out[c][k] /= divisor;
        }
        for (size_t row = 0; row < static_cast<size_t>(size); ++row) {
            if (row == c)
                continue;
            const double factor = m[row][c];
            for (size_t k = 0; k < kSize; ++k) {
                m[row][k] -= factor * m[c][k];
                out[row][k] -= factor * out[c][k];
            }
        }
    }
    for (const RefitPosition& row : out)
        if (!WdFinite({row[0], row[1], row[2]}))
            return false;
    inverse = out;
    return true;
}

} // namespace

// What the steps of every refit share: the points, the weighting, the line
// on all samples, the inverse of (I - J) and the units of the settling.
struct WeightedJackknifeRefits::Steps {
    std::unique_ptr<const WeightedDemingColumns> own; // where the points come without them
    const WeightedDemingColumns* columns = nullptr;
    float truncationLimit = 0, exponent = 0;
    int coordinates = 2; // lambda a coordinate of duplicate data only
    double x0 = 0;       // where the height of a position is taken
    RefitPosition whole{}; // the line on all samples
    RefitPosition scale{}; // its coordinates' sizes, in which `inverse` is formed
    RefitMatrix inverse{}; // of (I - J), J scaled so
    RefitPosition units{};

    // The step from `at`, where a round from `at` ends at `end`.
    RefitPosition StepFrom(const RefitPosition& at, const RefitPosition& end) const
    {
        RefitPosition move{}, step{};
        for (size_t i = 0; i < move.size(); ++i)
            move[i] = scale[i] > 0 ? (end[i] - at[i]) / scale[i] : 0;
        for (size_t i = 0; i < step.size(); ++i) {
            double sum = 0;
            for (size_t k = 0; k < move.size(); ++k)
                sum += inverse[i][k] * move[k];
            step[i] = sum * scale[i];
        }
        return step;
    }
};

WeightedJackknifeRefits::WeightedJackknifeRefits(const WeightedDemingPoints& p, float truncationLimit,
                                                 float exponent, const WeightedDemingLine& line)
    : firsts_(p, truncationLimit, exponent, line)
{
    if (!p.Hold() || p.n < 2 || p.without != 0)
        return;
    auto steps = std::make_unique<Steps>();
    Steps& s = *steps;
    s.columns = &ColumnsOf(p, s.own);
    s.truncationLimit = truncationLimit;
    s.exponent = exponent;
    s.coordinates = p.Duplicate() ? 3 : 2;
    s.x0 = line.meanX;
    s.whole = PositionOf(line, s.x0);
    const size_t used = static_cast<size_t>(s.coordinates);
    for (size_t i = 0; i < used; ++i) {
        s.scale[i] = std::fabs(s.whole[i]);
        if (!(s.scale[i] > 0) || !std::isfinite(s.scale[i]))
            return;
    }
    // J by central differences: rounds on all samples from the line moved
    // by 2^-17 of each coordinate either way, scaled by the coordinates'
    // sizes. Where a round fails or J is not well below 1 (rounds that close
    // in by less than half), the steps are the rounds' moves themselves.
    RefitMatrix derivative{};
    bool formed = true;
    for (size_t k = 0; k < used && formed; ++k) {
        const double delta = 0x1p-17 * s.scale[k];
        RefitPosition ends[2];
        for (int side = 0; side < 2 && formed; ++side) {
            RefitPosition from = s.whole;
            from[k] += side == 0 ? delta : -delta;
            WeightedDemingLine round = LineOf(from, s.x0);
            formed = RefitRound(*s.columns, 0, truncationLimit, exponent, round);
            ends[side] = PositionOf(round, s.x0);
        }
        for (size_t i = 0; i < used && formed; ++i)
            derivative[i][k] = (ends[0][i] - ends[1][i]) / (2 * delta) * s.scale[k] / s.scale[i];
    }
    double largestRow = 0;
    for (size_t i = 0; i < used; ++i) {
        double row = 0;
        for (size_t k = 0; k < used; ++k)
            row += std::fabs(derivative[i][k]);
        largestRow = std::isnan(row) ? HUGE_VAL : std::max(largestRow, row);
    }
    RefitMatrix fromIdentity{};
    for (size_t i = 0; i < used; ++i)
        for (size_t k = 0; k < used; ++k)
            fromIdentity[i][k] = (i == k ? 1 : 0) - (formed && largestRow < 0.5 ? derivative[i][k] : 0);
    if (!Inverted(fromIdentity, s.coordinates, s.inverse))
        return;
    // The refits' spread: the root mean square of their first steps.
    RefitPosition squares{};
    int counted = 0;
    for (int j = 1; j <= p.n; ++j) {
        WeightedDemingLine first;
        if (!firsts_.Without(j, first))
            continue;
        const RefitPosition step = s.StepFrom(s.whole, PositionOf(first, s.x0));
        if (!FinitePosition(step))
            continue;
        for (size_t i = 0; i < used; ++i)
            squares[i] += step[i] * step[i];
        ++counted;
    }
    RefitPosition spread{};
    for (size_t i = 0; i < used; ++i)
        spread[i] = counted > 0 ? std::sqrt(squares[i] / counted) : 0;
    s.units = RefitSettling::Units(spread, s.whole, s.coordinates);
    if (!FinitePosition(s.units))
        return;
    steps_ = std::move(steps);
}

WeightedJackknifeRefits::~WeightedJackknifeRefits() = default;

bool UseWideRefitPasses(bool use) { return gWideRefitPasses.exchange(use); }

bool WeightedJackknifeRefits::Without(int j, double& intercept, double& slope, int* steps) const
{
    if (steps)
        *steps = 0;
    WeightedDemingLine first;
    if (!steps_ || !firsts_.Without(j, first))
        return false;
    const Steps& s = *steps_;
    const auto advance = [&s](RefitPosition& at, const RefitPosition& step) {
        for (size_t i = 0; i < at.size(); ++i)
            at[i] += step[i];
        // Lambda of duplicate data stays above 0, or the projections lose their meaning.
        return FinitePosition(at) && (s.coordinates < 3 || at[2] > 0);
    };
    RefitPosition at = s.whole;
    RefitPosition step = s.StepFrom(at, PositionOf(first, s.x0));
    if (!advance(at, step))
        return false;
    RefitSettling settling(s.units, step);
    for (int count = 1;; ++count) {
        WeightedDemingLine round = LineOf(at, s.x0);
        if (!RefitRound(*s.columns, j, s.truncationLimit, s.exponent, round))
            return false;
        step = s.StepFrom(at, PositionOf(round, s.x0));
        if (!advance(at, step))
            return false;
        const RefitSettling::Verdict verdict = settling.After(count, step);
        if (verdict == RefitSettling::Verdict::kNotSettled)
            return false;
        if (verdict == RefitSettling::Verdict::kSettled) {
            const double a = at[1] - at[0] * s.x0;
            if (!std::isfinite(a))
                return false;
            intercept = a;
            slope = at[0];
            if (steps)
                *steps = count;
            return true;
        }
    }
}

bool FitWeightedDemingFrom(const WeightedDemingPoints& p, float truncationLimit, float exponent,
                           const WeightedDemingLine& start, WeightedDemingFit& fit, int16_t& errorFlag,
                           ProjectedPoint* failure, std::string* cause, const WeightedDemingLine* firstRound)
{
    if (!p.Hold()) {
        errorFlag = 1;
        return false;
    }
    // The points as the rounds read them, formed once for all of them.
    std::unique_ptr<const WeightedDemingColumns> own;
    WeightedDemingPoints points = p;
    points.columns = &ColumnsOf(p, own);
    WeightedDemingLine line = firstRound ? *firstRound : start;
    double r = 0;
    std::vector<double> w;
    int rounds = 0;
    std::string why;
    // One round; false, with why, when it fails.
    const auto made = [&]() {
        ++rounds;
        ProjectedPoint projected;
        if (WeightedDemingRound(points, truncationLimit, exponent, line, r, w, &projected, &why))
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
