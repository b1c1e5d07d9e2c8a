/*
 * Finds the system's temporary folder from TMPDIR, else /tmp, made absolute and cleaned, and
 * reports through an optional error number whether a folder stands there.
 */
#include "platform/files/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace vq {

QString SystemTemporaryFolder(int* error)
{
    QString folder = qEnvironmentVariable("TMPDIR");
    if (folder.isEmpty())
        folder = QStringLiteral("/tmp");
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat st;
    int cause = 0;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        cause = errno;
    else if (!S_ISDIR(st.st_mode))
        cause = ENOTDIR;
    // The name is returned even when `cause` is nonzero, so callers must check `error`.
    if (error)
        *error = cause;
    return folder;
}

} // namespace vq
