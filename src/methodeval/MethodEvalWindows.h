#pragma once
// The method-evaluation windows: their window classes, results analyses, window sets
// (WindowSetBuilders.h), plot windows and results menus (MethodEvalWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

// The names of the windows without a class of their own (a dialog names
// itself: its class's kWindowName).
// Results windows, by analysis:
inline constexpr const char* kPrecisionResultsWindow = "frmMethPrecision";         // precision
inline constexpr const char* kPrecisionProfileResultsWindow = "frmMethPrecProf";   // precision profile
inline constexpr const char* kTruenessResultsWindow = "frmMethTrueness";           // trueness profile
inline constexpr const char* kDetectionLimitResultsWindow = "frmMethDetLim";       // detection limit from low values
inline constexpr const char* kLimitOfDetectionResultsWindow = "frmMethDetLim17";   // limit of blank and of detection
inline constexpr const char* kLinearityResultsWindow = "frmMethLinearity";         // linearity (lack of fit)
inline constexpr const char* kPolynomialLinearityResultsWindow = "frmLinPolynReg"; // linearity by polynomial regression
inline constexpr const char* kControlChartResultsWindow = "frmControlChart";       // control chart
// Plot windows:
inline constexpr const char* kSampleValuesPlotWindow = "frmPrecSPlot"; // precision: the sample values
inline constexpr const char* kRunMeansPlotWindow = "frmPrecMPlot";     // precision: the run means
inline constexpr const char* kProfileSdPlotWindow = "frmPrecPlot1"; // precision profile: SD (detection limit: values)
inline constexpr const char* kProfileCvPlotWindow = "frmPrecPlot2"; // precision profile: CV% (detection limit too)
inline constexpr const char* kTruenessProfilePlotWindow = "frmMethTruenessPlot1a"; // the trueness profile
inline constexpr const char* kPercentTruenessPlotWindow = "frmMethTruenessPlot2";  // the percent trueness profile
inline constexpr const char* kLinearityPlotWindow = "frmMethLinPlot1";             // linearity: the data and line
inline constexpr const char* kResidualsWithinSetsPlotWindow = "frmMethLinPlot2";   // linearity: residuals within sets
inline constexpr const char* kResidualsOfMeansPlotWindow = "frmMethLinPlot3";      // linearity: residuals of the means
// Polynomial linearity: the data and curve:
inline constexpr const char* kPolynomialLinearityPlotWindow = "frmLinPolynPlot";
// Polynomial linearity: the differences:
inline constexpr const char* kPolynomialLinearityDifferencePlotWindow = "frmLinPolynDifPlot";
inline constexpr const char* kControlChartPlotWindow = "frmControlChartPlot"; // the control chart
// The label above the chart of the four windows captioned "Plot" that holds
// the chart's title.
inline constexpr const char* kPlotTitleLabel = "Label1";
// The polynomial linearity plot's legend, shown once its chart is drawn.
inline constexpr const char* kPolynomialLinearityLegendLabels[2] = {"Label4", "Label5"};

void RegisterMethodEvalWindows();

} // namespace vq
