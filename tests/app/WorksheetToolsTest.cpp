// The worksheet tools: sort, number format and transformations, on the
// worksheet through their dialogs. Expected values are hand-computed (see
// tests/app/calc/ref/column_transform.R for the transformation figures).
#include "app/MainCommands.h"
#include "app/WorksheetTestSupport.h"
#include "app/NumberFormatDialog.h"
#include "app/SortDialog.h"
#include "app/TransformDialog.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <QVariant>
#include <cmath>
#include <vector>

namespace vq {
namespace {

const QString kColumnMessage = QStringLiteral(" Selected column no. < 1 or > 500: No analysis ");

class WorksheetTools : public test::MainWindowTest {
protected:
    // Column `col`: the name in row 1 and `values` from row 2 down (an
    // invalid QVariant leaves a gap; a string is a text).
    void FillColumn(int col, const QString& name, const std::vector<QVariant>& values)
    {
        grid->SetCellText(col, 1, name);
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i].isValid())
                grid->SetCellValue(col, static_cast<int>(i) + 2, values[i]);
        }
    }
    std::vector<double> Numbers(int col, int first, int last) const
    {
        std::vector<double> out;
        for (int r = first; r <= last; ++r)
            out.push_back(grid->CellValue(col, r).toDouble());
        return out;
    }
    QStringList Messages() const { return test::Dialogs().Messages(); }
    // A number cell of its own at (col, row) showing `decimals`, holding
    // `value` (a float stays single precision).
    void NumberCell(int col, int row, const QVariant& value, int decimals)
    {
        grid->SetCol(col);
        grid->SetRow(row);
        grid->SetCellType(kCellNumber);
        grid->SetTypeNumberDecPlaces(decimals);
        grid->SetValue(value);
    }

    SortDialog* Sort(const QString& option, const QString& t1, const QString& t2 = {}, const QString& t3 = {})
    {
        auto* f = Forms::Get<SortDialog>();
        SetOptionValue(f, option, true);
        SetControlText(f, QStringLiteral("Text1"), t1);
        SetControlText(f, QStringLiteral("Text2"), t2);
        SetControlText(f, QStringLiteral("Text3"), t3);
        return f;
    }
};

// ---- Sort ------------------------------------------------------------------

TEST_F(WorksheetTools, SortSingleColumnAscendingDownToItsGap)
{
    FillColumn(2, "v", {3.0, 1.0, 2.0, QVariant(), 0.5});
    Sort("Option1", "2")->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("v"));
    EXPECT_EQ(Numbers(2, 2, 4), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(grid->CellText(2, 5).isEmpty());
    EXPECT_EQ(grid->CellValue(2, 6).toDouble(), 0.5); // below the gap: not moved
    EXPECT_FALSE(Forms::IsLoaded(QStringLiteral("frmSort")));
}

TEST_F(WorksheetTools, SortWritesEveryDigitBack)
{
    // Values whose 6-digit or 15-digit forms differ from them.
    const double a = 0.1 + 0.2, b = 1.0 / 3.0, c = 123456.78901234567, d = -2.5e-9;
    FillColumn(3, "exact", {a, b, c, d});
    Sort("Option1", "3")->Command1_Click();
    EXPECT_EQ(Numbers(3, 2, 5), (std::vector<double>{d, a, b, c}));
}

