// The button strip of every plot window at every width from the readable
// one up: each caption whole, inside the window, no button over another, the
// chart below the strip and still readable; at the designed width the strip
// and the chart stand as designed, and a window shown again narrow keeps its
// designed size in mind.
#include "PlotButtonStripCheck.h"

#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/PlotPlacement.h"
#include "windows/PlotWindow.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace test {

void ExpectButtonStripWhole(const PlotWindow& window, const std::string& where)
{
    const QWidget* area = window.centralWidget();
    ASSERT_NE(area, nullptr) << where;
    const std::string name = where + " " + window.Name().toStdString();
    std::vector<const QWidget*> strip;
    for (const char* control : {"Command2", "Option2", "Option1", "Command5"}) {
        const auto* c = area->findChild<QWidget*>(control, Qt::FindDirectChildrenOnly);
        if (c && c->isVisibleTo(&window))
            strip.push_back(c);
    }
    ASSERT_GE(strip.size(), 3u) << name;
    const QRect inside(QPoint(0, 0), area->size());
    int bottom = 0;
    for (size_t i = 0; i < strip.size(); ++i) {
        const QWidget* c = strip[i];
        const std::string what = name + " " + c->objectName().toStdString() + " at width " + std::to_string(area->width());
        EXPECT_LE(TextRoom(c).width(), c->width()) << what;
        EXPECT_TRUE(inside.contains(c->geometry())) << what;
        bottom = std::max(bottom, c->geometry().bottom());
        for (size_t j = i + 1; j < strip.size(); ++j)
            EXPECT_FALSE(c->geometry().intersects(strip[j]->geometry()))
                << what << " and " << strip[j]->objectName().toStdString();
    }
    EXPECT_GT(window.Chart().geometry().top(), bottom) << name << " at width " << area->width();
}

} // namespace test

namespace {

class PlotButtonStripTest : public ::testing::Test {
protected:
    void TearDown() override { test::UnloadAllForms(); }
};

TEST_F(PlotButtonStripTest, EveryPlotWindowKeepsItsStripWholeFromTheReadableWidthUp)
{
    ASSERT_FALSE(PlotWindowNames().empty());
    for (const QString& name : PlotWindowNames()) {
        PlotWindow& w = LoadPlotWindow(name);
        w.Show();
        QApplication::processEvents();
        const QSize designed = w.DesignedClientSize();
        const QSize shown = w.size();
        const QRect chartAsDesigned = w.Chart().geometry();
        const QSize readable = w.ReadableClientSize();
        for (const int width : {kReadablePlotWidth, 420, 450, 480, 520, 560, 600, designed.width()}) {
            if (width > designed.width())
                continue;
            w.resize(width, readable.height());
            QApplication::processEvents();
            test::ExpectButtonStripWhole(w, "resized");
            // Rows added to the strip leave the chart readable.
            EXPECT_GE(w.Chart().width(), kReadableChartWidth) << name.toStdString() << " " << width;
            EXPECT_GE(w.Chart().height(), kReadableChartHeight) << name.toStdString() << " " << width;
        }
        // Back at the size it was shown at, the window looks as designed.
        w.resize(shown);
        QApplication::processEvents();
        EXPECT_EQ(w.Chart().geometry(), chartAsDesigned) << name.toStdString();
        // Hidden narrow and shown again, it keeps its size and its designed
        // one in mind.
        w.resize(kReadablePlotWidth, readable.height());
        w.hide();
        w.Show();
        QApplication::processEvents();
        EXPECT_EQ(w.width(), kReadablePlotWidth) << name.toStdString();
        EXPECT_EQ(w.DesignedClientSize(), designed) << name.toStdString();
        test::ExpectButtonStripWhole(w, "shown again");
        Forms::Unload(&w);
        Forms::FlushDeletes();
    }
}

} // namespace
} // namespace vq
