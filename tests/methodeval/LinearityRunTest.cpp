// The linearity options dialog and its runs: the lack-of-fit evaluations
// into frmMethLinearity with the three plots, the polynomial evaluation into
// frmLinPolynReg with its two plots, the refusals. Figures: ref/linearity.R
// beside the calculation tests.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "methodeval/LinearityDialog.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/ResultsFileCheck.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

const char* const kLackOfFit = "frmMethLinearity";
const char* const kPolynomial = "frmLinPolynReg";

class LinearityRunTest : public test::RunTest {
protected:
    // A level: its x value below the name, then its y values.
    static void Level(int col, double x, const std::vector<double>& y)
    {
        std::vector<double> values{x};
        values.insert(values.end(), y.begin(), y.end());
        Column(col, values, QStringLiteral("Level %1").arg(col));
    }
    static void SmallSeries()
    {
        Level(2, 1, {1.0, 1.2});
        Level(3, 2, {2.1, 1.9});
        Level(4, 3, {3.0, 3.2});
    }
    static LinearityDialog* Dialog(const char* option, const char* first = "2", const char* last = "4")
    {
        auto* d = Forms::Get<LinearityDialog>();
        d->Show();
        SetControlText(d, "Text4", first);
        SetControlText(d, "Text2", last);
        SetOptionValue(d, option, true);
        return d;
    }
    static bool Visible(VbForm* form, const char* control)
    {
        return qobject_cast<QWidget*>(form->Control(control))->isVisibleTo(form);
    }
    static bool Enabled(VbForm* form, const char* control)
    {
        return qobject_cast<QWidget*>(form->Control(control))->isEnabled();
    }
};

TEST_F(LinearityRunTest, LoadAndOptionsKeepTheFramesTheyNeed)
{
    auto* d = Forms::Get<LinearityDialog>();
    d->Show();
    EXPECT_EQ(d->Caption(), "Vorqel     Linearity Options   ");
    EXPECT_TRUE(OptionValue(d, "Option3"));
    EXPECT_TRUE(Visible(d, "FrameLinGoal"));
    EXPECT_FALSE(Visible(d, "Frame2"));
    EXPECT_TRUE(Enabled(d, "Text1"));
    EXPECT_FALSE(Enabled(d, "Text5"));
    EXPECT_EQ(ControlText(d, "Text3"), "4");
    EXPECT_EQ(ControlText(d, "Text1"), "5");
    EXPECT_EQ(ControlText(d, "Text8"), "0");
    EXPECT_EQ(ControlText(d, "Text9"), "2");
    EXPECT_EQ(ControlText(d, "Text4"), "");

    SetOptionValue(d, "Option2", true);
    EXPECT_TRUE(Visible(d, "Frame2"));
    EXPECT_FALSE(Visible(d, "FrameLinGoal"));
    SetOptionValue(d, "Option1", true);
    EXPECT_FALSE(Visible(d, "Frame2"));
    EXPECT_FALSE(Visible(d, "FrameLinGoal"));
    SetOptionValue(d, "Option4", true);
    EXPECT_TRUE(Visible(d, "FrameLinGoal"));
    SetOptionValue(d, "Option6", true);
    EXPECT_FALSE(Enabled(d, "Text1"));
    EXPECT_TRUE(Enabled(d, "Text5"));
    SetOptionValue(d, "Option5", true);
    EXPECT_TRUE(Enabled(d, "Text1"));
    EXPECT_FALSE(Enabled(d, "Text5"));
}

