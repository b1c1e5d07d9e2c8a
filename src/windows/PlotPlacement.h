#pragma once
// Where a run's plot windows stand when its results window shows them.
//
// The rule, for every window set:
// - every window lies wholly on the screen's available area, below the
//   results window's title bar (the top strip of that area, as the results
//   window is maximized), so that its title and its buttons stay in view;
// - each plot window has its designed size where the screen allows it, and
//   never less than a readable size: a client area of at least 400 x 300
//   pixels, and a chart at least 360 x 220, so that tick labels and markers
//   stay apart;
// - the results grid's figures stay in view: every cell in view that holds
//   something, a text with the empty cells it runs on into (a result that
//   runs on beyond the used columns is a figure too). The plot windows tile
//   the room to the right of the grid's used columns, shrunk towards the
//   readable size where the room asks for it (right of the texts that run on
//   beyond those columns, where that room holds them as large as the room
//   right of the figures does);
// - where they do not all fit there side by side, they cascade there, each
//   title bar visible below the one before: at the designed size, else at
//   the largest size down to the readable one;
// - where that covers a figure, they stand where none is covered: right of
//   the texts that run on, or above, between or below the figures that
//   reach into the room beside the figures, else into the room over the
//   fewest of the grid's used columns (counted from the right), as far
//   right as the screen lets them stand; side by side before cascaded, the
//   larger before the smaller;
// - where no placement leaves every figure in view, the plot windows cover
//   the fewest of the grid's used columns (counted from the right): tiled
//   or cascaded, in that order, as far right as the screen lets them stand;
// - the plot windows stay above their results window (their owner).
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace vq {

class ResultsWindow;
class VbForm;

// The least client area of a plot window (pixels), and the least chart.
constexpr int kReadablePlotWidth = 400;
constexpr int kReadablePlotHeight = 300;
constexpr int kReadableChartWidth = 360;
constexpr int kReadableChartHeight = 220;

// What the plan needs of one plot window: its designed client size and the
// least client size at which its chart stays readable.
struct PlotSizeNeed {
    QSize designed;
    QSize readable;
};

struct PlotPlan {
    // Outer frames (title bar and borders included), in the order given.
    std::vector<QRect> frames;
    bool cascaded = false;
    // Of the designed size (1: the designed size, or the readable one).
    double scale = 1;
    // How many of the grid's used columns the windows stand over, and how
    // many of its figures (cells in view) they cover.
    int covered = 0;
    int coveredCells = 0;
};

// Where the results grid's used columns stand on the screen.
struct GridColumns {
    // The screen x at which each used column ends, left to right.
    std::vector<int> rights;
    // The screen x at which the grid's texts end, labels running on into
    // empty cells included (at least the last column's end).
    int textsRight = 0;
    // Each cell in view that holds something, where it stands on the
    // screen: a text with the empty cells it runs on into. None: each used
    // column stands as one figure over the whole height.
    std::vector<QRect> cells;
};

// The frames for windows with these needs: `area` is the room the plot
// windows may take (the screen's available area below the results window's
// title bar), `grid` where the results grid's columns stand, `decoration`
// the frame around a window's client area.
PlotPlan PlanPlotFrames(const QRect& area, const GridColumns& grid, const std::vector<PlotSizeNeed>& plots,
                        const QMargins& decoration);
// The same for a grid whose figures, one column, end at `figuresRight`.
PlotPlan PlanPlotFrames(const QRect& area, int figuresRight, const std::vector<PlotSizeNeed>& plots,
                        const QMargins& decoration);

// How many of the columns ending at `rights` (left to right) the frames
// stand over.
int CoveredColumns(const std::vector<int>& rights, const std::vector<QRect>& frames);

// How many of the figure cells (screen rectangles) the frames cover.
int CoveredCells(const std::vector<QRect>& cells, const std::vector<QRect>& frames);

// A window's outer frame on the screen, title bar included; for a window the
// window manager has not framed yet, the frame it will get, estimated.
QRect WindowFrame(const QWidget* w);
// The frame around a window's client area (estimated while it is unframed).
QMargins WindowDecoration(const QWidget* w);

// Where the used columns of the results grid and its figures in view stand
// once the window is maximized on `available`.
GridColumns ResultsColumns(const ResultsWindow& results, const QRect& available);

// The screen x at which the used columns of the results grid end once the
// window is maximized on `available`.
int ResultsFiguresRight(const ResultsWindow& results, const QRect& available);

// The screen x at which the grid's texts end, labels running on into empty
// cells included (at least ResultsFiguresRight).
int ResultsTextsRight(const ResultsWindow& results, const QRect& available);

// The room the plot windows may take on `available`: all of it below the
// title bar of the results window maximized there.
QRect PlotWindowsArea(const ResultsWindow& results, const QRect& available);

// The available area of the screen the window is on (or the primary one).
QRect AvailableScreenArea(const QWidget* w);

// Places the plot windows just shown by the rule above. The first form
// takes the screen's available area; tests give one.
void PlacePlotWindows(const ResultsWindow& results, const QList<VbForm*>& plots);
void PlacePlotWindows(const ResultsWindow& results, const QList<VbForm*>& plots, const QRect& available);

} // namespace vq
