// The precision profile dialog and its runs: the table in frmMethPrecProf,
// the SD and CV% plots. Expected figures: tests/methodeval/calc/ref
// (precision_profile.R, precision_profile_spline.R).
#include "methodeval/MethodEvalTestSupport.h"
#include "methodeval/PrecisionProfileDialog.h"
#include "platform/runtime/Controls.h"

#include <QWidget>

namespace vq {
namespace {

using test::Dialogs;

class PrecisionProfileRunTest : public test::MethodEvalTest {
protected:
    static PrecisionProfileDialog* Dialog()
    {
        auto* d = Forms::Get<PrecisionProfileDialog>();
        d->Show();
        return d;
    }
    static PrecisionProfileDialog* Pairs(const char* levels, const char* sds)
    {
        PrecisionProfileDialog* d = Dialog();
        SetOptionValue(d, "Option1", true);
        SetControlText(d, "Text1", levels);
        SetControlText(d, "Text4", sds);
        return d;
    }
    static PrecisionProfileDialog* Raw(const char* first, const char* last, const char* limit = "4")
    {
        PrecisionProfileDialog* d = Dialog();
        SetOptionValue(d, "Option2", true);
        SetControlText(d, "Text6", first);
        SetControlText(d, "Text7", last);
        SetControlText(d, "Text3", limit);
        return d;
    }
    static ResultsWindow* Results() { return RunTest::Results("frmMethPrecProf"); }
    static QString Cell(int col, int row) { return RunTest::Cell("frmMethPrecProf", col, row); }
    static double Value(int col, int row) { return RunTest::Value("frmMethPrecProf", col, row); }
    static bool FrameShown(VbForm* d, const char* frame)
    {
        return qobject_cast<QWidget*>(d->Control(frame))->isVisibleTo(d);
    }
};

TEST_F(PrecisionProfileRunTest, DialogOpensInItsDesignStateAndSwitchesFrames)
{
    PrecisionProfileDialog* d = Dialog();
    EXPECT_EQ(d->Caption(), "Vorqel     Precision Profile Options   ");
    EXPECT_NEAR(d->Top(), 2000, 7.5);
    EXPECT_TRUE(OptionValue(d, "Option2"));
    EXPECT_TRUE(OptionValue(d, "Option3"));
    EXPECT_FALSE(OptionValue(d, "Option1"));
    EXPECT_FALSE(OptionValue(d, "Option4"));
    EXPECT_TRUE(FrameShown(d, "Frame2"));
    EXPECT_FALSE(FrameShown(d, "Frame1"));
    EXPECT_TRUE(FrameShown(d, "Frame3"));
    EXPECT_EQ(ControlText(d, "Text3"), "4");
    for (const char* box : {"Text1", "Text4", "Text6", "Text7"})
        EXPECT_TRUE(ControlText(d, box).isEmpty()) << box;

    SetOptionValue(d, "Option1", true);
    EXPECT_TRUE(FrameShown(d, "Frame1"));
    EXPECT_FALSE(FrameShown(d, "Frame2"));
    SetOptionValue(d, "Option2", true);
    EXPECT_FALSE(FrameShown(d, "Frame1"));
    EXPECT_TRUE(FrameShown(d, "Frame2"));
    EXPECT_EQ(qobject_cast<QWidget*>(d->Control("Frame2"))->y(), TwipsToPixels(960));

    // Cancel unloads: the next load is in the design state again.
    SetControlText(d, "Text6", "7");
    SetOptionValue(d, "Option4", true);
    d->Command2_Click();
    test::UnloadAllForms();
    PrecisionProfileDialog* again = Dialog();
    EXPECT_TRUE(ControlText(again, "Text6").isEmpty());
    EXPECT_TRUE(OptionValue(again, "Option3"));
}

TEST_F(PrecisionProfileRunTest, OkRefusesEntriesBeforeAnythingRuns)
{
    struct Case {
        const char* what;
        bool pairs;
        const char* a;
        const char* b;
        const char* limit;
        const char* message;
    };
    const Case cases[] = {
        // The refused box is named by the label beside it.
        {"empty levels box", true, "", "3", "4",
         "Incompatible option value(s)\nLevels (x) from Data Column No.: \"\" is not a number."},
        {"levels column 501", true, "501", "3", "4",
         "Selected column no. < 1 or > 30!\nLevels (x) from Data Column No.: \"501\" lies outside 1 to 30."},
        {"SD column 0", true, "2", "0", "4",
         "Selected column no. < 1 or > 30!\nSD values from Data Column No.: \"0\" lies outside 1 to 30."},
        {"SD column beyond 16 bits", true, "2", "40000", "4",
         "Incompatible option value(s)\nSD values from Data Column No.: \"40000\" lies outside 1 to 30."},
        {"text as column", false, "a", "3", "4",
         "Incompatible option value(s)\nCompute means and SD from Data Column No.(start): \"a\" is not a number."},
        {"last column -1", false, "2", "-1", "4",
         "Selected column no. < 1 or > 30!\nData Column No. (last): \"-1\" lies outside 1 to 30."},
        {"limit 0", false, "2", "3", "0",
         "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"0\" is not above 0."},
        {"limit -2", false, "2", "3", "-2",
         "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"-2\" is not above 0."},
        {"limit not a number", false, "2", "3", "x",
         "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"x\" is not a number."},
    };
    for (const Case& c : cases) {
        Dialogs().ClearShown();
        PrecisionProfileDialog* d = c.pairs ? Pairs(c.a, c.b) : Raw(c.a, c.b, c.limit);
        d->Command1_Click();
        EXPECT_EQ(Messages(), c.message) << c.what;
        EXPECT_TRUE(d->Visible()) << c.what;
        EXPECT_FALSE(Shown("frmMethPrecProf")) << c.what;
    }
    // With Option1 the outlier limit is not looked at.
    Dialogs().ClearShown();
    Column(2, {10, 20});
    Column(3, {1, 2});
    PrecisionProfileDialog* d = Pairs("2", "3");
    SetControlText(d, "Text3", "");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(d->Visible());
}

TEST_F(PrecisionProfileRunTest, PairsWithALevelZeroTabulateNotDeterminedAndDrawOnlyTheSdPlot)
{
    Column(2, {10, 0, -20});
    Column(3, {1, 0.5, 2});
    Pairs("2", "3")->Command1_Click();
    EXPECT_EQ(Messages(), "No CV% Precision Plot because of occurrence of n.d. CV%\nLevels (x) from Data Column No.: "
                          "column 2, row 2 holds 0, so the CV% of its pair (100 SD / level) is not determinable.");
    EXPECT_EQ(Cell(1, 2), "  Precision Profile from paired (x, SD) values");
    EXPECT_EQ(Cell(2, 3), "Project 1");
    EXPECT_EQ(Cell(2, 4), "2");
    EXPECT_EQ(Cell(2, 5), "3");
    EXPECT_EQ(Cell(2, 6), "3");
    EXPECT_EQ(Cell(3, 8), "  CV%  ");
    EXPECT_EQ(Cell(1, 10), "10.0000");
    EXPECT_EQ(Cell(3, 10), "10.0000");
    EXPECT_EQ(Cell(3, 11), "n.d.");
    EXPECT_EQ(Results()->vaSpread1->CellTypeAt(3, 11), int(kCellNumber));
    EXPECT_EQ(Cell(1, 12), "-20.0000");
    EXPECT_EQ(Cell(3, 12), "10.0000");
    EXPECT_TRUE(Cell(1, 13).isEmpty());
    EXPECT_TRUE(Shown("frmPrecPlot1"));
    EXPECT_FALSE(Shown("frmPrecPlot2"));
    EXPECT_EQ(Results()->RunPlots(), QStringList{"frmPrecPlot1"});
    // The SD plot joins the levels in order of level.
    ChartData& sd = Data("frmPrecPlot1");
    ASSERT_EQ(sd.NumPoints(1), 3);
    EXPECT_EQ(sd.X(1, 1), -20);
    EXPECT_EQ(sd.X(1, 3), 10);
    EXPECT_EQ(ControlText(&LoadPlotWindow("frmPrecPlot1"), "Label1"), "Precision Profile: SD against level");
    EXPECT_EQ(LoadPlotWindow("frmPrecPlot1").Caption(), "Precision Profile: SD against level");
}

TEST_F(PrecisionProfileRunTest, PairsOfUnequalLengthAndColumnBeyondThirty)
{
    Column(2, {1, 2, 4, 8, 16});
    Column(3, {0.1, 0.2, 0.3});
    Pairs("2", "3")->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(2, 6), "3");
    EXPECT_FALSE(Cell(1, 12).isEmpty());
    EXPECT_TRUE(Cell(1, 13).isEmpty());
    EXPECT_EQ(Results()->RunPlots(), (QStringList{"frmPrecPlot1", "frmPrecPlot2"}));
    EXPECT_EQ(ControlText(&LoadPlotWindow("frmPrecPlot2"), "Label1"), "Precision Profile: CV against level");
    EXPECT_EQ(LoadPlotWindow("frmPrecPlot2").Caption(), "Precision Profile: CV against level");
    EXPECT_EQ(PlotChart("frmPrecPlot2").Axis("Y").Title(), "CV%");

