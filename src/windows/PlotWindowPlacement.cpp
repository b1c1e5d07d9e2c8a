// Where a set's plot windows stand when they are shown (PlotPlacement.h).
#include "windows/PlotPlacement.h"

#include "platform/grid/GridRunOn.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Forms.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vq {

namespace {

bool Framed(const QWidget* w) { return w->frameGeometry() != w->geometry(); }

QMargins MarginsOf(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Whether a window manager frames the program's windows: some window
// other than these already has a frame.
bool ManagerFrames(const QList<VbForm*>& except)
{
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && Framed(other) && !except.contains(qobject_cast<VbForm*>(other)))
            return true;
    }
    return false;
}

// A window the manager has not framed yet: the frame of another window it
// framed (its sides and bottom only from one not maximized, where borders
// may be dropped), else the style's title bar and a thin border.
QMargins EstimatedDecoration(const QWidget* w)
{
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    QMargins d(frame, w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w) + 2 * frame + 8, frame, frame);
    bool top = false;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == w || !Framed(other) || other->isMinimized() || other->isFullScreen())
            continue;
        const QMargins m = MarginsOf(other);
        if (!other->isMaximized())
            return m;
        if (!top && m.top() > 0) {
            d.setTop(m.top());
            top = true;
        }
    }
    return d;
}