TEST_F(LinearityRunTest, OrdinaryRunWritesTheTableAndFillsThePlots)
{
    SmallSeries();
    LinearityDialog* d = Dialog("Option1");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    ASSERT_NE(Results(kLackOfFit), nullptr);
    EXPECT_TRUE(Shown(kLackOfFit));
    EXPECT_FALSE(d->Visible());
    EXPECT_EQ(Cell(kLackOfFit, 1, 1), " Linearity Evaluation (OLR)");
    EXPECT_EQ(Cell(kLackOfFit, 2, 3), "Project 1");
    EXPECT_EQ(Cell(kLackOfFit, 3, 6), "2");
    EXPECT_EQ(Cell(kLackOfFit, 3, 7), "4");
    EXPECT_EQ(Cell(kLackOfFit, 3, 8), "3");
    EXPECT_EQ(Cell(kLackOfFit, 2, 10), "1.0000");
    EXPECT_EQ(Cell(kLackOfFit, 4, 10), "0.0677");
    EXPECT_EQ(Cell(kLackOfFit, 2, 11), "0.0667");
    EXPECT_EQ(Cell(kLackOfFit, 4, 11), "0.1462");
    EXPECT_EQ(Cell(kLackOfFit, 3, 12), "0.6667");
    EXPECT_EQ(Cell(kLackOfFit, 5, 12), "0.4740");
    EXPECT_EQ(Cell(kLackOfFit, 3, 13), "0.0200");
    EXPECT_EQ(Cell(kLackOfFit, 5, 13), "3");
    EXPECT_EQ(Cell(kLackOfFit, 5, 14), "1");
    EXPECT_EQ(Cell(kLackOfFit, 3, 15), "0.0183");
    EXPECT_EQ(Cell(kLackOfFit, 5, 15), "4");
    EXPECT_EQ(Cell(kLackOfFit, 1, 19), "No outliers identified within sets");
    EXPECT_EQ(Cell(kLackOfFit, 5, 19), "4");
    EXPECT_EQ(Cell(kLackOfFit, 1, 28), "No outliers identified around line");
    for (const char* plot : {"frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"})
        EXPECT_TRUE(Shown(plot)) << plot;
    ChartData& line = Data("frmMethLinPlot1");
    ASSERT_EQ(line.NumSeries(), 2);
    EXPECT_EQ(line.NumPoints(1), 6);
    EXPECT_EQ(line.Y(1, 2), 1.2);
    EXPECT_NEAR(line.Y(2, 1), 1.066666667, 1e-9);
    EXPECT_EQ(line.X(2, 2), 3);
    EXPECT_EQ(PlotChart("frmMethLinPlot1").ChartGroups(1).Styles(2).Line().Pattern(), kPatternSolid);
    EXPECT_NEAR(Data("frmMethLinPlot2").Y(1, 1), -0.912870929, 1e-9);
    EXPECT_NEAR(Data("frmMethLinPlot3").Y(1, 2), -1.154700538, 1e-9);
    EXPECT_EQ(Results(kLackOfFit)->RunOutliers().valueCount, 3);
}

TEST_F(LinearityRunTest, WeightedRunWritesItsHeaderAndWeighting)
{
    SmallSeries();
    LinearityDialog* d = Dialog("Option2");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(kLackOfFit, 1, 1), " Linearity Evaluation (WLR)");
    EXPECT_EQ(Cell(kLackOfFit, 2, 2), "Project 1");
    EXPECT_EQ(Cell(kLackOfFit, 3, 4), "2");
    EXPECT_EQ(Cell(kLackOfFit, 3, 5), "4");
    EXPECT_EQ(Cell(kLackOfFit, 4, 5), "No of x levels:");
    EXPECT_EQ(Cell(kLackOfFit, 5, 5), "3");
    EXPECT_EQ(Cell(kLackOfFit, 1, 7), "Weighting exponent = ");
    EXPECT_EQ(Cell(kLackOfFit, 3, 7), "2");
    EXPECT_EQ(Cell(kLackOfFit, 4, 7), "(proportional relationship)");
    EXPECT_EQ(Cell(kLackOfFit, 1, 8), "");
    EXPECT_EQ(Cell(kLackOfFit, 2, 10), "0.9692");
    EXPECT_EQ(Cell(kLackOfFit, 3, 12), "0.3391");
    EXPECT_EQ(Cell(kLackOfFit, 5, 12), "0.6012");

    // Exponent 1.5 and a truncation: no relation named, the limit shown.
    SetControlText(d, "Text9", "1.5");
    SetControlText(d, "Text8", "2");
    d->Command1_Click();
    EXPECT_EQ(Cell(kLackOfFit, 3, 7), "1.5");
    EXPECT_EQ(Cell(kLackOfFit, 4, 7), "");
    EXPECT_EQ(Cell(kLackOfFit, 1, 8), "Truncation of weighting at lower limit = ");
    EXPECT_EQ(Cell(kLackOfFit, 4, 8), "2");
}

