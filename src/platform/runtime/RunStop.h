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

// A message of the statistical library, with the note it becomes when the
// run goes on past it (empty: none). Outside a run it shows at once as it
// is.
void ShowLibraryMessage(const QString& message, const QString& note);

// The boxes of one run, held while it lives and told by Tell (OK's frame
// holds one around every run and tells it when the run ends): a run that
// stops shows its stop alone,
// with the cause line of the failure that led to it when the stop names none;
// a run that went on shows its notes, each failure of the library once, as
// the note it becomes. Boxes that ask a question pass at once.
class RunBoxes {
public:
    RunBoxes();
    ~RunBoxes();
    RunBoxes(const RunBoxes&) = delete;
    RunBoxes& operator=(const RunBoxes&) = delete;
    // Shows what the run has to tell; a box that fails throws as it does.
    // Returns the text of the stop shown ("" when the run went on, or for a
    // run within a run, which the outer one tells).
    QString Tell();

    struct Impl; // the boxes held, and the backend that holds them

private:
    Impl* impl_;
};

} // namespace vq
