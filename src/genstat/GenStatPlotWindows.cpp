// The plot windows of the general statistics (the detection limit plot of
// the several samples is shared, windows/PlotWindows.cpp).
#include "genstat/GenStatWindowLayouts.h"

#include "windows/PlotDesigns.h"
#include "genstat/GenStatWindows.h"

namespace vq {

void AddGenStatPlotWindows()
{
    using namespace plotdesign;
    PlotWindowLayout dot = PlotLayout(kDotPlotWindow, "Dot Plot", 6500, 1000, 7140, 6465, 240, 480);
    dot.design = Design({Points(kBlue), Line(kPatternSolid, kBlack), Points(kRed), Line(kPatternSolid, kBlack)},
                        kPatternNone, kShapeCircle);
    AddPlotWindow(dot);
    PlotWindowLayout relFreq =
        PlotLayout(kRelativeFrequencyPlotWindow, "Rel. Frequency Plot", 6900, 1400, 7980, 7020, 240, 360);
    relFreq.design = Design({Line(kPatternSolid, kRed), Line(kPatternSolid, kBlue), Line(kPatternSolid, kGreen)});
    AddPlotWindow(relFreq);
    PlotWindowLayout histogram = PlotLayout(kHistogramPlotWindow, "Histogram", 6700, 1200, 7980, 7020, 240, 360);
    histogram.design = Design({Line(kPatternSolid, kBlue)});
    AddPlotWindow(histogram);
    PlotWindowLayout cumulative = PlotLayout(kCumulativeGaussPlotWindow, "Cumulative Distribution With Cum. Gauss",
                                             7100, 1600, 7980, 7020, 240, 360);
    cumulative.design = CumulativeDesign();
    AddPlotWindow(cumulative);
}

} // namespace vq
