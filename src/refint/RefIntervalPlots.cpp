#include "refint/RefIntervalPlots.h"

#include "platform/chart/Chart2D.h"
#include "platform/runtime/Dialogs.h"
#include "windows/PlotWindow.h"

#include <exception>
#include <optional>

namespace vq {

namespace {

// What differs between the members of the family.
struct PlotMember {
    QString window;
    bool markers = false;      // the two limit-marker series first
    bool nineAlways = false;   // 9-point markers whatever ciEstimated says
    bool curve = false;        // the Gaussian (or normal distribution) curve last
    QString xTitle, yTitle;    // empty: the titles are left as they are
    QString failure;
};

// Sets the series in order, their solid lines and titles, then the points.
void FillChart(const PlotMember& m, const std::vector<const PlotPoints*>& series)
{
    Chart2D* chart = PlotChart(m.window);
    if (!chart)
        throw std::runtime_error("no chart");
    ChartData& data = chart->ChartGroups(1).Data();
    data.SetNumSeries(static_cast<int>(series.size()));
    for (std::size_t s = 0; s < series.size(); ++s)
        data.SetNumPoints(static_cast<int>(s) + 1, series[s]->Count());
    if (!m.xTitle.isEmpty()) {
        chart->Axis("X").SetTitle(m.xTitle);
        chart->Axis("Y").SetTitle(m.yTitle);
    }
    for (std::size_t s = 0; s < series.size(); ++s)
        chart->ChartGroups(1).Styles(static_cast<int>(s) + 1).Line().SetPattern(kPatternSolid);
    for (std::size_t s = 0; s < series.size(); ++s) {
        const PlotPoints& p = *series[s];
        for (int i = 0; i < p.Count(); ++i) {
            data.SetX(static_cast<int>(s) + 1, i + 1, p.x[i]);
            data.SetY(static_cast<int>(s) + 1, i + 1, p.y[i]);
        }
    }
}

void Fail(const PlotMember& m, int16_t& errorFlag)
{
    MsgBox(m.failure);
    errorFlag = 1;
}

template <class T>
void HistogramFamily(const PlotMember& m, int n, const std::vector<T>& values, const RefLimits* limits,
                     const ClassChoice& classes, int16_t& errorFlag)
{
    try {
        Histogram h;
        if (!BuildHistogram(n, values, classes, h))
            return Fail(m, errorFlag);
        std::vector<const PlotPoints*> series;
        PlotPoints lower, upper;
        if (m.markers && limits) {
            const bool nine = m.nineAlways || limits->ciEstimated == 1;
            lower = LowerLimitMarker(*limits, nine);
            upper = UpperLimitMarker(*limits, nine);
            series = {&lower, &upper};
        }
        series.push_back(&h.outline);
        if (m.curve)
            series.push_back(&h.curve);
        FillChart(m, series);
    } catch (const std::exception&) {
        Fail(m, errorFlag);
    }
}

template <class T>
void CumulativeFamily(const PlotMember& m, int n, const std::vector<T>& values, int16_t& errorFlag)
{
    try {
        CumulativePlot c;
        if (!BuildCumulativePlot(n, values, c))
            return Fail(m, errorFlag);
        FillChart(m, {&c.data, &c.curve});
    } catch (const std::exception&) {
        Fail(m, errorFlag);
    }
}

const char* const kHistoGaussFailure = "Error in histogram display with gauss distribution";

} // namespace

void PlotHistogram(int n, const std::vector<float>& values, const RefLimits& limits, const ClassChoice& classes,
                   int16_t& errorFlag)
{
    const PlotMember m{"frmRefHisto", true, false, false, "Reference value", "Rel. Frequency",
                       "Error in histogram display"};
    HistogramFamily(m, n, values, &limits, classes, errorFlag);
}

void PlotHistogramGauss(int n, const std::vector<float>& values, const RefLimits& limits,
                        const ClassChoice& classes, int16_t& errorFlag)
{
    const PlotMember m{"frmRefHisto", true, true, true, "Reference value", "Rel. Frequency", kHistoGaussFailure};
    HistogramFamily(m, n, values, &limits, classes, errorFlag);
}

void PlotHistogramTransformed(int n, const std::vector<double>& values, const ClassChoice& classes,
                              bool showGauss, int16_t& errorFlag)
{
    PlotMember m{"frmRefHistoTrans", false, false, showGauss, {}, {}, kHistoGaussFailure};
    if (showGauss) {
        m.xTitle = "Transformed reference value";
        m.yTitle = "Rel. Frequency";
    }
    HistogramFamily(m, n, values, nullptr, classes, errorFlag);
}

template <class T>
void PlotCumulative(const QString& window, int n, const std::vector<T>& values, int16_t& errorFlag)
{
    const PlotMember m{window, false, false, true, {}, {}, "Error in cumulative display of reference values"};
    CumulativeFamily(m, n, values, errorFlag);
}

void PlotCumulativeTransformed(int n, const std::vector<double>& values, int16_t& errorFlag)
{
    const PlotMember m{"frmRefCumTrans", false, false, true, "Transformed reference value", "Cum. Frequency",
                       "Error in cumulated display of transformed values"};
    CumulativeFamily(m, n, values, errorFlag);
}

template void PlotCumulative<float>(const QString&, int, const std::vector<float>&, int16_t&);
template void PlotCumulative<double>(const QString&, int, const std::vector<double>&, int16_t&);

} // namespace vq
