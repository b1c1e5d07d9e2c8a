#pragma once
// What a chart's view has drawn, read back without the drawing library's
// header: the curves, the legend and the ticks of an axis, for checks that
// need more than a picture (the tests).
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

namespace vq {

class Chart2D;

// The points of every curve drawn (a series' line, or the symbols of one
// look), each in drawing order.
QVector<QVector<QPointF>> DrawnCurves(const Chart2D& chart);

// How many entries the legend lists.
int DrawnLegendItems(const Chart2D& chart);

// The legend as the chart draws it now, in the chart's pixels: its box (empty
// when it is not shown), the chart's whole area and its plot area, each
// entry's box and the width its sample and text need.
struct DrawnLegend {
    QRect box, view, plotArea;
    QVector<QRect> entries;
    QVector<int> entryNeeds;
    QVector<QString> texts;
};
DrawnLegend DrawnLegendBox(Chart2D& chart);

// What each curve draws, in the chart's pixels: its points, whether it
// joins them with a line, and the size of its symbols (0: none).
struct DrawnCurvePixels {
    QVector<QPointF> points;
    bool line = false;
    double symbolSize = 0;
};
QVector<DrawnCurvePixels> DrawnCurvesInPixels(Chart2D& chart);

// The ticks of an axis ("X", "Y" or "Y2") as the chart draws them now: their
// values, labels and pixel positions, and the height of a label's line.
struct DrawnTicks {
    QVector<double> values;
    QVector<QString> labels;
    QVector<double> pixels;
    double labelHeight = 0;
};
DrawnTicks DrawnAxisTicks(Chart2D& chart, const QString& axis);

// The range an axis spanned when the chart was last drawn (with any margin
// the drawing adds).
struct DrawnRange {
    double lower = 0;
    double upper = 0;
};
DrawnRange DrawnAxisRange(Chart2D& chart, const QString& axis);

} // namespace vq
