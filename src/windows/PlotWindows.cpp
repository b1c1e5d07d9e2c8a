// The 28 plot windows: place, caption, layout, labels and the chart as
// designed for each. Every window is a PlotWindow made by its factory.
#include "platform/chart/Chart2D.h"
#include "windows/PlotWindow.h"


namespace vq {

namespace {

// A series' designed look.
ChartStyle Look(int pattern, long lineColour, int shape, long symbolColour = -1, int symbolSize = 7)
{
    ChartStyle st;
    st.Line().SetPattern(pattern);
    st.Line().SetColor(lineColour);
    st.Line().SetWidth(1);
    st.Symbol().SetShape(shape);
    st.Symbol().SetColor(symbolColour < 0 ? lineColour : symbolColour);
    st.Symbol().SetSize(symbolSize);
    return st;
}

ChartStyle Points(long colour, int shape = kShapeCircle, int size = 7)
{
    return Look(kPatternNone, colour, shape, colour, size);
}
ChartStyle Line(int pattern, long colour) { return Look(pattern, colour, kShapeNone); }

const long kBlack = VbRgb(0, 0, 0);
const long kPlotRed = VbRgb(255, 0, 0);
const long kPlotBlue = VbRgb(0, 0, 255);
const long kPlotGreen = VbRgb(0, 128, 0);
const long kPurple = VbRgb(64, 0, 64);
const long kTan = VbRgb(210, 180, 140);

// Series styles of group 1, series beyond the list drawn with `otherPattern`
// and `otherShape` in the palette's colours.
std::function<void(Chart2D&)> Design(std::vector<ChartStyle> styles, int otherPattern = kPatternSolid,
                                     int otherShape = kShapeNone, QString xTitle = {}, QString yTitle = {})
{
    return [=](Chart2D& c) {
        ChartStyleDesign d;
        d.styles = styles;
        d.otherPattern = otherPattern;
        d.otherShape = otherShape;
        c.ChartGroups(1).SetStyleDesign(d);
        c.Axis("X").SetTitle(xTitle);
        c.Axis("Y").SetTitle(yTitle);
    };
}

// Trueness profiles: group 1 columns (true values red, means blue), group 2
// the mean plus SEM as a dot against the second y axis.
void TruenessDesign(Chart2D& c)
{
    ChartGroup& columns = c.ChartGroups(1);
    columns.SetChartType(ChartType::Bar);
    columns.SetClusterWidth(50);
    ChartStyleDesign d;
    d.styles = {Look(kPatternSolid, kBlack, kShapeNone, kPlotRed), Look(kPatternSolid, kBlack, kShapeNone, kPlotBlue)};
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

PlotLabelLayout Label(const QString& name, const QString& text, double l, double t, double w, double h,
                    bool visible = true, bool bold = false)
{
    return PlotLabelLayout{name, text, l, t, w, h, visible, bold};
}

std::vector<PlotWindowLayout> MakeLayouts()
{
    std::vector<PlotWindowLayout> v;
    auto add = [&](const QString& name, const QString& caption, double left, double top, double cw, double ch,
                   double chartLeft, double chartTop) -> PlotWindowLayout& {
        PlotWindowLayout s;
        s.name = name;
        s.caption = caption;
        s.left = left;
        s.top = top;
        s.clientWidth = cw;
        s.clientHeight = ch;
        s.chartLeft = chartLeft;
        s.chartTop = chartTop;
        v.push_back(s);
        return v.back();
    };

    // Method-comparison regressions.
    {
        auto& s = add("frmXY1s", QString(), 7000, 800, 7980, 7140, 240, 360);
        s.regressionLines = true;
        s.option2Caption = "Save only chart settings";
        s.option2Left = 1080;
        s.option2Width = 2055;
        s.option1Left = 3240;
        s.option1Width = 3495;
        s.design = Design({Points(kPurple), Points(kPurple), Line(kPatternSolid, kBlack),
                           Line(kPatternDotted, kPlotRed), Line(kPatternLongDash, kPlotGreen),
                           Line(kPatternLongDash, kPlotGreen)},
                          kPatternSolid, kShapeNone, "x", "y");
    }
    {
        auto& s = add("frmRes1s", "Standardized residuals plot", 7000, 7500, 7980, 3825, 240, 360);
        s.option2Caption = "Save only chart settings";
        s.option2Left = 1080;
        s.option2Width = 2055;
        s.option1Left = 3240;
        s.design = Design({Points(kPlotRed), Points(kTan)}, kPatternNone, kShapeCircle, "x", "St. residual");
    }

    // Reference intervals.
    const auto histogram = Design({Line(kPatternSolid, kPlotRed), Line(kPatternSolid, kPlotRed),
                                   Line(kPatternSolid, kPlotBlue), Line(kPatternSolid, kPlotGreen)});
    const auto cumulative =
        Design({Look(kPatternSolid, kPlotBlue, kShapeDot, kPlotBlue, 5), Line(kPatternSolid, kPlotRed)});
    add("frmRefHisto", "Histogram of reference values", 7000, 2800, 7980, 7020, 240, 360).design = histogram;
    add("frmRefCum", "Cumulative distribution of reference values", 7000, 1800, 7980, 7020, 240, 360).design =
        cumulative;
    add("frmRefHistoTrans", "Histogram of transformed reference values", 7000, 1000, 7980, 7020, 240, 360)
        .design = Design({Line(kPatternSolid, kPlotBlue), Line(kPatternSolid, kPlotGreen)}, kPatternSolid, kShapeNone,
                         "Transformed reference value", "Rel. Frequency");
    add("frmRefCumTrans", "Cumulative distribution of transformed reference values", 7000, 500, 7980, 7020, 240,
        360)
        .design = cumulative;

    // Diagnostic tests: series 1 blue, series 2 red.
    add("frmDiaPlot", "Frequency polygon plots of healthy and diseased values", 7000, 800, 8175, 6525, 120, 360)
        .design = Design({Line(kPatternSolid, kPlotBlue), Line(kPatternSolid, kPlotRed)}, kPatternSolid, kShapeNone, "Value",
                         "Rel. Frequency");

    // General statistics.
    add("frmDotplot", "Dot Plot", 6500, 1000, 7140, 6465, 240, 480).design =
        Design({Points(kPlotBlue), Line(kPatternSolid, kBlack), Points(kPlotRed), Line(kPatternSolid, kBlack)},
               kPatternNone, kShapeCircle);
    add("frmHistoPlot", "Rel. Frequency Plot", 6900, 1400, 7980, 7020, 240, 360).design =
        Design({Line(kPatternSolid, kPlotRed), Line(kPatternSolid, kPlotBlue), Line(kPatternSolid, kPlotGreen)});
    add("frmHistoAbsPlot", "Histogram", 6700, 1200, 7980, 7020, 240, 360).design =
        Design({Line(kPatternSolid, kPlotBlue)});
    add("frmCumGauss", "Cumulative Distribution With Cum. Gauss", 7100, 1600, 7980, 7020, 240, 360).design =
        cumulative;
    {
        auto& s = add("frmDotDetplot", "Detection limit plot", 7000, 800, 7170, 6915, 240, 480);
        s.labels = {Label("Label1", "Left col: Blanks with LoB (bar); Following col(s): Low sample values", 240,
                          6600, 6735, 255)};
        s.design = Design({Points(kPlotBlue), Points(kPlotRed)}, kPatternNone, kShapeCircle);
    }

    // Difference plots.
    {
        auto& s = add("frmBAPlot", "Bland-Altman Plot", 7800, 800, 7305, 4215, 120, 960);
        s.copyLeft = 0;
        s.copyTop = 120;
        s.copyWidth = 495;
        // The option buttons and the label stand clear of the Copy button
        // as its text needs it.
        s.option2Left = 690;
        s.option2Top = 120;
        s.option2Width = 2295;
        s.option1Left = 690;
        s.option1Top = 600;
        s.option1Width = 3855;
        s.labels = {Label("Label1", "Mean (blue dashed line) with +/-t-95 % x SD limits (green dot lines)", 3120, 0,
                          3855, 375, true, true)};
        s.design = Design({Points(kPlotRed), Line(kPatternLongDash, VbRgb(0, 64, 128)),
                           Line(kPatternShortDash, VbRgb(0, 128, 128)), Line(kPatternShortDash, VbRgb(0, 128, 64)),
                           Points(kPlotBlue)},
                          kPatternSolid, kShapeNone, "Mean of x and y", "Difference y - x");
    }
    {
        auto& s = add("frmBARelPlot", "Relative Bland-Altman Plot", 7800, 6000, 7305, 3915, 120, 960);
        s.copyLeft = 0;
        s.copyTop = 120;
        s.copyWidth = 495;
        s.option2Left = 720;
        s.option2Top = 120;
        s.option2Width = 2535;
        s.option1Left = 720;
        s.option1Top = 600;
        s.option1Width = 3855;
        s.labels = {Label("Label1", "Mean (blue dashed line) with +/-t-95% x SD limits (green dot lines)", 3360, 120,
                          3255, 375, true, true)};
        s.design = Design({Points(kPlotRed), Line(kPatternLongDash, VbRgb(0, 64, 128)), Line(kPatternShortDash, kPlotGreen),
                           Line(kPatternShortDash, kPlotGreen), Points(kPlotBlue)},
                          kPatternSolid, kShapeNone, "Mean of x and y", "Relative difference");
    }

    // Precision, trueness and control charts.
    {
        auto& s = add("frmControlChartPlot", "Control Chart Plot", 7000, 1000, 7305, 4440, 120, 360);
        s.labels = {Label("Label1",
                          "Solid blue line: Ass. mean; Green dotted lines: Ass. mean +/- 2 ass. SD; Red dotted "
                          "lines: Ass. mean +/- 3 ass. SD. ",
                          120, 3960, 6855, 375)};
        s.design = Design({Points(kPlotRed), Line(kPatternSolid, kPlotBlue), Line(kPatternShortDash, kPlotGreen),
                           Line(kPatternShortDash, kPlotGreen), Line(kPatternShortDash, VbRgb(255, 0, 128)),
                           Line(kPatternShortDash, VbRgb(255, 0, 128))},
                          kPatternSolid, kShapeNone, "Run", "Value");
    }
    // Single-run and several-runs precision: the values, the mean and the
    // 2 SD and 3 SD lines, the flagged values.
    const auto precisionValues =
        Design({Points(kPlotBlue), Line(kPatternShortDash, kPlotBlue), Line(kPatternShortDash, kPlotGreen),
                Line(kPatternShortDash, kPlotGreen), Line(kPatternShortDash, kPlotRed), Line(kPatternShortDash, kPlotRed),
                Points(kPlotRed, kShapeDot, 8)},
               kPatternNone, kShapeCircle);
    // Precision profile and detection limit: one series, a line through
    // the points where a filler gives them a symbol.
    const auto profile = Design({Look(kPatternSolid, kPlotBlue, kShapeNone)});
    {
        auto& s = add("frmPrecPlot1", "Plot", 7000, 1000, 7305, 4290, 120, 480);
        s.labels = {Label("Label1", "Label1", 240, 3960, 4815, 375)};
        s.design = profile;
    }
    {
        auto& s = add("frmPrecPlot2", "Plot", 7000, 5600, 7305, 4500, 120, 480);
        s.labels = {Label("Label1", "Label1", 120, 4200, 5295, 375)};
        s.design = profile;
    }
    {
        auto& s = add("frmPrecSPlot", "Plot", 7000, 1000, 7305, 4290, 120, 360);
        s.labels = {Label("Label1", "Label1", 240, 3960, 4815, 375)};
        s.design = precisionValues;
    }
    {
        auto& s = add("frmPrecMPlot", "Plot", 7000, 6000, 7305, 4290, 120, 360);
        s.labels = {Label("Label1", "Label1", 240, 3960, 4815, 375)};
        s.design = precisionValues;
    }
    {
        auto& s = add("frmMethTruenessPlot1a", "Trueness profile", 7000, 1000, 7305, 4005, 120, 480);
        s.saveModeGroups = {1, 2};
        s.design = TruenessDesign;
    }
    {
        auto& s = add("frmMethTruenessPlot2", "Percent trueness profile", 7000, 6000, 7305, 4005, 120, 360);
        s.saveModeGroups = {1, 2};
        s.design = TruenessDesign;
    }

    // Linearity.
    add("frmMethLinPlot1", "Linearity Plot", 7000, 700, 8160, 3240, 120, 360).design =
        Design({Points(kPlotBlue), Line(kPatternSolid, kBlack)}, kPatternNone, kShapeCircle);
    add("frmMethLinPlot2", "Plot of standardized residuals within sets", 7000, 4500, 8160, 3495, 120, 360).design =
        Design({Points(kPlotBlue)}, kPatternNone, kShapeCircle);
    add("frmMethLinPlot3", "Plot of standardized residuals of mean values around line", 7000, 7700, 8160, 3480, 120,
        360)
        .design = Design({Points(kPlotBlue)}, kPatternNone, kShapeCircle);

    // Polynomial regression.
    {
        auto& s = add("frmPolynRegPlot", "Polynomial regression plot", 7000, 1000, 8160, 5670, 240, 480);
        s.labels = {Label("Label1", "Estimated polynomium (Solid line)  ", 240, 5400, 3240, 255),
                    Label("Label2", "and +/-t95 SDy.x", 3480, 5400, 1815, 255, false)};
        s.design = Design({Line(kPatternSolid, kBlack), Points(kPurple), Points(kPlotRed),
                           Line(kPatternShortDash, kPlotGreen), Line(kPatternShortDash, kPlotGreen)});
    }
    add("frmPolynResPlot", "Standardized residuals plot", 7000, 7000, 8160, 2925, 120, 480).design =
        Design({Points(kPlotRed), Points(kTan)}, kPatternNone, kShapeCircle);
    {
        auto& s = add("frmLinPolynPlot", "Linearity plot", 7000, 1000, 8160, 6000, 120, 360);
        s.option2Caption = "Save chart setting only";
        s.labels = {Label("Label4", "Solid curve: Polynomial fit", 120, 5640, 2895, 255, false),
                    Label("Label5", "Red dashed line: Linear regression fit", 3120, 5640, 4815, 255, false)};
        s.design = Design({Line(kPatternSolid, kPlotBlue), Points(kBlack), Line(kPatternShortDash, kPlotRed)});
    }
    {
        auto& s = add("frmLinPolynDifPlot", "Linearity difference plot", 7000, 6000, 8160, 5955, 120, 360);
        s.labels = {Label("Label4", "Red dashed curves: User-selected goal limits for linearity deviations", 120, 5640,
                          7815, 255)};
        s.design = Design({Line(kPatternShortDash, kPlotRed), Line(kPatternShortDash, kPlotRed),
                           Look(kPatternSolid, kPlotBlue, kShapeCircle)});
    }
    return v;
}

const std::vector<PlotWindowLayout>& Layouts()
{
    static const std::vector<PlotWindowLayout> layouts = MakeLayouts();
    return layouts;
}

} // namespace

void RegisterPlotWindows()
{
    for (const PlotWindowLayout& s : Layouts()) {
        const PlotWindowLayout* layout = &s;
        Forms::RegisterFactory(s.name, [layout] { return static_cast<VbForm*>(new PlotWindow(*layout)); });
    }
}

QStringList PlotWindowNames()
{
    QStringList names;
    for (const PlotWindowLayout& s : Layouts())
        names << s.name;
    return names;
}

const PlotWindowLayout* FindPlotWindowLayout(const QString& name)
{
    for (const PlotWindowLayout& s : Layouts()) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

} // namespace vq
