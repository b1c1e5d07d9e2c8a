#include "refint/RefIntervalNonpar.h"

#include "platform/basic/MessageLines.h"
#include "platform/basic/VbError.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/RunStop.h"
#include "refint/NonparametricOptionsDialog.h"
#include "refint/RefIntervalReport.h"
#include "refint/calc/BootstrapEstimates.h"
#include "refint/calc/NonparEstimates.h"
#include "windows/WatchedComputation.h"

#include <exception>

namespace vq {

namespace {

const char* const kHalfLabel = "  Analyte: ";
const char* const kPlusOneLabel = " Variable:";

NonparReportTexts SimpleTexts(RankRule rule)
{
    if (rule == RankRule::kHalf)
        return {kHalfLabel, "  Simple nonparametric procedure (default)",
                "  Percentiles as (2.5/100)N+0.5 and (97.5/100)N+0.5"};
    return {kPlusOneLabel, "  Simple nonparametric procedure ", "  Percentiles as (2.5/100)(N+1) and (97.5/100)(N+1)"};
}

NonparReportTexts BootstrapTexts(RankRule rule)
{
    if (rule == RankRule::kHalf)
        return {kHalfLabel, "  Bootstrap nonparametric procedure ",
                "  Bootstraps of (2.5/100)N+0.5 and (97.5/100)N+0.5"};
    return {kPlusOneLabel, "  Bootstrap nonparametric procedure ",
            "  Bootstraps of (2.5/100)(N+1) and (97.5/100)(N+1)"};
}

// The message of a procedure that failed; where its rank rule needs more
// values than the column holds, the cause names the column and that count.
bool StopVariant(const std::string& message, const NamedColumn& column, int n, RankRule rule, bool bootstrap)
{
    const int fewest = FewestValuesForRanks(rule, !bootstrap);
    if (n >= fewest)
        return StopRun(message);
    return StopRun(WithCauseInstead(
        message, TooFewValuesForLine(column, n,
                                     std::string(RankRuleName(rule)) + " needs at least " + std::to_string(fewest))));
}

// One procedure: false, its message shown, when it failed; false with no
// message when the user cancelled its computation.
bool RunVariant(const NonparOptions& o, VaSpread& grid, const QString& name, const NamedColumn& column, int n,
                const std::vector<float>& x, const std::vector<double>& typed, RefLimits& limits)
{
    const bool bootstrap =
        o.variant == NonparVariant::kBootstrapHalf || o.variant == NonparVariant::kBootstrapPlusOne;
    const RankRule rule = o.variant == NonparVariant::kSimpleHalf || o.variant == NonparVariant::kBootstrapHalf
                              ? RankRule::kHalf
                              : RankRule::kPlusOne;
    std::string message;
    if (!bootstrap) {
        NonparEstimate e;
        if (!RefIntervalNonparSimple(n, x, typed, rule, e, message))
            return StopVariant(message, column, n, rule, false);
        WriteNonparReport(grid, SimpleTexts(rule), name, n, typed[1], typed[n], e.median, e.limits);
        limits = e.limits;
        return true;
    }
    // Its replications take long at large data: a Cancel stops the run
    // before its first figure, with no box.
    BootstrapFigures f;
    bool computed = false;
    if (!RunWatchedComputation(QStringLiteral("Computing the bootstrap reference limits..."),
                               [&] { computed = BootstrapPercentiles(n, x, o.replications, rule, f, message); }))
        return false;
    if (!computed)
        return StopVariant(message, column, n, rule, true);
    const RefLimits l = BootstrapLimits(f);
    WriteNonparReport(grid, BootstrapTexts(rule), name, n, typed[1], typed[n], f.median, l);
    limits = l;
    return true;
}

} // namespace

void RefIntervalNonpar(VaSpread& grid, const QString& variableName, const NamedColumn& column, int n,
                       const std::vector<float>& values, const std::vector<double>& typed, RefLimits& limits,
                       int16_t& errorFlag)
{
    try {
        // Created with its defaults when the user never opened it.
        auto* dialog = Forms::Get<NonparametricOptionsDialog>();
        // A variant that fails has shown its message: one failure, one box.
        if (!dialog) {
            errorFlag = 1;
            StopRun("Error");
        } else if (!RunVariant(dialog->Options(), grid, variableName, column, n, values, typed, limits)) {
            errorFlag = 1;
        }
    } catch (const VbError&) {
        errorFlag = 1;
        StopRun("Error");
    }
}

} // namespace vq
