#include "platform/files/ExcelGrid.h"

#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// A small sheet in any order: each cell lands at its place, numbers as
// numbers and texts as texts, the later of two cells at one place wins,
// a cell beyond the grid is left out, and the sheet gives up its cells.
TEST(ExcelGrid, CellsMoveIntoTheGridTheLaterOfTwoWinning)
{
    ExcelSheet sheet;
    sheet.SetNumber(2, 3, 7.25);
    sheet.SetText(1, 1, QStringLiteral("Glucose, mmol/L"));
    sheet.SetText(2, 1, QStringLiteral("Na"));
    sheet.SetNumber(1, 3, -0.5);
    sheet.SetNumber(2, 1, 140); // after the text at B1: it stands
    sheet.SetText(501, 2, QStringLiteral("beyond"));
    sheet.SetText(1, 2, QStringLiteral("\u00b5mol/L, a long unit"));
    VaSpread grid;
    ExcelSheetToGrid(sheet, grid);

    EXPECT_TRUE(sheet.cells.empty());
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("Glucose, mmol/L"));
    EXPECT_EQ(grid.CellValue(2, 1), QVariant(140.0));
    EXPECT_EQ(grid.CellText(1, 2), QStringLiteral("\u00b5mol/L, a long unit"));
    EXPECT_FALSE(grid.CellHasData(2, 2));
    EXPECT_EQ(grid.CellValue(1, 3), QVariant(-0.5));
    EXPECT_EQ(grid.CellValue(2, 3), QVariant(7.25));
    EXPECT_EQ(grid.Store().DataCount(), 5);
    EXPECT_EQ(grid.DataRowCnt(), 3);
}

// A sheet of tens of megabytes of cells (the full width, 800 rows), whose
// room goes back as it is written: every cell still arrives whole.
TEST(ExcelGrid, EveryCellOfALargeSheetArrives)
{
    constexpr int kRows = 800, kCols = 500;
    const auto isText = [](int c) { return c % 50 == 7; };
    ExcelSheet sheet;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            if (isText(c))
                sheet.SetText(c, r, QStringLiteral("row %1, column %2").arg(r).arg(c));
            else
                sheet.SetNumber(c, r, r * 1000 + c);
        }
    }
    VaSpread grid;
    ExcelSheetToGrid(sheet, grid);
    EXPECT_TRUE(sheet.cells.empty());
    EXPECT_EQ(grid.Store().DataCount(), kRows * kCols);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            if (isText(c))
                ASSERT_EQ(grid.CellText(c, r), QStringLiteral("row %1, column %2").arg(r).arg(c)) << r << " " << c;
            else
                ASSERT_EQ(grid.CellValue(c, r), QVariant(double(r * 1000 + c))) << r << " " << c;
        }
    }
}

} // namespace
} // namespace vq
