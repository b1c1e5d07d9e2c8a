/*
 * Computes the figures of one difference-plot scale from paired values held in 1-based arrays.
 * PairPoints forms each pair's average and difference. ScaleAsTyped rebuilds both from the values
 * as typed, and DecideScaleValues settles each difference against that rebuild. DescribeScale then
 * forms the mean, SD, t-test, interval, correlation and outlier screening, stopping at the first
 * stage that fails. A caller turns a kZeroSpread result into a finished one with LeaveOutSpread
 * and words the run's note with NoSpreadNote. AgreementProportionTest stands apart, giving a
 * verdict from n and the percentage outside the limits.
 */
#include "diffplot/calc/DifferenceScale.h"

#include "platform/basic/Convert.h"
#include "stats/ColumnCause.h"
#include "stats/Correlation.h"
#include "stats/Descriptive.h"
#include "stats/Significance.h"
#include "stats/LibMessage.h"
#include "stats/TQuantile.h"
#include "stats/TypedFigures.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vq {

// The leading and trailing blanks in these texts are part of the messages shown.
const char* const kDiffPlotError = "Error occurred in Difference Plot analysis";
const char* const kDiffTooFewSamples = " n < 3: No analysis ";
const char* const kDiffAllEqualLine = "All differences are equal: their SD is 0.";
const char* const kDiffAllRelativeEqualLine = "All relative differences are equal: their SD is 0.";

template <class T>
bool AllFinite(int n, const std::vector<T>& v)
{
    // Index 0 is never read, so v needs at least n + 1 elements; an n of 0 or less returns true.
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(v[i]))
            return false;
    }
    return true;
}

template <class T>
bool PairPoints(int n, const std::vector<T>& x, const std::vector<T>& y, DiffScale scale, std::vector<T>& a,
                std::vector<T>& v)
{
    // Both outputs restart with one unused slot so that each push_back lands pair i at index i; on
    // an early false they hold only the pairs before the failing one.
    a.assign(1, T(0));
    v.assign(1, T(0));
    for (int i = 1; i <= n; ++i) {
        const T avg = PairAverage(x[i], y[i]);
        // A zero average would make PairDifference divide by zero on a relative scale, e.g. x =
        // -3, y = 3 gives an average of 0; the absolute scale never divides, so it passes.
        if (scale != DiffScale::kAbsolute && avg == T(0))
            return false;
        a.push_back(avg);
        v.push_back(PairDifference(x[i], y[i], avg, scale));
    }
    return true;
}

namespace {

// Screens v(1..n) in single precision; false when a value does not fit.
template <class T>
bool Screen(int n, const std::vector<T>& v, float limit, OutlierState& o)
{
    // Each value is checked against the single-precision range before the cast, so an out-of-range
    // double yields false instead of becoming an infinite float.
    o.values.assign(static_cast<size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i) {
        if (BeyondSingle(static_cast<double>(v[i])))
            return false;
        o.values[i] = static_cast<float>(v[i]);
    }
    o.valueCount = n;
    o.limit = limit;
    bool allEqual = true;
    // The scan ends at the first value unlike values[1]; with n = 1 the values count as all equal.
    for (int i = 2; i <= n && allEqual; ++i)
        allEqual = o.values[i] == o.values[1];
    // Equal values have no spread to screen by: the scale stops on its zero
    // SD, which names that cause in the run's one box.
    if (allEqual || !FlagOutliersSD(o)) {
        // The screening failed (all values equal): no sample is flagged.
        o.outlierCount = 0;
        // Flags are reset to n + 1 zeros so readers find none set; the function still returns
        // true, since only a value out of range counts as failure here.
        o.flags.assign(static_cast<size_t>(n) + 1, 0);
    }
    return true;
}

} // namespace

