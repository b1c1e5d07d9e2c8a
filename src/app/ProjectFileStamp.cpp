/*
 * Holds one remembered path and stamp in a function-local static; remembering another file
 * replaces it, and any other path gets a default FileStamp.
 */
#include "app/ProjectFileStamp.h"

#include <QFileInfo>

namespace vq {

namespace {

struct ProjectFileSeen {
    QString path; // as the user chose it (a link stays a link)
    FileStamp stamp;
};

ProjectFileSeen& SeenProjectFile()
{
    static ProjectFileSeen seen;
    return seen;
}

} // namespace

void RememberProjectFile(const QString& path, const FileStamp& stamp)
{
    SeenProjectFile() = ProjectFileSeen{QFileInfo(path).absoluteFilePath(), stamp};
}

FileStamp RememberedProjectFile(const QString& path)
{
    const ProjectFileSeen& seen = SeenProjectFile();
    // Both sides are made absolute, so a relative path naming the remembered file still matches.
    return seen.path == QFileInfo(path).absoluteFilePath() ? seen.stamp : FileStamp();
}

bool ProjectFileChangedOnDisk(const QString& path) { return FileChangedSince(path, RememberedProjectFile(path)); }

} // namespace vq
