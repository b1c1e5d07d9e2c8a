#include "methodeval/PlotSampleValues.h"

#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/ProgramFault.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"

#include <cmath>
#include <limits>

namespace vq {
namespace {

class PlotSampleValuesTest : public ::testing::Test {
protected:
    void TearDown() override { test::UnloadAllForms(); }
};

struct Point {
    double x, y;
};

std::vector<Point> Series1(const QString& window)
{
    const ChartData& data = PlotChart(window).ChartGroups(1).Data();
    std::vector<Point> points;
    for (int i = 1; i <= data.NumPoints(1); ++i)
        points.push_back({data.X(1, i), data.Y(1, i)});
    return points;
}

TEST_F(PlotSampleValuesTest, EveryUseDrawsValuesAgainstPositionUnderItsTitle)
{
    struct Use {
        const char* window;
        const char* title;
        SampleSymbol symbol;
    };
    const Use uses[] = {
        {"frmPrecSPlot", "Plot of Total No. of Sample Values", SampleSymbol::kKeep},
        {"frmPrecMPlot", "Plot of run mean values", SampleSymbol::kKeep},
        {"frmPrecPlot1", "Plot of values for estimation of the detection limit", SampleSymbol::kCircle},
        {"frmPrecPlot2", "Plot of values for estimation of the LoQ", SampleSymbol::kCircle},
    };
    for (const Use& u : uses) {
        const QString window = QString::fromLatin1(u.window);
        // Whatever symbol the window has, a use that keeps it leaves it.
        const int designed = PlotChart(window).ChartGroups(1).Styles(1).Symbol().Shape();
        int16_t flag = 0;
        EXPECT_TRUE(PlotSampleValues(window, QString::fromLatin1(u.title), {"No.", "Value"}, 3, {0, 5, 7, 6}, u.symbol, flag));
        EXPECT_EQ(flag, 0) << u.window;
        const ChartData& data = PlotChart(window).ChartGroups(1).Data();
        EXPECT_EQ(data.NumSeries(), 1) << u.window;
        const std::vector<Point> points = Series1(window);
        ASSERT_EQ(points.size(), 3u) << u.window;
        const Point expected[] = {{1, 5}, {2, 7}, {3, 6}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(points[i].x, expected[i].x) << u.window;
            EXPECT_EQ(points[i].y, expected[i].y) << u.window;
        }
        EXPECT_EQ(ControlText(&LoadPlotWindow(window), "Label1"), QString::fromLatin1(u.title));
        EXPECT_EQ(LoadPlotWindow(window).Caption(), QString::fromLatin1(u.title)) << u.window;
        const int shape = PlotChart(window).ChartGroups(1).Styles(1).Symbol().Shape();
        EXPECT_EQ(shape, u.symbol == SampleSymbol::kCircle ? int(kShapeCircle) : designed) << u.window;
    }
}

TEST_F(PlotSampleValuesTest, ASecondCallReplacesTheSeries)
{
    const QString window = "frmPrecSPlot";
    ChartData& data = PlotChart(window).ChartGroups(1).Data();
    data.SetNumSeries(3);
    data.SetNumPoints(3, 4);
    int16_t flag = 0;
    ASSERT_TRUE(PlotSampleValues(window, "first", {"No.", "Value"}, 5, {0, 1, 2, 3, 4, 5}, SampleSymbol::kKeep, flag));
    ASSERT_TRUE(PlotSampleValues(window, "second", {"Run", "Run mean"}, 2, {0, 9, 8}, SampleSymbol::kKeep, flag));
    EXPECT_EQ(data.NumSeries(), 1);
    const std::vector<Point> points = Series1(window);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].y, 9);
    EXPECT_EQ(points[1].x, 2);
    EXPECT_EQ(points[1].y, 8);
    EXPECT_EQ(ControlText(&LoadPlotWindow(window), "Label1"), QString("second"));
    EXPECT_EQ(LoadPlotWindow(window).Caption(), QString("second"));
    EXPECT_EQ(PlotChart(window).Axis("X").Title(), QString("Run"));
    EXPECT_EQ(PlotChart(window).Axis("Y").Title(), QString("Run mean"));
    EXPECT_EQ(flag, 0);
}

TEST_F(PlotSampleValuesTest, NoValuesLeaveAnEmptySeriesAndTheTitle)
{
    int16_t flag = 0;
    EXPECT_TRUE(PlotSampleValues("frmPrecMPlot", "Plot of run mean values", {"Run", "Run mean"}, 0, {}, SampleSymbol::kKeep, flag));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(PlotChart("frmPrecMPlot").ChartGroups(1).Data().NumSeries(), 1);
    EXPECT_TRUE(Series1("frmPrecMPlot").empty());
    EXPECT_EQ(ControlText(&LoadPlotWindow("frmPrecMPlot"), "Label1"), QString("Plot of run mean values"));
}

TEST_F(PlotSampleValuesTest, FailuresSetTheFlagAndNeverClearIt)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        const char* window;
        int n;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"negative count", "frmPrecSPlot", -1, {0, 1}},
        {"count beyond the values", "frmPrecSPlot", 3, {0, 1, 2}},
        {"value not finite", "frmPrecSPlot", 2, {0, 1, inf}},
        {"value not a number", "frmPrecSPlot", 1, {0, std::nan("")}},
    };
    for (const Case& c : cases) {
        int16_t flag = 0;
        EXPECT_FALSE(PlotSampleValues(c.window, "t", {}, c.n, c.values, SampleSymbol::kKeep, flag)) << c.what;
        EXPECT_EQ(flag, 1) << c.what;
    }
    // A window name that is no plot window's is a fault of the program.
    int16_t flag = 0;
    EXPECT_THROW(PlotSampleValues("frmNoSuchPlot", "t", {}, 1, {0, 1}, SampleSymbol::kKeep, flag), ProgramFault);
    flag = 1;
    EXPECT_TRUE(PlotSampleValues("frmPrecSPlot", "t", {}, 1, {0, 4}, SampleSymbol::kKeep, flag));
    EXPECT_EQ(flag, 1);
}

} // namespace
} // namespace vq