// Shown windows are framed by the manager a moment later: waits for that
// (at most half a second, the user's input held back meanwhile).
void AwaitFrames(const QList<VbForm*>& windows)
{
    if (!ManagerFrames(windows))
        return;
    QElapsedTimer clock;
    clock.start();
    const auto allFramed = [&] {
        return std::all_of(windows.begin(), windows.end(), [](const VbForm* w) { return Framed(w); });
    };
    while (!allFramed() && clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

QSize DesignedClient(const VbForm* w)
{
    if (const auto* plot = qobject_cast<const PlotWindow*>(w))
        return plot->DesignedClientSize();
    return w->size();
}

QSize ReadableClient(const VbForm* w)
{
    if (const auto* plot = qobject_cast<const PlotWindow*>(w))
        return plot->ReadableClientSize();
    return {kReadablePlotWidth, kReadablePlotHeight};
}

// Gives the window the outer frame f (d: its frame around the client area).
void SetFrame(QWidget* w, const QRect& f, const QMargins& d)
{
    w->resize(std::max(1, f.width() - d.left() - d.right()), std::max(1, f.height() - d.top() - d.bottom()));
    // A framed window moves by its frame; an unframed one by its client
    // area, above which the manager then puts the title bar.
    w->move(Framed(w) ? f.topLeft() : f.topLeft() + QPoint(d.left(), d.top()));
}

// Once the window manager has framed the windows, their real frames are
// put where the plan put the estimated ones.
void CorrectWhenFramed(const QList<VbForm*>& plots, const std::vector<QRect>& frames)
{
    for (int i = 0; i < plots.size(); ++i) {
        QPointer<VbForm> w = plots[i];
        const QRect planned = frames[static_cast<size_t>(i)];
        auto done = std::make_shared<bool>(false);
        for (const int delay : {50, 200, 600, 1500}) {
            QTimer::singleShot(delay, w, [w, planned, done] {
                if (*done || !w || !w->isVisible() || !Framed(w))
                    return;
                *done = true;
                if (w->frameGeometry() != planned)
                    SetFrame(w, planned, MarginsOf(w));
            });
        }
    }
}

// The screen x at which the grid's first column begins once the window is
// maximized on `available`.
int ColumnsLeft(const ResultsWindow& results, const QRect& available)
{
    const VaSpread* grid = results.vaSpread1;
    int x = grid->mapTo(&results, QPoint(0, 0)).x() + grid->frameWidth();
    if (grid->verticalHeader()->isVisibleTo(grid))
        x += std::max(grid->verticalHeader()->width(), grid->verticalHeader()->sizeHint().width());
    // A maximized window's client area begins inside its left border.
    return available.left() + WindowDecoration(&results).left() + x;
}

// The screen x at which each used column of the grid ends, left to right.
std::vector<int> ColumnRights(const ResultsWindow& results, const QRect& available)
{
    const VaSpread* grid = results.vaSpread1;
    std::vector<int> rights;
    int x = ColumnsLeft(results, available);
    for (int c = 1; c <= grid->DataColCnt(); ++c) {
        x += grid->ColWidthPixels(c);
        rights.push_back(x);
    }
    return rights;
}

// The screen x at which each used column begins, and the one after the
// last ends.
std::vector<int> ColumnEdges(const ResultsWindow& results, const QRect& available)
{
    std::vector<int> edges = ColumnRights(results, available);
    edges.insert(edges.begin(), ColumnsLeft(results, available));
    return edges;
}

// The screen x at which the text of a cell ends: a label runs on as far as
// the next cell that holds something; `edges` as ColumnEdges gives them.
int TextEnd(const VaSpread& grid, int col, int row, const std::vector<int>& edges)
{
    const int cols = grid.DataColCnt();
    const int k = RunOnEnd(grid, col, row, cols) + 1;
    const int end = edges[static_cast<size_t>(col - 1)]
                    + QFontMetrics(grid.CellFont(col, row)).horizontalAdvance(grid.CellText(col, row)) + 6;
    return k <= cols ? std::min(end, edges[static_cast<size_t>(k - 1)]) : end;
}

bool RunsOn(const VaSpread& grid, int col, int row)
{
    return grid.AllowCellOverflow() && grid.CellHasData(col, row) && !grid.CellIsNumber(col, row)
           && !grid.CellText(col, row).isEmpty();
}

// Each cell in view that holds something, on the screen once the window is
// maximized on `available`: a text with the empty cells it runs on into.
std::vector<QRect> FigureCells(const ResultsWindow& results, const QRect& available)
{
    const VaSpread* grid = results.vaSpread1;
    const std::vector<int> edges = ColumnEdges(results, available);
    const QMargins decoration = WindowDecoration(&results);
    const QPoint at = grid->mapTo(&results, QPoint(0, 0));
    int y = available.top() + decoration.top() + at.y() + grid->frameWidth();
    if (grid->horizontalHeader()->isVisibleTo(grid))
        y += std::max(grid->horizontalHeader()->height(), grid->horizontalHeader()->sizeHint().height());
    // The grid keeps the room below it in its window when maximized.
    const int below = std::max(0, results.height() - (at.y() + grid->height()));
    const int bottom = available.bottom() - decoration.bottom() - below;
    std::vector<QRect> cells;
    for (int r = 1; r <= grid->DataRowCnt() && y <= bottom; ++r) {
        const int height = grid->RowHeightPixels(r);
        if (height <= 0)
            continue;
        for (int c = 1; c <= grid->DataColCnt(); ++c) {
            if (!grid->CellHasData(c, r) || grid->CellText(c, r).trimmed().isEmpty())
                continue;
            const int left = edges[static_cast<size_t>(c - 1)];
            const int right = std::max(edges[static_cast<size_t>(c)], RunsOn(*grid, c, r) ? TextEnd(*grid, c, r, edges) : 0);
            // A row the grid shows in part counts as far as it shows.
            cells.emplace_back(QPoint(left, y), QPoint(right - 1, std::min(y + height - 1, bottom)));
        }
        y += height;
    }
    return cells;
}

} // namespace

QMargins WindowDecoration(const QWidget* w) { return Framed(w) ? MarginsOf(w) : EstimatedDecoration(w); }

QRect WindowFrame(const QWidget* w)
{
    if (Framed(w))
        return w->frameGeometry();
    return w->geometry().marginsAdded(EstimatedDecoration(w));
}

GridColumns ResultsColumns(const ResultsWindow& results, const QRect& available)
{
    return {ColumnRights(results, available), ResultsTextsRight(results, available), FigureCells(results, available)};
}

int ResultsFiguresRight(const ResultsWindow& results, const QRect& available)
{
    const std::vector<int> rights = ColumnRights(results, available);
    return rights.empty() ? ColumnsLeft(results, available) : rights.back();
}

int ResultsTextsRight(const ResultsWindow& results, const QRect& available)
{
    const VaSpread* grid = results.vaSpread1;
    int right = ResultsFiguresRight(results, available);
    if (!grid->AllowCellOverflow())
        return right;
    const std::vector<int> edges = ColumnEdges(results, available);
    for (int r = 1; r <= grid->DataRowCnt(); ++r) {
        for (int c = 1; c <= grid->DataColCnt(); ++c) {
            if (RunsOn(*grid, c, r))
                right = std::max(right, TextEnd(*grid, c, r, edges));
        }
    }
    return right;
}

QRect PlotWindowsArea(const ResultsWindow& results, const QRect& available)
{
    QRect area = available;
    area.setTop(std::min(available.bottom(), available.top() + WindowDecoration(&results).top()));
    return area;
}

QRect AvailableScreenArea(const QWidget* w)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void PlacePlotWindows(const ResultsWindow& results, const QList<VbForm*>& plots)
{
    PlacePlotWindows(results, plots, AvailableScreenArea(&results));
}

void PlacePlotWindows(const ResultsWindow& results, const QList<VbForm*>& plots, const QRect& available)
{
    if (plots.isEmpty() || available.isEmpty())
        return;
    AwaitFrames(plots);
    const QMargins decoration = WindowDecoration(plots.front());
    std::vector<PlotSizeNeed> needs;
    for (const VbForm* w : plots)
        needs.push_back({DesignedClient(w), ReadableClient(w)});
    const PlotPlan plan =
        PlanPlotFrames(PlotWindowsArea(results, available), ResultsColumns(results, available), needs, decoration);
    for (int i = 0; i < plots.size(); ++i)
        SetFrame(plots[i], plan.frames[static_cast<size_t>(i)], WindowDecoration(plots[i]));
    // The last window stands in front: in a cascade every title bar above it
    // shows.
    for (VbForm* w : plots)
        w->raise();
    CorrectWhenFramed(plots, plan.frames);
}

} // namespace vq
