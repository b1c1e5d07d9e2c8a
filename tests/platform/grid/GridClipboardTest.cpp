// Cut, copy and paste of the grid through the clipboard as tab-separated
// rows, and the reading and writing of that text. Expected clipboard texts
// are written by hand from the rule: "\t" between cells, "\n" between
// rows, empty cells empty, cells with tabs, line breaks or a leading quote
// quoted as spreadsheet programs do.
#include "platform/basic/CellNumber.h"
#include "platform/grid/GridCellsBlock.h"
#include "platform/grid/GridTsv.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <random>

namespace vq {
namespace {

struct TsvCase {
    const char* name;
    QString text;
    std::vector<QStringList> rows;
};

void PrintTo(const TsvCase& c, std::ostream* os)
{
    *os << c.name;
}

class TsvParse : public ::testing::TestWithParam<TsvCase> {};

TEST_P(TsvParse, Rows)
{
    const TsvCase& c = GetParam();
    const std::vector<QStringList> got = GridTsvParse(c.text);
    ASSERT_EQ(got.size(), c.rows.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], c.rows[i]) << "row " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Grid, TsvParse,
    ::testing::Values(
        TsvCase{"Empty", "", {}},
        TsvCase{"OneCell", "x", {{"x"}}},
        TsvCase{"OneEmptyCellOfASpreadsheet", "\r\n", {{""}}},
        TsvCase{"Block", "a\tb\n1\t2", {{"a", "b"}, {"1", "2"}}},
        TsvCase{"SpreadsheetLineEnds", "a\tb\r\n1\t2\r\n", {{"a", "b"}, {"1", "2"}}},
        TsvCase{"EmptyCells", "\tb\t\n\t\t", {{"", "b", ""}, {"", "", ""}}},
        TsvCase{"TrailingEmptyRowKept", "a\n\n", {{"a"}, {""}}},
        TsvCase{"Quoted", "\"a\tb\"\t\"say \"\"hi\"\"\"\n\"two\nlines\"\tz", {{"a\tb", "say \"hi\""}, {"two\nlines", "z"}}},
        TsvCase{"UnclosedQuoteIsLiteral", "\"abc\tx", {{"\"abc", "x"}}},
        TsvCase{"QuoteInsideIsLiteral", "5\" disk\t1", {{"5\" disk", "1"}}},
        // A carriage return alone ends a row too (older programs and
        // instruments write it so), also after a quoted cell and twice.
        TsvCase{"CarriageReturnLineEnds", "ID\tGlucose\rP1\t5.1\rP2\t6.3\r",
                {{"ID", "Glucose"}, {"P1", "5.1"}, {"P2", "6.3"}}},
        TsvCase{"MixedLineEnds", "a\rb\r\nc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        TsvCase{"EmptyRowBetweenCarriageReturns", "a\r\rb", {{"a"}, {""}, {"b"}}},
        TsvCase{"QuotedCellThenCarriageReturn", "\"x\ty\"z\r1", {{"x\tyz"}, {"1"}}},
        TsvCase{"QuotedCarriageReturnStaysInItsCell", "\"x\ry\"\t2\r1", {{"x\ry", "2"}, {"1"}}}),
    [](const ::testing::TestParamInfo<TsvCase>& info) { return std::string(info.param.name); });

TEST(GridTsv, FormatReadsBack)
{
    const std::vector<QStringList> rows = {{"a\tb", "", "\"q\""}, {"", "two\nlines", "x\r"}, {"", "", ""}};
    const QString text = GridTsvFormat(rows);
    EXPECT_EQ(text, "\"a\tb\"\t\t\"\"\"q\"\"\"\n\t\"two\nlines\"\t\"x\r\"\n\t\t");
    EXPECT_EQ(GridTsvParse(text), rows);
}

// A block with empty cells, a number cell and a bold title.
void FillBlock(VaSpread& grid)
{
    grid.SetCellText(2, 3, "Name");
    grid.SetCellText(4, 3, "x y");
    grid.SetCellText(3, 4, "1.5");
    grid.SetCol(4);
    grid.SetRow(4);
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(3);
    grid.SetValue(2.25);
    grid.SetCellText(2, 5, "tab\there");
}

TEST(GridClipboard, CopyThenPasteDuplicatesTheBlock)
{
    VaSpread grid;
    FillBlock(grid);
    QApplication::clipboard()->setText("before");
    grid.SetSelection(2, 3, 4, 6); // row 6 is empty
    ASSERT_TRUE(grid.GridCopy());
    // The used area ends at row 5: the empty row below is not copied.
    const QString expected = "Name\t\tx y\n\t1.5\t2.250\n\"tab\there\"\t\t";
    EXPECT_EQ(QApplication::clipboard()->text(), expected);

    // Paste at another active cell; a cell already there under an empty
    // copied cell is emptied.
    grid.SetCellText(8, 11, "old");
    grid.SetActiveCell(7, 10);
    QString error;
    ASSERT_TRUE(grid.GridPaste(&error)) << error.toStdString();
    EXPECT_EQ(grid.CopyText(7, 10, 9, 12), expected);
    EXPECT_EQ(grid.CellText(8, 11), "1.5");
    EXPECT_EQ(grid.CellText(8, 10), "");
    EXPECT_EQ(grid.CellText(7, 12), "tab\there");
    // The cells themselves: the number cell with its decimals.
    EXPECT_EQ(grid.CellTypeAt(9, 11), kCellNumber);
    EXPECT_EQ(grid.CellDecPlaces(9, 11), 3);
    EXPECT_EQ(grid.CellValue(9, 11).toDouble(), 2.25);
    EXPECT_EQ(grid.DataRowCnt(), 12);
    EXPECT_EQ(grid.DataColCnt(), 9);
    // The source is untouched.
    EXPECT_EQ(grid.CellValue(4, 4).toDouble(), 2.25);
}

// Copy and Paste in the worksheet duplicate the cells: a number computed in
// full precision and shown with one decimal (as a workbook's "0.0" shows
// it) keeps its value and its decimals; Cut and Paste too. Other programs
// get each number as held, with at least the decimals it shows; a results
// grid gives them its figures as shown.
TEST(GridClipboard, CopyAndPasteInTheWorksheetDuplicateTheNumbersAsHeld)
{
    const double glucose = 72.0 / 18.016; // Python: repr(72 / 18.016) is 3.9964476021314392
    struct Cell {
        const char* what;
        QVariant value;
        int type, decimals;
        bool scientific;
        const char* shown; // in the worksheet
        const char* held;  // the text other programs get
    };
    const Cell cells[] = {
        {"a number of full precision at 1 decimal", glucose, kCellNumber, 1, false, "4.0", "3.9964476021314392"},
        {"a whole number at 2 decimals", 5.0, kCellNumber, 2, false, "5.00", "5.00"},
        {"a number with fewer decimals than shown", 2.25, kCellNumber, 3, false, "2.250", "2.250"},
        {"a figure in scientific form", 2.067761942798e-10, kCellNumber, 4, true, "2.0678E-10", "2.067761942798E-10"},
        {"a general cell showing 15 digits", 0.1 + 0.2, kCellGeneral, 2, false, "0.3", "0.30000000000000004"},
        {"single precision as it shows", QVariant(2.1f), kCellGeneral, 2, false, "2.1", "2.1"},
        // Single precision, as an earlier version's files keep figures:
        // the cell shows, and other programs get, the number it stands for,
        // as the export writes it, never its seven-digit form ("10241.92",
        // "1.677722E+07"; ref/single_numbers.py), in a general cell too.
        {"a single of 8 digits at 4 decimals", QVariant(10241.925f), kCellNumber, 4, false, "10241.9250", "10241.9250"},
        {"a single of 8 digits at 2 decimals", QVariant(123456.79f), kCellNumber, 2, false, "123456.79", "123456.79"},
        {"a whole single of 8 digits", QVariant(16777216.0f), kCellNumber, 0, false, "16777216", "16777216"},
        {"a single of 8 digits, 4 of them decimals", QVariant(4567.1235f), kCellNumber, 4, false, "4567.1235",
         "4567.1235"},
        {"a single of 8 digits in a general cell", QVariant(10241.925f), kCellGeneral, 2, false, "10241.925",
         "10241.925"},
        {"a whole single of 8 digits in a general cell", QVariant(16777216.0f), kCellGeneral, 2, false, "16777216",
         "16777216"},
        {"a text", QStringLiteral("n.d."), kCellGeneral, 2, false, "n.d.", "n.d."},
    };
    VaSpread sheet;
    sheet.SetDataGrid(true);
    for (int i = 0; i < int(std::size(cells)); ++i) {
        const Cell& c = cells[i];
        sheet.SetCol(3);
        sheet.SetRow(i + 2);
        sheet.SetCellType(c.type);
        sheet.SetTypeNumberDecPlaces(c.decimals);
        sheet.SetTypeNumberScientific(c.scientific);
        sheet.SetValue(c.value);
    }
    const int last = int(std::size(cells)) + 1;
    sheet.SetSelection(3, 2, 3, last);
    ASSERT_TRUE(sheet.GridCopy());
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(copied.size(), int(std::size(cells)));
    sheet.SetActiveCell(5, 2);
    ASSERT_TRUE(sheet.GridPaste());
    for (int i = 0; i < int(std::size(cells)); ++i) {
        const Cell& c = cells[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(copied[i].toStdString(), c.held);
        EXPECT_EQ(sheet.CellText(3, i + 2).toStdString(), c.shown);
        EXPECT_EQ(sheet.CellText(5, i + 2).toStdString(), c.shown);
        // The same value of the same type, a number to its last digit (the
        // text of a double is its shortest that reads back).
        EXPECT_EQ(sheet.CellValue(5, i + 2).typeId(), sheet.CellValue(3, i + 2).typeId());
        EXPECT_EQ(sheet.CellValue(5, i + 2).toString(), sheet.CellValue(3, i + 2).toString());
        EXPECT_EQ(sheet.CellTypeAt(5, i + 2), c.type);
        if (c.type == kCellNumber) {
            EXPECT_EQ(sheet.CellDecPlaces(5, i + 2), c.decimals);
            EXPECT_EQ(sheet.CellNumberScientific(5, i + 2), c.scientific);
        }
    }
    // Cut and Paste move the values whole.
    sheet.SetSelection(5, 2, 5, 2);
    ASSERT_TRUE(sheet.GridCut());
    EXPECT_FALSE(sheet.CellHasData(5, 2));
    sheet.SetActiveCell(7, 2);
    ASSERT_TRUE(sheet.GridPaste());
    EXPECT_EQ(sheet.CellValue(7, 2).toDouble(), glucose);
    EXPECT_EQ(sheet.CellText(7, 2), "4.0");

    // The numbers of double precision as held read back as the same doubles.
    for (int i = 0; i < int(std::size(cells)); ++i) {
        if (cells[i].value.typeId() == QMetaType::Double) {
            EXPECT_EQ(ReadCellNumber(copied[i].toStdString()).value, cells[i].value.toDouble()) << cells[i].what;
        }
    }

    // A results grid gives other programs its figures as shown; a paste in
    // the program duplicates its cells all the same.
    VaSpread results;
    results.SetCol(2);
    results.SetRow(2);
    results.SetCellType(kCellNumber);
    results.SetTypeNumberDecPlaces(1);
    results.SetValue(glucose);
    results.SetSelection(2, 2, 2, 2);
    ASSERT_TRUE(results.GridCopy());
    EXPECT_EQ(QApplication::clipboard()->text(), "4.0");
    results.SetActiveCell(3, 2);
    ASSERT_TRUE(results.GridPaste());
    EXPECT_EQ(results.CellValue(3, 2).toDouble(), glucose);
}

// Puts a text and a block of cells (as the grid's format) on the clipboard.
void PutCellsOnClipboard(const QString& text, const QByteArray& cells)
{
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(kGridCellsMimeType, cells);
    QApplication::clipboard()->setMimeData(mime);
}

// What another program put on the clipboard is pasted as text, also where
// it names the program's own format with data that is none of its blocks.
TEST(GridClipboard, ABlockThatIsNoneOfTheGridsIsPastedAsItsText)
{
    QByteArray valid;
    {
        VaSpread grid;
        grid.SetCellText(1, 1, "a");
        grid.SetCellValue(2, 1, 1.5);
        valid = GridCellsBlockData(grid.Store(), 1, 1, 2, 1);
    }
    GridCellsBlock block;
    ASSERT_TRUE(ReadGridCellsBlock(valid, block));
    EXPECT_EQ(block.cols, 2);
    EXPECT_EQ(block.Rows(), 1);
    QByteArray wrongMagic = valid;
    wrongMagic[0] = char(wrongMagic[0] ^ 1);
    QByteArray nan = valid;
    {
        // The 8 bytes of 1.5 (big-endian, as the data stream writes them).
        const QByteArray bits = QByteArray::fromHex("3ff8000000000000");
        const qsizetype at = nan.indexOf(bits);
        ASSERT_GT(at, 0);
        nan.replace(at, 8, QByteArray::fromHex("7ff8000000000000"));
    }
    const std::pair<const char*, QByteArray> damaged[] = {
        {"empty", QByteArray()},
        {"cut short", valid.left(valid.size() - 3)},
        {"one byte more", valid + QByteArray(1, '\0')},
        {"another format", wrongMagic},
        {"a number that is none", nan},
    };
    for (const auto& [what, data] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(ReadGridCellsBlock(data, block));
        EXPECT_EQ(block.cells.size(), 0u);
        VaSpread grid;
        PutCellsOnClipboard("x\t2", data);
        grid.SetActiveCell(1, 1);
        ASSERT_TRUE(grid.GridPaste());
        EXPECT_EQ(grid.CellText(1, 1), "x");
        EXPECT_EQ(grid.CellText(2, 1), "2");
    }
    // A block that does not fit is refused as a text is.
    VaSpread grid;
    PutCellsOnClipboard("a\t1.5", valid);
    grid.SetActiveCell(500, 1);
    QString error;
    EXPECT_FALSE(grid.GridPaste(&error));
    EXPECT_EQ(error.toStdString(), "The copied block of 1 rows and 2 columns does not fit at row 1, column 500: the "
                                   "grid ends at row 10000 and column 500. Nothing was pasted.");
    EXPECT_EQ(grid.DataColCnt(), 0);
}

TEST(GridClipboard, PasteFromASpreadsheetIntoNumberCells)
{
    VaSpread grid;
    grid.SetGridBlockMode(true);
    grid.SetCol(2);
    grid.SetRow(-1);
    grid.SetCellType(kCellNumber);
    grid.SetTypeNumberDecPlaces(1);
    grid.SetGridBlockMode(false);
    QApplication::clipboard()->setText("id\tvalue\r\nA1\t0.25\r\nA2\tn.d.\r\n");
    grid.SetActiveCell(1, 1);
    ASSERT_TRUE(grid.GridPaste());
    EXPECT_EQ(grid.CellText(1, 2), "A1");
    EXPECT_EQ(grid.CellText(2, 1), "value");
    EXPECT_EQ(grid.CellText(2, 2), "0.3");
    EXPECT_EQ(grid.CellValue(2, 2).toDouble(), 0.25);
    EXPECT_EQ(grid.CellText(2, 3), "n.d.");
    EXPECT_EQ(grid.DataRowCnt(), 3);
}

// Text separated by commas or semicolons, not tabs: pasted as it stands,
// each line into one cell, with a note that says so; each column of numbers
// with decimal commas (German, or French with its grouping blanks), in a
// block of one column or several, with a note that says that and how to
// have them as numbers, under a name with a comma too ("Glucose, serum",
// "1,25-(OH)2-Vitamin D"), with a result below a limit ("<3,0") or a minus
// sign (U+2212) among them; counts grouped in thousands by commas with a
// note that does not call them decimal; a column whose commas may be either
// ("7,385") read as the block's other columns show its locale, or with a
// note that gives both readings; numbers grouped by points beside decimal
// commas as the thousands they are, whatever else the decimal-comma column
// holds (percents, flags, units, "5,1 ± 0,2", "5,1/5,3", "1,50E-03", a
// remark or a name with a comma), and in a column or block that holds a
// count grouped by two points or more ("1.000.000"); their English and
// Swiss mirrors as they are; a column of names with a comma, or text with
// tabs, gets none.
TEST(GridClipboard, PasteOfLinesSeparatedByCommasStandsWithANote)
{
    const QString commas = QStringLiteral("Each pasted line went whole into one cell of column %1: its values are "
                                          "separated by commas, and a paste takes columns separated by tabs, as "
                                          "spreadsheet programs copy them.");
    const QString decimal = QStringLiteral("The pasted values of column %1 written with a decimal comma (\"%2\") went "
                                           "in as texts, as the analyses read numbers with a decimal point.");
    const QString thousands = QStringLiteral("The pasted values of column %1 written with commas between groups of "
                                             "three digits (\"%2\") went in as texts, as the analyses read numbers "
                                             "without such commas.");
    const QString either = QStringLiteral("The pasted values of column %1 written with a comma before three digits "
                                          "(\"%2\") went in as texts: they may be numbers with a decimal comma (%3) "
                                          "or with a comma between thousands (%4), which the values do not tell.");
    const QString points = QStringLiteral("The pasted values of column %1 written with points between groups of three "
                                          "digits (\"%2\"), as a program that writes decimal commas groups thousands, "
                                          "went in as the whole numbers they stand for (%3).");
    const QString eitherPoints = QStringLiteral("The pasted values of column %1 written with a point before three "
                                                "digits (\"%2\") went in as numbers with a decimal point (%3); like "
                                                "the commas beside them, they may be whole numbers with a point "
                                                "between thousands (%4).");
    const QString remedy = QStringLiteral(" To have them as numbers, paste them written with a decimal point and no "
                                          "thousands separators, or import the workbook they came from with File > "
                                          "Import File > Excel file.");
    const auto columns = [](QString note, const char* which) {
        return note.replace(QStringLiteral("column %1"), QString::fromLatin1(which));
    };
    // Counts grouped by points in column 1 beside decimal commas in column 2.
    const auto countsBesideGlucose = [&](const char* example) {
        return decimal.arg(2).arg(example) + " " + points.arg(1).arg("7.850", "7850") + remedy;
    };
    const struct {
        const char* what;
        QString text;
        int col;
        QString note;
    } cases[] = {
        {"comma-separated with names", "ID,Glucose,Lactate\nP1,5.1,1.2\nP2,6.3,0.9\n", 1, commas.arg(1)},
        {"comma-separated, at column 3, an empty line among them", "x,y\r\n1,2\r\n\r\n3,4", 3, commas.arg(3)},
        {"semicolons with decimal commas", "x;y\r\n1,5;2,5\r\n", 2,
         QString(commas).replace(QStringLiteral("commas, and"), QStringLiteral("semicolons, and")).arg(2)},
        {"a column of decimal commas", "5,1\n6,3\n-0,25\n1.234,5", 1, decimal.arg(1).arg("5,1") + remedy},
        {"a column of decimal commas under a name", "glucose\n5,1\n6,3", 2, decimal.arg(2).arg("5,1") + remedy},
        {"decimal commas with a text among them", "5,1\nn.d.\n6,3", 1, decimal.arg(1).arg("5,1") + remedy},
        {"a French column: no-break spaces group the digits", "1\u00a0234,5\r\n2\u00a0345,25\r\n3\u00a0456,75\r\n", 1,
         decimal.arg(1).arg("1\u00a0234,5") + remedy},
        {"narrow no-break spaces and spaces", "12\u202f345,5\n-1 000,25\n7,5", 1,
         decimal.arg(1).arg("12\u202f345,5") + remedy},
        {"two columns of decimal commas under names", "x\ty\r\n5,1\t6,25\r\n7,4\t8,0\r\n", 1,
         columns(decimal, "columns 1 and 2").arg("5,1") + remedy},
        {"decimal commas in the first and third columns, at column 3", "5,1\tP1\t0,25\n6,3\tP2\t0,5", 3,
         columns(decimal, "columns 3 and 5").arg("5,1") + remedy},
        {"decimal commas beside numbers with a point", "id\tglucose\tcrea\nP1\t5,1\t61.9\nP2\t6,3\t88.4", 2,
         decimal.arg(3).arg("5,1") + remedy},
        {"a name with a comma above decimal commas", "Glucose, serum\n5,1\n6,25\n7,4", 1,
         decimal.arg(1).arg("5,1") + remedy},
        {"a name with a comma between digits above decimal commas", "1,25-(OH)2-Vitamin D pmol/l\n45,2\n38,1\n52,7",
         1, decimal.arg(1).arg("45,2") + remedy},
        {"2,3-DPG over decimal commas", "2,3-DPG \u00b5mol/g Hb\r\n12,5\r\n13,75\r\n", 1,
         decimal.arg(1).arg("12,5") + remedy},
        {"a result below the limit among decimal commas", "Troponin T ng/l\n12,5\n<3,0\n8,25", 1,
         decimal.arg(1).arg("12,5") + remedy},
        {"results beyond limits written otherwise", "\u22640,5\n1,25\n>= 100,0\n> 2,5\n\u2265 7,0", 1,
         decimal.arg(1).arg("\u22640,5") + remedy},
        {"negative values with the minus sign U+2212", "Bias %\n\u22121,5\n0,75\n\u22120,5", 1,
         decimal.arg(1).arg("\u22121,5") + remedy},
        {"1,234 among decimal commas is 1.234", "1,234\n5,1\n6,25", 1, decimal.arg(1).arg("1,234") + remedy},
        {"three decimals after a 0 are no thousands", "0,125\n0,250\n1,5", 1, decimal.arg(1).arg("0,125") + remedy},
        {"counts that may be decimals", "1,234\n2,045\n3,310", 1, either.arg(1).arg("1,234", "1.234", "1234") + remedy},
        {"pH at three decimals may be either", "pH\n7,385\n7,412\n7,356\n7,401", 1,
         either.arg(1).arg("7,385", "7.385", "7385") + remedy},
        {"counts of millions, and some too small for a comma", "count\n12,345,678\n1,234\n999", 1,
         thousands.arg(1).arg("12,345,678") + remedy},
        {"thousands and decimals with a point", "1,234.5\n-2,000.25", 1, thousands.arg(1).arg("1,234.5") + remedy},
        {"1,234 beside decimal commas is a decimal", "5,1\t1,234\n6,2\t12,345", 1,
         columns(decimal, "columns 1 and 2").arg("5,1") + remedy},
        {"1,234 beside thousands is thousands", "1,234.5\t1,234\n2,000.25\t2,045", 1,
         columns(thousands, "columns 1 and 2").arg("1,234.5") + remedy},
        {"counts grouped by points beside decimal commas", "Leukozyten/\u00b5l\tGlukose mmol/l\r\n7.850\t5,1\r\n"
                                                           "10.400\t6,25\r\n6.200\t7,4\r\n4.975\t12,05\r\n",
         1, decimal.arg(2).arg("5,1") + " " + points.arg(1).arg("7.850", "7850") + remedy},
        {"a count grouped by a point among decimal commas", "Triglyceride mg/dl\n98,5\n1.045\n112,25\n1.210,5\n87",
         1, decimal.arg(1).arg("98,5") + " " + points.arg(1).arg("1.045", "1045") + remedy},
        {"points grouping millions beside decimal commas, at column 2", "0,5\t1.234.567\n1,5\t-2.500", 2,
         decimal.arg(2).arg("0,5") + " " + points.arg(3).arg("-2.500", "-2500") + remedy},
        {"a point that groups nothing keeps its column's decimals", "5,1\t7.85\n6,2\t7.850", 1,
         decimal.arg(1).arg("5,1") + remedy},
        {"0.850 is no grouping", "5,1\t0.850\n6,2\t0.900", 1, decimal.arg(1).arg("5,1") + remedy},
        {"points beside thousands commas are decimal points", "1,234.5\t7.850\n2,345.5\t6.200", 1,
         thousands.arg(1).arg("1,234.5") + remedy},
        {"points beside commas that may be either", "7,385\t7.850\n7,412\t10.400", 1,
         either.arg(1).arg("7,385", "7.385", "7385") + " " + eitherPoints.arg(2).arg("7.850", "7.85", "7850") +
             remedy},
        {"counts beside percents", "Mittelwert Leukozyten/\u00b5l\tVK\r\n7.850\t2,35 %\r\n10.400\t1,80 %\r\n"
                                   "6.200\t3,10 %\r\n4.975\t2,05 %\r\n",
         1, points.arg(1).arg("7.850", "7850")},
        {"counts beside percents without a blank", "Leukozyten\tVK\n7.850\t2,35%\n10.400\t1,80%", 1,
         points.arg(1).arg("7.850", "7850")},
        {"counts beside glucose, one value flagged", "Leukozyten/\u00b5l\tGlukose mmol/l\n7.850\t5,1\n10.400\t6,25\n"
                                                     "6.200\t12,5 H\n4.975\t7,4",
         1, countsBesideGlucose("5,1")},
        {"counts beside a value flagged by an arrow",
         "Leukozyten\tGlukose\n7.850\t5,1\n10.400\t6,25 \u2191\n6.200\t7,4", 1,
         countsBesideGlucose("5,1")},
        {"counts beside a value flagged by an asterisk", "Leukozyten\tGlukose\n7.850\t6,25*\n10.400\t5,1", 1,
         countsBesideGlucose("5,1")},
        {"counts beside a value with its unit", "Leukozyten\tGlukose\n7.850\t5,1 mmol/l\n10.400\t6,25", 1,
         countsBesideGlucose("6,25")},
        {"counts beside a mean and its SD", "Leukozyten\tGlukose\n7.850\t5,1 \u00b1 0,2\n10.400\t6,25", 1,
         countsBesideGlucose("6,25")},
        {"counts beside a pair of results", "Leukozyten\tGlukose\n7.850\t5,1/5,3\n10.400\t6,25", 1,
         countsBesideGlucose("6,25")},
        {"counts beside an exponent", "Leukozyten\tGlukose\n7.850\t1,50E-03\n10.400\t6,25", 1,
         countsBesideGlucose("1,50E-03")},
        {"a count among triglycerides and a remark", "Triglyceride mg/dl\n98,5\n1.045\n112,25\nLip\u00e4mie, n.b.", 1,
         decimal.arg(1).arg("98,5") + " " + points.arg(1).arg("1.045", "1045") + remedy},
        {"counts beside glucose signed by a name",
         "Leukozyten\tGlukose\n7.850\t5,1\n10.400\t6,25\n6.200\tgez. M\u00fcller, Hans", 1,
         countsBesideGlucose("5,1")},
        {"colony counts, one of millions", "KBE/ml\n10.000\n100.000\n1.000.000\n50.000", 1,
         points.arg(1).arg("10.000", "10000")},
        {"sperm counts", "Spermien/ml\n12.345.678\n850.000\n23.500.000", 1, points.arg(1).arg("850.000", "850000")},
        // Millions speak for their own column only: the counts beside them
        // are read as alone, and so are commas that may be either.
        {"counts beside millions", "KBE/ml\tLeukozyten\n1.000.000\t7.850\n2.500.000\t10.400", 1,
         points.arg(1).arg("1.000.000", "1000000")},
        {"millions beside commas that may be either", "KBE/ml\tpH\n1.000.000\t7,385\n2.500.000\t7,412", 1,
         either.arg(2).arg("7,385", "7.385", "7385") + " " + points.arg(1).arg("1.000.000", "1000000") + remedy},
        {"English counts beside dotted sample ids", "Sample\tWBC\tGlucose\n10.105.223\t7,850\t5.1\n"
                                                    "10.105.224\t10,400\t6.25\n10.105.225\t6,200\t12.5",
         1, either.arg(2).arg("7,850", "7.850", "7850") + " " + points.arg(1).arg("10.105.223", "10105223") + remedy},
        {"English decimals beside a lot number", "Lot\tTSH mIU/L\n2.105.003\t1.250\n2.105.003\t2.500\n"
                                                 "2.105.004\t4.125\n2.105.004\t3.875",
         1, points.arg(1).arg("2.105.003", "2105003")},
        {"glucose with a questionable result beside counts", "Leukozyten/\u00b5l\tGlukose mmol/l\n7.850\t5,1\n"
                                                             "10.400\t12,5?\n6.200\t7,4\n4.975\t6,25",
         1, countsBesideGlucose("5,1")},
        {"base excess with a trailing minus beside counts", "Thrombozyten/\u00b5l\tBE mmol/l\n245.000\t2,5\n"
                                                            "198.000\t1,5-\n312.000\t0,5\n157.000\t3,0-",
         1, decimal.arg(2).arg("2,5") + " " + points.arg(1).arg("245.000", "245000") + remedy},
        {"English colony counts", "CFU/mL\n10,000\n100,000\n1,000,000\n50,000", 1,
         thousands.arg(1).arg("10,000") + remedy},
        {"English counts beside percents", "7,850\t2.35 %\n10,400\t1.80 %", 1,
         either.arg(1).arg("7,850", "7.850", "7850") + remedy},
        {"Swiss counts beside percents", "7'850\t2.35 %\n10'400\t1.80 %", 1, QString()},
        {"points beside Swiss decimals are decimal points", "7.850\t1'234.5\n10.400\t2'345.25", 1, QString()},
        {"a name with a comma not before a blank", "x,y\n5,1\n6,3", 1, commas.arg(1)},
        {"a column of names with a comma", "Lab, north\r\nLab, south\r\nClinic, east\r\n", 1, QString()},
        {"names, surname first", "Smith, John\nDoe, Jane", 1, QString()},
        {"comma-separated numbers with blanks", "1, 2\n3, 4.5", 1, commas.arg(1)},
        {"tab-separated cells with commas", "a,b\tc\n1,2\t3", 1, QString()},
        {"lines with unlike numbers of commas", "a,b\n1,2,3", 1, QString()},
        {"points alone are decimal points", "7.850\n10.400\n6.200", 1, QString()},
        {"plain text", "one\ntwo", 1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VaSpread grid;
        QString error, note = QStringLiteral("unset");
        ASSERT_TRUE(grid.PasteText(c.col, 2, c.text, &error, &note)) << error.toStdString();
        EXPECT_EQ(note.toStdString(), c.note.toStdString());
        // The paste stands as it was: the first line whole in its first cell.
        EXPECT_EQ(grid.CellText(c.col, 2), GridTsvParse(c.text).front().front());
    }

    // The user's paste says it in a note box after the paste.
    VaSpread grid;
    test::Dialogs().ClearShown();
    QApplication::clipboard()->setText("ID,Glucose\nP1,5.1\n");
    grid.SetActiveCell(1, 1);
    ASSERT_TRUE(grid.GridPaste());
    EXPECT_EQ(grid.CellText(1, 2), QStringLiteral("P1,5.1"));
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{commas.arg(1)});
}

// A German-locale block: counts grouped in thousands by points ("7.850")
// beside or among numbers with decimal commas go in as the whole numbers
// they are, which the analyses read (7850, never 7.85); the decimal-comma
// values stay texts as pasted, and so does everything else. The same counts
// pasted without decimal commas near them are numbers with a decimal point.
TEST(GridClipboard, CountsGroupedByPointsBesideDecimalCommasGoInAsThousands)
{
    const struct {
        const char* what;
        QString text;
        std::vector<std::vector<QString>> cells; // from row 1, column 1
    } cases[] = {
        {"beside glucose", "Leukozyten/\u00b5l\tGlukose mmol/l\r\n7.850\t5,1\r\n10.400\t6,25\r\n6.200\t7,4\r\n"
                           "4.975\t12,05\r\n",
         {{"Leukozyten/\u00b5l", "Glukose mmol/l"}, {"7850", "5,1"}, {"10400", "6,25"}, {"6200", "7,4"},
          {"4975", "12,05"}}},
        {"among triglycerides", "Triglyceride mg/dl\n98,5\n1.045\n112,25\n1.210,5\n87",
         {{"Triglyceride mg/dl"}, {"98,5"}, {"1045"}, {"112,25"}, {"1.210,5"}, {"87"}}},
        {"signs and blanks stay", "0,5\t+1.250\n1,5\t -2.000 ", {{"0,5", "+1250"}, {"1,5", " -2000 "}}},
        {"beside percents", "7.850\t2,35 %\n10.400\t1,80 %", {{"7850", "2,35 %"}, {"10400", "1,80 %"}}},
        {"among triglycerides and a remark", "98,5\n1.045\nLip\u00e4mie, n.b.",
         {{"98,5"}, {"1045"}, {"Lip\u00e4mie, n.b."}}},
        {"colony counts", "KBE/ml\n10.000\n100.000\n1.000.000\n50.000",
         {{"KBE/ml"}, {"10000"}, {"100000"}, {"1000000"}, {"50000"}}},
        {"sperm counts", "12.345.678\n850.000\n23.500.000", {{"12345678"}, {"850000"}, {"23500000"}}},
        {"millions beside a count are their own column's", "7.850\t1.000.000", {{"7.850", "1000000"}}},
        {"English decimals beside sample ids and a pH",
         "Sample\tSG\tpH\n10.105.223\t1.015\t6.5\n10.105.224\t1.020\t5.5\n10.105.225\t1.025\t7.0",
         {{"Sample", "SG", "pH"}, {"10105223", "1.015", "6.5"}, {"10105224", "1.020", "5.5"},
          {"10105225", "1.025", "7.0"}}},
        {"English pH beside a mistyped million", "Remark\tpH\n1.000.000\t7.385\nok\t7.412",
         {{"Remark", "pH"}, {"1000000", "7.385"}, {"ok", "7.412"}}},
        {"counts beside glucose with odd marks", "7.850\t5,1\n10.400\t~12,5\n6.200\t7,4\n4.975\t=6,25\n"
                                                 "1.045\t9,8)\n2.000\t1,5\u00b710\u00b3\n3.000\t12,5\u2020",
         {{"7850", "5,1"}, {"10400", "~12,5"}, {"6200", "7,4"}, {"4975", "=6,25"}, {"1045", "9,8)"},
          {"2000", "1,5\u00b710\u00b3"}, {"3000", "12,5\u2020"}}},
        {"millions beside a decimal point keep it", "7.85\t1.000.000\n10.400\t2.000.000",
         {{"7.85", "1000000"}, {"10.400", "2000000"}}},
        {"without decimal commas", "7.850\t5.1\n10.400\t6.25", {{"7.850", "5.1"}, {"10.400", "6.25"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VaSpread grid;
        ASSERT_TRUE(grid.PasteText(1, 1, c.text));
        for (size_t i = 0; i < c.cells.size(); ++i) {
            for (size_t j = 0; j < c.cells[i].size(); ++j)
                EXPECT_EQ(grid.CellText(int(j) + 1, int(i) + 1), c.cells[i][j]) << i << " " << j;
        }
    }
    // What the analyses read of the counts.
    VaSpread grid;
    ASSERT_TRUE(grid.PasteText(1, 1, "Leukozyten\tGlukose\n7.850\t5,1\n10.400\t6,25"));
    EXPECT_EQ(ReadCellNumber(grid.CellText(1, 2).toStdString()).value, 7850);
    EXPECT_EQ(ReadCellNumber(grid.CellText(1, 3).toStdString()).value, 10400);
    EXPECT_FALSE(ReadCellNumber(grid.CellText(2, 2).toStdString()).IsNumber());
}

// The rule on every block a table makes of it. A column or block written
// with decimal commas stays that evidence whatever its other cells hold; a
// value grouped by two points or more ("1.000.000") has no reading but
// thousands and is evidence for its own column as a decimal comma is
// (beside a remark or a name alone, the counts of the next column go in as
// typed). So counts grouped by points ("7.850") go in as the whole numbers
// they stand for with a note naming their column, never as decimals without
// a word: beside, among or mixed with decimal commas (German, or French with
// its grouping blanks) and one of the cells a laboratory sheet holds
// besides bare numbers (a percent, a flag, a unit, a mean and its SD, a
// pair of results, an exponent, a remark or a name with a comma, a result
// among marks no one listed). The
// English mirror of each block (commas group thousands, points are
// decimals) and a Swiss one (apostrophes group thousands, points are
// decimals) go in as pasted, never ungrouped: the English thousands with
// their note.
TEST(GridClipboard, CountsGroupedByPointsAreNeverDecimalsWhateverElseTheBlockHolds)
{
    const struct {
        const char* what;
        QString decimalComma, decimalPoint; // the cell in either locale
        bool number;                        // it is a result, which tells the locale alone
    } others[] = {
        {"a percent", "2,35%", "2.35%", true},
        {"a percent after a blank", "2,35 %", "2.35 %", true},
        {"a percent after a narrow no-break space", "2,35\u202f%", "2.35\u202f%", true},
        {"a flag", "12,5 H", "12.5 H", true},
        {"an arrow", "6,25 \u2191", "6.25 \u2191", true},
        {"an arrow without a blank", "6,25\u2193", "6.25\u2193", true},
        {"an asterisk", "6,25*", "6.25*", true},
        {"a plus", "6,25+", "6.25+", true},
        {"a unit", "5,1 mmol/l", "5.1 mmol/l", true},
        {"a mean and its SD", "5,1 \u00b1 0,2", "5.1 \u00b1 0.2", true},
        {"a pair of results", "5,1/5,3", "5.1/5.3", true},
        {"an exponent", "1,50E-03", "1.50E-03", true},
        {"a range", "3,5-5,1", "3.5-5.1", true},
        {"a range with an en dash", "3,5\u20135,1", "3.5\u20135.1", true},
        {"a temperature", "37,5\u00b0C", "37.5\u00b0C", true},
        {"a questionable result", "12,5?", "12.5?", false},
        {"a trailing minus", "1,5-", "1.5-", false},
        {"a tilde", "~12,5", "~12.5", false},
        {"an equals sign", "=12,5", "=12.5", false},
        {"a closing bracket", "9,8)", "9.8)", false},
        {"a power of ten", "1,5\u00b710\u00b3", "1.5\u00b710\u00b3", false},
        {"a dagger", "12,5\u2020", "12.5\u2020", false},
        {"a hash", "12,5#", "12.5#", false},
        {"a caret", "12,5^", "12.5^", false},
        {"an apostrophe", "12,5'", "12.5'", false},
        {"a remark", "Lip\u00e4mie, n.b.", "Lipemia, n.d.", false},
        {"a name", "gez. M\u00fcller, Hans", "signed Miller, John", false},
    };
    const struct {
        const char* what;
        bool decimalCommas;
        QStringList counts, stored, numbers, millions, millionsStored;
    } locales[] = {
        {"German", true, {"7.850", "10.400", "6.200", "4.975"}, {"7850", "10400", "6200", "4975"},
         {"5,1", "6,25", "7,4"}, {"10.000", "1.000.000", "50.000"}, {"10000", "1000000", "50000"}},
        {"French decimals", true, {"7.850", "10.400", "6.200", "4.975"}, {"7850", "10400", "6200", "4975"},
         {"1\u202f234,5", "2\u00a0345,25", "987,5"}, {"10.000", "1.000.000", "50.000"},
         {"10000", "1000000", "50000"}},
        {"English", false, {"7,850", "10,400", "6,200", "4,975"}, {"7,850", "10,400", "6,200", "4,975"},
         {"5.1", "6.25", "7.4"}, {"10,000", "1,000,000", "50,000"}, {"10,000", "1,000,000", "50,000"}},
        {"Swiss", false, {"7'850", "10'400", "6'200", "4'975"}, {"7'850", "10'400", "6'200", "4'975"},
         {"1'234.5", "2'345.25", "987.5"}, {"10'000", "1'000'000", "50'000"}, {"10'000", "1'000'000", "50'000"}},
    };
    // A block (rows of cells) and where the counts stand in it (column, row
    // from 1), pasted at column 1, row 1.
    struct Block {
        std::string shape;
        std::vector<QStringList> rows;
        std::vector<std::pair<int, int>> counts;
    };
    for (const auto& locale : locales) {
        const QStringList& c = locale.counts;
        const QStringList& n = locale.numbers;
        for (const auto& o : others) {
            const QString other = locale.decimalCommas ? o.decimalComma : o.decimalPoint;
            std::vector<Block> blocks = {
                {"beside",
                 {{"Count", "Result"}, {c[0], n[0]}, {c[1], n[1]}, {c[2], other}, {c[3], n[2]}},
                 {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
                {"among",
                 {{n[0]}, {c[0]}, {n[1]}, {c[1]}, {other}, {c[2]}, {n[2]}, {c[3]}},
                 {{1, 2}, {1, 4}, {1, 6}, {1, 8}}},
                {"mixed",
                 {{c[0], n[0]}, {c[1], other}, {other, n[1]}, {c[2], n[2]}, {c[3], n[0]}},
                 {{1, 1}, {1, 2}, {1, 4}, {1, 5}}},
                {"millions in the column", {{"Count"}, {c[0]}, {locale.millions[1]}, {other}, {c[1]}},
                 {{1, 2}, {1, 5}}},
                {"millions over a limit in the column", {{"Count"}, {c[0]}, {">" + locale.millions[1]}, {other}, {c[1]}},
                 {{1, 2}, {1, 5}}},
                {"millions in the next column",
                 {{c[0], locale.millions[0]}, {c[1], locale.millions[1]}, {c[2], other}},
                 {{1, 1}, {1, 2}, {1, 3}}},
            };
            if (o.number)
                blocks.push_back({"beside such results only",
                                  {{c[0], other}, {c[1], other}, {c[2], other}, {c[3], other}},
                                  {{1, 1}, {1, 2}, {1, 3}, {1, 4}}});
            for (const Block& block : blocks) {
                SCOPED_TRACE(std::string(locale.what) + ", " + o.what + ", " + block.shape);
                QStringList lines;
                for (const QStringList& row : block.rows)
                    lines << row.join(QLatin1Char('\t'));
                VaSpread grid;
                QString error, note;
                ASSERT_TRUE(grid.PasteText(1, 1, lines.join(QStringLiteral("\r\n")), &error, &note));
                // Millions in the next column speak for their own column
                // only: beside a remark or a name, nothing tells the counts'
                // locale, and they go in as typed.
                const bool millionsBesideOnly = block.shape == "millions in the next column" && !o.number;
                // The counts as they went in, in order: the same counts
                // in every shape, the millions where the shape holds them.
                for (size_t k = 0; k < block.counts.size(); ++k) {
                    const auto [col, row] = block.counts[k];
                    const QString typed = block.rows[size_t(row - 1)][col - 1];
                    const qsizetype at = c.indexOf(typed);
                    ASSERT_GE(at, 0) << typed.toStdString();
                    EXPECT_EQ(grid.CellText(col, row), millionsBesideOnly ? typed : locale.stored[at])
                        << typed.toStdString();
                }
                for (int m = 0; m < locale.millions.size(); ++m) {
                    for (size_t i = 0; i < block.rows.size(); ++i) {
                        for (int j = 0; j < block.rows[i].size(); ++j) {
                            if (block.rows[i][j] == locale.millions[m]) {
                                EXPECT_EQ(grid.CellText(j + 1, int(i) + 1), locale.millionsStored[m]);
                            }
                        }
                    }
                }
                // The note names the counts' column (with the millions' one
                // where those stand beside them).
                const bool pointsNote =
                    note.contains(QStringLiteral("The pasted values of column 1 written with points between groups"))
                    || note.contains(QStringLiteral("The pasted values of columns 1 and 2 written with points between "
                                                    "groups"));
                if (locale.decimalCommas && millionsBesideOnly) {
                    EXPECT_TRUE(note.startsWith(QStringLiteral("The pasted values of column 2 written with points "
                                                               "between groups")))
                        << note.toStdString();
                } else if (locale.decimalCommas) {
                    EXPECT_TRUE(pointsNote) << note.toStdString();
                } else {
                    EXPECT_FALSE(note.contains(QStringLiteral("points between groups"))) << note.toStdString();
                    EXPECT_FALSE(note.contains(QStringLiteral("a point before three digits"))) << note.toStdString();
                }
                // English millions ("1,000,000") are thousands, and so are
                // the counts of their block, with their note.
                if (locale.millions[1].contains(QLatin1Char(',')) && block.shape.rfind("millions", 0) == 0) {
                    EXPECT_TRUE(note.contains(QStringLiteral("written with commas between groups of three digits")))
                        << note.toStdString();
                }
            }
        }
    }
}

// The rule as a property over generated blocks: each column of a pasted
// block is read by its own evidence. Blocks of 1 to 8 columns as English,
// German, French and Swiss sheets copy them: plain decimals, counts grouped
// in thousands, identifiers with two or more points ("2.105.003",
// "192.168.100.101"), names, and with or without a column whose points group
// nothing ("6.5"); odd cells (a value with random marks and punctuation put
// anywhere in it, or marks alone) at random rows and columns, names row
// included. What must hold, by what a spreadsheet of the block's locale reads:
// - a cell goes in as typed, or as the whole number its points group
//   ("7.850" as 7850) in a column the note names so, never another text;
// - a column of plain decimals never changes (an English "1.250" is 1.25,
//   never 1250 beside an identifier);
// - a value with two or more grouping points speaks for its own column: a
//   column goes in ungrouped only where it holds such a value itself or the
//   block holds a number written with a decimal comma;
// - a column of three or more plain decimal-comma numbers is named as such
//   whatever its other cells hold, and the counts grouped by points beside
//   it go in as the thousands they are;
// - English counts ("7,850") are never called decimal commas.
// The seed is printed with every failure.
TEST(GridClipboard, EachPastedColumnIsReadByItsOwnEvidence)
{
    const unsigned seed = 20261217;
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    enum Kind { Decimals, Counts, Ids, NothingGrouped, Names };
    enum Locale { English, German, French, Swiss };
    const char* localeNames[] = {"English", "German", "French", "Swiss"};
    // Digits grouped in threes from the right by `sep`.
    const auto grouped = [](long long v, const QString& sep) {
        QString digits = QString::number(v);
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, sep);
        return digits;
    };
    const auto decimal = [&](Locale locale) {
        // A whole part, mostly small, and one to three decimals.
        const int places = pick(1, 3);
        const long long whole = pick(0, 9) == 0 ? pick(1000, 99999) : pick(0, 999);
        QString fraction = QString::number(pick(0, int(std::pow(10, places)) - 1)).rightJustified(places, '0');
        switch (locale) {
        case English: return QString::number(whole) + "." + fraction;
        case German: return grouped(whole, ".") + "," + fraction;
        case French: return grouped(whole, pick(0, 1) ? QStringLiteral("\u202f") : QStringLiteral("\u00a0")) + "," + fraction;
        case Swiss: return grouped(whole, "'") + "." + fraction;
        }
        return QString();
    };
    const auto count = [&](Locale locale) {
        const long long v = pick(1000, pick(0, 4) ? 99999 : 999999);
        return grouped(v, locale == English ? QStringLiteral(",") : locale == Swiss ? QStringLiteral("'") : QStringLiteral("."));
    };
    const auto id = [&]() {
        switch (pick(0, 3)) {
        case 0: return QStringLiteral("%1.%2.%3").arg(pick(1, 99)).arg(pick(0, 999), 3, 10, QChar('0')).arg(pick(0, 999), 3, 10, QChar('0'));
        case 1: return QStringLiteral("%1.%2.%3.%4").arg(pick(1, 255)).arg(pick(0, 255)).arg(pick(0, 255)).arg(pick(0, 255));
        case 2: return QStringLiteral("%1.%2.%3").arg(pick(1, 9)).arg(pick(0, 999)).arg(pick(0, 999));
        default: return QStringLiteral("1.000.000");
        }
    };
    const QStringList marks = {"?", "#", "~", "^", "\u2020", "'", "=", ")", "(", "-", "+", "*", "%", "!", "/", ",",
                               ".", ";", ":", "\u00b7", "\u00b7" "10\u00b3", "\u00b0", "\u00b1", "\u2191", "<", ">",
                               "\u2026", "\u00a7", "&", "_", "[", "]", "|", "@", "$", " ", "\u00a0"};
    // A value with one or two marks put anywhere in it, or marks alone.
    const auto odd = [&](QString value) {
        if (pick(0, 9) == 0)
            value.clear();
        for (int k = pick(1, 2); k > 0; --k)
            value.insert(pick(0, int(value.size())), marks[pick(0, int(marks.size()) - 1)]);
        return value;
    };
    const QStringList names = {"Glucose", "TSH mIU/L", "Lot", "Sample", "pH", "Leukozyten/\u00b5l", "SG", "Remark"};
    // Whole-value shapes, read as a spreadsheet of each locale reads them.
    const QRegularExpression pointGroups(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
    const QRegularExpression twoPointGroups(QStringLiteral("^\\d{1,3}(\\.\\d{3}){2,}$"));
    const QRegularExpression plainDecimalComma(
        QStringLiteral("^[-+]?\\d{1,3}([.\u00a0\u202f]\\d{3})*,\\d+$"));
    const QRegularExpression eitherComma(QStringLiteral("^[-+]?[1-9]\\d{0,2},\\d{3}$"));
    // A number written with a decimal comma anywhere in a cell, not one
    // that may be a count with a thousands comma ("7,850").
    const QRegularExpression decimalCommaInside(
        QStringLiteral("(?<![\\d.,'])\\d{1,3}([.\u00a0\u202f]\\d{3})*,\\d+(?![\\d.,'])"));

    VaSpread grid;
    for (int b = 0; b < 2000; ++b) {
        const Locale locale = Locale(pick(0, 3));
        const bool commaLocale = locale == German || locale == French;
        const int width = pick(1, 8), height = pick(3, 7);
        std::vector<Kind> kinds;
        for (int j = 0; j < width; ++j)
            kinds.push_back(Kind(pick(0, 4)));
        if (pick(0, 1))
            kinds[size_t(pick(0, width - 1))] = Ids;
        if (pick(0, 2) == 0)
            kinds[size_t(pick(0, width - 1))] = NothingGrouped;
        std::vector<QStringList> rows(size_t(height) + 1);
        std::vector<std::vector<bool>> oddCell(rows.size(), std::vector<bool>(size_t(width)));
        for (int j = 0; j < width; ++j) {
            QString name = names[pick(0, int(names.size()) - 1)];
            if (pick(0, 3) == 0) {
                name = odd(name);
                oddCell[0][size_t(j)] = true;
            }
            rows[0] << name;
        }
        for (int i = 1; i <= height; ++i) {
            for (int j = 0; j < width; ++j) {
                QString v;
                switch (kinds[size_t(j)]) {
                case Decimals: v = decimal(locale); break;
                case Counts: v = count(locale); break;
                case Ids: v = id(); break;
                case NothingGrouped: v = QStringLiteral("%1.%2").arg(pick(4, 9)).arg(pick(0, 9)); break;
                case Names: v = QStringLiteral("P%1").arg(pick(1, 99)); break;
                }
                if (pick(0, 5) == 0) {
                    v = odd(v);
                    oddCell[size_t(i)][size_t(j)] = true;
                }
                rows[size_t(i)] << v;
            }
        }
        QStringList lines;
        for (const QStringList& row : rows)
            lines << row.join(QLatin1Char('\t'));
        const QString text = lines.join(pick(0, 1) ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        const GridTsvLines kind = GridTsvLinesKind(GridTsvRead(text));
        grid.ClearRange(1, 1, 8, 8, true);
        QString error, note;
        ASSERT_TRUE(grid.PasteText(1, 1, text, &error, &note)) << error.toStdString();
        const auto listed = [](const GridTsvColumns& in, int j) {
            return std::find(in.columns.begin(), in.columns.end(), j) != in.columns.end();
        };
        const auto trace = [&] {
            return "seed " + std::to_string(seed) + ", block " + std::to_string(b) + " (" + localeNames[locale] +
                   "):\n" + text.toStdString() + "\nnote: " + note.toStdString();
        };
        bool commaInBlock = false;
        for (const QStringList& row : rows)
            for (const QString& v : row)
                for (auto m = decimalCommaInside.globalMatch(v); m.hasNext();) {
                    const QString number = m.next().captured();
                    commaInBlock = commaInBlock || !eitherComma.match(number).hasMatch();
                }
        std::vector<int> plainCommas(static_cast<size_t>(width)), plainCounts(static_cast<size_t>(width));
        std::vector<bool> ownTwoPoints(static_cast<size_t>(width)), pointNumber(static_cast<size_t>(width));
        for (size_t i = 0; i < rows.size(); ++i) {
            for (int j = 0; j < width; ++j) {
                const QString v = rows[i][j].trimmed();
                if (i > 0 && !oddCell[i][size_t(j)] && plainDecimalComma.match(v).hasMatch()
                    && !eitherComma.match(v).hasMatch())
                    ++plainCommas[size_t(j)];
                if (i > 0 && !oddCell[i][size_t(j)] && kinds[size_t(j)] == Counts)
                    ++plainCounts[size_t(j)];
                QString bare = v;
                bare.remove(QRegularExpression(QStringLiteral("^[<>=\u2264\u2265 ]*[-+\u2212]?")));
                ownTwoPoints[size_t(j)] = ownTwoPoints[size_t(j)] || twoPointGroups.match(bare).hasMatch();
                // A number whose point groups nothing keeps its column's points.
                pointNumber[size_t(j)] = pointNumber[size_t(j)]
                                         || (v.contains('.') && !v.contains(',') && !pointGroups.match(v).hasMatch()
                                             && ReadCellNumber(v.toStdString()).IsNumber());
            }
        }
        bool decimalCommaColumn = false;
        for (int j = 0; j < width; ++j)
            decimalCommaColumn = decimalCommaColumn || (commaLocale && plainCommas[size_t(j)] >= 3);
        for (int j = 0; j < width; ++j) {
            const Kind k = kinds[size_t(j)];
            for (size_t i = 0; i < rows.size(); ++i) {
                const QString typed = rows[i][j];
                const QString stored = grid.CellText(j + 1, int(i) + 1);
                if (stored == typed) {
                    // Counts beside a column of decimal commas are thousands.
                    if (decimalCommaColumn && k == Counts && i > 0 && !oddCell[i][size_t(j)] && commaLocale
                        && !pointNumber[size_t(j)])
                        ADD_FAILURE() << "count " << typed.toStdString() << " at column " << j + 1
                                      << " went in as a decimal; " << trace();
                    continue;
                }
                // Only a number grouped by points is ever rewritten: as the
                // whole number it stands for, in a column the note names.
                EXPECT_TRUE(pointGroups.match(typed.trimmed()).hasMatch() && stored == QString(typed).remove('.'))
                    << typed.toStdString() << " went in as " << stored.toStdString() << "; " << trace();
                EXPECT_TRUE(listed(kind.thousandsPoints, j) && note.contains("points between groups of three digits"))
                    << "column " << j + 1 << " changed without its note; " << trace();
                // By its own evidence: never by a neighbour's identifier.
                EXPECT_TRUE(ownTwoPoints[size_t(j)] || commaInBlock)
                    << "column " << j + 1 << " ungrouped by a neighbour; " << trace();
                // Plain decimals never change; nor do English or Swiss counts.
                EXPECT_TRUE(k != Decimals && k != NothingGrouped && !(k == Counts && !commaLocale))
                    << "column " << j + 1 << ": " << typed.toStdString() << " went in as " << stored.toStdString()
                    << "; " << trace();
            }
            if (plainCommas[size_t(j)] >= 3) {
                EXPECT_TRUE(listed(kind.decimalCommas, j))
                    << "column " << j + 1 << " of decimal commas is no evidence; " << trace();
            }
            // English counts beside identifiers are what they are alone.
            if (locale == English && k == Counts && !commaInBlock) {
                EXPECT_FALSE(listed(kind.decimalCommas, j)) << "column " << j + 1 << "; " << trace();
                if (plainCounts[size_t(j)] >= 3) {
                    EXPECT_TRUE(listed(kind.eitherCommas, j) || listed(kind.groupedThousands, j))
                        << "column " << j + 1 << "; " << trace();
                }
            }
        }
        if (HasFailure())
            break; // the first block that breaks the rule, with its seed
    }
}

TEST(GridClipboard, PasteBeyondTheCapacityWritesNothing)
{
    VaSpread grid;
    grid.SetRowHeaderOffset(-1);
    grid.SetCellText(1, 1, "keep");
    const struct {
        int col, row;
        QString text;
    } cases[] = {
        {499, 9999, "a\tb\tc\n1\t2\t3"},          // one column too many
        {1, 9999, "1\n2\n3"},                      // one row too many
        {500, 10000, "x\t"},                       // a trailing empty cell counts
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(grid.PasteText(c.col, c.row, c.text, &error));
        EXPECT_TRUE(error.contains("does not fit")) << error.toStdString();
        EXPECT_EQ(grid.DataRowCnt(), 1);
        EXPECT_EQ(grid.DataColCnt(), 1);
    }
    // The menu command tells the user in a message box.
    test::Dialogs().ClearShown();
    QApplication::clipboard()->setText("1\n2\n3");
    grid.SetActiveCell(1, 9999);
    EXPECT_FALSE(grid.GridPaste());
    ASSERT_EQ(test::Dialogs().Messages().size(), 1);
    EXPECT_EQ(test::Dialogs().Messages()[0],
              "The copied block of 3 rows and 1 columns does not fit at row 9998, column 1: the grid ends at row "
              "9999 and column 500. Nothing was pasted.");
    EXPECT_EQ(grid.DataRowCnt(), 1);
    // The last cell itself is fine.
    EXPECT_TRUE(grid.PasteText(500, 10000, "end"));
    EXPECT_EQ(grid.CellText(500, 10000), "end");
}

// A cell holds at most 32767 characters: a longer pasted text is refused,
// naming its cell, and nothing is pasted.
TEST(GridClipboard, PasteOfAnOverlongTextIsRefused)
{
    VaSpread grid;
    QString error;
    const QString tooLong = "1\t2\n3\t" + QString(32768, QLatin1Char('x'));
    EXPECT_FALSE(grid.PasteText(2, 5, tooLong, &error));
    EXPECT_EQ(error.toStdString(),
              "The text for column 3, row 6 is longer than the 32767 characters a cell can hold. Nothing was pasted.");
    EXPECT_EQ(grid.DataRowCnt(), 0);
    EXPECT_TRUE(grid.PasteText(2, 5, "1\t2\n3\t" + QString(32767, QLatin1Char('x')), &error));
    EXPECT_EQ(grid.CellText(3, 6).size(), 32767);
}

TEST(GridClipboard, CutEmptiesTheSelectionButKeepsFormats)
{
    VaSpread grid;
    FillBlock(grid);
    grid.SetSelection(3, 4, 4, 4);
    ASSERT_TRUE(grid.GridCut());
    EXPECT_EQ(QApplication::clipboard()->text(), "1.5\t2.250");
    EXPECT_EQ(grid.CellText(3, 4), "");
    EXPECT_EQ(grid.CellText(4, 4), "");
    EXPECT_EQ(grid.CellTypeAt(4, 4), kCellNumber);
    EXPECT_EQ(grid.CellText(2, 3), "Name");
    EXPECT_EQ(grid.DataRowCnt(), 5);
}

TEST(GridClipboard, NothingSelectedLeavesTheClipboardAlone)
{
    VaSpread grid;
    FillBlock(grid);
    grid.clearSelection();
    QApplication::clipboard()->setText("precious");
    EXPECT_FALSE(grid.GridCut());
    EXPECT_FALSE(grid.GridCopy());
    EXPECT_EQ(QApplication::clipboard()->text(), "precious");
    EXPECT_EQ(grid.CellText(2, 3), "Name");
    // An empty clipboard pastes nothing.
    QApplication::clipboard()->clear();
    QString error;
    EXPECT_FALSE(grid.GridPaste(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(grid.DataRowCnt(), 5);
}

TEST(GridClipboard, AWholeSelectedColumnCopiesItsUsedPart)
{
    VaSpread grid;
    grid.SetCellText(2, 1, "name");
    grid.SetCellText(2, 3, "3");
    grid.SetSelection(2, 1, 2, 10000);
    ASSERT_TRUE(grid.GridCopy());
    EXPECT_EQ(QApplication::clipboard()->text(), "name\n\n3");
    // A selection wholly beyond the used area copies its first cell.
    grid.SetSelection(5, 20, 8, 30);
    ASSERT_TRUE(grid.GridCopy());
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

TEST(GridClipboard, KeysOfTheGridCutCopyPasteAndDelete)
{
    VaSpread grid;
    FillBlock(grid);
    int changes = 0;
    QObject::connect(&grid, &VaSpread::cellsChanged, [&] { ++changes; });
    auto press = [&](QKeySequence::StandardKey key) {
        const QKeySequence seq(key);
        QKeyEvent e(QEvent::KeyPress, seq[0].key(), seq[0].keyboardModifiers());
        QApplication::sendEvent(&grid, &e);
    };
    grid.SetSelection(2, 3, 2, 3);
    press(QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "Name");
    EXPECT_EQ(changes, 0);
    grid.SetSelection(6, 1, 6, 1);
    press(QKeySequence::Paste);
    EXPECT_EQ(grid.CellText(6, 1), "Name");
    EXPECT_EQ(changes, 1);
    grid.SetSelection(6, 1, 6, 1);
    press(QKeySequence::Cut);
    EXPECT_EQ(grid.CellText(6, 1), "");
    EXPECT_EQ(changes, 2);
    grid.SetSelection(2, 3, 4, 4);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&grid, &del);
    EXPECT_EQ(grid.CellText(2, 3), "");
    EXPECT_EQ(grid.CellText(4, 4), "");
    EXPECT_EQ(grid.CellTypeAt(4, 4), kCellNumber);
    EXPECT_EQ(grid.DataRowCnt(), 5);
    EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace vq
