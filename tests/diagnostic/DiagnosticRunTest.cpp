// The runs of both diagnostic-test dialogs: their tables, charts, markers
// and window sets. Figures of the demonstration data sets:
// tests/diagnostic/calc/ref/roc_reference.R.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "diagnostic/DiagnosticComparisonDialog.h"
#include "diagnostic/DiagnosticPlots.h"
#include "diagnostic/DiagnosticTestDialog.h"
#include "diagnostic/calc/FrequencyPolygons.h"
#include "diagnostic/calc/RocCurve.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

class DiagnosticRunTest : public test::RunTest {
protected:
    static DiagnosticTestDialog* Single()
    {
        auto* d = Forms::Get<DiagnosticTestDialog>();
        d->Show();
        return d;
    }
    static DiagnosticComparisonDialog* Comparison()
    {
        auto* d = Forms::Get<DiagnosticComparisonDialog>();
        d->Show();
        return d;
    }
    static ResultsWindow* Results() { return RunTest::Results("frmDiaDisplay"); }
    static QString Cell(int col, int row) { return RunTest::Cell("frmDiaDisplay", col, row); }
    static double Value(int col, int row) { return RunTest::Value("frmDiaDisplay", col, row); }
    static Chart2D& Chart() { return PlotChart("frmDiaPlot"); }
    // A run of the ROC curve with the SE of its area on the demonstration set.
    static DiagnosticTestDialog* RunRocWithStandardError()
    {
        LoadDemoDiaTestSingle();
        DiagnosticTestDialog* d = Single();
        SetOptionValue(d, "Option2", true);
        SetCheckValue(d, "Check1", kChecked);
        d->Command1_Click();
        return d;
    }
};

TEST_F(DiagnosticRunTest, SpecificityAndSensitivityOfTheDemoSet)
{
    LoadDemoDiaTestSingle();
    DiagnosticTestDialog* d = Single();
    d->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Results()->Visible());
    EXPECT_FALSE(d->Visible());
    EXPECT_EQ(ControlText(Results(), "Text1"), "1");
    EXPECT_EQ(Cell(1, 2), " Specificity and sensitivity of diagnostic test");
    EXPECT_EQ(Cell(2, 3), "Demo Single Diagnostic Test");
    EXPECT_EQ(Cell(2, 6), "2");
    EXPECT_EQ(Cell(1, 7), "  Variable name for first group:");
    EXPECT_EQ(Cell(2, 7), "Non-dis.");
    EXPECT_EQ(Cell(2, 8), "25");
    EXPECT_EQ(Cell(2, 10), "Diseased");
    EXPECT_NEAR(Value(2, 12), 19.25, 1e-6);
    EXPECT_EQ(Cell(1, 13), "(User-specified percentile as cut-off)");
    EXPECT_NEAR(Value(2, 14), 0.92, 1e-12);
    EXPECT_NEAR(Value(3, 14), 0.05425863987, 1e-10);
    EXPECT_NEAR(Value(2, 16), 0.48, 1e-12);
    EXPECT_NEAR(Value(3, 16), 0.09991996797, 1e-10);
    EXPECT_EQ(Value(3, 15), 1.0);
    // The groups are kept sorted; the worksheet is not.
    EXPECT_TRUE(std::is_sorted(d->healthy.values.begin() + 1, d->healthy.values.end()));
    EXPECT_EQ(Worksheet()->CellText(2, 2), "2.521");
    EXPECT_EQ(Worksheet()->CellText(2, 3), "3.341");
    // The polygons and the dotted cut-off.
    EXPECT_TRUE(Shown("frmDiaPlot"));
    ChartData& data = Chart().ChartGroups(1).Data();
    ASSERT_EQ(data.NumSeries(), 3);
    EXPECT_EQ(data.NumPoints(3), 2);
    EXPECT_NEAR(data.X(3, 1), 19.25, 1e-6);
    EXPECT_EQ(data.Y(3, 2), 0.25);
    EXPECT_EQ(Chart().ChartGroups(1).Styles(3).Line().Pattern(), 5);
}

