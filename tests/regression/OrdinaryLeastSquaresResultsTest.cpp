// The ordinary least-squares regression from its options dialog to the
// results grid and the two plots. Figures: x = 1, 2, 3; y = 1, 3, 2 by hand
// (b 0.5, a0 1, SE(b) sqrt(0.75) = 0.8660, SE(a0) 1.8708, SDyx sqrt(1.5) =
// 1.2247, t 12.706; the same figures from R in calc/ref/ols_reference.R),
// shown with the default four decimals.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/grid/VaSpread.h"
#include "regression/OrdinaryLeastSquaresResults.h"
#include "regression/RegressionPlots.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "stats/Outlier.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <new>

namespace vq {
namespace {

class OrdinaryRegression : public test::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        State().projectTitle = "Trial";
    }

    // Column `col` of the worksheet: its name, then the values from row 2.
    static void Column(int col, const QStringList& values)
    {
        TextColumn(col, QStringLiteral("c%1").arg(col), {values.begin(), values.end()});
    }
    static OrdinaryLeastSquaresDialog* Dialog()
    {
        auto* d = Forms::Get<OrdinaryLeastSquaresDialog>("ZelmarF1so");
        d->Show();
        return d;
    }
    static ResultsWindow* Results() { return qobject_cast<ResultsWindow*>(Forms::Find("ZelmarF1s")); }
    static VaSpread& Grid() { return *Results()->vaSpread1; }
    // Texts of columns 1..`cols` of a results row.
    static QStringList Row(int row, int cols = 3)
    {
        QStringList out;
        for (int c = 1; c <= cols; ++c)
            out << Grid().CellText(c, row);
        return out;
    }
    static bool RowsEmpty(int from, int to)
    {
        for (int r = from; r <= to; ++r)
            for (int c = 1; c <= 5; ++c)
                if (!Grid().CellText(c, r).isEmpty())
                    return false;
        return true;
    }
};

// The dialog's own boxes as it opens (what the five regressions share:
// RegressionDialogsTest.cpp).
TEST_F(OrdinaryRegression, OwnBoxesOpenWithTheirDesignValues)
{
    OrdinaryLeastSquaresDialog* d = Dialog();
    EXPECT_EQ(ControlText(d, "Text3"), "4");
    EXPECT_EQ(CheckValue(d, "Check1"), 1);
    EXPECT_EQ(CheckValue(d, "CheckConfPoints"), 0);
}

// The outlier limit, checked after the columns (the column boxes:
// RegressionDialogsTest.cpp).
TEST_F(OrdinaryRegression, OkChecksTheOutlierLimit)
{
    Column(2, {"1", "2", "3"});
    Column(3, {"1", "3", "2"});
    struct Case {
        bool duplicate;
        const char* box;
        const char* text;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {false, "Text3", "0", "Negative value for Outlier limit not allowed!\nSpecify number of standard deviations as outlier rejection limit: \"0\" is not above 0."},
        {false, "Text3", "-1", "Negative value for Outlier limit not allowed!\nSpecify number of standard deviations as outlier rejection limit: \"-1\" is not above 0."},
        {false, "Text3", "0.001", nullptr},
        {false, "Text3", "", "Incompatible option value(s)\nSpecify number of standard deviations as outlier rejection limit: \"\" is not a number."},
        {false, "Text3", "four", "Incompatible option value(s)\nSpecify number of standard deviations as outlier rejection limit: \"four\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = '" + c.text + "'");
        test::UnloadAllForms();
        test::Dialogs().ClearShown();
        OrdinaryLeastSquaresDialog* d = Dialog();
        if (c.duplicate)
            SetOptionValue(d, "Option2", true);
        SetControlText(d, c.box, c.text);
        d->Command1_Click();
        EXPECT_EQ(d->MousePointer(), 0);
        if (c.message) {
            EXPECT_EQ(test::Dialogs().Messages(), QStringList{c.message});
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(ControlText(d, c.box), c.text);
            EXPECT_FALSE(Forms::IsLoaded("ZelmarF1s"));
        } else {
            // Accepted: the run itself reads the worksheet (emptied by the
            // unloading above) and stops before its first figure, naming
            // the empty columns.
            const QStringList messages = test::Dialogs().Messages();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(" n < 3: No regression analysis\nx: column ")) << messages[0].toStdString();
            EXPECT_TRUE(messages[0].endsWith(" holds no values.")) << messages[0].toStdString();
            EXPECT_TRUE(d->isVisible());
            EXPECT_FALSE(Forms::IsLoaded("ZelmarF1s"));
        }
    }
    // The columns are checked first.
    test::UnloadAllForms();
    test::Dialogs().ClearShown();
    OrdinaryLeastSquaresDialog* d = Dialog();
    SetControlText(d, "Text10", "0");
    SetControlText(d, "Text3", "0");
    d->Command1_Click();
    EXPECT_EQ(test::Dialogs().Messages(),
              QStringList{"Selected column no. not allowed!\nx: \"0\" lies outside 1 to 500."});
}

