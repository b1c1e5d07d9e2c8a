// Where a run's plot windows stand, for every registered window set on a
// small screen (1024 x 768), a laptop one (1280 x 800) and a desktop one
// (1600 x 1000), checked from the windows' geometry:
// - every window wholly on the screen's available area, none over the
//   results window's title bar;
// - no plot window below its readable size nor above its designed one, and
//   at its designed size where the screen has the room;
// - no figure of the results grid covered (a cell in view that holds
//   something) where the windows fit beside the figures or between them (a
//   cascade of the windows fits right of a column's end in a stretch no
//   figure reaches into); where some figure is covered, the fewest of the
//   grid's columns covered;
// - where windows overlap, every title bar showing;
// - every plot window's button strip whole;
// - after a run the plot windows belong to (stay above) the results window.
#include "windows/PlotPlacement.h"

#include "PlotButtonStripCheck.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QApplication>
#include <algorithm>
#include <climits>
#include <iterator>
#include <gtest/gtest.h>
#include <memory>

namespace vq {
namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 800}, {1600, 1000}};

class PlotPlacement : public ::testing::Test {
protected:
    void TearDown() override { test::UnloadAllForms(); }
};

// A results table of labels and figures in `figureColumns` columns after
// the labels, in rows 5 to `lastRow`.
void WriteTable(VaSpread& grid, int figureColumns, int lastRow = 20)
{
    WriteResultText(grid, 1, 2, "  Results", true);
    WriteResultText(grid, 1, 3, "  Project:");
    WriteResultText(grid, 2, 3, "A project title that runs on");
    for (int row = 5; row <= lastRow; ++row) {
        WriteResultText(grid, 1, row, "  Number of observations: ");
        for (int c = 2; c <= figureColumns + 1; ++c)
            WriteResultNumber(grid, c, row, ResultFigure::AsHeld(1234.5678 * row / c));
    }
    grid.SetAllowCellOverflow(true);
    FitResultsColumns(grid);
}

// The set's results window with a table of the fewest figure columns (from
// `*columns` on, 2 when not given; the number written back) whose figures
// end at least at `figuresFrom` on the screen, and its plot windows shown at
// their places.
struct ShownSet {
    std::unique_ptr<ResultsWindow> results;
    QList<VbForm*> plots;
};

ShownSet Show(const ResultsWindowConfig& config, const QRect& available, int figuresFrom, int* fewest = nullptr,
              int lastRow = 20)
{
    ShownSet set;
    set.results = std::make_unique<ResultsWindow>(config);
    int columns = fewest ? *fewest : 2;
    WriteTable(*set.results->vaSpread1, columns, lastRow);
    while (ResultsFiguresRight(*set.results, available) < figuresFrom)
        WriteTable(*set.results->vaSpread1, ++columns, lastRow);
    if (fewest)
        *fewest = columns;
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

// The results window's title bar (it is maximized on `available`).
QRect ResultsTitleBar(const ShownSet& set, const QRect& available)
{
    return {available.left(), available.top(), available.width(), WindowDecoration(set.results.get()).top()};
}

// How many of the grid's columns (ending at `rights`) the frames stand over,
// and the fewest a readable window `readableWidth` wide (frame included)
// must: none where it fits right of the figures, else as many as must give
// way from the right.
int Covered(const std::vector<int>& rights, const std::vector<QRect>& frames)
{
    int left = INT_MAX;
    for (const QRect& f : frames)
        left = std::min(left, f.left());
    return static_cast<int>(std::count_if(rights.begin(), rights.end(), [&](int r) { return r > left; }));
}

int FewestCovered(const std::vector<int>& rights, const QRect& available, int readableWidth)
{
    const int n = static_cast<int>(rights.size());
    for (int k = 0; k < n; ++k) {
        if (available.right() + 1 - rights[static_cast<size_t>(n - 1 - k)] >= readableWidth)
            return k;
    }
    return n;
}

// The rows of `area` right of x = `left` that no figure reaching right of
// it takes, as (top, bottom) with the bottom excluded.
std::vector<std::pair<int, int>> FreeStretches(const QRect& area, int left, const std::vector<QRect>& cells)
{
    std::vector<std::pair<int, int>> spans;
    for (const QRect& c : cells)
        if (c.right() >= left)
            spans.emplace_back(c.top(), c.bottom() + 1);
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> stretches;
    int at = area.top();
    for (const auto& [top, bottom] : spans) {
        if (top > at)
            stretches.emplace_back(at, std::min(top, area.bottom() + 1));
        at = std::max(at, bottom);
    }
    if (at <= area.bottom())
        stretches.emplace_back(at, area.bottom() + 1);
    return stretches;
}

// Whether the windows, at the sizes they have, cascaded each a title bar
// below the one before, fit right of one of `lefts` between the figures.
bool CascadeFitsBetweenFigures(const std::vector<QRect>& frames, int step, const QRect& area,
                               const std::vector<int>& lefts, const std::vector<QRect>& cells)
{
    int width = 0, height = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        width = std::max(width, frames[i].width());
        height = std::max(height, static_cast<int>(i) * step + frames[i].height());
    }
    for (const int left : lefts) {
        if (area.right() + 1 - left < width)
            continue;
        for (const auto& [top, bottom] : FreeStretches(area, left, cells))
            if (bottom - top >= height)
                return true;
    }
    return false;
}

