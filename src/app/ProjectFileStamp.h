#pragma once
// The project's file as this program last read or wrote it, so that a save
// does not replace, without a word, what another program (or a second
// Vorqel on the same project) saved there since.
#include "platform/files/FileStamp.h"

#include <QString>

namespace vq {

// Remembers `stamp` as the file at `path` as this program last saw it: the
// file an open read, or a save wrote, each stamped under the file's lock.
void RememberProjectFile(const QString& path, const FileStamp& stamp);
// The file remembered for `path`; unknown where another path (or none) is
// remembered.
FileStamp RememberedProjectFile(const QString& path);
// Whether `path` is the file remembered and something else has been
// written there since (FileChangedSince).
bool ProjectFileChangedOnDisk(const QString& path);

} // namespace vq
