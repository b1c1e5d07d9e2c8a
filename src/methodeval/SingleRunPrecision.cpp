/*
 * Evaluates the precision of one worksheet column. It reads the column, then computes mean, SD and
 * CV% with the outlier flags kept in the window's outlier state. It writes the figures and the
 * outlier list into the results grid and then draws the values. Each failure returns through
 * StopRun with a cause line, and RunPointer keeps the hourglass until the function returns by any
 * path.
 */
#include "methodeval/SingleRunPrecision.h"

#include "windows/ReaderSources.h"
#include "methodeval/PrecisionResults.h"
#include "methodeval/SampleResultsGrid.h"
#include "methodeval/SingleRunPlots.h"
#include "methodeval/EvaluationBoxes.h"
#include "methodeval/calc/PrecisionOptions.h"
#include "methodeval/calc/SingleRun.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/grid/VaSpread.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"

#include <algorithm>
#include <exception>

namespace vq {

namespace {

// At most this many flagged values are listed.
constexpr int kPrecisionListed = 5;

void WriteFigures(VaSpread& g, int16_t col, const std::string& name, const SingleRunFigures& f, const FigureUnit& unit)
{
    WriteSampleHeader(g, "  Mean, SD and CV% for a single run", "  Selected Col.:  ", col, name, f.n);
    WriteLabel(g, 1, 7, "  Mean:  ");
    WriteResultNumber(g, 2, 7, f.mean, unit);
    WriteLabel(g, 1, 8, "  SD:  ");
    WriteResultNumber(g, 2, 8, f.sd, unit);
    // A CV% has no unit.
    WriteCvRow(g, 9, "  CV%: ", f.cvDefined, f.cv);
}

void WriteOutliers(VaSpread& g, const std::vector<double>& x, const OutlierState& o, const FigureUnit& data)
{
    WriteLabel(g, 1, 11, o.outlierCount > 0 ? "  Outlier(s) present" : "  No outlier(s) present");
    WriteLabel(g, 1, 12, "  Outlier Limit (no. of SDs):");
    WriteResultText(g, 2, 12, QString::fromStdString(SingleText(o.limit)));
    int j = 0;
    for (int i = 1; i <= o.valueCount; ++i) {
        if (o.flags[static_cast<size_t>(i)] != 1)
            continue;
        // j counts every flagged value, but only the first five by position get rows 14 to 18.
        // Example: with 7 flagged, the first five positions are listed and the note goes on row
        // 20.
        if (++j > kPrecisionListed)
            continue;
        WriteLabel(g, 1, 13 + j, "  Outlier:");
        WriteLabel(g, 2, 13 + j, "  No.:");
        WriteResultText(g, 3, 13 + j, QString::number(i));
        WriteResultNumber(g, 4, 13 + j, ResultFigure::AsHeld(x[static_cast<size_t>(i)]), data);
    }
    if (j > kPrecisionListed)
        WriteLabel(g, 1, 20, "  More than 5 outliers that are not shown");
}

} // namespace

bool EvaluateSingleRunPrecision(ResultsWindow& window, const PrecisionOptions& options)
{
    const RunPointer pointer(window);

    const int16_t col = static_cast<int16_t>(options.column);
    const float limit = options.limit;
    std::string name;
    std::vector<double> x;
    int16_t n = 0, err = 0;
    ReadFailure failure;
    failure.caption = kPrecisionColumnCaption;
    if (!ReadWorksheetColumn(WorksheetCells(), col, name, x, n, err, &failure))
        return StopRun(ReadFailureMessage(kPrecisionFailure, failure));

    // The computation writes its flags into the window's outlier state, which WriteOutliers and
    // the plots read afterwards.
    OutlierState& outliers = window.RunOutliers();
    const NamedColumn column{kPrecisionColumnCaption, col};
    const SingleRunFigures f = ComputeSingleRunPrecision(n, x, limit, outliers, &column);
    // A step that overflowed, named with the value farthest from 0.
    const auto overflowCause = [&] {
        ColumnValue farthest;
        KeepFarthestFromZero(column, n, x, farthest);
        return f.overflow.Named() ? OverflowLine(farthest, f.overflow) : std::string();
    };
    // Not described means no figures are written. Too few values names the count against the
    // minimum of 2; no dispersion names x[1], the value every entry shares; any other status takes
    // the overflow cause.
    if (!f.described) {
        const std::string cause = f.status == SingleRunStatus::kSampleSize     ? TooFewValuesLine(column, n, 2)
                                  : f.status == SingleRunStatus::kNoDispersion ? NoDispersionLine(column, x[1])
                                                                               : overflowCause();
        return StopRun(WithCause(SingleRunMessage(f.status), cause));
    }
    try {
        VaSpread& g = *window.vaSpread1;
        ClearResultsGrid(g);
        // The values' unit.
        const double size = LargestSize(x.data(), std::min<int>(n, int(x.size()) - 1));
        WriteFigures(g, col, name, f, DataUnit(size));
        // A described run that did not finish still leaves its mean, SD and CV% rows in the grid
        // before the stop.
        if (f.status != SingleRunStatus::kDone)
            return StopRun(WithCause(SingleRunMessage(f.status), overflowCause()));
        WriteOutliers(g, x, outliers, DataUnit(size));
    } catch (const VbError&) {
        return StopRun(kPrecisionFailure);
    }
    int16_t plotErr = 0;
    // With flagged values the split plot draws them as a series of their own; otherwise every
    // value goes into series 1.
    if (outliers.outlierCount > 0)
        PlotSingleRunValuesOutliers(n, x, outliers.flags, outliers.outlierCount, f.mean, f.sd, plotErr);
    else
        PlotSingleRunValues(n, x, outliers.flags, f.mean, f.sd, plotErr);
    if (plotErr == 1)
        return StopRun(kPrecisionFailure);
    return true;
}

} // namespace vq
