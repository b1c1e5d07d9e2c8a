#pragma once
// The computation of an analysis that may take long at large data, run with
// the progress dialog and its Cancel as long file work is
// (platform/runtime/Progress.h): on a thread of its own while the windows
// repaint and take no input, the dialog shown once it has run for half a
// second. The computation reports through its checkpoints
// (stats/Checkpoint.h) and touches no window.
#include <QString>

#include <functional>

namespace vq {

// Runs `compute`; `text` says what is being computed. Returns false when the
// user cancelled: the computation stopped at a checkpoint and nothing is
// shown (the run then stops before its first figure, as a refusal does).
// The library's messages the computation gave are shown after it, in their
// order, on the program's thread; an exception it throws is thrown here.
[[nodiscard]] bool RunWatchedComputation(const QString& text, const std::function<void()>& compute);

} // namespace vq
