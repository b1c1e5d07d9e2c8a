// Legends at every readable size: the legend lines in words that stand
// under or beside a plot window's chart, and the legend of a chart, hold
// their whole text inside the window and stay clear of the plotted data, at
// the least readable size (400 x 300), at the designed size and larger.
#include "windows/PlotWindow.h"

#include "diagnostic/DiagnosticPlots.h"
#include "diagnostic/calc/FrequencyPolygons.h"
#include "diagnostic/calc/RocCurve.h"
#include "platform/chart/Chart2D.h"
#include "platform/chart/ChartDrawing.h"
#include "platform/runtime/Controls.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineF>
#include <map>

namespace vq {
namespace {

class PlotLegends : public ::testing::Test {
protected:
    void TearDown() override { test::UnloadAllForms(); }
};

// The client sizes a window is tried at: the least readable one, the
// designed one, and two larger ones.
std::vector<QSize> Sizes(const PlotWindow& w)
{
    return {QSize(400, 300), w.DesignedClientSize(), QSize(560, 420), QSize(1000, 700)};
}

std::string Where(const QString& window, const QSize& size)
{
    return QString("%1 at %2x%3").arg(window).arg(size.width()).arg(size.height()).toStdString();
}

// Two rectangles that share more than a touch along an edge.
bool Overlap(const QRect& a, const QRect& b)
{
    const QRect i = a.intersected(b);
    return i.width() > 3 && i.height() > 3;
}

// The longest titles the analyses give the windows whose title label holds
// the chart's title.
const std::map<QString, QString>& Titles()
{
    static const std::map<QString, QString> titles = {
        {"frmPrecPlot1", "Plot of values for estimation of the detection limit"},
        {"frmPrecPlot2", "Plot of values for estimation of the LoQ"},
        {"frmPrecSPlot", "Plot of Sample Values with mean, +/- 2SD and +/-3SD"},
        {"frmPrecMPlot", "Plot of run mean values"},
    };
    return titles;
}

TEST_F(PlotLegends, LegendLinesShowWholeClearOfTheChartAndTheStrip)
{
    int windows = 0;
    for (const QString& name : PlotWindowNames()) {
        PlotWindow& w = LoadPlotWindow(name);
        if (w.Layout().labels.empty())
            continue;
        ++windows;
        if (Titles().count(name))
            w.SetChartTitle(Titles().at(name));
        // Every label shows, as the analyses show those designed hidden.
        QList<QLabel*> labels;
        for (const PlotLabelLayout& l : w.Layout().labels) {
            auto* label = w.centralWidget()->findChild<QLabel*>(l.name, Qt::FindDirectChildrenOnly);
            ASSERT_NE(label, nullptr) << name.toStdString() << " " << l.name.toStdString();
            label->show();
            labels << label;
        }
        w.Show();
        for (const QSize& size : Sizes(w)) {
            w.resize(size);
            QApplication::processEvents();
            const std::string where = Where(name, size);
            const QStringList clipped = ClippedControls(&w);
            const QRect chart = w.Chart().geometry();
            for (const QLabel* label : labels) {
                const QRect r = label->geometry();
                const std::string what = where + " " + label->objectName().toStdString();
                // Whole: as large as its text needs, inside the window.
                EXPECT_FALSE(clipped.contains(label->objectName())) << what;
                EXPECT_TRUE(QRect(QPoint(0, 0), w.centralWidget()->size()).contains(r)) << what;
                // Clear of the chart, of the strip's controls and of the
                // other labels.
                EXPECT_FALSE(r.intersects(chart)) << what;
                for (const QWidget* other : w.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (other != label && other != &w.Chart() && !other->isHidden()) {
                        EXPECT_FALSE(Overlap(r, other->geometry()))
                            << what << " covers " << other->objectName().toStdString();
                    }
                }
            }
            // The chart keeps a readable size wherever the window does.
            EXPECT_GE(chart.width(), 360) << where;
        }
    }
    EXPECT_EQ(windows, 11);
}

// Whether a line from a to b passes through the rectangle.
bool Crosses(const QPointF& a, const QPointF& b, const QRectF& r)
{
    if (r.contains(a) || r.contains(b))
        return true;
    const QLineF line(a, b);
    for (const QLineF& edge : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                               QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())}) {
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

// How many of the pixels from a to b (one row or one column) are dark.
int DarkPixels(const QImage& image, const QPoint& a, const QPoint& b)
{
    int dark = 0;
    for (int x = a.x(); x <= b.x(); ++x)
        for (int y = a.y(); y <= b.y(); ++y)
            dark += image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return dark;
}

void ExpectClosedBox(const QImage& image, const QRect& box, const std::string& where)
{
    ASSERT_FALSE(image.isNull()) << where;
    const int left = box.left(), top = box.top(), right = box.right() + 1, bottom = box.bottom() + 1;
    EXPECT_LT(right, image.width()) << where;
    EXPECT_LT(bottom, image.height()) << where;
    // Most of each side: an entry's sample may touch it at a point or two.
    const int across = right - left - 1, down = bottom - top - 1;
    EXPECT_GE(DarkPixels(image, {left, top + 1}, {left, bottom - 1}), down * 9 / 10) << where << " left";
    EXPECT_GE(DarkPixels(image, {right, top + 1}, {right, bottom - 1}), down * 9 / 10) << where << " right";
    EXPECT_GE(DarkPixels(image, {left + 1, top}, {right - 1, top}), across * 9 / 10) << where << " top";
    EXPECT_GE(DarkPixels(image, {left + 1, bottom}, {right - 1, bottom}), across * 9 / 10) << where << " bottom";
}

FrequencyPolygon Polygon(const std::vector<float>& mids, const std::vector<float>& freqs)
{
    FrequencyPolygon p;
    p.k = static_cast<int>(mids.size()) - 2;
    p.M = {0.0f};
    p.F = {0.0f};
    p.M.insert(p.M.end(), mids.begin(), mids.end());
    p.F.insert(p.F.end(), freqs.begin(), freqs.end());
    return p;
}

RocCurve Curve(const std::vector<float>& oneMinusSpecificity, const std::vector<float>& sensitivity)
{
    RocCurve c;
    c.n = static_cast<int>(sensitivity.size());
    c.specificity = {0.0f};
    c.sensitivity = {0.0f};
    for (size_t i = 0; i < sensitivity.size(); ++i) {
        c.specificity.push_back(1.0f - oneMinusSpecificity[i]);
        c.sensitivity.push_back(sensitivity[i]);
    }
    return c;
}

// The chart of frmDiaPlot names its curves in a legend: in a corner of the
// plot area where no curve passes, or in a row above the plot area where
// every corner has one; its box holds each entry's sample and whole text.
TEST_F(PlotLegends, TheChartsLegendHoldsItsTextClearOfTheCurves)
{
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool aboveThePlot; // at 400 x 300
    };
    const Case cases[] = {
        // The demonstration data's polygons: the diseased group peaks under
        // the top right corner, the non-diseased one in the top left.
        {"polygons",
         [] {
             FrequencyPolygonPair p;
             p.healthy = Polygon({2.6f, 6.0f, 13.2f, 20.0f, 23.4f}, {0, 0.56f, 0.28f, 0.16f, 0});
             p.diseased = Polygon({12.5f, 16.0f, 23.0f, 30.5f, 34.0f}, {0, 0.52f, 0.28f, 0.2f, 0});
             PlotFrequencyPolygons(p, 19.3);
         },
         true},
        // Two ROC curves up the left and along the top: the bottom right is
        // free.
        {"ROC curves",
         [] {
             PlotRocComparison(Curve({0, 0, 0.04f, 0.16f, 0.28f, 0.56f, 1}, {0.04f, 0.2f, 0.4f, 0.72f, 1, 1, 1}),
                               Curve({0, 0, 0.04f, 0.12f, 0.2f, 0.56f, 1}, {0.04f, 0.44f, 0.72f, 0.92f, 0.96f, 1, 1}));
         },
         false},
    };
    for (const Case& c : cases) {
        c.draw();
        PlotWindow& w = LoadPlotWindow("frmDiaPlot");
        w.Show();
        for (const QSize& size : Sizes(w)) {
            w.resize(size);
            QApplication::processEvents();
            const std::string where = std::string(c.name) + " " + Where("frmDiaPlot", size);
            const DrawnLegend legend = DrawnLegendBox(w.Chart());
            ASSERT_FALSE(legend.box.isEmpty()) << where;
            ASSERT_EQ(legend.entries.size(), c.name == std::string("polygons") ? 3 : 2) << where;
            EXPECT_TRUE(legend.view.contains(legend.box)) << where;
            for (int i = 0; i < legend.entries.size(); ++i) {
                EXPECT_TRUE(legend.box.contains(legend.entries[i])) << where << " " << legend.texts[i].toStdString();
                EXPECT_GE(legend.entries[i].width(), legend.entryNeeds[i]) << where << " " << legend.texts[i].toStdString();
            }
            // No curve passes through the box.
            for (const DrawnCurvePixels& curve : DrawnCurvesInPixels(w.Chart())) {
                for (int i = 0; i < curve.points.size(); ++i) {
                    const double r = curve.symbolSize / 2;
                    EXPECT_FALSE(curve.symbolSize > 0 && QRectF(legend.box).adjusted(-r, -r, r, r).contains(curve.points[i]))
                        << where << " symbol " << i;
                    EXPECT_FALSE(curve.line && i > 0 && Crosses(curve.points[i - 1], curve.points[i], legend.box))
                        << where << " line to point " << i;
                }
            }
            if (size == QSize(400, 300)) {
                EXPECT_EQ(legend.box.bottom() < legend.plotArea.top(), c.aboveThePlot) << where;
            }
            // A closed box: its border (stroked a pixel beyond its
            // rectangle's right and bottom) dark on all four sides.
            ExpectClosedBox(w.Chart().Render(legend.view.size()), legend.box, where);
        }
    }
}

} // namespace
} // namespace vq
