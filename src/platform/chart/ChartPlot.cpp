#include "platform/chart/ChartPlot.h"

#include "platform/chart/Chart2D.h"
#include "platform/chart/ChartTicks.h"
#include "platform/runtime/App.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainterPath>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vq {

namespace {

QColor ToQColor(long c) { return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255)); }

bool Drawable(double x, double y)
{
    return !ChartData::IsHole(x) && !ChartData::IsHole(y) && std::isfinite(x) && std::isfinite(y);
}

QPen LinePen(const ChartLineStyle& line)
{
    QPen pen(ToQColor(line.Color()));
    pen.setWidthF(std::max(1, line.Width()));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (line.Pattern()) {
    case kPatternSolid: pen.setStyle(Qt::SolidLine); break;
    case kPatternLongDash: pen.setDashPattern({9, 4}); break;
    case kPatternDotted: pen.setDashPattern({1, 2.5}); break;
    case kPatternShortDash: pen.setDashPattern({3, 3}); break;
    case kPatternLongShortShort: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    case kPatternDashDot: pen.setDashPattern({6, 3, 1, 3}); break;
    default: pen.setStyle(Qt::NoPen); break;
    }
    return pen;
}

// Custom symbols are drawn scaled by size / 6: their paths span -3..3.
QPainterPath StarPath()
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 1.2 : 3.0;
        const QPointF p(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    return star;
}

QPainterPath BarPath(bool vertical)
{
    QPainterPath bar;
    bar.moveTo(vertical ? QPointF(0, -3) : QPointF(-3, 0));
    bar.lineTo(vertical ? QPointF(0, 3) : QPointF(3, 0));
    return bar;
}

QCPScatterStyle SymbolStyle(int shape, int size, long colour)
{
    const QColor c = ToQColor(colour);
    QPen pen(c, 1.2);
    pen.setCosmetic(true);
    const QBrush fill(c);
    const double s = size;
    switch (shape) {
    case kShapeDot: return QCPScatterStyle(QCPScatterStyle::ssDisc, pen, Qt::NoBrush, s * 0.65);
    case kShapeBox: return QCPScatterStyle(QCPScatterStyle::ssSquare, pen, fill, s * 0.8);
    case kShapeTriangle: return QCPScatterStyle(QCPScatterStyle::ssTriangle, pen, fill, s);
    case kShapeDiamond: return QCPScatterStyle(QCPScatterStyle::ssDiamond, pen, fill, s);
    case kShapeStar: {
        QCPScatterStyle st(StarPath(), pen, fill, s);
        return st;
    }
    case kShapeVerticalLine: return QCPScatterStyle(BarPath(true), pen, Qt::NoBrush, s);
    case kShapeHorizontalLine: return QCPScatterStyle(BarPath(false), pen, Qt::NoBrush, s);
    case kShapeCross: return QCPScatterStyle(QCPScatterStyle::ssCross, pen, Qt::NoBrush, s);
    case kShapeSquare: return QCPScatterStyle(QCPScatterStyle::ssSquare, pen, Qt::NoBrush, s * 0.8);
    case kShapeOpenTriangle: return QCPScatterStyle(QCPScatterStyle::ssTriangle, pen, Qt::NoBrush, s);
    case kShapeOpenDiamond: return QCPScatterStyle(QCPScatterStyle::ssDiamond, pen, Qt::NoBrush, s);
    case kShapeCircle:
    default: return QCPScatterStyle(QCPScatterStyle::ssCircle, pen, Qt::NoBrush, s);
    }
}

// The symbol drawn once into a picture that each point then shows: far
// quicker than drawing the shape for each of thousands of points. The
// picture has an odd size, its centre on the middle of a pixel.
QCPScatterStyle SymbolPicture(const QCPScatterStyle& shape)
{
    const int side = 2 * static_cast<int>(std::ceil(shape.size() / 2 + 1.5)) + 1;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QCPPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        shape.applyTo(&painter, shape.pen());
        shape.drawShape(&painter, side / 2.0, side / 2.0);
    }
    return QCPScatterStyle(pixmap);
}

// Ticks whose labels fit: the step grows from the model's until the labels
// of neighbouring ticks no longer touch on the axis as it is laid out.
class FittingTicker : public QCPAxisTicker {
public:
    FittingTicker(QCPAxis* axis, double step) : axis_(axis), step_(step) {}