TEST_F(DiagnosticRunTest, RocWithStandardErrorThenPolygonsGetTheirCaptionBack)
{
    DiagnosticTestDialog* d = RunRocWithStandardError();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Results());
    EXPECT_EQ(Cell(1, 2), "  ROC-Curve results for diagnostic test");
    EXPECT_EQ(Cell(1, 5), "  Analyte: ");
    EXPECT_NEAR(Value(2, 12), 0.888, 1e-6);
    EXPECT_NEAR(Value(2, 13), 0.04408091293, 1e-6);
    EXPECT_NEAR(Value(2, 14), 0.79937973264, 2e-6);
    EXPECT_NEAR(Value(3, 14), 0.97662026736, 2e-6);
    PlotWindow* plot = &LoadPlotWindow("frmDiaPlot");
    EXPECT_EQ(plot->Caption(), "ROC-curve");
    EXPECT_EQ(Chart().Axis("X").Title(), "1-Specificity");
    ChartData& data = Chart().ChartGroups(1).Data();
    ASSERT_EQ(data.NumSeries(), 1);
    ASSERT_EQ(data.NumPoints(1), 50);
    EXPECT_EQ(data.X(1, 1), 1.0);
    EXPECT_EQ(data.Y(1, 1), 1.0);

    // The next run of the polygons in the same plot window.
    d->Show();
    SetOptionValue(d, "Option1", true);
    d->Command1_Click();
    EXPECT_EQ(LoadPlotWindow("frmDiaPlot").Caption(), "Frequency polygon plots of healthy and diseased values");
    EXPECT_EQ(Chart().Axis("X").Title(), "Value");
    EXPECT_EQ(Chart().Axis("Y").Title(), "Rel. Frequency");
    EXPECT_TRUE(Chart().Legend().IsShowing());
    EXPECT_EQ(Chart().ChartGroups(1).Data().NumSeries(), 3);
}

// The standard error's resamples run under the progress dialog: a Cancel
// stops the run before its first figure, as a refusal does (no box, the
// dialog stays, the earlier run's results and curve stay as they were). The
// scripted dialog cancels at the first report. Run again, it goes through.
TEST_F(DiagnosticRunTest, ACancelledStandardErrorLeavesTheWindowsAsTheyWere)
{
    DiagnosticTestDialog* d = RunRocWithStandardError();
    ASSERT_TRUE(Results());
    ResultsWindow* earlier = Results();
    const QStringList before = ShownRun("frmDiaDisplay", {"frmDiaPlot"});
    EXPECT_NEAR(Value(2, 13), 0.04408091293, 1e-6);
    // Other diseased values: a run that went through would change the figures.
    Column(3, Range(30, 59), "Diseased");
    Dialogs().ClearShown();
    Dialogs().Queue("Cancel at 10%");
    d->Show();
    d->Command1_Click();
    ExpectCancelledInItsProgress(d);
    EXPECT_EQ(Results(), earlier);
    EXPECT_EQ(ShownRun("frmDiaDisplay", {"frmDiaPlot"}), before);

    Dialogs().ClearShown();
    d->Command1_Click();
    ExpectCompletedInItsProgress();
    EXPECT_FALSE(d->Visible());
    EXPECT_NE(ShownRun("frmDiaDisplay", {"frmDiaPlot"}), before);
}

TEST_F(DiagnosticRunTest, NineValuesStopBeforeTheDiseasedColumnIsRead)
{
    Column(2, Range(1, 9));
    Column(3, Range(11, 25));
    DiagnosticTestDialog* d = Single();
    d->Command1_Click();
    EXPECT_EQ(Messages(), " N in group(s) < 10: No diagnostic test evaluation \nFirst Sample: column 2 has 9 values; "
                          "at least 10 are needed.");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Results() && Results()->Visible());
    EXPECT_EQ(d->diseased.count, 0);
    Dialogs().ClearShown();
    Column(2, Range(1, 10));
    SetControlText(d, "Text2", "x");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error\nSecond Sample: \"x\" is not a number.");
}

TEST_F(DiagnosticRunTest, ConstantNonDiseasedGroupShowsResultsWithoutThePlot)
{
    Column(2, std::vector<double>(10, 4.0));
    Column(3, Range(11, 25));
    DiagnosticTestDialog* d = Single();
    d->Command1_Click();
    // The run goes on without the plot: a note.
    EXPECT_EQ(Messages(),
              "Left out: the frequency polygons.\nFirst Sample: every value of column 2 is 4: the classes have no width.");
    EXPECT_EQ(Dialogs().Shown().back().style, vbOKOnly + vbInformation);
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Results()->Visible());
    EXPECT_FALSE(d->Visible());
    EXPECT_FALSE(Shown("frmDiaPlot"));
    EXPECT_NEAR(Value(2, 12), 4, 1e-12);
}

