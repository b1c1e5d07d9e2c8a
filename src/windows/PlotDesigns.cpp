/*
 * Builds the pieces plot windows are declared from: Look fills one series' style, and Points and
 * Line are its two common shorthands. Design wraps styles and axis titles in a closure, which is
 * applied to a Chart2D later, when that chart is made. PlotLayout fills a window layout's name,
 * place and sizes, leaving every other field at its default.
 */
#include "windows/PlotDesigns.h"

namespace vq {
namespace plotdesign {

ChartStyle Look(int pattern, long lineColour, int shape, long symbolColour, int symbolSize)
{
    ChartStyle st;
    st.Line().SetPattern(pattern);
    st.Line().SetColor(lineColour);
    st.Line().SetWidth(1);
    st.Symbol().SetShape(shape);
    // A negative symbol colour means the symbol takes the line's colour; Line relies on this
    // through the default of -1.
    st.Symbol().SetColor(symbolColour < 0 ? lineColour : symbolColour);
    st.Symbol().SetSize(symbolSize);
    return st;
}

ChartStyle Points(long colour, int shape, int size) { return Look(kPatternNone, colour, shape, colour, size); }

ChartStyle Line(int pattern, long colour) { return Look(pattern, colour, kShapeNone); }

std::function<void(Chart2D&)> Design(std::vector<ChartStyle> styles, int otherPattern, int otherShape, QString xTitle,
                                     QString yTitle)
{
    // Captures by copy, so the styles and titles stay valid after Design returns.
    return [=](Chart2D& c) {
        ChartStyleDesign d;
        d.styles = styles;
        d.otherPattern = otherPattern;
        d.otherShape = otherShape;
        c.ChartGroups(1).SetStyleDesign(d);
        c.Axis("X").SetTitle(xTitle);
        c.Axis("Y").SetTitle(yTitle);
    };
}

std::function<void(Chart2D&)> CumulativeDesign()
{
    // The series after these two fall back to Design's defaults: a solid line with no symbol.
    return Design({Look(kPatternSolid, kBlue, kShapeDot, kBlue, 5), Line(kPatternSolid, kRed)});
}

PlotLabelLayout Label(const QString& name, const QString& text, double l, double t, double w, double h, bool visible,
                      bool bold)
{
    return PlotLabelLayout{name, text, l, t, w, h, visible, bold};
}

PlotWindowLayout PlotLayout(const QString& name, const QString& caption, double left, double top, double clientWidth,
                            double clientHeight, double chartLeft, double chartTop)
{
    PlotWindowLayout s;
    s.name = name;
    s.caption = caption;
    s.left = left;
    s.top = top;
    s.clientWidth = clientWidth;
    s.clientHeight = clientHeight;
    s.chartLeft = chartLeft;
    s.chartTop = chartTop;
    return s;
}

} // namespace plotdesign
} // namespace vq
