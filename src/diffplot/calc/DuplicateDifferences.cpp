/*
 * Runs the difference-plot analysis of duplicate data in single precision. Each sample's two
 * replicates are averaged into X and Y. The run stops on too few sets, non-finite means or no
 * dispersion in x, then describes the absolute differences and, when every replicate is above 0,
 * the relative ones. Each scale goes through Describe, which chains PairPoints, ScaleAsTyped,
 * DecideScaleValues and DescribeScale. r.reached advances after each finished part, so an early
 * return marks exactly what may be written. The relative pass reuses r.a, which is restored
 * afterwards.
 */
#include "diffplot/calc/DuplicateDifferences.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/TypedFigures.h"

#include <cmath>
#include <exception>
#include <limits>

namespace vq {

namespace {

// The means are 1-based like the inputs; slot 0 stays 0.
std::vector<float> Means(int n, const std::vector<float>& u, const std::vector<float>& v)
{
    std::vector<float> m(static_cast<size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        m[i] = (u[i] + v[i]) / 2.0f;
    return m;
}

// The replicate means as typed: each formed from its two replicates.
std::vector<Reckoned> TypedMeans(int n, const std::vector<float>& u, const std::vector<float>& v)
{
    return TypedPairMeanValues(n, TypedValues(n, u), TypedValues(n, v));
}

// The figures of one scale, each value decided (`shown`); false stops the
// run with the analysis's error.
bool Describe(DuplicateDiffAnalysis& r, DiffScale scale, std::vector<float>& v, ScaleFigures<float>& f,
              const TypedPairs& pairs, const ColumnValue& farthest, std::vector<ResultFigure>& shown)
{
    // A false here leaves r.overflow as it was; the caller shows only the analysis's error.
    if (!PairPoints(r.n, r.X, r.Y, scale, r.a, v))
        return false;
    // This catches sums beyond float range, e.g. replicate means of 3e38 and 3e38 whose sum
    // overflows to infinity.
    if (!AllFinite(r.n, r.a) || !AllFinite(r.n, v)) {
        r.overflow = {"an average or difference of the replicate means", true};
        return false;
    }
    const TypedScale typed = ScaleAsTyped(r.n, pairs, scale);
    // Deciding first puts a 0 into v wherever the typed difference is 0, before any figure is
    // formed from v.
    shown = DecideScaleValues(r.n, typed, v);
    f = DescribeScale(r.n, r.a, v, r.limit, ScreenOrder::kBeforeSpreadCheck, typed, "the differences", farthest);
    // A failed screening returns true here with stage kSpread; the caller's check for kComplete
    // then stops the run with this step named.
    r.overflow = f.overflow;
    return f.stage != ScaleStage::kFailed;
}

} // namespace

DuplicateDiffAnalysis AnalyseDuplicateDifferences(int n, const std::vector<std::string>& ids,
                                                  const std::vector<float>& x1, const std::vector<float>& x2,
                                                  const std::vector<float>& y1, const std::vector<float>& y2,
                                                  const DiffOptions& options, const ColumnValue& farthest,
                                                  const TypedPairs* held)
{
    DuplicateDiffAnalysis r;
    // A too-short run returns with reached kNone and r.n left 0.
    if (n < 3) {
        r.message = kDiffTooFewSamples;
        r.dataCause = DataCause::kTooFewValues;
        return r;
    }
    r.n = n;
    r.ids = ids;
    // ids is padded or cut to n + 1 slots to match the 1-based arrays.
    r.ids.resize(static_cast<size_t>(n) + 1);
    int nonPositive = 0;
    for (int i = 1; i <= n; ++i) {
        // The count is taken before averaging; any replicate at or below 0 later skips the
        // relative part.
        if (x1[i] <= 0 || x2[i] <= 0 || y1[i] <= 0 || y2[i] <= 0)
            ++nonPositive;
    }
    r.X = Means(n, x1, x2);
    r.Y = Means(n, y1, y2);
    const TypedPairs pairs{TypedMeans(n, x1, x2), TypedMeans(n, y1, y2)};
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
    // Every x mean is one value; the run stops with no chart.
    if (hi == lo) {
        r.message = " No dispersion in x: No analysis ";
        r.dataCause = DataCause::kNoDispersion;
        return r;
    }
    r.limit = options.outlierLimit;

    if (!Describe(r, DiffScale::kAbsolute, r.d, r.absolute, pairs, farthest, r.shownD)) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kAbsoluteChart;
    // The figures of X are formed again into r's own fields; the earlier pass kept them in locals
    // for the dispersion check only.
    if (!DescriptiveStatsNamingOverflow(n, r.X, r.xMean, r.xSd, r.xMin, r.xMax, r.overflow, "x") ||
        !DescriptiveStatsNamingOverflow(n, r.Y, r.yMean, r.ySd, r.yMin, r.yMax, r.overflow, "y")) {
        r.message = kDiffPlotError;
        return r;
    }
    r.xShown = DecidePairColumn(n, r.X, pairs.X, r.xMean, r.xSd);
    r.yShown = DecidePairColumn(n, r.Y, pairs.Y, r.yMean, r.ySd);
    // The averages listed, and the least and largest of them, as the
    // worksheet holds the replicates where that is given.
    const bool heldGiven = held && held->X.size() > static_cast<size_t>(n) && held->Y.size() > static_cast<size_t>(n);
    const TypedPairs& listed = heldGiven ? *held : pairs;
    // Only the least and largest take the held values; the mean and SD stay decided against the
    // means formed from the replicates.
    if (heldGiven) {
        const PairColumnFigures xListed = DecidePairColumn(n, r.X, listed.X, r.xMean, r.xSd);
        const PairColumnFigures yListed = DecidePairColumn(n, r.Y, listed.Y, r.yMean, r.ySd);
        r.xShown.minimum = xListed.minimum;
        r.xShown.maximum = xListed.maximum;
        r.yShown.minimum = yListed.minimum;
        r.yShown.maximum = yListed.maximum;
    }
    r.shownX.assign(static_cast<size_t>(n) + 1, ResultFigure());
    r.shownY.assign(static_cast<size_t>(n) + 1, ResultFigure());
    for (int i = 1; i <= n; ++i) {
        r.shownX[i] = DecideHeld(r.X[i], listed.X[static_cast<size_t>(i)]);
        r.shownY[i] = DecideHeld(r.Y[i], listed.Y[static_cast<size_t>(i)]);
    }
    r.reached = DuplicateStage::kAbsoluteHeader;
    // Differences that are one in single precision may differ as the
    // worksheet holds the replicates: the note then says so.
    // (The relative differences vary exactly where (y - x) / (x + y) does.)
    bool differAsHeld = false, relativeDifferAsHeld = false;
    if (heldGiven) {
        std::vector<Reckoned> d(static_cast<size_t>(n) + 1), q(static_cast<size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) {
            const Reckoned& x = held->X[static_cast<size_t>(i)];
            const Reckoned& y = held->Y[static_cast<size_t>(i)];
            d[static_cast<size_t>(i)] = y - x;
            q[static_cast<size_t>(i)] = (y - x) / (x + y);
        }
        differAsHeld = VariesAsTyped(n, d);
        relativeDifferAsHeld = VariesAsTyped(n, q);
    }
    // LeaveOutSpread moves kZeroSpread to kComplete so the next check passes, while a kSpread left
    // by a failed screening still stops the run.
    if (r.absolute.stage == ScaleStage::kZeroSpread) {
        LeaveOutSpread(r.absolute, n, r.d, r.limit);
        r.note = NoSpreadNote(true, false, differAsHeld, relativeDifferAsHeld);
    }
    if (r.absolute.stage != ScaleStage::kComplete) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kAbsolute;
    // The run ends at kAbsolute with no message, so the absolute results stand alone.
    if (nonPositive > 0) {
        r.relativeSkipped = true;
        return r;
    }

    // PairPoints overwrites r.a on the relative pass, so a copy is taken and restored after it.
    std::vector<float> absoluteAverages = r.a;
    const bool described = Describe(r, options.relativeScale, r.q, r.relative, pairs, farthest, r.shownQ);
    r.a = absoluteAverages; // the same averages on both scales
    if (!described) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kRelativeChart;
    if (r.relative.stage == ScaleStage::kZeroSpread) {
        LeaveOutSpread(r.relative, n, r.q, r.limit);
        // The note is rebuilt to cover both scales when the absolute one also had no spread.
        r.note = NoSpreadNote(r.absolute.noSpread, true, differAsHeld, relativeDifferAsHeld);
    }
    if (r.relative.stage != ScaleStage::kComplete) {
        r.message = kDiffPlotError;
        return r;
    }
    r.reached = DuplicateStage::kComplete;
    return r;
}

} // namespace vq
