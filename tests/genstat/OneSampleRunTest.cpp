// The one-sample and several-samples runs, their window sets and charts.
// Figures by hand: 1..10 has SD 3.0277, default classes k = 2 of width 4.5
// with 5 values each; 1, 2, 3, 4, 100 has mean 22 and SD 43.6177.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "genstat/OneSampleDialog.h"
#include "genstat/SeveralSamplesDialog.h"
#include "genstat/TwoSamplesDialog.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QLabel>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

class GeneralStatisticsRunTest : public test::RunTest {
protected:
    static std::vector<double> OneTo(int n) { return Range(1, n); }
    static OneSampleDialog* OneSample()
    {
        auto* d = Forms::Get<OneSampleDialog>();
        d->Show();
        return d;
    }
    // A run of 1..20 with the percentiles, the second the 25th with its
    // bootstrap SE.
    static OneSampleDialog* RunWithBootstrapOfThe25th()
    {
        Column(2, OneTo(20));
        OneSampleDialog* d = OneSample();
        SetCheckValue(d, "Check1", 1);
        SetControlText(d, "Text3", "25");
        SetCheckValue(d, "Check5", 1);
        d->Command1_Click();
        return d;
    }
};

TEST_F(GeneralStatisticsRunTest, OneSampleRunWritesTheTableAndShowsItsSet)
{
    Column(2, OneTo(10));
    OneSampleDialog* d = OneSample();
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Results("frmGenSDisplay"));
    EXPECT_TRUE(Results("frmGenSDisplay")->Visible());
    EXPECT_FALSE(d->Visible());
    EXPECT_EQ(Cell("frmGenSDisplay", 1, 2), "  General statistics - one sample");
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 4), "Value");
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 5), "10");
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 6), 1);
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 7), 10);
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 8), 5.5);
    EXPECT_NEAR(Value("frmGenSDisplay", 2, 10), 3.0276504, 1e-7);
    EXPECT_EQ(Cell("frmGenSDisplay", 1, 18), "  No outliers  ");
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 19), "4");
    EXPECT_TRUE(Cell("frmGenSDisplay", 1, 27).isEmpty());
    for (const char* w : {"frmDotplot", "frmHistoAbsPlot", "frmHistoPlot", "frmCumGauss"})
        EXPECT_TRUE(Shown(w)) << w;

    // The absolute histogram: two classes of 5 values each.
    ChartData& abs = Data("frmHistoAbsPlot");
    ASSERT_EQ(abs.NumSeries(), 1);
    ASSERT_EQ(abs.NumPoints(1), 8);
    EXPECT_DOUBLE_EQ(abs.Y(1, 2), 5);
    EXPECT_DOUBLE_EQ(abs.X(1, 3), 5.5);
    EXPECT_DOUBLE_EQ(abs.Y(1, 6), 5);
    EXPECT_EQ(PlotChart("frmHistoAbsPlot").Axis("Y").Title(), "No.");
    // The plain relative histogram: the outline and the curve, 50th point
    // at (5.5, 4.5 * 0.39894228 / 3.0277).
    ChartData& rel = Data("frmHistoPlot");
    ASSERT_EQ(rel.NumSeries(), 2);
    EXPECT_NEAR(rel.X(2, 50), 5.5, 1e-12);
    EXPECT_NEAR(rel.Y(2, 50), 0.5929, 5e-5);
    // Both histograms' x axes are named by the sample's column ("Value").
    EXPECT_EQ(PlotChart("frmHistoPlot").Axis("X").Title(), "Value");
    EXPECT_EQ(PlotChart("frmHistoAbsPlot").Axis("X").Title(), "Value");
    // The dot plot: ten values in ten classes at 5, the median bar.
    ChartData& dots = Data("frmDotplot");
    ASSERT_EQ(dots.NumSeries(), 2);
    EXPECT_DOUBLE_EQ(dots.X(1, 1), 5);
    EXPECT_DOUBLE_EQ(dots.Y(1, 1), 1);
    EXPECT_DOUBLE_EQ(dots.X(2, 1), 4.75);
    EXPECT_DOUBLE_EQ(dots.Y(2, 2), 5.5);
}

