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

// Between the figures and the first plot window, and between tiled windows.
constexpr int kFiguresGap = 8;
constexpr int kTileGap = 2;
// Below the title bar of a cascaded window the next one begins.
constexpr int kCascadeSlack = 2;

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

QSize Outer(const QSize& client, const QMargins& d)
{
    return {client.width() + d.left() + d.right(), client.height() + d.top() + d.bottom()};
}

QSize Preferred(const PlotSizeNeed& p) { return p.designed.expandedTo(p.readable); }

// The client size at scale s of the width and sh of the height (1: the
// designed size, never below readable).
QSize ClientAt(const PlotSizeNeed& p, double s, double sh)
{
    const QSize pref = Preferred(p);
    return {std::max(p.readable.width(), static_cast<int>(std::floor(pref.width() * s))),
            std::max(p.readable.height(), static_cast<int>(std::floor(pref.height() * sh)))};
}

QSize ClientAt(const PlotSizeNeed& p, double s) { return ClientAt(p, s, s); }

// The largest scale in [0, 1] at which fits(s) holds, or -1 when it does not
// hold even at 0. fits must hold for every scale below one where it holds.
template <class Fits>
double LargestScale(Fits fits)
{
    if (fits(1.0))
        return 1.0;
    if (!fits(0.0))
        return -1.0;
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

// Ways of cutting the windows, in their order, into columns of consecutive
// windows (the sizes of the columns): every way for a set's few windows,
// columns of equal length for more.
std::vector<std::vector<int>> ColumnCuts(int n)
{
    std::vector<std::vector<int>> cuts;
    if (n <= 0)
        return cuts;
    if (n > 8) {
        for (int per = 1; per <= n; ++per) {
            std::vector<int> sizes(static_cast<size_t>(n / per), per);
            if (n % per)
                sizes.push_back(n % per);
            cuts.push_back(sizes);
        }
        return cuts;
    }
    for (int mask = 0; mask < (1 << (n - 1)); ++mask) {
        std::vector<int> sizes{1};
        for (int i = 1; i < n; ++i) {
            if ((mask >> (i - 1)) & 1)
                sizes.push_back(1);
            else
                ++sizes.back();
        }
        cuts.push_back(sizes);
    }
    return cuts;
}

struct Tiling {
    double scale = -1;
    std::vector<int> columns;
};

// The frames of the windows tiled in columns from the top left of `room`,
// at scale s of their height and sw of their width.
std::vector<QRect> TileFrames(const QRect& room, const std::vector<PlotSizeNeed>& plots,
                              const std::vector<int>& columns, double s, double sw, const QMargins& d)
{
    std::vector<QRect> frames;
    int x = room.left();
    size_t next = 0;
    for (int count : columns) {
        int y = room.top();
        int width = 0;
        for (int k = 0; k < count; ++k, ++next) {
            const QSize outer = Outer(ClientAt(plots[next], sw, s), d);
            frames.emplace_back(QPoint(x, y), outer);
            y += outer.height() + kTileGap;
            width = std::max(width, outer.width());
        }
        x += width + kTileGap;
    }
    return frames;
}

bool Inside(const QRect& room, const std::vector<QRect>& frames)
{
    return std::all_of(frames.begin(), frames.end(), [&](const QRect& f) { return room.contains(f); });
}

Tiling BestTiling(const QRect& room, const std::vector<PlotSizeNeed>& plots, const QMargins& d)
{
    Tiling best;
    if (room.width() <= 0 || room.height() <= 0)
        return best;
    for (const std::vector<int>& columns : ColumnCuts(static_cast<int>(plots.size()))) {
        const double s =
            LargestScale([&](double scale) { return Inside(room, TileFrames(room, plots, columns, scale, scale, d)); });
        // The larger windows win; of equal ones, fewer columns.
        if (s > best.scale + 1e-9 || (s >= 0 && std::abs(s - best.scale) <= 1e-9 && columns.size() < best.columns.size()))
            best = {s, columns};
    }
    return best;
}

// Cascaded frames: each `step` below and `dx` right of the one before,
// the first at `corner`.
std::vector<QRect> CascadeFrames(const QPoint& corner, const std::vector<PlotSizeNeed>& plots, double s, int dx,
                                 int step, const QMargins& d)
{
    std::vector<QRect> frames;
    for (size_t i = 0; i < plots.size(); ++i)
        frames.emplace_back(corner + QPoint(static_cast<int>(i) * dx, static_cast<int>(i) * step),
                            Outer(ClientAt(plots[i], s), d));
    return frames;
}

int CascadeWidth(const std::vector<PlotSizeNeed>& plots, double s, int dx, const QMargins& d)
{
    int width = 0;
    for (size_t i = 0; i < plots.size(); ++i)
        width = std::max(width, static_cast<int>(i) * dx + Outer(ClientAt(plots[i], s), d).width());
    return width;
}

PlotPlan Cascade(const QRect& available, const QRect& beside, const std::vector<PlotSizeNeed>& plots,
                 const QMargins& d)
{
    const int step = d.top() + kCascadeSlack;
    const auto framesAt = [&](bool besideFigures, int dx, double s) {
        const int width = CascadeWidth(plots, s, dx, d);
        const int left = besideFigures ? beside.left()
                                       : std::max(available.left(), std::min(beside.left(), available.right() + 1 - width));
        return CascadeFrames(QPoint(left, available.top()), plots, s, dx, step, d);
    };
    // Whole size beside the figures first, then whole size as far right as
    // the screen lets the stack stand; each window a title bar's height
    // below the one before, and as far right of it as the room allows.
    const int n = static_cast<int>(plots.size());
    for (const bool besideFigures : {true, false}) {
        const int room = besideFigures ? beside.width() : available.width();
        const int dx = n > 1 ? std::clamp((room - CascadeWidth(plots, 1.0, 0, d)) / (n - 1), 0, step) : 0;
        const std::vector<QRect> frames = framesAt(besideFigures, dx, 1.0);
        if (Inside(available, frames))
            return {frames, true};
    }
    // A screen too small for that: smaller windows, never below readable.
    const double s = LargestScale([&](double scale) { return Inside(available, framesAt(false, 0, scale)); });
    if (s >= 0)
        return {framesAt(false, 0, s), true};
    // Not even readable windows fit: each as large as the screen leaves it,
    // back at the top where the cascade would leave it too little.
    std::vector<QRect> frames = framesAt(false, 0, 0.0);
    for (QRect& f : frames) {
        f.moveLeft(available.left());
        f.setWidth(std::min(f.width(), available.width()));
        if (f.top() + d.top() + d.bottom() + kReadableChartHeight / 2 > available.bottom())
            f.moveTop(available.top());
        f.setBottom(std::min(f.bottom(), available.bottom()));
    }
    return {frames, true};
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

} // namespace

PlotPlan PlanPlotFrames(const QRect& available, int figuresRight, const std::vector<PlotSizeNeed>& plots,
                        const QMargins& decoration)
{
    PlotPlan plan;
    if (plots.empty() || available.isEmpty())
        return plan;
    QRect beside = available;
    beside.setLeft(std::min(available.right() + 1, std::max(available.left(), figuresRight + kFiguresGap)));
    const Tiling tiling = BestTiling(beside, plots, decoration);
    if (tiling.scale >= 0) {
        // Where the screen's height alone shrank the windows, they take back
        // as much of their designed width as the room to the right leaves,
        // so that each keeps its button strip whole.
        const double width = LargestScale([&](double sw) {
            return Inside(beside, TileFrames(beside, plots, tiling.columns, tiling.scale,
                                             std::max(sw, tiling.scale), decoration));
        });
        plan.frames =
            TileFrames(beside, plots, tiling.columns, tiling.scale, std::max(width, tiling.scale), decoration);
        plan.scale = tiling.scale;
        return plan;
    }
    return Cascade(available, beside, plots, decoration);
}

QMargins WindowDecoration(const QWidget* w) { return Framed(w) ? MarginsOf(w) : EstimatedDecoration(w); }

QRect WindowFrame(const QWidget* w)
{
    if (Framed(w))
        return w->frameGeometry();
    return w->geometry().marginsAdded(EstimatedDecoration(w));
}

int ResultsFiguresRight(const ResultsWindow& results, const QRect& available)
{
    const VaSpread* grid = results.vaSpread1;
    int x = ColumnsLeft(results, available);
    for (int c = 1; c <= grid->DataColCnt(); ++c)
        x += grid->ColWidthPixels(c);
    return x;
}

int ResultsTextsRight(const ResultsWindow& results, const QRect& available)
{
    const VaSpread* grid = results.vaSpread1;
    int right = ResultsFiguresRight(results, available);
    if (!grid->AllowCellOverflow())
        return right;
    const int cols = grid->DataColCnt();
    std::vector<int> lefts{ColumnsLeft(results, available)};
    for (int c = 1; c <= cols; ++c)
        lefts.push_back(lefts.back() + grid->ColWidthPixels(c));
    for (int r = 1; r <= grid->DataRowCnt(); ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (!grid->CellHasData(c, r) || grid->CellIsNumber(c, r))
                continue;
            const QString text = grid->CellText(c, r);
            if (text.isEmpty())
                continue;
            // A label runs on as far as the next cell that holds something.
            const int k = RunOnEnd(*grid, c, r, cols) + 1;
            const int end = lefts[static_cast<size_t>(c - 1)]
                            + QFontMetrics(grid->CellFont(c, r)).horizontalAdvance(text) + 6;
            right = std::max(right, k <= cols ? std::min(end, lefts[static_cast<size_t>(k - 1)]) : end);
        }
    }
    return right;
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
    const int figures = ResultsFiguresRight(results, available);
    const int texts = ResultsTextsRight(results, available);
    PlotPlan plan = PlanPlotFrames(available, texts, needs, decoration);
    // Beside the figures, over the labels running on, only where the plots
    // stand larger there: where the screen's height alone makes them
    // smaller, they are as large beside the labels.
    if (texts > figures && (plan.cascaded || plan.scale < 1)) {
        const PlotPlan besideFigures = PlanPlotFrames(available, figures, needs, decoration);
        if (plan.cascaded || besideFigures.scale > plan.scale + 1e-6)
            plan = besideFigures;
    }
    for (int i = 0; i < plots.size(); ++i)
        SetFrame(plots[i], plan.frames[static_cast<size_t>(i)], WindowDecoration(plots[i]));
    // The last window stands in front: in a cascade every title bar above it
    // shows.
    for (VbForm* w : plots)
        w->raise();
    CorrectWhenFramed(plots, plan.frames);
}

} // namespace vq
