// Precision from several runs through the precision dialog: the table in
// frmMethPrecision and the plots of all values and of the run means.
// Expected figures: R's analysis of variance in
// tests/methodeval/calc/ref/precision_runs.R.
#include "methodeval/MethodEvalTestSupport.h"
#include "methodeval/PrecisionDialog.h"
#include "platform/runtime/Controls.h"

namespace vq {
namespace {

using test::Dialogs;

// Fixture for the several-run mode of the precision dialog. Its helpers fill worksheet columns,
// drive the dialog and read back cells of frmMethPrecision by column first, then row.
class PrecisionRunsRunTest : public test::MethodEvalTest {
protected:
    // Three runs of 3, 5 and 4 values, 12 in all. Their run means are 30.2/3 = 10.0667, 53.1/5 =
    // 10.62 and 40.2/4 = 10.05. Their grand mean is 123.5/12 = 10.2917, which the first test
    // expects in row 7.
    static void ThreeRuns()
    {
        Column(2, {10.0, 10.4, 9.8});
        Column(3, {10.6, 10.9, 10.3, 10.8, 10.5});
        Column(4, {9.9, 10.2, 10.1, 10.0});
    }
    // Several runs from columns first to last; the dialog's OK.
    static void Run(const char* first, const char* last, const char* limit = "4", bool means = true)
    {
        auto* d = Forms::Get<PrecisionDialog>();
        d->Show();
        // Option2 set to true is how this fixture asks for several runs. The runs are then read
        // from Text6 to Text7, with the outlier limit in Text3 and the means display in Check1;
        // the single-run tests use Text1 and Text2 instead.
        SetOptionValue(d, "Option2", true);
        SetControlText(d, "Text6", first);
        SetControlText(d, "Text7", last);
        SetControlText(d, "Text3", limit);
        SetCheckValue(d, "Check1", means ? kChecked : kUnchecked);
        // OK is invoked by calling the handler directly, so the whole analysis has run by the time
        // Run returns.
        d->Command1_Click();
    }
    static ResultsWindow* Results() { return RunTest::Results("frmMethPrecision"); }
    static QString Cell(int col, int row) { return RunTest::Cell("frmMethPrecision", col, row); }
    // Value reads a cell as a number and Cell reads its displayed text. Row 11 of the first test
    // holds 0.395561... as a value but shows "0.3956".
    static double Value(int col, int row) { return RunTest::Value("frmMethPrecision", col, row); }
    // The first row below `from` that holds nothing in column 1.
    static int EmptyFrom(int from)
    {
        // The check starts at row `from` itself and has no upper bound, so it relies on an empty
        // cell below the last filled one. In the first test, rows 17 to 19 hold the run numbers 2,
        // 3 and 4, so EmptyFrom(17) is 20.
        while (!Cell(1, from).isEmpty())
            ++from;
        return from;
    }
};

TEST_F(PrecisionRunsRunTest, ThreeRunsOfUnequalSizeWithTheirMeans)
{
    ThreeRuns();
    Run("2", "4");
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(1, 2), "  Precision from multiple runs");
    EXPECT_EQ(Cell(2, 3), "Project 1");
    EXPECT_EQ(Cell(2, 4), "2");
    EXPECT_EQ(Cell(2, 5), "4");
    EXPECT_EQ(Cell(1, 6), "  No of runs: :  ");
    EXPECT_EQ(Cell(2, 6), "3");
    EXPECT_NEAR(Value(2, 7), 10.291666666666666, 1e-13);
    // Row 8 is the pooled within-run SD. The squared deviations from each run mean sum to 0.18667
    // + 0.228 + 0.05 = 0.46467, over 12 - 3 = 9 degrees of freedom, giving sqrt(0.05163) = 0.2272.
    EXPECT_NEAR(Value(2, 8), 0.22722154305793615, 1e-13);
    EXPECT_TRUE(Cell(1, 9).isEmpty());
    EXPECT_NEAR(Value(2, 10), 0.32378888723799304, 1e-13);
    EXPECT_NEAR(Value(2, 11), 0.39556146567688732, 1e-13);
    EXPECT_EQ(Cell(2, 11), "0.3956");
    EXPECT_TRUE(Cell(1, 12).isEmpty());
    EXPECT_EQ(Cell(1, 13), "  No outliers identified ");
    EXPECT_EQ(Cell(1, 14), "  Outlier limit (no. of SDs): ");
    EXPECT_EQ(Cell(2, 14), "4");
    EXPECT_EQ(Cell(1, 15), "  Display of col means ");
    EXPECT_EQ(Cell(2, 16), "  Col. mean ");
    // Column 1 of each mean row names its worksheet column, so the run in column r + 1 sits in row
    // 16 + r.
    const double means[] = {10.066666666666666, 10.62, 10.05};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Cell(1, 16 + r), QString::number(1 + r));
        EXPECT_NEAR(Value(2, 16 + r), means[r - 1], 1e-13);
    }
    EXPECT_EQ(EmptyFrom(17), 20);

    EXPECT_TRUE(Shown("frmPrecSPlot"));
    EXPECT_TRUE(Shown("frmPrecMPlot"));
    // The order of this list is the order the results window keeps its plots in: all values first,
    // then the run means.
    EXPECT_EQ(Results()->RunPlots(), (QStringList{"frmPrecSPlot", "frmPrecMPlot"}));
    ChartData& all = Data("frmPrecSPlot");
    // One point per value, numbered 1 to 12 in column order. Point 4 is therefore the first value
    // of column 3 (10.6), and point 12 the last value of column 4 (10.0).
    ASSERT_EQ(all.NumPoints(1), 12);
    EXPECT_EQ(all.X(1, 12), 12);
    EXPECT_EQ(all.Y(1, 4), 10.6);
    EXPECT_EQ(all.Y(1, 12), 10.0);
    ChartData& runMeans = Data("frmPrecMPlot");
    // One point per run, so point 2 is column 3's mean, 10.62.
    ASSERT_EQ(runMeans.NumPoints(1), 3);
    EXPECT_EQ(runMeans.X(1, 3), 3);
    EXPECT_NEAR(runMeans.Y(1, 2), 10.62, 1e-13);
    EXPECT_EQ(ControlText(&LoadPlotWindow("frmPrecSPlot"), "Label1"), "Plot of Total No. of Sample Values");
    EXPECT_EQ(ControlText(&LoadPlotWindow("frmPrecMPlot"), "Label1"), "Plot of run mean values");
    EXPECT_EQ(LoadPlotWindow("frmPrecSPlot").Caption(), "Plot of Total No. of Sample Values");
    EXPECT_EQ(LoadPlotWindow("frmPrecMPlot").Caption(), "Plot of run mean values");
}

