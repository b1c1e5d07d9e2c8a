/*
 * Draws a precision profile into one of two plot windows, the SD or the CV% against the level,
 * through one shared filler. Plot loads the window, sets its title, asks ProfileCurvePoints for
 * the curve points and only then touches the chart: one series, its point count, the axis titles,
 * a solid line and the marker choice, then the points and a refresh. The two public functions
 * differ only in the ProfilePlot record they pass.
 */
#include "methodeval/PrecisionProfilePlots.h"

#include "platform/basic/VbError.h"
#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"
#include "methodeval/MethodEvalWindows.h"

#include <exception>

namespace vq {

namespace {

// Per-plot texts: the window name, the chart title and the Y axis title.
struct ProfilePlot {
    const char* window;
    const char* title;
    const char* yTitle;
};

const ProfilePlot kSdPlot{kProfileSdPlotWindow, "Precision Profile: SD against level", "SD"};
const ProfilePlot kCvPlot{kProfileCvPlotWindow, "Precision Profile: CV against level", "CV%"};

// True only when the points were computed and written; a refused curve or a VbError from the chart
// sets errorFlag to 1. The title is set before the curve is computed, so it stays even when the
// points are refused.
bool Plot(const ProfilePlot& plot, int n, const std::vector<double>& level, const std::vector<double>& value,
          ProfileCurve curve, int16_t& errorFlag)
{
    try {
        PlotWindow& w = LoadPlotWindow(QString::fromLatin1(plot.window));
        std::vector<ProfilePoint> points;
        w.SetChartTitle(QString::fromLatin1(plot.title));
        if (ProfileCurvePoints(n, level, value, curve, points)) {
            Chart2D& chart = w.Chart();
            ChartGroup& group = chart.ChartGroups(1);
            ChartData& data = group.Data();
            data.SetNumSeries(1);
            data.SetNumPoints(1, static_cast<int>(points.size()));
            chart.Axis("X").SetTitle(QStringLiteral("Level"));
            chart.Axis("Y").SetTitle(QString::fromLatin1(plot.yTitle));
            group.Styles(1).Line().SetPattern(kPatternSolid);
            // Open circles on the measured points; a spline curve has no
            // markers, whatever symbol an earlier plot of the window set.
            group.Styles(1).Symbol().SetShape(curve == ProfileCurve::kStraightLines ? kShapeCircle : kShapeNone);
            // Chart points are 1-based and the vector 0-based, so chart point i takes points[i -
            // 1].
            for (int i = 1; i <= static_cast<int>(points.size()); ++i) {
                data.SetX(1, i, points[i - 1].x);
                data.SetY(1, i, points[i - 1].y);
            }
            chart.Refresh();
            return true;
        }
    } catch (const VbError&) {
    }
    errorFlag = 1;
    return false;
}

} // namespace

bool PlotPrecisionProfileSd(int n, const std::vector<double>& level, const std::vector<double>& sd,
                            ProfileCurve curve, int16_t& errorFlag)
{
    return Plot(kSdPlot, n, level, sd, curve, errorFlag);
}

bool PlotPrecisionProfileCv(int n, const std::vector<double>& level, const std::vector<double>& cv,
                            ProfileCurve curve, int16_t& errorFlag)
{
    return Plot(kCvPlot, n, level, cv, curve, errorFlag);
}

} // namespace vq