TEST_F(GeneralStatisticsRunTest, PercentileBlockAndMarks)
{
    OneSampleDialog* d = RunWithBootstrapOfThe25th();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Cell("frmGenSDisplay", 1, 27), "  Display of percentiles (nonparametric)");
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 28), 2.5);
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 36), 18.5);
    EXPECT_TRUE(Cell("frmGenSDisplay", 1, 37).isEmpty());
    EXPECT_EQ(Cell("frmGenSDisplay", 1, 41), "  User-specified percentile:");
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 42), "25");
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 43), 5.5);
    EXPECT_NEAR(Value("frmGenSDisplay", 2, 44), 1.842757, 5e-7);
    EXPECT_EQ(d->UserPercentile2Valid, 1);
    // The second percentile's mark: 5.5 -+ t(19) SE, t = 2.093.
    ChartData& rel = Data("frmHistoPlot");
    ASSERT_EQ(rel.NumSeries(), 3);
    ASSERT_EQ(rel.NumPoints(1), 9);
    EXPECT_DOUBLE_EQ(rel.X(1, 4), 5.5);
    EXPECT_DOUBLE_EQ(rel.Y(1, 5), 0.025);
    EXPECT_NEAR(rel.X(1, 1), 5.5 - 2.093 * 1.842757, 1e-5);
    EXPECT_EQ(PlotChart("frmHistoPlot").Axis("X").Title(), "Value"); // the column's name
}

// The percentiles' bootstrap SEs run under the progress dialog: a Cancel
// stops the run before its first figure, as a refusal does (no box, the
// dialog stays, the earlier run's results and plots stay as they were). The
// scripted dialog cancels at the first report. Run again, it goes through;
// without a bootstrap SE no progress dialog shows.
TEST_F(GeneralStatisticsRunTest, ACancelledBootstrapLeavesTheWindowsAsTheyWere)
{
    const std::vector<const char*> plots = {"frmDotplot", "frmHistoAbsPlot", "frmHistoPlot", "frmCumGauss"};
    OneSampleDialog* d = RunWithBootstrapOfThe25th();
    ASSERT_TRUE(Results("frmGenSDisplay"));
    EXPECT_NEAR(Value("frmGenSDisplay", 2, 44), 1.842757, 5e-7);
    ResultsWindow* earlier = Results("frmGenSDisplay");
    const QStringList before = ShownRun("frmGenSDisplay", plots);
    // Other values: a run that went through would change the figures.
    Column(2, OneTo(30));
    Dialogs().ClearShown();
    Dialogs().Queue("Cancel at 10%");
    d = OneSample();
    d->Command1_Click();
    ExpectCancelledInItsProgress(d);
    EXPECT_EQ(Results("frmGenSDisplay"), earlier);
    EXPECT_EQ(ShownRun("frmGenSDisplay", plots), before);

    Dialogs().ClearShown();
    d->Command1_Click();
    ExpectCompletedInItsProgress();
    EXPECT_FALSE(d->Visible());
    EXPECT_NE(ShownRun("frmGenSDisplay", plots), before);
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 43), 8); // 25th of 1..30: rank 8

    Dialogs().ClearShown();
    d = OneSample();
    SetCheckValue(d, "Check5", 0);
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    EXPECT_TRUE(Dialogs().Progresses().empty());
}

// Values from 1e300 to 1.2e301: beyond single precision, refused as they
// are read. One message names the first such cell; no window, no figure.
TEST_F(GeneralStatisticsRunTest, ValueBeyondSinglePrecisionStopsWithOneMessage)
{
    TextColumn(2, "Value", {"1e300", "2e300", "5e300", "1.2e301"});
    OneSampleDialog* d = OneSample();
    d->Command1_Click();
    ASSERT_EQ(Dialogs().Messages().size(), 1) << Messages().toStdString();
    EXPECT_EQ(Messages(), "Error\nColumn 2, row 1: 1e300 is beyond single precision (up to about 3.4E+38).");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Shown("frmGenSDisplay"));

    // Within single precision the run goes on; its figures show in
    // scientific form, not as 38-digit texts.
    Dialogs().ClearShown();
    Column(2, {1e37, 1e37, 3e37, 3e37});
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Shown("frmGenSDisplay"));
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 9), "2.0000E+37"); // the mean
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 10), "1.1547E+37"); // the SD, 1e37 sqrt(4 / 3)
}