    void generate(const QCPRange& range, const QLocale&, QChar, int, QVector<double>& ticks,
                  QVector<double>* subTicks, QVector<QString>* tickLabels) override
    {
        const QFontMetricsF fm(axis_->tickLabelFont());
        const bool horizontal = axis_->orientation() == Qt::Horizontal;
        double length = horizontal ? axis_->axisRect()->width() : axis_->axisRect()->height();
        if (length < 10) {
            // Not laid out yet: the plot less room for labels and titles.
            const QRect v = axis_->parentPlot()->viewport();
            length = std::max(10, (horizontal ? v.width() : v.height()) - 80);
        }
        const LabelExtent extent = [&](const QString& s) {
            return horizontal ? fm.horizontalAdvance(s) : fm.height();
        };
        const double gap = horizontal ? fm.horizontalAdvance(QStringLiteral("0")) : 2.0;
        const AxisTicks t = ChooseTicks(range.lower, range.upper, step_, length, extent, gap);
        ticks.clear();
        for (double v : t.values)
            ticks << v;
        if (subTicks)
            subTicks->clear();
        if (tickLabels) {
            tickLabels->clear();
            for (const QString& s : t.labels)
                *tickLabels << s;
        }
    }

private:
    QCPAxis* axis_;
    double step_;
};

const QColor kGridColour(225, 225, 225);
constexpr double kPaperGridWidth = 0.5;

void StyleAxis(QCPAxis* axis)
{
    QFont labels = axis->tickLabelFont();
    labels.setPointSizeF(8);
    axis->setTickLabelFont(labels);
    QFont title = axis->labelFont();
    title.setPointSizeF(9);
    title.setBold(false);
    axis->setLabelFont(title);
    axis->setBasePen(QPen(Qt::black, 1));
    axis->setTickPen(QPen(Qt::black, 1));
    axis->setTickLabelColor(Qt::black);
    axis->setLabelColor(Qt::black);
    axis->setTickLength(0, 4);
    axis->setSubTicks(false);
    axis->grid()->setPen(QPen(kGridColour, 1));
    axis->grid()->setZeroLinePen(QPen(kGridColour, 1));
    axis->grid()->setSubGridVisible(false);
}

// On paper and in vector files the grid is drawn at half the width of the
// chart's lines (a pixel on screen), so that the lines stand out from it;
// the grid's own pens come back when the drawing ends.
class PaperGrid {
public:
    explicit PaperGrid(QCustomPlot& plot)
    {
        for (QCPAxis* axis : plot.axisRect()->axes()) {
            QCPGrid* grid = axis->grid();
            grids_.push_back({grid, grid->pen(), grid->zeroLinePen()});
            grid->setPen(Thinner(grid->pen()));
            grid->setZeroLinePen(Thinner(grid->zeroLinePen()));
        }
    }
    ~PaperGrid()
    {
        for (const Saved& s : grids_) {
            s.grid->setPen(s.pen);
            s.grid->setZeroLinePen(s.zeroLine);
        }
    }
    PaperGrid(const PaperGrid&) = delete;
    PaperGrid& operator=(const PaperGrid&) = delete;

private:
    static QPen Thinner(QPen pen)
    {
        pen.setWidthF(kPaperGridWidth);
        return pen;
    }
    struct Saved {
        QCPGrid* grid;
        QPen pen, zeroLine;
    };
    std::vector<Saved> grids_;
};

