#include "stats/OutlierScreening.h"

#include "platform/basic/Convert.h"
#include "stats/LibMessage.h"

#include <cmath>
#include <limits>
#include <optional>

namespace vq {

namespace {
// The n values screened are all `single` in single precision: "Col. no. 2:
// all 24 values are equal, so their SD is 0."; where they differ as given,
// never called equal: "Col. no. 2: the 3 values differ, but the single
// precision the screening computes in holds every one as -1999995, so
// their SD is 0."
std::string NoSpreadLine(int n, const std::vector<double>& values, float single, const NamedColumn* column)
{
    const bool singleOnly = !AllValuesEqual(n, values);
    const std::string count = std::to_string(n) + " values";
    if (singleOnly)
        return (column ? "Col. no. " + std::to_string(column->column) + ": the " + count
                       : "The " + count + " screened") +
               " differ, but the single precision the screening computes in holds every one as " +
               SingleText(single) + ", so their SD is 0.";
    return (column ? "Col. no. " + std::to_string(column->column) + ": all " + count
                   : "All " + count + " screened") +
           " are equal, so their SD is 0.";
}
} // namespace

float ScreenedValue(double value)
{
    if (BeyondSingle(value))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void ScreenOutliers(OutlierState& state, int n, const std::vector<double>& values, float limit,
                    const std::string& noSpreadCause, const NamedColumn* column, const std::vector<double>* asRead)
{
    state.limit = limit;
    state.valueCount = n;
    state.values.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    // A value beyond single precision becomes an infinity of its sign (the
    // screen then fails on it), never an undefined conversion; the failure
    // names the first such value.
    std::optional<double> beyond;
    int beyondAt = 0;
    for (int i = 1; i <= n; ++i) {
        state.values[i] = ScreenedValue(values[i]);
        if (std::isinf(state.values[i]) && !beyond) {
            beyond = values[i];
            beyondAt = i;
        }
    }
    state.outlierCount = 0;
    std::string message;
    {
        const HeldLibraryMessages held;
        GoOnAfterShownFailure(FlagOutliersSD(state, noSpreadCause));
        if (!held.Messages().empty())
            message = held.Messages().front();
    }
    if (message.empty())
        return;
    if (!beyond && (n < 2 || AllValuesEqual(n, state.values))) {
        // Values without spread: the caller's cause, else what the screen
        // found (equal as given, or only in the precision it works in).
        if (noSpreadCause.empty() && n >= 2)
            message = WithCauseInstead(message, NoSpreadLine(n, values, state.values[1], column));
        LibraryMessage(message);
        return;
    }
    // Values the screen's single-precision sums cannot hold: the first
    // beyond its range, else the one farthest from 0.
    std::string cause;
    if (beyond) {
        cause = column ? BeyondScreenLine({*column, beyondAt, *beyond})
                       : "A value, " + DoubleText(*beyond) +
                             ", is beyond single precision (up to about 3.4E+38), which the outlier screening works in.";
    } else {
        ColumnValue farthest;
        KeepFarthestFromZero(column ? *column : NamedColumn{}, n, asRead ? *asRead : values, farthest);
        if (!column)
            farthest.named.column = 0;
        cause = OverflowLine(farthest, "the outlier screening's sum", true);
    }
    LibraryMessage(WithCauseInstead(message, cause));
}

} // namespace vq
