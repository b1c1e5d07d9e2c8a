// The reference-interval dialog's run, window set and plot fillers.
// Expected figures by hand: values 1..40 give the 2.5 percentile 1.5 and the
// 97.5 percentile 39.5 (ranks 1.5 and 39.5), three classes of width 13 and
// frequencies 0.325, 0.325, 0.35.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "refint/RefIntervalCharts.h"
#include "windows/DistributionCharts.h"
#include "refint/NonparametricOptionsDialog.h"
#include "refint/ReferenceIntervalDialog.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <cmath>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

class RefIntervalRunTest : public test::RunTest {
protected:
    // Column 2: "Value", then 1..n in reverse order.
    static void Values(int n) { Column(2, Range(1, n)); }
    static ReferenceIntervalDialog* Dialog()
    {
        auto* d = Forms::Get<ReferenceIntervalDialog>();
        d->Show();
        return d;
    }
    static ResultsWindow* Results() { return RunTest::Results("frmRefDisplay"); }
};

TEST_F(RefIntervalRunTest, NonparametricRunShowsItsSetAndClosesTheRest)
{
    Values(40);
    // A cumulative window left open from an earlier run does not stay.
    Forms::Load("frmRefCum")->Show();
    ReferenceIntervalDialog* d = Dialog();
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Results()->Visible());
    EXPECT_EQ(Results()->RunPlots(), QStringList{"frmRefHisto"});
    EXPECT_TRUE(Shown("frmRefHisto"));
    EXPECT_FALSE(Forms::IsLoaded("frmRefCum"));
    EXPECT_FALSE(d->Visible());
    EXPECT_TRUE(Results()->vaSpread1->AllowCellOverflow());
    // The values reach the procedure sorted.
    EXPECT_EQ(d->RefValues[1], 1.0f);
    EXPECT_EQ(d->RefValues[40], 40.0f);
    EXPECT_DOUBLE_EQ(Results()->vaSpread1->CellValue(2, 13).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(Results()->vaSpread1->CellValue(2, 15).toDouble(), 39.5);
    // Markers of 2 points (N < 120: no confidence limits), then the outline.
    ChartData& h = Data("frmRefHisto");
    ASSERT_EQ(h.NumSeries(), 3);
    EXPECT_EQ(h.NumPoints(1), 2);
    EXPECT_EQ(h.X(1, 2), 1.5);
    EXPECT_EQ(h.Y(1, 2), 0.025);
    EXPECT_EQ(h.X(2, 1), 39.5);
    ASSERT_EQ(h.NumPoints(3), 12);
    EXPECT_FLOAT_EQ(static_cast<float>(h.Y(3, 10)), 0.35f);
    EXPECT_EQ(PlotChart("frmRefHisto").Axis("X").Title(), "Reference value");
}

TEST_F(RefIntervalRunTest, NonparametricChoiceHoldsForOneSuccessfulRun)
{
    Values(40);
    ReferenceIntervalDialog* d = Dialog();
    // "Options" opens nothing unless Nonparametric is selected.
    SetOptionValue(d, "Option2", true);
    d->Command3_Click();
    EXPECT_FALSE(Forms::IsLoaded("frmRefNonParO"));
    SetOptionValue(d, "Option1", true);
    d->Command3_Click();
    auto* nonpar = qobject_cast<NonparametricOptionsDialog*>(Forms::Find(
        QString::fromLatin1(NonparametricOptionsDialog::kWindowName)));
    ASSERT_TRUE(nonpar);
    EXPECT_TRUE(nonpar->Visible());
    SetOptionValue(nonpar, "Option2", true);
    nonpar->Command1_Click();
    EXPECT_FALSE(nonpar->Visible());
    d->Command1_Click();
    EXPECT_EQ(Results()->vaSpread1->CellText(1, 5), " Variable:");
    EXPECT_FALSE(Forms::IsLoaded("frmRefNonParO"));
    Dialog()->Command1_Click();
    EXPECT_EQ(Results()->vaSpread1->CellText(1, 5), "  Analyte: ");
}