// On paper and in vector files the chart's text goes without the optional
// ligatures of its font (App::WithoutLigatures), so that it is copied and
// found there as written (a right-to-left text as its font has it); on
// screen it is as it was.
class PaperText {
public:
    PaperText(QCustomPlot& plot, const std::vector<QCPTextElement*>& texts) : legend_(plot.legend)
    {
        for (QCPAxis* axis : plot.axisRect()->axes()) {
            axes_.push_back({axis, axis->tickLabelFont(), axis->labelFont()});
            axis->setTickLabelFont(App::WithoutLigatures(axis->tickLabelFont()));
            axis->setLabelFont(App::WithoutLigatures(axis->labelFont(), axis->label()));
        }
        for (QCPTextElement* text : texts) {
            if (text) {
                texts_.push_back({text, text->font()});
                text->setFont(App::WithoutLigatures(text->font(), text->text()));
            }
        }
        if (legend_) {
            QString names;
            for (int i = 0; i < legend_->itemCount(); ++i) {
                if (auto* item = qobject_cast<QCPPlottableLegendItem*>(legend_->item(i)))
                    names += item->plottable()->name();
            }
            legendFont_ = legend_->font();
            legend_->setFont(App::WithoutLigatures(legendFont_, names));
        }
    }
    ~PaperText()
    {
        for (const SavedAxis& a : axes_) {
            a.axis->setTickLabelFont(a.tickLabels);
            a.axis->setLabelFont(a.label);
        }
        for (const auto& [text, font] : texts_)
            text->setFont(font);
        if (legend_)
            legend_->setFont(legendFont_);
    }
    PaperText(const PaperText&) = delete;
    PaperText& operator=(const PaperText&) = delete;

private:
    struct SavedAxis {
        QCPAxis* axis;
        QFont tickLabels, label;
    };
    std::vector<SavedAxis> axes_;
    std::vector<std::pair<QCPTextElement*, QFont>> texts_;
    QCPLegend* legend_;
    QFont legendFont_;
};

// The room in pixels between the frame and an automatic end of an axis, so
// that a symbol or line at the data's extreme shows whole.
constexpr double kMarginPx = 8;
// How far beyond the plot area symbols are still drawn: a symbol at the edge
// of a given range shows whole, one far outside stays hidden.
constexpr int kSymbolReachPx = 8;

// The legend's line samples in a corner of the plot area, and in a row
// above it, with the room between that row's entries.
const QSize kCornerLegendIcon(32, 18);
constexpr int kCornerLegendIconPadding = 7;
const QSize kRowLegendIcon(20, 14);
constexpr int kRowLegendIconPadding = 4;
constexpr int kRowLegendSpacing = 10;

// The points of one look, drawn whole also where they stand on the frame.
class SymbolCurve : public QCPCurve {
public:
    SymbolCurve(QCPAxis* key, QCPAxis* value) : QCPCurve(key, value) {}

protected:
    QRect clipRect() const override
    {
        return QCPCurve::clipRect().adjusted(-kSymbolReachPx, -kSymbolReachPx, kSymbolReachPx, kSymbolReachPx);
    }
};

// An axis of the model: its shown range (without margins), ticks and title.
ChartPlot::AxisRange SetAxis(QCPAxis* axis, const ChartAxis& a)
{
    double lo = a.Min(), hi = a.Max();
    bool padLo = a.IsMinAuto() && a.IsDataMinAuto(), padHi = a.IsMaxAuto() && a.IsDataMaxAuto();
    bool dataLo = a.IsMinAuto() && !a.IsDataMinAuto(), dataHi = a.IsMaxAuto() && !a.IsDataMaxAuto();
    if (lo > hi) {
        std::swap(lo, hi);
        std::swap(padLo, padHi);
        std::swap(dataLo, dataHi);
    }
    if (!(hi > lo))
        hi = lo + 1;
    axis->setRange(lo, hi);
    if (a.ValueLabels().empty()) {
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new FittingTicker(axis, a.TickStep())));
    } else {
        auto named = QSharedPointer<QCPAxisTickerText>::create();
        for (const ChartAxis::ValueLabel& l : a.ValueLabels())
            named->addTick(l.at, l.text);
        axis->setTicker(named);
    }
    axis->setLabel(a.Title());
    axis->setVisible(a.Visible());
    axis->setTickLabels(true);
    axis->setTicks(true);
    axis->grid()->setVisible(a.Visible());
    return ChartPlot::AxisRange{axis, lo, hi, padLo, padHi, dataLo, dataHi};
}

// The closing edge of the plot area: an axis line without ticks or labels.
void SetFrameAxis(QCPAxis* axis)
{
    axis->setVisible(true);
    axis->setTicks(false);
    axis->setTickLabels(false);
    axis->setLabel(QString());
    axis->grid()->setVisible(false);
}

struct Axes {
    QCPAxis* x;
    QCPAxis* y;
};

