#pragma once
// The window side of a method-comparison regression run: the options every
// regression dialog holds, the reading of the samples, and the presentation
// of a run in its results window (grid, the line handed to the x-y plot
// window, the outlier state, the plots, the stop message and the pointer).
#include "regression/RegressionResultsGrid.h"
#include "regression/calc/RegressionPipeline.h"
#include "stats/Readers.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vq {

class ResultsWindow;
class VbForm;

// Whether the check box `name` of `form` is ticked.
bool Ticked(const VbForm* form, const char* name);

// The options shared by the regression dialogs, as their checks read them.
struct RegressionDialogOptions {
    bool duplicate = false;   // duplicate (x1, x2, y1, y2) data
    bool bandInPlot = true;   // the confidence band in the x-y plot
    bool residualTable = false; // the table of residuals
    RegressionOptions analysis; // critical values, outlier limit, band table
};
// Reads them from a regression dialog whose boxes passed its check.
RegressionDialogOptions ReadRegressionDialogOptions(const VbForm* dialog);
// The number of an optional box the check read (none when it was left
// empty).
std::optional<double> OptionalNumber(const BoxValues& boxes, const char* box);

// The plot windows a regression run fills: frmXY1s, frmRes1s.
QStringList RegressionPlotWindows();

// The samples of the columns named in the dialog (its checked boxes): single
// data as read, duplicate data as
// the pair means (the replicates also kept). False (after the reader's own
// message, if it has one) when they cannot be read.
struct RegressionSamples {
    SampleColumns columns;
    int n = 0;
    std::vector<double> x, y;
    std::vector<double> x1, x2, y1, y2; // duplicate data
    std::vector<std::string> ids;       // sample identifiers 1..n
    ReadFailure failure;                // what a failed read found
    bool singlePrecision = false;       // read in single precision
    // Where read in single precision: the points as the worksheet holds
    // them (pair means formed from the replicates), which its listing
    // shows (RegressionOptions::listed); empty otherwise.
    TypedPoints held;
};
bool ReadRegressionSamples(const VbForm* dialog, bool duplicate, RegressionSamples& samples);
// The points as typed where the samples' x and y are pair means: formed
// from the replicates (RegressionOptions::typed); empty for single data.
TypedPoints SamplesAsTyped(const RegressionSamples& samples);
// The data read in single precision (a number beyond it is refused), held
// as doubles.
bool ReadSamplesInSingle(const VbForm* dialog, bool duplicate, RegressionSamples& samples);
// The message of a failed read: "Error occurred" and the line naming its
// cause; empty when the reader has shown its own.
QString ReadFailureMessage(const RegressionSamples& samples);

// A run stopped by its data (too few pairs, all x equal) names the columns
// in the line under its message; `needed` is the analysis's least number of
// pairs. A run stopped by a step that overflowed names the step and the
// value farthest from 0 of the columns it works on (x alone, or x and y).
// A run that refused a sample for a value of 0 or below names its cell; one
// whose weighted fit could not weight a point names the point's cell, the
// fit and the round. Any other status leaves the message as it is.
struct RunCauses {
    OverflowStep overflow;
    bool overflowInX = false;
    int refusedSample = 0;
    ProjectedPoint projected;
};
void NameDataCause(std::string& message, RegressionStatus status, int needed, const RegressionSamples& samples,
                   const RunCauses& causes = {});
inline RunCauses CausesOf(const RegressionResult& run)
{
    return {run.overflow, run.overflowInX, run.refusedSample, run.projected};
}
template <class Run>
RunCauses CausesOf(const Run& run)
{
    return {run.overflow, run.overflowInX, 0, {}};
}
template <class Run>
void NameDataCause(Run& run, const RegressionSamples& samples)
{
    NameDataCause(run.message, run.status, run.needed, samples, CausesOf(run));
}

// How an analysis presents its run.
struct RegressionPresentation {
    const RegressionRows* rows = nullptr;
    const char* xyCaption = nullptr; // null: the x-y plot window keeps its caption
    // The stage at which the line is handed to the x-y plot window, and
    // whether it is written as single-precision text.
    RegressionStage lineStage = RegressionStage::kLine;
    bool lineInSingle = false;
    bool residualSymbols = false; // the residual plot sets its symbols
    // A failure of the residual plot without outliers stops the run with
    // "Error occurred" (the filler's own "Error" is not shown).
    bool residualFailureStops = false;
    bool busyPointer = true; // the window shows the busy pointer while it runs
};

// Starts a run in `window`: the busy pointer (when the analysis sets it),
// overflowing labels, empty plots.
void BeginRegressionRun(ResultsWindow& window, const RegressionPresentation& how);
// Writes what the run reached and draws its plots; returns true when the set
// is filled (a run that went through, or one whose runs test failed after
// everything was written and drawn: its plots are this run's and are shown).
bool PresentRegressionRun(ResultsWindow& window, const RegressionPresentation& how, const RegressionResult& run,
                          const SampleColumns& columns, const RegressionDialogOptions& options);

} // namespace vq
