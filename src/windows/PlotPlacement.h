#pragma once
// Where a run's plot windows stand when its results window shows them.
//
// The rule, for every window set:
// - every window lies wholly on the screen's available area;
// - each plot window has its designed size where the screen allows it, and
//   never less than a readable size: a client area of at least 400 x 300
//   pixels, and a chart at least 360 x 220, so that tick labels and markers
//   stay apart;
// - the results grid's figures stay in view: the plot windows tile the room
//   to the right of the grid's used columns, shrunk towards the readable size
//   where the room asks for it (right of the labels that run on beyond those
//   columns too, where that room holds them as large as the room right of
//   the figures does);
// - where they do not all fit there at a readable size, they cascade, each
//   title bar visible below the one before, beside the figures where they
//   fit and otherwise as far right as the screen lets them;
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
};

// The frames for windows with these needs: `available` is the screen's
// available area, `figuresRight` the screen x at which the results grid's
// used columns end, `decoration` the frame around a window's client area.
PlotPlan PlanPlotFrames(const QRect& available, int figuresRight, const std::vector<PlotSizeNeed>& plots,
                        const QMargins& decoration);

// A window's outer frame on the screen, title bar included; for a window the
// window manager has not framed yet, the frame it will get, estimated.
QRect WindowFrame(const QWidget* w);
// The frame around a window's client area (estimated while it is unframed).
QMargins WindowDecoration(const QWidget* w);

// The screen x at which the used columns of the results grid end once the
// window is maximized on `available`.
int ResultsFiguresRight(const ResultsWindow& results, const QRect& available);

// The screen x at which the grid's texts end, labels running on into empty
// cells included (at least ResultsFiguresRight).
int ResultsTextsRight(const ResultsWindow& results, const QRect& available);

// The available area of the screen the window is on (or the primary one).
QRect AvailableScreenArea(const QWidget* w);

// Places the plot windows just shown by the rule above. The first form
// takes the screen's available area; tests give one.
void PlacePlotWindows(const ResultsWindow& results, const QList<VbForm*>& plots);
void PlacePlotWindows(const ResultsWindow& results, const QList<VbForm*>& plots, const QRect& available);

} // namespace vq
