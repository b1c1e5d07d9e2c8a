// The polynomial regression's dialog, results table and plots. Figures:
// R (tests/polyreg/calc/ref/f_tests.R and its output).
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "polyreg/PolynomialRegressionDialog.h"
#include "platform/print/PrintTarget.h"
#include "regression/RegressionWindowTest.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsMenusTestSupport.h"
#include "windows/ResultsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

const std::vector<double> kTenX = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<double> kTenY = {2.1, 3.9, 6.2, 8.1, 9.8, 12.5, 13.9, 16.2, 18.1, 19.7};
const std::vector<double> kDemoX = {6, 7, 8, 9, 10, 11, 12, 13};
const std::vector<double> kDemoY = {0.029, 0.052, 0.079, 0.125, 0.181, 0.261, 0.425, 0.738};

class PolynomialRegressionWindowTest : public test::RegressionWindowTest<PolynomialRegressionDialog> {
protected:
    // Column col from values[0..] (row 2 down).
    static void Column(int col, const std::vector<double>& values) { Numbers(col, values); }
    static ChartStyle& Style(const char* window, int series) { return PlotChart(window).ChartGroups(1).Styles(series); }
    static bool Label2Visible()
    {
        auto* label = Forms::Find("frmPolynRegPlot")->findChild<QLabel*>("Label2");
        return label && label->isVisibleTo(label->window());
    }
    // A run of the ten pairs with the design options, then "Select &Options"
    // with the worksheet holding only x and y: the dialog, shown again.
    static PolynomialRegressionDialog* AfterARunWith(const std::vector<double>& x, const std::vector<double>& y)
    {
        Column(2, kTenX);
        Column(3, kTenY);
        PolynomialRegressionDialog* d = Dialog();
        d->cmdOK_Click();
        EXPECT_TRUE(Shown("frmPolynRegPlot"));
        Worksheet()->ClearAll();
        Column(2, x);
        Column(3, y);
        Results()->MenuItemChosen("mnuFileOpt");
        return d;
    }
};

TEST_F(PolynomialRegressionWindowTest, OutlierRunWritesItsRowsAndMarksThePlots)
{
    Column(2, kTenX);
    Column(3, kTenY);
    PolynomialRegressionDialog* d = Dialog();
    SetControlText(d, "Text3", "1.5");
    SetCheckValue(d, "Check1", 1);
    d->cmdOK_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Results()->Visible());
    EXPECT_FALSE(d->Visible());
    EXPECT_TRUE(Shown("frmPolynRegPlot"));
    EXPECT_TRUE(Shown("frmPolynResPlot"));

    EXPECT_EQ(Cell(1, 2), "  Polynomial regression");
    EXPECT_EQ(Cell(5, 2), "2");
    EXPECT_EQ(Cell(2, 3), "Project 1");
    EXPECT_EQ(Cell(2, 4), "10");
    EXPECT_EQ(Cell(1, 8), "  b2:");
    EXPECT_NEAR(Value(2, 8), -0.010606060606, 1e-12);
    EXPECT_TRUE(Cell(1, 9).isEmpty());
    EXPECT_NEAR(Value(4, 15), 325.872757576, 1e-8);
    EXPECT_EQ(Cell(6, 18), "7");
    EXPECT_NEAR(Value(4, 23), 2766.70857836, 1e-7);
    EXPECT_NEAR(Value(3, 27), 1.00852690385, 1e-9);
    EXPECT_NEAR(Value(5, 27), 0.348700522417, 1e-9);
    EXPECT_NEAR(Value(4, 29), 0.999368078953, 1e-11);
    EXPECT_EQ(Cell(1, 31), " Number of outliers identified");
    EXPECT_EQ(Cell(4, 31), "1");
    EXPECT_EQ(Cell(5, 31), "Outlier limit (no. of SDs):");
    EXPECT_EQ(Cell(7, 31), "1.5");
    EXPECT_TRUE(Cell(1, 34).isEmpty());
    EXPECT_EQ(Cell(1, 40), "X values ordered");
    EXPECT_TRUE(Bold(2, 46));
    EXPECT_TRUE(Bold(4, 46));
    EXPECT_FALSE(Bold(1, 46));
    EXPECT_FALSE(Bold(2, 45));
    EXPECT_EQ(Cell(1, 51), "Outliers in bold");
    EXPECT_TRUE(Cell(6, 40).isEmpty());

    ChartData& curve = Data("frmPolynRegPlot");
    ASSERT_EQ(curve.NumSeries(), 3);
    ASSERT_EQ(curve.NumPoints(3), 1);
    EXPECT_EQ(curve.X(3, 1), 6);
    EXPECT_EQ(curve.Y(3, 1), 12.5);
    EXPECT_EQ(Style("frmPolynRegPlot", 3).Symbol().Shape(), kShapeDot);
    EXPECT_EQ(curve.X(1, 100), 10); // the curve reaches the largest x
    EXPECT_FALSE(Label2Visible());
    ChartData& res = Data("frmPolynResPlot");
    ASSERT_EQ(res.NumSeries(), 2);
    ASSERT_EQ(res.NumPoints(2), 1);
    EXPECT_NEAR(res.X(2, 1), 12.128485, 1e-6);
    EXPECT_NEAR(res.Y(2, 1), 1.530908, 1e-6);
    EXPECT_EQ(PlotChart("frmPolynResPlot").Axis("X").Title(), "Estimated Y ");
    EXPECT_EQ(PlotChart("frmPolynResPlot").Axis("Y").Title(), "Stand. residual");
    EXPECT_EQ(Results()->RunPlots(), (QStringList{"frmPolynResPlot", "frmPolynRegPlot"}));
}

