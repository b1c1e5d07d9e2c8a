// The grid control: what cells show and give, block operations, the used
// area, clearing, headers and the mouse event. Expected texts are worked
// out by hand from the display rules (a general cell shows a double with at
// most 15 significant digits and a float with at most 7; a number cell
// rounds its decimal value, 15 significant digits at most, half away from
// zero: a results grid and the worksheet alike).
#include "platform/grid/GridModel.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/TextWidths.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/VbError.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QScreen>
#include <QToolTip>
#include <array>
#include <cmath>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>

namespace vq {
namespace {

// A setter call on a fresh cell, and what the cell then shows and gives.
struct CellCase {
    const char* name;
    int type;     // -1: leave the default (general)
    int decimals; // -1: leave the default
    bool throughValue;
    QVariant input;
    QString text;
    QVariant value; // type and content compared
    // In the worksheet (a data grid), whose number cells show what a
    // spreadsheet shows: the decimal value rounded half away from zero.
    bool worksheet = false;
};

void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

class CellSemantics : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellSemantics, TextAndValue)
{
    const CellCase& c = GetParam();
    VaSpread grid;
    grid.SetDataGrid(c.worksheet);
    grid.SetCol(3);
    grid.SetRow(7);
    if (c.type >= 0)
        grid.SetCellType(c.type);
    if (c.decimals != -100)
        grid.SetTypeNumberDecPlaces(c.decimals);
    if (c.throughValue)
        grid.SetValue(c.input);
    else
        grid.SetText(c.input.toString());
    EXPECT_EQ(grid.Text(), c.text);
    EXPECT_EQ(grid.CellText(3, 7), c.text);
    const QVariant v = grid.Value();
    ASSERT_EQ(v.isValid(), c.value.isValid());
    if (c.value.isValid()) {
        EXPECT_EQ(v.typeId(), c.value.typeId()) << v.typeName();
        if (c.value.typeId() == QMetaType::Double) {
            // Bit for bit: the full precision is kept.
            const double got = v.toDouble(), want = c.value.toDouble();
            EXPECT_EQ(0, std::memcmp(&got, &want, sizeof got)) << got << " vs " << want;
        } else if (c.value.typeId() == QMetaType::Float) {
            EXPECT_EQ(v.value<float>(), c.value.value<float>());
        } else {
            EXPECT_EQ(v.toString(), c.value.toString());
        }
    }
}

const int kKeep = -100;

INSTANTIATE_TEST_SUITE_P(
    Grid, CellSemantics,
    ::testing::Values(
        // General cells: text as typed, numbers without fixed decimals.
        CellCase{"GeneralText", -1, kKeep, false, "abc", "abc", QString("abc")},
        CellCase{"GeneralNumberTypedStaysText", -1, kKeep, false, "1.50", "1.50", QString("1.50")},
        CellCase{"GeneralFloat", -1, kKeep, true, QVariant(2.1f), "2.1", QVariant(2.1f)},
        CellCase{"GeneralDouble", -1, kKeep, true, 2.1, "2.1", 2.1},
        CellCase{"GeneralDoubleSum", -1, kKeep, true, 0.1 + 0.2, "0.3", 0.1 + 0.2},
        CellCase{"GeneralThird", -1, kKeep, true, 1.0 / 3.0, "0.333333333333333", 1.0 / 3.0},
        CellCase{"GeneralWhole", -1, kKeep, true, 5, "5", 5.0},
        CellCase{"GeneralStringValue", -1, kKeep, true, QString("n = 5"), "n = 5", QString("n = 5")},
        CellCase{"GeneralEmptyValue", -1, kKeep, true, QVariant(), "", QVariant()},
        // Number cells: fixed decimals shown, full value given.
        CellCase{"Number2", 13, 2, true, 1.234, "1.23", 1.234},
        CellCase{"Number4", 13, 4, true, 2.5, "2.5000", 2.5},
        CellCase{"NumberDecimalValueAtAHalf", 13, 2, true, 2.675, "2.68", 2.675}, // binary 2.67499999...
        CellCase{"NumberNegative", 13, 1, true, -0.25, "-0.3", -0.25},
        CellCase{"NumberDefaultDecimals", 13, kKeep, true, 3.14159, "3.14", 3.14159},
        CellCase{"NumberFloat", 13, 3, true, QVariant(2.1f), "2.100", QVariant(2.1f)},
        // A single-precision number shows the value it stands for: 5.35f is
        // held as 5.34999990463..., and its edit text and export say 5.35.
        CellCase{"NumberFloatAtAHalf", 13, 1, true, QVariant(5.35f), "5.4", QVariant(5.35f)},
        CellCase{"NumberTextReadsAsNumber", 13, 2, false, "3.14159", "3.14", 3.14159},
        CellCase{"NumberTextNotANumber", 13, 2, false, "n.d.", "n.d.", QString("n.d.")},
        CellCase{"NumberStringValueStaysText", 13, 2, true, QString("1.5"), "1.5", QString("1.5")},
        CellCase{"NumberDecimalsAbove15", 13, 40, true, 0.1, "0.100000000000000", 0.1},
        CellCase{"NumberDecimalsBelow0", 13, -3, true, 12.7, "13", 12.7},
        CellCase{"NumberTie", 13, 1, true, 5.25, "5.3", 5.25},
        CellCase{"NumberWholeOf16Digits", 13, 0, true, 9007199254740992.0, "9E+15", 9007199254740992.0},
        // Worksheet number cells: as a spreadsheet shows the same number.
        CellCase{"WorksheetTie", 13, 1, true, 5.25, "5.3", 5.25, true},
        CellCase{"WorksheetDecimalValueAtAHalf", 13, 2, true, 2.675, "2.68", 2.675, true},
        CellCase{"WorksheetNegativeTie", 13, 1, true, -0.25, "-0.3", -0.25, true},
        CellCase{"WorksheetWholeTie", 13, 0, true, 2.5, "3", 2.5, true},
        CellCase{"WorksheetWholeOf16Digits", 13, 0, true, 9007199254740992.0, "9007199254740992",
                 9007199254740992.0, true},
        CellCase{"WorksheetTextReadsAsNumber", 13, 2, false, "0.125", "0.13", 0.125, true},
        CellCase{"WorksheetFloatAtAHalf", 13, 1, true, QVariant(5.35f), "5.4", QVariant(5.35f), true},
        CellCase{"WorksheetOneStepBelowATie", 13, 1, true, 1.0499999999999998, "1.1", 1.0499999999999998, true},
        CellCase{"WorksheetGeneralDouble", -1, kKeep, true, 0.1 + 0.2, "0.3", 0.1 + 0.2, true},
        CellCase{"WorksheetGeneralBelowTheNormalDoubles", -1, kKeep, true, 1e-310, "1E-310", 1e-310, true},
        // A single-precision number in a worksheet cell of no decimals (an
        // earlier version's project) shows the number it stands for, as
        // Copy and the export give it: numpy's repr of each float32
        // (repr(numpy.float32("10241.925")) is 10241.925).
        CellCase{"WorksheetGeneralFloatOfEightDigits", -1, kKeep, true, QVariant(10241.925f), "10241.925",
                 QVariant(10241.925f), true},
        CellCase{"WorksheetGeneralFloatOf2To24", -1, kKeep, true, QVariant(16777216.0f), "16777216",
                 QVariant(16777216.0f), true},
        CellCase{"WorksheetGeneralFloatNegative", -1, kKeep, true, QVariant(-1234.5677f), "-1234.5677",
                 QVariant(-1234.5677f), true},
        CellCase{"WorksheetGeneralFloatShort", -1, kKeep, true, QVariant(2.1f), "2.1", QVariant(2.1f), true},
        CellCase{"WorksheetGeneralFloatLargest", -1, kKeep, true, QVariant(3.4028235e38f), "3.4028235E+38",
                 QVariant(3.4028235e38f), true},
        // A results grid shows it as the old runtime did, to seven digits.
        CellCase{"ResultsGeneralFloatOfEightDigits", -1, kKeep, true, QVariant(10241.925f), "10241.92",
                 QVariant(10241.925f)},
        // Text cells: everything is text.
        CellCase{"TextCellNumber", 1, kKeep, true, 2.5, "2.5", QString("2.5")},
        CellCase{"TextCellTyped", 1, kKeep, false, "007", "007", QString("007")}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST(Grid, ReadingOutsideTheUsedAreaGivesNothing)
{
    VaSpread grid;
    grid.SetCellText(2, 2, "x");
    const int cells[][2] = {{1, 1}, {3, 3}, {500, 10000}, {501, 1}, {1, 10001}, {0, 0}, {-1, 5}};
    for (const auto& c : cells) {
        EXPECT_EQ(grid.CellText(c[0], c[1]), "") << c[0] << "," << c[1];
        EXPECT_FALSE(grid.CellValue(c[0], c[1]).isValid()) << c[0] << "," << c[1];
    }
    grid.SetCol(40);
    grid.SetRow(9000);
    EXPECT_EQ(grid.Text(), "");
    EXPECT_FALSE(grid.Value().isValid());
    // Writes outside the capacity are ignored.
    grid.SetCellText(501, 1, "lost");
    grid.SetCellValue(1, 10001, 1.0);
    EXPECT_EQ(grid.DataColCnt(), 2);
    EXPECT_EQ(grid.DataRowCnt(), 2);
}

TEST(Grid, NonFiniteNumbersAreRefusedAndTheCellKept)
{
    VaSpread grid;
    grid.SetCol(1);
    grid.SetRow(2);
    grid.SetValue(1.5);
    const struct {
        double value;
        int error;
    } cases[] = {{std::numeric_limits<double>::quiet_NaN(), 5},
                 {std::numeric_limits<double>::infinity(), 6},
                 {-std::numeric_limits<double>::infinity(), 6}};
    for (const auto& c : cases) {
        try {
            grid.SetValue(c.value);
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_THROW(grid.SetCellValue(1, 2, QVariant(static_cast<float>(c.value))), VbError);
        EXPECT_EQ(grid.Text(), "1.5");
    }
}

TEST(Grid, FormatAttributesStayWhenTheTextChanges)
{
    VaSpread grid;
    grid.SetCol(1);
    grid.SetRow(2);
    grid.SetFontBold(true);
    grid.SetText("Title");
    grid.SetText("Other");
    EXPECT_TRUE(grid.FontBold());
    EXPECT_FALSE(grid.FontItalic());
    grid.SetFontItalic(true);
    EXPECT_TRUE(grid.CellFontItalic(1, 2));
    EXPECT_FALSE(grid.CellFontBold(2, 2));
    // A cell's type decides how its next text is taken.
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(1);
    grid.SetText("2.25");
    EXPECT_EQ(grid.Text(), "2.3");
    EXPECT_EQ(grid.Value().toDouble(), 2.25);
}

TEST(Grid, PictureCellsHoldTheirPicture)
{
    VaSpread grid;
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    grid.SetCol(1);
    grid.SetRow(1);
    grid.SetColWidth(1, 100);
    grid.SetRowHeight(1, 350);
    grid.SetCellType(kCellPicture);
    grid.SetTypePictPicture(picture);
    grid.SetRow(2);
    grid.SetText(".");
    EXPECT_EQ(grid.CellTypeAt(1, 1), kCellPicture);
    EXPECT_EQ(grid.CellPicture(1, 1), picture);
    EXPECT_TRUE(grid.CellPicture(1, 2).isNull());
    EXPECT_EQ(grid.DataRowCnt(), 2);
    EXPECT_EQ(grid.ColWidth(1), 100.0);
    EXPECT_EQ(grid.RowHeight(1), 350.0);
    EXPECT_EQ(grid.ColWidth(2), VaSpread::kDefaultColWidth);
    EXPECT_EQ(grid.RowHeight(2), VaSpread::kDefaultRowHeight);
    EXPECT_GT(grid.RowHeightPixels(1), grid.RowHeightPixels(2));
    // An empty picture empties the cell again.
    grid.SetRow(1);
    grid.SetTypePictPicture(QImage());
    EXPECT_TRUE(grid.CellPicture(1, 1).isNull());
    EXPECT_EQ(grid.DataRowCnt(), 2);
    grid.SetRow(2);
    grid.SetText("");
    EXPECT_EQ(grid.DataRowCnt(), 0);
}

// Many numbers and texts written at once (a file's cells) leave every cell,
// attribute, picture and count as writing each as a value does: over
// numbers, texts (short ones kept in place, longer ones not), a bold cell,
// a picture and empty places, in and out of order, outside the capacity.
TEST(Grid, NumbersAndTextsWrittenAtOnceAsValuesAre)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const auto prepare = [&](VaSpread& grid) {
        grid.SetCellValue(1, 1, 7.0);
        grid.SetCellValue(2, 1, QStringLiteral("a text longer than eight"));
        grid.SetCellValue(3, 1, QStringLiteral("short"));
        grid.SetCol(4);
        grid.SetRow(1);
        grid.SetFontBold(true);
        grid.SetCol(5);
        grid.SetRow(2);
        grid.SetCellType(kCellPicture);
        grid.SetTypePictPicture(picture);
        grid.SetCellValue(6, 3, QStringLiteral("gone"));
        grid.SetCellValue(9, 3, 1.0);
    };
    struct Write {
        int col, row;
        QVariant value; // a double or a text
    };
    const Write writes[] = {
        {1, 1, QStringLiteral("was a number")},
        {2, 1, 2.5},
        {3, 1, QStringLiteral("\u00b5mol/L")},
        {4, 1, QString()},   // bold and empty: kept as an empty bold cell
        {5, 2, QString()},   // the picture stays
        {6, 3, QString()},   // emptied: removed
        {7, 3, QString()},   // nothing there
        {8, 3, QStringLiteral("between")},
        {2, 3, -0.0},        // before the others of its row
        {0, 3, 1.0},         // outside
        {1, 100001, QStringLiteral("outside")},
        {3, 4, QStringLiteral("a long text of a new row")},
        {4, 4, 1e300},
    };
    VaSpread byValue, atOnce;
    prepare(byValue);
    prepare(atOnce);
    size_t at = 0;
    byValue.SetCellValues([&](int& col, int& row, QVariant& value) {
        if (at == std::size(writes))
            return false;
        col = writes[at].col;
        row = writes[at].row;
        value = writes[at++].value;
        return true;
    });
    std::vector<QString> texts;
    for (const Write& w : writes)
        texts.push_back(w.value.typeId() == QMetaType::QString ? w.value.toString() : QString());
    at = 0;
    atOnce.SetCellNumbersAndTexts([&](int& col, int& row, double& number, const QString*& text) {
        if (at == std::size(writes))
            return false;
        col = writes[at].col;
        row = writes[at].row;
        if (writes[at].value.typeId() == QMetaType::QString)
            text = &texts[at];
        else
            number = writes[at].value.toDouble();
        ++at;
        return true;
    }, 3);
    const GridStore& a = byValue.Store();
    const GridStore& b = atOnce.Store();
    EXPECT_EQ(a.Fingerprint(), b.Fingerprint());
    EXPECT_EQ(a.DataCount(), b.DataCount());
    EXPECT_EQ(a.StoredCells(), b.StoredCells());
    EXPECT_EQ(a.LastRow(), b.LastRow());
    EXPECT_EQ(a.LastCol(), b.LastCol());
    EXPECT_EQ(atOnce.CellPicture(5, 2), picture);
    EXPECT_TRUE(atOnce.CellFontBold(4, 1));
    EXPECT_FALSE(atOnce.CellHasData(6, 3));
    EXPECT_EQ(atOnce.CellText(3, 1), QStringLiteral("\u00b5mol/L"));
    EXPECT_EQ(a.StoredCells(), 10); // the write-by-value path, worked out by hand
}

// NaN or an infinite number among many refuses as one value does, with the
// values before it written.
TEST(Grid, NonFiniteNumberWrittenAtOnceIsRefusedAfterTheOnesBefore)
{
    VaSpread grid;
    const double values[] = {1.0, std::numeric_limits<double>::quiet_NaN(), 3.0};
    int at = 0;
    try {
        grid.SetCellNumbersAndTexts([&](int& col, int& row, double& number, const QString*&) {
            if (at == 3)
                return false;
            col = 1;
            row = ++at;
            number = values[at - 1];
            return true;
        });
        ADD_FAILURE() << "NaN was written";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    EXPECT_EQ(grid.CellValue(1, 1).toDouble(), 1.0);
    EXPECT_FALSE(grid.CellHasData(1, 2));
    EXPECT_FALSE(grid.CellHasData(1, 3));
}

// ---- Block mode -------------------------------------------------------------

const QColor kGrey = QColor::fromRgb(0xC0, 0xC0, 0xC0);

void ShadeNamesRow(VaSpread& grid, bool textType)
{
    grid.SetGridBlockMode(true);
    grid.SetCol(-1);
    grid.SetRow(1);
    grid.SetGridRowEnd(1);
    grid.SetBackColor(kGrey);
    if (textType)
        grid.SetCellType(kCellText);
    grid.SetGridBlockMode(false);
}

TEST(GridBlock, ShadingAWholeRowCostsNoCells)
{
    VaSpread grid;
    ShadeNamesRow(grid, true);
    for (int c : {1, 2, 250, 500}) {
        EXPECT_EQ(grid.CellBackColor(c, 1), kGrey) << c;
        EXPECT_EQ(grid.CellTypeAt(c, 1), kCellText) << c;
        EXPECT_FALSE(grid.CellBackColor(c, 2).isValid()) << c;
        EXPECT_EQ(grid.CellTypeAt(c, 2), kCellGeneral) << c;
    }
    EXPECT_EQ(grid.Store().StoredCells(), 0);
    EXPECT_EQ(grid.DataRowCnt(), 0) << "shading is no data";
    EXPECT_EQ(grid.DataColCnt(), 0);
    // The names row is a text row: a number written there is text.
    grid.SetCellValue(3, 1, 42.0);
    EXPECT_EQ(grid.CellValue(3, 1).typeId(), QMetaType::QString);
    EXPECT_EQ(grid.CellText(3, 1), "42");
}

// Block settings on explicit blocks, and what a later setting does where
// blocks meet.
struct BlockCase {
    const char* name;
    int col, colEnd, row, rowEnd; // the block (colEnd 0: Col only)
    std::vector<std::array<int, 2>> inside;
    std::vector<std::array<int, 2>> outside;
};

void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class BlockBold : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockBold, AppliesToTheBlockOnly)
{
    const BlockCase& c = GetParam();
    VaSpread grid;
    grid.SetGridBlockMode(true);
    grid.SetCol(c.col);
    grid.SetGridColEnd(c.colEnd);
    grid.SetRow(c.row);
    grid.SetGridRowEnd(c.rowEnd);
    grid.SetFontBold(true);
    grid.SetBackColor(Qt::yellow);
    grid.SetGridBlockMode(false);
    for (const auto& p : c.inside) {
        EXPECT_TRUE(grid.CellFontBold(p[0], p[1])) << p[0] << "," << p[1];
        EXPECT_EQ(grid.CellBackColor(p[0], p[1]), QColor(Qt::yellow)) << p[0] << "," << p[1];
    }
    for (const auto& p : c.outside) {
        EXPECT_FALSE(grid.CellFontBold(p[0], p[1])) << p[0] << "," << p[1];
        EXPECT_FALSE(grid.CellBackColor(p[0], p[1]).isValid()) << p[0] << "," << p[1];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grid, BlockBold,
    ::testing::Values(BlockCase{"Cells", 2, 3, 4, 6, {{2, 4}, {3, 6}, {2, 5}}, {{1, 4}, {4, 4}, {2, 3}, {2, 7}}},
                      BlockCase{"ReversedEnds", 3, 2, 6, 4, {{2, 4}, {3, 6}}, {{1, 4}, {4, 6}, {3, 7}}},
                      BlockCase{"AllColumnsRows", -1, 0, 2, 3, {{1, 2}, {500, 3}}, {{1, 1}, {500, 4}}},
                      BlockCase{"AllRowsColumn", 5, 0, -1, 0, {{5, 1}, {5, 10000}}, {{4, 1}, {6, 10000}}},
                      BlockCase{"WholeSheet", -1, 0, -1, 0, {{1, 1}, {500, 10000}}, {}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(GridBlock, TheLaterSettingWinsWhereRowsAndColumnsMeet)
{
    VaSpread grid;
    ShadeNamesRow(grid, false);
    // A whole column after the row: the column's colour also in row 1.
    grid.SetCol(4);
    grid.SetRow(-1);
    grid.SetBackColor(Qt::green);
    EXPECT_EQ(grid.CellBackColor(4, 1), QColor(Qt::green));
    EXPECT_EQ(grid.CellBackColor(4, 9), QColor(Qt::green));
    EXPECT_EQ(grid.CellBackColor(5, 1), kGrey);
    // The row again: grey over the column where they meet.
    ShadeNamesRow(grid, false);
    EXPECT_EQ(grid.CellBackColor(4, 1), kGrey);
    EXPECT_EQ(grid.CellBackColor(4, 2), QColor(Qt::green));
    // A single cell over both.
    grid.SetCol(4);
    grid.SetRow(1);
    grid.SetBackColor(Qt::red);
    EXPECT_EQ(grid.CellBackColor(4, 1), QColor(Qt::red));
    EXPECT_EQ(grid.CellBackColor(3, 1), kGrey);
    // No colour: the cell's own none over the row's grey.
    grid.SetBackColor(QColor());
    EXPECT_FALSE(grid.CellBackColor(4, 1).isValid());
}

TEST(GridBlock, TextAndValueFillTheBlock)
{
    VaSpread grid;
    grid.SetGridBlockMode(true);
    grid.SetCol(2);
    grid.SetGridColEnd(3);
    grid.SetRow(5);
    grid.SetGridRowEnd(6);
    grid.SetValue(1.5);
    grid.SetGridBlockMode(false);
    EXPECT_EQ(grid.CopyText(1, 4, 4, 7), "\t\t\t\n\t1.5\t1.5\t\n\t1.5\t1.5\t\n\t\t\t");
    EXPECT_EQ(grid.DataRowCnt(), 6);
    EXPECT_EQ(grid.DataColCnt(), 3);
}

// ---- Used area and clearing -----------------------------------------------

TEST(GridCounts, FollowWritesAndClears)
{
    VaSpread grid;
    struct Step {
        const char* what;
        std::function<void(VaSpread&)> run;
        int cols, rows;
    };
    const std::vector<Step> steps = {
        {"empty", [](VaSpread&) {}, 0, 0},
        {"text at 3,5", [](VaSpread& g) { g.SetCellText(3, 5, "x"); }, 3, 5},
        {"number at 7,2", [](VaSpread& g) { g.SetCellValue(7, 2, 1.5); }, 7, 5},
        {"format only at 9,9", [](VaSpread& g) {
             g.SetCol(9);
             g.SetRow(9);
             g.SetFontBold(true);
         }, 7, 5},
        {"empty text at 3,5", [](VaSpread& g) { g.SetCellText(3, 5, ""); }, 7, 2},
        {"blank text is data", [](VaSpread& g) { g.SetCellText(1, 8, " "); }, 7, 8},
        {"clear data of 1..7 x 2..8", [](VaSpread& g) { g.ClearRange(1, 2, 7, 8, true); }, 0, 0},
        {"last cell", [](VaSpread& g) { g.SetCellValue(500, 10000, QVariant(1.0f)); }, 500, 10000},
        {"first cell", [](VaSpread& g) { g.SetCellText(1, 1, "n"); }, 500, 10000},
        {"invalid value empties", [](VaSpread& g) { g.SetCellValue(500, 10000, QVariant()); }, 1, 1},
        {"clear all", [](VaSpread& g) { g.ClearAll(); }, 0, 0},
    };
    for (const Step& s : steps) {
        s.run(grid);
        EXPECT_EQ(grid.DataColCnt(), s.cols) << s.what;
        EXPECT_EQ(grid.DataRowCnt(), s.rows) << s.what;
    }
}

TEST(GridClear, ZeroCountsClearNothing)
{
    VaSpread grid;
    ShadeNamesRow(grid, true);
    // An empty sheet: the counts are 0.
    grid.ClearRange(1, 1, grid.DataColCnt(), grid.DataRowCnt(), false);
    EXPECT_EQ(grid.CellBackColor(1, 1), kGrey);
    EXPECT_EQ(grid.CellTypeAt(1, 1), kCellText);
    grid.SetCellText(2, 3, "keep");
    const int ranges[][4] = {{1, 1, 0, 0}, {1, 1, 5, 0}, {1, 1, 0, 5}, {3, 1, 2, 5}};
    for (const auto& r : ranges) {
        grid.ClearRange(r[0], r[1], r[2], r[3], false);
        EXPECT_EQ(grid.CellText(2, 3), "keep");
        EXPECT_EQ(grid.CellBackColor(2, 1), kGrey);
    }
}

TEST(GridClear, DataOnlyKeepsFormatsOtherwiseEverythingGoes)
{
    auto fill = [](VaSpread& g) {
        ShadeNamesRow(g, true);
        g.SetCellText(1, 1, "x");
        g.SetCol(2);
        g.SetRow(2);
        g.SetCellType(kCellNumber);
        g.SetTypeNumberDecPlaces(4);
        g.SetFontBold(true);
        g.SetValue(1.5);
    };
    {
        VaSpread grid;
        fill(grid);
        grid.ClearRange(1, 1, grid.DataColCnt(), grid.DataRowCnt(), true);
        EXPECT_EQ(grid.DataRowCnt(), 0);
        EXPECT_EQ(grid.CellTypeAt(2, 2), kCellNumber);
        EXPECT_EQ(grid.CellDecPlaces(2, 2), 4);
        EXPECT_TRUE(grid.CellFontBold(2, 2));
        EXPECT_EQ(grid.CellBackColor(1, 1), kGrey);
    }
    {
        VaSpread grid;
        fill(grid);
        grid.ClearRange(1, 1, grid.DataColCnt(), grid.DataRowCnt(), false);
        EXPECT_EQ(grid.DataRowCnt(), 0);
        // Every cell of the block loses value and format, also what it had
        // from its row.
        for (int c : {1, 2}) {
            for (int r : {1, 2}) {
                EXPECT_EQ(grid.CellTypeAt(c, r), kCellGeneral) << c << "," << r;
                EXPECT_EQ(grid.CellDecPlaces(c, r), 2) << c << "," << r;
                EXPECT_FALSE(grid.CellFontBold(c, r)) << c << "," << r;
                EXPECT_FALSE(grid.CellBackColor(c, r).isValid()) << c << "," << r;
            }
        }
        // Outside the block the row keeps its settings.
        EXPECT_EQ(grid.CellBackColor(3, 1), kGrey);
        EXPECT_EQ(grid.CellTypeAt(3, 1), kCellText);
        // The reshading of Clear Worksheet greys the row again.
        ShadeNamesRow(grid, false);
        EXPECT_EQ(grid.CellBackColor(1, 1), kGrey);
        EXPECT_EQ(grid.CellTypeAt(1, 1), kCellGeneral);
    }
    {
        // Whole rows: the rows' own settings go as well.
        VaSpread grid;
        fill(grid);
        grid.ClearRange(-1, 1, -1, 2, false);
        EXPECT_FALSE(grid.CellBackColor(300, 1).isValid());
        EXPECT_EQ(grid.CellTypeAt(300, 1), kCellGeneral);
        EXPECT_EQ(grid.Store().StoredCells(), 0);
    }
}

TEST(Grid, SmallerCapacityDropsWhatLiesBeyond)
{
    VaSpread grid;
    grid.SetCellText(10, 10, "a");
    grid.SetCellText(3, 40, "b");
    grid.SetMaxRows(20);
    EXPECT_EQ(grid.MaxRows(), 20);
    EXPECT_EQ(grid.DataRowCnt(), 10);
    EXPECT_EQ(grid.gridModel()->rowCount(), 20);
    grid.SetMaxCols(5);
    EXPECT_EQ(grid.DataRowCnt(), 0);
    EXPECT_EQ(grid.DataColCnt(), 0);
    grid.SetMaxRows(10000);
    EXPECT_EQ(grid.CellText(3, 40), "");
}

// ---- View ---------------------------------------------------------------------

TEST(GridView, HeadersAndUserEdits)
{
    VaSpread grid;
    GridModel* m = grid.gridModel();
    EXPECT_EQ(m->rowCount(), 10000);
    EXPECT_EQ(m->columnCount(), 500);
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "1");
    EXPECT_EQ(m->headerData(26, Qt::Horizontal).toString(), "27");
    grid.SetRowHeaderOffset(-1);
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "0");
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), "1");
    EXPECT_EQ(grid.RowHeaderText(10000), "9999");

    int changes = 0;
    QObject::connect(&grid, &VaSpread::cellsChanged, [&] { ++changes; });
    EXPECT_TRUE(m->setData(m->index(1, 0), "12.50"));
    EXPECT_EQ(grid.CellText(1, 2), "12.50") << "a general cell keeps what is typed";
    EXPECT_EQ(changes, 1);
    // Editing a number cell without changing it keeps the full value.
    grid.SetCol(2);
    grid.SetRow(2);
    grid.SetCellType(kCellNumber);
    grid.SetValue(0.1 + 0.2);
    const QString editText = m->data(m->index(1, 1), Qt::EditRole).toString();
    EXPECT_EQ(editText, "0.30000000000000004");
    EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), "0.30");
    m->setData(m->index(1, 1), editText);
    EXPECT_EQ(grid.CellValue(2, 2).toDouble(), 0.1 + 0.2);
    m->setData(m->index(1, 1), "7");
    EXPECT_EQ(grid.CellText(2, 2), "7.00");
    EXPECT_EQ(m->data(m->index(1, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

// A single-precision cell's edit text is the number it stands for
// ("10241.925" for 10241.925f, held as 10241.9248046875; ref/
// single_numbers.py), not its seven-digit form ("10241.92"): an edit that
// changes nothing keeps the single as it was.
TEST(GridView, EditingASingleWithoutChangeKeepsIt)
{
    VaSpread grid;
    grid.SetDataGrid(true);
    GridModel* m = grid.gridModel();
    struct Case {
        float value;
        int decimals;
        const char* edit;
        const char* shown;
    };
    const Case cases[] = {
        {10241.925f, 4, "10241.925", "10241.9250"},
        {16777216.0f, 0, "16777216", "16777216"},
        {4567.1235f, 4, "4567.1235", "4567.1235"},
        {9876.5435f, 4, "9876.544", "9876.5440"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        grid.SetCol(2);
        grid.SetRow(2);
        grid.SetCellType(kCellNumber);
        grid.SetTypeNumberDecPlaces(c.decimals);
        grid.SetValue(QVariant(c.value));
        const QString editText = m->data(m->index(1, 1), Qt::EditRole).toString();
        EXPECT_EQ(editText.toStdString(), c.edit);
        EXPECT_EQ(grid.CellText(2, 2).toStdString(), c.shown);
        m->setData(m->index(1, 1), editText);
        EXPECT_EQ(grid.CellValue(2, 2).typeId(), QMetaType::Float);
        EXPECT_EQ(grid.CellValue(2, 2).value<float>(), c.value);
    }
}

// Cells moved within a column (a sort) take their value as held and their
// look with them: a single stays a single, a text a text, a picture its
// picture; a row's bold or decimals stay with the row's new cells only as
// far as those showed them before.
TEST(Grid, MovedCellsTakeTheirValueAndLookWithThem)
{
    VaSpread grid;
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    // Row 3 bold, row 4 number cells of 1 decimal, as a row's settings.
    grid.SetCol(-1);
    grid.SetRow(3);
    grid.SetFontBold(true);
    grid.SetRow(4);
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(1);
    grid.SetCol(2);
    grid.SetRow(2);
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(4);
    grid.SetValue(QVariant(10241.925f));
    grid.SetCellText(2, 3, QStringLiteral("abc"));
    grid.SetCellValue(2, 4, 0.25);
    grid.SetRow(5);
    grid.SetCellType(kCellPicture);
    grid.SetTypePictPicture(picture);
    ASSERT_EQ(grid.CellText(2, 3), "abc");
    ASSERT_TRUE(grid.CellFontBold(2, 3));
    ASSERT_EQ(grid.CellText(2, 4), "0.3");

    grid.MoveColumnCells(2, 2, {4, 5, 2, 3});
    // Row 2: the 0.25 of row 4, at its 1 decimal.
    EXPECT_EQ(grid.CellValue(2, 2), QVariant(0.25));
    EXPECT_EQ(grid.CellText(2, 2), "0.3");
    EXPECT_FALSE(grid.CellFontBold(2, 2));
    // Row 3 (bold): the picture, not bold.
    EXPECT_EQ(grid.CellPicture(2, 3), picture);
    EXPECT_EQ(grid.CellTypeAt(2, 3), kCellPicture);
    EXPECT_FALSE(grid.CellFontBold(2, 3));
    // Row 4 (1 decimal): the single at its own 4.
    EXPECT_EQ(grid.CellValue(2, 4).typeId(), QMetaType::Float);
    EXPECT_EQ(grid.CellValue(2, 4).value<float>(), 10241.925f);
    EXPECT_EQ(grid.CellText(2, 4), "10241.9250");
    // Row 5: the bold text of row 3.
    EXPECT_EQ(grid.CellValue(2, 5), QVariant(QStringLiteral("abc")));
    EXPECT_TRUE(grid.CellFontBold(2, 5));
    EXPECT_EQ(grid.CellTypeAt(2, 5), kCellGeneral);
    EXPECT_TRUE(grid.CellPicture(2, 5).isNull());
    // The other cells of the rows keep their rows' settings.
    EXPECT_TRUE(grid.CellFontBold(3, 3));
    EXPECT_EQ(grid.CellDecPlaces(3, 4), 1);
    EXPECT_EQ(grid.DataRowCnt(), 5);

    // A row may give its cell to several; a row beyond the grid gives none.
    grid.MoveColumnCells(2, 2, {5, 5, 10001});
    EXPECT_EQ(grid.CellValue(2, 2), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(grid.CellValue(2, 3), QVariant(QStringLiteral("abc")));
    EXPECT_FALSE(grid.CellHasData(2, 4));
    EXPECT_EQ(grid.CellValue(2, 5), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(grid.DataRowCnt(), 5);
}

// Dark pixels (drawn text) inside a cell's rectangle on the screen.
int InkIn(VaSpread& grid, int col, int row)
{
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect r = grid.visualRect(grid.gridModel()->index(row - 1, col - 1)).adjusted(2, 2, -2, -2);
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

TEST(GridView, LongTextRunsOnIntoEmptyCellsWhenAllowed)
{
    VaSpread grid;
    grid.resize(600, 300);
    grid.show();
    grid.SetCellText(1, 1, "A rather long label that needs room");
    grid.SetCellText(3, 2, "x");
    grid.SetCellText(1, 2, "Another long label running into a cell");
    QApplication::processEvents();
    EXPECT_EQ(InkIn(grid, 2, 1), 0);
    grid.SetAllowCellOverflow(true);
    QApplication::processEvents();
    EXPECT_GT(InkIn(grid, 2, 1), 0);
    EXPECT_GT(InkIn(grid, 2, 2), 0);
    // A cell with data stops the run: it shows only its own text.
    const int own = InkIn(grid, 3, 2);
    grid.SetCellText(3, 2, "");
    QApplication::processEvents();
    EXPECT_GT(own, 0);
    EXPECT_NE(InkIn(grid, 3, 2), own);
    // Numbers do not run on.
    grid.SetCellValue(1, 3, 1234567890.12345);
    grid.SetColWidth(1, 2);
    QApplication::processEvents();
    EXPECT_EQ(InkIn(grid, 2, 3), 0);
}

// How far a cell's pixels stand out from its background: the largest
// difference of grey from the pixel at its top-left corner (inside its
// edges), which the text does not reach.
int TextStandsOut(const QImage& shot, const QRect& cell)
{
    const QRect r = cell.adjusted(2, 2, -2, -2);
    const int back = qGray(shot.pixel(r.topLeft()));
    int most = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            most = std::max(most, std::abs(qGray(shot.pixel(x, y)) - back));
    return most;
}

// While long work runs the windows are disabled: the grid's texts turn
// grey, and a text on a grey of its own (the names row) stays as readable
// as one on the grid's white, in a grid whose texts stay in their cells
// and in one whose labels run on.
TEST(GridView, ADisabledGridKeepsTheNamesRowReadable)
{
    for (const bool overflow : {false, true}) {
        SCOPED_TRACE(overflow ? "labels run on" : "texts in their cells");
        QWidget window;
        VaSpread grid(&window);
        grid.resize(600, 300);
        window.resize(600, 300);
        window.show();
        grid.SetAllowCellOverflow(overflow);
        ShadeNamesRow(grid, true);
        grid.SetCellText(1, 1, "Glucose");
        grid.SetCellText(1, 2, "Lactate");
        window.setEnabled(false);
        QApplication::processEvents();
        const QImage shot = grid.viewport()->grab().toImage();
        const auto rect = [&](int row) { return grid.visualRect(grid.gridModel()->index(row - 1, 0)); };
        ASSERT_EQ(QColor(shot.pixel(rect(1).adjusted(2, 2, 0, 0).topLeft())), kGrey);
        const int names = TextStandsOut(shot, rect(1));
        const int data = TextStandsOut(shot, rect(2));
        EXPECT_GT(data, 40) << "the data row's text";
        EXPECT_GE(names, data) << "the names row's text";
    }
}

// The pixels of the grid's line colour on the vertical line at the right
// edge of (col, row), and on the horizontal one at its bottom edge.
struct EdgeLines {
    int right = 0, bottom = 0, length = 0;
};
EdgeLines GridLinesAt(VaSpread& grid, int col, int row)
{
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect r = grid.visualRect(grid.gridModel()->index(row - 1, col - 1));
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    const QRgb line = QColor::fromRgba(static_cast<QRgb>(
                                           grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid)))
                          .rgb();
    EdgeLines e;
    // Along the edge, clear of the corners the other lines share.
    for (int y = r.top() + 1; y < r.bottom(); ++y)
        e.right += (shot.pixel(r.right(), y) & 0xFFFFFF) == (line & 0xFFFFFF) ? 1 : 0;
    for (int x = r.left() + 1; x < r.right(); ++x)
        e.bottom += (shot.pixel(x, r.bottom()) & 0xFFFFFF) == (line & 0xFFFFFF) ? 1 : 0;
    e.length = r.height() - 2;
    return e;
}

// A label running on into empty cells hides the grid lines it crosses, as
// the printed grid does; every other line is drawn whole.
TEST(GridView, ALabelRunningOnHidesTheLinesItCrosses)
{
    VaSpread grid;
    grid.resize(600, 300);
    grid.show();
    grid.SetAllowCellOverflow(true);
    // Row 1: over columns 2 and 3 up to the number in column 4.
    grid.SetCellText(1, 1, "Plot of standardized residuals of mean values around line");
    grid.SetCellValue(4, 1, 2.5);
    // Row 2: stopped at once by the text in column 2.
    grid.SetCellText(1, 2, "First Data Column:");
    grid.SetCellText(2, 2, "x");
    // Row 3: a short label that stays in its cell.
    grid.SetCellText(1, 3, "b0:");
    // Row 4: a label that starts in column 2 and runs on up to the text in
    // column 4.
    grid.SetCellText(2, 4, "Pooled CV% of the runs:");
    grid.SetCellText(4, 4, "y");
    QApplication::processEvents();
    const int width2 = grid.columnWidth(1);
    ASSERT_GT(QFontMetrics(grid.CellFont(1, 1)).horizontalAdvance(grid.CellText(1, 1)), 2 * width2 + grid.columnWidth(0));
    ASSERT_GT(QFontMetrics(grid.CellFont(2, 4)).horizontalAdvance(grid.CellText(2, 4)), width2);
    struct Case {
        int col, row;
        bool line;
    } const cases[] = {
        {1, 1, false}, {2, 1, false}, {3, 1, true}, // the text ends before the number
        {1, 2, true},                                // the next cell holds a text
        {1, 3, true}, {2, 3, true},                  // nothing runs on
        {1, 4, true}, {2, 4, false}, {3, 4, true},   // the line left of the label stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "right edge of " << c.col << "," << c.row);
        const EdgeLines e = GridLinesAt(grid, c.col, c.row);
        ASSERT_GT(e.length, 5);
        if (c.line)
            EXPECT_EQ(e.right, e.length);
        else
            EXPECT_LT(e.right, e.length / 2);
        // The lines below the cells stay.
        EXPECT_GT(e.bottom, grid.columnWidth(c.col - 1) / 2);
    }
    // Where labels stay in their cells, every line is drawn.
    grid.SetAllowCellOverflow(false);
    QApplication::processEvents();
    for (const Case& c : cases)
        EXPECT_EQ(GridLinesAt(grid, c.col, c.row).right, GridLinesAt(grid, c.col, c.row).length) << c.col << "," << c.row;
}

TEST(GridView, PicturesAreDrawnInTheirCells)
{
    VaSpread grid;
    grid.resize(600, 300);
    grid.show();
    QImage black(10, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    grid.SetCol(2);
    grid.SetRow(2);
    grid.SetCellType(kCellPicture);
    grid.SetTypePictPicture(black);
    QApplication::processEvents();
    EXPECT_GT(InkIn(grid, 2, 2), 20);
    EXPECT_EQ(InkIn(grid, 1, 2), 0);
}

struct MouseCase {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    int code, shift;
};

TEST(GridView, MouseDownReportsButtonAndShift)
{
    VaSpread grid;
    grid.resize(400, 300);
    grid.show();
    const MouseCase cases[] = {{Qt::LeftButton, Qt::NoModifier, 1, 0},
                               {Qt::RightButton, Qt::NoModifier, 2, 0},
                               {Qt::RightButton, Qt::ShiftModifier, 2, 1},
                               {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, 2, 6},
                               {Qt::MiddleButton, Qt::NoModifier, 4, 0}};
    for (const MouseCase& c : cases) {
        int button = -1, shift = -1;
        float x = -1, y = -1;
        auto conn = QObject::connect(&grid, &VaSpread::mouseDown, [&](int b, int s, float px, float py) {
            button = b;
            shift = s;
            x = px;
            y = py;
        });
        const QPointF pos(30, 20);
        QMouseEvent press(QEvent::MouseButtonPress, pos, grid.viewport()->mapToGlobal(pos), c.button, c.button, c.mods);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, grid.viewport()->mapToGlobal(pos), c.button,
                            Qt::NoButton, c.mods);
        QApplication::sendEvent(grid.viewport(), &release);
        QObject::disconnect(conn);
        EXPECT_EQ(button, c.code);
        EXPECT_EQ(shift, c.shift);
        EXPECT_EQ(x, 30.0f);
        EXPECT_EQ(y, 20.0f);
    }
}

TEST(GridView, RightClickInsideTheSelectionKeepsIt)
{
    VaSpread grid;
    grid.resize(400, 300);
    grid.show();
    grid.SetSelection(1, 1, 3, 4);
    const QRect cell = grid.visualRect(grid.gridModel()->index(1, 1));
    const QPointF pos = cell.center();
    QMouseEvent press(QEvent::MouseButtonPress, pos, grid.viewport()->mapToGlobal(pos), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &press);
    int c1, r1, c2, r2;
    ASSERT_TRUE(grid.SelectionRange(c1, r1, c2, r2));
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(c2, 3);
    EXPECT_EQ(r2, 4);
}

// A number that does not fit its cell shows "#" across the cell, never a
// cut number; one that fits shows whole. Widths to the fraction of a pixel,
// as a text is laid out to be drawn.
TEST(Grid, ANumberTooWideForItsCellShowsHashes)
{
    const QFontMetricsF fm(QApplication::font());
    const qreal wide = fm.horizontalAdvance(QStringLiteral("10000.491"));
    EXPECT_EQ(ShownNumber(QStringLiteral("10000.491"), fm, wide), QStringLiteral("10000.491"));
    EXPECT_EQ(ShownNumber(QStringLiteral("10000.491"), fm, wide + 20), QStringLiteral("10000.491"));
    const QString cut = ShownNumber(QStringLiteral("10000.491"), fm, wide - 1);
    EXPECT_FALSE(cut.isEmpty());
    EXPECT_EQ(cut.count(QLatin1Char('#')), cut.size()) << cut.toStdString();
    EXPECT_LE(fm.horizontalAdvance(cut), wide - 1);
    // Even a cell narrower than one "#" shows one.
    EXPECT_EQ(ShownNumber(QStringLiteral("3.14"), fm, 1), QStringLiteral("#"));
    // A room a fraction of a pixel short of the number is too short.
    EXPECT_NE(ShownNumber(QStringLiteral("10000.491"), fm, wide - 0.25), QStringLiteral("10000.491"));
}

// A paint engine that keeps the texts drawn through it, as drawn (an
// elided text with its "…").
class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

// A page of the screen's resolution that records the texts painted on it.
class TextRecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextRecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 2000;
        case PdmWidthMM:
        case PdmHeightMM: return 2000 * 254 / 960;
        case PdmDpiX:
        case PdmPhysicalDpiX: return QApplication::primaryScreen()->logicalDotsPerInchX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return QApplication::primaryScreen()->logicalDotsPerInchY();
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// Numbers of about the width of a column, in every width from too narrow to
// wide enough, pixel by pixel: each is drawn whole or as "#" across its
// cell, never cut ("1.1111E-5" as "1.1111…"), and shows whole on hover
// exactly where it is not drawn whole; the painter and the tooltip measure
// as the text is drawn.
TEST(Grid, ANumberIsDrawnWholeOrAsHashesAtEveryWidth)
{
    const QStringList numbers = {"10000.491", "1000.4913", "-1000.491", "99999.99",  "1.2345678", "0.0012345",
                                 "-0.001234", "123456.78", "1111.1111", "11.111111", "1.1111E-5", "5.09E-118",
                                 "1.11111E5", "-11111111", "11111.11",  "7777777.1", "-111111.1"};
    VaSpread grid;
    grid.SetAllowCellOverflow(false);
    grid.resize(400, 700); // not shown: painted on the recording page alone
    for (int i = 0; i < numbers.size(); ++i)
        grid.SetCellText(1, i + 1, numbers[i]);
    for (int width = 30; width <= 110; ++width) {
        SCOPED_TRACE(width);
        grid.horizontalHeader()->resizeSection(0, width);
        QApplication::processEvents();
        TextRecordingDevice page;
        // The first column alone: the others are empty.
        grid.viewport()->render(&page, QPoint(), QRegion(0, 0, width + 1, grid.viewport()->height()));
        QStringList drawn;
        for (const QString& t : page.engine.texts)
            drawn << t;
        for (const QString& t : drawn)
            EXPECT_FALSE(t.contains(QChar(0x2026))) << t.toStdString();
        for (int i = 0; i < numbers.size(); ++i) {
            const QString& number = numbers[i];
            SCOPED_TRACE(number.toStdString());
            // Far from the number's own width the cell plainly holds it or
            // plainly does not; near it, the tooltip is asked too.
            const qreal wide = QFontMetricsF(grid.font()).horizontalAdvance(number);
            if (width < wide || width > wide + 16) {
                EXPECT_EQ(drawn.contains(number), width > wide);
                continue;
            }
            const QRect cell = grid.visualRect(grid.model()->index(i, 0));
            QHelpEvent event(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
            // A tip hides only after a while: another text stands in before.
            QToolTip::showText(event.globalPos(), QStringLiteral("before"), grid.viewport());
            QApplication::sendEvent(grid.viewport(), &event);
            const bool tip = QToolTip::isVisible() && QToolTip::text() == number;
            EXPECT_NE(drawn.contains(number), tip);
        }
        // Every text drawn is a number whole or hashes only.
        for (const QString& t : drawn)
            EXPECT_TRUE(numbers.contains(t) || t.count(QLatin1Char('#')) == t.size()) << t.toStdString();
    }
    QToolTip::hideText();
}

// In the worksheet a typed or pasted number that does not fit its column
// shows its whole value on hover; a text, or a number that fits, shows no
// tip of its own.
TEST(Grid, ANumberCutInTheWorksheetShowsWholeOnHover)
{
    VaSpread grid;
    grid.SetAllowCellOverflow(false);
    grid.resize(400, 200);
    grid.show();
    grid.SetCellText(1, 1, QStringLiteral("10000.491"));
    grid.SetCellText(1, 2, QStringLiteral("label text"));
    grid.SetCellText(1, 3, QStringLiteral("31415.9265"));
    const auto tipAt = [&grid](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 0));
        QHelpEvent event(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    grid.SetColWidth(1, 3);
    QApplication::processEvents();
    EXPECT_EQ(tipAt(3), QStringLiteral("31415.9265"));
    EXPECT_NE(tipAt(2), QStringLiteral("label text"));
    EXPECT_EQ(tipAt(1), QStringLiteral("10000.491"));
    grid.SetColWidth(1, 20);
    QApplication::processEvents();
    EXPECT_NE(tipAt(3), QStringLiteral("31415.9265"));
    QToolTip::hideText();
}

// The headers size their sections as Qt's own header does with the same
// model, font and style: in a first grid and in a second one (whose
// sections the first already measured), at the width of five-digit row
// numbers too, and after the font changes.
TEST(Grid, HeadersTakeTheSizesOfQtsOwnHeader)
{
    auto sameAsPlain = [](VaSpread& grid, Qt::Orientation orientation) {
        QHeaderView* header = orientation == Qt::Horizontal ? grid.horizontalHeader() : grid.verticalHeader();
        QHeaderView plain(orientation);
        plain.setModel(grid.model());
        plain.setFont(header->font());
        plain.setSectionsClickable(true);
        plain.setHighlightSections(true);
        return header->sizeHint() == plain.sizeHint();
    };
    for (int pass = 0; pass < 2; ++pass) {
        VaSpread grid;
        grid.SetMaxRows(10000);
        grid.SetMaxCols(500);
        EXPECT_TRUE(sameAsPlain(grid, Qt::Vertical)) << "pass " << pass;
        EXPECT_TRUE(sameAsPlain(grid, Qt::Horizontal)) << "pass " << pass;
        QFont larger = grid.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        grid.setFont(larger);
        grid.horizontalHeader()->setFont(larger);
        grid.verticalHeader()->setFont(larger);
        EXPECT_TRUE(sameAsPlain(grid, Qt::Vertical)) << "larger, pass " << pass;
        EXPECT_TRUE(sameAsPlain(grid, Qt::Horizontal)) << "larger, pass " << pass;
    }
}

} // namespace
} // namespace vq
