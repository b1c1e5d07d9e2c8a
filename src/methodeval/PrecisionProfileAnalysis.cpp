#include "methodeval/PrecisionProfileAnalysis.h"

#include "windows/ApplicationContext.h"
#include "windows/ReaderSources.h"
#include "methodeval/PrecisionProfilePlots.h"
#include "methodeval/PrecisionResultsRows.h"
#include "methodeval/EvaluationBoxes.h"
#include "methodeval/calc/PrecisionProfile.h"
#include "methodeval/PrecisionProfileDialog.h"
#include "platform/runtime/Dialogs.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/grid/VaSpread.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"
#include "methodeval/MethodEvalWindows.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

namespace vq {

namespace {

const char* const kFailed = "Error occurred in Precision Profile analysis";

QString Text(int value) { return QString::number(value); }

// A CV% cell: a number cell, or the same format holding "n.d.".
// The CV% of a level: 100 SD / level, without a unit.
void WriteCv(VaSpread& grid, int col, int row, const PrecisionProfile& p, int level)
{
    if (p.cvDefined[level]) {
        WriteResultNumber(grid, col, row, p.shownCv[static_cast<std::size_t>(level)]);
        return;
    }
    grid.SetCol(col);
    grid.SetRow(row);
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(Application().ResultDecimals());
    grid.SetValue(QStringLiteral("n.d."));
}

// The first level whose CV% is "n.d." (1..levels); 0 when there is none.
int FirstUndeterminedCv(const PrecisionProfile& p)
{
    for (int i = 1; i <= p.levels && static_cast<std::size_t>(i) < p.cvDefined.size(); ++i)
        if (!p.cvDefined[static_cast<std::size_t>(i)])
            return i;
    return 0;
}

// The SD plot, and the CV% plot where every CV% is defined; else the stop
// `noCvMessage`, its cause line `noCvCause` naming the first level of
// them (level i, 1 to levels).
bool DrawProfile(const PrecisionProfile& p, ProfileCurve curve, const char* noCvMessage,
                 const std::function<std::string(int)>& noCvCause, QStringList& drawn)
{
    int16_t err = 0;
    if (!PlotPrecisionProfileSd(p.levels, p.level, p.sd, curve, err))
        return StopRun(kFailed);
    drawn << QString::fromLatin1(kProfileSdPlotWindow);
    if (!p.AllCvDefined()) {
        StopRun(WithCause(noCvMessage, noCvCause(FirstUndeterminedCv(p)))); // the SD plot stands
        return true;
    }
    if (!PlotPrecisionProfileCv(p.levels, p.level, p.cv, curve, err))
        return StopRun(kFailed);
    drawn << QString::fromLatin1(kProfileCvPlotWindow);
    return true;
}

// One column of the pairs, named by `caption`: the reading, at least one
// value.
bool ReadPairsColumn(int column, const char* caption, std::vector<double>& values, int16_t& n)
{
    std::string name;
    int16_t err = 0;
    values.assign(1, 0.0);
    ReadFailure failure;
    failure.caption = caption;
    if (!ReadWorksheetColumn(WorksheetCells(), static_cast<int16_t>(column), name, values, n, err, &failure))
        return StopRun(ReadFailureMessage(kFailed, failure));
    if (n < 1)
        return StopRun(WithCause(" Sample size < 1: No analysis ", EmptyColumnLine({caption, column})));
    return true;
}

void WriteRawOutliers(VaSpread& grid, const PrecisionProfile& p, float limit)
{
    const int r0 = p.levels + 10;
    const QString limitText = QString::fromStdString(SingleText(limit));
    int flagged = 0;
    for (const LevelColumn& c : p.columns) {
        if (!c.hasOutliers)
            continue;
        ++flagged;
        WriteTextRow(grid, r0 + 1 + flagged, {QStringLiteral("Outlier(s) in Col. no.:"), Text(c.column)});
    }
    if (flagged == 0)
        WriteTextRow(grid, r0, {QStringLiteral("No outliers identified"), QStringLiteral("Outlier limit (SDs)"), limitText});
    else
        WriteTextRow(grid, r0 + flagged + 2, {QStringLiteral("Outlier limit (SDs)"), limitText});
}

} // namespace

bool EvaluatePrecisionProfilePairs(ResultsWindow& window, const PrecisionProfileOptions& o, QStringList& drawn)
{
    const int levelsColumn = o.levelsColumn, sdColumn = o.sdColumn;
    if (levelsColumn == sdColumn)
        return StopRun(WithCause(kFailed, SameColumnLine({kLevelsColumnCaption, levelsColumn},
                                                         {kProfileSdColumnCaption, sdColumn},
                                                         "every SD would equal its level")));
    std::vector<double> level, sd;
    int16_t nLevels = 0, nSd = 0;
    if (!ReadPairsColumn(levelsColumn, kLevelsColumnCaption, level, nLevels) ||
        !ReadPairsColumn(sdColumn, kProfileSdColumnCaption, sd, nSd))
        return false;
    PrecisionProfile p;
    int failed = 0;
    const NamedColumn levels{kLevelsColumnCaption, levelsColumn}, sds{kProfileSdColumnCaption, sdColumn};
    const auto at = [&failed](const std::vector<double>& v) { return v[static_cast<std::size_t>(failed)]; };
    switch (ComputePrecisionProfilePairs(nLevels, level, nSd, sd, p, &failed)) {
    case ProfileStatus::kOk:
        break;
    case ProfileStatus::kNegativeSd:
        return StopRun(WithCause(" Negative SD value(s): No analysis ", CellValueLine({sds, failed, at(sd)}, "below 0")));
    case ProfileStatus::kTooFewValues:
    case ProfileStatus::kFailure: {
        // The CV% of a pair overflows: the pair's value farthest from 0.
        ColumnValue farthest;
        if (failed > 0) {
            KeepFarthestFromZero(levels, 1, std::vector<double>{0, at(level)}, farthest, failed - 1);
            KeepFarthestFromZero(sds, 1, std::vector<double>{0, at(sd)}, farthest, failed - 1);
        }
        return StopRun(WithCause(kFailed, failed > 0 ? OverflowLine(farthest, "the CV% 100 SD / level") : ""));
    }
    }

    VaSpread& grid = *window.vaSpread1;
    const char* const labels[] = {"  x levels:   Col. no.:  ", "  SD values:   Col. no.:  ", "  No of levels   "};
    WritePrecisionHead(grid, "  Precision Profile from paired (x, SD) values", labels, levelsColumn, sdColumn, p.levels);
    WriteTextRow(grid, 8, {QStringLiteral("  Level   "), QStringLiteral("  SD  "), QStringLiteral("  CV%  ")});
    // The levels and SDs as typed.
    const FigureUnit typed = DataUnit(LargestSize(p.level.data(), p.levels));
    for (int i = 1; i <= p.levels; ++i) {
        WriteResultNumber(grid, 1, 9 + i, p.shownLevel[static_cast<std::size_t>(i)], typed);
        WriteResultNumber(grid, 2, 9 + i, p.shownSd[static_cast<std::size_t>(i)], typed);
        WriteCv(grid, 3, 9 + i, p, i);
    }
    const auto zeroLevel = [&](int i) {
        return CellValueLine({levels, i, level[static_cast<std::size_t>(i)]},
                             "so the CV% of its pair (100 SD / level) is not determinable");
    };
    return DrawProfile(p, o.curve, "No CV% Precision Plot because of occurrence of n.d. CV%", zeroLevel, drawn);
}

bool EvaluatePrecisionProfileRaw(ResultsWindow& window, const PrecisionProfileOptions& o, QStringList& drawn)
{
    const int first = o.firstColumn, last = o.lastColumn;
    const float limit = o.outlierLimit;
    PrecisionProfile p;
    const LevelColumnValues read = ReadLevelColumns(WorksheetCells(), first, last);
    switch (ComputePrecisionProfileRaw(read, limit, window.RunOutliers(), p)) {
    case ProfileStatus::kOk:
        break;
    case ProfileStatus::kTooFewValues:
        return StopRun(WithCause(" Sample size < 2: No analysis ", TooFewLevelLine(read, {})));
    case ProfileStatus::kNegativeSd:
    case ProfileStatus::kFailure:
        return StopRun(WithCause(kFailed, LevelFailureLine(read, {})));
    }
    // The run goes on: the screens' one note.
    ShowRunNote(p.screenMessage);

    VaSpread& grid = *window.vaSpread1;
    const char* const labels[] = {"  First Data Column:   Col. no.:  ", "  Last Data Column:   Col. no.:  ",
                                  "    No of levels:  "};
    WritePrecisionHead(grid, "  Precision Profile from raw data", labels, first, last, p.levels);
    WriteTextRow(grid, 7, {QStringLiteral("     Level Mean "), QStringLiteral("     SD "), QStringLiteral("     CV%  "),
                           QStringLiteral("     N  ")});
    // Each level's mean and SD in the unit of the values, the rounding of
    // its own column's: a level whose values are all equal has an SD of 0.
    double size = 0;
    for (const LevelColumn& c : p.columns)
        size = std::max(size, LargestSize(c.values.data(), int(c.values.size()) - 1));
    for (int j = 1; j <= p.levels; ++j) {
        const FigureUnit unit{size};
        WriteResultNumber(grid, 1, 8 + j, p.shownLevel[static_cast<std::size_t>(j)], unit);
        WriteResultNumber(grid, 2, 8 + j, p.shownSd[static_cast<std::size_t>(j)], unit);
        WriteCv(grid, 3, 8 + j, p, j);
        WriteResultText(grid, 4, 8 + j, Text(p.columns[j - 1].N));
    }
    WriteRawOutliers(grid, p, limit);
    const auto zeroMean = [&](int j) {
        return ColumnLineStart({{}, p.columns[static_cast<std::size_t>(j) - 1].column}) +
               ": the mean of its values is 0, so its CV% (100 SD / mean) is not determinable.";
    };
    return DrawProfile(p, o.curve, "No CV% Precision Plot because of occurrence of n. d. values", zeroMean, drawn);
}

} // namespace vq