TEST_F(GeneralStatisticsRunTest, RefusalsShowNoWindow)
{
    Column(2, {1, 2});
    OneSampleDialog* d = OneSample();
    d->Command1_Click();
    EXPECT_EQ(Messages(), " N < 3: No General Statistics! \nSelect Data Column No.: column 2 has 2 values; at least 3 "
                          "are needed.");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Shown("frmGenSDisplay"));

    // Four values with the percentiles: refused before the first figure.
    Dialogs().ClearShown();
    Column(2, {1, 2, 3, 4});
    SetCheckValue(d, "Check1", 1);
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error\nSelect Data Column No.: column 2 has 4 values; the 10- to 90-percentiles need at "
                          "least 5.");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Shown("frmGenSDisplay"));
    EXPECT_FALSE(Shown("frmDotplot"));

    Dialogs().ClearShown();
    SetCheckValue(d, "Check1", 0);
    SetControlText(d, "Text4", "abc");
    d->Command1_Click();
    // Refused at OK, one box naming the box.
    EXPECT_EQ(Messages(), "Error General Statistics Section\nOutlier limit (SD)  (assuming normality): \"abc\" is not a number.");
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(Shown("frmGenSDisplay"));
}

// Three or four values cannot give the 10- to 90-percentiles (the
// 90-percentile's rank 0.9 n + 0.5 is 3.2 or 4.1): refused before the first
// figure, the earlier run's table and plots as they were; five values run.
TEST_F(GeneralStatisticsRunTest, PercentilesOfTooFewValuesLeaveTheEarlierRunAsItWas)
{
    const std::vector<const char*> plots = {"frmDotplot", "frmHistoAbsPlot", "frmHistoPlot", "frmCumGauss"};
    Column(2, OneTo(32));
    OneSampleDialog* d = OneSample();
    SetCheckValue(d, "Check1", 1);
    SetControlText(d, "Text2", "25");
    d->Command1_Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    ResultsWindow* earlier = Results("frmGenSDisplay");
    const QStringList before = ShownRun("frmGenSDisplay", plots);
    for (const int n : {3, 4}) {
        SCOPED_TRACE(n);
        Worksheet()->ClearAll();
        Column(2, OneTo(n));
        Dialogs().ClearShown();
        SetControlText(d, "Text2", "");
        d = OneSample();
        d->Command1_Click();
        EXPECT_EQ(Messages(), QStringLiteral("Error\nSelect Data Column No.: column 2 has %1 values; the 10- to "
                                             "90-percentiles need at least 5.")
                                  .arg(n));
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(Results("frmGenSDisplay"), earlier);
        EXPECT_EQ(ShownRun("frmGenSDisplay", plots), before);
    }
    // A user percentile these values cannot give is named first, with its
    // range (50/4 to 100 - 50/4).
    Dialogs().ClearShown();
    SetControlText(d, "Text2", "10");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Error\nFirst Percentile (0 - 100): \"10\" lies outside 12.5 to 87.5, the percentiles 4 "
                          "values give (50/n to 100 - 50/n).");
    EXPECT_EQ(ShownRun("frmGenSDisplay", plots), before);

    Worksheet()->ClearAll();
    Column(2, OneTo(5));
    Dialogs().ClearShown();
    SetControlText(d, "Text2", "");
    d->Command1_Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    EXPECT_FALSE(d->Visible());
    EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 2, 36), 5); // the 90-percentile of 1..5: rank 5
}