TEST_F(OrdinaryRegression, ThreePairsFillTheGridRowByRow)
{
    Column(2, {"1", "2", "3"});
    Column(3, {"1", "3", "2"});
    OrdinaryLeastSquaresDialog* d = Dialog();
    SetControlText(d, "Text7", "1"); // equal to the smallest x: given
    SetControlText(d, "Text3", "1"); // flags the second sample
    SetCheckValue(d, "CheckConfPoints", 1);
    SetCheckValue(d, "CheckResiduals", 1);
    d->Command1_Click();

    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
    ResultsWindow* w = Results();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->WindowState(), 2);
    EXPECT_EQ(w->Caption(), "Vorqel      Ordinary Least-Squares Regression Analysis    Single (x, y)");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(Forms::IsLoaded("ZelmarF1so"));
    EXPECT_EQ(w->MousePointer(), 0);

    const std::vector<std::pair<int, QStringList>> rows = {
        {2, {"  Results of Ordinary Least-Squares Regression Analysis", "", ""}},
        {3, {"  Project:", "Trial", ""}},
        {4, {"  Analyst: ", "", ""}},
        {5, {"  Analyte: ", "", "  Date: "}},
        {6, {"  Number of (x, y) data points", "3", ""}},
        {7, {"  x: Col no.", "2", ""}},
        {8, {"  y: Col no.", "3", ""}},
        {9, {"", "", ""}},
        {10, {"", "", ""}},
        {11, {"  Slope b", "0.5000", ""}},
        {12, {"  SE b", "0.8660", ""}},
        {13, {"  95%-Conf. Int.", "-10.5037", "11.5037"}},
        {14, {"  Test for slope deviation from 1", "", ""}},
        {15, {"  t  and  P", "-0.5774", " n.s."}},
        {16, {"  Correlation coefficient", "0.5000", " n.s."}},
        {17, {"  SDyx", "1.2247", ""}},
        {18, {"  Test for dev. from linearity", " n.s. ", ""}},
        {19, {"  Intercept  a0", "1.0000", ""}},
        {20, {"  SE a0", "1.8708", ""}},
        {21, {"  95%-Conf. Int.", "-22.7707", "24.7707"}},
        {22, {"  Test for intercept deviation from 0", "", ""}},
        {23, {"  t  and  P", "0.5345", " n.s."}},
        {24, {"  Critical value Xc1", "1.0000", ""}},
        {25, {"  Difference Yc1 - Xc1 with SE", "0.5000", "1.1180"}},
        {26, {"", "", ""}},
        {27, {"", "", ""}},
        {28, {"  Number of outliers identified", "1", ""}},
        {29, {"  Outlier limit: No. of SDs", "1", ""}},
        {30, {"", "", ""}},
        {31, {"  No.", "2", ""}},
        {32, {"  Outlier (x, y)", "2.0000", "3.0000"}},
    };
    for (const auto& [row, cells] : rows)
        EXPECT_EQ(Row(row), cells) << "row " << row;
    Grid().SetCol(1);
    Grid().SetRow(2);
    EXPECT_TRUE(Grid().FontBold()); // the title, the only bold cell
    Grid().SetRow(3);
    EXPECT_FALSE(Grid().FontBold());
    EXPECT_TRUE(RowsEmpty(33, 41));
    EXPECT_EQ(Grid().CellTypeAt(2, 11), kCellNumber);
    EXPECT_NE(Grid().CellTypeAt(2, 6), kCellNumber); // counts are plain values

    // Band table at 11 positions: x, estimate, lower and upper limits.
    EXPECT_EQ(Row(42, 4), (QStringList{"x value", "Estim y", "Lower 95%-conf. limit", "Upper 95%-conf. limit"}));
    EXPECT_EQ(Row(43, 4), (QStringList{"1.0000", "1.5000", "-12.7057", "15.7057"}));
    EXPECT_EQ(Row(48, 4), (QStringList{"2.0000", "2.0000", "-6.9845", "10.9845"}));
    EXPECT_EQ(Row(53, 4), (QStringList{"3.0000", "2.5000", "-11.7057", "16.7057"}));
    EXPECT_TRUE(RowsEmpty(54, 54));
    // Residual table.
    EXPECT_EQ(Row(55, 5), (QStringList{"x value", "y value", "Estim. y ", "Res. (y-(a0+bx)",
                                       "St. res.((y-(a0+bx))/SDy.x)"}));
    EXPECT_EQ(Row(56, 5), (QStringList{"1.0000", "1.0000", "1.5000", "-0.5000", "-0.4082"}));
    EXPECT_EQ(Row(57, 5), (QStringList{"2.0000", "3.0000", "2.0000", "1.0000", "0.8165"}));
    EXPECT_EQ(Row(58, 5), (QStringList{"3.0000", "2.0000", "2.5000", "-0.5000", "-0.4082"}));
    EXPECT_TRUE(RowsEmpty(59, 60));

    // The fitted line for "Redraw lines", and the outlier state.
    VbForm* xy = Forms::Find("frmXY1s");
    ASSERT_NE(xy, nullptr);
    EXPECT_TRUE(xy->isVisible());
    EXPECT_TRUE(Forms::Find("frmRes1s")->isVisible());
    EXPECT_EQ(xy->Caption(), "X-Y plot Ord. least-squares reg. analysis");
    EXPECT_EQ(ControlText(xy, "Text1"), "1");
    EXPECT_EQ(ControlText(xy, "Text2"), "0.5");
    EXPECT_EQ(Results()->RunOutliers().outlierCount, 1);
    EXPECT_EQ(Results()->RunOutliers().valueCount, 3);

    // Plots with the outlier as a series of its own, and the band.
    ChartData& c = Data("frmXY1s");
    ASSERT_EQ(c.NumSeries(), 6);
    EXPECT_EQ(c.NumPoints(1), 2);
    EXPECT_EQ(c.NumPoints(2), 1);
    EXPECT_EQ(c.X(2, 1), 2);
    EXPECT_EQ(c.Y(2, 1), 3);
    EXPECT_EQ(c.Y(3, 2), 2.5); // the fitted line at xmax
    EXPECT_NEAR(c.Y(5, 1), -12.7057398610562, 1e-12);
    ChartData& r = Data("frmRes1s");
    ASSERT_EQ(r.NumSeries(), 2);
    EXPECT_EQ(r.NumPoints(1), 2);
    EXPECT_NEAR(r.Y(2, 1), 0.816496580927726, 1e-12);
}