    // Column 31 (the profile reads columns 1 to 30) is refused at OK: the
    // earlier run's results and plots stay.
    Dialogs().ClearShown();
    Pairs("31", "3")->Command1_Click();
    EXPECT_EQ(Messages(), "Selected column no. < 1 or > 30!\nLevels (x) from Data Column No.: \"31\" lies outside 1 to 30.");
    EXPECT_TRUE(Shown("frmMethPrecProf"));
    EXPECT_FALSE(Cell(1, 2).isEmpty());
    EXPECT_EQ(Results()->RunPlots(), (QStringList{"frmPrecPlot1", "frmPrecPlot2"}));
    EXPECT_GT(Data("frmPrecPlot1").NumSeries(), 0);
}

TEST_F(PrecisionProfileRunTest, NegativeSdIsRefusedBeforeAnythingIsWritten)
{
    Column(2, {1, 2, 3});
    Column(3, {0.1, -0.2, 0.3});
    Pairs("2", "3")->Command1_Click();
    EXPECT_EQ(Messages(),
              " Negative SD value(s): No analysis \nSD values from Data Column No.: column 3, row 2 holds -0.2, below 0.");
    EXPECT_TRUE(Cell(1, 2).isEmpty());
    EXPECT_FALSE(Shown("frmPrecPlot1"));
    EXPECT_FALSE(Shown("frmPrecPlot2"));
}

TEST_F(PrecisionProfileRunTest, PairsReadingFailures)
{
    struct Case {
        const char* what;
        std::vector<const char*> sds;
        const char* message;
    };
    const Case cases[] = {
        {"SD column empty", {},
         " Sample size < 1: No analysis \nSD values from Data Column No.: column 3 holds no values."},
        {"a text among the SDs", {"0.1", "abc"},
         "Error occurred in Precision Profile analysis\nColumn 3, row 2: \"abc\" is not a number."},
    };
    for (const Case& c : cases) {
        Dialogs().ClearShown();
        Worksheet()->ClearAll();
        Column(2, {1, 2});
        for (std::size_t i = 0; i < c.sds.size(); ++i)
            Worksheet()->SetCellText(3, static_cast<int>(i) + 2, c.sds[i]);
        Pairs("2", "3")->Command1_Click();
        EXPECT_EQ(Messages(), c.message) << c.what;
        EXPECT_TRUE(Cell(1, 2).isEmpty()) << c.what;
    }
}

TEST_F(PrecisionProfileRunTest, RawDemonstrationSetInBothCurveModes)
{
    LoadDemoPrecisionProfile();
    Dialogs().ClearShown();
    PrecisionProfileDialog* d = Raw("2", "4");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(1, 2), "  Precision Profile from raw data");
    EXPECT_EQ(Cell(2, 6), "3");
    EXPECT_EQ(Cell(4, 7), "     N  ");
    const double mean[] = {1.0175, 5.26, 10.95};
    const double cv[] = {17.106807925778032, 12.936141320307229, 12.841179177418692};
    const char* n[] = {"6", "5", "8"};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(Value(1, 8 + j), mean[j - 1], 1e-12);
        EXPECT_NEAR(Value(3, 8 + j), cv[j - 1], 1e-11);
        EXPECT_EQ(Cell(4, 8 + j), n[j - 1]);
    }
    EXPECT_EQ(Cell(3, 9), "17.1068");
    EXPECT_EQ(Cell(1, 13), "No outliers identified");
    EXPECT_EQ(Cell(2, 13), "Outlier limit (SDs)");
    EXPECT_EQ(Cell(3, 13), "4");
    EXPECT_TRUE(Shown("frmPrecPlot1"));
    EXPECT_TRUE(Shown("frmPrecPlot2"));
    ChartData& lines = Data("frmPrecPlot2");
    ASSERT_EQ(lines.NumPoints(1), 3);
    EXPECT_NEAR(lines.Y(1, 1), cv[0], 1e-11);
    EXPECT_EQ(PlotChart("frmPrecPlot2").ChartGroups(1).Styles(1).Symbol().Shape(), int(kShapeCircle));

    // Spline: 100 points from the lowest to the highest level.
    Dialogs().ClearShown();
    d->Show();
    SetOptionValue(d, "Option4", true);
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    for (const char* w : {"frmPrecPlot1", "frmPrecPlot2"}) {
        ChartData& curve = Data(w);
        ASSERT_EQ(curve.NumPoints(1), 100) << w;
        EXPECT_NEAR(curve.X(1, 1), 1.0175, 1e-12) << w;
        EXPECT_NEAR(curve.X(1, 100), 10.95, 1e-12) << w;
    }
    EXPECT_NEAR(Data("frmPrecPlot2").Y(1, 100), cv[2], 1e-10);
    // The circles of the straight-lines run do not mark the curve points.
    EXPECT_EQ(PlotChart("frmPrecPlot2").ChartGroups(1).Styles(1).Symbol().Shape(), int(kShapeNone));
    EXPECT_EQ(PlotChart("frmPrecPlot2").ChartGroups(1).Styles(1).Line().Pattern(), int(kPatternSolid));
}