TEST_F(PrecisionRunsRunTest, IdenticalMeansAreTheNegativeEstimateAndMeansMayBeLeftOut)
{
    // Both runs have mean 2. The between-run mean square is therefore 0, while the pooled
    // within-run SD is sqrt((2 + 0) / 2) = 1, as row 8 shows; the between-run estimate comes out
    // below zero.
    Column(5, {1, 3});
    Column(6, {2, 2});
    Run("5", "6", "4", false);
    // The run of two equal values cannot be screened; the analysis goes on
    // with a note.
    EXPECT_EQ(Messages(), "Left out: the outlier test of this column.\nCol. no. 6: all 2 values are equal, so their SD "
                          "is 0.");
    EXPECT_NEAR(Value(2, 8), 1, 1e-15);
    EXPECT_EQ(Cell(2, 10), "  Negative estimate ");
    EXPECT_EQ(Cell(2, 11), "  Can not be estimated ");
    EXPECT_EQ(Cell(1, 13), "  No outliers identified ");
    // Row 13 holds the outlier note and row 14 the limit. With the means display off, nothing
    // follows, so row 15 is already empty and row 16 stays blank too.
    EXPECT_EQ(EmptyFrom(13), 15);
    EXPECT_TRUE(Cell(1, 16).isEmpty());
}