TEST_F(OrdinaryRegression, WithoutTablesOrOutliersTheirRowsStayEmpty)
{
    Column(2, {"1", "2", "3"});
    Column(3, {"1", "3", "2"});
    OrdinaryLeastSquaresDialog* d = Dialog();
    SetControlText(d, "Text8", "2.5"); // only Xc2
    SetCheckValue(d, "Check1", 0);
    SetCheckValue(d, "CheckResiduals", 1);
    d->Command1_Click();
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
    EXPECT_TRUE(RowsEmpty(24, 25));
    EXPECT_EQ(Row(26), (QStringList{"  Critical value Xc2", "2.5000", ""}));
    EXPECT_EQ(Row(27), (QStringList{"  Difference Yc2 - Xc2 with SE", "-0.2500", "0.8292"})); // sqrt((1/3 + 0.25/2) 1.5)
    EXPECT_EQ(Row(28), (QStringList{"  No outliers identified", "", ""}));
    EXPECT_EQ(Row(29), (QStringList{"  Outlier limit: No. of SDs", "4", ""}));
    EXPECT_TRUE(RowsEmpty(30, 54));
    EXPECT_EQ(Grid().CellText(1, 55), "x value");
    // No band, the first sample drawn twice, one residual series.
    ChartData& c = Data("frmXY1s");
    EXPECT_EQ(c.NumSeries(), 4);
    EXPECT_EQ(c.NumPoints(1), 3);
    EXPECT_EQ(c.X(2, 1), 1);
    EXPECT_EQ(Data("frmRes1s").NumSeries(), 1);
    EXPECT_EQ(Data("frmRes1s").NumPoints(1), 3);
}

