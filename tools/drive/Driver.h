#pragma once
// Runs the program from a script, for end-to-end checks from outside.
#include <QString>
#include <QTextStream>

namespace vq {
class ScriptedDialogs;
}

namespace vq::drive {

// Runs every line of the script. Returns 0, or 2 on an unknown window,
// control or command (with the reason on `err`).
int RunScript(const QString& scriptText, const QString& scriptDir, ScriptedDialogs& dialogs, QTextStream& out,
              QTextStream& err);

// Delivers the events pending and deletes the windows whose deletion they
// asked for, a few rounds (an event may post another).
void Settle();

} // namespace vq::drive
