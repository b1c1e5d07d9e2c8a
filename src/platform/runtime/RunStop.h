#pragma once
// How a run stops, in every analysis: the form given sets its mouse pointer
// back to the default, whoever set it; then the message shows. Every form
// returns false, the run's result. An empty message shows no box: the reader
// that stopped the run has shown its own. OK's frame (RunDialogOk) ends with
// it too.
//
//   if (n < 3)
//       return StopRun(window, kTooFewMessage);
//
// A message after which the run goes on (a failed runs test reported once
// everything is written and drawn) is a note: ShowRunNote shows it and
// changes nothing else.
//
//   if (run.status == RegressionStatus::kRunsTestFailed)
//       ShowRunNote(run.message);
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

// The note, in the same box as a stop's message; empty shows nothing.
void ShowRunNote(const QString& message);
void ShowRunNote(const std::string& message);
void ShowRunNote(const char* message);

} // namespace vq
