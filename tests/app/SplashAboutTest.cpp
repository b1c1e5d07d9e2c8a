// The splash window's picture and timer, and the about window.
// The drawing constants and texts are those of the program's design.
#include "app/AboutDialog.h"
#include "app/SplashWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vq {
namespace {

// Each test starts and ends with no form loaded and an empty record of shown boxes, so Messages()
// holds only boxes from the test that runs and Forms::Load builds a fresh splash or about window.
class SplashAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UnloadAllForms();
        test::Dialogs().ClearShown();
    }
    void TearDown() override { test::UnloadAllForms(); }
};

TEST_F(SplashAboutTest, SplashPictureHasItsAxesTicksPointsAndLine)
{
    const SplashPicture p = SplashScatter();
    // User scale: (-5, -5) bottom left to (30, 30) top right.
    EXPECT_FLOAT_EQ(p.scaleLeft, -5);
    EXPECT_FLOAT_EQ(p.scaleRight, 30);
    EXPECT_FLOAT_EQ(p.scaleTop, 30);
    EXPECT_FLOAT_EQ(p.scaleBottom, -5);

    ASSERT_EQ(p.axes.size(), 2u);
    EXPECT_FLOAT_EQ(p.axes[0].x2, 25);
    EXPECT_FLOAT_EQ(p.axes[0].y2, 0);
    EXPECT_FLOAT_EQ(p.axes[1].x2, 0);
    EXPECT_FLOAT_EQ(p.axes[1].y2, 25);

    ASSERT_EQ(p.ticks.size(), 20u);
    float lowestX = 100, lowestY = 100;
    for (const auto& t : p.ticks) {
        // A tick whose two x ends are equal is vertical, so it stands on the x axis with its place
        // in x1; any other tick lies on the y axis with its place in y1.
        const bool vertical = t.x1 == t.x2;
        if (vertical) {
            EXPECT_FLOAT_EQ(t.y1, 0);
            EXPECT_FLOAT_EQ(t.y2, 0.5f);
            lowestX = std::min(lowestX, t.x1);
        } else {
            EXPECT_FLOAT_EQ(t.x1, 0);
            EXPECT_FLOAT_EQ(t.x2, 0.5f);
            lowestY = std::min(lowestY, t.y1);
        }
        // One of x1 and y1 is always 0 on an axis, so a positive sum means the tick's place is
        // above 0.
        EXPECT_GT(t.x1 + t.y1, 0) << "no tick at 0";
    }
    EXPECT_FLOAT_EQ(lowestX, 2.5f);
    EXPECT_FLOAT_EQ(lowestY, 2.5f);

    ASSERT_EQ(p.circles.size(), 25u);
    EXPECT_FLOAT_EQ(p.circles.front().x, 2.521f);
    EXPECT_FLOAT_EQ(p.circles.front().y, 2.362f);
    EXPECT_FLOAT_EQ(p.circles[13].x, 16.402f);
    EXPECT_FLOAT_EQ(p.circles.back().x, 7.63f);
    EXPECT_FLOAT_EQ(p.circles.back().y, 7.653f);
    for (const auto& c : p.circles)
        EXPECT_FLOAT_EQ(c.radius, 0.25f);

    // EXPECT_EQ compares the stored floats exactly, so each end must be the float nearest the
    // decimal written here.
    EXPECT_EQ(p.fittedLine.x1, 0.0f);
    EXPECT_EQ(p.fittedLine.y1, static_cast<float>(-0.0247));
    EXPECT_EQ(p.fittedLine.x2, 25.0f);
    EXPECT_EQ(p.fittedLine.y2, static_cast<float>(25.59));

    // Drawn: the origin of the axes lies at one seventh of the width from
    // the left and one seventh of the height from the bottom.
    const QImage image = DrawSplashPicture(p, QSize(350, 350));
    // The scale spans 35 units each way and the origin is 5 units in from the left and bottom:
    // 5/35 of 350 is 50, so the origin is at pixel (50, 350 - 50 = 300). Pixel (10, 10) is near
    // user point (-4, 29), away from every element.
    EXPECT_NE(image.pixelColor(50, 300), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
}

// Every element of the picture lands where the picture's own scale puts it,
// and nothing is drawn far from them.
TEST_F(SplashAboutTest, SplashElementsAreDrawnWhereTheScalePutsThem)
{
    const SplashPicture p = SplashScatter();
    ASSERT_FALSE(p.circles.empty());
    const auto& l = p.fittedLine;
    // Drawn at 10 pixels a unit: a unit's pixel is (x - left) * 10 across and
    // (top - y) * 10 down.
    const int width = static_cast<int>(std::lround((p.scaleRight - p.scaleLeft) * 10));
    // With 35 units each way, the image is 350 x 350.
    const int height = static_cast<int>(std::lround((p.scaleTop - p.scaleBottom) * 10));
    const QImage image = DrawSplashPicture(p, QSize(width, height));
    // A 5 x 5 block around the pixel is searched, allowing for rounding and edge shading; pixels
    // outside the image are skipped.
    const auto inked = [&](double x, double y) {
        const int px = static_cast<int>(std::lround((x - p.scaleLeft) * 10));
        const int py = static_cast<int>(std::lround((p.scaleTop - y) * 10));
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (image.rect().contains(px + dx, py + dy) && image.pixelColor(px + dx, py + dy) != QColor(Qt::white))
                    return true;
        return false;
    };
    for (const auto& c : p.circles)
        EXPECT_TRUE(inked(c.x + c.radius, c.y)) << "the rim of the circle at " << c.x << ", " << c.y;
    for (const double x : {2.0, 12.5, 23.0})
        EXPECT_TRUE(inked(x, l.y1 + (l.y2 - l.y1) * (x - l.x1) / (l.x2 - l.x1))) << "the line at x = " << x;
    for (const auto& axis : p.axes)
        EXPECT_TRUE(inked((axis.x1 + axis.x2) / 2, (axis.y1 + axis.y2) / 2)) << "the middle of an axis";
    // Far from every element the picture is blank.
    EXPECT_FALSE(inked(p.scaleRight - 1, p.scaleBottom + 1));
    EXPECT_FALSE(inked(p.scaleLeft + 1, p.scaleTop - 1));
}

TEST_F(SplashAboutTest, SplashClosesItselfOnTheFirstTick)
{
    VbForm* splash = Forms::Load("ZlstartF");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    EXPECT_EQ(splash->Caption(), "Vorqel5  ");
    EXPECT_EQ(ControlText(splash, "Label1"), "Vorqel5   ");
    EXPECT_EQ(ControlText(splash, "Label3"), "Vorqel version 5.1");
    auto* timer = splash->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(timer->isActive());
    // The tick handler is called directly instead of waiting the 5000 ms interval, and it unloads
    // the splash.
    qobject_cast<SplashWindow*>(splash)->Timer1_Timer();
    EXPECT_FALSE(Forms::IsLoaded("ZlstartF"));
    // Pending deletions are carried out before the splash is loaded again.
    Forms::FlushDeletes();

    // Closed early, it is simply gone: the tick never comes.
    splash = Forms::Load("ZlstartF");
    // The splash is closed without being shown; closing alone unloads it.
    splash->close();
    EXPECT_FALSE(Forms::IsLoaded("ZlstartF"));
    Forms::FlushDeletes();
}

TEST_F(SplashAboutTest, AboutShowsTitleAndVersionOnceAndSystemInfoIsUnavailable)
{
    VbForm* about = Forms::Load("frmAbout");
    ASSERT_NE(about, nullptr);
    about->Show();
    // Loading a form that is already loaded returns the same window, not a second one.
    EXPECT_EQ(Forms::Load("frmAbout"), about);
    EXPECT_EQ(about->Caption(), "About Vorqel5");
    EXPECT_EQ(ControlText(about, "lblTitle"), "Vorqel5");
    EXPECT_EQ(ControlText(about, "lblVersion"), "Version 5.1.2");
    EXPECT_EQ(ControlText(about, "lblDescription"), "A program for statistical analysis in clinical biochemistry");
    EXPECT_EQ(ControlText(about, "cmdSysInfo"), "&System Info...");

    QString value = "left over";
    // The lookup fails, and it empties the value it was given even though that value held text.
    EXPECT_FALSE(GetKeyValue(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value));
    EXPECT_EQ(value, "");

    about->findChild<QAbstractButton*>("cmdSysInfo")->click();
    // System Info only shows this box; the window stays loaded until OK unloads it.
    EXPECT_EQ(test::Dialogs().Messages(), QStringList({"System Information Is Unavailable At This Time"}));
    EXPECT_TRUE(Forms::IsLoaded("frmAbout"));

    about->findChild<QAbstractButton*>("cmdOK")->click();
    EXPECT_FALSE(Forms::IsLoaded("frmAbout"));
}

} // namespace
} // namespace vq