// How many of the cells the frames cover.
int CoveredFigures(const std::vector<QRect>& cells, const std::vector<QRect>& frames)
{
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [&](const QRect& c) {
        return std::any_of(frames.begin(), frames.end(), [&](const QRect& f) { return f.intersects(c); });
    }));
}

// The rule for the set as placed (see the top of this file).
void ExpectTheRule(const ShownSet& set, const QRect& available, const std::string& where)
{
    ExpectOnScreenAndReadable(set, available, where);
    const QRect titleBar = ResultsTitleBar(set, available);
    ASSERT_GT(titleBar.height(), 0) << where;
    std::vector<QRect> frames;
    int readableWidth = 0;
    for (const VbForm* plot : set.plots) {
        const QRect frame = WindowFrame(plot);
        frames.push_back(frame);
        const auto* w = qobject_cast<const PlotWindow*>(plot);
        readableWidth = std::max(readableWidth, w->ReadableClientSize().width() + frame.width() - plot->width());
        EXPECT_FALSE(frame.intersects(titleBar)) << where << " " << plot->Name().toStdString();
        test::ExpectButtonStripWhole(*w, where);
    }
    // A window in front leaves the title bars of those behind it showing.
    for (int i = 0; i < set.plots.size(); ++i) {
        const VbForm* behind = set.plots[i];
        const QRect bar(WindowFrame(behind).topLeft(),
                        QSize(WindowFrame(behind).width(), behind->geometry().top() - WindowFrame(behind).top()));
        for (int j = i + 1; j < set.plots.size(); ++j)
            EXPECT_FALSE(WindowFrame(set.plots[j]).intersects(bar))
                << where << " " << set.plots[j]->Name().toStdString() << " over the title of "
                << behind->Name().toStdString();
    }
    const GridColumns grid = ResultsColumns(*set.results, available);
    ASSERT_FALSE(grid.cells.empty()) << where;
    // The figures stand in the grid's rows, right of its labels.
    for (const QRect& cell : grid.cells) {
        EXPECT_GE(cell.top(), titleBar.bottom()) << where;
        EXPECT_LE(cell.bottom(), available.bottom()) << where;
    }
    const int coveredFigures = CoveredFigures(grid.cells, frames);
    if (coveredFigures == 0)
        return;
    std::vector<int> lefts{ResultsFiguresRight(*set.results, available), available.left()};
    lefts.insert(lefts.end(), grid.rights.begin(), grid.rights.end());
    const QRect area(QPoint(available.left(), titleBar.bottom() + 1), available.bottomRight());
    const int step = WindowDecoration(set.plots.front()).top() + 2;
    EXPECT_FALSE(CascadeFitsBetweenFigures(frames, step, area, lefts, grid.cells))
        << where << ": " << coveredFigures << " figures covered where the windows fit between them";
    EXPECT_EQ(Covered(grid.rights, frames), FewestCovered(grid.rights, available, readableWidth)) << where;
}

void UnloadPlots(ShownSet& set)
{
    for (VbForm* plot : set.plots)
        Forms::Unload(plot);
    Forms::FlushDeletes();
}

// Each set is shown once, on the screens in turn (the plan's own tests and
// the end-to-end placement runs take every set on every screen).
const Screen& ScreenFor(size_t set) { return kScreens[set % std::size(kScreens)]; }

