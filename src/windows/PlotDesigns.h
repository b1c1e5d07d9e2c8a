#pragma once
// The parts from which each analysis declares its plot windows (in its
// folder's registration function, with AddPlotWindow): a window's place and
// strip (PlotWindowLayout), its labels and the designed look of its chart's
// series. In namespace plotdesign, brought in where the layouts are made:
//
//   using namespace plotdesign;
//   PlotWindowLayout s = PlotLayout("frmMethLinPlot1", "Linearity Plot", 7000, 700, 8160, 3240, 120, 360);
//   s.design = Design({Points(kBlue), Line(kPatternSolid, kBlack)}, kPatternNone, kShapeCircle);
//   AddPlotWindow(s);
#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"

#include <QString>
#include <functional>
#include <vector>

namespace vq {
namespace plotdesign {

inline constexpr long kBlack = VbRgb(0, 0, 0);
inline constexpr long kRed = VbRgb(255, 0, 0);
inline constexpr long kBlue = VbRgb(0, 0, 255);
inline constexpr long kGreen = VbRgb(0, 128, 0);
inline constexpr long kPurple = VbRgb(64, 0, 64);
inline constexpr long kTan = VbRgb(210, 180, 140);

// A series' designed look: line pattern and colour (width 1), symbol shape,
// colour (the line's when negative) and size.
ChartStyle Look(int pattern, long lineColour, int shape, long symbolColour = -1, int symbolSize = 7);
// Points only, in one colour.
ChartStyle Points(long colour, int shape = kShapeCircle, int size = 7);
// A line without symbols.
ChartStyle Line(int pattern, long colour);

// Series styles of group 1, series beyond the list drawn with `otherPattern`
// and `otherShape` in the palette's colours; the axis titles.
std::function<void(Chart2D&)> Design(std::vector<ChartStyle> styles, int otherPattern = kPatternSolid,
                                     int otherShape = kShapeNone, QString xTitle = {}, QString yTitle = {});
// Cumulative distributions: blue dots joined by a line, then a red line.
std::function<void(Chart2D&)> CumulativeDesign();

PlotLabelLayout Label(const QString& name, const QString& text, double l, double t, double w, double h,
                      bool visible = true, bool bold = false);

// A plot window's layout with its name, caption (empty: the designed one,
// its name), place, client size and the chart's designed place; the strip
// and the rest as PlotWindowLayout's defaults.
PlotWindowLayout PlotLayout(const QString& name, const QString& caption, double left, double top, double clientWidth,
                            double clientHeight, double chartLeft, double chartTop);

} // namespace plotdesign
} // namespace vq
