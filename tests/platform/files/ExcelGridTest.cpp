#include "platform/files/ExcelGrid.h"

#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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

// The cells of a grid as the writer gets them: each with the attributes in
// force there, set by the sheet, its column or its row, its own winning.
TEST(ExcelGrid, CellsCarryTheAttributesOfTheirSheetColumnAndRow)
{
    struct Want {
        int col, row;
        bool bold;
        int decimals;
    };
    const auto block = [](VaSpread& grid, int col, int row, const std::function<void()>& set) {
        grid.SetGridBlockMode(true);
        grid.SetCol(col);
        grid.SetRow(row);
        grid.SetGridColEnd(col);
        grid.SetGridRowEnd(row);
        set();
        grid.SetGridBlockMode(false);
    };
    for (const bool columnStyled : {false, true}) {
        for (const bool sheetBold : {false, true}) {
            SCOPED_TRACE(std::string("column ") + (columnStyled ? "styled" : "plain") + ", sheet "
                         + (sheetBold ? "bold" : "plain"));
            VaSpread grid;
            for (const auto& [c, r] : {std::pair{1, 1}, {1, 2}, {2, 2}, {3, 1}, {3, 2}, {4, 4}})
                grid.SetCellValue(c, r, QVariant(c + r / 4.0));
            if (sheetBold)
                block(grid, -1, -1, [&] { grid.SetFontBold(true); });
            // Row 2 bold, column 3 a number cell with one decimal.
            block(grid, -1, 2, [&] { grid.SetFontBold(true); });
            if (columnStyled) {
                block(grid, 3, -1, [&] {
                    grid.SetCellType(kCellNumber);
                    grid.SetTypeNumberDecPlaces(1);
                });
            }
            // A cell's own plain font in the bold row.
            grid.SetCol(1);
            grid.SetRow(2);
            grid.SetFontBold(false);

            const int c3 = columnStyled ? 1 : -1;
            // Row by row.
            const std::vector<Want> want = {{1, 1, sheetBold, -1}, {3, 1, sheetBold, c3}, {1, 2, false, -1},
                                            {2, 2, true, -1},      {3, 2, true, c3},      {4, 4, sheetBold, -1}};
            GridExcelCells cells(grid);
            for (int pass = 0; pass < 2; ++pass) {
                cells.Rewind();
                ExcelCell got;
                for (const Want& w : want) {
                    ASSERT_TRUE(cells.Next(got));
                    EXPECT_EQ(got.col, w.col);
                    EXPECT_EQ(got.row, w.row);
                    EXPECT_TRUE(got.isNumber);
                    EXPECT_EQ(got.number, w.col + w.row / 4.0);
                    EXPECT_EQ(got.bold, w.bold) << w.col << "," << w.row;
                    EXPECT_EQ(got.decimals, w.decimals) << w.col << "," << w.row;
                }
                EXPECT_FALSE(cells.Next(got));
            }
        }
    }
}

