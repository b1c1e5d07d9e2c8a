#include "refint/RefIntervalCharts.h"

#include "windows/DistributionCharts.h"
#include "refint/RefIntWindows.h"

namespace vq {

namespace {

const char* const kHistoGaussFailure = "Error in histogram display with gauss distribution";

// The histogram of the reference values with both axis titles.
DistributionPlotMember ReferenceHistogram(bool curve, const char* failure)
{
    DistributionPlotMember m;
    m.window = QString::fromLatin1(kReferenceHistogramWindow);
    m.curve = curve;
    m.xTitle = QStringLiteral("Reference value");
    m.yTitle = QStringLiteral("Rel. Frequency");
    m.failure = QString::fromLatin1(failure);
    return m;
}

// The two limit markers: of 9 points each when `nine`, else of 2.
std::vector<PlotPoints> LimitMarkers(const RefLimits& limits, bool nine)
{
    return {LowerLimitMarker(limits, nine), UpperLimitMarker(limits, nine)};
}

} // namespace

void PlotHistogram(int n, const std::vector<float>& values, const RefLimits& limits, const ClassChoice& classes,
                   int16_t& errorFlag)
{
    PlotHistogramMember(ReferenceHistogram(false, "Error in histogram display"), n, values,
                        LimitMarkers(limits, limits.ciEstimated == 1), classes, errorFlag);
}

void PlotHistogramGauss(int n, const std::vector<float>& values, const RefLimits& limits,
                        const ClassChoice& classes, int16_t& errorFlag)
{
    PlotHistogramMember(ReferenceHistogram(true, kHistoGaussFailure), n, values, LimitMarkers(limits, true), classes,
                        errorFlag);
}

void PlotHistogramTransformed(int n, const std::vector<double>& values, const ClassChoice& classes,
                              bool showGauss, int16_t& errorFlag)
{
    DistributionPlotMember m;
    m.window = QString::fromLatin1(kTransformedHistogramWindow);
    m.curve = showGauss;
    m.failure = QString::fromLatin1(kHistoGaussFailure);
    if (showGauss) {
        m.xTitle = QStringLiteral("Transformed reference value");
        m.yTitle = QStringLiteral("Rel. Frequency");
    }
    PlotHistogramMember(m, n, values, {}, classes, errorFlag);
}

void PlotCumulativeTransformed(int n, const std::vector<double>& values, int16_t& errorFlag)
{
    DistributionPlotMember m;
    m.window = QString::fromLatin1(kTransformedCumulativeWindow);
    m.curve = true;
    m.xTitle = QStringLiteral("Transformed reference value");
    m.yTitle = QStringLiteral("Cum. Frequency");
    m.failure = QStringLiteral("Error in cumulated display of transformed values");
    PlotCumulativeMember(m, n, values, errorFlag);
}

} // namespace vq