// The bootstrap runs under the progress dialog: a Cancel stops the run
// before its first figure, as a refusal does (no box, the dialog and the
// nonparametric choice stay, the earlier run's results and histogram stay as
// they were). The scripted dialog cancels at the first report. Run again, it
// goes through.
TEST_F(RefIntervalRunTest, ACancelledBootstrapLeavesTheWindowsAsTheyWere)
{
    const auto chooseBootstrap = [](ReferenceIntervalDialog* d) {
        d->Command3_Click();
        auto* nonpar = qobject_cast<NonparametricOptionsDialog*>(
            Forms::Find(QString::fromLatin1(NonparametricOptionsDialog::kWindowName)));
        ASSERT_TRUE(nonpar);
        SetOptionValue(nonpar, "Option3", true);
        nonpar->Command1_Click();
    };
    Values(40);
    ReferenceIntervalDialog* d = Dialog();
    chooseBootstrap(d);
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_EQ(Results()->vaSpread1->CellText(1, 7), "  Bootstrap nonparametric procedure ");
    ResultsWindow* earlier = Results();
    const QStringList before = ShownRun("frmRefDisplay", {"frmRefHisto"});
    // Other values: a run that went through would change the figures.
    Column(2, Range(101, 140));
    d = Dialog();
    chooseBootstrap(d);
    Dialogs().ClearShown();
    Dialogs().Queue("Cancel at 10%");
    d->Command1_Click();
    ExpectCancelledInItsProgress(d);
    EXPECT_TRUE(Forms::IsLoaded("frmRefNonParO"));
    EXPECT_EQ(Results(), earlier);
    EXPECT_EQ(ShownRun("frmRefDisplay", {"frmRefHisto"}), before);

    Dialogs().ClearShown();
    d->Command1_Click();
    ExpectCompletedInItsProgress();
    EXPECT_FALSE(d->Visible());
    EXPECT_NE(ShownRun("frmRefDisplay", {"frmRefHisto"}), before);
}

TEST_F(RefIntervalRunTest, FailedProcedureWritesNothingAndShowsNoSet)
{
    Values(38);
    ReferenceIntervalDialog* d = Dialog();
    d->Command3_Click();
    auto* nonpar = qobject_cast<NonparametricOptionsDialog*>(Forms::Find(
        QString::fromLatin1(NonparametricOptionsDialog::kWindowName)));
    ASSERT_TRUE(nonpar);
    SetOptionValue(nonpar, "Option2", true);
    nonpar->Command1_Click();
    d->Command1_Click();
    EXPECT_EQ(Dialogs().Messages(),
              (QStringList{"The desired lower percentile is too extreme in relation to sample size!\nSelect Column "
                           "No.: column 2 has 38 values; the (N+1) rule needs at least 39."}));
    EXPECT_TRUE(d->Visible());
    // Stopped before its first figure: no results window opens.
    EXPECT_FALSE(Results());
    // A stopped run keeps the nonparametric choice.
    EXPECT_TRUE(Forms::IsLoaded("frmRefNonParO"));
}

TEST_F(RefIntervalRunTest, FillersReportTheirFailureWithTheFlag)
{
    std::vector<float> x(41, 0.0f);
    for (int i = 1; i <= 40; ++i)
        x[i] = static_cast<float>(i);
    RefLimits limits;
    struct Case {
        const char* message;
        bool transformed;
    };
    for (const Case& c : {Case{"Error in histogram display", false},
                          Case{"Error in histogram display with gauss distribution", true}}) {
        Dialogs().ClearShown();
        int16_t flag = 0;
        // Values all equal: the default classes have no width.
        const std::vector<float> equal(41, 5.0f);
        if (c.transformed)
            PlotHistogramTransformed(40, std::vector<double>(equal.begin(), equal.end()), ClassChoice{}, true, flag);
        else
            PlotHistogram(40, equal, limits, ClassChoice{}, flag);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.message});
    }
    // Cumulative plots: the reference values without titles, the
    // transformed ones with theirs.
    int16_t flag = 0;
    PlotCumulative(QStringLiteral("frmRefCum"), 40, x, flag);
    PlotCumulativeTransformed(40, std::vector<double>(x.begin(), x.end()), flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Data("frmRefCum").NumSeries(), 2);
    EXPECT_EQ(Data("frmRefCum").NumPoints(2), 100);
    EXPECT_EQ(PlotChart("frmRefCum").Axis("X").Title(), "");
    EXPECT_EQ(PlotChart("frmRefCumTrans").Axis("Y").Title(), "Cum. Frequency");
    // Without the curve the transformed histogram is the outline alone.
    PlotHistogramTransformed(40, std::vector<double>(x.begin(), x.end()), ClassChoice{}, false, flag);
    EXPECT_EQ(Data("frmRefHistoTrans").NumSeries(), 1);
}

