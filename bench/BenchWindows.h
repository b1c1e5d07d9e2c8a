// The program's windows for a benchmark that runs them: settings and data
// folders of its own, boxes that never block (BenchDialogs), every window
// registered, the library's messages shown as the program shows them, and
// the main window loaded. Once a process.
#pragma once

#include "platform/runtime/Dialogs.h"

namespace vq::bench {

void StartBenchWindows();

// The boxes the windows showed, and the answers they take.
ScriptedDialogs& BenchDialogs();

} // namespace vq::bench