TEST_F(WorksheetTools, SortPairedKeepsPairsTogetherAndTiesInOrder)
{
    FillColumn(2, "key", {2.0, 1.0, 2.0});
    FillColumn(4, "second", {10.0, 20.0, 30.0});
    Sort("Option2", "", "2", "4")->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Numbers(2, 2, 4), (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(Numbers(4, 2, 4), (std::vector<double>{20, 10, 30}));
    EXPECT_EQ(grid->CellText(4, 1), QStringLiteral("second"));
}

TEST_F(WorksheetTools, SortPairedOnOneColumnSortsIt)
{
    FillColumn(2, "v", {5.0, 4.0, 6.0});
    Sort("Option2", "", "2", "2")->Command1_Click();
    EXPECT_EQ(Numbers(2, 2, 4), (std::vector<double>{4, 5, 6}));
}

// ---- A sort moves values, never converts them ---------------------------------

// A sort as the dialog is filled in, and the column whose cells it checks.
struct SortCase {
    const char* what;
    QString option, t1, t2, t3;
    int col;
};

// Single-precision cells at 4 decimals, as an earlier version's files keep
// CK means in U/l: each value goes where it belongs as held, a single still,
// showing the number it stands for (tests/platform/grid/ref/single_numbers.py:
// 10188.755f stands for 10188.755, held as 10188.7548828125, never shown
// "10188.7549"). The same in both columns of the paired sort.
TEST_F(WorksheetTools, SortMovesSinglePrecisionValuesAsHeld)
{
    const float ck[] = {10241.925f, 9876.5435f, 10188.755f, 10301.255f};
    const float sorted[] = {9876.5435f, 10188.755f, 10241.925f, 10301.255f};
    const char* shown[] = {"9876.5440", "10188.7550", "10241.9250", "10301.2550"};
    const SortCase cases[] = {
        {"single sort", "Option1", "2", "", "", 2},
        {"paired sort, the singles as key", "Option2", "", "2", "3", 2},
        {"paired sort, the singles carried along", "Option2", "", "3", "2", 2},
        {"paired sort, the singles both key and second", "Option2", "", "2", "2", 2},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        grid->SetCellText(2, 1, "CK single");
        grid->SetCellText(3, 1, "order");
        for (int i = 0; i < 4; ++i) {
            NumberCell(2, i + 2, QVariant(ck[i]), 4);
            // Column 3 sorts as column 2 does.
            grid->SetCellValue(3, i + 2, QVariant(double(ck[i])));
        }
        Sort(c.option, c.t1, c.t2, c.t3)->Command1_Click();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
        for (int i = 0; i < 4; ++i) {
            const QVariant v = grid->CellValue(c.col, i + 2);
            EXPECT_EQ(v.typeId(), QMetaType::Float) << i;
            EXPECT_EQ(v.value<float>(), sorted[i]) << i;
            EXPECT_EQ(grid->CellText(c.col, i + 2).toStdString(), shown[i]);
            EXPECT_EQ(grid->CellDecPlaces(c.col, i + 2), 4);
        }
        EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("CK single"));
        TearDown();
    }
}

// Each cell's own number format and look travel with its value: in a column
// of mixed decimals 0.1 keeps its one decimal ("0.1", never another row's
// "0.1000"), a text that reads as a number stays that text, a coloured
// cell keeps its colour; the second column of a paired sort the same.
TEST_F(WorksheetTools, SortMovesEachCellsFormatWithItsValue)
{
    const QColor marked(255, 200, 200);
    const auto fill = [&](int col) {
        grid->SetCellText(col, 1, "mixed");
        NumberCell(col, 2, 2.5, 4);                   // 2.5000
        NumberCell(col, 3, 0.1, 1);                   // 0.1
        grid->SetCellValue(col, 4, QStringLiteral("1.75")); // a text, general
        NumberCell(col, 5, 12.0, 0);                  // 12
        grid->SetCol(col);
        grid->SetRow(5);
        grid->SetFontBold(true);
        grid->SetBackColor(marked);
    };
    struct Shown {
        const char* text;
        int type;
        bool bold;
    };
    // Ascending: 0.1, 1.75, 2.5, 12.
    const Shown expected[] = {
        {"0.1", kCellNumber, false},
        {"1.75", kCellGeneral, false},
        {"2.5000", kCellNumber, false},
        {"12", kCellNumber, true},
    };
    const SortCase cases[] = {
        {"single sort", "Option1", "2", "", "", 2},
        {"paired sort: the key", "Option2", "", "2", "3", 2},
        {"paired sort: the second column", "Option2", "", "2", "3", 3},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fill(2);
        fill(3);
        Sort(c.option, c.t1, c.t2, c.t3)->Command1_Click();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
        for (int i = 0; i < 4; ++i) {
            const int row = i + 2;
            EXPECT_EQ(grid->CellText(c.col, row).toStdString(), expected[i].text) << row;
            EXPECT_EQ(grid->CellTypeAt(c.col, row), expected[i].type) << row;
            EXPECT_EQ(grid->CellFontBold(c.col, row), expected[i].bold) << row;
            EXPECT_EQ(grid->CellBackColor(c.col, row) == marked, expected[i].bold) << row;
        }
        // The text stays a text, the numbers the numbers they were.
        EXPECT_EQ(grid->CellValue(c.col, 3), QVariant(QStringLiteral("1.75")));
        EXPECT_EQ(grid->CellValue(c.col, 2).toDouble(), 0.1);
        TearDown();
    }
}

