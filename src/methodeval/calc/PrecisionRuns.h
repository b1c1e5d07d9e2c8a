#pragma once
// Precision from several runs of one material: each run a worksheet column
// (1..30), described like a profile level (N, mean, SD, outlier mark), then
// the within-run, between-run and total SD (RunComponents.h).
#include "methodeval/calc/LevelColumns.h"
#include "methodeval/calc/RunComponents.h"

#include <string>
#include <vector>

namespace vq {

struct PrecisionRuns {
    int runs = 0;                      // k
    std::vector<LevelColumn> run;      // run r + 1 at run[r]
    std::vector<double> allValues;     // 1..N: every run's values in run order
    std::vector<double> runMeans;      // 1..k
    RunComponents components;
    // As decided (DecidedFigure.h): the grand mean and the between-run
    // variance (MS between - MS within) against those of the values as
    // typed (a between-run variance 0 as typed gives an SD of 0, not the
    // root of its rounding, nor a negative estimate), the within-run SD 0
    // where no run varies.
    struct Shown {
        ResultFigure grandMean, sWithin, sBetween, sTotal;
        std::vector<ResultFigure> runMeans; // 1..k
    } shown;
    std::string screenMessage;         // the runs' outlier screens, told once ("" for none)
};

enum class PrecisionRunsStatus {
    kDone,
    kColumnRange,  // a run's column beyond 30 (reached after the earlier runs)
    kTooFewValues, // a run with fewer than two values
    kSingleRun,    // one run only: the between-run terms divide by k - 1 = 0
    kFailure,      // a column not read, more than 32767 values, figures beyond range
};

// `read` holds the columns first..min(last, 30) as read (ReadLevelColumns);
// `lastColumn` is the last column asked for. The runs are described in
// order, each screened for outliers through `outliers` at `outlierLimit`
// (left with the last run's screen); the first run that fails decides the
// status, and a column beyond 30 is refused once the runs before it passed.
// The line that names a single run (column `column`) under the message.
std::string SingleRunLine(int column);

[[nodiscard]] PrecisionRunsStatus ComputePrecisionRuns(const LevelColumnValues& read, int lastColumn,
                                                       float outlierLimit, OutlierState& outliers,
                                                       PrecisionRuns& out);

} // namespace vq