// The lines of a series in point order; a hole breaks the line.
QCPAbstractPlottable* AddLines(const Axes& axes, const ChartData& data, const ChartStyle& style, int s)
{
    const int n = data.NumPoints(s);
    QVector<double> t, xs, ys;
    t.reserve(n);
    xs.reserve(n);
    ys.reserve(n);
    bool any = false;
    for (int p = 1; p <= n; ++p) {
        const double x = data.X(s, p), y = data.Y(s, p);
        const bool ok = Drawable(x, y);
        any = any || ok;
        t << p;
        xs << (ok ? x : std::nan(""));
        ys << (ok ? y : std::nan(""));
    }
    if (!any)
        return nullptr;
    auto* curve = new QCPCurve(axes.x, axes.y);
    curve->setData(t, xs, ys, true);
    curve->setPen(LinePen(style.Line()));
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    return curve;
}

// The symbols of a series; points with a style of their own are drawn
// with it: one plottable per look, in the order the looks first occur.
void AddSymbols(const Axes& axes, const ChartGroup& group, int s, std::vector<ChartPlot::Symbols>& symbols)
{
    const ChartData& data = group.Data();
    const int n = data.NumPoints(s);
    // The styles of single points of this series (the last added wins).
    std::unordered_map<int, const ChartStyle*> own;
    const ChartPointStyles& styles = group.PointStyles();
    for (int i = 1; i <= styles.Count(); ++i) {
        const ChartPointStyle& ps = styles.Item(i);
        if (ps.series == s)
            own[ps.point] = &ps.style;
    }
    using Look = std::tuple<int, int, long>; // shape, size, colour
    struct Points {
        QVector<double> t, x, y;
    };
    std::map<Look, Points> pointsByLook;
    std::vector<Look> order;
    const ChartSymbolStyle& seriesSymbol = group.Styles(s).Symbol();
    for (int p = 1; p <= n; ++p) {
        const double x = data.X(s, p), y = data.Y(s, p);
        if (!Drawable(x, y))
            continue;
        const auto found = own.empty() ? own.end() : own.find(p);
        const ChartSymbolStyle& sym = found != own.end() ? found->second->Symbol() : seriesSymbol;
        if (sym.Shape() == kShapeNone || sym.Size() <= 0)
            continue;
        const Look key = std::make_tuple(sym.Shape(), sym.Size(), sym.Color());
        auto it = pointsByLook.find(key);
        if (it == pointsByLook.end()) {
            it = pointsByLook.emplace(key, Points()).first;
            it->second.t.reserve(n);
            it->second.x.reserve(n);
            it->second.y.reserve(n);
            order.push_back(key);
        }
        it->second.t << p;
        it->second.x << x;
        it->second.y << y;
    }
    for (const Look& key : order) {
        // A curve keeps the points in their order: no sorting by x.
        auto* curve = new SymbolCurve(axes.x, axes.y);
        curve->setLayer(QStringLiteral("symbols"));
        curve->setLineStyle(QCPCurve::lsNone);
        const Points& pts = pointsByLook[key];
        curve->setData(pts.t, pts.x, pts.y, true);
        ChartPlot::Symbols sym;
        sym.curve = curve;
        sym.shape = SymbolStyle(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        sym.picture = SymbolPicture(sym.shape);
        curve->setScatterStyle(sym.picture);
        symbols.push_back(sym);
    }
}

// Columns of a group: the series side by side within a cluster at each x.
void AddColumns(const Axes& axes, const ChartGroup& group, std::vector<QCPAbstractPlottable*>& firsts)
{
    const ChartData& data = group.Data();
    const int ns = data.NumSeries();
    const double cluster = group.ClusterWidth() / 100.0;
    const double w = ns > 0 ? cluster / ns : cluster;
    for (int s = 1; s <= ns; ++s) {
        const ChartStyle& st = group.Styles(s);
        QVector<double> keys, values;
        const int n = data.NumPoints(s);
        for (int p = 1; p <= n; ++p) {
            double x = data.X(s, p);
            if (ChartData::IsHole(x) && s > 1 && p <= data.NumPoints(1))
                x = data.X(1, p);
            const double y = data.Y(s, p);
            if (!Drawable(x, y))
                continue;
            keys << x - cluster / 2 + (s - 1) * w + w / 2;
            values << y;
        }
        auto* bars = new QCPBars(axes.x, axes.y);
        bars->setWidthType(QCPBars::wtPlotCoords);
        bars->setWidth(w);
        bars->setBaseValue(0);
        bars->setBrush(ToQColor(st.Symbol().Color()));
        bars->setPen(QPen(ToQColor(st.Line().Color()), 1));
        bars->setData(keys, values);
        firsts.push_back(bars);
    }
}

// Whether a line from a to b passes through the rectangle.
bool SegmentCrosses(const QPointF& a, const QPointF& b, const QRectF& r)
{
    if (r.contains(a) || r.contains(b))
        return true;
    const QLineF line(a, b);
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& edge : edges) {
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

// A text row above or below the plot: in the layout only while it shows
// (a hidden element would still take its row's room).
void PlaceText(QCustomPlot* plot, QCPTextElement* element, const ChartText& text, bool above)
{
    element->setText(text.Text());
    const bool show = text.IsShowing() && !text.Text().isEmpty();
    QCPLayoutGrid* grid = plot->plotLayout();
    const bool placed = element->layout() != nullptr;
    if (show == placed)
        return;
    if (!show) {
        grid->take(element);
        grid->simplify();
    } else if (above) {
        grid->insertRow(0);
        grid->addElement(0, 0, element);
    } else {
        grid->addElement(grid->rowCount(), 0, element);
    }
}

} // namespace

ChartPlot::ChartPlot(QWidget* parent) : QCustomPlot(parent)
{
    setBackground(Qt::white);
    setAutoAddPlottableToLegend(false);
    setPlottingHints(QCP::phCacheLabels);
    setAntialiasedElements(QCP::aePlottables | QCP::aeScatters | QCP::aeLegendItems | QCP::aeItems);
    for (QCPAxis* a : {xAxis, yAxis, xAxis2, yAxis2})
        StyleAxis(a);
    // Symbols lie over the frame, so that one on it shows whole.
    addLayer(QStringLiteral("symbols"), layer(QStringLiteral("axes")), limAbove);
    // Nothing is drawn apart on the top layer (no selection by the mouse):
    // every layer in one buffer, cleared and copied once a drawing.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);

    QFont headerFont = font();
    headerFont.setPointSizeF(10);
    headerFont.setBold(true);
    header_ = new QCPTextElement(this, QString(), headerFont);
    header_->setTextColor(Qt::black);
    QFont footerFont = font();
    footerFont.setPointSizeF(9);
    footer_ = new QCPTextElement(this, QString(), footerFont);
    footer_->setTextColor(Qt::black);
    plotLayout()->setRowSpacing(0);

    QFont legendFont = font();
    legendFont.setPointSizeF(8);
    legend->setFont(legendFont);
    legend->setBorderPen(QPen(Qt::black, 1));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    legend->setIconSize(kCornerLegendIcon);
    legend->setIconTextPadding(kCornerLegendIconPadding);
    legend->setColumnSpacing(kRowLegendSpacing);

    // Tick labels are chosen for the axis as laid out: lay out once more
    // before each drawing, so a new size finds ticks that fit it.
    connect(this, &QCustomPlot::beforeReplot, this, [this] {
        stale_ = false;
        FitHeader();
        updateLayout();
        ApplyMargins();
        PlaceLegend();
    });
}

void ChartPlot::Build(const ChartModel& m)
{
    clearPlottables();
    symbols_.clear();
    LegendInside();
    legend->clearItems();

    PlaceText(this, header_, m.Header(), true);
    headerText_ = m.Header().Text();
    FitHeader();
    PlaceText(this, footer_, m.Footer(), false);

    bool anyY2 = false;
    for (int g = 1; g <= 2; ++g)
        anyY2 = anyY2 || (m.ChartGroups(g).UsesY2() && m.ChartGroups(g).Data().NumSeries() > 0);
    ranges_.clear();
    ranges_.push_back(SetAxis(xAxis, m.Axis("X")));
    ranges_.push_back(SetAxis(yAxis, m.Axis("Y")));
    SetFrameAxis(xAxis2);
    if (anyY2) {
        ranges_.push_back(SetAxis(yAxis2, m.Axis("Y2")));
        yAxis2->grid()->setVisible(false);
    } else {
        SetFrameAxis(yAxis2);
    }

    std::vector<QCPAbstractPlottable*> legendSeries;
    for (int g = 1; g <= 2; ++g) {
        const ChartGroup& group = m.ChartGroups(g);
        const Axes axes{xAxis, group.UsesY2() && anyY2 ? yAxis2 : yAxis};
        if (group.Type() == ChartType::Bar) {
            std::vector<QCPAbstractPlottable*> firsts;
            AddColumns(axes, group, firsts);
            if (g == 1)
                legendSeries = firsts;
            continue;
        }
        for (int s = 1; s <= group.Data().NumSeries(); ++s) {
            const ChartStyle& st = group.Styles(s);
            QCPAbstractPlottable* line = nullptr;
            if (st.Line().Pattern() != kPatternNone)
                line = AddLines(axes, group.Data(), st, s);
            const size_t before = symbols_.size();
            AddSymbols(axes, group, s, symbols_);
            QCPAbstractPlottable* first = symbols_.size() > before ? symbols_[before].curve : line;
            if (g == 1)
                legendSeries.push_back(first);
        }
    }

    // The legend names the series of group 1 once each: by their names
    // where any has one, else by their numbers.
    legend->setVisible(m.Legend().IsShowing());
    if (m.Legend().IsShowing()) {
        const ChartGroup& first = m.ChartGroups(1);
        bool named = false;
        for (size_t i = 0; i < legendSeries.size(); ++i)
            named = named || !first.SeriesLabel(int(i) + 1).isEmpty();
        for (size_t i = 0; i < legendSeries.size(); ++i) {
            const QString label = first.SeriesLabel(int(i) + 1);
            if (!legendSeries[i] || (named && label.isEmpty()))
                continue;
            legendSeries[i]->setName(named ? label : QStringLiteral("Series %1").arg(i + 1));
            legendSeries[i]->addToLegend();
        }
    }
    stale_ = true;
}

void ChartPlot::FitHeader()
{
    const int room = viewport().width() - 2;
    const QFontMetrics metrics(header_->font());
    QString text = headerText_;
    // Breaks at the last blank of each line that fits; a word longer than
    // the room stands on a line of its own.
    int lineStart = 0;
    int lastBlank = -1;
    for (int i = 0; room > 0 && i < text.size(); ++i) {
        if (text[i] == QLatin1Char(' '))
            lastBlank = i;
        if (lastBlank > lineStart && metrics.horizontalAdvance(text.mid(lineStart, i + 1 - lineStart)) > room) {
            text[lastBlank] = QLatin1Char('\n');
            lineStart = lastBlank + 1;
            i = lastBlank;
            lastBlank = -1;
        }
    }
    if (header_->text() != text)
        header_->setText(text);
}

void ChartPlot::LayOut()
{
    FitHeader();
    // Twice: the ticks of the second pass fit the plot area the first found.
    updateLayout();
    updateLayout();
    ApplyMargins();
    PlaceLegend();
}

bool ChartPlot::DataCrosses(const QRectF& r)
{
    for (int i = 0; i < plottableCount(); ++i) {
        QCPAbstractPlottable* p = plottable(i);
        if (auto* curve = qobject_cast<QCPCurve*>(p)) {
            // A symbol reaches half its size around its point.
            double reach = 0;
            for (const Symbols& sym : symbols_) {
                if (sym.curve == curve)
                    reach = sym.shape.size() / 2 + 1;
            }
            const QRectF near = r.adjusted(-reach, -reach, reach, reach);
            const bool line = curve->lineStyle() != QCPCurve::lsNone && curve->pen().style() != Qt::NoPen;
            QPointF last;
            bool lastDrawn = false;
            for (auto d = curve->data()->constBegin(); d != curve->data()->constEnd(); ++d) {
                const bool drawn = std::isfinite(d->key) && std::isfinite(d->value);
                const QPointF at = drawn ? curve->coordsToPixels(d->key, d->value) : QPointF();
                if (drawn && reach > 0 && near.contains(at))
                    return true;
                if (line && drawn && lastDrawn && SegmentCrosses(last, at, r))
                    return true;
                last = at;
                lastDrawn = drawn;
            }
        } else if (auto* bars = qobject_cast<QCPBars*>(p)) {
            for (auto d = bars->data()->constBegin(); d != bars->data()->constEnd(); ++d) {
                const QPointF a = bars->coordsToPixels(d->key - bars->width() / 2, bars->baseValue());
                const QPointF b = bars->coordsToPixels(d->key + bars->width() / 2, d->value);
                if (QRectF(a, b).normalized().intersects(r))
                    return true;
            }
        }
    }
    return false;
}

bool ChartPlot::LegendInside()
{
    if (legend->layout() == axisRect()->insetLayout())
        return false;
    if (QCPLayout* row = legend->layout()) {
        row->take(legend);
        // The row that held the legend above the plot area goes with it.
        if (row != plotLayout())
            plotLayout()->remove(row);
    }
    plotLayout()->simplify();
    // One entry under the other again.
    legend->setIconSize(kCornerLegendIcon);
    legend->setIconTextPadding(kCornerLegendIconPadding);
    legend->setWrap(0);
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
    axisRect()->insetLayout()->addElement(legend, Qt::AlignTop | Qt::AlignRight);
    return true;
}

void ChartPlot::PlaceLegend()
{
    if (!legend->visible() || legend->itemCount() == 0)
        return;
    // The plot area as it is without a row for the legend.
    if (LegendInside()) {
        updateLayout();
        ApplyMargins();
    }
    QCPLayoutInset* inset = axisRect()->insetLayout();
    const int index = 0;
    // The first corner of the plot area where the legend hides no data.
    for (const Qt::Alignment corner : {Qt::AlignTop | Qt::AlignRight, Qt::AlignBottom | Qt::AlignRight,
                                        Qt::AlignTop | Qt::AlignLeft, Qt::AlignBottom | Qt::AlignLeft}) {
        inset->setInsetAlignment(index, corner);
        inset->updateLayout();
        const QRect box = legend->outerRect();
        const QSize need = legend->minimumOuterSizeHint();
        if (box.width() < need.width() || box.height() < need.height()
            || !axisRect()->rect().contains(box))
            break; // it does not fit inside at all
        if (!DataCrosses(box.adjusted(-2, -2, 2, 2)))
            return;
    }
    // Nowhere: a row of its own above the plot area, the entries side by
    // side (with shorter line samples) as many as the width holds.
    inset->take(legend);
    legend->setIconSize(kRowLegendIcon);
    legend->setIconTextPadding(kRowLegendIconPadding);
    const int room = viewport().width() - 2;
    int columns = legend->itemCount();
    for (; columns > 1; --columns) {
        std::vector<int> widths(static_cast<size_t>(columns), 0);
        for (int i = 0; i < legend->itemCount(); ++i) {
            int& w = widths[static_cast<size_t>(i % columns)];
            w = std::max(w, legend->item(i)->minimumOuterSizeHint().width());
        }
        int total = legend->margins().left() + legend->margins().right() + (columns - 1) * legend->columnSpacing();
        for (int w : widths)
            total += w;
        if (total <= room)
            break;
    }
    legend->setWrap(columns);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    QCPLayoutGrid* grid = plotLayout();
    int row = 0;
    while (row < grid->rowCount() && grid->element(row, 0) != axisRect())
        ++row;
    // The box is stroked just outside its rectangle: the row leaves a pixel
    // at its right, so that the right border shows inside the chart.
    auto* holder = new QCPLayoutGrid;
    holder->setAutoMargins(QCP::msNone);
    holder->setMargins(QMargins(0, 0, 1, 0));
    grid->insertRow(row);
    grid->addElement(row, 0, holder);
    holder->addElement(0, 0, legend);
    grid->setRowStretchFactor(row, 0.0001);
    updateLayout();
    ApplyMargins();
}

bool ChartPlot::SymbolNear(const QCPAxis* axis, double at, double reach) const
{
    for (const Symbols& s : symbols_) {
        const bool key = s.curve->keyAxis() == axis;
        if (!key && s.curve->valueAxis() != axis)
            continue;
        for (auto p = s.curve->data()->constBegin(); p != s.curve->data()->constEnd(); ++p) {
            if (std::abs((key ? p->key : p->value) - at) <= reach)
                return true;
        }
    }
    return false;
}

double ChartPlot::AxisLength(const QCPAxis* axis) const
{
    const bool horizontal = axis->orientation() == Qt::Horizontal;
    const QRect area = axis->axisRect()->rect();
    const int length = horizontal ? area.width() : area.height();
    // Not laid out yet: the plot less room for labels and titles.
    if (length < 10)
        return std::max(10, (horizontal ? viewport().width() : viewport().height()) - 80);
    return length;
}

void ChartPlot::ApplyMargins()
{
    // The ends that get a margin: the automatic ones, and an end the data's
    // range was set to where a symbol stands on it (an end the shown range
    // was set to stays exact).
    std::vector<std::pair<bool, bool>> pads;
    for (const AxisRange& r : ranges_) {
        const double reach = (r.hi - r.lo) / AxisLength(r.axis) * kSymbolReachPx;
        pads.push_back({r.padLo || (r.dataLo && SymbolNear(r.axis, r.lo, reach)),
                        r.padHi || (r.dataHi && SymbolNear(r.axis, r.hi, reach))});
    }
    // Axes on one scale (the same range along the same side) stay on it.
    for (size_t i = 0; i < ranges_.size(); ++i) {
        for (size_t j = 0; j < ranges_.size(); ++j) {
            const AxisRange &a = ranges_[i], &b = ranges_[j];
            if (a.lo == b.lo && a.hi == b.hi && AxisLength(a.axis) == AxisLength(b.axis)
                && a.axis->orientation() == b.axis->orientation()) {
                pads[i].first = pads[i].first || pads[j].first;
                pads[i].second = pads[i].second || pads[j].second;
            }
        }
    }
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const AxisRange& r = ranges_[i];
        const auto [lo, hi] = pads[i];
        const double inner = AxisLength(r.axis) - (int(lo) + int(hi)) * kMarginPx;
        const double perPixel = inner > 1 ? (r.hi - r.lo) / inner : 0;
        r.axis->setRange(lo ? r.lo - kMarginPx * perPixel : r.lo, hi ? r.hi + kMarginPx * perPixel : r.hi);
    }
}

