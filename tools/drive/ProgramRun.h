#pragma once
// One run of the program as a user starts it, and its end, after which the
// next run starts from the same state as the first: the drive runs many
// scripts in one process, each as if the program had just started.
#include "platform/runtime/Dialogs.h"

#include <QString>
#include <QTemporaryDir>

namespace vq::drive {

class ProgramRun {
public:
    // Settings and data folders of the run's own (the user's stay
    // untouched), scripted dialogs with no answer queued and no box shown,
    // prints going to the printer, and the main window loaded and shown.
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // False when the main window did not load.
    bool Started() const { return started_; }
    ScriptedDialogs& Dialogs() { return dialogs_; }

    // Unloads every window (the project is not offered for saving), deletes
    // every other window left (the help window, windows set aside by a run)
    // and empties the clipboard. Returns what is left that the next run
    // would see (empty when nothing is).
    QString End();

private:
    QTemporaryDir scratch_;
    ScriptedDialogs dialogs_;
    bool started_ = false;
};

} // namespace vq::drive