// Each early return leaves f.stage at the last stage reached: kFailed until the descriptive
// statistics and t95 are formed, kSpread or kZeroSpread after them, and kComplete only at the end.
template <class T>
ScaleFigures<T> DescribeScale(int n, const std::vector<T>& a, const std::vector<T>& v, float limit,
                              ScreenOrder order, const TypedScale& typed, const std::string& of,
                              const ColumnValue& farthest)
{
    ScaleFigures<T> f;
    T mean = 0, sd = 0, aMean = 0, aSd = 0, vMin = 0, vMax = 0;
    // A descriptive statistic fails on a sum that overflows: its step named
    // in `overflow`, its message not shown.
    if (!DescriptiveStatsNamingOverflow(n, v, mean, sd, vMin, vMax, f.overflow, of) ||
        !DescriptiveStatsNamingOverflow(n, a, aMean, aSd, f.minAverage, f.maxAverage, f.overflow, "the averages"))
        return f;
    // The mean against that of the values as typed; values all one as
    // typed have no spread.
    f.mean = DecideFigure(static_cast<double>(mean), ReckonedMean(n, typed.v));
    // The SD is decided with whether the typed values vary, so values all one as typed give an SD
    // of exactly 0 even when rounding made the computed SD nonzero.
    f.sd = DecideSpread(static_cast<double>(sd), VariesAsTyped(n, typed.v));
    // t95 uses n - 1 degrees of freedom; if it cannot be formed, f returns still at kFailed.
    if (!TQuantile975(n - 1, f.t95))
        return f;
    // One step name serves both screening positions; it is only stored when Screen returns false.
    const OverflowStep screening{"the outlier screening of " + of, true};
    // Screening first means a scale that then stops at kZeroSpread still carries its outlier
    // state.
    if (order == ScreenOrder::kBeforeSpreadCheck) {
        if (!Screen(n, v, limit, f.outliers)) {
            f.overflow = screening;
            return f;
        }
        f.screened = true;
    }
    f.stage = ScaleStage::kSpread;
    // This tests the decided SD, so rounding noise in the computed SD does not keep the scale
    // going.
    if (f.sd == 0.0) {
        f.stage = ScaleStage::kZeroSpread;
        return f;
    }
    // The figures formed from the decided mean and SD; the interval about
    // the mean shown (DecidedFigure.h: a mean shown as 0 lies no farther
    // from the mean as typed than the one computed).
    f.se = ResultFigure::Derived(f.sd / std::sqrt(static_cast<double>(n)));
    double t = 0;
    (void)SignificanceOfDifference(n - 1, f.mean, f.se, t, f.tClass);
    f.t = ResultFigure::Derived(t);
    // The limits use the SD, not the SE: mean 1, t95 2.1 and sd 0.5 give -0.05 and 2.05.
    f.lower = ResultFigure::Derived(f.mean - f.t95 * f.sd);
    f.upper = ResultFigure::Derived(f.mean + f.t95 * f.sd);
    // size mirrors v's 1-based layout with absolute values, and typedSize does the same for the
    // typed values, so the correlation is of average against magnitude of difference.
    std::vector<T> size(v.size(), T(0));
    std::vector<Reckoned> typedSize(typed.v.size());
    for (int i = 1; i <= n; ++i) {
        size[i] = std::fabs(v[i]);
        typedSize[i] = Abs(typed.v[i]);
    }
    {
        // The correlation's failure told with its cause: differences of
        // one size, or sums too large for the precision they are held in.
        std::string message;
        T r = 0;
        {
            // The first library message raised by the correlation while `held` exists is kept and
            // later reissued with its cause at the LibraryMessage call below.
            const HeldLibraryMessages held;
            f.rComputed = CorrelationCoefficient(n, a, size, r);
            if (!held.Messages().empty())
                message = held.Messages().front();
        }
        // r is decided even when the correlation failed, in which case the computed r is still 0.
        f.r = DecideFigure(static_cast<double>(r), ReckonedCorrelation(n, typed.a, typedSize));
        if (!message.empty()) {
            // The pairs' averages that do not vary, the absolute
            // differences that do not, or both.
            const bool sameAverage = AllValuesEqual(n, a), sameSize = AllValuesEqual(n, size);
            const std::string averages = "every average of x and y is " + ValueText(a[1]);
            const std::string sizes = "every absolute difference is " + ValueText(size[1]);
            // The "E" plus substr(1) swaps the leading lower-case "e" for a capital. E.g. averages
            // all 5 with varying sizes gives "Every average of x and y is 5: they do not vary.";
            // when both vary, an overflow line names `farthest`, marked single precision when T is
            // float.
            const std::string cause =
                sameAverage && sameSize ? "E" + averages.substr(1) + " and " + sizes + ": neither varies."
                : sameAverage           ? "E" + averages.substr(1) + ": they do not vary."
                : sameSize              ? "E" + sizes.substr(1) + ": they do not vary."
                                        : OverflowLine(farthest, "the correlation of the averages and the absolute differences",
                                                       std::is_same_v<T, float>);
            LibraryMessage(WithCauseInstead(message, cause));
        }
    }
    // rClass is only filled when the correlation succeeded, with n - 2 degrees of freedom.
    if (f.rComputed)
        (void)SignificanceOfR(n - 2, f.r, f.rClass);
    // Single data screen here, after the correlation; a failure now returns at kSpread with the
    // correlation figures already set.
    if (order == ScreenOrder::kAfterCorrelation) {
        if (!Screen(n, v, limit, f.outliers)) {
            f.overflow = screening;
            return f;
        }
        f.screened = true;
    }
    f.stage = ScaleStage::kComplete;
    return f;
}

