// The frames a set's plot windows get beside the results grid
// (PlotPlacement.h): plain geometry, no windows.
#include "windows/PlotPlacement.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Between the figures and the first plot window, and between tiled windows.
constexpr int kFiguresGap = 8;
constexpr int kTileGap = 2;
// Below the title bar of a cascaded window the next one begins.
constexpr int kCascadeSlack = 2;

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

// An arrangement of the windows, in their order: columns left to right,
// each of cells top to bottom, each cell a cascade of consecutive windows
// (the number of windows in each cell).
using Arrangement = std::vector<std::vector<int>>;

int CellCount(const Arrangement& a)
{
    int cells = 0;
    for (const std::vector<int>& column : a)
        cells += static_cast<int>(column.size());
    return cells;
}

// Every arrangement for a set's few windows (between two windows: the same
// cell, the next cell down, or the next column); for more, columns of equal
// length without cascades, and one cascade of them all.
std::vector<Arrangement> Arrangements(int n)
{
    std::vector<Arrangement> out;
    if (n <= 0)
        return out;
    if (n > 8) {
        for (int per = 1; per <= n; ++per) {
            Arrangement a;
            for (int left = n; left > 0; left -= per)
                a.push_back(std::vector<int>(static_cast<size_t>(std::min(per, left)), 1));
            out.push_back(a);
        }
        out.push_back({{n}});
        return out;
    }
    int ways = 1;
    for (int i = 1; i < n; ++i)
        ways *= 3;
    for (int code = 0; code < ways; ++code) {
        Arrangement a{{1}};
        for (int i = 1, c = code; i < n; ++i, c /= 3) {
            if (c % 3 == 0)
                ++a.back().back();
            else if (c % 3 == 1)
                a.back().push_back(1);
            else
                a.push_back({1});
        }
        out.push_back(a);
    }
    return out;
}

// The frames of the windows arranged from the top left of `room`, at scale
// sw of their width and sh of their height, each window of a cell a title
// bar's height (`step`) below the one before. Spread: each window of a cell
// also as far right of the one before as the room beside the cell allows.
std::vector<QRect> ArrangedFrames(const QRect& room, const std::vector<PlotSizeNeed>& plots, const Arrangement& a,
                                  double sw, double sh, int step, bool spread, const QMargins& d)
{
    std::vector<QRect> frames;
    std::vector<QSize> outer;
    for (const PlotSizeNeed& p : plots)
        outer.push_back(Outer(ClientAt(p, sw, sh), d));
    // The columns' widths first: a cell spreads into its column's slack.
    std::vector<int> widths;
    size_t next = 0;
    for (const std::vector<int>& column : a) {
        int width = 0;
        for (int count : column)
            for (int k = 0; k < count; ++k, ++next)
                width = std::max(width, outer[next].width());
        widths.push_back(width);
    }
    int x = room.left();
    next = 0;
    for (size_t c = 0; c < a.size(); ++c) {
        const int columnRight = c + 1 < a.size() ? x + widths[c] - 1 : room.right();
        int y = room.top();
        for (int count : a[c]) {
            int cellWidth = 0, bottom = y;
            for (int k = 0; k < count; ++k)
                cellWidth = std::max(cellWidth, outer[next + static_cast<size_t>(k)].width());
            const int dx = spread && count > 1 ? std::clamp((columnRight + 1 - x - cellWidth) / (count - 1), 0, step) : 0;
            for (int k = 0; k < count; ++k, ++next) {
                frames.emplace_back(QPoint(x + k * dx, y + k * step), outer[next]);
                bottom = std::max(bottom, frames.back().bottom() + 1);
            }
            y = bottom + kTileGap;
        }
        x += widths[c] + kTileGap;
    }
    return frames;
}

bool Inside(const QRect& room, const std::vector<QRect>& frames)
{
    return std::all_of(frames.begin(), frames.end(), [&](const QRect& f) { return room.contains(f); });
}