// A group of values equal as typed gives a complete ROC curve: no note.
TEST_F(DiagnosticRunTest, RocOfAGroupOfEqualValuesLeavesNothingOut)
{
    Column(2, std::vector<double>(10, 7.25));
    Column(3, Range(11, 25));
    DiagnosticTestDialog* d = Single();
    SetOptionValue(d, "Option2", true);
    SetOptionValue(d, "Option1", false);
    d->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Results()->Visible());
    EXPECT_NEAR(Value(2, 12), 1.0, 1e-7);
}

// Values above 1e7 apart by hundredths, which single precision holds as one:
// the ROC evaluation names them as the cut-off evaluation does, and the
// area is that of the values as held (every diseased value above them).
TEST_F(DiagnosticRunTest, RocNamesAGroupThatSinglePrecisionMakesEqual)
{
    std::vector<double> healthy, diseased;
    for (int i = 1; i <= 10; ++i)
        healthy.push_back(1e7 + 0.04 * i);
    for (int i = 11; i <= 25; ++i)
        diseased.push_back(1e7 + i);
    Column(2, healthy);
    Column(3, diseased);
    for (const bool roc : {false, true}) {
        SCOPED_TRACE(roc);
        Dialogs().ClearShown();
        DiagnosticTestDialog* d = Single();
        SetOptionValue(d, "Option2", roc);
        SetOptionValue(d, "Option1", !roc);
        d->Command1_Click();
        const QString cause = "First Sample: the values of column 2 differ, but the single precision the analysis "
                              "computes in holds every one as 1E+07";
        EXPECT_EQ(Messages(), roc ? "Left out: the order among the values of the first sample, which differ only "
                                    "beyond single precision.\n" + cause + "."
                                  : "Left out: the frequency polygons.\n" + cause + ": the classes have no width.");
        EXPECT_EQ(Dialogs().Shown().back().style, vbOKOnly + vbInformation);
        ASSERT_TRUE(Results());
        if (roc) {
            EXPECT_NEAR(Value(2, 12), 1.0, 1e-7);
        }
    }
}

// Ten non-diseased values give the percentiles 50/10 = 5 to 95 (ranks 1 to
// 10): one beyond them is refused before the first figure with that range,
// the earlier run's windows as they were; the bounds themselves run.
TEST_F(DiagnosticRunTest, PercentileCutoffOutsideTheRanksIsRefusedWithItsRange)
{
    const char* const first = "Specified percentile as cut-off could not be computed because too extreme in relation to "
                              "sample size";
    Column(2, Range(1, 10));
    Column(3, Range(11, 25));
    DiagnosticTestDialog* d = Single();
    SetControlText(d, "Text4", "4");
    d->Command1_Click();
    EXPECT_EQ(Messages(), QString(first) + "\nCut off as percentile of first sample: \"4\" lies outside 5 to 95, the "
                                           "percentiles the 10 values of First Sample (column 2) give (50/n to 100 - "
                                           "50/n).");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Results());

    SetControlText(d, "Text4", "50");
    Dialogs().ClearShown();
    d->Command1_Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    const QStringList before = ShownRun("frmDiaDisplay", {"frmDiaPlot"});
    for (const char* typed : {"4.999", "95.001", "0.5"}) {
        SCOPED_TRACE(typed);
        d = Single();
        SetControlText(d, "Text4", typed);
        Dialogs().ClearShown();
        d->Command1_Click();
        EXPECT_EQ(Messages(), QString(first) + "\nCut off as percentile of first sample: \"" + typed +
                                  "\" lies outside 5 to 95, the percentiles the 10 values of First Sample (column 2) "
                                  "give (50/n to 100 - 50/n).");
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(ShownRun("frmDiaDisplay", {"frmDiaPlot"}), before);
    }
    // The bounds: the smallest and the largest non-diseased value.
    for (const auto& [typed, cutoff] : {std::pair{"5", 1.0}, std::pair{"95", 10.0}}) {
        SCOPED_TRACE(typed);
        d = Single();
        SetControlText(d, "Text4", typed);
        Dialogs().ClearShown();
        d->Command1_Click();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
        EXPECT_DOUBLE_EQ(Value(2, 12), cutoff);
    }
}

