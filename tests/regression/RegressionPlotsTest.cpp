// The regression plot fillers on the shared windows frmXY1s and frmRes1s.
// Expected series are the layouts the fillers promise (hand-written from
// small samples); the band limits are a0 + b p -/+ t SE(p).
#include "regression/RegressionPlots.h"

#include "platform/chart/Chart2D.h"
#include "stats/OneBased.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "regression/RegressionWindows.h"

#include <cmath>
#include <limits>

namespace vq {
namespace {

using test::OneBased;

// SetUp empties the record of shown dialogs, so each test's message checks see only its own run.
// TearDown unloads every form, so the next test's plot windows start again from their design
// styles. The next test relies on that when it reads colours before plotting.
class RegressionPlots : public ::testing::Test {
protected:
    void SetUp() override { test::Dialogs().ClearShown(); }
    void TearDown() override { test::UnloadAllForms(); }

    // Each accessor calls PlotChart with the window name on every use and reads chart group 1 of
    // that window, so a check made after a filler ran reads the chart as that filler left it.
    static ChartData& XY() { return PlotChart(kXYPlotWindow).ChartGroups(1).Data(); }
    static ChartGroup& XYGroup() { return PlotChart(kXYPlotWindow).ChartGroups(1); }
    static ChartData& Res() { return PlotChart(kResidualPlotWindow).ChartGroups(1).Data(); }
    static ChartGroup& ResGroup() { return PlotChart(kResidualPlotWindow).ChartGroups(1); }
};

// Five samples, line y = 0.5 + 0.9 x, band with SE growing away from 3.
RegressionLinePlot Line(bool band)
{
    // p and seP are sized 12 and indexed from 1 to 11; index 0 stays 0. The 11 band points then
    // run from p = 1 to p = 5 in steps of 0.4.
    RegressionLinePlot line;
    line.a0 = 0.5;
    line.b = 0.9;
    line.xFrom = 1;
    line.xTo = 5;
    line.band = band;
    line.t = 3.182;
    line.p.assign(12, 0.0);
    line.seP.assign(12, 0.0);
    for (int k = 1; k <= 11; ++k) {
        line.p[k] = 1 + 0.4 * (k - 1);
        // SE grows with the distance from 3. At k = 1, p = 1 and seP = 0.1 + 0.05 * 2 = 0.2. At k
        // = 6, p = 3 and seP = 0.1, the narrowest point. At k = 11, p = 5 and seP is again 0.2.
        line.seP[k] = 0.1 + 0.05 * std::fabs(line.p[k] - 3);
    }
    return line;
}

// Samples are indexed from 1, as the fillers read them. y[4] in the failure test is therefore the
// fourth sample, (4, 4.4).
const std::vector<double> kPlotsX = OneBased<double>({1, 2, 3, 4, 5});
const std::vector<double> kPlotsY = OneBased<double>({1.2, 2.6, 3.1, 4.4, 5.0});

// Collects points 1 to NumPoints of a series in drawing order, so EXPECT_EQ on the result checks
// both the order and the exact values.
std::vector<std::pair<double, double>> Points(const ChartData& d, int series)
{
    std::vector<std::pair<double, double>> out;
    for (int i = 1; i <= d.NumPoints(series); ++i)
        out.emplace_back(d.X(series, i), d.Y(series, i));
    return out;
}

using PointList = std::vector<std::pair<double, double>>;

TEST_F(RegressionPlots, XYPlotWithBandHasSixSeries)
{
    ASSERT_TRUE(PlotXYRegression(5, kPlotsX, kPlotsY, Line(true)));
    const ChartData& d = XY();
    ASSERT_EQ(d.NumSeries(), 6);
    // Index 0 is padding so that counts[s] is series s. The counts are 5 samples, 1 repeat of the
    // first sample, 2 ends of the fitted line, 2 ends of the identity line, then 11 points for
    // each band limit.
    const int counts[] = {0, 5, 1, 2, 2, 11, 11};
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(d.NumPoints(s), counts[s]) << s;
    EXPECT_EQ(Points(d, 1), (PointList{{1, 1.2}, {2, 2.6}, {3, 3.1}, {4, 4.4}, {5, 5.0}}));
    // The first sample drawn once more, with the same symbol.
    EXPECT_EQ(Points(d, 2), (PointList{{1, 1.2}}));
    EXPECT_EQ(XYGroup().Styles(1).Symbol().Shape(), kShapeCircle);
    EXPECT_EQ(XYGroup().Styles(2).Symbol().Shape(), kShapeCircle);
    // Fitted line and identity line from the smallest to the largest x.
    EXPECT_EQ(Points(d, 3), (PointList{{1, 0.5 + 0.9 * 1}, {5, 0.5 + 0.9 * 5}}));
    // The identity line runs from (xFrom, xFrom) to (xTo, xTo), here (1, 1) to (5, 5).
    EXPECT_EQ(Points(d, 4), (PointList{{1, 1}, {5, 5}}));
    EXPECT_EQ(XYGroup().Styles(4).Line().Pattern(), kPatternDotted);
    // The band: symmetric about the line by t SE(p), narrowest at x = 3.
    const RegressionLinePlot line = Line(true);
    // Series 5 is the lower limit and series 6 the upper. At k = 6: fitted = 0.5 + 0.9 * 3 = 3.2
    // and t * seP = 0.3182, so the lower limit is 2.8818 and the upper is 3.5182.
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(k);
        const double fitted = 0.5 + 0.9 * line.p[k];
        EXPECT_EQ(d.X(5, k), line.p[k]);
        EXPECT_EQ(d.X(6, k), line.p[k]);
        EXPECT_NEAR(d.Y(6, k) - fitted, line.t * line.seP[k], 1e-12);
        EXPECT_NEAR(fitted - d.Y(5, k), line.t * line.seP[k], 1e-12);
    }
    // A successful fill shows no dialog.
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
}

TEST_F(RegressionPlots, WithoutBandAnEarlierBandDisappearsAndDesignStylesStay)
{
    // The colours are read before any fill, so they are the design colours. The fixture's TearDown
    // guarantees that.
    const long colour3 = XYGroup().Styles(3).Line().Color();
    const long colour5 = XYGroup().Styles(5).Line().Color();
    ASSERT_TRUE(PlotXYRegression(5, kPlotsX, kPlotsY, Line(true)));
    ASSERT_TRUE(PlotXYRegression(5, kPlotsX, kPlotsY, Line(false)));
    // The second fill, without a band, drops series 5 and 6, leaving four series. Style 5 keeps
    // its colour even though its series is gone, so the fillers rewrite data, not these styles.
    EXPECT_EQ(XY().NumSeries(), 4);
    EXPECT_EQ(XY().NumPoints(1), 5);
    EXPECT_EQ(XY().NumPoints(4), 2);
    EXPECT_EQ(XYGroup().Styles(3).Line().Color(), colour3);
    EXPECT_EQ(XYGroup().Styles(3).Line().Pattern(), kPatternSolid);
    EXPECT_EQ(XYGroup().Styles(5).Line().Color(), colour5);
}

TEST_F(RegressionPlots, OutliersAreASeriesOfTheirOwnInSampleOrder)
{
    const auto x = OneBased<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const auto y = OneBased<double>({1.1, 2.1, 9.0, 4.1, 5.1, 6.1, 7.1, 0.5, 9.1, 10.1});
    // Samples 3 and 8 are flagged. The count passed in, 2, matches the flags.
    const auto flags = OneBased<int16_t>({0, 0, 1, 0, 0, 0, 0, 1, 0, 0});
    RegressionLinePlot line = Line(true);
    line.xTo = 10;
    ASSERT_TRUE(PlotXYRegressionOutliers(10, x, y, flags, 2, line));
    const ChartData& d = XY();
    ASSERT_EQ(d.NumSeries(), 6);
    // The 10 samples split into 8 unflagged and 2 flagged. The line and the identity line keep 2
    // points each, and the band still has 11 points per limit.
    const int counts[] = {0, 8, 2, 2, 2, 11, 11};
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(d.NumPoints(s), counts[s]) << s;
    EXPECT_EQ(Points(d, 1), (PointList{{1, 1.1}, {2, 2.1}, {4, 4.1}, {5, 5.1}, {6, 6.1}, {7, 7.1}, {9, 9.1},
                                       {10, 10.1}}));
    EXPECT_EQ(Points(d, 2), (PointList{{3, 9.0}, {8, 0.5}}));
    EXPECT_EQ(XYGroup().Styles(1).Symbol().Shape(), kShapeCircle);
    EXPECT_EQ(XYGroup().Styles(2).Symbol().Shape(), kShapeDot);
    EXPECT_EQ(Points(d, 4), (PointList{{1, 1}, {10, 10}}));

    // Residuals of the same run.
    const auto z = OneBased<double>({0.1, 0.2, 3.5, 0.1, -0.1, 0.0, -0.2, -3.1, 0.3, -0.1});
    // The residual plot splits the samples the same way. Point 3 of series 1 has x = 4 because
    // sample 3 moved to series 2.
    ASSERT_TRUE(PlotResidualsOutliers(10, x, flags, 2, z));
    EXPECT_EQ(Res().NumSeries(), 2);
    EXPECT_EQ(Res().NumPoints(1), 8);
    EXPECT_EQ(Points(Res(), 2), (PointList{{3, 3.5}, {8, -3.1}}));
    EXPECT_EQ(Res().X(1, 3), 4);
}

TEST_F(RegressionPlots, EverySampleFlagged)
{
    // With every sample flagged, series 1 stays in the chart with 0 points. All five samples go to
    // series 2, and with the band off there are four series.
    const auto flags = OneBased<int16_t>({1, 1, 1, 1, 1});
    ASSERT_TRUE(PlotXYRegressionOutliers(5, kPlotsX, kPlotsY, flags, 5, Line(false)));
    EXPECT_EQ(XY().NumSeries(), 4);
    EXPECT_EQ(XY().NumPoints(1), 0);
    EXPECT_EQ(Points(XY(), 2), (PointList{{1, 1.2}, {2, 2.6}, {3, 3.1}, {4, 4.4}, {5, 5.0}}));
}

TEST_F(RegressionPlots, ResidualSymbolsOnlyWhenAsked)
{
    const auto flags = OneBased<int16_t>({0, 1, 0, 0, 0});
    const auto z = OneBased<double>({0.5, 2.5, -0.5, 0.1, -0.2});
    // The design shapes are read before the first call. The call without the last argument must
    // leave both shapes unchanged, while passing true sets circle and dot.
    const int shape1 = ResGroup().Styles(1).Symbol().Shape();
    const int shape2 = ResGroup().Styles(2).Symbol().Shape();
    ASSERT_TRUE(PlotResidualsOutliers(5, kPlotsX, flags, 1, z));
    EXPECT_EQ(ResGroup().Styles(1).Symbol().Shape(), shape1);
    EXPECT_EQ(ResGroup().Styles(2).Symbol().Shape(), shape2);
    ASSERT_TRUE(PlotResidualsOutliers(5, kPlotsX, flags, 1, z, true));
    EXPECT_EQ(ResGroup().Styles(1).Symbol().Shape(), kShapeCircle);
    EXPECT_EQ(ResGroup().Styles(2).Symbol().Shape(), kShapeDot);

    // One series for all residuals, flags or not.
    ASSERT_TRUE(PlotResiduals(5, kPlotsX, z));
    // PlotResiduals takes no flags, so all five residuals go into one series.
    EXPECT_EQ(Res().NumSeries(), 1);
    EXPECT_EQ(Points(Res(), 1), (PointList{{1, 0.5}, {2, 2.5}, {3, -0.5}, {4, 0.1}, {5, -0.2}}));
}

TEST_F(RegressionPlots, FailuresShowErrorOnceAndKeepWhatWasWritten)
{
    // NaN in the fourth y makes the fill fail partway. Points 1 to 3 stay written, and point 4's y
    // reads as a hole.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto y = kPlotsY;
    y[4] = nan;
    EXPECT_FALSE(PlotXYRegression(5, kPlotsX, y, Line(false)));
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{"Error"});
    EXPECT_EQ(XY().X(1, 3), 3); // written before the failure
    EXPECT_TRUE(ChartData::IsHole(XY().Y(1, 4)));

    // A count that does not match the flags.
    test::Dialogs().ClearShown();
    // The flags mark 2 samples but the count passed in is 1, so the fill is refused.
    const auto flags = OneBased<int16_t>({0, 1, 1, 0, 0});
    EXPECT_FALSE(PlotXYRegressionOutliers(5, kPlotsX, kPlotsY, flags, 1, Line(false)));
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{"Error"});

    // Arrays shorter than n.
    test::Dialogs().ClearShown();
    // n = 9 exceeds the five samples held. kPlotsY stands in as the residuals here.
    EXPECT_FALSE(PlotResiduals(9, kPlotsX, kPlotsY));
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{"Error"});

    // The caller reports instead.
    test::Dialogs().ClearShown();
    // With kQuiet the filler only returns false and shows nothing; the caller reports.
    EXPECT_FALSE(PlotResiduals(9, kPlotsX, kPlotsY, FillerFailure::kQuiet));
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
}

} // namespace
} // namespace vq
