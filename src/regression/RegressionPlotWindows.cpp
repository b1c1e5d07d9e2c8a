// The plot windows of the method-comparison regressions.
#include "regression/RegressionWindowLayouts.h"

#include "windows/PlotDesigns.h"
#include "regression/RegressionWindows.h"

namespace vq {

void AddRegressionPlotWindows()
{
    using namespace plotdesign;
    {
        PlotWindowLayout s = PlotLayout(kXYPlotWindow, QString(), 7000, 800, 7980, 7140, 240, 360);
        s.regressionLines = true;
        s.option2Caption = "Save only chart settings";
        s.option2Left = 1080;
        s.option2Width = 2055;
        s.option1Left = 3240;
        s.option1Width = 3495;
        s.design = Design({Points(kPurple), Points(kPurple), Line(kPatternSolid, kBlack),
                           Line(kPatternDotted, kRed), Line(kPatternLongDash, kGreen),
                           Line(kPatternLongDash, kGreen)},
                          kPatternSolid, kShapeNone, "x", "y");
        AddPlotWindow(s);
    }
    {
        PlotWindowLayout s =
            PlotLayout(kResidualPlotWindow, "Standardized residuals plot", 7000, 7500, 7980, 3825, 240, 360);
        s.option2Caption = "Save only chart settings";
        s.option2Left = 1080;
        s.option2Width = 2055;
        s.option1Left = 3240;
        s.design = Design({Points(kRed), Points(kTan)}, kPatternNone, kShapeCircle, "x", "St. residual");
        AddPlotWindow(s);
    }
}

} // namespace vq