TEST_F(PrecisionRunsRunTest, AnOutlierRunIsNamedAndTheMeansMoveDown)
{
    Column(2, {9, 11, 10});
    // Column 3 holds eight 10s and one 50. With a limit of 2 SDs, only this column is named in row
    // 13. Its mean is (80 + 50) / 9 = 14.444.
    Column(3, {10, 10, 10, 10, 10, 10, 10, 10, 50});
    Column(4, {10, 12});
    Run("2", "4", "2");
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(1, 13), "  Outlier(s) identified in Col. no.  ");
    EXPECT_EQ(Cell(2, 13), "3");
    EXPECT_EQ(Cell(1, 14), "  Outlier limit (no. of SDs): ");
    EXPECT_EQ(Cell(2, 14), "2");
    // With an outlier line, the block of means starts one row later than in the first test: the
    // heading is at 16, the label row at 17 and the means at 18 to 20, so column 3's mean sits in
    // row 19.
    EXPECT_TRUE(Cell(1, 15).isEmpty());
    EXPECT_EQ(Cell(1, 16), "  Display of col means ");
    // The flagged value stays in the run's mean.
    EXPECT_NEAR(Value(2, 19), 14.444444444444445, 1e-13);
}

TEST_F(PrecisionRunsRunTest, StopsShowAFreshWindowAndNoPlot)
{
    struct Case {
        const char* what;
        const char* first;
        const char* last;
        const char* messages;
    };
    // Each message is a title, a newline, then a detail line that names the column or value at
    // fault.
    const Case cases[] = {
        // Refused at OK: the runs are read from columns 1 to 30.
        {"columns 29 to 31", "29", "31",
         "Selected column no. < 1 or > 30!\nData Column No. (last): \"31\" lies outside 1 to 30."},
        {"first after last", "4", "2",
         "Incompatible column selection(s)\nThe first column (4) comes after the last (2)."},
        {"a single run", "2", "2",
         "Error occurred in Precision analysis\nCol. no. 2 is the only run: the between-run SD needs two runs at least."},
        {"an empty run", "2", "5", " Sample size < 2: No analysis \nColumn 5 holds no values."},
        {"a text in a run", "7", "8",
         "Error occurred in Precision analysis\nColumn 7, row 2: \"abc\" is not a number."},
        {"all values of a run equal", "8", "9",
         "Left out: the outlier test of this column.\nCol. no. 8: all 3 values are equal, so their SD is 0."},
    };
    for (const Case& c : cases) {
        // An earlier run fills the set.
        Dialogs().ClearShown();
        SetUp();
        ThreeRuns();
        Column(7, {1, 2});
        // Replaces one cell of column 7 with text, so that column fails as a number; the message
        // places it in row 2 of the column.
        Worksheet()->SetCellText(7, 3, "abc");
        Column(8, {5, 5, 5});
        Column(9, {4, 6});
        // Columns 29 to 31 all hold data, so the 29-to-31 case is refused only on the column
        // range, not for lack of values.
        Column(29, {1, 2});
        Column(30, {3, 4});
        Column(31, {5, 6});
        // A good run first, so each case can check that its stop leaves the earlier grid and plots
        // in place.
        Run("2", "4");
        ASSERT_TRUE(Shown("frmPrecMPlot"));
        Dialogs().ClearShown();
        Run(c.first, c.last);
        EXPECT_EQ(Messages(), c.messages) << c.what;
        EXPECT_TRUE(Shown("frmMethPrecision")) << c.what;
        if (QString(c.messages).startsWith("Error in outlier")) {
            // The run goes on: the equal run counts as free of outliers.
            EXPECT_EQ(Cell(1, 13), "  No outliers identified ") << c.what;
            continue;
        }
        // Stopped before its first figure: the earlier run stays.
        EXPECT_FALSE(Cell(1, 2).isEmpty()) << c.what;
        EXPECT_FALSE(Results()->RunPlots().isEmpty()) << c.what;
        EXPECT_GT(Data("frmPrecSPlot").NumSeries(), 0) << c.what;
    }
}

} // namespace
} // namespace vq