TEST_F(PolynomialRegressionWindowTest, BandWithoutTableAndLabel2FollowsTheBand)
{
    Column(2, kDemoX);
    Column(3, kDemoY);
    PolynomialRegressionDialog* d = Dialog();
    SetCheckValue(d, "Check2", 1);
    SetControlText(d, "Text4", "10");
    d->cmdOK_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Cell(1, 31), "  No outliers identified");
    EXPECT_EQ(Cell(4, 31), "Outlier limit (no. of SDs):");
    EXPECT_EQ(Cell(7, 31), "4");
    EXPECT_EQ(Cell(2, 36), "10");
    EXPECT_NEAR(Value(4, 36), 0.1823809524, 1e-10);
    EXPECT_TRUE(Cell(1, 40).isEmpty());
    EXPECT_TRUE(Cell(1, 41).isEmpty());
    EXPECT_EQ(Cell(6, 40), "(Yest-t95 SDy.x)");
    EXPECT_NEAR(Value(6, 41), -0.0608168142, 1e-9);
    EXPECT_NEAR(Value(7, 48), 0.8079834809, 1e-9);
    EXPECT_EQ(Cell(6, 49), "t95:");
    EXPECT_DOUBLE_EQ(Value(7, 49), 2.571);
    EXPECT_TRUE(Cell(1, 49).isEmpty());
    ASSERT_EQ(Data("frmPolynRegPlot").NumSeries(), 5);
    EXPECT_EQ(Style("frmPolynRegPlot", 4).Line().Pattern(), kPatternShortDash);
    EXPECT_TRUE(Label2Visible());

    // Select Options, OK without the band: Label2 goes with it.
    Results()->MenuItemChosen("mnuFileOpt");
    EXPECT_TRUE(d->Visible());
    SetCheckValue(d, "Check2", 0);
    d->cmdOK_Click();
    EXPECT_EQ(Data("frmPolynRegPlot").NumSeries(), 3);
    EXPECT_FALSE(Label2Visible());
    EXPECT_TRUE(Cell(6, 49).isEmpty());
}

TEST_F(PolynomialRegressionWindowTest, PairsAreOrderedByXKeepingTiesInWorksheetOrder)
{
    Column(2, {5, 2, 9, 2, 1});
    Column(3, {50, 21, 90, 22, 10});
    PolynomialRegressionDialog* d = Dialog();
    SetOptionValue(d, "Option1", true);
    SetControlText(d, "Text1", "1.6"); // rounds to column 2
    d->cmdOK_Click();
    EXPECT_EQ(d->colX, 2);
    const std::vector<double> x = {0, 1, 2, 2, 5, 9}, y = {0, 10, 21, 22, 50, 90};
    EXPECT_EQ(d->X, x);
    EXPECT_EQ(d->Y, y);
}

