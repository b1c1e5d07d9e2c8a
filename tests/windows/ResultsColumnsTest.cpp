// The columns of a results grid widen to their widest figure: the width in
// characters is the figure measured whole in its cell's font, plus one
// character, over the width of a "0" (rounded up). Expected widths are
// measured here with the font metrics themselves, cell by cell.
#include "windows/ResultsGrid.h"

#include "platform/grid/VaSpread.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

namespace vq {
namespace {

double Expected(const VaSpread& grid, int col, int row)
{
    const double digit = QFontMetricsF(grid.font()).horizontalAdvance(QLatin1Char('0'));
    const QString text = grid.CellText(col, row);
    return std::ceil((QFontMetricsF(grid.CellFont(col, row)).horizontalAdvance(text) + digit) / digit);
}

TEST(ResultsColumns, EachColumnTakesItsWidestFigureMeasuredWhole)
{
    VaSpread grid;
    // Figures of every kind a results table shows, bold ones among them,
    // and a label with its neighbour taken.
    const QStringList figures = {"-1234567.1250", "0.0001", "1.5E-12", "+42", "1,234.5", "-0.5"};
    for (int i = 0; i < figures.size(); ++i) {
        const int col = i + 1;
        for (int row = 1; row <= 3; ++row) {
            grid.SetCol(col);
            grid.SetRow(row);
            grid.SetText(row == 2 ? figures[i] : QStringLiteral("1"));
            grid.SetFontBold(i % 2 == 1 && row == 2);
        }
    }
    grid.SetCellText(7, 1, "Wide label: W@W@W");
    grid.SetCellText(8, 1, "x");
    FitResultsColumns(grid);
    for (int col = 1; col <= figures.size(); ++col)
        EXPECT_EQ(grid.ColWidth(col), std::max(Expected(grid, col, 2), grid.ColWidth(8)))
            << figures[col - 1].toStdString();
    EXPECT_EQ(grid.ColWidth(7), Expected(grid, 7, 1));
}

} // namespace
} // namespace vq