// Moves the frames right until the rightmost ends at the room's right edge.
void AlignRight(std::vector<QRect>& frames, const QRect& room)
{
    int right = room.left();
    for (const QRect& f : frames)
        right = std::max(right, f.right());
    for (QRect& f : frames)
        f.translate(room.right() - right, 0);
}

struct Candidate {
    Arrangement arrangement;
    double scale = -1;
};

// Of the arrangements `a` admits, the one that fits the room best: the
// most cells (windows wholly in view) where `cellsFirst`, then the largest
// windows, then the fewest columns. Only arrangements at the designed size
// where `designedOnly`.
template <class Admit>
Candidate BestArrangement(const QRect& room, const std::vector<PlotSizeNeed>& plots, int step, bool cellsFirst,
                          bool designedOnly, Admit admit, const QMargins& d)
{
    Candidate best;
    if (room.width() <= 0 || room.height() <= 0)
        return best;
    for (const Arrangement& a : Arrangements(static_cast<int>(plots.size()))) {
        if (!admit(a) || (cellsFirst && best.scale >= 0 && CellCount(a) < CellCount(best.arrangement)))
            continue;
        const auto fits = [&](double s) { return Inside(room, ArrangedFrames(room, plots, a, s, s, step, false, d)); };
        const double s = designedOnly ? (fits(1.0) ? 1.0 : -1.0) : LargestScale(fits);
        if (s < 0)
            continue;
        const bool moreCells = cellsFirst && best.scale >= 0 && CellCount(a) > CellCount(best.arrangement);
        const bool larger = s > best.scale + 1e-9;
        const bool fewerColumns = std::abs(s - best.scale) <= 1e-9 && a.size() < best.arrangement.size();
        if (best.scale < 0 || moreCells || larger || fewerColumns)
            best = {a, s};
    }
    return best;
}

// The frames of the chosen arrangement: where one side alone shrank the
// windows, they take back as much of the other side's designed length as
// the room leaves (the width first, so that each keeps its button strip on
// as few rows as it can).
PlotPlan Arranged(const QRect& room, const Candidate& c, const std::vector<PlotSizeNeed>& plots, int step,
                  bool rightAligned, const QMargins& d)
{
    const double s = c.scale;
    const auto frames = [&](double sw, double sh) {
        return ArrangedFrames(room, plots, c.arrangement, std::max(sw, s), std::max(sh, s), step, false, d);
    };
    const double sw = std::max(s, LargestScale([&](double w) { return Inside(room, frames(w, s)); }));
    const double sh = std::max(s, LargestScale([&](double h) { return Inside(room, frames(sw, h)); }));
    PlotPlan plan;
    plan.frames = ArrangedFrames(room, plots, c.arrangement, sw, sh, step, true, d);
    if (rightAligned)
        AlignRight(plan.frames, room);
    plan.scale = s;
    plan.cascaded = CellCount(c.arrangement) < static_cast<int>(plots.size());
    return plan;
}

bool WithoutCascade(const Arrangement& a)
{
    return std::all_of(a.begin(), a.end(), [](const std::vector<int>& column) {
        return std::all_of(column.begin(), column.end(), [](int count) { return count == 1; });
    });
}

// The windows in the room: side by side as large as the room lets them,
// down to readable; else cascaded in cells at the designed size; else
// cascaded in cells as large as the room lets them, down to readable (the
// most windows wholly in view first). No frames where not even that fits.
PlotPlan PlanInRoom(const QRect& room, const std::vector<PlotSizeNeed>& plots, bool rightAligned, const QMargins& d)
{
    const int step = d.top() + kCascadeSlack;
    const auto any = [](const Arrangement&) { return true; };
    Candidate c = BestArrangement(room, plots, step, false, false, WithoutCascade, d);
    if (c.scale < 0)
        c = BestArrangement(room, plots, step, true, true, any, d);
    if (c.scale < 0)
        c = BestArrangement(room, plots, step, true, false, any, d);
    if (c.scale < 0)
        return {};
    return Arranged(room, c, plots, step, rightAligned, d);
}