TEST_F(PolynomialRegressionWindowTest, DialogRefusalsKeepItOpen)
{
    Column(2, {1, 2, 4, 8});
    Column(3, {1.1, 1.9, 4.3});
    Column(4, {1, 2});
    Column(5, {3, 3, 3, 3});
    struct Case {
        const char* x;
        const char* y;
        const char* limit;
        const char* message;
    };
    const Case cases[] = {
        {"4", "3", "4", " N < 3: No analysis \nX values  Col no.: column 4 has 2 values; at least 3 are needed."},
        {"2", "3", "4",
         " Unequal numbers of x and y values: No analysis\nX values  Col no. (column 2) has 4 values, Y values  Col. "
         "no. (column 3) has 3."},
        // No curve passes through x values that are all equal.
        {"5", "2", "4", "Error\nX values  Col no.: every value of column 5 is 3."},
        {"abc", "3", "4", "Error\nX values  Col no.: \"abc\" is not a number."},
        {"2", "y", "4", "Error\nY values  Col. no.: \"y\" is not a number."},
        {"2", "2", "0", "Incompatible option value(s)\nNo. of SD units for outlier: \"0\" is not above 0."},
        {"2", "2", "-1", "Incompatible option value(s)\nNo. of SD units for outlier: \"-1\" is not above 0."},
        {"2", "2", "four", "Error\nNo. of SD units for outlier: \"four\" is not a number."},
    };
    PolynomialRegressionDialog* d = Dialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Dialogs().ClearShown();
        SetControlText(d, "Text1", c.x);
        SetControlText(d, "Text2", c.y);
        SetControlText(d, "Text3", c.limit);
        d->cmdOK_Click();
        EXPECT_EQ(Messages(), c.message);
        EXPECT_TRUE(d->Visible());
        EXPECT_FALSE(Shown("frmPolynReg"));
        EXPECT_FALSE(Shown("frmPolynRegPlot"));
    }
}

TEST_F(PolynomialRegressionWindowTest, DegreeRefusalKeepsTheEarlierRun)
{
    PolynomialRegressionDialog* d = AfterARunWith({1, 2, 4}, {1.1, 1.9, 4.3});
    const int earlierRows = Results()->vaSpread1->DataRowCnt();
    ASSERT_GT(earlierRows, 0);
    d->cmdOK_Click();
    EXPECT_EQ(Messages(), "Degree of polynomium is higher than sample size minus two: No analysis\nX values  Col no.: "
                          "column 2 has 3 values; at least 4 are needed.");
    EXPECT_TRUE(Shown("frmPolynReg"));
    EXPECT_EQ(Results()->vaSpread1->DataRowCnt(), earlierRows);
    EXPECT_TRUE(Shown("frmPolynRegPlot"));
    EXPECT_TRUE(Shown("frmPolynResPlot"));
    EXPECT_TRUE(d->Visible());

    // The first degree runs from the dialog still open: one residual degree
    // of freedom, t95 12.706.
    Dialogs().ClearShown();
    SetOptionValue(d, "Option1", true);
    SetCheckValue(d, "Check2", 1);
    d->cmdOK_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    EXPECT_DOUBLE_EQ(Value(7, 44), 12.706);
    EXPECT_TRUE(Shown("frmPolynRegPlot"));
}

TEST_F(PolynomialRegressionWindowTest, XValueThatIsNoNumberIsRefusedAtOk)
{
    Column(2, kTenX);
    Column(3, kTenY);
    PolynomialRegressionDialog* d = Dialog();
    SetControlText(d, "Text4", "abc");
    SetCheckValue(d, "Check1", 1);
    d->cmdOK_Click();
    EXPECT_EQ(Messages(), "Error\nOptional entry of X value for computation of Yest: \"abc\" is not a number.");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Shown("frmPolynReg"));
    EXPECT_FALSE(Shown("frmPolynRegPlot"));
    EXPECT_FALSE(Shown("frmPolynResPlot"));
}

