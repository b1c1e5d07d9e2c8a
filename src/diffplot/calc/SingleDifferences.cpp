#include "diffplot/calc/SingleDifferences.h"

#include "platform/basic/Convert.h"
#include "stats/TypedFigures.h"
#include "platform/basic/VbError.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"

#include <exception>
#include <limits>

namespace vq {

namespace {

// Counts v against -limit and +limit, two strict tests: a value below the
// lower limit counts once, above the upper limit once (with a negative limit
// both can hold).
int CountOutside(double v, float limit)
{
    const double lo = -static_cast<double>(limit);
    const double hi = static_cast<double>(limit);
    return (v < lo ? 1 : 0) + (v > hi ? 1 : 0);
}

void CountAcceptance(SingleDiffAnalysis& s)
{
    const AcceptanceLimits& L = s.limits;
    int count = 0;
    for (int i = 1; i <= s.n; ++i) {
        switch (L.kind) {
        case LimitKind::kConstant:
            count += CountOutside(s.d[i], L.constant);
            break;
        case LimitKind::kPercentage:
        case LimitKind::kMixed:
            if (L.kind == LimitKind::kMixed && s.a[i] <= static_cast<double>(L.divisionPoint))
                count += CountOutside(s.d[i], L.constant);
            else
                count += CountOutside(s.r[i], s.relativeLimit);
            break;
        }
    }
    s.countOutside = count;
    s.percentOutside = ResultFigure::Derived(static_cast<double>(count) / s.n * 100.0);
    s.verdict = AgreementProportionTest(s.n, s.percentOutside);
}

} // namespace

SingleDiffAnalysis AnalyseSingleDifferences(int n, const std::vector<double>& x, const std::vector<double>& y,
                                            const DiffOptions& options, const AcceptanceChoice& choice)
{
    SingleDiffAnalysis s;
    if (n < 3) {
        s.message = kDiffTooFewSamples;
        s.dataCause = DataCause::kTooFewValues;
        return s;
    }
    s.n = n;
    s.X.assign(x.begin(), x.begin() + n + 1);
    s.Y.assign(y.begin(), y.begin() + n + 1);
    for (int i = 1; i <= n; ++i) {
        if (s.X[i] <= 0 || s.Y[i] <= 0) {
            s.message = " Negative or zero numbers occurred: No analysis ";
            s.refusedPair = i;
            return s;
        }
    }
    // A descriptive statistic fails on a sum that overflows: the run's
    // message names its step.
    const auto described = [&s, n](const std::vector<double>& v, const char* of, DiffData data, double& mean,
                                   double& sd, double& minimum, double& maximum) {
        if (DescriptiveStatsNamingOverflow(n, v, mean, sd, minimum, maximum, s.overflow, of))
            return true;
        s.overflowData = data;
        s.message = kDiffPlotError;
        return false;
    };
    if (!described(s.X, "x", DiffData::kX, s.xMean, s.xSd, s.xMin, s.xMax))
        return s;
    if (s.xMin == s.xMax) {
        s.message = " No dispersion in variables: No analysis ";
        s.dataCause = DataCause::kNoDispersion;
        return s;
    }
    std::vector<double> unused;
    (void)PairPoints(n, s.X, s.Y, DiffScale::kAbsolute, s.a, s.d);
    (void)PairPoints(n, s.X, s.Y, options.relativeScale, unused, s.r);
    // Each difference against that of the pair as typed.
    const TypedPairs pairs{TypedValues(n, s.X), TypedValues(n, s.Y)};
    const TypedScale dTyped = ScaleAsTyped(n, pairs, DiffScale::kAbsolute);
    const TypedScale rTyped = ScaleAsTyped(n, pairs, options.relativeScale);
    s.shownD = DecideScaleValues(n, dTyped, s.d);
    s.shownR = DecideScaleValues(n, rTyped, s.r);
    const char* const unfinite = !AllFinite(n, s.a)   ? "an average of x and y"
                                 : !AllFinite(n, s.d) ? "a difference y - x"
                                 : !AllFinite(n, s.r) ? "a relative difference"
                                                      : nullptr;
    if (unfinite) {
        s.overflow = {unfinite, false};
        s.message = kDiffPlotError;
        return s;
    }
    if (!described(s.Y, "y", DiffData::kY, s.yMean, s.ySd, s.yMin, s.yMax))
        return s;
    s.xShown = DecidePairColumn(n, s.X, pairs.X, s.xMean, s.xSd);
    s.yShown = DecidePairColumn(n, s.Y, pairs.Y, s.yMean, s.ySd);
    if (!MinMax(n, s.a, s.minAverage, s.maxAverage)) {
        s.message = kDiffPlotError;
        return s;
    }

    if (choice.chosen) {
        // Limit lines that cannot be drawn stop the run before it writes.
        if (!AcceptanceLinesHeld(choice.limits, options.relativeScale, s.minAverage, s.maxAverage)) {
            s.overflow = {"a position of the limit lines across the averages", true};
            s.message = options.relativeScale == DiffScale::kFraction ? kRelativePlotError : kDiffPlotError;
            return s;
        }
        s.reached = SingleStage::kHeader;
        s.limits = choice.limits;
        s.relativeLimit = options.relativeScale == DiffScale::kPercent ? s.limits.percentage
                                                                       : s.limits.percentage / 100.0f;
        CountAcceptance(s);
        s.reached = SingleStage::kComplete;
        return s;
    }

    const float limit = options.outlierLimit;
    s.reached = SingleStage::kHeader;
    s.absolute = DescribeScale(n, s.a, s.d, limit, ScreenOrder::kAfterCorrelation, dTyped, "the differences");
    s.overflow = s.absolute.overflow;
    if (s.absolute.stage == ScaleStage::kZeroSpread) {
        LeaveOutSpread(s.absolute, n, s.d, limit);
        s.note = NoSpreadNote(true, false);
    }
    if (s.absolute.stage == ScaleStage::kFailed) {
        s.message = kDiffPlotError;
        return s;
    }
    s.reached = SingleStage::kDifferences;
    if (s.absolute.stage != ScaleStage::kComplete) {
        s.message = kDiffPlotError;
        return s;
    }
    s.reached = SingleStage::kAbsolute;
    s.relative = DescribeScale(n, s.a, s.r, limit, ScreenOrder::kAfterCorrelation, rTyped, "the relative differences");
    s.overflow = s.relative.overflow;
    if (s.relative.stage == ScaleStage::kZeroSpread) {
        LeaveOutSpread(s.relative, n, s.r, limit);
        s.note = NoSpreadNote(s.absolute.noSpread, true);
    }
    if (s.relative.stage != ScaleStage::kComplete) {
        s.message = kDiffPlotError;
        return s;
    }
    s.reached = SingleStage::kComplete;
    return s;
}

} // namespace vq
