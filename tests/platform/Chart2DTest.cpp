/*
 * Builds a chart with four series in group 1: ten scattered points, a lone point, and two
 * two-point lines. It sets line and symbol styles, axis titles and a header, then saves the chart
 * as a PNG. It checks only that the save reports success.
 */
#include "platform/Chart2D.h"
#include "platform/basic/VbError.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>

namespace vq {
namespace {

TEST(Chart2DRender, Smoke)
{
    Chart2D c;
    c.SetWidth(7280);
    c.SetHeight(5780);
    // The group, series and point indices are all 1-based; each series gets its point count before
    // any point is set.
    auto& d = c.ChartGroups(1).Data();
    d.SetNumSeries(4);
    d.SetNumPoints(1, 10);
    d.SetNumPoints(2, 1);
    d.SetNumPoints(3, 2);
    d.SetNumPoints(4, 2);
    for (int i = 1; i <= 10; ++i) {
        d.SetX(1, i, i);
        // The jitter (7i mod 3) - 1 gives -0.3, 0 or +0.3. For example, i = 2 gives 14 mod 3 = 2,
        // so the jitter is +0.3 and y = 2.5.
        d.SetY(1, i, 1.1 * i + 0.3 * ((i * 7) % 3 - 1));
    }
    d.SetX(2, 1, 1); d.SetY(2, 1, 1.1);
    d.SetX(3, 1, 1); d.SetY(3, 1, 1.1); d.SetX(3, 2, 10); d.SetY(3, 2, 11);
    // Series 4 runs from (1, 1) to (10, 10), and series 3 from (1, 1.1) to (10, 11).
    d.SetX(4, 1, 1); d.SetY(4, 1, 1); d.SetX(4, 2, 10); d.SetY(4, 2, 10);
    c.ChartGroups(1).Styles(1).Line().SetPattern(1);
    c.ChartGroups(1).Styles(2).Line().SetPattern(1);
    c.ChartGroups(1).Styles(4).Line().SetPattern(4);
    c.ChartGroups(1).Styles(4).Line().SetColor(VbRgb(255,0,0));
    c.ChartGroups(1).Styles(3).Symbol().SetShape(1);
    c.ChartGroups(1).Styles(4).Symbol().SetShape(1);
    c.Axis("X").SetTitle("Method X");
    c.Axis("Y").SetTitle("Method Y");
    c.Header().SetText("Header");
    // mkpath creates the output directory and any parents before the bitmap is written into it.
    QDir().mkpath("/tmp/charttest");
    EXPECT_TRUE(c.ChartSaveBitmap("/tmp/charttest/smoke.png"));
}

} // namespace
} // namespace vq
