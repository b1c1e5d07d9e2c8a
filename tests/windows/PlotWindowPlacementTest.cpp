// Where a run's plot windows stand, for every registered window set on a
// laptop screen (1280 x 800) and a desktop one (1600 x 1000), checked from
// the windows' geometry:
// - every window wholly on the screen's available area;
// - no plot window below its readable size nor above its designed one, and
//   at its designed size where the screen has the room;
// - beside a results grid of few columns the plot windows tile the room
//   right of its figures; beside one that leaves no room they cascade, every
//   title bar showing, as far right as the screen lets them;
// - after a run the plot windows belong to (stay above) the results window.
#include "windows/PlotPlacement.h"

#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace vq {
namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1280, 800}, {1600, 1000}};

class PlotPlacement : public ::testing::Test {
protected:
    void TearDown() override { test::UnloadAllForms(); }
};

// A results table of labels and figures in `figureColumns` columns after
// the labels.
void WriteTable(VaSpread& grid, int figureColumns)
{
    WriteResultText(grid, 1, 2, "  Results", true);
    WriteResultText(grid, 1, 3, "  Project:");
    WriteResultText(grid, 2, 3, "A project title that runs on");
    for (int row = 5; row <= 20; ++row) {
        WriteResultText(grid, 1, row, "  Number of observations: ");
        for (int c = 2; c <= figureColumns + 1; ++c)
            WriteResultNumber(grid, c, row, 1234.5678 * row / c);
    }
    grid.SetAllowCellOverflow(true);
    FitResultsColumns(grid);
}

// The set's results window with a table whose figures end at least at
// `figuresFrom` on the screen, and its plot windows shown at their places.
struct ShownSet {
    std::unique_ptr<ResultsWindow> results;
    QList<VbForm*> plots;
};

ShownSet Show(const ResultsWindowConfig& config, const QRect& available, int figuresFrom)
{
    ShownSet set;
    set.results = std::make_unique<ResultsWindow>(config);
    int columns = 2;
    WriteTable(*set.results->vaSpread1, columns);
    while (ResultsFiguresRight(*set.results, available) < figuresFrom)
        WriteTable(*set.results->vaSpread1, ++columns);
    set.results->show();
    for (const QString& name : config.plots) {
        VbForm* plot = Forms::Load(name);
        EXPECT_NE(plot, nullptr) << name.toStdString();
        if (!plot)
            continue;
        plot->SetOwner(set.results.get());
        plot->Show();
        set.plots << plot;
    }
    QApplication::processEvents();
    return set;
}

QSize Preferred(const VbForm* w)
{
    const auto* plot = qobject_cast<const PlotWindow*>(w);
    const QSize designed(TwipsToPixels(plot->Layout().clientWidth), TwipsToPixels(plot->Layout().clientHeight));
    // Never narrower than its controls grown to their texts.
    EXPECT_EQ(plot->DesignedClientSize(), designed.expandedTo(plot->DesignedClientSize())) << plot->Name().toStdString();
    return plot->DesignedClientSize().expandedTo(plot->ReadableClientSize());
}

std::string Where(const ResultsWindowConfig& config, const Screen& s, const VbForm* plot = nullptr)
{
    return config.name.toStdString() + " at " + std::to_string(s.width) + "x" + std::to_string(s.height)
           + (plot ? " " + plot->Name().toStdString() : std::string());
}