// Classes typed for the non-diseased group (range 9) set the width of the
// diseased group's (range 90): k classes give it Int(90 / (9 / k)), so 3277
// give 32770 and 3276 give 32759, within 32767. More than these data allow
// is refused before the first figure with the most they allow, the earlier
// run's windows as they were.
TEST_F(DiagnosticRunTest, ClassesBeyondWhatTheDataAllowAreRefusedWithTheMost)
{
    Column(2, Range(1, 10));
    Column(3, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    DiagnosticTestDialog* d = Single();
    SetControlText(d, "Text4", "50");
    d->Command1_Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    const QStringList before = ShownRun("frmDiaDisplay", {"frmDiaPlot"});
    ASSERT_TRUE(Shown("frmDiaPlot"));

    d = Single();
    SetOptionValue(d, "Option8", true);
    SetControlText(d, "Text5", "3277");
    Dialogs().ClearShown();
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error\nClass divisions in plot, user-specified No. in non-diseased group: \"3277\" would "
                          "give the diseased group 32770 classes of the same width, more than 32767; at most 3276 keep "
                          "it within 32767.");
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(ShownRun("frmDiaDisplay", {"frmDiaPlot"}), before);

    SetControlText(d, "Text5", "3276");
    Dialogs().ClearShown();
    d->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    EXPECT_FALSE(d->Visible());
    ASSERT_TRUE(Shown("frmDiaPlot"));
    EXPECT_EQ(Chart().ChartGroups(1).Data().NumPoints(1), 3276 + 2);
    EXPECT_EQ(Chart().ChartGroups(1).Data().NumPoints(2), 32759 + 2);
}

// A diseased value so far out that no number of classes keeps its group
// within 32767: nothing to refuse, the run goes on without the polygons and
// says so in a note naming the box.
TEST_F(DiagnosticRunTest, ClassesNoNumberCouldKeepLeaveOutThePolygons)
{
    Column(2, Range(1, 10));
    Column(3, {11, 12, 13, 14, 15, 16, 17, 18, 19, 3.4e38});
    DiagnosticTestDialog* d = Single();
    SetControlText(d, "Text4", "50");
    SetOptionValue(d, "Option8", true);
    SetControlText(d, "Text5", "8");
    d->Command1_Click();
    const QString note = Messages();
    EXPECT_TRUE(note.startsWith("Left out: the frequency polygons.\nClass divisions in plot, user-specified No. in "
                                "non-diseased group: \"8\" would give the diseased group "))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(" classes of the same width, more than 32767.")) << note.toStdString();
    EXPECT_EQ(Dialogs().Shown().size(), 1);
    EXPECT_EQ(Dialogs().Shown().back().style, vbOKOnly + vbInformation);
    EXPECT_FALSE(d->Visible());
    EXPECT_TRUE(Shown("frmDiaDisplay"));
    EXPECT_FALSE(Shown("frmDiaPlot"));
}

TEST_F(DiagnosticRunTest, ComparisonOfTheDemoSetAfterASingleTestRun)
{
    LoadDemoDiaTestPaired();
    Column(7, Range(1, 10));
    Column(8, Range(11, 25));
    DiagnosticTestDialog* single = Single();
    SetControlText(single, "Text1", "7");
    SetControlText(single, "Text2", "8");
    single->Command1_Click();
    ASSERT_TRUE(Results());

    DiagnosticComparisonDialog* d = Comparison();
    SetCheckValue(d, "Check1", kChecked);
    d->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Results());
    EXPECT_EQ(ControlText(Results(), "Text1"), "2");
    EXPECT_EQ(Cell(1, 2), "  ROC-Curve results for two diagnostic tests");
    EXPECT_EQ(Cell(1, 5), "  Diagnostic test 1 (blue curve): ");
    EXPECT_EQ(Cell(2, 8), "Non-dis. 1");
    EXPECT_NEAR(Value(2, 14), 0.8752, 1e-6);
    EXPECT_NEAR(Value(2, 23), 0.936, 1e-6);
    EXPECT_NEAR(Value(2, 24), 0.0608, 1e-6);
    EXPECT_NEAR(Value(2, 25), 0.02505876661, 1e-6);
    EXPECT_NEAR(Value(2, 26), 0.0104218556, 2e-6);
    EXPECT_NEAR(Value(3, 26), 0.1111781444, 2e-6);
    EXPECT_EQ(LoadPlotWindow("frmDiaPlot").Caption(), "Comparison of ROC-curves");
    ChartData& data = Chart().ChartGroups(1).Data();
    ASSERT_EQ(data.NumSeries(), 2);
    EXPECT_EQ(data.NumPoints(1), 50);
    EXPECT_EQ(data.NumPoints(2), 50);
    // The legend names the tests as the results grid does, not by the
    // worksheet's column names ("Non-dis 2").
    EXPECT_TRUE(Chart().Legend().IsShowing());
    EXPECT_EQ(Chart().ChartGroups(1).SeriesLabel(1), QString("Diagnostic test 1"));
    EXPECT_EQ(Chart().ChartGroups(1).SeriesLabel(2), QString("Diagnostic test 2"));
}