TEST_F(PlotPlacement, BesideAGridOfFewColumnsEverySetStandsRightOfTheFigures)
{
    ASSERT_FALSE(ResultsWindowTable().empty());
    size_t index = 0;
    for (const ResultsWindowConfig& config : ResultsWindowTable()) {
        {
            const Screen& s = ScreenFor(index++);
            const QRect available(0, 0, s.width, s.height);
            ShownSet set = Show(config, available, 0);
            PlacePlotWindows(*set.results, set.plots, available);
            QApplication::processEvents();
            ExpectTheRule(set, available, Where(config, s));
            const int figures = ResultsFiguresRight(*set.results, available);
            for (int i = 0; i < set.plots.size(); ++i) {
                const QRect frame = WindowFrame(set.plots[i]);
                EXPECT_GT(frame.left(), figures) << Where(config, s, set.plots[i]);
                // Only the small screen's height makes some cascade.
                for (int j = i + 1; j < set.plots.size() && s.width > 1024; ++j)
                    EXPECT_FALSE(frame.intersects(WindowFrame(set.plots[j])))
                        << Where(config, s, set.plots[i]) << " and " << set.plots[j]->Name().toStdString();
                // A desktop screen has the room for the designed size.
                if (s.width == 1600) {
                    EXPECT_EQ(set.plots[i]->size(), Preferred(set.plots[i])) << Where(config, s, set.plots[i]);
                }
            }
            UnloadPlots(set);
        }
    }
}

// Grids whose figures leave the room for the designed windows, for readable
// ones only (in one column or cascaded), and for none; figures down to row
// 20 (room below them) or to row 60 (none): every set stands by the rule,
// each on one screen and beside one of these grids, the sets taking the
// screens and the grids in turn so that every pair is tried.
TEST_F(PlotPlacement, EverySetStandsByTheRuleBesideGridsOfEveryWidth)
{
    const int rooms[] = {700, 520, 430, 300, 120};
    ASSERT_GE(ResultsWindowTable().size(), std::size(kScreens) * std::size(rooms));
    size_t index = 0;
    for (const ResultsWindowConfig& config : ResultsWindowTable()) {
        const Screen& s = ScreenFor(index);
        const int room = rooms[index % std::size(rooms)];
        const int lastRow = index % 2 ? 60 : 20;
        ++index;
        const QRect available(0, 0, s.width, s.height);
        ShownSet set = Show(config, available, s.width - room, nullptr, lastRow);
        PlacePlotWindows(*set.results, set.plots, available);
        QApplication::processEvents();
        ExpectTheRule(set, available,
                      Where(config, s) + " figures to " + std::to_string(s.width - room) + " and row "
                          + std::to_string(lastRow));
        UnloadPlots(set);
    }
}