// Every plot window on the screen, between its readable and its designed
// size. (The results window is maximized by the screen's window manager.)
void ExpectOnScreenAndReadable(const ShownSet& set, const QRect& available, const std::string& where)
{
    for (const VbForm* plot : set.plots) {
        const auto* w = qobject_cast<const PlotWindow*>(plot);
        ASSERT_NE(w, nullptr) << where;
        const std::string what = where + " " + plot->Name().toStdString();
        EXPECT_TRUE(available.contains(WindowFrame(plot))) << what;
        const QSize client = plot->size();
        EXPECT_GE(client.width(), kReadablePlotWidth) << what;
        EXPECT_GE(client.height(), kReadablePlotHeight) << what;
        EXPECT_GE(client.width(), w->ReadableClientSize().width()) << what;
        EXPECT_GE(client.height(), w->ReadableClientSize().height()) << what;
        EXPECT_LE(client.width(), Preferred(plot).width()) << what;
        EXPECT_LE(client.height(), Preferred(plot).height()) << what;
        // The chart leaves room for its tick labels and markers.
        EXPECT_GE(w->Chart().width(), kReadableChartWidth) << what;
        EXPECT_GE(w->Chart().height(), kReadableChartHeight) << what;
    }
}

TEST_F(PlotPlacement, BesideAGridOfFewColumnsEverySetTilesRightOfTheFigures)
{
    ASSERT_FALSE(ResultsWindowTable().empty());
    for (const ResultsWindowConfig& config : ResultsWindowTable()) {
        for (const Screen& s : kScreens) {
            const QRect available(0, 0, s.width, s.height);
            ShownSet set = Show(config, available, 0);
            PlacePlotWindows(*set.results, set.plots, available);
            QApplication::processEvents();
            ExpectOnScreenAndReadable(set, available, Where(config, s));
            const int figures = ResultsFiguresRight(*set.results, available);
            for (int i = 0; i < set.plots.size(); ++i) {
                const QRect frame = WindowFrame(set.plots[i]);
                EXPECT_GT(frame.left(), figures) << Where(config, s, set.plots[i]);
                for (int j = i + 1; j < set.plots.size(); ++j)
                    EXPECT_FALSE(frame.intersects(WindowFrame(set.plots[j])))
                        << Where(config, s, set.plots[i]) << " and " << set.plots[j]->Name().toStdString();
                // A desktop screen has the room for the designed size.
                if (s.width == 1600) {
                    EXPECT_EQ(set.plots[i]->size(), Preferred(set.plots[i])) << Where(config, s, set.plots[i]);
                }
            }
            for (VbForm* plot : set.plots)
                Forms::Unload(plot);
            Forms::FlushDeletes();
        }
    }
}

TEST_F(PlotPlacement, BesideAGridThatLeavesNoRoomEverySetCascadesWithEveryTitleBarShowing)
{
    for (const ResultsWindowConfig& config : ResultsWindowTable()) {
        for (const Screen& s : kScreens) {
            const QRect available(0, 0, s.width, s.height);
            // Less room right of the figures than a readable window needs.
            ShownSet set = Show(config, available, s.width - kReadablePlotWidth);
            PlacePlotWindows(*set.results, set.plots, available);
            QApplication::processEvents();
            ExpectOnScreenAndReadable(set, available, Where(config, s));
            int rightmost = 0;
            for (int i = 0; i < set.plots.size(); ++i) {
                const VbForm* plot = set.plots[i];
                const QRect frame = WindowFrame(plot);
                rightmost = std::max(rightmost, frame.right());
                // These screens have the room for the designed size.
                EXPECT_EQ(plot->size(), Preferred(plot)) << Where(config, s, plot);
                if (i == 0)
                    continue;
                // Each window below the title bar of the one before, which
                // it stands in front of.
                const VbForm* before = set.plots[i - 1];
                const int title = before->geometry().top() - WindowFrame(before).top();
                EXPECT_GE(frame.top() - WindowFrame(before).top(), title) << Where(config, s, plot);
                EXPECT_GE(frame.left(), WindowFrame(before).left()) << Where(config, s, plot);
            }
            // As far right as the screen lets the cascade stand.
            EXPECT_EQ(rightmost, available.right()) << Where(config, s);
            for (VbForm* plot : set.plots)
                Forms::Unload(plot);
            Forms::FlushDeletes();
        }
    }
}

