// The polynomial method of frmMethLinearityOpt: reads the series, runs the
// evaluation into frmLinPolynReg and its two plot windows and shows them.
#include "methodeval/LinearityDialog.h"

#include "windows/ReaderSources.h"
#include "methodeval/LinearityCharts.h"
#include "methodeval/PolynomialLinearityReport.h"
#include "methodeval/calc/PolynomialLinearity.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/RunStop.h"
#include "stats/LibMessage.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "methodeval/MethodEvalWindows.h"

#include <QWidget>

namespace vq {

namespace {

bool PlotPolynomialLinearity(const LinearityLevels& levels, const PolynomialLinearityResult& r)
{
    LinearityChartLook look;
    look.patterns = {{1, kPatternSolid}};
    look.titles = true;
    look.xTitle = QStringLiteral("x values (dilutions)");
    look.yTitle = QStringLiteral("Actual measured means");
    if (!FillLinearityChart(kPolynomialLinearityPlotWindow, PolynomialLinearitySeries(levels, r), look))
        return false;
    PlotWindow& w = LoadPlotWindow(kPolynomialLinearityPlotWindow);
    for (const char* label : kPolynomialLinearityLegendLabels) {
        if (auto* l = qobject_cast<QWidget*>(w.Control(QString::fromLatin1(label))))
            l->setVisible(true);
    }
    return true;
}

bool PlotLinearityDifferences(const LinearityLevels& levels, const PolynomialLinearityResult& r, bool percentGoal)
{
    LinearityChartLook look;
    look.patterns = {{1, kPatternShortDash}, {2, kPatternShortDash}};
    look.titles = true;
    look.xTitle = QStringLiteral("Measured mean values");
    look.yTitle = QStringLiteral("Difference");
    return FillLinearityChart(kPolynomialLinearityDifferencePlotWindow,
                              LinearityDifferenceSeries(levels, r, percentGoal), look);
}

} // namespace

void LinearityDialog::RunPolynomialLinearity(const LinearityOptions& o)
{
    LinearityLevels levels;
    std::string refusal;
    if (!ReadLinearityLevels(WorksheetCells(), o.first, o.last, levels, refusal)) {
        Tell(refusal);
        return;
    }
    const int degree = o.method == LinearityMethod::kThirdDegree ? 3 : 2;
    const LinearityGoal& goal = o.goal;
    const FilledRun results(QString::fromLatin1(kPolynomialLinearityResultsWindow));
    if (!results)
        return;
    // The method flags no outliers; the limit is kept as for the others.
    results->RunOutliers().limit = o.outlierLimit;
    const PolynomialLinearityResult r = EvaluatePolynomialLinearity(levels, degree, goal);
    for (const std::string& message : r.messages)
        Tell(message);
    if (r.tableReady)
        WritePolynomialLinearityTable(*results->vaSpread1, levels, r, goal);
    bool failed = r.testFailed;
    bool plotted = false;
    if (r.status == PolynomialLinearityStatus::kDone) {
        plotted = PlotPolynomialLinearity(levels, r);
        if (!plotted)
            Tell("Error");
        plotted = plotted && PlotLinearityDifferences(levels, r, goal.percent);
        failed = failed || !plotted;
    }
    if (results.Show(plotted))
        Hide();
    // The F-tests the results go without, each with its cause.
    for (const std::string& note : r.notes)
        ShowRunNote(note);
    if (failed)
        Tell(WithCause("Error occurred in Linearity analysis",
                       r.overflow.Named() ? OverflowLine(FarthestLevelValue(levels), r.overflow) : std::string()));
}

} // namespace vq
