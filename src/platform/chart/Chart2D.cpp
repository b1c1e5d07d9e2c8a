// The chart's view: Qt Charts built from the model after each batch of
// changes, and the pictures of the chart (clipboard, files).
#include "platform/chart/Chart2D.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <tuple>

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

// The picture of one symbol, used as the brush of a scatter series (the
// marker shows its brush image, centred).
QImage SymbolImage(int shape, int size, long colour)
{
    const int s = std::max(3, size + 2);
    QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = ToQColor(colour);
    const double m = 1.0, w = s - 2 * m;
    const QRectF r(m, m, w, w);
    QPen pen(c, 1.2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto polygon = [&](std::initializer_list<QPointF> pts, bool filled) {
        p.setBrush(filled ? QBrush(c) : Qt::NoBrush);
        p.drawPolygon(QPolygonF(pts));
    };
    const double cx = s / 2.0, cy = s / 2.0;
    switch (shape) {
    case kShapeDot: p.setBrush(c); p.drawEllipse(QPointF(cx, cy), w * 0.32, w * 0.32); break;
    case kShapeBox: p.setBrush(c); p.drawRect(r.adjusted(1, 1, -1, -1)); break;
    case kShapeTriangle: polygon({{cx, m}, {s - m, s - m}, {m, s - m}}, true); break;
    case kShapeDiamond: polygon({{cx, m}, {s - m, cy}, {cx, s - m}, {m, cy}}, true); break;
    case kShapeStar: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rad = (i % 2 ? 0.2 : 0.5) * w;
            star << QPointF(cx + rad * std::cos(a), cy + rad * std::sin(a));
        }
        p.setBrush(c);
        p.drawPolygon(star);
        break;
    }
    case kShapeVerticalLine: p.drawLine(QPointF(cx, m), QPointF(cx, s - m)); break;
    case kShapeHorizontalLine: p.drawLine(QPointF(m, cy), QPointF(s - m, cy)); break;
    case kShapeCross:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case kShapeSquare: p.drawRect(r.adjusted(1, 1, -1, -1)); break;
    case kShapeOpenTriangle: polygon({{cx, m}, {s - m, s - m}, {m, s - m}}, false); break;
    case kShapeOpenDiamond: polygon({{cx, m}, {s - m, cy}, {cx, s - m}, {m, cy}}, false); break;
    case kShapeCircle:
    default: p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5)); break;
    }
    return img;
}

QValueAxis* MakeAxis(const ChartAxis& a)
{
    auto* axis = new QValueAxis;
    double lo = a.Min(), hi = a.Max();
    if (!(hi > lo))
        hi = lo + 1;
    axis->setRange(lo, hi);
    const double step = a.TickStep();
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(std::floor(lo / step + 1e-9) * step);
    axis->setTickInterval(step);
    axis->setLabelFormat("%.6g");
    axis->setTitleText(a.Title());
    QFont titleFont = axis->titleFont();
    titleFont.setPointSizeF(9);
    titleFont.setBold(false);
    axis->setTitleFont(titleFont);
    QFont labelFont = axis->labelsFont();
    labelFont.setPointSizeF(8);
    axis->setLabelsFont(labelFont);
    axis->setLinePen(QPen(Qt::black, 1));
    axis->setLabelsColor(Qt::black);
    axis->setTitleBrush(Qt::black);
    axis->setGridLineVisible(true);
    axis->setGridLinePen(QPen(QColor(225, 225, 225), 1));
    axis->setMinorGridLineVisible(false);
    axis->setShadesVisible(false);
    axis->setVisible(a.Visible());
    return axis;
}

struct Axes {
    QValueAxis* x = nullptr;
    QValueAxis* y = nullptr;
    QValueAxis* y2 = nullptr;
};

void Attach(QChart* chart, QAbstractSeries* series, const Axes& axes, bool onY2)
{
    chart->addSeries(series);
    series->attachAxis(axes.x);
    series->attachAxis(onY2 && axes.y2 ? axes.y2 : axes.y);
}

// The lines of a series, broken at holes. Each run's points are handed to
// its series at once, before it joins the chart: appending point by point
// to a series in a chart redraws it for every point.
void AddLines(QChart* chart, const Axes& axes, const ChartData& data, const ChartStyle& style, int s,
              bool onY2, QAbstractSeries*& first)
{
    const int n = data.NumPoints(s);
    QList<QPointF> points;
    auto flush = [&] {
        if (points.isEmpty())
            return;
        auto* run = new QLineSeries;
        run->setPen(LinePen(style.Line()));
        run->replace(points);
        Attach(chart, run, axes, onY2);
        if (!first)
            first = run;
        points.clear();
    };
    for (int p = 1; p <= n; ++p) {
        const double x = data.X(s, p), y = data.Y(s, p);
        if (!Drawable(x, y)) {
            flush();
            continue;
        }
        points.append(QPointF(x, y));
    }
    flush();
}

