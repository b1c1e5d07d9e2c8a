#include "windows/PlotWindow.h"

#include "platform/Chart2D.h"
#include "platform/Controls.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>

namespace vq {
namespace {

TEST(PlotWindowPicture, XY)
{
    Chart2D* c = PlotChart("frmXY1s");
    ASSERT_NE(c, nullptr);
    auto& g = c->ChartGroups(1);
    auto& d = g.Data();
    const double x[] = {2.1, 3.4, 4.0, 5.2, 6.8, 7.1, 8.3, 9.9, 11.2, 12.5};
    const double y[] = {2.3, 3.1, 4.4, 5.0, 7.2, 6.9, 8.8, 10.1, 11.0, 13.1};
    d.SetNumSeries(6);
    const int n = 10;
    d.SetNumPoints(1, n); d.SetNumPoints(2, 1); d.SetNumPoints(3, 2); d.SetNumPoints(4, 2);
    d.SetNumPoints(5, 11); d.SetNumPoints(6, 11);
    const double a0 = 0.1, b = 1.02;
    for (int k = 1; k <= 11; ++k) {
        const double p = 2.1 + (k - 1) * 1.04;
        const double se = 0.15 + 0.01 * (p - 7) * (p - 7);
        d.SetX(5, k, p); d.SetY(5, k, a0 + b * p - 2.3 * se);
        d.SetX(6, k, p); d.SetY(6, k, a0 + b * p + 2.3 * se);
    }
    g.Styles(1).Symbol().SetShape(10);
    g.Styles(2).Symbol().SetShape(10);
    for (int i = 1; i <= n; ++i) { d.SetX(1, i, x[i-1]); d.SetY(1, i, y[i-1]); }
    d.SetX(2, 1, x[0]); d.SetY(2, 1, y[0]);
    d.SetX(3, 1, 2.1); d.SetY(3, 1, a0 + b * 2.1); d.SetX(3, 2, 12.5); d.SetY(3, 2, a0 + b * 12.5);
    g.Styles(4).Line().SetPattern(4);
    d.SetX(4, 1, 2.1); d.SetY(4, 1, 2.1); d.SetX(4, 2, 12.5); d.SetY(4, 2, 12.5);
    QDir().mkpath("/tmp/charttest");
    EXPECT_TRUE(c->ChartSaveBitmap("/tmp/charttest/xy.png"));
    c->Render().copy(0, 290, 250, 95).scaled(750, 285).save("/tmp/charttest/crop.png");
    test::UnloadAllForms();
}

} // namespace
} // namespace vq
