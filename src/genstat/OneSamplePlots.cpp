#include "genstat/OneSamplePlots.h"

#include "platform/chart/Chart2D.h"
#include "windows/DistributionCharts.h"
#include "stats/TQuantile.h"
#include "genstat/GenStatWindows.h"

namespace vq {

namespace {

constexpr long kOneSampleRed = VbRgb(255, 0, 0);
constexpr long kOneSampleBlue = VbRgb(0, 0, 255);
constexpr long kOneSampleGreen = VbRgb(0, 128, 0);
const char* const kGaussFailure = "Error in histogram display with gauss distribution";

// A mark: the value with its tall tick, its bounds -+ t SE with short ones.
PlotPoints Mark(double value, double se, double t)
{
    RefLimits l;
    l.lowerCiLow = ResultFigure::Derived(value - t * se);
    l.lowerLimit = ResultFigure::Derived(value);
    l.lowerCiHigh = ResultFigure::Derived(value + t * se);
    return LowerLimitMarker(l, true);
}

void Relative(int n, const std::vector<double>& x, const ClassChoice& classes,
              const std::vector<std::pair<double, double>>& marked, int16_t& errorFlag)
{
    HistogramLook look;
    look.window = QString::fromLatin1(kRelativeFrequencyPlotWindow);
    look.xTitle = marked.empty() ? QStringLiteral("Reference value") : QString();
    look.yTitle = QStringLiteral("Rel. Frequency");
    look.failure = QString::fromLatin1(kGaussFailure);
    std::vector<PlotPoints> marks;
    if (!marked.empty()) {
        double t = 0;
        if (!TQuantile975(n - 1, t)) {
            look.failure = QString::fromLatin1(kGaussFailure);
            PlotHistogramLook(look, 0, x, {}, classes, errorFlag); // fails with its message
            return;
        }
        for (const auto& [value, se] : marked) {
            marks.push_back(Mark(value, se, t));
            look.colors.push_back(kOneSampleRed);
        }
    }
    look.colors.push_back(kOneSampleBlue);
    look.colors.push_back(kOneSampleGreen);
    PlotHistogramLook(look, n, x, marks, classes, errorFlag);
}

} // namespace

void PlotHistogramCounts(int n, const std::vector<double>& x, const ClassChoice& classes, int16_t& errorFlag)
{
    HistogramLook look;
    look.window = QString::fromLatin1(kHistogramPlotWindow);
    look.counts = true;
    look.curve = false;
    look.yTitle = QStringLiteral("No.");
    look.colors = {kOneSampleBlue};
    look.failure = QStringLiteral("Error in histogram abs. no. display");
    PlotHistogramLook(look, n, x, {}, classes, errorFlag);
}

void PlotHistogramGaussPlain(int n, const std::vector<double>& x, const ClassChoice& classes, int16_t& errorFlag)
{
    Relative(n, x, classes, {}, errorFlag);
}

void PlotHistogramGaussFirst(int n, const std::vector<double>& x, const ClassChoice& classes,
                             const PercentileMarkState& m, int16_t& errorFlag)
{
    Relative(n, x, classes, {{m.firstValue, m.firstSe}}, errorFlag);
}

void PlotHistogramGaussSecond(int n, const std::vector<double>& x, const ClassChoice& classes,
                              const PercentileMarkState& m, int16_t& errorFlag)
{
    Relative(n, x, classes, {{m.secondValue, m.secondSe}}, errorFlag);
}

void PlotHistogramGaussBoth(int n, const std::vector<double>& x, const ClassChoice& classes,
                            const PercentileMarkState& m, int16_t& errorFlag)
{
    Relative(n, x, classes, {{m.firstValue, m.firstSe}, {m.secondValue, m.secondSe}}, errorFlag);
}

} // namespace vq