// A text typed into a cell of no type that reads as a number (as the
// analyses read it) is written as that number, with the decimals the text
// shows, however many digits it has (as Python and R write a double); it
// stays text where it is an identifier (a whole number with leading zeros,
// or of more digits than a spreadsheet keeps), where even double precision
// makes the number 0, and where it is no number. (Each number below is the
// text's decimal value worked out by hand.)
TEST(ExcelGrid, ATextTheAnalysesReadAsANumberIsWrittenAsThatNumber)
{
    struct Case {
        const char* text;
        bool isNumber;
        double number;
        int decimals;
    };
    const Case cases[] = {
        {"500", true, 500, 0},
        {"0.50", true, 0.5, 2},
        {"-3.25", true, -3.25, 2},
        {"0.000123", true, 0.000123, 6},
        {"123456789012345", true, 123456789012345.0, 0},   // 15 digits: kept whole
        {"0.000000000000001", true, 1e-15, 15},
        {"1.5E+20", true, 1.5e20, -1},                      // an exponent: no fixed decimals
        {"1E-06", true, 1e-6, -1},
        {"2.5e-3", true, 0.0025, -1},
        {"7.5E-4", true, 0.00075, -1},
        {"3.2e+1", true, 32, -1},
        {"6.02e23", true, 6.02e23, -1},
        {"1e2", true, 100, -1},
        {"1.5e20", true, 1.5e20, -1},
        {"1.5E20", true, 1.5e20, -1},
        {".75", true, 0.75, 2},
        {"-.25", true, -0.25, 2},
        {"5.", true, 5, 0},
        {"+5", true, 5, 0},
        {" 5", true, 5, 0},
        {"5 ", true, 5, 0},
        {"12\u00a0", true, 12, 0},                           // blanks of other locales
        {"\u202f12\u2009", true, 12, 0},
        {"-0", true, 0, 0},                                 // 0, written without a sign
        {"1e-46", true, 1e-46, -1},                         // a double holds it
        {"000500", false, 0, -1},                           // a sample identifier
        {"007", false, 0, -1},
        {"05", false, 0, -1},                               // identifiers of two digits and more
        {"0123", false, 0, -1},
        {"-05", false, 0, -1},
        {"0", true, 0, 0},                                  // one digit: no leading zero
        {"-007.5", true, -7.5, 1},                          // a point: a number, zeros or not
        {"00.5", true, 0.5, 1},
        {"12345678901234567890", false, 0, -1},             // a barcode of 20 digits
        {"1234567890123456", false, 0, -1},                 // 16 digits: a spreadsheet keeps 15
        {"100000000000000000000", false, 0, -1},
        // Decimals as Python, R and pandas write a double: 16 and 17
        // significant digits, each the double the analyses read.
        {"70.72000000000001", true, 70.72000000000001, 14},
        {"0.30000000000000004", true, 0.30000000000000004, 17},
        {"0.1234567890123456", true, 0.1234567890123456, 16},
        {"1234567.890123456", true, 1234567.890123456, 9},
        {"1.50000000000000000", true, 1.5, 17},
        {"1e-310", true, 1e-310, -1},                       // below the normal doubles, held all the same
        {"1e-400", false, 0, -1},                           // 0 even in double
        {"1e309", false, 0, -1},                            // beyond double
        {"1,5", false, 0, -1},
        {"&H10", false, 0, -1},
        {"1 5", false, 0, -1},
        {"0.000000000000000000000000000001", true, 1e-30, 30},
        {"0.0000000000000000000000000000001", true, 1e-31, -1}, // 31 decimals: a format shows 30
    };
    VaSpread grid;
    for (size_t i = 0; i < std::size(cases); ++i)
        grid.SetCellValue(1, int(i) + 1, QVariant(QString::fromUtf8(cases[i].text)));
    GridExcelCells cells(grid);
    ExcelCell got;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(cells.Next(got));
        EXPECT_EQ(got.isNumber, c.isNumber);
        if (c.isNumber) {
            EXPECT_EQ(got.number, c.number);
            EXPECT_TRUE(c.number != 0 || !std::signbit(got.number));
            EXPECT_EQ(got.decimals, c.decimals);
        } else {
            EXPECT_EQ(got.text, QString::fromUtf8(c.text));
        }
    }
    EXPECT_FALSE(cells.Next(got));
}

// A number cell is written in the form its grid shows it in: the
// worksheet's as a spreadsheet shows it (a whole number whole in fixed form,
// scientific where asked or too small for any fixed form), a results
// grid's as its figures show (scientific from 1e15 on too).
TEST(ExcelGrid, ANumberCellIsWrittenInTheFormItsGridShows)
{
    const struct {
        double x;
        int decimals;
        bool asked;
        bool worksheet, results; // scientific in each
    } cases[] = {
        {9007199254740992.0, 0, false, false, true},
        {123456789012.5, 6, false, false, false}, // below 1e15: fixed at any decimals
        {5.25, 1, false, false, false},
        {2.13e-29, 4, false, true, true},
        {2.067761942798e-10, 4, true, true, true},
        {0.0, 4, true, false, false},
    };
    for (const bool data : {true, false}) {
        VaSpread grid;
        grid.SetDataGrid(data);
        grid.SetCol(1);
        for (size_t i = 0; i < std::size(cases); ++i) {
            grid.SetRow(int(i) + 1);
            grid.SetCellType(kCellNumber);
            grid.SetTypeNumberDecPlaces(cases[i].decimals);
            grid.SetTypeNumberScientific(cases[i].asked);
            grid.SetValue(cases[i].x);
        }
        GridExcelCells cells(grid);
        ExcelCell got;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + (data ? " in the worksheet" : " in a results grid"));
            ASSERT_TRUE(cells.Next(got));
            EXPECT_EQ(got.number, c.x);
            EXPECT_EQ(got.decimals, c.decimals);
            EXPECT_EQ(got.scientific, data ? c.worksheet : c.results);
        }
    }
}

