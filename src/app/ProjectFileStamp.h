#pragma once
// The project's file as this program last read or wrote it, so that a save
// does not replace, without a word, what another program (or a second
// Vorqel on the same project) saved there since.
#include <QString>

namespace vq {

// Remembers the file at `path` as it is now on the disk (after Open read
// it, or a save wrote it).
void RememberProjectFile(const QString& path);
// Whether `path` is the file remembered and something else has been
// written there since: another file in its place, or another size or time
// of its last change. A file that is gone, or one never remembered, has
// nothing to lose: false.
bool ProjectFileChangedOnDisk(const QString& path);

} // namespace vq