// A low limit flags every value: the first five listed with their y values,
// the rest said; the level means around the line.
TEST_F(LinearityRunTest, OutliersAreListedBelowTheirCounts)
{
    SmallSeries();
    LinearityDialog* d = Dialog("Option1");
    SetControlText(d, "Text3", "0.1");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(kLackOfFit, 1, 19), "6");
    EXPECT_EQ(Cell(kLackOfFit, 2, 19), "Outlier(s) identified within sets");
    EXPECT_EQ(Cell(kLackOfFit, 5, 19), "Outlier limit:");
    EXPECT_EQ(Cell(kLackOfFit, 6, 19), "0.1");
    EXPECT_EQ(Cell(kLackOfFit, 7, 19), "SD");
    const char* const listed[] = {"1.0000", "1.2000", "2.1000", "1.9000", "3.0000"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(Cell(kLackOfFit, 1, 21 + c), "Outlier Y value:");
        EXPECT_EQ(Cell(kLackOfFit, 3, 21 + c), listed[c]);
    }
    EXPECT_EQ(Cell(kLackOfFit, 1, 26), "More than 5 outliers identified within sets that are not shown");
    EXPECT_EQ(Cell(kLackOfFit, 1, 28), "3");
    EXPECT_EQ(Cell(kLackOfFit, 2, 28), "Outlier(s) identified around line");
    EXPECT_EQ(Cell(kLackOfFit, 1, 30), "Outlier Y (mean)value:");
    EXPECT_EQ(Cell(kLackOfFit, 3, 31), "2.0000");
    EXPECT_EQ(Cell(kLackOfFit, 3, 32), "3.1000");
    EXPECT_EQ(Cell(kLackOfFit, 1, 33), "");
    EXPECT_EQ(Cell(kLackOfFit, 1, 35), "");

    // The next run with no outliers leaves none of these rows.
    SetControlText(d, "Text3", "4");
    d->Command1_Click();
    EXPECT_EQ(Cell(kLackOfFit, 1, 19), "No outliers identified within sets");
    EXPECT_EQ(Cell(kLackOfFit, 3, 21), "");
    EXPECT_EQ(Cell(kLackOfFit, 1, 26), "");
    EXPECT_EQ(Cell(kLackOfFit, 1, 30), "");
}

