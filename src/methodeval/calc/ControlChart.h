#pragma once
// The control chart of a control material: its results against the
// material's assigned mean m and assigned SD s. A negative value marks a
// missing result: it is listed but takes no part in the count of results,
// the observed statistics or the flagging. Warning limits m -/+ 2s are
// reported only; a result beyond a rejection limit m -/+ 3s (strictly) is
// flagged. All limits come from the assigned figures, never the observed.
//
// Reference: Levey, S. and Jennings, E. R. (1950). The use of control charts in the clinical laboratory. Am. J. Clin.
//   Pathol. 20, 1059-1066.
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"

#include <string>
#include <vector>

namespace vq {

// How a control chart ends; every stop but kDone has its message.
enum class ControlChartStatus {
    kDone,
    kFailed,        // "Error occurred in control chart analysis"
    kSampleSize,    // " Sample size < 2: No analysis "
    kNoDispersion,  // " No dispersion in variables: No analysis "
    kNegativeSd,    // " Assigned SD < 0: No analysis "
};

// The message of a stop ("" for kDone).
const char* ControlChartMessage(ControlChartStatus status);

// A point's marker in the chart: none of its own, the missing result's
// (drawn on m, no marker), or beyond a rejection limit.
enum class ControlPointMark { kPlain = 0, kMissing = 1, kRejected = 2 };

struct ControlChart {
    ControlChartStatus status = ControlChartStatus::kFailed;
    int n = 0;          // values listed, missing ones included
    int k = 0;          // results (values >= 0)
    // The assigned figure that is no number when the chart failed on it.
    enum class Unread { kNone, kMean, kSd } unread = Unread::kNone;
    // The figure that overflowed when the chart failed on it, and whether
    // it is formed from the assigned figures (else from the results).
    OverflowStep overflow;
    bool overflowOfAssigned = false;
    // As decided (DecidedFigure.h): the assigned figures as typed, the
    // limits and the observed mean against theirs of the values as typed.
    ResultFigure m, s;
    ResultFigure warningLow, warningHigh;      // m -/+ 2s
    ResultFigure rejectionLow, rejectionHigh;  // m -/+ 3s
    ResultFigure mean, sd;
    // CV% = 100 sd / |mean|; not defined when the observed mean is 0.
    bool cvDefined = false;
    ResultFigure cv;
    // 1-based, index 0 unused: result i beyond a rejection limit.
    std::vector<bool> rejected;
    // 1-based: the plotted y (a missing value on m) and its marker.
    std::vector<double> plotted;
    std::vector<ControlPointMark> marks;
};

// The chart of x(1..n) (1-based) with the assigned mean and SD as the
// worksheet cells hold them (texts). The stops, in order: n = 0 (failed),
// n < 2, all n values equal (missing ones included), fewer than 2 results,
// an assigned mean or SD that is empty or no number (failed), a negative
// assigned SD; then any figure that is not finite (failed, `overflow`).
ControlChart ComputeControlChart(int n, const std::vector<double>& x, const std::string& assignedMean,
                                 const std::string& assignedSd);

} // namespace vq
