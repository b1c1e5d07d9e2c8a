// The plot windows of the difference plots.
#include "diffplot/DiffPlotWindowLayouts.h"

#include "windows/PlotDesigns.h"
#include "diffplot/DiffPlotWindows.h"

namespace vq {

namespace {

// A Bland-Altman plot window: the Copy button stands in the strip's top
// left corner, the option buttons one below the other at `optionsLeft`
// clear of its text, the bold label beside them.
PlotWindowLayout BlandAltmanLayout(const QString& name, const QString& caption, double top, double clientHeight,
                                   double optionsLeft, double option2Width, const PlotLabelLayout& label)
{
    // Both windows share left 7800 and width 7305; only the top and the client height come from
    // the caller.
    PlotWindowLayout s = plotdesign::PlotLayout(name, caption, 7800, top, 7305, clientHeight, 120, 960);
    s.copyLeft = 0;
    s.copyTop = 120;
    s.copyWidth = 495;
    // Option 2 stands above option 1 (tops 120 and 600), and both use the same left edge.
    s.option2Left = optionsLeft;
    s.option2Top = 120;
    s.option2Width = option2Width;
    s.option1Left = optionsLeft;
    s.option1Top = 600;
    s.option1Width = 3855;
    s.labels = {label};
    return s;
}

} // namespace

void AddDiffPlotPlotWindows()
{
    using namespace plotdesign;
    PlotWindowLayout absolute =
        BlandAltmanLayout(kAbsoluteDifferencePlotWindow, "Bland-Altman Plot", 800, 4215, 690, 2295,
                          Label(kDifferencePlotLegendLabel,
                                "Mean (blue dashed line) with +/-t-95 % x SD limits (green dot lines)", 3120, 0, 3855,
                                375, true, true));
    // Five series: red points, a long-dashed line, two short-dashed lines and blue points. This
    // plot colours its two short-dashed lines differently.
    absolute.design = Design({Points(kRed), Line(kPatternLongDash, VbRgb(0, 64, 128)),
                              Line(kPatternShortDash, VbRgb(0, 128, 128)), Line(kPatternShortDash, VbRgb(0, 128, 64)),
                              Points(kBlue)},
                             kPatternSolid, kShapeNone, "Mean of x and y", "Difference y - x");
    AddPlotWindow(absolute);
    // The relative window opens lower (top 6000 against 800) and is 300 twips shorter. Its label
    // stands further right and narrower.
    PlotWindowLayout relative =
        BlandAltmanLayout(kRelativeDifferencePlotWindow, "Relative Bland-Altman Plot", 6000, 3915, 720, 2535,
                          Label(kDifferencePlotLegendLabel,
                                "Mean (blue dashed line) with +/-t-95% x SD limits (green dot lines)", 3360, 120, 3255,
                                375, true, true));
    // Unlike the absolute plot, both short-dashed lines here use kGreen.
    relative.design = Design({Points(kRed), Line(kPatternLongDash, VbRgb(0, 64, 128)), Line(kPatternShortDash, kGreen),
                              Line(kPatternShortDash, kGreen), Points(kBlue)},
                             kPatternSolid, kShapeNone, "Mean of x and y", "Relative difference");
    AddPlotWindow(relative);
}

} // namespace vq