// A refused or failed run shows a fresh results window and no plot.
TEST_F(LinearityRunTest, FailedRunsShowAFreshGridAndNoPlots)
{
    SmallSeries();
    LinearityDialog* d = Dialog("Option1");
    d->Command1_Click();
    ASSERT_TRUE(Shown("frmMethLinPlot1"));

    Level(2, 0, {1.0, 1.2});
    d = Dialog("Option2");
    d->Command1_Click();
    // One failure, one box.
    EXPECT_EQ(Messages(),
              "Negative or zero x values in weighted linearity evaluation: no analysis\nColumn 2, row 1 holds 0, not above 0.");
    // Stopped before its first figure: the earlier run's results and plots stay.
    EXPECT_TRUE(Shown(kLackOfFit));
    EXPECT_GT(Results(kLackOfFit)->vaSpread1->DataRowCnt(), 0);
    for (const char* plot : {"frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"})
        EXPECT_GT(Data(plot).NumSeries(), 0) << plot;

    // Every replicate on its level mean: the weighted evaluation fails
    // without a message of its own; the line under it names the columns.
    Dialogs().ClearShown();
    Level(2, 1, {1.0, 1.0});
    Level(3, 2, {2.5, 2.5});
    Level(4, 3, {3.0, 3.0});
    const QString noPureError = "\nColumns 2 to 4: the y values of each level are all equal, so s1 squared is 0.";
    d = Dialog("Option2");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error occurred in Linearity analysis" + noPureError);
    d = Dialog("Option1");
    Dialogs().ClearShown();
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error in linearity evaluation" + noPureError);
    EXPECT_GT(Results(kLackOfFit)->vaSpread1->DataRowCnt(), 0);

    // Two levels: the driver's refusal; the earlier window stays and so
    // does the dialog.
    Dialogs().ClearShown();
    d = Dialog("Option1", "2", "3");
    d->Command1_Click();
    EXPECT_EQ(Messages(), " Less than three x levels: No analysis \nColumns 2 to 3 give 2 levels (a column each); at "
                          "least 3 are needed.");
    EXPECT_TRUE(Shown(kLackOfFit));
    EXPECT_TRUE(d->Visible());
}

// The dialog's own refusals: nothing runs and the dialog stays.
TEST_F(LinearityRunTest, DialogRefusalsRunNothing)
{
    SmallSeries();
    const struct {
        const char* first;
        const char* last;
        const char* limit;
        const char* message;
    } cases[] = {{"3", "3", "4", "Incompatible column selection(s)\nThe first column (3) is also the last."},
                 {"5", "2", "4", "Incompatible column selection(s)\nThe first column (5) comes after the last (2)."},
                 // The methods read columns 1 to 30.
                 {"1", "31", "4", "Selected column no. < 1 or > 30!\nColumn No. (Last): \"31\" lies outside 1 to 30."},
                 {"1", "501", "4", "Selected column no. < 1 or > 30!\nColumn No. (Last): \"501\" lies outside 1 to 30."},
                 {"x", "4", "4",
                  "Incompatible option value(s)\nReading x and y values from column No. (Start): \"x\" is not a "
                  "number."},
                 {"2", "4", "abc", "Incompatible option value(s)\nOutlier limit: No. of SD units: \"abc\" is not a number."},
                 {"2", "4", "0", "Incompatible option value(s)\nOutlier limit: No. of SD units: \"0\" is not above 0."}};
    for (const auto& c : cases) {
        for (const char* option : {"Option1", "Option3"}) {
            Dialogs().ClearShown();
            LinearityDialog* d = Dialog(option, c.first, c.last);
            SetControlText(d, "Text3", c.limit);
            d->Command1_Click();
            EXPECT_EQ(Messages(), c.message) << c.first << " " << c.last << " " << c.limit;
            EXPECT_TRUE(d->Visible());
            EXPECT_EQ(Forms::Find(kLackOfFit), nullptr);
            EXPECT_EQ(Forms::Find(kPolynomial), nullptr);
        }
    }
}

// The goal is judged in single precision, but shows as the user typed it:
// 1.2 is 1.2000000476837158 in single precision.
TEST_F(LinearityRunTest, PolynomialVerdictShowsTheGoalAsTyped)
{
    SmallSeries();
    State().decimalsText = "8";
    struct Case {
        const char* option;
        const char* box;
        int col;
    };
    for (const Case& c : {Case{LinearityDialog::kPercentGoalOption, LinearityDialog::kPercentGoalBox, 4},
                          Case{LinearityDialog::kAbsoluteGoalOption, LinearityDialog::kAbsoluteGoalBox, 6}}) {
        LinearityDialog* d = Dialog("Option3");
        SetOptionValue(d, c.option, true);
        SetControlText(d, c.box, "1.2");
        d->Command1_Click();
        EXPECT_EQ(Messages(), "") << c.box;
        ASSERT_TRUE(Shown(kPolynomial)) << c.box;
        // Three levels: the verdict in row 3 * 3 + 45.
        EXPECT_EQ(Cell(kPolynomial, c.col, 54), "1.20000000") << c.box;
    }
}

