#include "genstat/SeveralSamplesAnalysis.h"

#include "windows/ProjectHeader.h"
#include "windows/ReaderSources.h"
#include "genstat/DotPlots.h"
#include "genstat/calc/SeveralSamples.h"
#include "genstat/SeveralSamplesDialog.h"
#include "platform/basic/Convert.h"
#include "platform/basic/FigureRounding.h"
#include "platform/basic/VbError.h"
#include "platform/grid/VaSpread.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "platform/runtime/RunStop.h"

#include <exception>

namespace vq {

namespace {


void WriteTable(VaSpread& grid, int start, int last, const SeveralGroups& r,
                const std::vector<std::vector<double>>& groups)
{
    const int count = static_cast<int>(r.counts.size()) - 1;
    WriteResultText(grid, 1, 11, QStringLiteral("Sample(s) from cols:"));
    WriteResultText(grid, 3, 11, QString::number(start));
    WriteResultText(grid, 4, 11, QString::number(last));
    WriteResultText(grid, 1, 13, QStringLiteral("Sample no.:"));
    WriteResultText(grid, 2, 13, QStringLiteral("No. of obs.:"));
    WriteResultText(grid, 3, 13, QStringLiteral("Mean:"));
    WriteResultText(grid, 4, 13, QStringLiteral("SD:"));
    for (int g = 1; g <= count; ++g) {
        WriteResultText(grid, 1, 14 + g, QString::number(g));
        WriteResultText(grid, 2, 14 + g, QString::number(r.counts[g]));
        // Each group's mean and SD in the unit of its values.
        const std::vector<double>& values = groups[static_cast<std::size_t>(g - 1)];
        const int n = static_cast<int>(values.size()) - 1;
        const FigureUnit unit = DataUnit(LargestSize(values.data(), n));
        WriteResultNumber(grid, 3, 14 + g, r.means[g], unit);
        WriteResultNumber(grid, 4, 14 + g, r.sds[g], unit);
    }
    for (int g = 1; g <= count; ++g) {
        if (!r.hasOutliers[g])
            continue;
        WriteResultText(grid, 1, count + 16 + g, QStringLiteral("Outlier(s) in sample no.:"));
        WriteResultText(grid, 3, count + 16 + g, QString::number(g));
    }
}

} // namespace

bool SeveralGroupsAnalysis(ResultsWindow& window)
{
    window.SetMousePointer(kHourglassPointer);
    VaSpread& grid = *window.vaSpread1;
    ClearResultsGrid(grid);
    WriteResultText(grid, 1, 2, QStringLiteral(" General Statistics Several Samples"), true);
    WriteProjectLine(grid, 3, QStringLiteral(" Project: "), true);

    auto* dialog =
        qobject_cast<SeveralSamplesDialog*>(Forms::Find(QString::fromLatin1(SeveralSamplesDialog::kWindowName)));
    if (!dialog)
        return StopRun(window, "Error occurred");
    const SeveralSamplesOptions o = dialog->Options();
    const int start = o.startColumn, last = o.lastColumn;
    const float limit = o.outlierLimit;

    std::vector<std::vector<double>> groups;
    std::vector<QString> names;
    const GridCells sheet = WorksheetCells();
    for (int column = start; column <= last; ++column) {
        std::string name;
        std::vector<double> values;
        int16_t n = 0, err = 0;
        ReadFailure failure;
        if (!ReadWorksheetColumn(sheet, static_cast<int16_t>(column), name, values, n, err, &failure))
            return StopRun(window, ReadFailureMessage("Error occurred", failure));
        if (n < 2)
            return StopRun(window, WithCause(" Sample size < 2: No analysis ", TooFewValuesLine({{}, column}, n, 2, FirstGapRow(sheet, column))));
        values.resize(static_cast<std::size_t>(n) + 1);
        groups.push_back(std::move(values));
        names.push_back(QString::fromStdString(name));
    }
    SeveralGroups r;
    std::string refusal;
    if (!DescribeGroups(groups, limit, window.RunOutliers(), r, refusal, start)) {
        // One sample whose values are all equal: name it.
        const std::vector<double>& one = groups.front();
        if (groups.size() == 1 && AllValuesEqual(static_cast<int>(one.size()) - 1, one))
            refusal = WithCause(refusal, NoDispersionLine({{}, start}, one[1]));
        // A sum that overflows: its step and the group's value farthest from 0.
        if (r.overflow.Named()) {
            const std::vector<double>& group = groups[static_cast<std::size_t>(r.overflowGroup - 1)];
            ColumnValue farthest;
            KeepFarthestFromZero({{}, start + r.overflowGroup - 1}, static_cast<int>(group.size()) - 1, group, farthest);
            refusal = WithCause(refusal, OverflowLine(farthest, r.overflow));
        }
        return StopRun(window, refusal);
    }
    WriteTable(grid, start, last, r, groups);

    int16_t err = 0;
    PlotSeveralGroups(groups, std::vector<double>(r.means.begin(), r.means.end()), err, names);
    if (err == 1)
        return StopRun(window, "Error occurred");
    window.SetMousePointer(kDefaultPointer);
    return true;
}

} // namespace vq
