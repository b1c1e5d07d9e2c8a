#include "shared/SharedPlotWindows.h"

#include "windows/PlotDesigns.h"
#include "windows/PlotWindow.h"

namespace vq {

namespace {

// The detection limit plot: the several samples of the general statistics
// and the limit of detection of the method evaluation draw it.
PlotWindowLayout DetectionDotPlotLayout()
{
    using namespace plotdesign;
    PlotWindowLayout s = PlotLayout(kDetectionDotPlotWindow, "Detection limit plot", 7000, 800, 7170, 6915, 240, 480);
    s.labels = {Label(kDetectionDotPlotLegendLabel,
                      "Left col: Blanks with LoB (bar); Following col(s): Low sample values", 240, 6600, 6735, 255)};
    s.design = Design({Points(kBlue), Points(kRed)}, kPatternNone, kShapeCircle);
    return s;
}

} // namespace

void RegisterSharedPlotWindows() { AddPlotWindow(DetectionDotPlotLayout()); }

} // namespace vq