QRect RoomFrom(const QRect& area, int left)
{
    QRect room = area;
    room.setLeft(std::clamp(left, area.left(), area.right() + 1));
    return room;
}

// An area too small for even readable windows: each as large as the area
// leaves it, cascaded from its top right, back at the top where the
// cascade would leave it too little.
PlotPlan Squeezed(const QRect& area, const std::vector<PlotSizeNeed>& plots, const QMargins& d)
{
    const int step = d.top() + kCascadeSlack;
    const Arrangement oneCascade{{static_cast<int>(plots.size())}};
    PlotPlan plan;
    plan.frames = ArrangedFrames(area, plots, oneCascade, 0.0, 0.0, step, false, d);
    AlignRight(plan.frames, area);
    plan.cascaded = true;
    plan.scale = 0;
    for (QRect& f : plan.frames) {
        f.moveLeft(std::max(area.left(), f.left()));
        f.setWidth(std::min(f.width(), area.width()));
        if (f.top() + d.top() + d.bottom() + kReadableChartHeight / 2 > area.bottom())
            f.moveTop(area.top());
        f.setBottom(std::min(f.bottom(), area.bottom()));
    }
    return plan;
}

// The grid's figures as rectangles on the screen: its cells, or, for a
// grid known by its columns only, each used column over the whole area.
std::vector<QRect> PlanFigures(const QRect& area, const GridColumns& grid)
{
    if (!grid.cells.empty() || grid.rights.empty())
        return grid.cells;
    std::vector<QRect> columns;
    int left = area.left();
    for (const int right : grid.rights) {
        columns.emplace_back(QPoint(left, area.top()), QPoint(std::max(left, right - 1), area.bottom()));
        left = right;
    }
    return columns;
}

// The rooms right of `left` between the figures that reach right of it,
// top to bottom, each as high as the area leaves between them.
std::vector<QRect> RoomsBetweenFigures(const QRect& area, int left, const std::vector<QRect>& cells)
{
    std::vector<std::pair<int, int>> spans;
    for (const QRect& c : cells) {
        if (c.right() >= left && c.bottom() >= area.top() && c.top() <= area.bottom())
            spans.emplace_back(c.top(), c.bottom());
    }
    std::sort(spans.begin(), spans.end());
    const QRect right = RoomFrom(area, left);
    std::vector<QRect> rooms;
    int top = area.top();
    for (const auto& [spanTop, spanBottom] : spans) {
        if (spanTop > top)
            rooms.emplace_back(QPoint(right.left(), top), QPoint(right.right(), spanTop - 1));
        top = std::max(top, spanBottom + 1);
    }
    if (top <= area.bottom())
        rooms.emplace_back(QPoint(right.left(), top), right.bottomRight());
    return rooms;
}

// Of two plans, the one whose windows show better: any before none, side
// by side before cascaded, then the larger; the first where they tie.
const PlotPlan& Better(const PlotPlan& a, const PlotPlan& b)
{
    if (a.frames.empty() != b.frames.empty())
        return a.frames.empty() ? b : a;
    if (a.cascaded != b.cascaded)
        return a.cascaded ? b : a;
    return b.scale > a.scale + 1e-9 ? b : a;
}

// The best plan in the rooms right of `left` between the figures (none
// covered).
PlotPlan PlanBetweenFigures(const QRect& area, int left, const std::vector<QRect>& cells,
                            const std::vector<PlotSizeNeed>& plots, bool rightAligned, const QMargins& d)
{
    PlotPlan best;
    for (const QRect& room : RoomsBetweenFigures(area, left, cells))
        best = Better(best, PlanInRoom(room, plots, rightAligned, d));
    return best;
}

} // namespace