TEST_F(LinearityRunTest, PolynomialRunWritesItsRowsByTheNumberOfLevels)
{
    SmallSeries();
    LinearityDialog* d = Dialog("Option3");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(d->Visible());
    ASSERT_TRUE(Shown(kPolynomial));
    EXPECT_EQ(Cell(kPolynomial, 1, 2), "  Linearity evaluation using polynomial regression");
    EXPECT_EQ(Cell(kPolynomial, 2, 4), "Project 1");
    EXPECT_EQ(Cell(kPolynomial, 5, 7), "2");
    EXPECT_EQ(Cell(kPolynomial, 5, 11), "3.2000");
    EXPECT_EQ(Cell(kPolynomial, 5, 16), "18.1818");
    EXPECT_EQ(Cell(kPolynomial, 1, 20), " Pooled SD:");
    EXPECT_EQ(Cell(kPolynomial, 2, 20), "0.1414");
    EXPECT_EQ(Cell(kPolynomial, 2, 21), "8.8713");
    EXPECT_EQ(Cell(kPolynomial, 2, 26), "0.4000");
    EXPECT_EQ(Cell(kPolynomial, 2, 27), "0.6000");
    EXPECT_EQ(Cell(kPolynomial, 2, 28), "0.1000");
    EXPECT_EQ(Cell(kPolynomial, 1, 29), "");
    EXPECT_EQ(Cell(kPolynomial, 2, 30), "0.1414");
    EXPECT_EQ(Cell(kPolynomial, 2, 33), "0.1225");
    EXPECT_EQ(Cell(kPolynomial, 4, 33), "0.8165");
    EXPECT_EQ(Cell(kPolynomial, 6, 33), "0.4740");
    EXPECT_EQ(Cell(kPolynomial, 2, 41), "0.0667");
    EXPECT_EQ(Cell(kPolynomial, 2, 43), "0.1354");
    EXPECT_EQ(Cell(kPolynomial, 2, 49), "Measured mean  ");
    EXPECT_EQ(Cell(kPolynomial, 6, 50), "3.1250");
    EXPECT_EQ(Cell(kPolynomial, 6, 51), "-3.2258");
    EXPECT_EQ(Cell(kPolynomial, 1, 54), " Maximum percent deviation not exceeding user-set limit of ");
    EXPECT_EQ(Cell(kPolynomial, 4, 54), "5.0000");
    EXPECT_EQ(Cell(kPolynomial, 5, 54), " percent ");
    ASSERT_TRUE(Shown("frmLinPolynPlot"));
    ASSERT_TRUE(Shown("frmLinPolynDifPlot"));
    ChartData& curve = Data("frmLinPolynPlot");
    ASSERT_EQ(curve.NumSeries(), 3);
    EXPECT_EQ(curve.NumPoints(1), 100);
    // The curve reaches the last level.
    EXPECT_DOUBLE_EQ(curve.X(1, 100), 3);
    EXPECT_NEAR(curve.Y(1, 100), 3.1, 1e-12);
    EXPECT_EQ(curve.Y(2, 2), 2);
    EXPECT_NEAR(curve.Y(3, 2), 3.066666667, 1e-9);
    VbForm* plot = Forms::Find("frmLinPolynPlot");
    EXPECT_TRUE(Visible(plot, "Label4"));
    EXPECT_TRUE(Visible(plot, "Label5"));
    ChartData& diff = Data("frmLinPolynDifPlot");
    ASSERT_EQ(diff.NumSeries(), 3);
    EXPECT_NEAR(diff.X(1, 100), 3.1, 1e-12);
    EXPECT_NEAR(diff.Y(2, 100), 0.05 * 3.1, 1e-12);
    EXPECT_NEAR(diff.Y(1, 1), -0.05 * 1.1, 1e-12);
    EXPECT_NEAR(diff.Y(3, 2), -0.066666667, 1e-9);
    EXPECT_EQ(PlotChart("frmLinPolynDifPlot").ChartGroups(1).Styles(2).Line().Pattern(), kPatternShortDash);

    // The third degree needs more values: refused; the earlier run's
    // results and plots stay, and so does the dialog.
    Dialogs().ClearShown();
    d = Dialog("Option4");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Degree of polynomium is higher than sample size minus one: No analysis");
    EXPECT_TRUE(Shown(kPolynomial));
    EXPECT_GT(Results(kPolynomial)->vaSpread1->DataRowCnt(), 0);
    EXPECT_GT(Data("frmLinPolynPlot").NumSeries(), 0);
    EXPECT_GT(Data("frmLinPolynDifPlot").NumSeries(), 0);
    EXPECT_TRUE(d->Visible());
}