TEST_F(PrecisionProfileRunTest, RawOutlierReportAndNotDeterminedMean)
{
    Column(3, {1, 2, 3});
    Column(4, {10, 10, 10, 10, 10, 10, 10, 10, 50});
    Raw("3", "4", "2")->Command1_Click();
    EXPECT_EQ(Messages(), "");
    // Two levels: the report starts at row 12; rows 12 and 13 stay empty.
    EXPECT_TRUE(Cell(1, 12).isEmpty());
    EXPECT_TRUE(Cell(1, 13).isEmpty());
    EXPECT_EQ(Cell(1, 14), "Outlier(s) in Col. no.:");
    EXPECT_EQ(Cell(2, 14), "4");
    EXPECT_EQ(Cell(1, 15), "Outlier limit (SDs)");
    EXPECT_EQ(Cell(2, 15), "2");
    EXPECT_NEAR(Value(1, 10), 14.444444444444445, 1e-12);

    Dialogs().ClearShown();
    Worksheet()->ClearAll();
    Column(3, {-1, 1, -1, 1});
    Column(4, {5, 5, 5});
    Raw("3", "4", "2.5")->Command1_Click();
    // One failure, one box: the stop after the SD plot, naming the level
    // whose mean is 0 (the screen's note of column 4 gives way to it).
    EXPECT_EQ(Messages(), "No CV% Precision Plot because of occurrence of n. d. values\nColumn 3: the mean of its "
                          "values is 0, so its CV% (100 SD / mean) is not determinable.");
    EXPECT_EQ(Cell(3, 9), "n.d.");
    EXPECT_EQ(Cell(2, 10), "0.0000");
    EXPECT_EQ(Cell(3, 10), "0.0000");
    EXPECT_EQ(Cell(1, 12), "No outliers identified");
    EXPECT_EQ(Cell(3, 12), "2.5");
    EXPECT_EQ(Results()->RunPlots(), QStringList{"frmPrecPlot1"});
}