TEST_F(GeneralStatisticsRunTest, EqualValuesShowOnlyTheWindowsDrawn)
{
    // An earlier run leaves all four windows open.
    Column(2, OneTo(10));
    OneSampleDialog* d = OneSample();
    d->Command1_Click();
    ASSERT_TRUE(Shown("frmHistoPlot"));
    Dialogs().ClearShown();
    Worksheet()->ClearAll();
    Column(2, {5, 5, 5, 5});
    d->Show();
    d->Command1_Click();
    // The run goes on: one note of what it leaves out, and the column.
    EXPECT_EQ(Messages(), "Left out: skewness, kurtosis, the normality test, the outlier test, the histogram, the rel. "
                          "frequency plot and the cumulative distribution.\nSelect Data Column No.: every value of "
                          "column 2 is 5.");
    EXPECT_EQ(Dialogs().Shown().back().style, vbOKOnly + vbInformation);
    EXPECT_TRUE(Shown("frmGenSDisplay"));
    EXPECT_TRUE(Cell("frmGenSDisplay", 2, 12).isEmpty());
    EXPECT_TRUE(Cell("frmGenSDisplay", 2, 13).isEmpty());
    EXPECT_TRUE(Shown("frmDotplot"));
    EXPECT_DOUBLE_EQ(Data("frmDotplot").X(1, 1), 5.05);
    EXPECT_DOUBLE_EQ(Data("frmDotplot").X(1, 4), 4.85);
    for (const char* w : {"frmHistoAbsPlot", "frmHistoPlot", "frmCumGauss"})
        EXPECT_FALSE(Shown(w)) << w;
    EXPECT_EQ(Results("frmGenSDisplay")->RunPlots(), QStringList{"frmDotplot"});
}

TEST_F(GeneralStatisticsRunTest, EqualValuesWithATypedClassCountDrawTheCountHistogram)
{
    // Four classes of width 0 at the one value; the last holds all four.
    Column(2, {5, 5, 5, 5});
    OneSampleDialog* d = OneSample();
    SetOptionValue(d, "Option4", true);
    SetControlText(d, "Text6", "4");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Left out: skewness, kurtosis, the normality test, the outlier test, the rel. frequency "
                          "plot and the cumulative distribution.\nSelect Data Column No.: every value of column 2 "
                          "is 5.");
    ASSERT_TRUE(Shown("frmHistoAbsPlot"));
    ChartData& abs = Data("frmHistoAbsPlot");
    ASSERT_EQ(abs.NumSeries(), 1);
    ASSERT_EQ(abs.NumPoints(1), 16);
    for (int p = 1; p <= 16; ++p) {
        EXPECT_DOUBLE_EQ(abs.X(1, p), 5) << p;
        const bool top = p % 4 == 2 || p % 4 == 3;
        EXPECT_DOUBLE_EQ(abs.Y(1, p), top && p > 12 ? 4 : 0) << p;
    }
    EXPECT_FALSE(Shown("frmHistoPlot"));
}

TEST_F(GeneralStatisticsRunTest, OutlierRowsListTheFiveSmallest)
{
    // 100 zeros and seven values far out on both sides (SD 22.5: all seven
    // lie more than 2.5 SDs from the mean).
    std::vector<double> v(100, 0.0);
    for (double out : {-100.0, -90.0, -80.0, 70.0, 80.0, 90.0, 100.0})
        v.push_back(out);
    Column(2, v);
    OneSampleDialog* d = OneSample();
    SetControlText(d, "Text4", "2.5");
    d->Command1_Click();
    EXPECT_EQ(Cell("frmGenSDisplay", 1, 18), "  Number of outlier(s) detected: ");
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 18), "7");
    EXPECT_EQ(Cell("frmGenSDisplay", 2, 19), "2.5");
    const double listed[] = {-100, -90, -80, 70, 80};
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(Value("frmGenSDisplay", 1, 21 + k), listed[k]);
    EXPECT_EQ(Cell("frmGenSDisplay", 1, 26), "  More than 5 outliers that are not displayed ");
}

TEST_F(GeneralStatisticsRunTest, SharedDotPlotLeavesTheOtherSetsRecord)
{
    Column(2, OneTo(10));
    auto* other = qobject_cast<ResultsWindow*>(Forms::Load("frmGenDDisplay"));
    ASSERT_TRUE(other);
    other->SetRunPlots({"frmDotplot"});
    OneSample()->Command1_Click();
    EXPECT_FALSE(other->RunPlots().contains("frmDotplot"));
}

