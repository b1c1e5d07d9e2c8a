/*
 * Evaluates precision over several runs, one worksheet column each, and fills the precision
 * results window. EvaluatePrecisionRuns reads the level columns and lets ComputePrecisionRuns
 * derive the run components and the shown figures. It turns each refused status into a stop with
 * its cause. When the computation is done it draws the sample values and the run means, then
 * writes the grid in order: the head and figures, the outlier report, and the column means when
 * the options ask for them.
 */
#include "methodeval/PrecisionRuns.h"

#include "windows/ReaderSources.h"
#include "methodeval/PlotSampleValues.h"
#include "methodeval/PrecisionResults.h"
#include "methodeval/PrecisionResultsRows.h"
#include "methodeval/calc/PrecisionOptions.h"
#include "methodeval/calc/PrecisionRuns.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Dialogs.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"
#include "methodeval/MethodEvalWindows.h"

#include <algorithm>
#include <exception>

namespace vq {

namespace {


// The unit of the figures: every run's values, computed in double.
FigureUnit UnitOf(const PrecisionRuns& r)
{
    // The count passed is the vector's size less one, and the unit is chosen from the largest
    // value over every run, so all figures of the table share it.
    const int n = int(r.allValues.size()) - 1;
    return DataUnit(LargestSize(r.allValues.data(), n));
}

void WriteFigures(VaSpread& grid, int first, int last, const PrecisionRuns& r)
{
    const char* const labels[] = {"  First Data Column:   Col. no.:  ", "  Last Data Column:   Col. no.:  ",
                                  "  No of runs: :  "};
    // Rows 2 to 6 hold the title, the project, the first and last column and the number of runs;
    // the figures follow from row 7, and row 9 stays empty.
    WritePrecisionHead(grid, "  Precision from multiple runs", labels, first, last, r.runs);
    const RunComponents& c = r.components;
    const PrecisionRuns::Shown& s = r.shown;
    const FigureUnit unit = UnitOf(r);
    WriteResultText(grid, 1, 7, QStringLiteral("  Mean of all run means:  "));
    WriteResultNumber(grid, 2, 7, s.grandMean, unit);
    WriteResultText(grid, 1, 8, QStringLiteral("  Pooled Within-run SD: "));
    WriteResultNumber(grid, 2, 8, s.sWithin, unit);
    WriteResultText(grid, 1, 10, QStringLiteral("  Between-run SD: "));
    WriteResultText(grid, 1, 11, QStringLiteral("  Total SD: "));
    // With a negative between-run estimate, neither the between-run SD nor the total SD is written
    // as a number; both rows get a text instead.
    if (c.negativeEstimate) {
        WriteResultText(grid, 2, 10, QStringLiteral("  Negative estimate "));
        WriteResultText(grid, 2, 11, QStringLiteral("  Can not be estimated "));
    } else {
        WriteResultNumber(grid, 2, 10, s.sBetween, unit);
        WriteResultNumber(grid, 2, 11, s.sTotal, unit);
    }
}

// The runs with outliers from row 13 on, then the limit; the row after the
// report, where the means may start.
int WriteOutliers(VaSpread& grid, const PrecisionRuns& r, float limit)
{
    const QString limitText = QString::fromStdString(SingleText(limit));
    int flagged = 0;
    // Runs are visited in their stored order, and each run with outliers takes the next row from
    // 13 on, so the rows stay consecutive whatever runs are skipped.
    for (const LevelColumn& run : r.run) {
        if (!run.hasOutliers)
            continue;
        ++flagged;
        WriteTextRow(grid, 12 + flagged,
                     {QStringLiteral("  Outlier(s) identified in Col. no.  "), QString::number(run.column)});
    }
    if (flagged == 0) {
        WriteTextRow(grid, 13, {QStringLiteral("  No outliers identified ")});
        WriteTextRow(grid, 14, {QStringLiteral("  Outlier limit (no. of SDs): "), limitText});
    } else {
        WriteTextRow(grid, 13 + flagged, {QStringLiteral("  Outlier limit (no. of SDs): "), limitText});
    }
    // Example: with none flagged the notice goes on row 13, the limit on 14, and 15 is returned;
    // with two flagged they go on rows 13 and 14, the limit on 15, and 17 is returned.
    return 15 + flagged;
}

void WriteMeans(VaSpread& grid, int from, const PrecisionRuns& r)
{
    WriteTextRow(grid, from, {QStringLiteral("  Display of col means ")});
    WriteTextRow(grid, from + 1, {QStringLiteral("  Col. no. "), QStringLiteral("  Col. mean ")});
    // Run k is r.run[k - 1] but r.shown.runMeans[k]: the run list is 0-based, the means 1-based.
    // Row from + 1 + k puts run 1 right under the column headings.
    for (int k = 1; k <= r.runs; ++k) {
        WriteResultText(grid, 1, from + 1 + k, QString::number(r.run[k - 1].column));
        WriteResultNumber(grid, 2, from + 1 + k, r.shown.runMeans[static_cast<size_t>(k)], UnitOf(r));
    }
}

} // namespace

bool EvaluatePrecisionRuns(ResultsWindow& window, const PrecisionOptions& options)
{
    window.SetMousePointer(kHourglassPointer);
    const int first = options.firstColumn;
    const int last = options.lastColumn;
    const float limit = options.runsLimit;
    // The runs are read up to column 30; a later one is refused once the
    // runs before it have passed.
    const LevelColumnValues read = ReadLevelColumns(WorksheetCells(), first, std::min(last, kLevelColumnsMax));
    PrecisionRuns r;
    // Only kDone goes on; every other status returns the stop's result at once, before any plot is
    // drawn or grid row written.
    switch (ComputePrecisionRuns(read, last, limit, window.RunOutliers(), r)) {
    case PrecisionRunsStatus::kDone:
        break;
    case PrecisionRunsStatus::kColumnRange:
        return StopRun(window, ColumnRangeStop(kLevelColumnsMax));
    case PrecisionRunsStatus::kTooFewValues:
        return StopRun(window, WithCause(" Sample size < 2: No analysis ", TooFewLevelLine(read, {})));
    case PrecisionRunsStatus::kSingleRun:
        return StopRun(window, WithCause(kPrecisionFailure, SingleRunLine(first)));
    case PrecisionRunsStatus::kFailure:
        return StopRun(window, WithCause(kPrecisionFailure, LevelFailureLine(read, {})));
    }
    // The run goes on: the screens' one note.
    ShowRunNote(r.screenMessage);

    // One flag is passed to both plots and checked once after both; a failure stops the run with
    // the general precision message before the grid is written.
    int16_t err = 0;
    PlotSampleValues(QString::fromLatin1(kSampleValuesPlotWindow), QStringLiteral("Plot of Total No. of Sample Values"),
                     {QStringLiteral("Sample no."), QStringLiteral("Value")}, r.components.N, r.allValues,
                     SampleSymbol::kKeep, err);
    PlotSampleValues(QString::fromLatin1(kRunMeansPlotWindow), QStringLiteral("Plot of run mean values"),
                     {QStringLiteral("Run"), QStringLiteral("Run mean")}, r.runs, r.runMeans, SampleSymbol::kKeep, err);
    if (err == 1)
        return StopRun(window, kPrecisionFailure);

    VaSpread& grid = *window.vaSpread1;
    WriteFigures(grid, first, last, r);
    const int meansRow = WriteOutliers(grid, r, limit);
    // The means start on the row returned by the outlier report.
    if (options.showMeans)
        WriteMeans(grid, meansRow, r);
    window.SetMousePointer(kDefaultPointer);
    return true;
}

} // namespace vq