void ChartPlot::UseSymbolPictures(bool pictures)
{
    for (const Symbols& s : symbols_)
        s.curve->setScatterStyle(pictures ? s.picture : s.shape);
}

bool ChartPlot::PaintOn(QPaintDevice& device, QSize size)
{
    QCPPainter painter;
    if (!painter.begin(&device))
        return false;
    // Pictures of symbols suit pixels of the size drawn; vector files and
    // scaled devices get the shapes themselves.
    const bool raster = (device.devType() == QInternal::Image || device.devType() == QInternal::Pixmap)
                        && device.devicePixelRatio() == 1;
    if (!raster)
        UseSymbolPictures(false);
    // Drawn as vectors, a line keeps its width: the drawing library draws
    // lines a pixel wide as hairlines (no width at all on paper) otherwise.
    std::optional<PaperGrid> paperGrid;
    std::optional<PaperText> paperText;
    if (!raster) {
        painter.setMode(QCPPainter::pmVectorized);
        paperGrid.emplace(*this);
        paperText.emplace(*this, std::vector<QCPTextElement*>{header_, footer_});
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect old = viewport();
    setViewport(QRect(QPoint(0, 0), size));
    LayOut();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    toPainter(&painter, size.width(), size.height());
    setViewport(old);
    FitHeader();
    updateLayout();
    UseSymbolPictures(ScreenPixelsAreLogical());
    return painter.end();
}

bool ChartPlot::ScreenPixelsAreLogical() const { return devicePixelRatioF() == 1; }

void ChartPlot::Redraw()
{
    UseSymbolPictures(ScreenPixelsAreLogical());
    stale_ = true;
    update();
}

void ChartPlot::showEvent(QShowEvent* event)
{
    QCustomPlot::showEvent(event);
    if (stale_)
        update();
}

void ChartPlot::resizeEvent(QResizeEvent* /*event*/)
{
    setViewport(rect());
    stale_ = true;
    update();
}

void ChartPlot::paintEvent(QPaintEvent* event)
{
    if (stale_)
        replot(rpQueuedRefresh);
    QCustomPlot::paintEvent(event);
}

} // namespace vq

#include "moc_ChartPlot.cpp"
