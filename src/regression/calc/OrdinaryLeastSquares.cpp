#include "regression/calc/OrdinaryLeastSquares.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/calc/RegressionCommon.h"
#include "stats/Correlation.h"
#include "stats/Descriptive.h"
#include "stats/RunsTest.h"
#include "stats/Significance.h"
#include "stats/TQuantile.h"

#include <cmath>

namespace vq {

namespace {

// Standard error of the fitted line at X.
double LineStandardError(int n, double mx, float sxx, double sdyx, double X)
{
    return CheckFinite(std::sqrt(CheckFinite(1.0 / n + std::pow(X - mx, 2) / static_cast<double>(sxx))) * sdyx);
}


const char* const kErrorOccurred = "Error occurred";

} // namespace

bool FitOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y, double xc1,
                             double xc2, const std::vector<double>& p, OlsFit& fit, int16_t& errorFlag)
{
    try {
        if (n < 1 || x.size() <= static_cast<size_t>(n) || y.size() <= static_cast<size_t>(n) ||
            p.size() <= static_cast<size_t>(kBandPositions))
            throw VbError(kErrSubscript);

        double sumX = 0, sumY = 0;
        for (int i = 1; i <= n; ++i) {
            sumX += x[i];
            sumY += y[i];
        }
        const double mx = CheckFinite(sumX / n);
        const double my = CheckFinite(sumY / n);

        // Sxx is held in single precision: each addition is rounded to the
        // nearest single before the next one.
        float sxx = 0;
        double sxy = 0;
        for (int i = 1; i <= n; ++i) {
            sxx = CheckFiniteSingle(static_cast<double>(sxx) + std::pow(x[i] - mx, 2));
            sxy += (x[i] - mx) * (y[i] - my);
        }
        CheckFinite(sxy);
        if (sxx == 0) {
            errorFlag = 1;
            return false;
        }

        OlsFit out;
        out.b = CheckFinite(sxy / static_cast<double>(sxx));
        out.a0 = CheckFinite(my - out.b * mx);

        double ssres = 0;
        for (int i = 1; i <= n; ++i)
            ssres += std::pow(y[i] - (x[i] * out.b + out.a0), 2);
        const double sdyx = std::sqrt(CheckedDivide(ssres, n - 2));

        out.seB = CheckFinite(sdyx / std::sqrt(static_cast<double>(sxx)));
        out.seA0 = LineStandardError(n, mx, sxx, sdyx, 0.0);
        out.seXc1 = LineStandardError(n, mx, sxx, sdyx, xc1);
        out.seXc2 = LineStandardError(n, mx, sxx, sdyx, xc2);
        for (int k = 1; k <= kBandPositions; ++k)
            out.seP[k] = LineStandardError(n, mx, sxx, sdyx, p[k]);
        fit = out;
        return true;
    } catch (const VbError&) {
        errorFlag = 1;
        return false;
    }
}

