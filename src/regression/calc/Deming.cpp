#include "regression/calc/Deming.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/RegressionCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// The estimate on the points 1..n.
template <class T, class Points>
bool Estimate(const Points& p, int n, T& lambda, DemingLine<T>& line, int16_t& errorFlag, OverflowStep* overflow)
{
    try {
        if (n < 1 || !p.Hold(n))
            throw VbError(kErrSubscript);
        EstimateSums<T> s;
        for (int i = 1; i <= n; ++i)
            AddFirst(p, i, s);
        SetMeans(p, n, s, lambda);
        for (int i = 1; i <= n; ++i)
            AddSecond(p, i, s);
        line = LineFromSecondSums(s, lambda);
        return true;
    } catch (const VbError& e) {
        if (overflow)
            *overflow = FailedStep(e);
        errorFlag = 1;
        return false;
    }
}

// The estimates on the points 1..n without point j + k, lane k = 0..L-1,
// side by side: each lane meets its points in the order and with the
// operations of Estimate, so each gives what Estimate gives on its points,
// while the L chains of sums run at once.
template <int L, class T, class Points>
void EstimateLanes(const Points& p, int n, int j, T lambda[], DemingLine<T> line[], bool done[])
{
    EstimateSums<T> s[L];
    const auto pass = [&](auto add) {
        for (int i = 1; i < j; ++i) {
            for (int k = 0; k < L; ++k)
                add(i, s[k]);
        }
        for (int k = 0; k < L; ++k) {
            for (int i = j; i < j + L; ++i) {
                if (i != j + k)
                    add(i, s[k]);
            }
        }
        for (int i = j + L; i <= n; ++i) {
            for (int k = 0; k < L; ++k)
                add(i, s[k]);
        }
    };
    pass([&p](int i, EstimateSums<T>& sums) { AddFirst(p, i, sums); });
    bool meansSet[L] = {};
    for (int k = 0; k < L; ++k) {
        try {
            SetMeans(p, n - 1, s[k], lambda[k]);
            meansSet[k] = true;
        } catch (const VbError&) {
        }
    }
    pass([&p](int i, EstimateSums<T>& sums) { AddSecond(p, i, sums); });
    for (int k = 0; k < L; ++k) {
        if (!meansSet[k])
            continue;
        try {
            line[k] = LineFromSecondSums(s[k], lambda[k]);
            done[k] = true;
        } catch (const VbError&) {
        }
    }
}

// The lanes from j on, as many as the points leave (at most kLeaveOutLanes).
template <class T, class Points>
int EstimateLeavingOut(const Points& p, int n, int j, T lambda[], DemingLine<T> line[], bool done[])
{
    for (int k = 0; k < kLeaveOutLanes; ++k)
        done[k] = false;
    if (j < 1 || j > n || !p.Hold(n))
        return 0;
    const int lanes = std::min(kLeaveOutLanes, n - j + 1);
    switch (lanes) {
    case 1:
        EstimateLanes<1>(p, n, j, lambda, line, done);
        break;
    case 2:
        EstimateLanes<2>(p, n, j, lambda, line, done);
        break;
    case 3:
        EstimateLanes<3>(p, n, j, lambda, line, done);
        break;
    default:
        EstimateLanes<4>(p, n, j, lambda, line, done);
        break;
    }
    return lanes;
}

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

int DemingEstimatesLeavingOut(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda, int j,
                              DemingLine<float> line[], bool done[])
{
    float lambdas[kLeaveOutLanes];
    for (float& l : lambdas)
        l = lambda;
    return EstimateLeavingOut(SinglePoints<float>{x, y}, n, j, lambdas, line, done);
}

int DemingEstimatesDuplicateLeavingOut(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                       const std::vector<float>& y1, const std::vector<float>& y2, int j,
                                       float lambda[], DemingLine<float> line[], bool done[])
{
    return EstimateLeavingOut(DuplicatePoints<float>{x1, x2, y1, y2}, n, j, lambda, line, done);
}

int DemingEstimatesDuplicateLeavingOut(int n, const std::vector<double>& x1, const std::vector<double>& x2,
                                       const std::vector<double>& y1, const std::vector<double>& y2, int j,
                                       double lambda[], DemingLine<double> line[], bool done[])
{
    return EstimateLeavingOut(DuplicatePoints<double>{x1, x2, y1, y2}, n, j, lambda, line, done);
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
        // The refits several at a time (the same figures as one at a time).
        const auto refits = [&]() -> LineRefit {
            return [&xs, &ys, n, lambda, lines = LeaveOutLines<float>()](int j, double& a, double& b) mutable {
                const DemingLine<float>* line = lines.For(j, [&](DemingLine<float> formed[], bool done[]) {
                    return DemingEstimatesLeavingOut(n, xs, ys, lambda, j, formed, done);
                });
                if (!line)
                    return false;
                a = line->intercept;
                b = line->slope;
                return true;
            };
        };
        return JackknifedLine(n, line.intercept, line.slope, lambda, at, refits, true, fit);
    };
    recipe.residuals = [](int n, const std::vector<double>& x, const std::vector<double>& y, const LineFit& fit,
                          const std::vector<double>& e) { return DemingResiduals(n, x, y, fit.lambda, fit.b, e, true); };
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
        const auto refits = [&]() -> LineRefit {
            return [&x1, &x2, &y1, &y2, n, lines = LeaveOutLines<double>()](int j, double& a, double& b) mutable {
                const DemingLine<double>* line = lines.For(j, [&](DemingLine<double> formed[], bool done[]) {
                    return DemingEstimatesDuplicateLeavingOut(n, x1, x2, y1, y2, j, lines.lambda, formed, done);
                });
                if (!line)
                    return false;
                a = line->intercept;
                b = line->slope;
                return true;
            };
        };
        return JackknifedLine(n, line.intercept, line.slope, lambda, at, refits, false, fit);
    };
    recipe.residuals = [](int n, const std::vector<double>& x, const std::vector<double>& y, const LineFit& fit,
                          const std::vector<double>& e) { return DemingResiduals(n, x, y, fit.lambda, fit.b, e, false); };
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
    return RunRegression(n, x, y, options, DemingDuplicateRecipe(x1, x2, y1, y2));
}

} // namespace vq
