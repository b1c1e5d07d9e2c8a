#pragma once
// How a run stops, in every analysis: the window's pointer back to the
// default (when the run set it), then the message. Both return false, the
// run's result. An empty message shows no box: the reader that stopped the
// run has shown its own. OK's frame (RunDialogOk) ends with it too.
// A run that goes on instead shows a note (ShowRunNote).
//
//   if (n < 3)
//       return StopRun(window, kTooFewMessage);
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
// RunNote in stats/LibMessage.h). An empty note shows nothing.
void ShowRunNote(const std::string& note);

} // namespace vq
