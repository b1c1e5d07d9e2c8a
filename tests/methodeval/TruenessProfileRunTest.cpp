// The trueness dialog, its run into frmMethTrueness and the two trueness
// charts. Figures: tests/methodeval/calc/ref/level_columns.R.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "methodeval/TruenessDialog.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsMenus.h"
#include "windows/ResultsWindow.h"

#include <QStringList>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// kResults is the results grid, kPlot the chart in measured units and kPercent the chart in
// percent of each true value.
const char* const kResults = "frmMethTrueness";
const char* const kPlot = "frmMethTruenessPlot1a";
const char* const kPercent = "frmMethTruenessPlot2";

class TruenessRunTest : public test::RunTest {
protected:
    // The first cell of each column is the level's true value and the rest are its measured
    // values, as the one-level test's N of 9 from ten cells shows.
    static void Column(int col, const std::vector<QString>& cells) { TextColumn(col, "Level", cells); }
    // Fills first, last and limit but leaves OK to the caller, so a test can keep the dialog and
    // check its visibility afterwards.
    static TruenessDialog* Dialog(const QString& first, const QString& last, const QString& limit = "4")
    {
        auto* d = Forms::Get<TruenessDialog>();
        d->Show();
        SetControlText(d, "Text4", first);
        SetControlText(d, "Text5", last);
        SetControlText(d, "Text6", limit);
        return d;
    }
    static ResultsWindow* Results() { return RunTest::Results(kResults); }
    static QString Cell(int col, int row) { return RunTest::Cell(kResults, col, row); }
    static double Value(int col, int row) { return RunTest::Value(kResults, col, row); }
};

