// The plot window of the diagnostic tests.
#include "diagnostic/DiagnosticWindowLayouts.h"

#include "windows/PlotDesigns.h"
#include "diagnostic/DiagnosticWindows.h"

namespace vq {

void AddDiagnosticPlotWindows()
{
    using namespace plotdesign;
    // Series 1 blue, series 2 red.
    PlotWindowLayout s =
        PlotLayout(kFrequencyPolygonPlotWindow, "Frequency polygon plots of healthy and diseased values", 7000, 800,
                   8175, 6525, 120, 360);
    s.design = Design({Line(kPatternSolid, kBlue), Line(kPatternSolid, kRed)}, kPatternSolid, kShapeNone, "Value",
                      "Rel. Frequency");
    AddPlotWindow(s);
}

} // namespace vq