// The symbols of a series; points with a style of their own are drawn
// with it. One scatter series per look, in the order the looks first
// occur, each filled at once before it joins the chart.
void AddSymbols(QChart* chart, const Axes& axes, const ChartGroup& group, int s, bool onY2,
                QAbstractSeries*& first)
{
    const ChartData& data = group.Data();
    const int n = data.NumPoints(s);
    using Look = std::tuple<int, int, long>; // shape, size, colour
    std::map<Look, QList<QPointF>> pointsByLook;
    std::vector<Look> order;
    for (int p = 1; p <= n; ++p) {
        const double x = data.X(s, p), y = data.Y(s, p);
        if (!Drawable(x, y))
            continue;
        const ChartStyle* ps = group.PointStyles().Find(s, p);
        const ChartSymbolStyle& sym = ps ? ps->Symbol() : group.Styles(s).Symbol();
        if (sym.Shape() == kShapeNone || sym.Size() <= 0)
            continue;
        const Look key = std::make_tuple(sym.Shape(), sym.Size(), sym.Color());
        auto it = pointsByLook.find(key);
        if (it == pointsByLook.end()) {
            it = pointsByLook.emplace(key, QList<QPointF>()).first;
            order.push_back(key);
        }
        it->second.append(QPointF(x, y));
    }
    for (const Look& key : order) {
        auto* sc = new QScatterSeries;
        const QImage img = SymbolImage(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        sc->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        sc->setMarkerSize(img.width());
        sc->setPen(QPen(Qt::transparent));
        sc->setBrush(img);
        sc->replace(pointsByLook[key]);
        Attach(chart, sc, axes, onY2);
        if (!first)
            first = sc;
    }
}

// Columns of a group: series side by side within a cluster at each x.
void AddColumns(QChart* chart, const Axes& axes, const ChartGroup& group, bool onY2,
                std::vector<QAbstractSeries*>& firsts)
{
    const ChartData& data = group.Data();
    const int ns = data.NumSeries();
    const double cluster = group.ClusterWidth() / 100.0;
    const double w = ns > 0 ? cluster / ns : cluster;
    for (int s = 1; s <= ns; ++s) {
        const ChartStyle& st = group.Styles(s);
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        const int n = data.NumPoints(s);
        for (int p = 1; p <= n; ++p) {
            double x = data.X(s, p);
            if (ChartData::IsHole(x) && s > 1 && p <= data.NumPoints(1))
                x = data.X(1, p);
            const double y = data.Y(s, p);
            if (!Drawable(x, y))
                continue;
            const double left = x - cluster / 2 + (s - 1) * w;
            upper->append(left, 0);
            upper->append(left, y);
            upper->append(left + w, y);
            upper->append(left + w, 0);
            for (int k = 0; k < 4; ++k)
                lower->append(k < 2 ? left : left + w, 0);
        }
        auto* area = new QAreaSeries(upper, lower);
        area->setBrush(ToQColor(st.Symbol().Color()));
        QPen outline(ToQColor(st.Line().Color()));
        outline.setWidthF(1);
        area->setPen(outline);
        Attach(chart, area, axes, onY2);
        firsts.push_back(area);
    }
}

// Builds the whole chart from the model.
void BuildChart(const ChartModel& m, QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a), delete a;

    chart->setTitle(m.Header().IsShowing() ? m.Header().Text() : QString());
    Axes axes;
    axes.x = MakeAxis(m.Axis("X"));
    axes.y = MakeAxis(m.Axis("Y"));
    chart->addAxis(axes.x, Qt::AlignBottom);
    chart->addAxis(axes.y, Qt::AlignLeft);
    bool anyY2 = false;
    for (int g = 1; g <= 2; ++g)
        anyY2 = anyY2 || (m.ChartGroups(g).UsesY2() && m.ChartGroups(g).Data().NumSeries() > 0);
    if (anyY2) {
        axes.y2 = MakeAxis(m.Axis("Y2"));
        chart->addAxis(axes.y2, Qt::AlignRight);
    }

    std::vector<QAbstractSeries*> legendSeries;
    for (int g = 1; g <= 2; ++g) {
        const ChartGroup& group = m.ChartGroups(g);
        const bool onY2 = group.UsesY2() && axes.y2;
        if (group.Type() == ChartType::Bar) {
            std::vector<QAbstractSeries*> firsts;
            AddColumns(chart, axes, group, onY2, firsts);
            if (g == 1)
                legendSeries = firsts;
            continue;
        }
        for (int s = 1; s <= group.Data().NumSeries(); ++s) {
            const ChartStyle& st = group.Styles(s);
            QAbstractSeries* first = nullptr;
            if (st.Line().Pattern() != kPatternNone)
                AddLines(chart, axes, group.Data(), st, s, onY2, first);
            AddSymbols(chart, axes, group, s, onY2, first);
            if (g == 1)
                legendSeries.push_back(first);
        }
    }

    // The legend names the series of group 1 once each.
    QLegend* legend = chart->legend();
    legend->setVisible(m.Legend().IsShowing());
    if (m.Legend().IsShowing()) {
        for (QAbstractSeries* s : chart->series()) {
            for (QLegendMarker* mk : legend->markers(s))
                mk->setVisible(false);
        }
        for (size_t i = 0; i < legendSeries.size(); ++i) {
            if (!legendSeries[i])
                continue;
            legendSeries[i]->setName(QStringLiteral("Series %1").arg(i + 1));
            for (QLegendMarker* mk : legend->markers(legendSeries[i]))
                mk->setVisible(true);
        }
        legend->setAlignment(Qt::AlignRight);
    }
}

