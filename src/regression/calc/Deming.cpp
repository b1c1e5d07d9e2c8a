#include "regression/calc/Deming.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/RegressionCommon.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

namespace vq {

namespace {

// A figure stored in T; a value beyond T's range is an overflow.
// The square of a value in double precision.
inline double Square(double v) { return v * v; }

template <class T>
T Held(double v, const char* step)
{
    if constexpr (std::is_same_v<T, float>)
        return CheckFiniteSingle(v, step);
    else
        return CheckFinite(v, step);
}

// Steps from D on: the slope N / (2 lambda Sxy) with N = lambda Syy - Sxx +
// sqrt(D), D = (Sxx - lambda Syy)^2 + 4 lambda Sxy^2, and the intercept.
template <class T>
DemingLine<T> LineFromSums(float sxx, double syy, T sxy, T lambda, T meanX, T meanY)
{
    const double l = lambda;
    const double s = sxy;
    const double d = CheckFinite(Square(static_cast<double>(sxx) - l * syy) + 4 * l * Square(s),
                                 "D = (Sxx - lambda Syy)^2 + 4 lambda Sxy^2");
    if (d < 0)
        throw VbError(kErrInvalidCall);
    const double numerator = CheckFinite(l * syy - static_cast<double>(sxx) + std::sqrt(d), "the slope's numerator");
    const double denominator = CheckFinite(l * s, "lambda Sxy");
    if (denominator == 0)
        throw VbError(kErrDivisionByZero);
    DemingLine<T> line;
    line.slope = Held<T>(numerator / (2 * denominator), "the slope");
    line.intercept = Held<T>(static_cast<double>(meanY) - static_cast<double>(line.slope) * meanX, "the intercept");
    line.meanX = meanX;
    line.meanY = meanY;
    return line;
}

// The points of the two kinds of data, and the two passes of the estimate
// over them, one point at a time: the sums of the first pass give the means
// (and for duplicate data lambda), the second the sums of squares and
// products about them. A count of n points is visited in the order given.
template <class T>
struct SinglePoints {
    const std::vector<T>& x;
    const std::vector<T>& y;
    bool Hold(int n) const { return HoldsIndex(x, n) && HoldsIndex(y, n); }
};

template <class T>
struct DuplicatePoints {
    const std::vector<T>& x1;
    const std::vector<T>& x2;
    const std::vector<T>& y1;
    const std::vector<T>& y2;
    bool Hold(int n) const { return HoldsIndex(x1, n) && HoldsIndex(x2, n) && HoldsIndex(y1, n) && HoldsIndex(y2, n); }
};

template <class T>
struct EstimateSums {
    T sumX = 0, sumY = 0;
    double dx = 0, dy = 0; // duplicate data: sum (x1 - x2)^2, sum (y1 - y2)^2
    T meanX = 0, meanY = 0;
    // Sxx is held in single precision: each addition is rounded to the
    // nearest single before the next one.
    float sxx = 0;
    double syy = 0;
    T sxy = 0;
};

template <class T>
inline void AddFirst(const SinglePoints<T>& p, int i, EstimateSums<T>& s)
{
    s.sumX += p.x[i];
    s.sumY += p.y[i];
}

template <class T>
inline void AddFirst(const DuplicatePoints<T>& p, int i, EstimateSums<T>& s)
{
    s.sumX += p.x1[i] + p.x2[i];
    s.sumY += p.y1[i] + p.y2[i];
    s.dx += Square(static_cast<double>(p.x1[i] - p.x2[i]));
    s.dy += Square(static_cast<double>(p.y1[i] - p.y2[i]));
}

template <class T>
inline void AddSecond(const SinglePoints<T>& p, int i, EstimateSums<T>& s)
{
    const T dx = p.x[i] - s.meanX;
    const T dy = p.y[i] - s.meanY;
    s.sxx = static_cast<float>(static_cast<double>(s.sxx) + Square(static_cast<double>(dx)));
    s.syy += Square(static_cast<double>(dy));
    s.sxy += dx * dy;
}

template <class T>
inline void AddSecond(const DuplicatePoints<T>& p, int i, EstimateSums<T>& s)
{
    const T a1 = p.x1[i] - s.meanX, a2 = p.x2[i] - s.meanX;
    const T b1 = p.y1[i] - s.meanY, b2 = p.y2[i] - s.meanY;
    s.sxx = static_cast<float>(static_cast<double>(s.sxx) +
                               (Square(static_cast<double>(a1)) + Square(static_cast<double>(a2))));
    s.syy += Square(static_cast<double>(b1)) + Square(static_cast<double>(b2));
    s.sxy += a1 * b1 + a2 * b2;
}

// Between the passes, for n points: the means; for duplicate data also
// lambda, written as soon as it is formed.
template <class T>
void SetMeans(const SinglePoints<T>&, int n, EstimateSums<T>& s, T&)
{
    s.meanX = Held<T>(static_cast<double>(Held<T>(s.sumX, "the sum of x")) / n, "the mean of x");
    s.meanY = Held<T>(static_cast<double>(Held<T>(s.sumY, "the sum of y")) / n, "the mean of y");
}

template <class T>
void SetMeans(const DuplicatePoints<T>&, int n, EstimateSums<T>& s, T& lambda)
{
    s.meanX = Held<T>(static_cast<double>(Held<T>(s.sumX, "the sum of x")) / (2.0 * n), "the mean of x");
    s.meanY = Held<T>(static_cast<double>(Held<T>(s.sumY, "the sum of y")) / (2.0 * n), "the mean of y");
    CheckFinite(s.dx, "the sum of squared differences of the x replicates");
    if (CheckFinite(s.dy, "the sum of squared differences of the y replicates") == 0)
        throw VbError(kErrDivisionByZero);
    lambda = Held<T>(s.dx / s.dy, "lambda");
}

template <class T>
DemingLine<T> LineFromSecondSums(const EstimateSums<T>& s, T lambda)
{
    // A sum that overflowed once stays infinite; one whose squares vanish
    // below single precision has lost its value (x varies: the run checked).
    const char* const sxx = "the sum of squares of x about its mean";
    CheckFiniteSingle(s.sxx, sxx);
    if (std::fabs(s.sxx) < std::numeric_limits<float>::min())
        throw VbError::Underflow(sxx);
    CheckFinite(s.syy, "the sum of squares of y about its mean");
    return LineFromSums<T>(s.sxx, s.syy, Held<T>(s.sxy, "the sum of products of x and y about their means"), lambda,
                           s.meanX, s.meanY);
}

// The estimate on the points 1..n, without sample `without` (0: none): n
// - 1 samples then, in their order.
template <class T, class Points>
bool Estimate(const Points& p, int n, T& lambda, DemingLine<T>& line, int16_t& errorFlag, OverflowStep* overflow,
              int without = 0)
{
    try {
        if (n < 1 || !p.Hold(n) || (without != 0 && (without < 1 || without > n)))
            throw VbError(kErrSubscript);
        EstimateSums<T> s;
        for (int i = 1; i <= n; ++i) {
            if (i != without)
                AddFirst(p, i, s);
        }
        SetMeans(p, without != 0 ? n - 1 : n, s, lambda);
        for (int i = 1; i <= n; ++i) {
            if (i != without)
                AddSecond(p, i, s);
        }
        line = LineFromSecondSums(s, lambda);
        return true;
    } catch (const VbError& e) {
        if (overflow)
            *overflow = FailedStep(e);
        errorFlag = 1;
        return false;
    }
}

// The points of a sample, each in turn to f(x, y); the sum of squared
// differences of its replicates.
template <class T, class F>
inline void ForPoints(const SinglePoints<T>& p, int i, F f)
{
    f(static_cast<double>(p.x[i]), static_cast<double>(p.y[i]));
}

template <class T, class F>
inline void ForPoints(const DuplicatePoints<T>& p, int i, F f)
{
    f(static_cast<double>(p.x1[i]), static_cast<double>(p.y1[i]));
    f(static_cast<double>(p.x2[i]), static_cast<double>(p.y2[i]));
}

template <class T>
inline void ReplicateDifferences(const SinglePoints<T>&, int, double&, double&)
{
}

template <class T>
inline void ReplicateDifferences(const DuplicatePoints<T>& p, int i, double& dx, double& dy)
{
    dx = Square(static_cast<double>(p.x1[i]) - static_cast<double>(p.x2[i]));
    dy = Square(static_cast<double>(p.y1[i]) - static_cast<double>(p.y2[i]));
}

// The moments of all points in double precision: their count, sums and
// means, the sums of squares and products about the means (two passes, so
// that values far from 0 with a small spread keep their digits), and for
// duplicate data the sums of squared replicate differences. The moments
// without one sample follow from them by the updating formulas: with the
// left sample's k points' deviations u, v from the means,
//   mean' = mean - sum u / (N - k),
//   Sxx' = Sxx - sum u^2 - (sum u)^2 / (N - k),
//   Sxy' = Sxy - sum u v - (sum u)(sum v) / (N - k),
// exact but for rounding, which is small beside what is left unless the
// sample carried nearly all of a sum.
struct Moments {
    double count = 0, sumX = 0, sumY = 0, meanX = 0, meanY = 0, sxx = 0, syy = 0, sxy = 0, dx = 0, dy = 0;
};

template <class Points>
Moments FullMoments(const Points& p, int n)
{
    Moments m;
    for (int i = 1; i <= n; ++i) {
        ForPoints(p, i, [&m](double x, double y) {
            m.count += 1;
            m.sumX += x;
            m.sumY += y;
        });
        double dx = 0, dy = 0;
        ReplicateDifferences(p, i, dx, dy);
        m.dx += dx;
        m.dy += dy;
    }
    m.meanX = m.sumX / m.count;
    m.meanY = m.sumY / m.count;
    for (int i = 1; i <= n; ++i) {
        ForPoints(p, i, [&m](double x, double y) {
            const double u = x - m.meanX, v = y - m.meanY;
            m.sxx += u * u;
            m.syy += v * v;
            m.sxy += u * v;
        });
    }
    return m;
}

// What is left of a sum after an update is lost to its rounding when it is
// this small beside the sum (the rounding then reaches about 1e-9 of it):
// such a fit is formed from its points.
constexpr double kUpdateKept = 0x1p-24;

// The moments without sample j; false when the update would lose what is
// left (the fit is then formed from its points).
template <class Points>
bool MomentsWithout(const Points& p, const Moments& all, int j, Moments& m)
{
    double k = 0, sx = 0, sy = 0, su = 0, sv = 0, suu = 0, svv = 0, suv = 0;
    ForPoints(p, j, [&](double x, double y) {
        const double u = x - all.meanX, v = y - all.meanY;
        k += 1;
        sx += x;
        sy += y;
        su += u;
        sv += v;
        suu += u * u;
        svv += v * v;
        suv += u * v;
    });
    double dx = 0, dy = 0;
    ReplicateDifferences(p, j, dx, dy);
    m.count = all.count - k;
    m.sumX = all.sumX - sx;
    m.sumY = all.sumY - sy;
    m.sxx = all.sxx - suu - su * su / m.count;
    m.syy = all.syy - svv - sv * sv / m.count;
    m.sxy = all.sxy - suv - su * sv / m.count;
    m.dx = all.dx - dx;
    m.dy = all.dy - dy;
    const auto kept = [](double left, double whole) {
        return whole == 0 ? left == 0 : std::fabs(left) > kUpdateKept * whole;
    };
    return kept(m.sxx, all.sxx) && kept(m.syy, all.syy) && kept(m.sxy, std::sqrt(all.sxx * all.syy)) &&
           kept(m.dx, all.dx) && kept(m.dy, all.dy);
}

// Whether the figures held in single precision (Sxx; the sums and Sxy of
// single data) lie well inside its range, where their rounding is the
// estimate's: near its ends a fit is formed from its points, so that it
// overflows or vanishes where the estimate does.
template <class T>
bool WellInRange(const Moments& m)
{
    const auto well = [](double v) {
        const double a = std::fabs(v);
        return a == 0 || (a < 0x1p120 && a > 0x1p-118);
    };
    return well(m.sxx) && (!std::is_same_v<T, float> || (well(m.sumX) && well(m.sumY) && well(m.sxy)));
}

// The leave-one-out Deming lines of n samples: each from the moments of all
// samples less those of the sample left out, in O(1), held in the widths
// the estimate holds its figures in (the means, Sxy and lambda in T, Sxx in
// single precision, Syy in double), with the estimate's checks and failures.
// A fit whose update would lose its sums is formed from its points.
template <class T, class Points>
class LinesWithoutOne {
public:
    LinesWithoutOne(const Points& p, int n, T lambda) : p_(p), n_(n), lambda_(lambda), all_(FullMoments(p, n))
    {
        // Points on a line but for rounding: each fit is formed from its
        // points, which gives every refit the line's slope exactly where the
        // estimate does (a jackknife standard error of 0 then tells that the
        // points lie on a line), not the update's rounding.
        onLine_ = all_.sxx * all_.syy - all_.sxy * all_.sxy <= kOnLine * all_.sxx * all_.syy;
    }

