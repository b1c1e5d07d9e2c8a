#pragma once
// The system's temporary folder, as the user's environment names it.
#include <QString>

namespace vq {

// The folder named by TMPDIR where it is set, else /tmp, as named (never
// another folder in its place). `error` (when given) gets 0, or the
// system's error number where it is no folder: missing (ENOENT), or a
// file (ENOTDIR).
QString SystemTemporaryFolder(int* error = nullptr);

} // namespace vq
