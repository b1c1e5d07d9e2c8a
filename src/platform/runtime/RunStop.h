#pragma once
// How a run stops, in every analysis: given the run's window, StopRun sets
// its mouse pointer back to the default (whoever set it); then the message
// shows. Every overload returns false, the run's result. An empty message shows no box: the reader
// that stopped the run has shown its own. OK's frame (RunDialogOk) ends with
// it too. A run that goes on instead shows a note (ShowRunNote), which
// changes nothing else.
//
//   if (n < 3)
//       return StopRun(window, kTooFewMessage);
//   ...
//   if (run.status == RegressionStatus::kRunsTestFailed)
//       ShowRunNote(run.message); // after everything is written and drawn
#include <QString>
#include <string>

namespace vq {

class VbForm;

bool StopRun(const QString& message);
bool StopRun(VbForm& window, const QString& message);
bool StopRun(const std::string& message);
bool StopRun(VbForm& window, const std::string& message);
bool StopRun(const char* message);
bool StopRun(VbForm& window, const char* message);

// A run that goes on past a failure it lets pass tells it in a note (the
// information icon; its text says what the results leave out and why,
// RunNote in stats/LibMessage.h, or the analysis's own message, as a failed
// runs test's). An empty note shows nothing.
void ShowRunNote(const QString& note);
void ShowRunNote(const std::string& note);
void ShowRunNote(const char* note);

} // namespace vq
