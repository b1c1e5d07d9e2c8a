#include "methodeval/calc/PrecisionRuns.h"

#include "stats/TypedFigures.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace vq {

std::string SingleRunLine(int column)
{
    return "Col. no. " + std::to_string(column) +
           " is the only run: the between-run SD needs two runs at least.";
}

namespace {

// The shown figures of the runs, each against that of the values as typed.
void DecideRunFigures(PrecisionRuns& r)
{
    RunComponents& c = r.components;
    PrecisionRuns::Shown& s = r.shown;
    const int k = r.runs;
    // The runs' values of a precision study hold no leading values.
    Reckoned total, within, withinDf;
    bool varies = false;
    s.runMeans.assign(1, ResultFigure());
    for (const LevelColumn& run : r.run) {
        s.runMeans.push_back(run.mean);
        const std::vector<Reckoned> typed = TypedValues(run.N, run.values);
        total += Reckoned::Exact(run.N) * run.typedMean;
        for (int i = 1; i <= run.N; ++i) {
            const Reckoned d = typed[static_cast<size_t>(i)] - run.typedMean;
            within += d * d;
        }
        withinDf += Reckoned::Exact(run.N - 1);
        varies = varies || run.sd != 0.0;
    }
    const Reckoned grand = total / Reckoned::Exact(c.N);
    Reckoned between;
    for (const LevelColumn& run : r.run) {
        const Reckoned d = run.typedMean - grand;
        between += Reckoned::Exact(run.N) * d * d;
    }
    const Reckoned msWithin = within / withinDf;
    const Reckoned msBetween = between / Reckoned::Exact(k - 1);
    s.grandMean = DecideFigure(c.grandMean, grand);
    s.sWithin = DecideSpread(c.sWithin, varies);
    const ResultFigure difference = DecideFigure(c.msBetween - c.msWithin, msBetween - msWithin);
    c.negativeEstimate = difference < 0;
    if (!c.negativeEstimate) {
        c.sBetween = std::sqrt(difference / c.n0);
        c.sTotal = std::sqrt(c.sBetween * c.sBetween + s.sWithin * s.sWithin);
    }
    // The between-run SD is the root of the decided variance over n0 (a
    // quotient of counts, of its own rounding).
    s.sBetween = DecideSpread(c.sBetween, difference != 0.0);
    s.sTotal = ResultFigure::Derived(c.sTotal);
}

} // namespace

PrecisionRunsStatus ComputePrecisionRuns(const LevelColumnValues& read, int lastColumn, float outlierLimit,
                                         OutlierState& outliers, PrecisionRuns& out)
{
    PrecisionRuns r;
    switch (DescribeLevelColumns(read, LevelColumnsOptions{0, outlierLimit}, outliers, r.run, &r.screenMessage)) {
    case LevelColumnsStatus::Done:
        break;
    case LevelColumnsStatus::TooFewValues:
        return PrecisionRunsStatus::kTooFewValues;
    case LevelColumnsStatus::ReadFailed:
    case LevelColumnsStatus::ComputeFailed:
        return PrecisionRunsStatus::kFailure;
    }
    if (lastColumn > kLevelColumnsMax)
        return PrecisionRunsStatus::kColumnRange;
    r.runs = static_cast<int>(r.run.size());
    if (r.runs == 1)
        return PrecisionRunsStatus::kSingleRun;
    std::vector<int> n(1, 0);
    std::vector<double> sd(1, 0.0);
    r.runMeans.assign(1, 0.0);
    for (const LevelColumn& run : r.run) {
        n.push_back(run.N);
        r.runMeans.push_back(run.mean);
        sd.push_back(run.sd);
    }
    if (!EstimateRunComponents(r.runs, n, r.runMeans, sd, r.components))
        return PrecisionRunsStatus::kFailure;
    DecideRunFigures(r);
    r.allValues.reserve(static_cast<std::size_t>(r.components.N) + 1);
    r.allValues.push_back(0);
    for (const LevelColumn& run : r.run)
        r.allValues.insert(r.allValues.end(), run.values.begin() + 1, run.values.end());
    out = std::move(r);
    return PrecisionRunsStatus::kDone;
}

} // namespace vq