    // The line without sample j (1..n) and the lambda it was fitted with;
    // false when that fit fails.
    bool Line(int j, DemingLine<T>& line, T& lambda) const
    {
        lambda = lambda_;
        Moments m;
        if (onLine_ || !MomentsWithout(p_, all_, j, m) || !WellInRange<T>(m)) {
            int16_t flag = 0;
            return Estimate(p_, n_, lambda, line, flag, nullptr, j);
        }
        try {
            EstimateSums<T> s;
            s.sumX = static_cast<T>(m.sumX);
            s.sumY = static_cast<T>(m.sumY);
            s.dx = m.dx;
            s.dy = m.dy;
            SetMeans(p_, n_ - 1, s, lambda);
            s.sxx = static_cast<float>(m.sxx);
            s.syy = m.syy;
            s.sxy = static_cast<T>(m.sxy);
            line = LineFromSecondSums(s, lambda);
            return true;
        } catch (const VbError&) {
            return false;
        }
    }

private:
    // 1 - r^2 at most this: the points lie on a line but for rounding.
    static constexpr double kOnLine = 0x1p-40;

    Points p_;
    int n_;
    T lambda_;
    Moments all_;
    bool onLine_ = false;
};

} // namespace

template <class T>
bool DemingEstimate(int n, const std::vector<T>& x, const std::vector<T>& y, T lambda, DemingLine<T>& line,
                    int16_t& errorFlag, OverflowStep* overflow)
{
    return Estimate(SinglePoints<T>{x, y}, n, lambda, line, errorFlag, overflow);
}

template <class T>
bool DemingEstimateDuplicate(int n, const std::vector<T>& x1, const std::vector<T>& x2, const std::vector<T>& y1,
                             const std::vector<T>& y2, T& lambda, DemingLine<T>& line, int16_t& errorFlag,
                             OverflowStep* overflow)
{
    return Estimate(DuplicatePoints<T>{x1, x2, y1, y2}, n, lambda, line, errorFlag, overflow);
}

namespace {

template <class T, class Points>
std::function<bool(int, DemingLine<T>&, T&)> LinesOf(const Points& p, int n, T lambda)
{
    auto lines = std::make_shared<const LinesWithoutOne<T, Points>>(p, n, lambda);
    return [lines](int j, DemingLine<T>& line, T& l) { return lines->Line(j, line, l); };
}

} // namespace

template <class T>
DemingLinesWithoutOne<T>::DemingLinesWithoutOne(int n, const std::vector<T>& x, const std::vector<T>& y, T lambda)
    : line_(LinesOf(SinglePoints<T>{x, y}, n, lambda))
{
}

template <class T>
DemingLinesWithoutOne<T>::DemingLinesWithoutOne(int n, const std::vector<T>& x1, const std::vector<T>& x2,
                                                const std::vector<T>& y1, const std::vector<T>& y2)
    : line_(LinesOf(DuplicatePoints<T>{x1, x2, y1, y2}, n, T(0)))
{
}

template <class T>
bool DemingLinesWithoutOne<T>::Line(int j, DemingLine<T>& line, T* lambda) const
{
    T l = 0;
    const bool done = line_(j, line, l);
    if (lambda)
        *lambda = l;
    return done;
}

template class DemingLinesWithoutOne<float>;
template class DemingLinesWithoutOne<double>;

namespace {

// The jackknife's refits from the lines without one sample (shared by every
// block; each line is formed on its own).
template <class T>
LineRefitMaker RefitsFrom(std::shared_ptr<const DemingLinesWithoutOne<T>> lines)
{
    return [lines]() -> LineRefit {
        return [lines](int j, double& a, double& b) {
            DemingLine<T> line;
            if (!lines->Line(j, line))
                return false;
            a = line.intercept;
            b = line.slope;
            return true;
        };
    };
}

} // namespace

LineRefitMaker DemingRefitsSingle(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda)
{
    return RefitsFrom(std::make_shared<const DemingLinesWithoutOne<float>>(n, x, y, lambda));
}

LineRefitMaker DemingRefitsDuplicate(int n, const std::vector<double>& x1, const std::vector<double>& x2,
                                     const std::vector<double>& y1, const std::vector<double>& y2)
{
    return RefitsFrom(std::make_shared<const DemingLinesWithoutOne<double>>(n, x1, x2, y1, y2));
}

template bool DemingEstimate<float>(int, const std::vector<float>&, const std::vector<float>&, float,
                                    DemingLine<float>&, int16_t&, OverflowStep*);
template bool DemingEstimate<double>(int, const std::vector<double>&, const std::vector<double>&, double,
                                     DemingLine<double>&, int16_t&, OverflowStep*);
template bool DemingEstimateDuplicate<float>(int, const std::vector<float>&, const std::vector<float>&,
                                             const std::vector<float>&, const std::vector<float>&, float&,
                                             DemingLine<float>&, int16_t&, OverflowStep*);
template bool DemingEstimateDuplicate<double>(int, const std::vector<double>&, const std::vector<double>&,
                                              const std::vector<double>&, const std::vector<double>&, double&,
                                              DemingLine<double>&, int16_t&, OverflowStep*);

ResidualFigures DemingResiduals(int n, const std::vector<double>& x, const std::vector<double>& y, double lambda,
                                double b, const std::vector<double>& e, bool single)
{
    const auto held = [single](double v) { return single ? static_cast<double>(CheckFiniteSingle(v)) : CheckFinite(v); };
    ResidualFigures f;
    f.u = e;
    f.d.assign(static_cast<size_t>(n) + 1, 0.0);
    f.resX.assign(static_cast<size_t>(n) + 1, 0.0);
    const double q = CheckFinite(1 + lambda * b * b);
    for (int i = 1; i <= n; ++i) {
        const double xHat = held(x[i] + CheckedDivide(lambda * b * e[i], q));
        const double yHat = held(y[i] - CheckedDivide(e[i], q));
        const double distance = held(std::sqrt(CheckFinite(Square(x[i] - xHat) + lambda * Square(y[i] - yHat))));
        // A point on the line (e = 0) counts as a positive sign.
        f.d[i] = e[i] >= 0 ? distance : -distance;
        f.resX[i] = held(CheckedDivide(lambda * yHat + xHat, lambda + 1));
    }
    return f;
}

namespace {

// The line on all samples, its lambda and its jackknife standard errors
// into `fit` (untouched when a refit fails).
bool JackknifedLine(int n, double a, double b, double lambda, const LinePoints& at, const LineRefitMaker& make,
                    bool single, LineFit& fit)
{
    LineFit out;
    out.a = a;
    out.b = b;
    out.lambda = lambda;
    if (!JackknifeLine(n, at, make, single, out))
        return false;
    fit = std::move(out);
    return true;
}

// An estimate that failed in a step it names is the run's run-time error,
// naming the step; one that names none is a plain failure.
void ThrowNamedStep(const OverflowStep& step)
{
    if (!step.Named())
        return;
    throw step.underflow ? VbError::Underflow(step.step) : VbError::Overflow(step.step, step.single);
}

RegressionRecipe DemingRecipe()
{
    RegressionRecipe recipe;
    recipe.minimumPairs = 4;
    recipe.standardizeBySdOfScreened = true;
    recipe.tooFewMessage = " n < 4: No regression analysis";
    recipe.notComputedMessage = "  Deming regression analysis could not be computed ";
    return recipe;
}

const char* const kRatioSquareVanishes =
    "The x/y analytical standard deviation ratio is too small: its square, lambda, vanishes in single precision "
    "(below about 1.4E-45), and the slope divides by lambda Sxy.";
const char* const kSlopeNumeratorLost =
    "The x/y analytical standard deviation ratio is too small for these data: the slope's numerator, "
    "lambda Syy - Sxx + sqrt(D) with lambda its square, is lost in rounding and comes out as 0.";
} // namespace

float SquaredSdRatio(float ratio)
{
    const float typed = ratio;
    const double square = static_cast<double>(typed) * typed;
    if (BeyondSingle(square))
        throw RegressionErrorCause{"The square of the SD ratio is beyond the single-precision range."};
    if (typed != 0 && static_cast<float>(square) == 0)
        throw RegressionStop{RegressionStatus::kNotComputed, kRatioSquareVanishes};
    return static_cast<float>(square);
}

namespace {

// The Deming line of points as typed (x(i), y(i)), i = 1..count, with the
// error-variance ratio lambda.
TypedLine DemingLineOfPoints(int count, const std::vector<Reckoned>& x, const std::vector<Reckoned>& y,
                             const Reckoned& lambda)
{
    Reckoned sx, sy;
    for (int i = 1; i <= count; ++i) {
        sx += x[static_cast<size_t>(i)];
        sy += y[static_cast<size_t>(i)];
    }
    const Reckoned mx = sx / Reckoned::Exact(count), my = sy / Reckoned::Exact(count);
    Reckoned sxx, syy, sxy;
    for (int i = 1; i <= count; ++i) {
        const Reckoned u = x[static_cast<size_t>(i)] - mx, v = y[static_cast<size_t>(i)] - my;
        sxx += u * u;
        syy += v * v;
        sxy += u * v;
    }
    return DemingLineAsTyped(sxx, syy, sxy, lambda, mx, my);
}

} // namespace

RegressionRecipe DemingSingleRecipe(float ratio)
{
    RegressionRecipe recipe = DemingRecipe();
    recipe.criticalInSingle = true;
    recipe.singlePrecision = true;
    recipe.fit = [ratio](int n, const std::vector<double>& x, const std::vector<double>& y, const LinePoints& at,
                         LineFit& fit) {
        // lambda = ratio^2, held in single precision; a ratio whose square
        // overflows is a run-time error of the run.
        const float lambda = SquaredSdRatio(ratio);
        const std::vector<float> xs(x.begin(), x.end()), ys(y.begin(), y.end());
        DemingLine<float> line;
        int16_t errorFlag = 0;
        OverflowStep overflow;
        if (!DemingEstimate(n, xs, ys, lambda, line, errorFlag, &overflow)) {
            ThrowNamedStep(overflow);
            return false;
        }
        // x and y covary (lambda Sxy is not 0), so the slope is not 0: a
        // slope of 0 is a numerator lost in rounding beside Sxx.
        if (line.slope == 0)
            throw RegressionStop{RegressionStatus::kNotComputed, kSlopeNumeratorLost};
        return JackknifedLine(n, line.intercept, line.slope, lambda, at, DemingRefitsSingle(n, xs, ys, lambda), true,
                              fit);
    };
    recipe.residuals = [](int n, const std::vector<double>& x, const std::vector<double>& y, const LineFit& fit,
                          const std::vector<double>& e) { return DemingResiduals(n, x, y, fit.lambda, fit.b, e, true); };
    // The line of the points as typed, lambda the square of the ratio typed.
    recipe.typedLine = [ratio](int n, const TypedPoints& p, const LineFit&) {
        const Reckoned typed = Reckoned::Typed(ratio);
        return DemingLineOfPoints(n, p.x, p.y, typed * typed);
    };
    return recipe;
}

RegressionResult AnalyseDemingSingle(int n, const std::vector<double>& x, const std::vector<double>& y,
                                     float ratio, const RegressionOptions& options)
{
    // The data are held in single precision.
    std::vector<double> xs(x), ys(y);
    for (double& v : xs)
        v = std::isfinite(v) ? static_cast<double>(static_cast<float>(v)) : v;
    for (double& v : ys)
        v = std::isfinite(v) ? static_cast<double>(static_cast<float>(v)) : v;
    return RunRegression(n, xs, ys, options, DemingSingleRecipe(ratio));
}

RegressionRecipe DemingDuplicateRecipe(const std::vector<double>& x1, const std::vector<double>& x2,
                                       const std::vector<double>& y1, const std::vector<double>& y2)
{
    RegressionRecipe recipe = DemingRecipe();
    recipe.dfLoss = 3;
    recipe.fit = [x1, x2, y1, y2](int n, const std::vector<double>&, const std::vector<double>&,
                                  const LinePoints& at, LineFit& fit) {
        double lambda = 0;
        DemingLine<double> line;
        int16_t errorFlag = 0;
        OverflowStep overflow;
        if (!DemingEstimateDuplicate(n, x1, x2, y1, y2, lambda, line, errorFlag, &overflow)) {
            ThrowNamedStep(overflow);
            return false;
        }
        // Every refit estimates lambda again from the pairs it keeps.
        return JackknifedLine(n, line.intercept, line.slope, lambda, at, DemingRefitsDuplicate(n, x1, x2, y1, y2),
                              false, fit);
    };
    recipe.residuals = [](int n, const std::vector<double>& x, const std::vector<double>& y, const LineFit& fit,
                          const std::vector<double>& e) { return DemingResiduals(n, x, y, fit.lambda, fit.b, e, false); };
    // The line of every replicate pair as typed, lambda that of the
    // replicates' differences.
    recipe.typedLine = [x1, x2, y1, y2](int n, const TypedPoints&, const LineFit&) {
        const std::vector<Reckoned> a1 = TypedValues(n, x1), a2 = TypedValues(n, x2);
        const std::vector<Reckoned> b1 = TypedValues(n, y1), b2 = TypedValues(n, y2);
        std::vector<Reckoned> x(static_cast<size_t>(2 * n) + 1), y(x.size());
        Reckoned dx, dy;
        for (int i = 1; i <= n; ++i) {
            const size_t at = static_cast<size_t>(i);
            x[at] = a1[at];
            y[at] = b1[at];
            x[at + static_cast<size_t>(n)] = a2[at];
            y[at + static_cast<size_t>(n)] = b2[at];
            dx += (a1[at] - a2[at]) * (a1[at] - a2[at]);
            dy += (b1[at] - b2[at]) * (b1[at] - b2[at]);
        }
        return DemingLineOfPoints(2 * n, x, y, dx / dy);
    };
    return recipe;
}

RegressionResult AnalyseDemingDuplicate(int n, const std::vector<double>& x1, const std::vector<double>& x2,
                                        const std::vector<double>& y1, const std::vector<double>& y2,
                                        const RegressionOptions& options)
{
    // The points, residuals, tests and plots are those of the pair means.
    const bool complete = n >= 0 && x1.size() > static_cast<size_t>(n) && x2.size() > static_cast<size_t>(n) &&
                          y1.size() > static_cast<size_t>(n) && y2.size() > static_cast<size_t>(n);
    const std::vector<double> x = complete ? PairMeans(n, x1, x2) : std::vector<double>();
    const std::vector<double> y = complete ? PairMeans(n, y1, y2) : std::vector<double>();
    RegressionOptions withTyped = options;
    if (complete)
        withTyped.typed = TypedPairMeans(n, x1, x2, y1, y2, false);
    return RunRegression(n, x, y, withTyped, DemingDuplicateRecipe(x1, x2, y1, y2));
}

} // namespace vq