// The same formulas as PairAverage and PairDifference, in Reckoned arithmetic; both vectors have n
// + 1 slots with slot 0 default.
TypedScale ScaleAsTyped(int n, const TypedPairs& pairs, DiffScale scale)
{
    TypedScale t;
    t.a.assign(static_cast<size_t>(n) + 1, Reckoned());
    t.v.assign(static_cast<size_t>(n) + 1, Reckoned());
    const Reckoned two = Reckoned::Exact(2), hundred = Reckoned::Exact(100);
    for (int i = 1; i <= n; ++i) {
        const Reckoned& x = pairs.X[static_cast<size_t>(i)];
        const Reckoned& y = pairs.Y[static_cast<size_t>(i)];
        t.a[i] = (x + y) / two;
        const Reckoned d = y - x;
        if (scale == DiffScale::kAbsolute)
            t.v[i] = d;
        else
            t.v[i] = scale == DiffScale::kPercent ? d / t.a[i] * hundred : d / t.a[i];
    }
    return t;
}

template <class T>
std::vector<ResultFigure> DecideScaleValues(int n, const TypedScale& typed, std::vector<T>& v)
{
    // Slot 0 stays a default ResultFigure; v is rewritten in place, so this must run before
    // DescribeScale reads v.
    std::vector<ResultFigure> decided(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const Reckoned& exact = typed.v[static_cast<size_t>(i)];
        decided[i] = DecideFigure(static_cast<double>(v[i]), exact);
        // Only a value that is 0 as typed goes on as 0; one shown as 0
        // because its rounding outweighs it still counts as computed in the
        // mean, the SD and the screening.
        v[i] = static_cast<T>(OnwardValue(static_cast<double>(v[i]), exact));
    }
    return decided;
}

template <class T>
PairColumnFigures DecidePairColumn(int n, const std::vector<T>& v, const std::vector<Reckoned>& typed, T mean, T sd)
{
    PairColumnFigures f;
    f.mean = DecideFigure(static_cast<double>(mean), ReckonedMean(n, typed));
    f.sd = DecideSpread(static_cast<double>(sd), VariesAsTyped(n, typed));
    // The extremes are found in the held values and then decided against the typed value at the
    // same index; ties keep the first, e.g. v = {_, 3, 1, 1} gives least = 2.
    int least = 1, largest = 1;
    for (int i = 2; i <= n; ++i) {
        if (v[i] < v[least])
            least = i;
        if (v[i] > v[largest])
            largest = i;
    }
    f.minimum = DecideHeld(v[least], typed[static_cast<size_t>(least)]);
    f.maximum = DecideHeld(v[largest], typed[static_cast<size_t>(largest)]);
    return f;
}

// Rewrites a scale that stopped at kZeroSpread: the interval collapses to the mean, the outlier
// state is rebuilt with n values and no flags, overflow is cleared, and stage becomes kComplete so
// the caller's completeness check passes.
template <class T>
void LeaveOutSpread(ScaleFigures<T>& f, int n, const std::vector<T>& v, float limit)
{
    f.noSpread = true;
    f.sd = ResultFigure::Exact(0);
    f.se = ResultFigure::Exact(0);
    f.t = ResultFigure::Exact(0);
    f.tClass.clear();
    f.lower = f.mean;
    f.upper = f.mean;
    f.rComputed = false;
    f.r = ResultFigure::Exact(0);
    f.rClass.clear();
    f.outliers.valueCount = n;
    f.outliers.limit = limit;
    f.outliers.values.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i <= n; ++i)
        f.outliers.values[i] = static_cast<float>(v[i]);
    f.outliers.flags.assign(static_cast<std::size_t>(n) + 1, 0);
    f.outliers.outlierCount = 0;
    f.screened = true;
    f.overflow = {};
    f.stage = ScaleStage::kComplete;
}