TEST_F(TruenessRunTest, LinearityDemonstrationSet)
{
    LoadDemoLinearity();
    Dialogs().ClearShown();
    TruenessDialog* d = Dialog("2", "5");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Results()->Visible());
    EXPECT_EQ(Results()->WindowState(), 2);
    EXPECT_FALSE(d->Visible());
    EXPECT_TRUE(Shown(kPlot));
    EXPECT_TRUE(Shown(kPercent));

    EXPECT_EQ(Cell(1, 1), "Trueness Profile");
    EXPECT_EQ(Cell(1, 2), " Project: ");
    EXPECT_EQ(Cell(2, 2), "Demo Linearity Example");
    EXPECT_EQ(Cell(1, 5), "First Data Column: Col. no.:");
    EXPECT_EQ(Cell(3, 5), "2");
    EXPECT_EQ(Cell(3, 6), "5");
    EXPECT_EQ(Cell(3, 7), "4");
    const QStringList headings{"True values", "Mean", "N", "SEM", "%Mean", "%SEM"};
    for (int col = 1; col <= 6; ++col)
        EXPECT_EQ(Cell(col, 10), headings[col - 1]);
    // One entry per level in columns 2 to 5. %Mean is mean / true * 100, for example 2.446 / 2.459
    // * 100 = 99.4713. %SEM is SEM / true * 100, so 0.077106 / 2.459 * 100 = 3.1357.
    const double t[] = {2.459, 3.277, 4.2745, 7.1};
    const char* n[] = {"3", "3", "2", "4"};
    const double mean[] = {2.446, 3.703, 4.5915, 7.30625};
    const double sem[] = {0.077105987662, 0.0783134726596, 0.0635, 0.0984330356131};
    const double pm[] = {99.4713298089, 112.999694843, 107.416072055, 102.904929577};
    const double ps[] = {3.13566440268, 2.38979165882, 1.48555386595, 1.38638078328};
    // Level k sits in row 12 + k. The outlier line follows directly in row 16, because four levels
    // fill rows 12 to 15.
    for (int k = 0; k < 4; ++k) {
        const int row = 12 + k;
        EXPECT_DOUBLE_EQ(Value(1, row), t[k]);
        EXPECT_NEAR(Value(2, row), mean[k], 1e-11);
        EXPECT_EQ(Cell(3, row), n[k]);
        EXPECT_NEAR(Value(4, row), sem[k], 1e-11);
        EXPECT_NEAR(Value(5, row), pm[k], 1e-9);
        EXPECT_NEAR(Value(6, row), ps[k], 1e-10);
    }
    EXPECT_EQ(Cell(2, 13), "3.7030"); // decimalsText decimals
    EXPECT_EQ(Cell(1, 16), "No outliers present");
    EXPECT_EQ(Cell(3, 16), "Outlier limit");
    EXPECT_EQ(Cell(4, 16), "4");
    EXPECT_EQ(Cell(5, 16), "SD");

    Chart2D* c = &PlotChart(kPlot);
    EXPECT_EQ(c->Header().Text(),
              "True values (red cols) and means of measured values (blue cols) with SEM (dot)");
    ChartData& cols = c->ChartGroups(1).Data();
    ChartData& dots = c->ChartGroups(2).Data();
    ASSERT_EQ(cols.NumSeries(), 2);
    ASSERT_EQ(cols.NumPoints(1), 4);
    ASSERT_EQ(dots.NumPoints(1), 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(cols.X(1, i), i);
        EXPECT_DOUBLE_EQ(cols.Y(1, i), t[i - 1]);
        EXPECT_NEAR(cols.Y(2, i), mean[i - 1], 1e-11);
        // Each dot stands 0.125 to the right of its pair of columns, at height mean + SEM.
        EXPECT_DOUBLE_EQ(dots.X(1, i), i + 0.125);
        EXPECT_NEAR(dots.Y(1, i), mean[i - 1] + sem[i - 1], 1e-11);
    }
    for (const char* axis : {"Y", "Y2"}) {
        EXPECT_EQ(c->Axis(axis).DataMin(), 0.0) << axis;
        // Both y axes run from 0 to the largest mean + SEM: 7.30625 + 0.09843 = 7.40468 at level
        // 4.
        EXPECT_NEAR(c->Axis(axis).DataMax(), 7.40468303561, 1e-10) << axis;
        EXPECT_EQ(c->Axis(axis).Title(), "") << axis;
    }
    Chart2D* p = &PlotChart(kPercent);
    EXPECT_EQ(p->Header().Text(),
              "True values (100%, red cols) and means (%, blue) with SEM (dot) of measured values");
    ChartData& pc = p->ChartGroups(1).Data();
    ChartData& pd = p->ChartGroups(2).Data();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(pc.Y(1, i), 100);
        EXPECT_NEAR(pc.Y(2, i), pm[i - 1], 1e-9);
        EXPECT_NEAR(pd.Y(1, i), pm[i - 1] + ps[i - 1], 1e-9);
        EXPECT_DOUBLE_EQ(pd.X(1, i), i + 0.125);
    }
    for (const char* axis : {"Y", "Y2"}) {
        EXPECT_EQ(p->Axis(axis).DataMin(), 0.0) << axis;
        // The largest %Mean + %SEM is at level 2: 112.9997 + 2.3898 = 115.3895.
        EXPECT_NEAR(p->Axis(axis).DataMax(), 115.389486502, 1e-8) << axis;
        EXPECT_EQ(p->Axis(axis).Title(), "%") << axis;
    }
    // The File menu prints both charts.
    EXPECT_EQ(Results()->RunPlots(), (QStringList{kPlot, kPercent}));
}

TEST_F(TruenessRunTest, OneLevelWithAnOutlier)
{
    // True value 12 with eight 10s and a 50: N = 9 and mean 130 / 9 = 14.444. SD is sqrt(1422.2 /
    // 8) = 13.333, so SEM = 13.333 / 3 = 4.444 and %SEM = 4.444 / 12 * 100 = 37.04. The flagged 50
    // stays in.
    std::vector<QString> cells{"12"};
    cells.insert(cells.end(), 8, "10");
    cells.push_back("50");
    Column(4, cells);
    Dialog("4", "4", "2")->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(3, 12), "9");
    EXPECT_NEAR(Value(2, 12), 14.4444444444, 1e-10);
    EXPECT_NEAR(Value(4, 12), 4.44444444444, 1e-10);
    EXPECT_NEAR(Value(5, 12), 120.37037037, 1e-8);
    EXPECT_NEAR(Value(6, 12), 37.037037037, 1e-9);
    // With an outlier, a blank row follows the single level's row 12, and the outlier lines move
    // to 14 and 15.
    for (int col = 1; col <= 6; ++col)
        EXPECT_EQ(Cell(col, 13), "") << col;
    EXPECT_EQ(Cell(1, 14), "Outlier(s) identified in Col. no.:");
    EXPECT_EQ(Cell(4, 14), "4");
    EXPECT_EQ(Cell(1, 15), "Outlier limit");
    EXPECT_EQ(Cell(2, 15), "2");
    EXPECT_EQ(Cell(3, 15), "SD");
    EXPECT_EQ(Results()->RunOutliers().outlierCount, 1);
    // One level: the columns at 1, the dot at 1.125.
    ChartData& cols = PlotChart(kPlot).ChartGroups(1).Data();
    ASSERT_EQ(cols.NumPoints(1), 1);
    EXPECT_DOUBLE_EQ(cols.X(1, 1), 1);
    EXPECT_DOUBLE_EQ(PlotChart(kPlot).ChartGroups(2).Data().X(1, 1), 1.125);
}

