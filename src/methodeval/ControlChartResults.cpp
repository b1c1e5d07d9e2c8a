#include "methodeval/ControlChartResults.h"

#include "windows/ReaderSources.h"
#include "methodeval/SampleResultsGrid.h"
#include "methodeval/calc/ControlChart.h"
#include "methodeval/ControlChartDialog.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Forms.h"
#include "stats/ColumnCause.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/PlotWindow.h"
#include "platform/basic/FigureRounding.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsListing.h"
#include "windows/ResultsWindow.h"
#include "platform/runtime/RunStop.h"
#include "methodeval/MethodEvalWindows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <utility>

namespace vq {

namespace {

// The row above the listing; value i is listed in row kListRow + i.
constexpr int kListRow = 17;

bool Failed() { return StopRun(ControlChartMessage(ControlChartStatus::kFailed)); }

// The first value of a worksheet column (row 2) as the cell holds it; a
// column none of the worksheet gives "" (no figure).
std::string FirstValueOf(int col)
{
    const GridCells sheet = WorksheetCells();
    if (col < 1 || col > sheet.MaxCols())
        return {};
    return sheet.CellValueText(col, 2);
}

// The line that names an assigned figure that is no number: its cell (row
// 2 of the column), the column when that cell is empty, or the column when
// it is none of the worksheet.
std::string AssignedCause(int col, const char* caption)
{
    const int highest = WorksheetCells().MaxCols();
    if (col > highest)
        return ColumnOutsideLine({caption, col}, highest);
    if (FirstValueOf(col).empty())
        return EmptyColumnLine({caption, col});
    ReadFailure cell;
    cell.cause = ReadCause::kNotANumber;
    cell.column = col;
    cell.row = 2;
    cell.text = FirstValueOf(col);
    return ReadFailureLine(cell);
}

// An assigned figure that is a number no analysis takes (beyond single
// precision, or not 0 but 0 in it), refused as every value an analysis
// reads is: the line that names its cell; "" when both are taken (or are no
// number, which the chart names itself).
std::string AssignedOutsideSingle(const ControlChartOptions& options)
{
    for (const int col : {options.meanColumn, options.sdColumn}) {
        ReadFailure cell;
        cell.cause = CellNumberCause(FirstValueOf(col));
        if (cell.cause == ReadCause::kNone || cell.cause == ReadCause::kNotANumber)
            continue;
        cell.column = col;
        cell.row = 2;
        cell.text = WorksheetCells().CellText(col, 2);
        return ReadFailureLine(cell);
    }
    return {};
}

// The line that names why the values of column `col` (x(1..n)) stop the
// chart: none, too few results, all equal.
std::string ValuesCause(const ControlChart& c, int col, const std::vector<double>& x)
{
    const NamedColumn values{kControlValuesCaption, col};
    switch (c.status) {
    case ControlChartStatus::kFailed:
        return c.n == 0 ? EmptyColumnLine(values) : std::string();
    case ControlChartStatus::kSampleSize:
        if (c.n < 2)
            return TooFewValuesLine(values, c.n, 2);
        return ColumnLineStart(values) + " holds " + std::to_string(c.k) + (c.k == 1 ? " value" : " values") +
               " of 0 or above (a value below 0 is no result); at least 2 are needed.";
    case ControlChartStatus::kNoDispersion:
        return NoDispersionLine(values, x[1]);
    default:
        return {};
    }
}

std::string ChartStop(const ControlChart& c, const ControlChartOptions& options, int col,
                      const std::vector<double>& x)
{
    const std::string message = ControlChartMessage(c.status);
    switch (c.unread) {
    case ControlChart::Unread::kMean:
        return WithCause(message, AssignedCause(options.meanColumn, kControlMeanCaption));
    case ControlChart::Unread::kSd:
        return WithCause(message, AssignedCause(options.sdColumn, kControlSdCaption));
    case ControlChart::Unread::kNone:
        break;
    }
    if (c.status == ControlChartStatus::kNegativeSd)
        return WithCause(message, CellValueLine({{kControlSdCaption, options.sdColumn}, 1, c.s}, "below 0"));
    if (c.overflow.Named()) {
        // The value farthest from 0 of the data the figure is formed from:
        // the assigned figures (each the first value of its column), or the
        // results.
        ColumnValue farthest;
        if (c.overflowOfAssigned) {
            for (const auto& [column, caption] : {std::pair{options.meanColumn, kControlMeanCaption},
                                                  std::pair{options.sdColumn, kControlSdCaption}}) {
                double value = 0;
                if (TryParseDouble(FirstValueOf(column), value))
                    KeepFarthestFromZero({caption, column}, 1, std::vector<double>{0, value}, farthest);
            }
        } else {
            KeepFarthestFromZero({kControlValuesCaption, col}, c.n, x, farthest);
        }
        return WithCause(message, OverflowLine(farthest, c.overflow));
    }
    return WithCause(message, ValuesCause(c, col, x));
}

// The results of the chart `c` of x(1..n), the values as read (`read`,
// 1..n) listed as the worksheet holds them.
void WriteResults(VaSpread& g, int16_t col, int16_t datesCol, const std::string& name,
                  const std::vector<double>& x, const std::vector<DataValue>& read,
                  const std::vector<std::string>& dates, const ControlChart& c)
{
    ClearResultsGrid(g);
    WriteSampleHeader(g, "  Control data", "  Selected Col.for values:  ", col, name, c.k);

    // The figures in the unit of the results (and of the assigned mean).
    const double size = std::max(LargestSize(x.data(), std::min<int>(c.n, int(x.size()) - 1)), std::fabs(c.m));
    const FigureUnit unit = DataUnit(size);
    WriteLabel(g, 1, 8, "  Assigned mean:  ");
    WriteResultNumber(g, 2, 8, c.m, unit);
    WriteLabel(g, 1, 9, "  Assigned SD:  ");
    WriteResultNumber(g, 2, 9, c.s, unit);
    WriteLabel(g, 1, 10, "  Warning limits:  ");
    WriteResultNumber(g, 2, 10, c.warningLow, unit);
    WriteResultNumber(g, 3, 10, c.warningHigh, unit);
    WriteLabel(g, 1, 11, "  Rejection limits:  ");
    WriteResultNumber(g, 2, 11, c.rejectionLow, unit);
    WriteResultNumber(g, 3, 11, c.rejectionHigh, unit);

    WriteLabel(g, 1, 13, "  Control data:  ");
    WriteLabel(g, 1, 14, "  Observed Mean:  ");
    WriteResultNumber(g, 2, 14, c.mean, unit);
    WriteLabel(g, 1, 15, "  Observed SD:  ");
    WriteResultNumber(g, 2, 15, c.sd, unit);
    // A CV% has no unit.
    WriteCvRow(g, 16, "  Observed CV%: ", c.cvDefined, c.cv);

    // Column 1 stays empty beside the dates and the values: an entry is
    // three columns wide.
    const ResultsListing listing(kListRow + 1, 3, c.n);
    for (int first : listing.BlockCols()) {
        if (datesCol > 0)
            WriteLabel(g, first + 1, kListRow, " Opt. Dates:");
        WriteLabel(g, first + 2, kListRow, "  Values: ");
    }
    for (int i = 1; i <= c.n; ++i) {
        const int col = listing.Col(i), row = listing.Row(i);
        if (datesCol > 0) {
            g.SetCol(col + 1);
            g.SetRow(row);
            g.SetValue(QVariant(QString::fromStdString(dates[static_cast<size_t>(i)])));
        }
        WriteResultValue(g, col + 2, row, HeldValue::OfData(read[static_cast<size_t>(i)]));
        if (c.rejected[static_cast<size_t>(i)]) {
            g.SetCol(col + 2);
            g.SetRow(row);
            g.SetFontBold(true);
        }
    }
    listing.MarkBlocks(g);
}

} // namespace

void PlotControlChart(Chart2D& chart, const ControlChart& c)
{
    ChartGroup& group = chart.ChartGroups(1);
    ChartData& data = group.Data();
    data.SetNumSeries(6);
    data.SetNumPoints(1, c.n);
    for (int s = 2; s <= 6; ++s)
        data.SetNumPoints(s, 2);
    for (int i = 1; i <= c.n; ++i) {
        data.SetX(1, i, i);
        data.SetY(1, i, c.plotted[static_cast<size_t>(i)]);
        const ControlPointMark mark = c.marks[static_cast<size_t>(i)];
        if (mark == ControlPointMark::kRejected)
            group.PointStyles().Add(1, i).Symbol().SetShape(kShapeDot);
        else if (mark == ControlPointMark::kMissing)
            group.PointStyles().Add(1, i).Symbol().SetShape(kShapeNone);
    }
    const auto line = [&](int series, double y) {
        data.SetX(series, 1, 0);
        data.SetY(series, 1, y);
        data.SetX(series, 2, c.n);
        data.SetY(series, 2, y);
    };
    line(2, c.m);
    for (int s = 3; s <= 6; ++s)
        group.Styles(s).Line().SetPattern(kPatternShortDash);
    line(3, c.warningLow);
    line(4, c.warningHigh);
    line(5, c.rejectionLow);
    line(6, c.rejectionHigh);
}

bool AnalyseControlChart(ResultsWindow& window)
{
    auto* dialog = qobject_cast<ControlChartDialog*>(Forms::Find(QString::fromLatin1(ControlChartDialog::kWindowName)));
    if (!dialog)
        return false;
    const ControlChartOptions options = dialog->Options();
    const RunPointer pointer(window);

    // The values, their assigned mean and their assigned SD come from three
    // columns: one column named twice would judge the values by themselves.
    const std::string same = RepeatedColumnLine({{kControlValuesCaption, options.valuesColumn},
                                                 {kControlMeanCaption, options.meanColumn},
                                                 {kControlSdCaption, options.sdColumn}},
                                                "the two columns are the same");
    if (!same.empty())
        return StopRun(WithCause(ControlChartMessage(ControlChartStatus::kFailed), same));

    const int16_t col = static_cast<int16_t>(options.valuesColumn);
    const int16_t datesCol = static_cast<int16_t>(options.datesColumn);
    std::string name;
    std::vector<DataValue> read;
    std::vector<std::string> dates;
    int16_t n = 0, err = 0;
    ReadFailure failure;
    failure.caption = kControlValuesCaption;
    if (!ReadColumnWithDates(WorksheetCells(), col, datesCol, name, read, dates, n, err, &failure))
        return StopRun(ReadFailureMessage(ControlChartMessage(ControlChartStatus::kFailed), failure));
    // The chart's figures are formed from the values as doubles; the
    // listing shows the values as read.
    std::vector<double> x(read.size(), 0.0);
    for (std::size_t i = 1; i < read.size(); ++i)
        x[i] = read[i];
    if (const std::string outside = AssignedOutsideSingle(options); !outside.empty())
        return StopRun(WithCause(ControlChartMessage(ControlChartStatus::kFailed), outside));
    const ControlChart c =
        ComputeControlChart(n, x, FirstValueOf(options.meanColumn), FirstValueOf(options.sdColumn));
    if (c.status != ControlChartStatus::kDone)
        return StopRun(ChartStop(c, options, col, x));

    try {
        WriteResults(*window.vaSpread1, col, datesCol, name, x, read, dates, c);
        PlotControlChart(PlotChart(QString::fromLatin1(kControlChartPlotWindow)), c);
    } catch (const VbError&) {
        return Failed();
    }
    return true;
}

} // namespace vq
