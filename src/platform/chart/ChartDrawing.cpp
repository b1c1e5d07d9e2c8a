/*
 * Reads back what the view, a ChartPlot, holds after a rebuild, in the terms of ChartDrawing.h, so
 * that no caller needs the drawing library. Each function reaches the plot through
 * Chart2D::View(). The functions that report pixels, legend boxes or ticks call replot first, so
 * that the layout matches the current size and data. DrawnCurves, DrawnLegendItems and
 * DrawnAxisRange read the plot as it was last built, without redrawing. Only QCPCurve plottables
 * count as curves.
 */
#include "platform/chart/ChartDrawing.h"

#include "platform/chart/Chart2D.h"
#include "platform/chart/ChartPlot.h"
#include "platform/runtime/ProgramFault.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace vq {

namespace {

// The downcast relies on View() returning the ChartPlot the chart built; nothing here checks it.
ChartPlot& Plot(const Chart2D& chart) { return *static_cast<ChartPlot*>(chart.View()); }

} // namespace

QVector<QVector<QPointF>> DrawnCurves(const Chart2D& chart)
{
    QVector<QVector<QPointF>> curves;
    ChartPlot& plot = Plot(chart);
    for (int i = 0; i < plot.plottableCount(); ++i) {
        // Plottables that are not curves are passed over, so the list holds the plot's curves
        // only, in the plot's order.
        auto* curve = qobject_cast<QCPCurve*>(plot.plottable(i));
        if (!curve)
            continue;
        QVector<QPointF> points;
        // Key and value are plot coordinates, not pixels, taken in the order the curve's data
        // stores them.
        for (auto p = curve->data()->constBegin(); p != curve->data()->constEnd(); ++p)
            points.push_back(QPointF(p->key, p->value));
        curves.push_back(points);
    }
    return curves;
}

int DrawnLegendItems(const Chart2D& chart) { return Plot(chart).legend->itemCount(); }

DrawnLegend DrawnLegendBox(Chart2D& chart)
{
    ChartPlot& plot = Plot(chart);
    // Replotting lays out the legend and the axis rect, so the rects read below belong to the
    // chart's current size.
    plot.replot();
    DrawnLegend d;
    d.view = plot.viewport();
    d.plotArea = plot.axisRect()->rect();
    QCPLegend* legend = plot.legend;
    // A hidden legend, or one not placed in a layout, gives only the view and the plot area; the
    // box and entries stay empty.
    if (!legend->visible() || !legend->layout())
        return d;
    d.box = legend->outerRect();
    const QFontMetrics fm(legend->font());
    for (int i = 0; i < legend->itemCount(); ++i) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i));
        if (!item)
            continue;
        const QString text = item->plottable()->name();
        d.entries.push_back(item->rect());
        // The width an entry needs is the icon width plus the icon-text padding plus the text's
        // advance in the legend font; compared with the entry's box, it shows whether the text was
        // cut.
        d.entryNeeds.push_back(legend->iconSize().width() + legend->iconTextPadding() + fm.horizontalAdvance(text));
        d.texts.push_back(text);
    }
    return d;
}

QVector<DrawnCurvePixels> DrawnCurvesInPixels(Chart2D& chart)
{
    ChartPlot& plot = Plot(chart);
    plot.replot();
    QVector<DrawnCurvePixels> curves;
    for (int i = 0; i < plot.plottableCount(); ++i) {
        auto* curve = qobject_cast<QCPCurve*>(plot.plottable(i));
        if (!curve)
            continue;
        DrawnCurvePixels c;
        c.line = curve->lineStyle() != QCPCurve::lsNone && curve->pen().style() != Qt::NoPen;
        const QCPScatterStyle& symbol = curve->scatterStyle();
        // A pixmap symbol's size is its width in device-independent pixels: at a device pixel
        // ratio of 2, a pixmap 28 pixels wide counts as 14. Other shapes report their size, and no
        // symbol leaves 0.
        if (symbol.shape() == QCPScatterStyle::ssPixmap)
            c.symbolSize = symbol.pixmap().width() / symbol.pixmap().devicePixelRatio();
        else if (!symbol.isNone())
            c.symbolSize = symbol.size();
        for (auto p = curve->data()->constBegin(); p != curve->data()->constEnd(); ++p)
            c.points.push_back(curve->coordsToPixels(p->key, p->value));
        curves.push_back(c);
    }
    return curves;
}

namespace {
QCPAxis* DrawnAxis(ChartPlot& plot, const QString& axis)
{
    // Same name rule as ChartModel::Axis: surrounding spaces are trimmed and any case is accepted,
    // so " y2" finds the second y axis.
    const QString name = axis.trimmed().toUpper();
    if (name == QLatin1String("X"))
        return plot.xAxis;
    if (name == QLatin1String("Y"))
        return plot.yAxis;
    if (name == QLatin1String("Y2"))
        return plot.yAxis2;
    throw ProgramFault(QStringLiteral("the chart has no axis ") + axis);
}
} // namespace

DrawnRange DrawnAxisRange(Chart2D& chart, const QString& axis)
{
    // No replot here: the range is the one the last rebuild set.
    const QCPRange r = DrawnAxis(Plot(chart), axis)->range();
    return {r.lower, r.upper};
}

DrawnTicks DrawnAxisTicks(Chart2D& chart, const QString& axis)
{
    ChartPlot& plot = Plot(chart);
    // The tick vector and its labels are produced during a replot, so the replot runs before they
    // are read.
    plot.replot();
    QCPAxis* a = DrawnAxis(plot, axis);
    DrawnTicks t;
    t.values = a->tickVector();
    t.labels = a->tickVectorLabels();
    for (double v : t.values)
        t.pixels.push_back(a->coordToPixel(v));
    t.labelHeight = QFontMetricsF(a->tickLabelFont()).height();
    return t;
}

} // namespace vq