TEST_F(TruenessRunTest, TrueValueZeroDrawsNoPercentChart)
{
    // Column 1 has true value 0, so its percent figures cannot be formed. Column 2 has true value
    // 100 with 98, 102 and 100, giving mean 100, SD 2 and SEM 2 / sqrt(3) = 1.1547.
    Column(1, {"0", "0.1", "-0.1", "0.3"});
    Column(2, {"100", "98", "102", "100"});
    Dialog("1", "2")->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(5, 12), "n.d.");
    EXPECT_EQ(Cell(6, 12), "n.d.");
    EXPECT_DOUBLE_EQ(Value(5, 13), 100);
    EXPECT_NEAR(Value(6, 13), 1.15470053838, 1e-9);
    EXPECT_TRUE(Shown(kPlot));
    EXPECT_FALSE(Shown(kPercent));
    // With no percent chart, the results window lists only the trueness chart for printing.
    EXPECT_EQ(Results()->RunPlots(), QStringList{kPlot});
}

TEST_F(TruenessRunTest, NegativeLevels)
{
    // %SEM of the true value's size: 0.881917 / 50.
    Column(1, {"-50", "-49", "-51", "-52"});
    // Measured -49, -51 and -52 give mean -50.667. Dividing by the true value -50, both negative,
    // gives a positive %Mean of 101.333.
    Dialog("1", "1")->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_NEAR(Value(5, 12), 101.333333333, 1e-8);
    EXPECT_NEAR(Value(6, 12), 1.76383420738, 1e-10);
    // Every column below zero: the trueness chart finds its own y range,
    // the percent chart runs from 0 to 103.097.
    Chart2D* c = &PlotChart(kPlot);
    EXPECT_TRUE(c->Axis("Y").IsDataMaxAuto());
    EXPECT_TRUE(c->Axis("Y2").IsDataMinAuto());
    EXPECT_LE(c->Axis("Y").Min(), -52);
    EXPECT_NEAR(PlotChart(kPercent).Axis("Y2").DataMax(), 103.097167541, 1e-8);
    EXPECT_TRUE(Shown(kPercent));
}

TEST_F(TruenessRunTest, StopsOfTheComputationShowAFreshGridAndNoChart)
{
    struct Case {
        const char* first;
        const char* last;
        const char* message;
    };
    // Column 3 holds a true value and a single measured value. That is two cells, one short of the
    // three the message asks for.
    const Case cases[] = {
        {"1", "3",
         " Sample size for measured values at given level < 2: No analysis \nColumn 3 has 2 values; at least 3 are "
         "needed."},
        {"5", "4", "Incompatible column selection(s)\nThe first column (5) comes after the last (4)."},
        // Refused at OK: the profile reads columns 1 to 30.
        {"29", "31", "Selected column no. < 1 or > 30!\nData Column No. (last): \"31\" lies outside 1 to 30."},
        {"31", "31",
         "Selected column no. < 1 or > 30!\nRead True Value and compute means and SEM of measured values from Data "
         "Column No.(start): \"31\" lies outside 1 to 30."},
        {"4", "4", "Error occurred in Trueness Profile analysis\nColumn 4, row 2: \"abc\" is not a number."},
    };
    for (const Case& c : cases) {
        // SetUp per case rebuilds the sheet, so each case starts from the same four columns.
        SetUp();
        Column(1, {"100", "98", "102", "100"});
        Column(2, {"200", "205", "203"});
        Column(3, {"7", "7.1"});
        Column(4, {"7", "abc", "7.2"});
        // A good run first: a stop before the first figure leaves it.
        Dialog("1", "2")->Command1_Click();
        ASSERT_EQ(Cell(1, 12), "100.0000");
        Dialogs().ClearShown();
        TruenessDialog* d = Dialog(c.first, c.last);
        d->Command1_Click();
        EXPECT_EQ(Messages(), c.message) << c.first << "-" << c.last;
        ASSERT_TRUE(Results());
        EXPECT_TRUE(Results()->Visible());
        EXPECT_TRUE(d->Visible());
        // Row 12 column 1 is the true value of column 1 from the good run, so this shows the stop
        // left those results in place.
        EXPECT_EQ(Cell(1, 12), "100.0000") << c.first << "-" << c.last;
        EXPECT_GT(PlotChart(kPlot).ChartGroups(1).Data().NumSeries(), 0);
        EXPECT_FALSE(Results()->RunPlots().isEmpty());
    }
}

