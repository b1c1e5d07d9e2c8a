// The chart fillers of the difference-plot windows: which window and series
// they fill, the guard against an average of 0 on the relative scales, and
// the text where the correlation cannot be formed.
#include "diffplot/DifferencePlotTestSupport.h"
#include "diffplot/DifferencePlots.h"

namespace vq {
namespace {

using test::Dialogs;
using DifferencePlotTest = test::DifferencePlotTest;

const std::vector<double> kX = {0, 90, -1, 30};
const std::vector<double> kY = {0, 110, 1, 40};

TEST_F(DifferencePlotTest, ZeroAverageEndsTheRelativePointsAndSetsTheFlag)
{
    int16_t flag = 0;
    ASSERT_TRUE(pairs::PlotDifferencePoints(DiffScale::kPercent, 3, kX, kY, flag));
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(Data("frmBARelPlot").NumSeries(), 1);
    ASSERT_EQ(Data("frmBARelPlot").NumPoints(1), 1); // (100, 20) before the pair of average 0
    EXPECT_EQ(Data("frmBARelPlot").X(1, 1), 100);
    EXPECT_EQ(Data("frmBARelPlot").Y(1, 1), 20);
    EXPECT_EQ(Legend("frmBARelPlot"), "");

    // A flag already set writes no point; the limit lines still come.
    AcceptanceLimits b;
    b.kind = LimitKind::kPercentage;
    b.percentage = 10;
    ASSERT_TRUE(pairs::PlotAcceptanceLimits(DiffScale::kFraction, b, 3, kX, kY, 0, 100, flag));
    EXPECT_EQ(Data("frmBARelPlot").NumPoints(1), 0);
    EXPECT_NEAR(Data("frmBARelPlot").Y(3, 1), 0.1, 1e-8);

    // The absolute scale has no guard.
    int16_t absoluteFlag = 0;
    ASSERT_TRUE(pairs::PlotEstimatedLimits(DiffScale::kAbsolute, 3, kX, kY, nullptr, 0, 100, 7, 10, 2, absoluteFlag));
    EXPECT_EQ(absoluteFlag, 0);
    EXPECT_EQ(Data("frmBAPlot").NumPoints(1), 3);
    EXPECT_EQ(Data("frmBAPlot").Y(1, 2), 2);
    EXPECT_EQ(Forms::Find("frmBAPlot")->Caption(), "Bland-Altman Plot (y-x differences against mean of x and y)");
}

TEST_F(DifferencePlotTest, FillersOnAveragesAndDifferencesDrawTheLinesAcrossAllAverages)
{
    const std::vector<double> a = {0, 1, 2, 3, 4, 5}, d = {0, 1, 2, 3, 4, 50};
    const std::vector<int16_t> flags = {0, 0, 1, 0, 0, 1};
    ASSERT_TRUE(PlotRelDifferencesOutliers(5, a, d, flags, 2, 1, 5, 3, 1, 2));
    ChartData& c = Data("frmBARelPlot");
    ASSERT_EQ(c.NumSeries(), 5);
    EXPECT_EQ(c.NumPoints(1), 3);
    EXPECT_EQ(c.X(1, 2), 3);
    EXPECT_EQ(c.NumPoints(5), 2);
    EXPECT_EQ(c.Y(5, 2), 50);
    EXPECT_EQ(c.X(3, 1), 1);
    EXPECT_EQ(c.X(3, 2), 5);
    EXPECT_EQ(c.Y(3, 1), 1);
    EXPECT_EQ(c.Y(4, 2), 5);
    EXPECT_FALSE(Forms::Find("frmBARelPlot")->isVisible()); // showing is the dialog's business
}

TEST_F(DifferencePlotTest, DifferencesOfOneSizeLeaveTheCorrelationAsText)
{
    Numbers(2, {10, 20, 30, 40});
    Numbers(3, {10, 20, 30, 40});
    Numbers(4, {11, 19, 31, 39});
    Numbers(5, {11, 19, 31, 39});
    Dialog(true)->Command1_Click();
    // The run goes on without it: a note, naming why.
    EXPECT_EQ(Dialogs().Messages(), QStringList{"Left out: the correlation coefficient.\n"
                                                "Every absolute difference is 1: they do not vary."});
    EXPECT_EQ(Cell("frmBAd", 2, 25), "  r could not be computed");
    EXPECT_EQ(Cell("frmBAd", 4, 25), "");
    EXPECT_TRUE(Shown("frmBARelPlot"));
}

// One x1 of 3.4e38: the pair's average 8.5e37 and difference -1.7e38 hold
// in single precision, and so does their correlation, whose sums are taken
// in a unit of their own (R, cor of the averages and absolute differences
// as single precision holds them: 1.0000). No note.
TEST_F(DifferencePlotTest, ACorrelationOfValuesNearTheLimitIsComputed)
{
    Numbers(2, {10, 3.4e38, 30, 40});
    Numbers(3, {10, 20, 30, 40});
    Numbers(4, {11, 19, 31, 39});
    Numbers(5, {12, 21, 29, 38});
    Dialog(true)->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmBAd", 2, 25), "1.0000");
    EXPECT_TRUE(Shown("frmBAd"));
}

} // namespace
} // namespace vq