TEST_F(PlotPlacement, ALabelRunningOnBeyondTheFiguresStaysInViewWhereTheRoomHoldsThePlotWhole)
{
    const ResultsWindowConfig* config = FindResultsConfig("frmGenDDisplay");
    ASSERT_NE(config, nullptr);
    const QRect available(0, 0, 1600, 1000);
    for (const int titleChars : {30, 120}) {
        ShownSet set = Show(*config, available, 0);
        VaSpread& grid = *set.results->vaSpread1;
        WriteResultText(grid, 2, 3, QString(titleChars, QLatin1Char('W')));
        const int figures = ResultsFiguresRight(*set.results, available);
        const int texts = ResultsTextsRight(*set.results, available);
        ASSERT_GT(texts, figures);
        PlacePlotWindows(*set.results, set.plots, available);
        QApplication::processEvents();
        const VbForm* plot = set.plots.front();
        const QRect frame = WindowFrame(plot);
        EXPECT_EQ(plot->size(), Preferred(plot)) << titleChars;
        if (texts + 8 + frame.width() <= available.right() + 1) {
            EXPECT_GT(frame.left(), texts) << titleChars; // the title too stays in view
        } else {
            EXPECT_GT(frame.left(), figures) << titleChars; // the figures at least
            EXPECT_LT(frame.left(), texts) << titleChars;
        }
        for (VbForm* p : set.plots)
            Forms::Unload(p);
        Forms::FlushDeletes();
    }
}

// A laptop screen whose height, not its width, makes a regression's two
// plots smaller than designed: beside a conclusion that runs on beyond the
// figures they stand as large as beside the figures, so they leave it in
// view.
TEST_F(PlotPlacement, AConclusionRunningOnStaysInViewWhereThePlotsStandAsLargeBesideIt)
{
    const ResultsWindowConfig* config = FindResultsConfig("ZelmarF5s");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->plots.size(), 2);
    // A laptop screen of 800 pixels less its panel.
    const QRect available(0, 0, 1280, 760);
    // Figures as wide as the regression's: no room for the plots side by side.
    ShownSet set = Show(*config, available, 424);
    WriteResultText(*set.results->vaSpread1, 2, 22, "Intercept not significantly different from zero");
    const int figures = ResultsFiguresRight(*set.results, available);
    const int texts = ResultsTextsRight(*set.results, available);
    ASSERT_GT(texts, figures);
    PlacePlotWindows(*set.results, set.plots, available);
    QApplication::processEvents();
    ExpectOnScreenAndReadable(set, available, "ZelmarF5s at 1280x760");
    // Stacked, they do not fit the screen's height at their designed size.
    ASSERT_LT(set.plots[0]->height(), Preferred(set.plots[0]).height());
    for (const VbForm* plot : set.plots)
        EXPECT_GT(WindowFrame(plot).left(), texts) << plot->Name().toStdString();
    for (VbForm* p : set.plots)
        Forms::Unload(p);
    Forms::FlushDeletes();
}