void StyleChart(QChart* chart)
{
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setDropShadowEnabled(false);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundPen(QPen(Qt::black, 1));
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    QFont f = chart->titleFont();
    f.setPointSizeF(10);
    f.setBold(true);
    chart->setTitleFont(f);
    chart->setTitleBrush(Qt::black);
}

} // namespace

Chart2D::Chart2D(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart2D1"));
    chart_ = new QChart;
    StyleChart(chart_);
    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("Chart2D1_view"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    footer_ = new QLabel(this);
    footer_->setObjectName(QStringLiteral("Chart2D1_footer"));
    footer_->setAlignment(Qt::AlignCenter);
    footer_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    model_.SetChangedHandler([this] { ScheduleRefresh(); });
    Rebuild();
}

Chart2D::~Chart2D() { model_.SetChangedHandler(nullptr); }

void Chart2D::SetWidth(float twips)
{
    widthTwips_ = std::max(0.0f, twips);
    resize(std::max(0, static_cast<int>(std::lround(widthTwips_ / 15.0))), height());
}

void Chart2D::SetHeight(float twips)
{
    heightTwips_ = std::max(0.0f, twips);
    resize(width(), std::max(0, static_cast<int>(std::lround(heightTwips_ / 15.0))));
}

QSize Chart2D::PixelSize() const
{
    return QSize(static_cast<int>(std::lround(widthTwips_ / 15.0)), static_cast<int>(std::lround(heightTwips_ / 15.0)));
}

void Chart2D::ScheduleRefresh()
{
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_)
            Refresh();
    });
}

void Chart2D::Refresh()
{
    pending_ = false;
    if (builtRevision_ == model_.Revision())
        return;
    Rebuild();
}

void Chart2D::Rebuild()
{
    BuildChart(model_, chart_);
    const ChartText& f = model_.Footer();
    footer_->setText(f.Text());
    footer_->setVisible(f.IsShowing() && !f.Text().isEmpty());
    builtRevision_ = model_.Revision();
    ++rebuilds_;
}

QImage Chart2D::Render(QSize size) const
{
    const_cast<Chart2D*>(this)->Refresh();
    if (!size.isValid() || size.isEmpty())
        size = PixelSize();
    if (size.isEmpty())
        return QImage();
    // A chart of its own in a scene of its own: the picture does not depend
    // on whether the window is shown.
    QGraphicsScene scene;
    auto* chart = new QChart;
    StyleChart(chart);
    scene.addItem(chart);
    BuildChart(model_, chart);
    const ChartText& footer = model_.Footer();
    const bool withFooter = footer.IsShowing() && !footer.Text().isEmpty();
    const int footerHeight = withFooter ? 18 : 0;
    chart->setGeometry(QRectF(0, 0, size.width(), std::max(1, size.height() - footerHeight)));
    chart->layout()->activate();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&p, QRectF(0, 0, size.width(), size.height() - footerHeight),
                 QRectF(0, 0, size.width(), size.height() - footerHeight));
    if (withFooter) {
        p.setPen(Qt::black);
        p.drawText(QRectF(0, size.height() - footerHeight, size.width(), footerHeight), Qt::AlignCenter,
                   footer.Text());
    }
    return img;
}

bool Chart2D::ChartCopy(int /*format*/)
{
    const QImage img = Render();
    if (img.isNull())
        return false;
    QClipboard* cb = QApplication::clipboard();
    if (!cb)
        return false;
    cb->setImage(img);
    return true;
}

bool Chart2D::ChartSaveBitmap(const QString& path, int /*format*/)
{
    if (path.isEmpty())
        return false;
    const QSize size = PixelSize();
    if (size.isEmpty())
        return false;
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "svg") {
        const_cast<Chart2D*>(this)->Refresh();
        QSvgGenerator gen;
        gen.setFileName(path);
        gen.setSize(size);
        gen.setViewBox(QRect(QPoint(0, 0), size));
        gen.setTitle(model_.Header().Text());
        QGraphicsScene scene;
        auto* chart = new QChart;
        StyleChart(chart);
        scene.addItem(chart);
        BuildChart(model_, chart);
        chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
        chart->layout()->activate();
        QPainter p;
        if (!p.begin(&gen))
            return false;
        scene.render(&p, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
        return p.end() && QFileInfo(path).size() > 0;
    }
    const QImage img = Render(size);
    if (img.isNull())
        return false;
    const char* fmt = ext == "png" ? "PNG" : (ext == "jpg" || ext == "jpeg") ? "JPG" : "BMP";
    return img.convertToFormat(QImage::Format_RGB32).save(path, fmt);
}

} // namespace vq
