#pragma once
// A file replaced by writing into it, for a save that cannot give a new
// file what the old one had (a file of another user, shared through its
// group or its ACL): the file stays itself, with its owner, group,
// permissions, ACL and other names, and only its content changes.
#include "platform/files/ReplacingFile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

namespace vq {

// Writes the `size` bytes of the open file `from` (readable) as the whole
// of the file `name` in the open `folder`, which must still be `old` (the
// same file, a regular one). Its old content is first copied aside into a
// file beside it (".NAME.vorqel-kept-XXXXXX", synced), so that a failure
// while the new content is written puts the old content back; the copy is
// then removed. Only where even that fails is the copy kept, and the
// reason names it. `calls` are the system calls of the writes and syncs.
// False with the reason (the system's words) in `reason`.
bool WriteInPlace(int folder, const QByteArray& name, const struct stat& old, int from, qint64 size,
                  const ReplacingFileCalls& calls, QString& reason);

} // namespace vq