// The plan itself: a screen with room for one readable window beside the
// figures, none for the designed size.
TEST(PlotPlacementPlan, ShrinksTowardsReadableBeforeItCascades)
{
    const QMargins d(1, 20, 1, 5);
    const PlotSizeNeed big{{532, 468}, {400, 300}};
    const QRect screen(0, 0, 1280, 800);
    // Two windows: 700 pixels beside the figures hold them stacked at a
    // smaller size.
    PlotPlan plan = PlanPlotFrames(screen, 580, {big, big}, d);
    ASSERT_EQ(plan.frames.size(), 2u);
    EXPECT_FALSE(plan.cascaded);
    EXPECT_FALSE(plan.frames[0].intersects(plan.frames[1]));
    EXPECT_LE(plan.frames[0].height() + plan.frames[1].height() + 2, 800);
    EXPECT_GE(plan.frames[0].height() + plan.frames[1].height() + 2, 798);
    EXPECT_GE(plan.frames[1].height() - 25, 300);
    // Four such windows need two columns: 700 pixels are too narrow for two
    // readable ones, and a cascade at the designed size beside the figures
    // follows.
    plan = PlanPlotFrames(screen, 580, {big, big, big, big}, d);
    ASSERT_EQ(plan.frames.size(), 4u);
    EXPECT_TRUE(plan.cascaded);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.frames[i].size(), QSize(534, 493));
        EXPECT_GT(plan.frames[i].left(), 580);
        EXPECT_TRUE(screen.contains(plan.frames[i]));
        if (i > 0) {
            EXPECT_EQ(plan.frames[i].top() - plan.frames[i - 1].top(), 22);
        }
    }
    // A screen smaller than the designed cascade: readable windows, still
    // on it.
    const QRect small(0, 0, 640, 480);
    plan = PlanPlotFrames(small, 600, {big, big, big, big}, d);
    for (const QRect& f : plan.frames) {
        EXPECT_TRUE(small.contains(f));
        EXPECT_GE(f.width() - 2, 400);
        EXPECT_GE(f.height() - 25, 300);
    }
}

TEST(PlotPlacementPlan, WindowsShrunkByTheScreensHeightKeepTheWidthTheRoomLeaves)
{
    // Two windows designed 640 x 468 (their button strip 640 wide), stacked
    // on a screen 800 high: each about 375 high. Beside figures ending at
    // 580 the room (692 pixels) holds their whole width; beside figures
    // ending at 700 (572 pixels) as much of it as the room leaves, never
    // less than the windows shrunk to the height would have.
    const QMargins d(1, 20, 1, 5);
    const PlotSizeNeed wide{{640, 468}, {400, 300}};
    const QRect screen(0, 0, 1280, 800);
    PlotPlan plan = PlanPlotFrames(screen, 580, {wide, wide}, d);
    ASSERT_EQ(plan.frames.size(), 2u);
    ASSERT_FALSE(plan.cascaded);
    EXPECT_LT(plan.scale, 0.85);
    for (const QRect& f : plan.frames) {
        EXPECT_EQ(f.width() - 2, 640);
        EXPECT_LT(f.height() - 25, 468 * 0.85);
        EXPECT_TRUE(screen.contains(f));
    }
    EXPECT_FALSE(plan.frames[0].intersects(plan.frames[1]));
    plan = PlanPlotFrames(screen, 700, {wide, wide}, d);
    ASSERT_EQ(plan.frames.size(), 2u);
    ASSERT_FALSE(plan.cascaded);
    for (const QRect& f : plan.frames) {
        EXPECT_GE(f.right(), 1270);
        EXPECT_TRUE(screen.contains(f));
        EXPECT_GT(f.width() - 2, static_cast<int>(640 * plan.scale));
        EXPECT_LE(f.width() - 2, 640);
    }
}

TEST_F(PlotPlacement, AfterARunThePlotWindowsBelongToTheResultsWindow)
{
    ResultsWindow* results = BeginRun("frmGenDDisplay");
    ASSERT_NE(results, nullptr);
    WriteResultNumber(*results->vaSpread1, 2, 5, 1.25);
    ChartData& data = PlotChart("frmDotplot").ChartGroups(1).Data();
    data.SetNumSeries(1);
    data.SetNumPoints(1, 1);
    data.SetX(1, 1, 5);
    data.SetY(1, 1, 1);
    ASSERT_TRUE(ShowRunResults(results, {"frmDotplot"}));
    QApplication::processEvents();
    VbForm* plot = Forms::Find("frmDotplot");
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(plot->Owner(), results);
    const QRect available = AvailableScreenArea(results);
    EXPECT_TRUE(available.contains(WindowFrame(plot)));
    EXPECT_GT(WindowFrame(plot).left(), ResultsFiguresRight(*results, available));
}

} // namespace
} // namespace vq
