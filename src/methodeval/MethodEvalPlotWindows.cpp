// The plot windows of the method evaluation: precision, trueness, control
// charts and linearity (the limit of detection's plot is shared,
// windows/PlotWindows.cpp).
#include "methodeval/MethodEvalWindowLayouts.h"

#include "windows/PlotDesigns.h"
#include "methodeval/MethodEvalWindows.h"

namespace vq {

namespace {

// Trueness profiles: group 1 columns (true values red, means blue), group 2
// the mean plus SEM as a dot against the second y axis.
void TruenessProfileDesign(Chart2D& c)
{
    using namespace plotdesign;
    ChartGroup& columns = c.ChartGroups(1);
    columns.SetChartType(ChartType::Bar);
    columns.SetClusterWidth(50);
    ChartStyleDesign d;
    d.styles = {Look(kPatternSolid, kBlack, kShapeNone, kRed), Look(kPatternSolid, kBlack, kShapeNone, kBlue)};
    columns.SetStyleDesign(d);
    ChartGroup& dots = c.ChartGroups(2);
    dots.SetUsesY2(true);
    ChartStyleDesign dd;
    dd.styles = {Points(kBlack, kShapeDot, 9)};
    dd.otherPattern = kPatternNone;
    dd.otherShape = kShapeDot;
    dots.SetStyleDesign(dd);
    c.Axis("X").SetTitle("Level");
}

} // namespace

void AddMethodEvalPlotWindows()
{
    using namespace plotdesign;
    {
        PlotWindowLayout s =
            PlotLayout(kControlChartPlotWindow, "Control Chart Plot", 7000, 1000, 7305, 4440, 120, 360);
        s.labels = {Label("Label1",
                          "Solid blue line: Ass. mean; Green dotted lines: Ass. mean +/- 2 ass. SD; Red dotted "
                          "lines: Ass. mean +/- 3 ass. SD. ",
                          120, 3960, 6855, 375)};
        s.design = Design({Points(kRed), Line(kPatternSolid, kBlue), Line(kPatternShortDash, kGreen),
                           Line(kPatternShortDash, kGreen), Line(kPatternShortDash, kRed),
                           Line(kPatternShortDash, kRed)},
                          kPatternSolid, kShapeNone, "Run", "Value");
        AddPlotWindow(s);
    }
    // Single-run and several-runs precision: the values, the mean and the
    // 2 SD and 3 SD lines, the flagged values.
    const auto precisionValues =
        Design({Points(kBlue), Line(kPatternShortDash, kBlue), Line(kPatternShortDash, kGreen),
                Line(kPatternShortDash, kGreen), Line(kPatternShortDash, kRed), Line(kPatternShortDash, kRed),
                Points(kRed, kShapeDot, 8)},
               kPatternNone, kShapeCircle);
    // Precision profile and detection limit: one series, a line through
    // the points where a filler gives them a symbol.
    const auto profile = Design({Look(kPatternSolid, kBlue, kShapeNone)});
    // The four windows captioned "Plot": the chart above Label1, which
    // holds the chart's title; the caption takes the title too.
    auto addPlot = [](const QString& name, double top, double clientHeight, double chartTop, double labelLeft,
                      double labelTop, double labelWidth, const std::function<void(Chart2D&)>& design) {
        PlotWindowLayout s = PlotLayout(name, "Plot", 7000, top, 7305, clientHeight, 120, chartTop);
        s.labels = {Label(kPlotTitleLabel, kPlotTitleLabel, labelLeft, labelTop, labelWidth, 375)};
        s.titleLabel = kPlotTitleLabel;
        s.design = design;
        AddPlotWindow(s);
    };
    addPlot(kProfileSdPlotWindow, 1000, 4290, 480, 240, 3960, 4815, profile);
    addPlot(kProfileCvPlotWindow, 5600, 4500, 480, 120, 4200, 5295, profile);
    addPlot(kSampleValuesPlotWindow, 1000, 4290, 360, 240, 3960, 4815, precisionValues);
    addPlot(kRunMeansPlotWindow, 6000, 4290, 360, 240, 3960, 4815, precisionValues);
    {
        PlotWindowLayout s =
            PlotLayout(kTruenessProfilePlotWindow, "Trueness profile", 7000, 1000, 7305, 4005, 120, 480);
        s.saveModeGroups = {1, 2};
        s.design = TruenessProfileDesign;
        AddPlotWindow(s);
    }
    {
        PlotWindowLayout s =
            PlotLayout(kPercentTruenessPlotWindow, "Percent trueness profile", 7000, 6000, 7305, 4005, 120, 360);
        s.saveModeGroups = {1, 2};
        s.design = TruenessProfileDesign;
        AddPlotWindow(s);
    }

    // Linearity.
    PlotWindowLayout lin1 = PlotLayout(kLinearityPlotWindow, "Linearity Plot", 7000, 700, 8160, 3240, 120, 360);
    lin1.design = Design({Points(kBlue), Line(kPatternSolid, kBlack)}, kPatternNone, kShapeCircle);
    AddPlotWindow(lin1);
    PlotWindowLayout lin2 = PlotLayout(kResidualsWithinSetsPlotWindow, "Plot of standardized residuals within sets",
                                       7000, 4500, 8160, 3495, 120, 360);
    lin2.design = Design({Points(kBlue)}, kPatternNone, kShapeCircle);
    AddPlotWindow(lin2);
    PlotWindowLayout lin3 =
        PlotLayout(kResidualsOfMeansPlotWindow, "Plot of standardized residuals of mean values around line", 7000, 7700,
                   8160, 3480, 120, 360);
    lin3.design = Design({Points(kBlue)}, kPatternNone, kShapeCircle);
    AddPlotWindow(lin3);

    // Linearity by polynomial regression.
    {
        PlotWindowLayout s =
            PlotLayout(kPolynomialLinearityPlotWindow, "Linearity plot", 7000, 1000, 8160, 6000, 120, 360);
        s.option2Caption = "Save chart setting only";
        s.labels = {Label(kPolynomialLinearityLegendLabels[0], "Solid curve: Polynomial fit", 120, 5640, 2895, 255,
                          false),
                    Label(kPolynomialLinearityLegendLabels[1], "Red dashed line: Linear regression fit", 3120, 5640,
                          4815, 255, false)};
        s.design = Design({Line(kPatternSolid, kBlue), Points(kBlack), Line(kPatternShortDash, kRed)});
        AddPlotWindow(s);
    }
    {
        PlotWindowLayout s = PlotLayout(kPolynomialLinearityDifferencePlotWindow, "Linearity difference plot", 7000,
                                        6000, 8160, 5955, 120, 360);
        s.labels = {Label("Label4", "Red dashed curves: User-selected goal limits for linearity deviations", 120, 5640,
                          7815, 255)};
        s.design = Design({Line(kPatternShortDash, kRed), Line(kPatternShortDash, kRed),
                           Look(kPatternSolid, kBlue, kShapeCircle)});
        AddPlotWindow(s);
    }
}

} // namespace vq