TEST_F(WorksheetTools, SortFailuresLeaveTheWorksheetAlone)
{
    struct Case {
        const char* label;
        QString option, t1, t2, t3;
        QString message;
    };
    const QString sortError = QStringLiteral("Error occurred in sorting");
    const QString sampleSize = QStringLiteral(" Sample size < 2: No analysis ");
    const QString single = QStringLiteral("\nSort single column (asc.); Col no.: ");
    const QString key = QStringLiteral("\nSort key (asc.)col no.: ");
    const QString second = QStringLiteral("\nSec. col no.: ");
    const QString outside = QStringLiteral(" lies outside 1 to 500.");
    const QString textCell = QStringLiteral("\nColumn 3, row 2: \"abc\" is not a number.");
    // One box each, naming the box, the cell or the columns.
    const Case cases[] = {
        {"column 0", "Option1", "0", "", "", kColumnMessage + single + "\"0\"" + outside},
        {"column 501", "Option1", "501", "", "", kColumnMessage + single + "\"501\"" + outside},
        {"empty box", "Option1", "", "", "", sortError + single + "\"\" is not a number."},
        {"box not a number", "Option1", "two", "", "", sortError + single + "\"two\" is not a number."},
        {"text in the column", "Option1", "3", "", "", sortError + textCell},
        {"one value", "Option1", "5", "", "", sampleSize + "\nColumn 5 holds 1 value."},
        {"no value", "Option1", "6", "", "", sampleSize + "\nColumn 6 holds 0 values."},
        {"key column 0", "Option2", "", "0", "2", kColumnMessage + key + "\"0\"" + outside},
        // Both boxes are checked before a column is read.
        {"second column 501", "Option2", "", "5", "501", kColumnMessage + second + "\"501\"" + outside},
        {"key with one value", "Option2", "", "5", "2", sampleSize + "\nColumn 5 holds 1 value."},
        {"second with text", "Option2", "", "2", "3", sortError + textCell},
        {"5 keys and 6 seconds", "Option2", "", "2", "4",
         QStringLiteral("Unequal numbers of observations in paired cols: no sorting\n"
                        "Column 2 holds 5 values. Column 4 holds 6 values.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        FillColumn(2, "five", {5.0, 4.0, 3.0, 2.0, 1.0});
        FillColumn(3, "text", {2.0, QStringLiteral("abc"), 1.0, 0.0, -1.0});
        FillColumn(4, "six", {6.0, 5.0, 4.0, 3.0, 2.0, 1.0});
        FillColumn(5, "one", {1.0});
        FillColumn(6, "none", {});
        const test::CellMap before = test::Snapshot(*grid);
        SortDialog* d = Sort(c.option, c.t1, c.t2, c.t3);
        d->Command1_Click();
        EXPECT_EQ(Messages(), QStringList{c.message});
        test::ExpectSameCells(before, test::Snapshot(*grid));
        // Kept open with what was typed.
        EXPECT_TRUE(Forms::IsLoaded(QStringLiteral("frmSort")));
        EXPECT_EQ(ControlText(d, QStringLiteral("Text1")), c.t1);
        TearDown();
    }
}

TEST_F(WorksheetTools, SortDialogDesign)
{
    auto* f = Forms::Get<SortDialog>();
    // Titled for the user, not by the window's name.
    EXPECT_EQ(f->Caption(), QStringLiteral("Sort"));
    EXPECT_TRUE(OptionValue(f, QStringLiteral("Option1")));
    EXPECT_FALSE(OptionValue(f, QStringLiteral("Option2")));
    EXPECT_EQ(ControlText(f, QStringLiteral("Option1")), QStringLiteral("Sort single column (asc.); Col no.:"));
    EXPECT_EQ(ControlText(f, QStringLiteral("Label1")), QStringLiteral("Sort key (asc.)col no.:"));
    EXPECT_EQ(ControlText(f, QStringLiteral("Label2")), QStringLiteral("Sec. col no.:"));
    for (const char* box : {"Text1", "Text2", "Text3"})
        EXPECT_TRUE(ControlText(f, box).isEmpty());
}

// ---- Number format -----------------------------------------------------------

NumberFormatDialog* Format(const QString& decimals, const QString& col)
{
    auto* f = Forms::Get<NumberFormatDialog>();
    SetControlText(f, QStringLiteral("Text1"), decimals);
    SetControlText(f, QStringLiteral("Text2"), col);
    return f;
}

TEST_F(WorksheetTools, FormatMakesNumberCellsWithTheDecimals)
{
    FillColumn(2, "v", {1.234, 5.0, QVariant(), 7.0});
    auto* f = Forms::Get<NumberFormatDialog>();
    EXPECT_EQ(f->Caption(), QStringLiteral("Format numbers"));
    EXPECT_EQ(ControlText(f, QStringLiteral("Text1")), QStringLiteral("4"));
    Format("2", "2")->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty());
    for (int r = 2; r <= 3; ++r) {
        EXPECT_EQ(grid->CellTypeAt(2, r), kCellNumber);
        EXPECT_EQ(grid->CellDecPlaces(2, r), 2);
    }
    EXPECT_EQ(grid->CellValue(2, 2).toDouble(), 1.234); // the value keeps its digits
    EXPECT_EQ(grid->CellText(2, 2), QStringLiteral("1.23"));
    EXPECT_EQ(grid->CellText(2, 3), QStringLiteral("5.00"));
    EXPECT_NE(grid->CellTypeAt(2, 1), kCellNumber); // the name is not touched
    EXPECT_NE(grid->CellTypeAt(2, 5), kCellNumber);  // nor what lies below the gap
    EXPECT_FALSE(Forms::IsLoaded(QStringLiteral("frmFormat")));

    // A number shown in scientific form (as an imported "0.0000E+00" shows
    // it) takes the tool's fixed decimals; a tie rounds as the worksheet
    // rounds it, half away from zero on the decimal value.
    FillColumn(3, "w", {12345.678, 2.675});
    grid->SetCol(3);
    grid->SetRow(2);
    grid->SetCellType(kCellNumber);
    grid->SetTypeNumberDecPlaces(4);
    grid->SetTypeNumberScientific(true);
    ASSERT_EQ(grid->CellText(3, 2), QStringLiteral("1.2346E+04"));
    Format("1", "3")->Command1_Click();
    EXPECT_EQ(grid->CellText(3, 2), QStringLiteral("12345.7"));
    EXPECT_FALSE(grid->CellNumberScientific(3, 2));
    Format("2", "3")->Command1_Click();
    EXPECT_EQ(grid->CellText(3, 3), QStringLiteral("2.68")); // 2.67499999999999982236431605997495353221893310546875
}

TEST_F(WorksheetTools, FormatFailuresChangeNoCell)
{
    struct Case {
        const char* label;
        QString decimals, col, message;
    };
    const QString error = QStringLiteral("Error occurred");
    const QString column = QStringLiteral("\nSelect col no.: ");
    const QString decimals = QStringLiteral("\nNumber of decimal places: ");
    // One box each, naming the box or the cell.
    const Case cases[] = {
        {"column 0", "2", "0", kColumnMessage + column + "\"0\" lies outside 1 to 500."},
        {"column 501", "2", "501", kColumnMessage + column + "\"501\" lies outside 1 to 500."},
        {"empty column box", "2", "", error + column + "\"\" is not a number."},
        {"decimals not a number", "x", "2", error + decimals + "\"x\" is not a number."},
        {"text in the column", "2", "3", error + "\nColumn 3, row 2: \"abc\" is not a number."},
        // The number of decimal places is checked before the first cell.
        {"decimals 16", "16", "2", error + decimals + "\"16\" lies outside 0 to 15."},
        {"decimals -1", "-1", "2", error + decimals + "\"-1\" lies outside 0 to 15."},
        {"decimals 40000", "40000", "2", error + decimals + "\"40000\" lies outside 0 to 15."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        FillColumn(2, "v", {1.5, 2.25});
        FillColumn(3, "t", {1.0, QStringLiteral("abc")});
        const test::CellMap before = test::Snapshot(*grid);
        NumberFormatDialog* d = Format(c.decimals, c.col);
        d->Command1_Click();
        EXPECT_EQ(Messages(), QStringList{c.message});
        test::ExpectSameCells(before, test::Snapshot(*grid));
        for (int r = 2; r <= 3; ++r)
            EXPECT_EQ(grid->CellTypeAt(2, r), kCellGeneral);
        // Kept open with what was typed.
        EXPECT_TRUE(Forms::IsLoaded(QStringLiteral("frmFormat")));
        EXPECT_EQ(ControlText(d, QStringLiteral("Text1")), c.decimals);
        TearDown();
    }
}

TEST_F(WorksheetTools, FormatOfAnEmptyOrOneValueColumn)
{
    FillColumn(2, "one", {3.5});
    FillColumn(3, "none", {});
    Format("0", "2")->Command1_Click();
    Format("0", "3")->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(grid->CellTypeAt(2, 2), kCellNumber);
    EXPECT_EQ(grid->CellText(2, 2), QStringLiteral("4")); // shown without decimals, value kept
    EXPECT_EQ(grid->CellValue(2, 2).toDouble(), 3.5);
    EXPECT_EQ(grid->CellTypeAt(3, 2), kCellGeneral);
}

// ---- Transformations ----------------------------------------------------------

TransformDialog* Trans(const QString& option, const QString& col, const QString& box = {}, const QString& text = {})
{
    auto* f = Forms::Get<TransformDialog>();
    SetControlText(f, QStringLiteral("Text1"), col);
    SetOptionValue(f, option, true);
    if (!box.isEmpty())
        SetControlText(f, box, text);
    return f;
}

TEST_F(WorksheetTools, TransformDialogDesign)
{
    auto* f = Forms::Get<TransformDialog>();
    EXPECT_EQ(f->Caption(), QStringLiteral("Transform Data"));
    EXPECT_EQ(f->Top(), 300);
    EXPECT_EQ(ControlText(f, QStringLiteral("Text1")), QStringLiteral("2"));
    EXPECT_TRUE(OptionValue(f, QStringLiteral("Option1")));
    const char* captions[][2] = {
        {"Frame1", "Select Data Column:"},
        {"Frame2", " Select Transformation:"},
        {"Option1", "Logarithmic (natural)"},
        {"Option2", "Logarithmic plus constant:"},
        {"Option3", "Square root"},
        {"Option4", "Power with exponent:   (Box and Cox)"},
        {"Option5", "Exponential with constant:  (Manly) "},
        {"Option6", "Constant (y= c * x):"},
        {"Option7", "Linear (y= a + b * x);  a ="},
        {"Label2", "b ="},
        {"Command1", "OK"},
        {"Command2", "Cancel"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(ControlText(f, c[0]), QString::fromLatin1(c[1])) << c[0];
    for (int i = 2; i <= 7; ++i)
        EXPECT_TRUE(ControlText(f, QStringLiteral("Text%1").arg(i)).isEmpty());
}

TEST_F(WorksheetTools, TransformWritesTheColumnAndCloses)
{
    struct Case {
        const char* label;
        QString option, box, text;
        std::vector<double> expected; // of 0.5, 1, 2.1, 4, 10
    };
    const Case cases[] = {
        {"power 0 is ln x", "Option4", "Text3", "0",
         {-0.69314718055994529, 0, 0.74193734472937733, 1.3862943611198906, 2.3025850929940459}},
        {"power 1 is x - 1", "Option4", "Text3", "1", {-0.5, 0, 1.1, 3, 9}},
        {"power 0.5 is 2 (sqrt x - 1)", "Option4", "Text3", "0.5",
         {-0.58578643762690485, 0, 0.89827534923788788, 2, 4.324555320336759}},
        // No single-precision copy: 2.1 times 1 stays 2.1.
        {"times 1", "Option6", "Text5", "1", {0.5, 1, 2.1, 4, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        FillColumn(2, "conc", {0.5, 1.0, 2.1, 4.0, 10.0, QVariant(), -7.0});
        Trans(c.option, "2", c.box, c.text)->Command1_Click();
        EXPECT_TRUE(Messages().isEmpty());
        const std::vector<double> y = Numbers(2, 2, 6);
        for (size_t i = 0; i < y.size(); ++i)
            EXPECT_DOUBLE_EQ(y[i], c.expected[i]) << i;
        EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("conc"));
        EXPECT_EQ(grid->CellValue(2, 8).toDouble(), -7.0); // below the gap: not read, not written
        EXPECT_FALSE(Forms::IsLoaded(QStringLiteral("frmTrans")));
        TearDown();
    }
}

// Single-precision cells of an older file: a transformation computes from
// the numbers the cells show and stand for, as Copy and the export give
// them, so a factor 1 changes none of them (10181.628f is held as
// 10181.6279296875; its seven-digit form 10181.63 would not read back, its
// nine-digit one 10181.6279 is another number).
TEST_F(WorksheetTools, TransformOfSingleCellsComputesFromTheNumbersTheyShow)
{
    const struct {
        float held;
        double shown;
        const char* text;
    } cells[] = {
        {10181.628f, 10181.628, "10181.628"},   {912120704.0f, 912120704, "912120704"},
        {1046788928.0f, 1046788928, "1046788928"}, {6.0359014e-08f, 6.0359014e-08, "6.0359014E-08"},
        {0.1f, 0.1, "0.1"},                      {5.35f, 5.35, "5.35"},
    };
    std::vector<QVariant> values;
    for (const auto& c : cells)
        values.emplace_back(c.held);
    FillColumn(2, "HBV", values);
    for (size_t i = 0; i < std::size(cells); ++i)
        ASSERT_EQ(grid->CellText(2, int(i) + 2), QString::fromLatin1(cells[i].text)) << i;
    Trans("Option6", "2", "Text5", "1")->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty());
    const std::vector<double> y = Numbers(2, 2, int(std::size(cells)) + 1);
    for (size_t i = 0; i < std::size(cells); ++i) {
        EXPECT_EQ(y[i], cells[i].shown) << cells[i].text;
        EXPECT_EQ(grid->CellText(2, int(i) + 2), QString::fromLatin1(cells[i].text)) << i;
    }
    // Times 2 doubles the numbers shown.
    FillColumn(3, "HBV", values);
    Trans("Option6", "3", "Text5", "2")->Command1_Click();
    EXPECT_EQ(grid->CellValue(3, 2).toDouble(), 20363.256);
    EXPECT_EQ(grid->CellValue(3, 3).toDouble(), 1824241408);
}

TEST_F(WorksheetTools, TransformThatFailsLeavesTheColumnAndTheDialog)
{
    struct Case {
        const char* label;
        QString col, option, box, text;
        QStringList messages;
    };
    // One failure, one box: a refusal or failure of the transformation and
    // a column the reader refuses with its own message show no "Error"
    // after them; a failure nothing has reported yet shows "Error" with the
    // line that names its cause.
    const Case cases[] = {
        // exp(1000 x) overflows: nothing is written, no infinity reaches the grid.
        {"exponential overflow", "2", "Option5", "Text4", "1000",
         {"Error concerning exponential transformation\n"
          "Select Data Column: column 2, row 1 holds 1; its transformation "
          "overflows (beyond about 1.8E+308)."}},
        // 10^400 is beyond the doubles; 2.5^400 = 10^159.2 is not.
        {"power overflow", "2", "Option4", "Text3", "400",
         {"Error concerning power-transformation\nSelect Data Column: column 2, row 3 holds 10; its transformation "
          "overflows (beyond about 1.8E+308)."}},
        {"multiplication overflow", "2", "Option6", "Text5", "1e308",
         {"Error concerning multiplication-transformation\nSelect Data Column: column 2, row 2 holds 2.5; its "
          "transformation overflows (beyond about 1.8E+308)."}},
        {"power exponent not a number", "2", "Option4", "Text3", "abc",
         {"Error concerning power-transformation\nPower with exponent: \"abc\" is not a number."}},
        {"exponential constant 0", "2", "Option5", "Text4", "0",
         {"The transformation constant cannot be zero: No exponential transformation\n"
          "Exponential with constant: \"0\" is 0."}},
        {"log of zero", "3", "Option1", "", "",
         {"Non-positive value(s): No log-transformation\nSelect Data Column: column 3, row 2 holds 0, not above 0."}},
        {"square root of zero", "3", "Option3", "", "",
         {"Non-positive value(s): No transformation\nSelect Data Column: column 3, row 2 holds 0, not above 0."}},
        {"log(x + empty) of zero", "3", "Option2", "", "",
         {"Non-positive value(s): No log(x+c)-transformation\n"
          "Select Data Column: column 3, row 2 holds 0, not above 0."}},
        {"multiply by an empty box", "2", "Option6", "", "",
         {"Error concerning multiplication-transformation\nConstant (y= c * x): \"\" is not a number."}},
        {"column 0", "0", "Option1", "", "",
         {"Selected column number should be positive integer =< 500!\nSelect Data Column: \"0\" lies outside 1 to 500."}},
        {"column 501", "501", "Option1", "", "",
         {"Selected column number should be positive integer =< 500!\nSelect Data Column: \"501\" lies outside 1 to "
          "500."}},
        {"column not a number", "b", "Option1", "", "", {"Error\nSelect Data Column: \"b\" is not a number."}},
        {"column beyond 16 bits", "40000", "Option1", "", "",
         {"Error\nSelect Data Column: \"40000\" lies outside 1 to 500."}},
        {"text in the column", "4", "Option6", "Text5", "2", {"Error\nColumn 4, row 2: \"n/a\" is not a number."}},
        {"empty column", "5", "Option1", "", "",
         {" N < 1: No transformation \nSelect Data Column: column 5 holds no values."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        FillColumn(2, "big", {1.0, 2.5, 10.0});
        FillColumn(3, "zero", {1.0, 0.0});
        FillColumn(4, "text", {1.0, QStringLiteral("n/a")});
        FillColumn(5, "empty", {});
        const test::CellMap before = test::Snapshot(*grid);
        Trans(c.option, c.col, c.box, c.text)->Command1_Click();
        EXPECT_EQ(Messages(), c.messages);
        test::ExpectSameCells(before, test::Snapshot(*grid));
        auto* f = qobject_cast<TransformDialog*>(Forms::Find(QString::fromLatin1(TransformDialog::kWindowName)));
        ASSERT_TRUE(f) << "the dialog stays open";
        EXPECT_EQ(ControlText(f, QStringLiteral("Text1")), c.col); // with its entries
        EXPECT_EQ(f->MousePointer(), 0);
        TearDown();
    }
}

TEST_F(WorksheetTools, TransformCancelAndReopen)
{
    FillColumn(2, "v", {4.0});
    auto* f = Trans("Option6", "2", "Text5", "3");
    f->Command2_Click();
    EXPECT_FALSE(Forms::IsLoaded(QStringLiteral("frmTrans")));
    EXPECT_EQ(grid->CellValue(2, 2).toDouble(), 4.0);
    Forms::FlushDeletes();
    f = Forms::Get<TransformDialog>();
    EXPECT_EQ(ControlText(f, QStringLiteral("Text1")), QStringLiteral("2"));
    EXPECT_TRUE(OptionValue(f, QStringLiteral("Option1")));
    EXPECT_TRUE(ControlText(f, QStringLiteral("Text5")).isEmpty());
}

} // namespace
} // namespace vq
