// The plot windows of the reference intervals.
#include "refint/RefIntWindowLayouts.h"

#include "windows/PlotDesigns.h"
#include "refint/RefIntWindows.h"

namespace vq {

void AddRefIntPlotWindows()
{
    using namespace plotdesign;
    const auto histogram = Design({Line(kPatternSolid, kRed), Line(kPatternSolid, kRed),
                                   Line(kPatternSolid, kBlue), Line(kPatternSolid, kGreen)});
    const auto cumulative = CumulativeDesign();
    PlotWindowLayout histo =
        PlotLayout(kReferenceHistogramWindow, "Histogram of reference values", 7000, 2800, 7980, 7020, 240, 360);
    histo.design = histogram;
    AddPlotWindow(histo);
    PlotWindowLayout cum = PlotLayout(kReferenceCumulativeWindow, "Cumulative distribution of reference values", 7000,
                                      1800, 7980, 7020, 240, 360);
    cum.design = cumulative;
    AddPlotWindow(cum);
    PlotWindowLayout histoTrans = PlotLayout(kTransformedHistogramWindow, "Histogram of transformed reference values",
                                             7000, 1000, 7980, 7020, 240, 360);
    histoTrans.design = Design({Line(kPatternSolid, kBlue), Line(kPatternSolid, kGreen)}, kPatternSolid, kShapeNone,
                               "Transformed reference value", "Rel. Frequency");
    AddPlotWindow(histoTrans);
    PlotWindowLayout cumTrans =
        PlotLayout(kTransformedCumulativeWindow, "Cumulative distribution of transformed reference values", 7000, 500,
                   7980, 7020, 240, 360);
    cumTrans.design = cumulative;
    AddPlotWindow(cumTrans);
}

} // namespace vq