// The worksheet shows a text as a number (to the right, "###" where it does
// not fit) exactly where the analyses read one: the identifiers and
// barcodes the export keeps as texts too, never a number double precision
// cannot hold.
TEST(ExcelGrid, TheWorksheetShowsAsNumbersTheTextsTheAnalysesRead)
{
    const std::pair<const char*, bool> cases[] = {
        {"5", true},      {".75", true},      {"-.25", true},  {"5.", true},    {"+5", true},
        {" 5", true},     {"12\u202f", true}, {"2.5e-3", true}, {"000500", true},
        {"12345678901234567890", true},       {"1e-400", false}, {"1e309", false}, {"abc", false},
        {"1,5", false},   {"1 5", false},     {"&H10", false},
    };
    VaSpread grid;
    for (size_t i = 0; i < std::size(cases); ++i)
        grid.SetCellValue(1, int(i) + 1, QVariant(QString::fromUtf8(cases[i].first)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(grid.CellShowsNumber(1, int(i) + 1), cases[i].second) << cases[i].first;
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

// Reports how far the cells have come; cancels once `cancelAt` of them are.
class CellsProgress final : public WorkProgress {
public:
    explicit CellsProgress(double cancelAt = 2) : cancelAt_(cancelAt) {}
    bool Report(qint64 done, qint64 total) override
    {
        shares.push_back(double(done) / double(total));
        return shares.back() < cancelAt_;
    }
    std::vector<double> shares;

private:
    double cancelAt_;
};

// A sheet of 300,000 cells, texts and numbers.
ExcelSheet ManyCells()
{
    ExcelSheet sheet;
    for (int r = 1; r <= 3000; ++r)
        for (int c = 1; c <= 100; ++c) {
            if (c % 9 == 1)
                sheet.SetText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
            else
                sheet.SetNumber(c, r, r + c / 1000.0);
        }
    return sheet;
}

// Into a store taken from a grid (as an import does on its own thread), the
// cells land as they land in the grid, over what the store held; the share
// written is reported as it grows, to the whole at the end; the grid takes
// the store and shows its cells, its current cell kept.
TEST(ExcelGrid, CellsMoveIntoAStoreAsIntoTheGridTellingHowFar)
{
    ExcelSheet intoGrid = ManyCells(), intoStore = ManyCells();
    VaSpread grid, other;
    grid.SetCellText(150, 20, QStringLiteral("kept"));
    other.SetCellText(150, 20, QStringLiteral("kept"));
    ExcelSheetToGrid(intoGrid, grid);
    GridStore store = other.Store();
    CellsProgress progress;
    ASSERT_TRUE(ExcelSheetToStore(intoStore, store, progress));
    EXPECT_TRUE(intoStore.cells.empty());
    EXPECT_EQ(store.Fingerprint(), grid.Store().Fingerprint());
    ASSERT_GE(progress.shares.size(), 3u);
    for (size_t k = 1; k < progress.shares.size(); ++k)
        EXPECT_LE(progress.shares[k - 1], progress.shares[k]);
    EXPECT_GT(progress.shares.front(), 0.0);
    EXPECT_EQ(progress.shares.back(), 1.0);

    other.SetActiveCell(3, 4);
    other.TakeStore(std::move(store));
    EXPECT_EQ(other.Store().Fingerprint(), grid.Store().Fingerprint());
    EXPECT_EQ(other.CellText(150, 20), QStringLiteral("kept"));
    EXPECT_EQ(other.CellText(1, 3000), QStringLiteral("r3000c1"));
    EXPECT_EQ(other.ActiveCol(), 3);
    EXPECT_EQ(other.ActiveRow(), 4);
}

TEST(ExcelGrid, ACancelStopsTheCellsGoingIntoAStore)
{
    ExcelSheet sheet = ManyCells();
    VaSpread grid;
    GridStore store = grid.Store();
    CellsProgress progress(0.5);
    EXPECT_FALSE(ExcelSheetToStore(sheet, store, progress));
    EXPECT_LT(store.DataCount(), 300000);
    EXPECT_GE(progress.shares.back(), 0.5);
    EXPECT_LT(progress.shares.back(), 1.0);
}

} // namespace
} // namespace vq