TEST_F(GeneralStatisticsRunTest, SeveralSamplesTableAndPlot)
{
    Column(2, {1, 2, 3, 4, 100});
    Column(3, {5, 5, 5});
    Column(4, {2, 4, 6, 8});
    auto* d = Forms::Get<SeveralSamplesDialog>();
    d->Show();
    SetControlText(d, "Text6", "2");
    SetControlText(d, "Text7", "4");
    SetControlText(d, "Text3", "1");
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    const char* r = "frmGenStatSevDisplay";
    ASSERT_TRUE(Results(r));
    EXPECT_TRUE(Results(r)->Visible());
    EXPECT_FALSE(d->Visible());
    EXPECT_EQ(Cell(r, 3, 11), "2");
    EXPECT_EQ(Cell(r, 4, 11), "4");
    EXPECT_EQ(Cell(r, 2, 15), "5");
    EXPECT_DOUBLE_EQ(Value(r, 3, 15), 22);
    EXPECT_NEAR(Value(r, 4, 15), 43.6177, 1e-4);
    EXPECT_DOUBLE_EQ(Value(r, 4, 16), 0);
    EXPECT_EQ(Cell(r, 1, 20), "Outlier(s) in sample no.:");
    EXPECT_EQ(Cell(r, 3, 20), "1");
    EXPECT_TRUE(Cell(r, 1, 21).isEmpty());
    // Groups at 4, 5, 6; the constant group spread at 5, 5.1, 4.9.
    ASSERT_TRUE(Shown("frmDotDetplot"));
    EXPECT_EQ(Forms::Find("frmDotDetplot")->Caption(), "General Statistics Plot");
    ChartData& data = Data("frmDotDetplot");
    ASSERT_EQ(data.NumSeries(), 6);
    EXPECT_DOUBLE_EQ(data.X(1, 1), 4);
    EXPECT_NEAR(data.X(2, 2), 5.1, 1e-12);
    EXPECT_DOUBLE_EQ(data.X(3, 1), 6);
    EXPECT_DOUBLE_EQ(data.X(4, 1), 3.75);
    EXPECT_DOUBLE_EQ(data.X(4, 2), 4.25);
    EXPECT_DOUBLE_EQ(data.Y(4, 1), 22);

    // OK again computes afresh.
    Worksheet()->SetCellText(4, 6, "10");
    d->Show();
    d->Command1_Click();
    EXPECT_EQ(Cell(r, 2, 17), "5");
}

TEST_F(GeneralStatisticsRunTest, SeveralSamplesRefusals)
{
    auto* d = Forms::Get<SeveralSamplesDialog>();
    d->Show();
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Incompatible option value(s)\nData Column No.(start): \"\" is not a number.");
    Dialogs().ClearShown();
    SetControlText(d, "Text6", "0");
    SetControlText(d, "Text7", "3");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Selected column no. < 1 or > 500!\nData Column No.(start): \"0\" lies outside 1 to 500.");
    EXPECT_FALSE(Shown("frmGenStatSevDisplay"));

    // Start 5, last 3: refused at OK with the analysis's message.
    Dialogs().ClearShown();
    SetControlText(d, "Text6", "5");
    d->Command1_Click();
    EXPECT_EQ(Messages(),
              "Incompatible column selection(s)\nThe first column (5) comes after the last (3).");
    // Stopped before its first figure: no window.
    EXPECT_FALSE(Shown("frmGenStatSevDisplay"));
    EXPECT_FALSE(Shown("frmDotDetplot"));

    Dialogs().ClearShown();
    Column(3, {5, 5, 5});
    d->Show();
    SetControlText(d, "Text6", "3");
    SetControlText(d, "Text7", "3");
    d->Command1_Click();
    EXPECT_EQ(Messages(), " No dispersion in variables: No analysis \nEvery value of column 3 is 5.");
    EXPECT_FALSE(Shown("frmDotDetplot"));
}

TEST_F(GeneralStatisticsRunTest, TwoSamplesShareTheDotPlotWithOneSample)
{
    Column(2, {1, 2, 3});
    Column(3, {4, 5, 6});
    auto* d = Forms::Get<TwoSamplesDialog>();
    d->Show();
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    const char* r = "frmGenDDisplay";
    ASSERT_TRUE(Results(r));
    EXPECT_TRUE(Results(r)->Visible());
    EXPECT_DOUBLE_EQ(Value(r, 2, 19), 3);
    EXPECT_NEAR(Value(r, 2, 22), 3.6742, 1e-4);
    ChartData& dots = Data("frmDotplot");
    ASSERT_EQ(dots.NumSeries(), 4);
    EXPECT_DOUBLE_EQ(dots.X(1, 1), 3.5);
    EXPECT_DOUBLE_EQ(dots.X(3, 1), 7);
    EXPECT_DOUBLE_EQ(dots.Y(4, 1), 5);
    EXPECT_EQ(Results(r)->RunPlots(), QStringList{"frmDotplot"});
    // A one-sample run redraws the dot plot: the two-sample set no longer
    // counts it as its own.
    OneSample()->Command1_Click();
    EXPECT_FALSE(Results(r)->RunPlots().contains("frmDotplot"));
}

