#include "diffplot/calc/DuplicateDifferences.h"

#include "platform/basic/Convert.h"
#include "platform/basic/FigureRounding.h"
#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"

#include <cmath>
#include <exception>
#include <limits>

namespace vq {

namespace {

std::vector<float> Means(int n, const std::vector<float>& u, const std::vector<float>& v)
{
    std::vector<float> m(static_cast<size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        m[i] = (u[i] + v[i]) / 2.0f;
    return m;
}

// The rounding each replicate mean carries: its replicates' as held in
// single precision, and that of the mean taken of them.
std::vector<double> MeanRoundings(int n, const std::vector<float>& u, const std::vector<float>& v,
                                  const std::vector<float>& m)
{
    std::vector<double> r(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double exact = (static_cast<double>(u[i]) + static_cast<double>(v[i])) / 2;
        r[i] = (HeldRounding(u[i]) + HeldRounding(v[i])) / 2 + std::fabs(static_cast<double>(m[i]) - exact);
    }
    return r;
}

// The figures of one scale; false stops the run with the analysis's error.
bool Describe(DuplicateDiffAnalysis& r, DiffScale scale, std::vector<float>& v, ScaleFigures<float>& f,
              const std::vector<double>& rX, const std::vector<double>& rY, const ColumnValue& farthest)
{
    if (!PairPoints(r.n, r.X, r.Y, scale, r.a, v))
        return false;
    if (!AllFinite(r.n, r.a) || !AllFinite(r.n, v)) {
        r.overflow = {"an average or difference of the replicate means", true};
        return false;
    }
    const std::vector<double> rounding = DecideScaleValues(r.n, r.X, r.Y, rX, rY, scale, v);
    f = DescribeScale(r.n, r.a, v, r.limit, ScreenOrder::kBeforeSpreadCheck, "the differences", farthest, rounding);
    r.overflow = f.overflow;
    return f.stage != ScaleStage::kFailed;
}

} // namespace

DuplicateDiffAnalysis AnalyseDuplicateDifferences(int n, const std::vector<std::string>& ids,
                                                  const std::vector<float>& x1, const std::vector<float>& x2,
                                                  const std::vector<float>& y1, const std::vector<float>& y2,
                                                  const DiffOptions& options, const ColumnValue& farthest)
{
    DuplicateDiffAnalysis r;
    if (n < 3) {
        r.message = kDiffTooFewSamples;
        r.dataCause = DataCause::kTooFewValues;
        return r;
    }
    r.n = n;
    r.ids = ids;
    r.ids.resize(static_cast<size_t>(n) + 1);
    int nonPositive = 0;
    for (int i = 1; i <= n; ++i) {
        if (x1[i] <= 0 || x2[i] <= 0 || y1[i] <= 0 || y2[i] <= 0)
            ++nonPositive;
    }
    r.X = Means(n, x1, x2);
    r.Y = Means(n, y1, y2);
    const std::vector<double> rX = MeanRoundings(n, x1, x2, r.X), rY = MeanRoundings(n, y1, y2, r.Y);
    if (!AllFinite(n, r.X) || !AllFinite(n, r.Y)) {
        r.overflow = {"a mean of two replicates", true};
        r.message = kDiffPlotError;
        return r;
    }
    float mean = 0, sd = 0, lo = 0, hi = 0;
    // A failure of the replicate means' figures is a sum that overflows in
    // single precision, named in r.overflow.
    if (!DescriptiveStatsNamingOverflow(n, r.X, mean, sd, lo, hi, r.overflow, "x")) {
        r.message = kDiffPlotError;
        return r;
    }
    if (hi == lo) {
        r.message = " No dispersion in x: No analysis ";
        r.dataCause = DataCause::kNoDispersion;
        return r;
    }
    r.limit = options.outlierLimit;

    if (!Describe(r, DiffScale::kAbsolute, r.d, r.absolute, rX, rY, farthest)) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kAbsoluteChart;
    if (!DescriptiveStatsNamingOverflow(n, r.X, r.xMean, r.xSd, r.xMin, r.xMax, r.overflow, "x") ||
        !DescriptiveStatsNamingOverflow(n, r.Y, r.yMean, r.ySd, r.yMin, r.yMax, r.overflow, "y")) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kAbsoluteHeader;
    if (r.absolute.stage == ScaleStage::kZeroSpread) {
        LeaveOutSpread(r.absolute, n, r.d, r.limit);
        r.note = RunNote("the t-test and the correlation of the differences", kDiffAllEqualLine);
    }
    if (r.absolute.stage != ScaleStage::kComplete) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kAbsolute;
    if (nonPositive > 0) {
        r.relativeSkipped = true;
        return r;
    }

    std::vector<float> absoluteAverages = r.a;
    const bool described = Describe(r, options.relativeScale, r.q, r.relative, rX, rY, farthest);
    r.a = absoluteAverages; // the same averages on both scales
    if (!described) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kRelativeChart;
    if (r.relative.stage == ScaleStage::kZeroSpread) {
        LeaveOutSpread(r.relative, n, r.q, r.limit);
        r.note = RunNote("the t-test and the correlation of the relative differences", kDiffAllRelativeEqualLine);
    }
    if (r.relative.stage != ScaleStage::kComplete) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kComplete;
    return r;
}

} // namespace vq