// The t-test needs a significant overall F-test: without it t, P and the SE
// stay empty; an absolute goal is judged on the differences.
TEST_F(LinearityRunTest, PolynomialRunLeavesFiguresNotComputedEmpty)
{
    Level(2, 1, {1.0, 3.0, 2.0});
    Level(3, 2, {2.5, 0.5, 1.5});
    Level(4, 3, {1.0, 3.0, 2.2});
    LinearityDialog* d = Dialog("Option3");
    SetOptionValue(d, "Option6", true);
    SetControlText(d, "Text5", "0.1");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    const int L = 3;
    EXPECT_EQ(Cell(kPolynomial, 1, 2 * L + 27), " SE of last coef.:");
    for (int col : {2, 4, 6})
        EXPECT_EQ(Cell(kPolynomial, col, 2 * L + 27), "") << col;
    EXPECT_EQ(Cell(kPolynomial, 1, 3 * L + 45),
              " Estimated max. absolute deviation from linearity exceeds user-set limit of ");
    EXPECT_EQ(Cell(kPolynomial, 6, 3 * L + 45), "0.1000");

    // A goal that is no number: refused at OK, the goal named; the results
    // of the run before stay.
    Dialogs().ClearShown();
    d = Dialog("Option3");
    SetOptionValue(d, "Option5", true);
    SetControlText(d, "Text1", "five");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error\nLinearity goal: Maximum percent deviation: \"five\" is not a number.");
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(Cell(kPolynomial, 6, 3 * L + 45), "0.1000");
}

// Refusals of the polynomial driver show no window and leave the dialog.
TEST_F(LinearityRunTest, PolynomialRefusalsShowNoWindow)
{
    SmallSeries();
    LinearityDialog* d = Dialog("Option3", "2", "30");
    d->Command1_Click();
    EXPECT_EQ(Messages(), " Less than two y values at each x level: No analysis \nColumn 5 holds no values.");
    EXPECT_EQ(Forms::Find(kPolynomial), nullptr);
    EXPECT_TRUE(d->Visible());
}