// An x at which the fitted polynomial overflows double precision (a
// parabola at 1e160 is about 1e320) is the box's fault, not the data's:
// refused before the first figure, naming the box and its text, with the
// earlier run's results and plots as they were. A line at 1e160, or the
// parabola at 1e100, has its value.
TEST_F(PolynomialRegressionWindowTest, XValueWhereThePolynomialOverflowsIsRefused)
{
    Column(2, kTenX);
    Column(3, kTenY);
    PolynomialRegressionDialog* d = Dialog();
    d->cmdOK_Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    const std::vector<const char*> plots = {"frmPolynRegPlot", "frmPolynResPlot"};
    const QStringList before = ShownRun("frmPolynReg", plots);
    for (const char* typed : {"1e160", "-1e160", "1e300"}) {
        SCOPED_TRACE(typed);
        Results()->MenuItemChosen("mnuFileOpt");
        SetControlText(d, "Text4", typed);
        Dialogs().ClearShown();
        d->cmdOK_Click();
        EXPECT_EQ(Messages(), QStringLiteral("Error\nOptional entry of X value for computation of Yest: \"%1\" lies "
                                             "where the fitted polynomial overflows (beyond about 1.8E+308).")
                                  .arg(typed));
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(ShownRun("frmPolynReg", plots), before);
        // The focus on the box the message names, its text selected.
        auto* box = qobject_cast<QLineEdit*>(d->Control("Text4"));
        EXPECT_EQ(d->focusWidget(), box);
        EXPECT_EQ(box->selectedText(), typed);
    }
    for (const auto& [degree, typed] : {std::pair{"Option1", "1e160"}, std::pair{"Option2", "1e100"}}) {
        SCOPED_TRACE(typed);
        SetOptionValue(d, degree, true);
        SetControlText(d, "Text4", typed);
        Dialogs().ClearShown();
        d->cmdOK_Click();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
        EXPECT_FALSE(d->Visible());
        Results()->MenuItemChosen("mnuFileOpt");
    }
}

TEST_F(PolynomialRegressionWindowTest, ExactFitWritesRAsOneAndNoFTest)
{
    Column(2, {1, 2, 4, 8});
    Column(3, {3, 5, 9, 17}); // 2 x + 1
    PolynomialRegressionDialog* d = Dialog();
    SetOptionValue(d, "Option1", true);
    d->cmdOK_Click();
    // The exact fit's one box names it; the run then ends without another.
    EXPECT_EQ(Messages(), "Error in outlier evaluation\n"
                          "Every point lies on the fitted polynomial: the residuals and SDy.x are 0.");
    EXPECT_EQ(Cell(1, 23), "  F-Ratio: (m2sq/m1sq): ");
    EXPECT_TRUE(Cell(4, 23).isEmpty());
    EXPECT_TRUE(Cell(6, 23).isEmpty());
    EXPECT_TRUE(Cell(1, 25).isEmpty());
    EXPECT_DOUBLE_EQ(Value(4, 29), 1);
    EXPECT_EQ(Cell(1, 31), "  No outliers identified");
    // The run failed after its curve: the curve shows, the residuals do not.
    EXPECT_TRUE(Shown("frmPolynRegPlot"));
    EXPECT_FALSE(Shown("frmPolynResPlot"));
}

