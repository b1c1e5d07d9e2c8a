#include "methodeval/DetectionLimitSDAnalysis.h"

#include "windows/ProjectHeader.h"
#include "windows/ReaderSources.h"
#include "methodeval/DetectionLimitDialog.h"
#include "platform/runtime/RunStop.h"
#include "methodeval/PlotSampleValues.h"
#include "methodeval/calc/DetectionLimitSD.h"
#include "platform/basic/Convert.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Dialogs.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsGrid.h"
#include "platform/basic/FigureRounding.h"
#include "windows/ResultsWindow.h"
#include "methodeval/MethodEvalWindows.h"

#include <string>
#include <vector>

namespace vq {

namespace {

// Where one section writes, and what it writes there.
struct SectionLayout {
    int titleRow;
    const char* title;
    int columnRow, nameRow, countRow, meanRow, multipleRow, limitRow;
    const char* multipleLabel;
    const char* limitLabel;
    int noteRow; // 0: none
    int outlierRow, listRow, moreRow;
    const char* plotWindow;
    const char* plotTitle;
    const char* multipleCaption; // the dialog's label beside the multiple's box
    const char* columnCaption;   // the column's box, by its frame
};

const SectionLayout kDL = {2,  " Determination of Detection Limit",
                           4,  5, 6, 8, 9, 10, "No. of SD\u00b4s as DL:", "Detection Limit (DL):", 11, 13, 16, 19,
                           kProfileSdPlotWindow, "Plot of values for estimation of the detection limit",
                           kDlMultipleCaption, kDlColumnCaption};
const SectionLayout kLOQ = {20, "Determination of Lower Limit of Quantitation (LOQ)",
                            22, 23, 24, 25, 26, 27, "No. of SD\u00b4s as LoQ:", "LOQ:", 0, 29, 31, 34,
                            kProfileCvPlotWindow, "Plot of values for estimation of the LoQ", kLoqMultipleCaption,
                            kLoqColumnCaption};

void WriteOutliers(VaSpread& grid, const SectionLayout& l, const DetectionLimitSection& s, const FigureUnit& data)
{
    if (s.outlierCount > 0) {
        WriteResultText(grid, 1, l.outlierRow, QString::number(s.outlierCount));
        WriteResultText(grid, 2, l.outlierRow, QStringLiteral("outlier(s) present"));
        WriteResultText(grid, 4, l.outlierRow, QStringLiteral("Outlier limit"));
    } else {
        WriteResultText(grid, 1, l.outlierRow, QStringLiteral("No outliers present"));
        WriteResultText(grid, 3, l.outlierRow, QStringLiteral("Outlier limit"));
    }
    WriteResultText(grid, 5, l.outlierRow, QString::fromStdString(SingleText(s.outlierLimit)));
    WriteResultText(grid, 6, l.outlierRow, QStringLiteral("SD"));
    for (std::size_t j = 0; j < s.listedPositions.size(); ++j) {
        const int row = l.listRow + static_cast<int>(j);
        WriteResultText(grid, 1, row, QStringLiteral("No.:"));
        WriteResultText(grid, 2, row, QString::number(s.listedPositions[j]));
        WriteResultText(grid, 3, row, QStringLiteral("Outlier:"));
        WriteResultNumber(grid, 4, row, ResultFigure::AsHeld(s.listedValues[j]), data);
    }
    if (s.outlierCount > 3)
        WriteResultText(grid, 1, l.moreRow, QStringLiteral("More than 3 outliers that are not shown "));
}

// One section as computed before anything is written: its column, the
// column's name and values, and its figures (with the refusal of a stop
// after them).
struct ComputedSection {
    int16_t column = 0;
    std::string name;
    std::vector<double> values;
    int16_t n = 0;
    DetectionLimitSection s;
    bool computed = false;
    std::string refusal;
};

// Reads and computes one section; false after its message when the section
// cannot be described (a column that cannot be read, too few values, all
// equal, a mean or SD that overflows): nothing is written then.
bool ComputeSection(ResultsWindow& window, const SectionLayout& l, int column, float multiple, float outlierLimit,
                    ComputedSection& c)
{
    c.column = static_cast<int16_t>(column);
    ReadFailure failure;
    failure.caption = l.columnCaption;
    int16_t err = 0;
    if (!ReadWorksheetColumn(WorksheetCells(), c.column, c.name, c.values, c.n, err, &failure))
        return StopRun(window, ReadFailureMessage(kDetLimError, failure));

    const NamedColumn sample{l.columnCaption, c.column};
    const DetectionLimitChoice choice{multiple, l.multipleCaption, outlierLimit, sample};
    c.computed = ComputeDetectionLimitSD(c.n, c.values, choice, window.RunOutliers(), c.s, c.refusal);
    if (c.s.described)
        return true;
    // Too few values, or all equal: named by the column.
    if (c.n < 2)
        return StopRun(window, WithCause(c.refusal, TooFewValuesLine(sample, c.n, 2)));
    if (AllValuesEqual(c.n, c.values))
        return StopRun(window, WithCause(c.refusal, NoDispersionLine(sample, c.values[1])));
    ColumnValue farthest;
    KeepFarthestFromZero(sample, c.n, c.values, farthest);
    return StopRun(window, WithCause(c.refusal, c.s.overflow.Named() ? OverflowLine(farthest, c.s.overflow) : ""));
}

// Writes one computed section; false after its message when it stopped
// after its mean and SD.
bool WriteSection(ResultsWindow& window, const SectionLayout& l, const ComputedSection& c, bool first)
{
    VaSpread& grid = *window.vaSpread1;
    const DetectionLimitSection& s = c.s;
    if (first) {
        ClearResultsGrid(grid);
        WriteProjectLine(grid, 3, QStringLiteral(" Project: "), true);
    }
    WriteResultText(grid, 1, l.titleRow, QString::fromUtf8(l.title), true);
    WriteResultText(grid, 1, l.columnRow, QStringLiteral(" Selected Col.:"));
    WriteResultText(grid, 3, l.columnRow, QString::number(c.column));
    WriteResultText(grid, 1, l.nameRow, QStringLiteral("Analyte:"));
    WriteResultText(grid, 3, l.nameRow, QString::fromStdString(c.name));
    WriteResultText(grid, 1, l.countRow, QStringLiteral("No of obs:"));
    WriteResultText(grid, 3, l.countRow, QString::number(c.n));
    // The values' unit: blanks that average 0 have a mean of 0.
    const double size = LargestSize(c.values.data(), std::min<int>(c.n, int(c.values.size()) - 1));
    const FigureUnit computed = DataUnit(size);
    WriteResultText(grid, 1, l.meanRow, QStringLiteral("Mean:"));
    WriteResultNumber(grid, 2, l.meanRow, s.mean, computed);
    WriteResultText(grid, 3, l.meanRow, QStringLiteral("SD:"));
    WriteResultNumber(grid, 4, l.meanRow, s.sd, computed);
    if (!s.limited)
        return StopRun(window, c.refusal.c_str());
    WriteResultText(grid, 1, l.multipleRow, QString::fromUtf8(l.multipleLabel));
    WriteResultText(grid, 3, l.multipleRow, QString::fromStdString(SingleText(s.multiple)));
    WriteResultText(grid, 1, l.limitRow, QString::fromUtf8(l.limitLabel));
    WriteResultNumber(grid, 3, l.limitRow, s.limit, computed);
    if (l.noteRow != 0)
        WriteResultText(grid, 1, l.noteRow, QStringLiteral("(Consider adding mean of blank)"));
    if (!s.screened || !c.computed)
        return StopRun(window, c.refusal.c_str());
    WriteOutliers(grid, l, s, DataUnit(size));
    int16_t plotErr = 0;
    const QString analyte = QString::fromStdString(c.name).trimmed();
    const AxisTitles axes{QStringLiteral("Sample no."), analyte.isEmpty() ? QStringLiteral("Value") : analyte};
    if (!PlotSampleValues(QString::fromLatin1(l.plotWindow), QString::fromLatin1(l.plotTitle), axes, c.n, c.values,
                          SampleSymbol::kCircle, plotErr))
        return StopRun(window, kDetLimError);
    return true;
}

} // namespace

bool AnalyseDetectionLimitSD(ResultsWindow& window)
{
    window.SetMousePointer(kHourglassPointer);
    const DetectionLimitDialog* dialog = LoadedDetectionLimitDialog();
    if (!dialog)
        return StopRun(window, kDetLimError);
    const DetectionLimitSDOptions o = dialog->SDOptions();
    // Both columns are read and described before the first cell is written.
    ComputedSection dl, loq;
    if (!ComputeSection(window, kDL, o.dlColumn, o.dlMultiple, o.outlierLimit, dl) ||
        !ComputeSection(window, kLOQ, o.loqColumn, o.loqMultiple, o.outlierLimit, loq))
        return false;
    if (!WriteSection(window, kDL, dl, true) || !WriteSection(window, kLOQ, loq, false))
        return false;
    window.SetMousePointer(kDefaultPointer);
    return true;
}

} // namespace vq
