#pragma once
// The figures of one scale of a difference plot (absolute differences,
// relative differences as a fraction or in percent): each sample's average
// and difference, the mean difference with its SD, standard error, t-test
// and 95% interval, the correlation of the size of the difference with the
// average, and the outlier screening of the differences. Shared by the
// analyses of single and of duplicate data; no window code.
//
// Arrays are 1-based (index 0 unused) with the count beside them, as in the
// statistical library (stats/Descriptive.h). Duplicate data are computed in
// single precision (T = float), single data in double (T = double).
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

enum class DiffScale { kAbsolute, kFraction, kPercent };

// The analyses' own messages, blanks included.
extern const char* const kDiffPlotError;      // "Error occurred in Difference Plot analysis"
// The cause lines under kDiffPlotError when a scale's differences are all
// equal (absolute, relative).
extern const char* const kDiffAllEqualLine;
extern const char* const kDiffAllRelativeEqualLine;
extern const char* const kDiffTooFewSamples;  // " n < 3: No analysis "

// What the options dialog gives every difference-plot analysis, as its
// check read it.
struct DiffOptions {
    DiffScale relativeScale = DiffScale::kFraction; // relative differences as a fraction, else percent
    float outlierLimit = 4;                         // SDs
    bool table = false;                             // the table of x, y and differences
};

// The pair's average (x + y) / 2 in the values' precision.
template <class T>
T PairAverage(T x, T y)
{
    return (x + y) / T(2);
}

// The pair's difference on the scale: y - x; (y - x) / a; 100 * ((y - x) / a),
// the quotient first. `a` is the pair's average (not 0 on the relative scales).
template <class T>
T PairDifference(T x, T y, T a, DiffScale scale)
{
    const T d = y - x;
    if (scale == DiffScale::kAbsolute)
        return d;
    const T q = d / a;
    return scale == DiffScale::kPercent ? q * T(100) : q;
}

// True when every v(1..n) is a finite number.
template <class T>
bool AllFinite(int n, const std::vector<T>& v);

// Averages a(1..n) and differences v(1..n) of the pairs on the scale. On the
// relative scales an average of exactly 0 ends the pass: the pairs before it
// are kept and the result is false.
template <class T>
bool PairPoints(int n, const std::vector<T>& x, const std::vector<T>& y, DiffScale scale, std::vector<T>& a,
                std::vector<T>& v);

// When the screening of the differences runs relative to the t-test.
enum class ScreenOrder {
    kBeforeSpreadCheck, // screened before the SD is tested for 0 (duplicate data)
    kAfterCorrelation,  // screened after the correlation (single data)
};

// How far the figures of a scale got.
enum class ScaleStage : int {
    kFailed = 0,   // a descriptive statistic could not be formed (overflow)
    kSpread,       // mean, SD, extent of the averages (and, duplicate, the screening)
    kZeroSpread,   // as kSpread, the SD is exactly 0: the figures stop here
    kComplete,     // t-test, interval, correlation and screening
};

// The figures as the scale decided them (DecidedFigure.h): the mean and the
// correlation against those of the pairs as typed, the SD 0 only where the
// values are all one as typed; the rest formed from them.
template <class T>
struct ScaleFigures {
    ScaleStage stage = ScaleStage::kFailed;
    ResultFigure mean, sd;             // of the differences (divisor n - 1)
    T minAverage = 0, maxAverage = 0;  // extent of the averages
    ResultFigure se, t;                // SE = SD / sqrt(n), t = mean / SE
    std::string tClass;                // significance class of t, n - 1 df
    double t95 = 0;                    // two-sided 5% t for n - 1 df
    ResultFigure lower, upper;         // mean -/+ t95 * SD
    bool rComputed = false;            // false: the correlation failed
    ResultFigure r;                    // correlation of a with |v|
    std::string rClass;                // its class, n - 2 df
    OutlierState outliers;             // the screening of v (single precision)
    bool screened = false;             // the screening ran (successfully or not)
    OverflowStep overflow;             // kFailed, or a screening that failed: the step that overflowed
    // The differences have no spread: SD, SE 0, the interval the mean, no
    // t-test, no correlation and nothing flagged (single data).
    bool noSpread = false;
};

// The figures of the differences v(1..n) at averages a(1..n), outlier limit
// `limit` in SDs. Library procedures show their own messages; a failed
// outlier screening leaves no sample flagged and the figures go on, a failed
// correlation leaves rComputed false. A difference beyond single precision
// cannot be screened: the stage stays kSpread. A descriptive statistic that
// overflows (kFailed) shows no message: `overflow` names its step, and the
// screening's; `of` names the differences ("the differences"). A
// correlation whose sums overflow is told with `farthest`, the cell
// farthest from 0 of the data the pairs come from (column 0: none).
// `typed` holds the averages and values as typed (ScaleAsTyped): before
// anything is formed from them, values that are all one as typed have no
// spread (kZeroSpread); the mean and the correlation are decided against
// theirs.
struct TypedScale;
template <class T>
ScaleFigures<T> DescribeScale(int n, const std::vector<T>& a, const std::vector<T>& v, float limit,
                              ScreenOrder order, const TypedScale& typed, const std::string& of = "the differences",
                              const ColumnValue& farthest = {});

// The pairs as typed (platform/basic/Reckoned.h): X and Y of each, 1..n
// (of duplicate data the replicate means, formed from the replicates).
struct TypedPairs {
    std::vector<Reckoned> X, Y;
};

// Each pair's average and its value on the scale, formed again from the
// pairs as typed, 1..n.
struct TypedScale {
    std::vector<Reckoned> a, v;
};
TypedScale ScaleAsTyped(int n, const TypedPairs& pairs, DiffScale scale);

// Each value v(1..n) of a scale decided against its value as typed; the
// decided figures, 1..n. In v, a value that is 0 as typed (the pair's
// values equal) becomes 0; every other value stays as computed, so that
// the figures formed from v are those of the values computed.
template <class T>
std::vector<ResultFigure> DecideScaleValues(int n, const TypedScale& typed, std::vector<T>& v);

// The figures of the pairs' X or Y (1..n, held as `v`, as typed
// `typed`): the mean against theirs, the SD 0 where they are one value,
// the least and the largest.
struct PairColumnFigures {
    ResultFigure mean, sd, minimum, maximum;
};
template <class T>
PairColumnFigures DecidePairColumn(int n, const std::vector<T>& v, const std::vector<Reckoned>& typed, T mean, T sd);

// A scale whose differences have no spread: its figures stand as far as
// they are defined (the mean, an SD and SE of 0, the interval the mean);
// the t-test and the correlation are left out and nothing is flagged
// (`noSpread`).
template <class T>
void LeaveOutSpread(ScaleFigures<T>& f, int n, const std::vector<T>& v, float limit);

// The one note of a run whose scales' differences have no spread: what is
// left out of each such scale (absolute, relative) and why; "" for none.
// Where the differences (the relative differences) differ as the worksheet
// holds the values (`differAsHeld`, `relativeDifferAsHeld`), the note says
// that single precision holds them as one, never that they are equal.
std::string NoSpreadNote(bool absolute, bool relative, bool differAsHeld = false, bool relativeDifferAsHeld = false);

// The verdict of the agreement proportion test: 0 agrees with at least 95%
// of the observations within the limits, 1 does not, 2 no verdict (fewer
// than 20 or more than 1000 pairs).
int AgreementProportionTest(int n, double percentOutside);

} // namespace vq