TEST_F(RefIntervalRunTest, ParametricRunsShowTheWindowsTheyDraw)
{
    Values(40);
    struct Case {
        const char* option;
        int check1;
        QStringList plots;
        QStringList closed;
    };
    const Case cases[] = {
        {"Option2", 1, {"frmRefCum", "frmRefHisto"}, {"frmRefHistoTrans", "frmRefCumTrans"}},
        // Without the curves the cumulative window is neither drawn nor shown.
        {"Option2", 0, {"frmRefHisto"}, {"frmRefCum", "frmRefHistoTrans", "frmRefCumTrans"}},
        {"Option9", 1, {"frmRefCumTrans", "frmRefHistoTrans", "frmRefHisto"}, {"frmRefCum"}},
        {"Option3", 0, {"frmRefCumTrans", "frmRefHistoTrans", "frmRefHisto"}, {"frmRefCum"}},
    };
    for (const Case& c : cases) {
        // Every window of the set open from an earlier run.
        for (const char* w : {"frmRefHisto", "frmRefCum", "frmRefHistoTrans", "frmRefCumTrans"})
            Forms::Load(w)->Show();
        ReferenceIntervalDialog* d = Dialog();
        SetOptionValue(d, c.option, true);
        SetCheckValue(d, "Check1", c.check1);
        Dialogs().ClearShown();
        d->Command1_Click();
        EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
        ASSERT_TRUE(Results());
        EXPECT_EQ(Results()->RunPlots(), c.plots) << c.option;
        for (const QString& w : c.plots)
            EXPECT_TRUE(Shown(w.toLatin1().constData())) << w.toStdString();
        for (const QString& w : c.closed)
            EXPECT_FALSE(Forms::IsLoaded(w)) << w.toStdString();
        EXPECT_EQ(Results()->vaSpread1->CellText(2, 9), "40");
    }
    // The transformed histogram carries the curve only with Check1.
    EXPECT_EQ(Data("frmRefHistoTrans").NumSeries(), 1);
    EXPECT_EQ(Data("frmRefHisto").NumSeries(), 3);
}

TEST_F(RefIntervalRunTest, ParametricReportListsAtMostFiveOutliers)
{
    // 10..39 and seven values of 10000: on the log scale (mean 4.26, SD 2.6)
    // the seven lie 1.9 SDs out, the others less than 1.
    VaSpread* ws = Worksheet();
    ws->SetCellText(2, 1, "");
    for (int i = 1; i <= 37; ++i)
        ws->SetCellText(2, i + 1, QString::number(i <= 30 ? i + 9 : 10000));
    ReferenceIntervalDialog* d = Dialog();
    SetOptionValue(d, "Option3", true);
    SetControlText(d, "Text5", "1");
    d->Command1_Click();
    ASSERT_TRUE(Results());
    const VaSpread& g = *Results()->vaSpread1;
    EXPECT_EQ(g.CellText(2, 5), " ");
    EXPECT_EQ(g.CellText(1, 22), "  Number of outlier(s) detected: ");
    EXPECT_EQ(g.CellText(2, 22), "7");
    EXPECT_EQ(g.CellText(1, 23), "");
    EXPECT_EQ(g.CellText(2, 24), "1");
    EXPECT_DOUBLE_EQ(g.CellValue(1, 26).toDouble(), 10000);
    EXPECT_DOUBLE_EQ(g.CellValue(1, 30).toDouble(), 10000);
    EXPECT_EQ(g.CellText(1, 31), "  More than 5 outliers that are not displayed ");
    EXPECT_EQ(g.CellText(2, 40), "1");
    EXPECT_EQ(g.CellText(1, 41), "  Outliers (transformed): ");
    EXPECT_NEAR(g.CellValue(1, 42).toDouble(), std::log(10000.0), 1e-6);
    EXPECT_EQ(g.CellText(1, 47), "  More than 5 outliers that are not displayed ");
}

} // namespace
} // namespace vq
