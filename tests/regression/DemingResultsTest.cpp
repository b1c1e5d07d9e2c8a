// The Deming regression from its options dialog to the results grid and the
// two plots. Figures: tests/regression/calc/ref/deming_reference.R (slope
// 1.01824, intercept 0.01055 for x = 2..10, y = 2.2, 3.9, 6.3, 7.8, 10.4),
// shown with the default four decimals.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "regression/DemingDialog.h"
#include "regression/DemingResults.h"
#include "regression/RegressionRefusals.h"
#include "regression/RegressionWindowTest.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QWidget>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

const std::vector<double> kDemingResultsX = {0, 2, 4, 6, 8, 10};
const std::vector<double> kDemingResultsY = {0, 2.2, 3.9, 6.3, 7.8, 10.4};

class DemingRegressionTest : public test::RegressionWindowTest<DemingDialog> {};

// The dialog's own boxes as it opens, and the ratio box that single data
// alone use (what the five regressions share: RegressionDialogsTest.cpp).
TEST_F(DemingRegressionTest, OwnBoxesOpenWithTheirDesignValuesAndTheRatioFollowsTheDataKind)
{
    DemingDialog* d = Dialog();
    EXPECT_EQ(ControlText(d, "Text1"), "1");
    EXPECT_EQ(ControlText(d, "Text3"), "4");
    EXPECT_EQ(CheckValue(d, "Check1"), 1);
    EXPECT_EQ(CheckValue(d, "CheckConfPoints"), 0);
    EXPECT_TRUE(Visible(d, "Text1"));
    SetOptionValue(d, "Option2", true);
    EXPECT_FALSE(Visible(d, "Text1"));
    EXPECT_FALSE(Visible(d, "Label1"));
    SetOptionValue(d, "Option1", true);
    EXPECT_TRUE(Visible(d, "Text1"));
}

TEST_F(DemingRegressionTest, OkRefusesInItsFixedOrder)
{
    const QString& column = test::kColumnRefusal;
    const QString& incompatible = test::kIncompatibleRefusal;
    const QString ratio = "Enter x/y analytical standard deviation ratio (lSDax/SDay): ";
    test::ExpectRefusals(
        {
            // A box that holds no 16-bit whole number is named by its label
            // (the column boxes: RegressionDialogsTest.cpp).
            {{{"Text9", " "}}, false, incompatible + "\n(Optional)  ID.: \" \" is not a number."},
            {{{"Text1", "0"}}, false, incompatible + "\n" + ratio + "\"0\" is not above 0."},
            {{{"Text1", "-1"}}, false, incompatible + "\n" + ratio + "\"-1\" is not above 0."},
            {{{"Text1", ""}}, false, incompatible + "\n" + ratio + "\"\" is not a number."},
            {{{"Text1", "0.5"}}, false, ""},
            {{{"Text1", "0"}}, true, ""}, // the hidden ratio is not examined
            {{{"Text3", "0"}}, false,
             incompatible + "\nSpecify number of standard deviations as outlier rejection limit: \"0\" is not above 0."},
            {{{"Text3", "0.1"}}, false, ""},
            {{{"Text10", "0"}, {"Text1", "0"}}, false, column + "\nx: \"0\" lies outside 1 to 500."},
        },
        [] {
            Column(2, kDemingResultsX);
            Column(3, kDemingResultsY);
            Column(4, kDemingResultsX);
            Column(5, {0, 2.1, 4.2, 5.9, 8.3, 10.1}); // y2 other than x2: no copy of the x columns
        },
        []() -> VbForm* { return Dialog(); }, [](VbForm* d) { static_cast<DemingDialog*>(d)->Command1_Click(); },
        ResultsName());
}

TEST_F(DemingRegressionTest, SingleDataFillTheGridAndHandTheLineToThePlot)
{
    Column(2, kDemingResultsX);
    Column(3, kDemingResultsY);
    DemingDialog* d = Dialog();
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Results()->Caption(), "Vorqel      Deming Regression Analysis    Single (x, y)");
    EXPECT_TRUE(Results()->RunFilled());
    EXPECT_EQ(Results()->MousePointer(), 0);
    EXPECT_EQ(Cell(1, 2), "  Results of Deming Regression Analysis (single option)");
    EXPECT_TRUE(Results()->vaSpread1->CellFontBold(1, 2));
    EXPECT_EQ(Cell(2, 11), "1.0182");
    EXPECT_EQ(Cell(1, 18), "  Assigned   SDax/SDay");
    EXPECT_EQ(Cell(2, 20), "0.0105");
    EXPECT_EQ(Cell(1, 29), "  No outliers identified");
    EXPECT_EQ(Cell(1, 44), ""); // no tables asked for
    PlotWindow* xy = &LoadPlotWindow("frmXY1s");
    EXPECT_EQ(xy->Caption(), "XY-plot Deming regression analysis");
    // The line as single-precision text that reads back.
    EXPECT_NEAR(ControlText(xy, "Text2").toDouble(), 1.01824223, 1e-6);
    EXPECT_NEAR(ControlText(xy, "Text1").toDouble(), 0.01054664, 2e-6);
    EXPECT_EQ(PlotChart("frmRes1s").ChartGroups(1).Data().NumPoints(1), 5);
    EXPECT_EQ(Results()->RunOutliers().valueCount, 5);
}

// The ratio the fit takes in single precision shows as typed: 1.3 would
// show 1.29999995 at 8 decimals as the single it is held in.
TEST_F(DemingRegressionTest, TheAssignedRatioShowsAsTyped)
{
    Column(2, kDemingResultsX);
    Column(3, kDemingResultsY);
    State().decimalsText = "8";
    DemingDialog* d = Dialog();
    SetControlText(d, DemingDialog::kSdRatioBox, "1.3");
    d->Command1_Click();
    State().decimalsText = "4";
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell(2, 18), "1.30000000");
}

TEST_F(DemingRegressionTest, DuplicateDataReportTheEstimatedRatio)
{
    Column(2, {0, 1.0, 2.1, 2.9, 4.2, 5.0, 6.1});
    Column(3, {0, 1.2, 1.9, 3.1, 3.8, 5.2, 5.9});
    Column(4, {0, 1.3, 2.2, 3.4, 4.1, 5.6, 6.3});
    Column(5, {0, 1.1, 2.4, 3.0, 4.5, 5.2, 6.5});
    DemingDialog* d = Dialog();
    SetOptionValue(d, "Option2", true);
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Results()->Caption(), "Vorqel      Deming Regression Analysis    Duplicate (x1, x2, y1, y2)");
    EXPECT_FALSE(Results()->vaSpread1->CellFontBold(1, 2));
    EXPECT_EQ(Cell(1, 18), "  Estimated SDax/SDay");
    EXPECT_EQ(Cell(2, 18), "0.7746");
    EXPECT_EQ(Cell(2, 11), "1.0445");
    EXPECT_EQ(Cell(2, 10), "5");
    // The line as double-precision text (Sxx in single precision limits the
    // agreement with the reference to about 1e-8).
    EXPECT_NEAR(ControlText(&LoadPlotWindow("frmXY1s"), "Text2").toDouble(), 1.04449581, 5e-8);
    EXPECT_GT(ControlText(&LoadPlotWindow("frmXY1s"), "Text2").size(), 10);
}

} // namespace
} // namespace vq