TEST_F(PrecisionProfileRunTest, RawStops)
{
    struct Case {
        const char* what;
        const char* first;
        const char* last;
        const char* message;
    };
    const Case cases[] = {
        {"first after last", "7", "5",
         "Incompatible column selection(s)\nThe first column (7) comes after the last (5)."},
        {"columns 29 to 31", "29", "31",
         "Selected column no. < 1 or > 30!\nData Column No. (last): \"31\" lies outside 1 to 30."},
        {"a column of one value", "2", "3",
         " Sample size < 2: No analysis \nColumn 3 has 1 value; at least 2 are needed."},
        {"an empty column inside", "4", "5", " Sample size < 2: No analysis \nColumn 4 holds no values."},
    };
    for (const Case& c : cases) {
        Dialogs().ClearShown();
        Worksheet()->ClearAll();
        Column(2, {1, 2, 3});
        Column(3, {4});
        Raw(c.first, c.last)->Command1_Click();
        EXPECT_EQ(Messages(), c.message) << c.what;
        // Stopped before its first figure: no window.
        EXPECT_FALSE(Shown("frmMethPrecProf")) << c.what;
        EXPECT_TRUE(Cell(1, 2).isEmpty()) << c.what;
        EXPECT_FALSE(Shown("frmPrecPlot1")) << c.what;
    }
    // Columns 28 to 30 are accepted.
    Dialogs().ClearShown();
    for (int c = 28; c <= 30; ++c)
        Column(c, {1.0 * c, 1.5 * c});
    Raw("28", "30")->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(2, 6), "3");
}

TEST_F(PrecisionProfileRunTest, EqualLevelsInSplineModeStopWithoutCvPlot)
{
    Column(2, {5, 5, 9});
    Column(3, {0.5, 0.6, 0.8});
    PrecisionProfileDialog* d = Pairs("2", "3");
    SetOptionValue(d, "Option4", true);
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error occurred in Precision Profile analysis");
    // The table stands; no plot window is shown.
    EXPECT_EQ(Cell(2, 6), "3");
    EXPECT_FALSE(Shown("frmPrecPlot1"));
    EXPECT_FALSE(Shown("frmPrecPlot2"));
    EXPECT_EQ(Data("frmPrecPlot2").NumSeries(), 0);
}

} // namespace
} // namespace vq