TEST_F(DiagnosticRunTest, ClosingTheResultsUnloadsTheDialogNamedByTheMarker)
{
    LoadDemoDiaTestPaired();
    Single()->Command1_Click();
    DiagnosticComparisonDialog* d = Comparison();
    d->Command1_Click();
    ASSERT_TRUE(Results());
    ASSERT_TRUE(Forms::Unload(Results()));
    EXPECT_FALSE(Forms::Find("frmDiaComp"));
    EXPECT_FALSE(Forms::Find("frmDiaPlot"));
    EXPECT_TRUE(Forms::Find("frmDia"));
}

TEST_F(DiagnosticRunTest, PairedStandardErrorRefusals)
{
    LoadDemoDiaTestPaired();
    Column(6, Range(1, 24), "Short");
    DiagnosticComparisonDialog* d = Comparison();
    SetControlText(d, "Text4", "6");
    SetCheckValue(d, "Check1", kChecked);
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Paired ROC-Curve comparison can not be performed because of unequal sample sizes");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Results());
    // Without the standard error unequal sizes are compared.
    Dialogs().ClearShown();
    SetCheckValue(d, "Check1", kUnchecked);
    d->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Cell(1, 25).isEmpty());
}

TEST_F(DiagnosticRunTest, RocCurveDrawsNPointsWithoutTheLast)
{
    const std::vector<float> h{0, 1, 2, 3}, d{0, 2, 4};
    RocCurve curve;
    ASSERT_TRUE(BuildRocCurve(3, h, 2, d, curve));
    PlotRocCurve(curve);
    ChartData& data = Chart().ChartGroups(1).Data();
    ASSERT_EQ(data.NumSeries(), 1);
    ASSERT_EQ(data.NumPoints(1), 5);
    const double x[] = {1, 2.0 / 3, 1.0 / 3, 1.0 / 3, 0}, y[] = {1, 1, 0.5, 0.5, 0.5};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(data.X(1, i), x[i - 1], 1e-7) << i;
        EXPECT_NEAR(data.Y(1, i), y[i - 1], 1e-7) << i;
    }
    EXPECT_EQ(Chart().Axis("Y").Title(), "Sensitivity");
    EXPECT_FALSE(Chart().Legend().IsShowing());
}

TEST_F(DiagnosticRunTest, PolygonsAndTheDottedCutoffLine)
{
    std::vector<float> h{0}, d{0};
    for (int v = 1; v <= 10; ++v)
        h.push_back(static_cast<float>(v));
    for (int v = 11; v <= 25; ++v)
        d.push_back(static_cast<float>(v));
    FrequencyPolygonPair p;
    ASSERT_TRUE(BuildFrequencyPolygons(10, h, 15, d, {true, std::nullopt, {}}, p));
    PlotFrequencyPolygons(p, 9.5);
    // The legend names both groups and the cut-off line as the results grid
    // does; the axes say what they show.
    EXPECT_TRUE(Chart().Legend().IsShowing());
    EXPECT_EQ(Chart().ChartGroups(1).SeriesLabel(1), QString("Non-diseased group"));
    EXPECT_EQ(Chart().ChartGroups(1).SeriesLabel(2), QString("Diseased group"));
    EXPECT_EQ(Chart().ChartGroups(1).SeriesLabel(3), QString("Cut-Off value"));
    EXPECT_EQ(Chart().Axis("X").Title(), QString("Value"));
    EXPECT_EQ(Chart().Axis("Y").Title(), QString("Rel. Frequency"));
    ChartData& data = Chart().ChartGroups(1).Data();
    ASSERT_EQ(data.NumSeries(), 3);
    ASSERT_EQ(data.NumPoints(1), 4);
    ASSERT_EQ(data.NumPoints(2), 5);
    EXPECT_EQ(data.X(1, 2), 3.25);
    EXPECT_EQ(data.Y(1, 2), 0.5);
    EXPECT_NEAR(data.X(2, 4), 22.667, 1e-3);
    EXPECT_EQ(data.X(3, 1), 9.5);
    EXPECT_EQ(data.Y(3, 1), 0.0);
    EXPECT_EQ(data.X(3, 2), 9.5);
    EXPECT_EQ(data.Y(3, 2), 0.25);
    EXPECT_EQ(Chart().ChartGroups(1).Styles(3).Line().Pattern(), 5);
    EXPECT_EQ(Chart().ChartGroups(1).Styles(1).Line().Pattern(), kPatternSolid);
}

} // namespace
} // namespace vq
