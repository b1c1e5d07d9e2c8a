#include "platform/runtime/RunStop.h"
#include "methodeval/TruenessProfileRun.h"

#include "windows/ReaderSources.h"
#include "methodeval/TruenessPlots.h"
#include "platform/basic/Convert.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Dialogs.h"
#include "stats/LibMessage.h"
#include "windows/ProjectHeader.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

QString Number(int value) { return QString::number(value); }

// A percentage, or "n.d." when the true value is 0.
void WritePercent(VaSpread& grid, int col, int row, bool determined, const ResultFigure& value,
                  const FigureUnit& unit)
{
    if (determined)
        WriteResultNumber(grid, col, row, value, unit);
    else
        WriteResultText(grid, col, row, QStringLiteral("n.d."));
}

} // namespace

void WriteTruenessTable(VaSpread& grid, const TruenessOptions& options, const TruenessProfile& profile)
{
    ClearResultsGrid(grid);
    WriteResultText(grid, 1, 1, QStringLiteral("Trueness Profile"), true);
    WriteProjectLine(grid, 2, QStringLiteral(" Project: "), true);
    WriteResultText(grid, 1, 3, QStringLiteral("The True value was read as the first numeric value in each col"));
    WriteResultText(grid, 1, 4, QStringLiteral("The following values were read as measured values"));
    WriteResultText(grid, 1, 5, QStringLiteral("First Data Column: Col. no.:"));
    WriteResultText(grid, 3, 5, Number(options.firstColumn));
    WriteResultText(grid, 1, 6, QStringLiteral("Last Data Column: Col. no.:"));
    WriteResultText(grid, 3, 6, Number(options.lastColumn));
    const int L = static_cast<int>(profile.levels.size());
    WriteResultText(grid, 1, 7, QStringLiteral("No of levels:"));
    WriteResultText(grid, 3, 7, Number(L));
    const char* const headings[] = {"True values", "Mean", "N", "SEM", "%Mean", "%SEM"};
    for (int col = 1; col <= 6; ++col)
        WriteResultText(grid, col, 10, QString::fromLatin1(headings[col - 1]));
    // The figures in the unit of the values; each level's mean and SEM
    // with the rounding of its own values.
    double size = 0;
    for (const TruenessLevel& l : profile.levels)
        size = std::max({size, l.size, std::fabs(l.trueValue)});
    for (int k = 1; k <= L; ++k) {
        const TruenessLevel& l = profile.levels[static_cast<std::size_t>(k) - 1];
        const int row = 11 + k;
        const FigureUnit unit{size};
        const FigureUnit percent{};
        WriteResultNumber(grid, 1, row, ResultFigure::AsHeld(l.trueValue), DataUnit(size));
        WriteResultNumber(grid, 2, row, l.mean, unit);
        WriteResultValue(grid, 3, row, HeldValue::Count(l.N));
        WriteResultNumber(grid, 4, row, l.sem, unit);
        WritePercent(grid, 5, row, l.percentDetermined, l.percentMean, percent);
        WritePercent(grid, 6, row, l.percentDetermined, l.percentSem, percent);
    }

    const QString limit = QString::fromStdString(SingleText(options.outlierLimit));
    int flagged = 0;
    for (const TruenessLevel& l : profile.levels) {
        if (!l.hasOutliers)
            continue;
        ++flagged;
        WriteResultText(grid, 1, L + 12 + flagged, QStringLiteral("Outlier(s) identified in Col. no.:"));
        WriteResultText(grid, 4, L + 12 + flagged, Number(l.column));
    }
    if (flagged == 0) {
        WriteResultText(grid, 1, L + 12, QStringLiteral("No outliers present"));
        WriteResultText(grid, 3, L + 12, QStringLiteral("Outlier limit"));
        WriteResultText(grid, 4, L + 12, limit);
        WriteResultText(grid, 5, L + 12, QStringLiteral("SD"));
    } else {
        WriteResultText(grid, 1, L + 13 + flagged, QStringLiteral("Outlier limit"));
        WriteResultText(grid, 2, L + 13 + flagged, limit);
        WriteResultText(grid, 3, L + 13 + flagged, QStringLiteral("SD"));
    }
}

TruenessRun EvaluateTruenessProfileRaw(ResultsWindow& window, const TruenessOptions& options)
{
    TruenessRun run;
    TruenessProfile profile;
    const LevelColumnValues read = ReadLevelColumns(WorksheetCells(), options.firstColumn, options.lastColumn);
    const TruenessStatus status = ComputeTruenessProfile(read, options.outlierLimit, window.RunOutliers(), profile);
    if (status != TruenessStatus::Done) {
        run.stop = TruenessStopMessage(status);
        if (status == TruenessStatus::Failed)
            run.stop = WithCause(run.stop, LevelFailureLine(read, LevelColumnsOptions{1, options.outlierLimit}));
        // A level column holds its true value first, then the measured ones.
        if (status == TruenessStatus::TooFewValues)
            run.stop = WithCause(run.stop, TooFewLevelLine(read, LevelColumnsOptions{1, options.outlierLimit}));
        return run;
    }
    // The run goes on: the screens' one note.
    ShowRunNote(profile.screenMessage);
    WriteTruenessTable(*window.vaSpread1, options, profile);
    int16_t errorFlag = 0;
    PlotTruenessProfile(profile, errorFlag);
    if (errorFlag == 0 && !profile.anyUndetermined())
        PlotTruenessProfilePercent(profile, errorFlag);
    if (errorFlag != 0) {
        run.stop = TruenessStopMessage(TruenessStatus::Failed);
        return run;
    }
    run.filled = true;
    run.percentDrawn = !profile.anyUndetermined();
    return run;
}

} // namespace vq