// The note names what each scale leaves out (`left`) and then why (`lines`), choosing per scale
// between equal values and values that differ only as held.
std::string NoSpreadNote(bool absolute, bool relative, bool differAsHeld, bool relativeDifferAsHeld)
{
    if (!absolute && !relative)
        return {};
    const char* const left = absolute && relative
                                 ? "the t-test and the correlation of the differences and of the relative differences"
                             : absolute ? "the t-test and the correlation of the differences"
                                        : "the t-test and the correlation of the relative differences";
    const char* const held = " differ, but the single precision the analysis computes in holds them as one: ";
    // Only when both scales agree on that choice is a single shared sentence used; otherwise each
    // scale gets its own sentence.
    if (absolute && relative && differAsHeld == relativeDifferAsHeld)
        return RunNote(left, differAsHeld ? std::string("The differences and the relative differences") + held +
                                                "their SDs are 0."
                                          : "All differences and all relative differences are equal: their SDs are 0.");
    std::string lines;
    if (absolute)
        lines = differAsHeld ? std::string("The differences") + held + "their SD is 0." : kDiffAllEqualLine;
    if (relative)
        lines += std::string(lines.empty() ? "" : " ") +
                 (relativeDifferAsHeld ? std::string("The relative differences") + held + "their SD is 0."
                                       : kDiffAllRelativeEqualLine);
    return RunNote(left, lines);
}

// Below 20 or above 1000 pairs there is no verdict (2). Otherwise the critical percentage comes
// from the band containing n: n = 35 falls in the band from 30 with critical 90, so 12% outside
// leaves 88 within, below 90, giving 1, while 8% outside leaves 92, giving 0.
int AgreementProportionTest(int n, double percentOutside)
{
    if (n < 20 || n > 1000)
        return 2;
    struct Band {
        int from;
        double critical;
    };
    // Lower bounds of the bands of n and the smallest percentage within the
    // limits that still agrees.
    static const Band kBands[] = {{20, 86},  {26, 87},  {30, 90},  {40, 90},  {50, 90},  {60, 90},
                                  {70, 90},  {80, 91},  {90, 91},  {100, 92}, {150, 93}, {200, 93},
                                  {250, 93}, {300, 93}, {400, 93}, {500, 93}};
    // The bands ascend, so the loop ends holding the last band whose lower bound n reaches.
    double critical = kBands[0].critical;
    for (const Band& b : kBands) {
        if (n >= b.from)
            critical = b.critical;
    }
    return 100.0 - percentOutside < critical ? 1 : 0;
}

// Only the float and double forms the header names are instantiated; any other T fails to link.
template bool AllFinite<float>(int, const std::vector<float>&);
template bool AllFinite<double>(int, const std::vector<double>&);
template bool PairPoints<float>(int, const std::vector<float>&, const std::vector<float>&, DiffScale,
                                std::vector<float>&, std::vector<float>&);
template bool PairPoints<double>(int, const std::vector<double>&, const std::vector<double>&, DiffScale,
                                 std::vector<double>&, std::vector<double>&);
template ScaleFigures<float> DescribeScale<float>(int, const std::vector<float>&, const std::vector<float>&, float,
                                                  ScreenOrder, const TypedScale&, const std::string&,
                                                  const ColumnValue&);
template ScaleFigures<double> DescribeScale<double>(int, const std::vector<double>&, const std::vector<double>&,
                                                    float, ScreenOrder, const TypedScale&, const std::string&,
                                                    const ColumnValue&);
template std::vector<ResultFigure> DecideScaleValues<float>(int, const TypedScale&, std::vector<float>&);
template std::vector<ResultFigure> DecideScaleValues<double>(int, const TypedScale&, std::vector<double>&);
template PairColumnFigures DecidePairColumn<float>(int, const std::vector<float>&, const std::vector<Reckoned>&,
                                                   float, float);
template PairColumnFigures DecidePairColumn<double>(int, const std::vector<double>&, const std::vector<Reckoned>&,
                                                    double, double);
template void LeaveOutSpread<float>(ScaleFigures<float>&, int, const std::vector<float>&, float);
template void LeaveOutSpread<double>(ScaleFigures<double>&, int, const std::vector<double>&, float);

} // namespace vq