TEST_F(GeneralStatisticsRunTest, SecondSampleStaysOnTheAxis)
{
    // 44 equal values in the second sample: an even run that would reach
    // 9.15; every point stays within 5.5 .. 8.
    Column(2, {1, 2, 3});
    Column(3, std::vector<double>(44, 5.0));
    auto* d = Forms::Get<TwoSamplesDialog>();
    d->Show();
    d->Command1_Click();
    ChartData& dots = Data("frmDotplot");
    ASSERT_EQ(dots.NumPoints(3), 44);
    for (int i = 1; i <= 44; ++i) {
        EXPECT_LE(dots.X(3, i), 8) << i;
        EXPECT_GE(dots.X(3, i), 5.5) << i;
    }
    EXPECT_DOUBLE_EQ(dots.X(3, 41), 8);
    EXPECT_DOUBLE_EQ(dots.X(3, 42), 5.5);
}

// Fewer than 7 pairs give the Wilcoxon test no band: refused before the
// first figure, naming both columns and the pairs; with no earlier run no
// window opens, after one its table and plot stay as they were; 7 pairs run.
TEST_F(GeneralStatisticsRunTest, WilcoxonBelowSevenPairsIsRefusedBeforeAnyFigure)
{
    Column(2, {1, 2, 3, 4});
    Column(3, {2, 4, 6, 8});
    auto* d = Forms::Get<TwoSamplesDialog>();
    d->Show();
    SetOptionValue(d, "Option4", true);
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Less than 7 paired observations: No probability estimation\nFirst Sample (column 2) and "
                          "Second Sample (column 3) have 4 pairs; at least 7 are needed.");
    EXPECT_FALSE(Shown("frmGenDDisplay"));
    EXPECT_FALSE(Shown("frmDotplot"));
    EXPECT_TRUE(d->Visible());

    // An earlier run of 7 pairs: differences 1 to 7.
    Column(2, {10, 20, 30, 40, 50, 60, 70});
    Column(3, {11, 22, 33, 44, 55, 66, 77});
    Dialogs().ClearShown();
    d->Command1_Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    ASSERT_TRUE(Shown("frmGenDDisplay"));
    EXPECT_FALSE(Cell("frmGenDDisplay", 2, 16).isEmpty()); // its band
    ResultsWindow* earlier = Results("frmGenDDisplay");
    const QStringList before = ShownRun("frmGenDDisplay", {"frmDotplot"});
    for (const int pairs : {3, 6}) {
        SCOPED_TRACE(pairs);
        std::vector<double> first, second;
        for (int i = 1; i <= pairs; ++i) {
            first.push_back(i);
            second.push_back(2.5 * i);
        }
        Worksheet()->ClearAll();
        Column(2, first);
        Column(3, second);
        Dialogs().ClearShown();
        d->Show();
        d->Command1_Click();
        EXPECT_EQ(Messages(), QStringLiteral("Less than 7 paired observations: No probability estimation\nFirst "
                                             "Sample (column 2) and Second Sample (column 3) have %1 pairs; at least "
                                             "7 are needed.")
                                  .arg(pairs));
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(Results("frmGenDDisplay"), earlier);
        EXPECT_EQ(ShownRun("frmGenDDisplay", {"frmDotplot"}), before);
    }
    // Samples of unequal size stay the test's own refusal.
    Column(3, {1, 2, 3, 4, 5, 6, 7, 8});
    Dialogs().ClearShown();
    d->Command1_Click();
    EXPECT_EQ(Messages(), "Unequal size of groups 1 and 2: No paired analysis\nFirst Sample (column 2) has 6 values, "
                          "Second Sample (column 3) has 8.");
    EXPECT_EQ(ShownRun("frmGenDDisplay", {"frmDotplot"}), before);
}

} // namespace
} // namespace vq