// The options item of frmMethLinearity brings a fresh dialog (its window
// set closes with it); that of frmLinPolynReg the dialog as the run left it.
TEST_F(LinearityRunTest, FileMenusReopenTheDialog)
{
    SmallSeries();
    LinearityDialog* d = Dialog("Option1");
    SetControlText(d, "Text3", "3");
    d->Command1_Click();
    Results(kLackOfFit)->MenuItemChosen("mnuDif_0");
    Forms::FlushDeletes();
    EXPECT_EQ(Forms::Find(kLackOfFit), nullptr);
    EXPECT_EQ(Forms::Find("frmMethLinPlot1"), nullptr);
    auto* fresh = qobject_cast<LinearityDialog*>(Forms::Find(QString::fromLatin1(LinearityDialog::kWindowName)));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Visible());
    EXPECT_EQ(ControlText(fresh, "Text4"), "");
    EXPECT_EQ(ControlText(fresh, "Text3"), "4");
    EXPECT_TRUE(OptionValue(fresh, "Option3"));

    d = Dialog("Option3");
    SetControlText(d, "Text3", "3");
    d->Command1_Click();
    ASSERT_TRUE(Shown(kPolynomial));
    Results(kPolynomial)->MenuItemChosen("mnuFile_0");
    Forms::FlushDeletes();
    auto* kept = qobject_cast<LinearityDialog*>(Forms::Find(QString::fromLatin1(LinearityDialog::kWindowName)));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->Visible());
    EXPECT_EQ(ControlText(kept, "Text4"), "2");
    EXPECT_EQ(ControlText(kept, "Text3"), "3");
}

// More replicates than the grid has columns (497 from column 4 on): those
// beyond go on in a block below the report, from row 3 L + 47 (56 for 3
// levels), their numbers in its second row, the levels from its fourth.
TEST_F(LinearityRunTest, DescriptiveBlockHoldsEveryReplicate)
{
    std::vector<double> many;
    for (int j = 0; j < 600; ++j)
        many.push_back(1 + 0.001 * (j % 7));
    Level(2, 1, many);
    for (double& v : many)
        v += 1;
    Level(3, 2, many);
    for (double& v : many)
        v += 1.1;
    Level(4, 3, many);
    LinearityDialog* d = Dialog("Option3");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(kPolynomial, 500, 7), "497");
    EXPECT_EQ(Cell(kPolynomial, 1, 56), "  Descriptive data (continued)");
    EXPECT_EQ(Cell(kPolynomial, 4, 57), "498");
    EXPECT_EQ(Cell(kPolynomial, 106, 57), "600");
    EXPECT_FALSE(Cell(kPolynomial, 106, 61).isEmpty());
    EXPECT_LE(Results(kPolynomial)->vaSpread1->DataColCnt(), 500);
}

// 600 replicates a level, five levels (a crafted run): every replicate is
// listed with its level, in the order typed, and the results file of the
// window opens again in the worksheet. The replicates are typed with one
// decimal by the formula below.
TEST_F(LinearityRunTest, ReplicatesBeyondTheGridsColumnsAreListedAndItsFileOpensAgain)
{
    const double levels[] = {2, 25, 50, 75, 95};
    std::vector<std::vector<double>> typed;
    for (int k = 0; k < 5; ++k) {
        std::vector<double> y;
        for (int j = 1; j <= 600; ++j)
            y.push_back(std::stod(std::to_string(std::lround(levels[k] * 9.7 + 3 + (j * 13 + k * 7) % 21 - 10)) +
                                  "e-1"));
        Level(2 + k, levels[k], y);
        typed.push_back(y);
    }
    LinearityDialog* d = Dialog("Option3", "2", "6");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    ASSERT_NE(Results(kPolynomial), nullptr);
    const VaSpread& g = *Results(kPolynomial)->vaSpread1;
    // The blocks of replicates: a row naming the x levels over the
    // replicates' numbers, a row free, the levels.
    std::vector<std::vector<double>> listed(5);
    for (int row = 1; row <= g.DataRowCnt(); ++row) {
        if (g.CellText(2, row) != "x level (dilution)" || g.CellText(4, row).toInt() < 1)
            continue;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(g.CellValue(2, row + 2 + k).toDouble(), levels[k]);
            for (int col = 4; !g.CellText(col, row + 2 + k).isEmpty(); ++col)
                listed[size_t(k)].push_back(g.CellValue(col, row + 2 + k).toDouble());
        }
    }
    EXPECT_EQ(listed, typed);
    EXPECT_LE(g.DataColCnt(), 500);

    test::ExpectResultsFileReopens(g);
}

} // namespace
} // namespace vq