// Beside figures that leave no room for a readable window, the windows
// stand over the fewest columns at the readable size rather than over more
// at their designed size, as far right as the screen lets them.
TEST_F(PlotPlacement, BesideAGridThatLeavesNoRoomTheWindowsCoverTheFewestColumns)
{
    size_t index = 0;
    for (const ResultsWindowConfig& config : ResultsWindowTable()) {
        {
            const Screen& s = ScreenFor(index++);
            const QRect available(0, 0, s.width, s.height);
            // Figures down to the screen's bottom: no room below them.
            ShownSet set = Show(config, available, s.width - kReadablePlotWidth, nullptr, 70);
            PlacePlotWindows(*set.results, set.plots, available);
            QApplication::processEvents();
            ExpectTheRule(set, available, Where(config, s));
            const std::vector<int> rights = ResultsColumns(*set.results, available).rights;
            int rightmost = 0;
            std::vector<QRect> frames;
            for (const VbForm* plot : set.plots) {
                frames.push_back(WindowFrame(plot));
                rightmost = std::max(rightmost, frames.back().right());
            }
            EXPECT_EQ(rightmost, available.right()) << Where(config, s);
            EXPECT_GE(Covered(rights, frames), 1) << Where(config, s);
            UnloadPlots(set);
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

// A small screen (1024 x 768 less a results title bar 19 high) beside
// figures ending at 534: three windows designed 562 x 216 (readable
// 400 x 300) do not fit side by side (3 x 325 + 4 = 979 > 749 high, two
// columns 2 x 402 + 2 = 806 > 482 wide), nor at their designed width (564 >
// 482). They cascade beside the figures as wide as the room (client 480,
// scale 480 / 562), in two cells one above the other (325 + 2 + 22 + 325 =
// 674 <= 749), so that two of them show whole; none covers a figure.
TEST(PlotPlacementPlan, ReadableWindowsCascadeBesideTheFiguresBeforeTheyCoverThem)
{
    const QMargins d(1, 20, 1, 5);
    const PlotSizeNeed plot{{562, 216}, {400, 300}};
    const QRect area(0, 19, 1024, 749);
    const PlotPlan plan = PlanPlotFrames(area, 534, {plot, plot, plot}, d);
    ASSERT_EQ(plan.frames.size(), 3u);
    EXPECT_TRUE(plan.cascaded);
    EXPECT_EQ(plan.covered, 0);
    int whole = 0;
    for (size_t i = 0; i < 3; ++i) {
        const QRect& f = plan.frames[i];
        EXPECT_EQ(f.left(), 542) << i;
        EXPECT_EQ(f.size(), QSize(482, 325)) << i;
        EXPECT_TRUE(area.contains(f)) << i;
        bool covered = false;
        for (size_t j = i + 1; j < 3; ++j) {
            covered = covered || plan.frames[j].intersects(f);
            // The title bar of a window behind shows.
            EXPECT_GE(plan.frames[j].top() - f.top(), 22) << i << " " << j;
        }
        whole += covered ? 0 : 1;
    }
    EXPECT_EQ(whole, 2);
}

// Polynomial linearity's grid on that screen: columns ending at 270, 386,
// 500, 620, 702, 769 and 836 leave 180 pixels beside the figures. A window
// 402 wide (client 400) fits right of 620 (404 pixels), none right of 702:
// the two windows stand one above the other over the last three columns
// only, each 404 wide, taking back the height the screen leaves: (749 - 2)
// / 2 = 373 high, client 348 (scale 348 / 400).
TEST(PlotPlacementPlan, WhereNoReadableWindowFitsBesideTheFiguresTheFewestColumnsAreCovered)
{
    const QMargins d(1, 20, 1, 5);
    const PlotSizeNeed plot{{562, 400}, {400, 300}};
    const QRect area(0, 19, 1024, 749);
    const GridColumns grid{{270, 386, 500, 620, 702, 769, 836}, 836, {}};
    PlotPlan plan = PlanPlotFrames(area, grid, {plot, plot}, d);
    ASSERT_EQ(plan.frames.size(), 2u);
    EXPECT_FALSE(plan.cascaded);
    EXPECT_EQ(plan.covered, 3);
    EXPECT_EQ(plan.frames[0], QRect(620, 19, 404, 373));
    EXPECT_EQ(plan.frames[1], QRect(620, 394, 404, 373));
    // Five windows do not fit one above the other at the readable size
    // (5 x 325 > 749): they cascade over the same three columns, in two
    // cells (3 x 325 + 4 > 749 >= 2 x 22 + 325 + 2 + 22 + 325).
    plan = PlanPlotFrames(area, grid, std::vector<PlotSizeNeed>(5, plot), d);
    ASSERT_EQ(plan.frames.size(), 5u);
    EXPECT_TRUE(plan.cascaded);
    EXPECT_EQ(plan.covered, 3);
    for (const QRect& f : plan.frames) {
        EXPECT_EQ(f.left(), 620);
        EXPECT_EQ(f.width(), 404);
        EXPECT_GE(f.height(), 325);
        EXPECT_TRUE(area.contains(f));
    }
    // A grid of one column wider than the screen leaves it nothing: the
    // windows cover it side by side (2 x 404 + 2 <= 1024), as far right as
    // the screen lets them.
    plan = PlanPlotFrames(area, GridColumns{{1100}, 1100, {}}, {plot, plot}, d);
    ASSERT_EQ(plan.frames.size(), 2u);
    EXPECT_EQ(plan.covered, 1);
    EXPECT_FALSE(plan.frames[0].intersects(plan.frames[1]));
    EXPECT_EQ(std::max(plan.frames[0].right(), plan.frames[1].right()), 1023);
}

// Every frame (borders 1, 20, 1, 5) on the area, its client at least
// readable (400 x 300).
void ExpectReadableOn(const QRect& area, const std::vector<QRect>& frames)
{
    for (const QRect& f : frames) {
        EXPECT_TRUE(area.contains(f)) << f.x() << "," << f.y();
        EXPECT_GE(f.width() - 2, 400) << f.x() << "," << f.y();
        EXPECT_GE(f.height() - 25, 300) << f.x() << "," << f.y();
    }
}

// Two windows readable on the area, cascaded or not, over `columns` of the
// grid's columns and none of its figures.
void ExpectEveryFigureInView(const PlotPlan& plan, const QRect& area, bool cascaded, int columns)
{
    ASSERT_EQ(plan.frames.size(), 2u);
    EXPECT_EQ(plan.cascaded, cascaded);
    EXPECT_EQ(plan.coveredCells, 0);
    EXPECT_EQ(plan.covered, columns);
    ExpectReadableOn(area, plan.frames);
}

// Columns ending at 200, 300, 400, 500, 600 and 900 on a small screen
// (1024 x 768 less a title bar 19 high) leave 124 pixels beside the
// figures. The first five columns hold figures all the way down; the last
// one only in two rows, at 420 and at 700. A readable window (402 wide) fits
// over the last column alone; two of them fit above its first figure in a
// cascade (325 + 22 = 347 <= 420 - 19), neither one above the other (652) nor
// between or below those figures (263, 51): they cascade there, every figure
// in view.
TEST(PlotPlacementPlan, WhereTheWindowsFitBetweenTheFiguresOfAColumnTheyLeaveThemInView)
{
    const QMargins d(1, 20, 1, 5);
    const PlotSizeNeed plot{{562, 400}, {400, 300}};
    const QRect area(0, 19, 1024, 749);
    GridColumns grid{{200, 300, 400, 500, 600, 900}, 900, {}};
    for (int left = 0; left < 600; left += 100)
        grid.cells.emplace_back(QPoint(left, 40), QPoint(left + 99, 767));
    const QRect first(QPoint(600, 420), QPoint(899, 436));
    const QRect second(QPoint(600, 700), QPoint(899, 716));
    grid.cells.push_back(first);
    grid.cells.push_back(second);
    const PlotPlan plan = PlanPlotFrames(area, grid, {plot, plot}, d);
    ExpectEveryFigureInView(plan, area, true, 1);
    for (const QRect& f : plan.frames) {
        EXPECT_GE(f.left(), 600);
        EXPECT_LT(f.bottom(), first.top());
    }
    EXPECT_EQ(plan.frames[1].top() - plan.frames[0].top(), 22);
    EXPECT_EQ(std::max(plan.frames[0].right(), plan.frames[1].right()), 1023);
    // With a figure in that column at 300 too, no cascade fits between
    // them (120 < 347): the windows stand over the fewest columns, the last.
    grid.cells.emplace_back(QPoint(600, 300), QPoint(899, 316));
    const PlotPlan over = PlanPlotFrames(area, grid, {plot, plot}, d);
    ASSERT_EQ(over.frames.size(), 2u);
    EXPECT_EQ(over.covered, 1);
    EXPECT_EQ(over.coveredCells, 3);
}

// A result text in the last column (row 450, column ending at 478) runs on
// to 568. Two windows designed 562 x 300 stand one above the other beside
// the figures as wide as 536 (486 to 1023), over that text; right of it
// they are readable but narrower (446). Above it they would only cascade
// (431 < 652): they stand right of the text, side by side, every figure in
// view.
TEST(PlotPlacementPlan, AResultRunningOnBeyondTheFiguresStaysWholeBesideNarrowerWindows)
{
    const QMargins d(1, 20, 1, 5);
    const PlotSizeNeed plot{{562, 300}, {400, 300}};
    const QRect area(0, 19, 1024, 749);
    GridColumns grid{{300, 420, 478}, 568, {}};
    grid.cells = {QRect(QPoint(0, 40), QPoint(299, 767)), QRect(QPoint(300, 40), QPoint(419, 440)),
                  QRect(QPoint(420, 40), QPoint(477, 440)), QRect(QPoint(420, 450), QPoint(567, 466))};
    const PlotPlan plan = PlanPlotFrames(area, grid, {plot, plot}, d);
    ExpectEveryFigureInView(plan, area, false, 0);
    for (const QRect& f : plan.frames) {
        EXPECT_GT(f.left(), 568);
        EXPECT_LT(f.width() - 2, 562);
    }
    EXPECT_FALSE(plan.frames[0].intersects(plan.frames[1]));
}

TEST_F(PlotPlacement, AfterARunThePlotWindowsBelongToTheResultsWindow)
{
    ResultsWindow* results = BeginRun("frmGenDDisplay");
    ASSERT_NE(results, nullptr);
    WriteResultNumber(*results->vaSpread1, 2, 5, ResultFigure::AsHeld(1.25));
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
