#pragma once
// The drawing of a chart: a QCustomPlot built from the chart's model.
// Lines are drawn in point order and broken at holes, symbols by their
// shape codes (a point with a style of its own keeps it), columns side by
// side in their clusters, a group on the second y axis against that axis;
// header above, footer below, legend of group 1 in the first corner of the
// plot area where it hides no data (the top right first), else in a row of
// its own above the plot area. The axes
// label their ticks with steps and decimals that fit the plot's size;
// automatic axis ends, and data ends set where symbols stand on them, leave
// a margin inside the frame, and symbols on the frame show whole.
#include <QSize>
#include <qcustomplot.h>
#include <vector>

class QPaintDevice;

namespace vq {

class ChartModel;

class ChartPlot : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartPlot(QWidget* parent = nullptr);

    // Replaces everything drawn by what the model holds (no redraw).
    void Build(const ChartModel& model);
    // Draws the chart at `size` onto a device that has no painter yet
    // (picture, SVG, PDF). False when the device cannot be painted on.
    bool PaintOn(QPaintDevice& device, QSize size);
    // Draws into the widget's buffers now if shown, or when next shown.
    void Redraw();

    // The points of one look: drawn as a picture of the symbol per point on
    // pixels, or as the shape itself (vector files, scaled screens).
    struct Symbols {
        QCPCurve* curve = nullptr;
        QCPScatterStyle shape, picture;
    };
    // An axis's range as the model shows it, which of its ends are
    // automatic (these get a margin inside the frame) and which the data's
    // range was set to (these get it where a symbol stands on them).
    struct AxisRange {
        QCPAxis* axis = nullptr;
        double lo = 0, hi = 1;
        bool padLo = false, padHi = false;
        bool dataLo = false, dataHi = false;
    };

protected:
    // A new size, a showing or a new model only mark the drawing stale; it
    // is drawn once, when the widget is next painted, however many of them
    // came before.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();
    // Widens the automatic ends of the axes, and the set ends that a symbol
    // stands on, by a few pixels of the plot area as laid out.
    void ApplyMargins();
    // The axis's length as laid out (estimated before the first layout).
    double AxisLength(const QCPAxis* axis) const;
    // Whether a symbol drawn against the axis stands within `reach` of `at`.
    bool SymbolNear(const QCPAxis* axis, double at, double reach) const;
    // The header in lines that fit the width drawn (the model's text as it
    // is when it fits).
    void FitHeader();
    // The legend in the first corner of the plot area where it hides no
    // data (the top right first), or else in a row of its own above the
    // plot area; at the plot's size as laid out.
    void PlaceLegend();
    // Puts the legend back into the plot area (its first corner); false
    // when it was there.
    bool LegendInside();
    // Whether a point, line or column drawn crosses the rectangle (pixels).
    bool DataCrosses(const QRectF& r);
    void UseSymbolPictures(bool pictures);
    bool ScreenPixelsAreLogical() const;
    std::vector<Symbols> symbols_;
    std::vector<AxisRange> ranges_;
    QCPTextElement* header_ = nullptr;
    QString headerText_;
    QCPTextElement* footer_ = nullptr;
    bool stale_ = true;
};

} // namespace vq