int CoveredColumns(const std::vector<int>& rights, const std::vector<QRect>& frames)
{
    if (frames.empty())
        return 0;
    int left = frames.front().left();
    for (const QRect& f : frames)
        left = std::min(left, f.left());
    // A column ends just before its right.
    return static_cast<int>(std::count_if(rights.begin(), rights.end(), [&](int r) { return r > left; }));
}

int CoveredCells(const std::vector<QRect>& cells, const std::vector<QRect>& frames)
{
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [&](const QRect& c) {
        return std::any_of(frames.begin(), frames.end(), [&](const QRect& f) { return f.intersects(c); });
    }));
}

PlotPlan PlanPlotFrames(const QRect& area, const GridColumns& grid, const std::vector<PlotSizeNeed>& plots,
                        const QMargins& decoration)
{
    if (plots.empty() || area.isEmpty())
        return {};
    const std::vector<QRect> cells = PlanFigures(area, grid);
    const int figures = grid.rights.empty() ? area.left() : grid.rights.back();
    int texts = std::max(grid.textsRight, figures);
    for (const QRect& c : cells)
        texts = std::max(texts, c.right() + 1);
    const auto planned = [&](PlotPlan plan) {
        plan.covered = CoveredColumns(grid.rights, plan.frames);
        plan.coveredCells = CoveredCells(cells, plan.frames);
        return plan;
    };
    const PlotPlan beside = PlanInRoom(RoomFrom(area, figures + kFiguresGap), plots, false, decoration);
    // Right of the texts running on beyond the figures, where the windows
    // stand there side by side as large as beside the figures.
    const PlotPlan rightOfTexts =
        texts > figures ? PlanInRoom(RoomFrom(area, texts + kFiguresGap), plots, false, decoration) : PlotPlan();
    if (!rightOfTexts.frames.empty() && !rightOfTexts.cascaded && rightOfTexts.scale >= beside.scale - 1e-6)
        return planned(rightOfTexts);
    // Beside the figures, clear of them, else touching them, where they
    // leave every figure in view.
    for (const int left : {figures + kFiguresGap, figures}) {
        PlotPlan plan = planned(left == figures ? PlanInRoom(RoomFrom(area, left), plots, false, decoration) : beside);
        if (!plan.frames.empty() && plan.coveredCells == 0)
            return plan;
    }
    // Every figure in view: right of the texts, or between the figures
    // beside them or over the fewest columns (from the right).
    std::vector<std::pair<int, bool>> lefts{{figures + kFiguresGap, false}, {figures, false}};
    for (size_t k = grid.rights.size(); k-- > 0;)
        lefts.emplace_back(k > 0 ? grid.rights[k - 1] : area.left(), true);
    for (const auto& [left, rightAligned] : lefts) {
        const PlotPlan between = PlanBetweenFigures(area, left, cells, plots, rightAligned, decoration);
        const PlotPlan& best = left == figures + kFiguresGap ? Better(rightOfTexts, between) : between;
        if (!best.frames.empty())
            return planned(best);
    }
    // Else beside the figures over some, and else over the fewest columns
    // (from the right), over all of them at last.
    for (const int left : {figures + kFiguresGap, figures}) {
        PlotPlan plan = PlanInRoom(RoomFrom(area, left), plots, false, decoration);
        if (!plan.frames.empty())
            return planned(plan);
    }
    for (size_t k = grid.rights.size(); k-- > 0;) {
        const int left = k > 0 ? grid.rights[k - 1] : area.left();
        PlotPlan plan = PlanInRoom(RoomFrom(area, left), plots, true, decoration);
        if (!plan.frames.empty())
            return planned(plan);
    }
    return planned(Squeezed(area, plots, decoration));
}

PlotPlan PlanPlotFrames(const QRect& area, int figuresRight, const std::vector<PlotSizeNeed>& plots,
                        const QMargins& decoration)
{
    return PlanPlotFrames(area, GridColumns{{figuresRight}, figuresRight, {}}, plots, decoration);
}

} // namespace vq