std::vector<double> PairMeans(int n, const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> m(static_cast<size_t>(n < 0 ? 0 : n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        m[i] = (a.at(i) + b.at(i)) / 2;
    return m;
}

namespace {

// A critical value: the typed value when it lies in [xmin, xmax] (given),
// else the default position (not given). A text that is not a number is a
// run-time error of the analysis.
void CriticalValue(const std::string& text, double xmin, double xmax, double fallback, double& xc, bool& given)
{
    xc = fallback;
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

OlsAnalysis AnalyseOrdinaryLeastSquares(int n, const std::vector<double>& x, const std::vector<double>& y,
                                        const OlsOptions& options)
{
    OlsAnalysis r;
    r.n = n;
    try {
        if (n < 3) {
            r.message = " n < 3: No regression analysis";
            return r;
        }
        CopyPairs(n, x, y, r.x, r.y);

        // Range of x; a library failure leaves both at 0 and so stops here.
        double mean = 0, sd = 0;
        (void)DescriptiveStats(n, r.x, mean, sd, r.xmin, r.xmax);
        if (r.xmax == r.xmin) {
            r.message = " No dispersion of x values: no regression analysis ";
            return r;
        }

        const double range = CheckFinite(r.xmax - r.xmin);
        r.p = BandPositions(r.xmin, r.xmax);

        CriticalValue(options.criticalX1, r.xmin, r.xmax, r.xmin + 0.25 * range, r.xc1, r.xc1Given);
        CriticalValue(options.criticalX2, r.xmin, r.xmax, r.xmin + 0.75 * range, r.xc2, r.xc2Given);

        int16_t errorFlag = 0;
        if (!FitOrdinaryLeastSquares(n, r.x, r.y, r.xc1, r.xc2, r.p, r.fit, errorFlag)) {
            r.message = "  Regression result could not be computed ";
            return r;
        }
        const OlsFit& f = r.fit;
        r.yc1 = CheckFinite(f.a0 + f.b * r.xc1);
        r.yc2 = CheckFinite(f.a0 + f.b * r.xc2);

        (void)CorrelationCoefficient(n, r.x, r.y, r.r);

        if (f.seB == 0) {
            r.message = kErrorOccurred;
            return r;
        }
        r.df = n - 2;
        (void)TQuantile975(r.df, r.t975);
        const CoefficientTest slope = TestCoefficient(f.b, f.seB, 1, r.df, r.t975);
        r.tb = slope.t;
        r.tbClass = slope.tClass;
        r.bLower = slope.lower;
        r.bUpper = slope.upper;
        SignificanceOfR(r.df, r.r, r.rClass);
        r.reached = OlsStage::kSlope;

        r.fitted.assign(static_cast<size_t>(n) + 1, 0.0);
        r.e.assign(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            r.fitted[i] = CheckFinite(f.a0 + f.b * r.x[i]);
            r.e[i] = CheckFinite(r.y[i] - r.fitted[i]);
        }
        double meanE = 0, minE = 0, maxE = 0;
        (void)DescriptiveStats(n, r.e, meanE, r.sdE, minE, maxE);
        r.sdyx = CheckFinite(r.sdE * std::sqrt(static_cast<double>(n - 1) / (n - 2)));
        r.reached = OlsStage::kSdyx;

        int16_t runsFlag = 0;
        const bool runsOk = RunsTest(n, r.e, r.runsClass, runsFlag);
        r.reached = OlsStage::kRuns;

        if (f.seA0 == 0) {
            r.message = kErrorOccurred;
            return r;
        }
        const CoefficientTest intercept = TestCoefficient(f.a0, f.seA0, 0, r.df, r.t975);
        r.ta = intercept.t;
        r.taClass = intercept.tClass;
        r.a0Lower = intercept.lower;
        r.a0Upper = intercept.upper;
        r.reached = OlsStage::kIntercept;

        CheckFinite(r.yc1 - r.xc1);
        CheckFinite(r.yc2 - r.xc2);
        r.reached = OlsStage::kCritical;

        // Ranges of the x-y plot (x as above).
        double minX = 0, maxX = 0, meanY = 0, sdY = 0;
        (void)DescriptiveStats(n, r.x, mean, sd, minX, maxX);
        (void)DescriptiveStats(n, r.y, meanY, sdY, r.ymin, r.ymax);
        r.reached = OlsStage::kLine;

        if (r.sdyx == 0) {
            r.message = kErrorOccurred;
            return r;
        }
        StandardizeResiduals(n, r.e, r.sdyx, r.z, r.zmax);

        // Outliers among the residuals, screened in single precision.
        r.outliers = ScreenResidualOutliers(n, r.e, options.outlierLimit);
        r.reached = OlsStage::kOutliers;

        LineBand band = ConfidenceBand(f.a0, f.b, r.t975, r.p, f.seP);
        r.bandEstimate = std::move(band.estimate);
        r.bandLower = std::move(band.lower);
        r.bandUpper = std::move(band.upper);
        r.bandFinite = band.finite;
        if (options.bandTable && !r.bandFinite)
            throw VbError(kErrOverflow);
        r.reached = OlsStage::kBandTable;

        r.reached = OlsStage::kComplete;
        if (!runsOk)
            r.message = kErrorOccurred;
    } catch (const VbError&) {
        r.message = kErrorOccurred;
    }
    return r;
}

} // namespace vq