TEST_F(OrdinaryRegression, SixOutliersListTheFirstFiveAndANotice)
{
    // Twelve samples close to y = x; a limit of 0.5 SD flags most residuals.
    Column(2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    Column(3, {"1.5", "1.5", "3.6", "3.4", "5.5", "5.5", "7.6", "7.4", "9.5", "9.5", "11.6", "11.4"});
    OrdinaryLeastSquaresDialog* d = Dialog();
    SetControlText(d, "Text3", "0.5");
    d->Command1_Click();
    ASSERT_GT(Results()->RunOutliers().outlierCount, 5);
    EXPECT_EQ(Grid().CellText(2, 28), QString::number(Results()->RunOutliers().outlierCount));
    EXPECT_EQ(Grid().CellText(2, 29), "0.5");
    int k = 0;
    for (int i = 1; i <= 12 && k < 5; ++i) {
        if (Results()->RunOutliers().flags[i] != 1)
            continue;
        ++k;
        EXPECT_EQ(Grid().CellText(2, 29 + 2 * k), QString::number(i)) << k;
    }
    EXPECT_EQ(Grid().CellText(1, 41), "More than 5 outlier pairs which are not displayed ");
    EXPECT_EQ(Data("frmXY1s").NumPoints(2), Results()->RunOutliers().outlierCount);
}

TEST_F(OrdinaryRegression, DuplicateDataAnalyseThePairMeans)
{
    Column(1, {"a", "b", "c", "d"});
    Column(2, {"1.0", "2.0", "3.0", "4.5"});
    Column(3, {"1.2", "2.2", "2.8", "4.3"});
    Column(4, {"1.1", "3.3", "2.0", "4.0"});
    Column(5, {"0.9", "2.9", "2.2", "4.4"});
    OrdinaryLeastSquaresDialog* d = Dialog();
    SetOptionValue(d, "Option2", true);
    SetCheckValue(d, "CheckResiduals", 1);
    d->Command1_Click();
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
    EXPECT_EQ(Results()->Caption(),
              "Vorqel      Ordinary Least-Squares Regression Analysis    Duplicate (x1, x2, y1, y2)");
    EXPECT_EQ(Row(6), (QStringList{"  Number of (x1, x2, y1, y2) data points", "4", ""}));
    EXPECT_EQ(Row(7), (QStringList{"  x1: Col no.", "2", ""}));
    EXPECT_EQ(Row(8), (QStringList{"  x2: Col no.", "3", ""}));
    EXPECT_EQ(Row(9), (QStringList{"  y1: Col no.", "4", ""}));
    EXPECT_EQ(Row(10), (QStringList{"  y2: Col no.", "5", ""}));
    QStringList duplicateFigures;
    for (int row = 11; row <= 29; ++row)
        duplicateFigures << Row(row).mid(1);
    EXPECT_EQ(Row(57, 2), (QStringList{"2.1000", "3.1000"})); // pair means of sample 2

    // The same figures as single data made of the pair means.
    test::UnloadAllForms();
    Worksheet()->ClearAll();
    Column(2, {"1.1", "2.1", "2.9", "4.4"});
    Column(3, {"1", "3.1", "2.1", "4.2"});
    Dialog()->Command1_Click();
    QStringList singleFigures;
    for (int row = 11; row <= 29; ++row)
        singleFigures << Row(row).mid(1);
    EXPECT_EQ(singleFigures, duplicateFigures);
}

TEST_F(OrdinaryRegression, OkAgainComputesAfreshAndClosingClosesTheSet)
{
    Column(2, {"1", "2", "3"});
    Column(3, {"1", "3", "2"});
    OrdinaryLeastSquaresDialog* d = Dialog();
    d->Command1_Click();
    EXPECT_EQ(Grid().CellText(2, 11), "0.5000");
    // The dialog shown again from the menu keeps its values; OK reruns.
    Worksheet()->SetCellText(3, 4, "4");
    d->Show();
    d->Command1_Click();
    EXPECT_EQ(Grid().CellText(2, 11), "1.5000");
    EXPECT_EQ(ControlText(Forms::Find("frmXY1s"), "Text2"), "1.5");

    Forms::Unload("ZelmarF1s");
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("ZelmarF1so"));
    EXPECT_FALSE(Forms::IsLoaded("frmXY1s"));
    EXPECT_FALSE(Forms::IsLoaded("frmRes1s"));
}