// A value beyond single precision (an x of 8E+62) is refused before the
// first figure, naming its cell: the dialog stays, and so do the earlier
// run's results and plots.
TEST_F(PolynomialRegressionWindowTest, ValueBeyondSinglePrecisionLeavesTheEarlierRun)
{
    std::vector<double> x, y;
    for (int i = 1; i <= 8; ++i) {
        x.push_back(1e62 * i);
        y.push_back(i * i % 5);
    }
    PolynomialRegressionDialog* d = AfterARunWith(x, y);
    const QString before = Cell(1, 9) + Cell(2, 9);
    SetOptionValue(d, "Option5", true);
    d->cmdOK_Click();
    EXPECT_EQ(Messages(), "Error\nColumn 2, row 1: 1e+62 is beyond single precision (up to about 3.4E+38).");
    EXPECT_TRUE(d->Visible());
    EXPECT_TRUE(Shown("frmPolynReg"));
    EXPECT_EQ(Cell(1, 9) + Cell(2, 9), before);
    EXPECT_TRUE(Shown("frmPolynRegPlot"));
    EXPECT_TRUE(Shown("frmPolynResPlot"));
}

// y the x column itself, or a copy of its values: every y would equal its
// x; refused before the first figure, with the dialog kept.
TEST_F(PolynomialRegressionWindowTest, YTheXColumnOrItsCopyIsRefused)
{
    Column(2, kTenX);
    Column(3, kTenX);
    PolynomialRegressionDialog* d = Dialog();
    SetControlText(d, "Text2", "2");
    d->cmdOK_Click();
    EXPECT_EQ(Messages(), "Error\nX values  Col no. and Y values  Col. no. both name column 2: every y would equal "
                          "its x.");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Shown("frmPolynReg"));
    Dialogs().ClearShown();
    SetControlText(d, "Text2", "3");
    d->cmdOK_Click();
    EXPECT_EQ(Messages(), "Error\nY values  Col. no. (column 3) holds the values of X values  Col no. (column 2), row "
                          "by row: every y equals its x.");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Shown("frmPolynReg"));
}

// Print Plots prints the two plots a run drew, the curve first, and none
// after a run that drew none.
TEST_F(PolynomialRegressionWindowTest, PrintPlotsPrintsWhatTheRunDrew)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "poppler-utils missing";
    const QString pdf = test::TempDir() + "/polyreg-plots.pdf";
    SetPrintToFile(pdf);
    Column(2, kTenX);
    Column(3, kTenY);
    PolynomialRegressionDialog* d = Dialog();
    d->cmdOK_Click();
    Results()->MenuItemChosen("mnuFilePrintPlots");
    // Both charts, as drawings: their axis titles are text on the page, the
    // curve's above the residuals'.
    EXPECT_TRUE(test::PdfImages(pdf).empty());
    const auto titleTop = [&](const QString& word) {
        for (const test::PdfWord& w : test::PdfWordBoxes(pdf).words)
            if (w.text == word)
                return w.yMin;
        return -1.0;
    };
    EXPECT_GT(titleTop("Y"), 0);
    EXPECT_GT(titleTop("residual"), titleTop("Y"));
    EXPECT_TRUE(Shown("frmPolynRegPlot"));
    EXPECT_TRUE(Shown("frmPolynResPlot"));

    // An exact fit ends without its residuals plot: the curve it completed
    // is printed alone.
    QFile::remove(pdf);
    Worksheet()->ClearAll();
    Column(2, {1, 2, 4, 8});
    Column(3, {3, 5, 9, 17});
    Results()->MenuItemChosen("mnuFileOpt");
    SetOptionValue(d, "Option1", true);
    d->cmdOK_Click();
    Results()->MenuItemChosen("mnuFilePrintPlots");
    EXPECT_GT(titleTop("Y"), 0);
    EXPECT_EQ(titleTop("residual"), -1.0);
}

TEST_F(PolynomialRegressionWindowTest, DialogDesign)
{
    PolynomialRegressionDialog* d = Dialog();
    d->Form_Load();
    EXPECT_EQ(d->Caption(), "Polynomial regression");
    EXPECT_TRUE(OptionValue(d, "Option2"));
    EXPECT_EQ(ControlText(d, "Text3"), "4");
    EXPECT_EQ(ControlText(d, "Text4"), "");
    EXPECT_EQ(CheckValue(d, "Check1"), 0);
    const PolynomialRegressionOptions o = d->Options();
    EXPECT_EQ(o.degree, 2);
    EXPECT_FALSE(o.valueTable);
    EXPECT_FALSE(o.band);
}

} // namespace
} // namespace vq
