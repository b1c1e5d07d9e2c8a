/*
 * Fills the single-run plot window through one routine, Fill: the title and axis titles, then the
 * value series, then five horizontal reference lines. The two public functions only choose between
 * one value series and a split into unflagged values (series 1) and flagged values (series 7), by
 * passing -1 or the flagged count.
 */
#include "methodeval/SingleRunPlots.h"

#include "platform/basic/VbError.h"
#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"
#include "methodeval/MethodEvalWindows.h"

#include <exception>

namespace vq {

namespace {

// Both fillers: the title, the series and their points; `outliers` < 0
// draws every value in series 1.
void Fill(int n, const std::vector<double>& x, const std::vector<int16_t>& flags, int outliers, double mean,
          double sd, int16_t& err)
{
    try {
        PlotWindow& window = LoadPlotWindow(QString::fromLatin1(kSampleValuesPlotWindow));
        window.SetChartTitle(QStringLiteral("Plot of Sample Values with mean, +/- 2SD and +/-3SD"));
        window.Chart().Axis("X").SetTitle(QStringLiteral("Sample no."));
        window.Chart().Axis("Y").SetTitle(QStringLiteral("Value"));
        ChartGroup& group = window.Chart().ChartGroups(1);
        ChartData& data = group.Data();
        // When split, outlierCount must equal the number of nonzero flags(1..n): series 1 is sized
        // n - outliers and series 7 outliers before any point is placed.
        const bool split = outliers >= 0;
        data.SetNumSeries(split ? 7 : 6);
        data.SetNumPoints(1, split ? n - outliers : n);
        for (int s = 2; s <= 6; ++s)
            data.SetNumPoints(s, 2);
        if (split)
            data.SetNumPoints(7, outliers);
        int j = 0, k = 0;
        // Each series numbers its points on its own, while X keeps the position in the column.
        // Example: n = 5 with value 3 flagged gives series 1 points at x = 1, 2, 4, 5 and series 7
        // one point at x = 3.
        for (int i = 1; i <= n; ++i) {
            const double v = x[static_cast<size_t>(i)];
            const bool flagged = split && flags[static_cast<size_t>(i)] != 0;
            const int series = flagged ? 7 : 1;
            const int point = flagged ? ++k : ++j;
            data.SetX(series, point, i);
            data.SetY(series, point, v);
        }
        // Each reference line is a two-point series from x = 0 to x = n at height y, drawn
        // short-dashed; series 2 is the mean, 3 and 4 mean -/+ 2 SD, 5 and 6 mean -/+ 3 SD.
        const auto line = [&](int series, double y) {
            group.Styles(series).Line().SetPattern(kPatternShortDash);
            data.SetX(series, 1, 0);
            data.SetY(series, 1, y);
            data.SetX(series, 2, n);
            data.SetY(series, 2, y);
        };
        line(2, mean);
        line(3, mean - 2 * sd);
        line(4, mean + 2 * sd);
        line(5, mean - 3 * sd);
        line(6, mean + 3 * sd);
    } catch (const VbError&) {
        err = 1;
    }
}

} // namespace

void PlotSingleRunValues(int n, const std::vector<double>& x, const std::vector<int16_t>& flags, double mean,
                         double sd, int16_t& err)
{
    Fill(n, x, flags, -1, mean, sd, err);
}

void PlotSingleRunValuesOutliers(int n, const std::vector<double>& x, const std::vector<int16_t>& flags,
                                 int outlierCount, double mean, double sd, int16_t& err)
{
    Fill(n, x, flags, outlierCount, mean, sd, err);
}

} // namespace vq