TEST_F(OrdinaryRegression, AFullWorksheetRunsWithEveryResidual)
{
    // 9999 pairs (the worksheet's last row): the residual table would pass
    // row 9998 (the results grid's 10000 rows less the two a results file
    // adds) and goes on beside itself: 9,943 points from row 56, the other
    // 56 from row 56 again in columns 7 to 11.
    const int n = VaSpread::kMaxRows - 1;
    QString xs, ys;
    for (int i = 1; i <= n; ++i) {
        xs += QString::number(i) + "\n";
        ys += QString::number(2 * i + (i % 2 ? 1 : -1)) + "\n";
    }
    ASSERT_TRUE(Worksheet()->PasteText(2, 2, xs));
    ASSERT_TRUE(Worksheet()->PasteText(3, 2, ys));
    OrdinaryLeastSquaresDialog* d = Dialog();
    SetCheckValue(d, "CheckResiduals", 1);
    d->Command1_Click();
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
    EXPECT_EQ(Grid().CellText(2, 6), QString::number(n));
    EXPECT_EQ(Grid().CellText(2, 11), "2.0000");
    // The first block to row 9997, the row under it saying where the
    // listing goes on.
    EXPECT_EQ(Grid().CellText(1, 9997), "9942.0000");
    EXPECT_EQ(Grid().CellText(1, 9998), "(continued in column 7)");
    EXPECT_EQ(Grid().CellText(7, 55), Grid().CellText(1, 55));
    EXPECT_EQ(Grid().CellText(7, 56), "9943.0000");
    EXPECT_EQ(Grid().CellText(7, 55 + n - 9942), QString::number(n) + ".0000");
    EXPECT_EQ(Grid().DataRowCnt(), 9998);
    EXPECT_EQ(Data("frmRes1s").NumPoints(1), n);
}

TEST_F(OrdinaryRegression, CancelUnloadsTheDialogOnly)
{
    OrdinaryLeastSquaresDialog* d = Dialog();
    SetControlText(d, "Text3", "7");
    d->Command2_Click();
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("ZelmarF1so"));
    EXPECT_EQ(ControlText(Dialog(), "Text3"), "4");
}

// The dialogs layer whose first message box fails as no input can make it
// fail: memory runs out there. Installed for its life.
class FailingFirstBox : public ScopedScriptedDialogs {
public:
    int MessageBox(const QString& title, const QString& text, int style) override
    {
        if (!failed_) {
            failed_ = true;
            throw std::bad_alloc();
        }
        return ScopedScriptedDialogs::MessageBox(title, text, style);
    }

private:
    bool failed_ = false;
};

TEST_F(OrdinaryRegression, AnUnexpectedExceptionInTheRunIsLoggedAndReportedAsAProgramFault)
{
    test::UnloadAllForms();
    Worksheet()->ClearAll();
    // Unequal columns: the run's reader shows its box, and the box fails.
    Column(2, {"1", "2", "3", "4"});
    Column(3, {"1", "2", "3"});
    test::ExpectedFaults expected;
    FailingFirstBox dialogs;
    Dialog()->Command1_Click();
    const QStringList faults = expected.Texts();
    // The analysis does not take the fault for a failure of its input: it
    // reaches the run's guard, which logs it as a program fault, reports it
    // and tells the user the run failed.
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].contains("std::bad_alloc")) << faults[0].toStdString();
    EXPECT_TRUE(test::FailureLogText().contains("std::bad_alloc (program fault)"));
    EXPECT_EQ(dialogs.Messages(), QStringList({"Error occurred"}));
    // Stopped before its first figure: no results window, the dialog stays.
    EXPECT_EQ(Results(), nullptr);
    EXPECT_TRUE(Dialog()->isVisible());
}

} // namespace
} // namespace vq
