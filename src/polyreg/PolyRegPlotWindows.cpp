// The plot windows of the polynomial regression.
#include "polyreg/PolyRegWindowLayouts.h"

#include "windows/PlotDesigns.h"
#include "polyreg/PolyRegWindows.h"

namespace vq {

void AddPolyRegPlotWindows()
{
    using namespace plotdesign;
    {
        PlotWindowLayout s =
            PlotLayout(kPolynomialCurvePlotWindow, "Polynomial regression plot", 7000, 1000, 8160, 5670, 240, 480);
        // The band legend is created with false and named by kPolynomialBandLegendLabel, so the
        // run can show it together with the band.
        s.labels = {Label("Label1", "Estimated polynomium (Solid line)  ", 240, 5400, 3240, 255),
                    Label(kPolynomialBandLegendLabel, "and +/-t95 SDy.x", 3480, 5400, 1815, 255, false)};
        // Five series: the solid black curve, two point series, and two green short-dashed lines
        // that match the legend's +/- band.
        s.design = Design({Line(kPatternSolid, kBlack), Points(kPurple), Points(kRed),
                           Line(kPatternShortDash, kGreen), Line(kPatternShortDash, kGreen)});
        AddPlotWindow(s);
    }
    PlotWindowLayout residuals =
        PlotLayout(kPolynomialResidualPlotWindow, "Standardized residuals plot", 7000, 7000, 8160, 2925, 120, 480);
    // Two point series drawn as circles, with no connecting line.
    residuals.design = Design({Points(kRed), Points(kTan)}, kPatternNone, kShapeCircle);
    AddPlotWindow(residuals);
}

} // namespace vq
