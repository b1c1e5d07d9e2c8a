#include "regression/calc/WeightedLeastSquares.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/RegressionCommon.h"
#include "stats/Descriptive.h"
#include "stats/RunsTest.h"
#include "stats/Significance.h"
#include "stats/TQuantile.h"

#include <cmath>

namespace vq {

namespace {

const char* const kErrorOccurred = "Error occurred";

// Standard error of the fitted line at X: s sqrt(1/Sw + (X - mean)^2 / Sxx).
double LineStandardError(double s, double sw, double mx, float sxx, double X)
{
    const double inner = CheckFinite(1.0 / sw + CheckFinite(std::pow(X - mx, 2)) / static_cast<double>(sxx));
    return CheckFinite(s * std::sqrt(inner));
}

bool Holds(const std::vector<double>& v, int n)
{
    return n >= 0 && v.size() > static_cast<size_t>(n);
}

// A weighting option as the fit reads it; false when it is not a number.
bool ReadSingle(const std::string& text, float& value)
{
    try {
        value = CSng(text);
        return true;
    } catch (const VbError&) {
        return false;
    }
}

} // namespace

bool FitWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y, float exponent,
                             float truncation, double xc1, double xc2, const std::vector<double>& positions,
                             WlsFit& fit, int16_t& errorFlag)
{
    // A flag already set stops the weight loop in its first pass.
    if (errorFlag == 1)
        return false;
    try {
        // With fewer than 3 points the residual SD has no degrees of freedom.
        if (n < 3 || !Holds(x, n) || !Holds(y, n) || positions.size() <= static_cast<size_t>(kBandPositions))
            throw VbError(kErrSubscript);

        WlsFit out;
        out.w.assign(static_cast<size_t>(n) + 1, 0.0);
        const double e = exponent;
        const double limit = truncation;
        for (int i = 1; i <= n; ++i) {
            // x values below the limit are raised to it, for the weight only.
            double xt = x[i];
            if (xt < limit)
                xt = limit;
            if (x[i] < 0 || xt == 0)
                throw VbError(kErrInvalidCall);
            const double power = CheckFinite(std::pow(xt, e));
            out.w[i] = CheckedDivide(1.0, power);
        }

        double sw = 0, swx = 0, swy = 0;
        for (int i = 1; i <= n; ++i) {
            sw += out.w[i];
            swx += out.w[i] * x[i];
            swy += out.w[i] * y[i];
        }
        CheckFinite(sw);
        const double mx = CheckedDivide(CheckFinite(swx), sw);
        const double my = CheckedDivide(CheckFinite(swy), sw);

        // Sxx is held in single precision: each addition is rounded to the
        // nearest single before the next one.
        float sxx = 0;
        double syy = 0, sxy = 0;
        for (int i = 1; i <= n; ++i) {
            sxx = CheckFiniteSingle(static_cast<double>(sxx) + out.w[i] * std::pow(x[i] - mx, 2));
            syy += out.w[i] * std::pow(y[i] - my, 2);
            sxy += out.w[i] * (x[i] - mx) * (y[i] - my);
        }
        CheckFinite(syy);
        CheckFinite(sxy);
        const double product = CheckFinite(static_cast<double>(sxx) * syy);
        if (product <= 0 || sxx <= 0)
            throw VbError(kErrInvalidCall);
        out.r = CheckFinite(sxy / std::sqrt(product));
        out.b = CheckFinite(sxy / static_cast<double>(sxx));
        out.a = CheckFinite(my - out.b * mx);

        double swee = 0;
        for (int i = 1; i <= n; ++i)
            swee += out.w[i] * std::pow(y[i] - (out.b * x[i] + out.a), 2);
        const double s = std::sqrt(CheckedDivide(CheckFinite(swee), n - 2));

        out.seB = CheckFinite(s / std::sqrt(static_cast<double>(sxx)));
        out.seA = LineStandardError(s, sw, mx, sxx, 0.0);
        out.seXc1 = LineStandardError(s, sw, mx, sxx, xc1);
        out.seXc2 = LineStandardError(s, sw, mx, sxx, xc2);
        for (int k = 1; k <= kBandPositions; ++k)
            out.sePositions[k] = LineStandardError(s, sw, mx, sxx, positions[k]);
        fit = std::move(out);
        return true;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

namespace {

// A critical value: the value typed when it lies in [xmin, xmax] (given),
// else 0 and not given. It is read and compared in double precision, so a
// value typed equal to the smallest or largest x is kept. A text that is
// not a number is a run-time error of the analysis.
void CriticalValue(const std::string& text, double xmin, double xmax, double& xc, bool& given)
{
    xc = 0;
    given = false;
    if (text.empty())
        return;
    const double v = CDbl(text);
    if (v < xmin || v > xmax)
        return;
    xc = v;
    given = true;
}

} // namespace

WlsAnalysis AnalyseWeightedLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        const WlsOptions& options, WlsRun run)
{
    WlsAnalysis r;
    r.n = n;
    try {
        if (n < 3) {
            r.message = " n < 3: No regression analysis";
            return r;
        }
        CopyPairs(n, x, y, r.x, r.y);
        if (run == WlsRun::kAnalysis) {
            for (int i = 1; i <= n; ++i) {
                if (r.x[i] <= 0 || r.y[i] <= 0) {
                    r.message = " Negative or zero numbers: No regression analysis ";
                    return r;
                }
            }
        }

        // Range of x; a library failure leaves both at 0 and so stops here.
        double mean = 0, sd = 0;
        (void)DescriptiveStats(n, r.x, mean, sd, r.xmin, r.xmax);
        if (r.xmax == r.xmin) {
            r.message = " No dispersion of x values: no regression analysis ";
            return r;
        }
        r.positions = BandPositions(r.xmin, r.xmax);
        CriticalValue(options.criticalX1, r.xmin, r.xmax, r.xc1, r.xc1Given);
        CriticalValue(options.criticalX2, r.xmin, r.xmax, r.xc2, r.xc2Given);

        // The weighting options are read by the fit: a text that is not a
        // number makes the fit fail.
        int16_t errorFlag = 0;
        bool fitted = false;
        float exponent = 0, truncation = 0;
        if (ReadSingle(options.exponent, exponent) && ReadSingle(options.truncation, truncation)) {
            r.weightingRead = true;
            r.exponent = exponent;
            r.truncation = truncation;
            fitted = FitWeightedLeastSquares(n, r.x, r.y, exponent, truncation, r.xc1, r.xc2, r.positions, r.fit,
                                             errorFlag);
        }
        if (!fitted) {
            r.message = "  Weighted l-s regression analysis could not be computed ";
            return r;
        }
        const WlsFit& f = r.fit;
        if (r.xc1Given)
            r.yc1 = CheckFinite(f.a + f.b * r.xc1);
        if (r.xc2Given)
            r.yc2 = CheckFinite(f.a + f.b * r.xc2);

        if (f.seB == 0) {
            r.message = kErrorOccurred;
            return r;
        }
        r.df = n - 2;
        (void)TQuantile975(r.df, r.t975);
        const CoefficientTest slope = TestCoefficient(f.b, f.seB, 1, r.df, r.t975);
        r.tB = slope.t;
        r.tBClass = slope.tClass;
        r.bLower = slope.lower;
        r.bUpper = slope.upper;
        SignificanceOfR(r.df, f.r, r.rClass);

        r.fitted.assign(static_cast<size_t>(n) + 1, 0.0);
        r.e.assign(static_cast<size_t>(n) + 1, 0.0);
        r.u.assign(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            r.fitted[i] = CheckFinite(f.b * r.x[i] + f.a);
            r.e[i] = CheckFinite(r.y[i] - r.fitted[i]);
            r.u[i] = CheckFinite(std::sqrt(f.w[i]) * r.e[i]);
        }
        double meanU = 0, sdU = 0, minU = 0, maxU = 0;
        (void)DescriptiveStats(n, r.u, meanU, sdU, minU, maxU);
        r.sdyxFactor = CheckFinite(sdU * std::sqrt(static_cast<double>(n - 1) / (n - 2)));

        int16_t runsFlag = 0;
        const bool runsOk = RunsTest(n, r.u, r.runsClass, runsFlag);
        r.reached = WlsStage::kSlope;

        if (f.seA == 0) {
            r.message = kErrorOccurred;
            return r;
        }
        const CoefficientTest intercept = TestCoefficient(f.a, f.seA, 0, r.df, r.t975);
        r.tA = intercept.t;
        r.tAClass = intercept.tClass;
        r.aLower = intercept.lower;
        r.aUpper = intercept.upper;
        r.reached = WlsStage::kIntercept;

        CheckFinite(r.yc1 - r.xc1);
        CheckFinite(r.yc2 - r.xc2);
        r.reached = WlsStage::kCritical;

        // Ranges of the x-y plot.
        double minX = 0, maxX = 0, meanY = 0, sdY = 0;
        (void)DescriptiveStats(n, r.x, mean, sd, minX, maxX);
        (void)DescriptiveStats(n, r.y, meanY, sdY, r.ymin, r.ymax);
        r.reached = WlsStage::kLine;

        if (r.sdyxFactor == 0) {
            r.message = kErrorOccurred;
            return r;
        }
        StandardizeResiduals(n, r.u, r.sdyxFactor, r.stres, r.maxAbsStres);

        // Outliers among the weighted residuals, screened in single precision.
        r.outliers = ScreenResidualOutliers(n, r.u, options.outlierLimit);
        r.reached = WlsStage::kOutliers;

        LineBand band = ConfidenceBand(f.a, f.b, r.t975, r.positions, f.sePositions);
        r.bandEstimate = std::move(band.estimate);
        r.bandLower = std::move(band.lower);
        r.bandUpper = std::move(band.upper);
        r.bandFinite = band.finite;
        if (options.bandTable && !r.bandFinite)
            throw VbError(kErrOverflow);

        r.reached = WlsStage::kComplete;
        if (!runsOk)
            r.message = kErrorOccurred;
    } catch (const VbError&) {
        r.message = kErrorOccurred;
    }
    return r;
}

} // namespace vq