TEST_F(TruenessRunTest, RefusalsOfTheDialogComputeNothing)
{
    struct Case {
        const char* first;
        const char* last;
        const char* limit;
        const char* message;
    };
    // Each case names a single refused box, by the label beside it, and has its own title.
    // Out-of-range numbers such as 501 and 0 get the column title, while 40000 and non-numbers get
    // the option title.
    const Case cases[] = {
        // The refused box is named by the label beside it.
        {"501", "2", "4", "Selected column no. < 1 or > 30!\nRead True Value and compute means and SEM of measured values from Data Column No.(start): \"501\" lies outside 1 to 30."},
        {"0", "2", "4", "Selected column no. < 1 or > 30!\nRead True Value and compute means and SEM of measured values from Data Column No.(start): \"0\" lies outside 1 to 30."},
        {"1", "501", "4", "Selected column no. < 1 or > 30!\nData Column No. (last): \"501\" lies outside 1 to 30."},
        {"501", "", "4", "Selected column no. < 1 or > 30!\nRead True Value and compute means and SEM of measured values from Data Column No.(start): \"501\" lies outside 1 to 30."},
        {"", "2", "4", "Incompatible option value(s)\nRead True Value and compute means and SEM of measured values from Data Column No.(start): \"\" is not a number."},
        {"40000", "2", "4", "Incompatible option value(s)\nRead True Value and compute means and SEM of measured values from Data Column No.(start): \"40000\" lies outside 1 to 30."},
        {"1", "two", "4", "Incompatible option value(s)\nData Column No. (last): \"two\" is not a number."},
        {"1", "2", "0", "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"0\" is not above 0."},
        {"1", "2", "-2", "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"-2\" is not above 0."},
        {"1", "2", "four", "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"four\" is not a number."},
        {"1", "2", "", "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"\" is not a number."},
    };
    for (const Case& c : cases) {
        // Fresh per case, so no results window exists before OK and the refusal can be shown to
        // create none.
        SetUp();
        Column(1, {"100", "98", "102", "100"});
        Column(2, {"200", "205", "203"});
        TruenessDialog* d = Dialog(c.first, c.last, c.limit);
        d->Command1_Click();
        EXPECT_EQ(Messages(), c.message) << c.first << "/" << c.last << "/" << c.limit;
        EXPECT_TRUE(d->Visible());
        EXPECT_FALSE(Results()) << c.first << "/" << c.last << "/" << c.limit;
        EXPECT_FALSE(Forms::Find(kPlot));
    }
}

TEST_F(TruenessRunTest, OptionsItemBringsTheDialogBackAtItsDesignValues)
{
    Column(1, {"100", "98", "102", "100"});
    Dialog("1", "1", "2.5")->Command1_Click();
    // With one level, the outlier line is row 13 and the limit sits in column 4 of the same row.
    EXPECT_EQ(Cell(1, 13), "No outliers present");
    EXPECT_EQ(Cell(4, 13), "2.5");
    // The Options item closes the grid and the chart and brings back the dialog. Its boxes hold
    // empty columns and a limit of 4, not the 2.5 used for this run.
    ResultsMenuCommand(*Results(), "mnuDif_0");
    EXPECT_FALSE(Results());
    EXPECT_FALSE(Forms::Find(kPlot));
    auto* d = qobject_cast<TruenessDialog*>(Forms::Find(QString::fromLatin1(TruenessDialog::kWindowName)));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(ControlText(d, "Text4"), "");
    EXPECT_EQ(ControlText(d, "Text5"), "");
    EXPECT_EQ(ControlText(d, "Text6"), "4");
    EXPECT_EQ(d->Caption(), "Vorqel     Trueness Options   ");
}

} // namespace
} // namespace vq
