#include "app/ProjectFileStamp.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vq {

namespace {

struct ProjectFileSeen {
    QString path; // as the user chose it (a link stays a link)
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec changed {};
};

ProjectFileSeen& SeenProjectFile()
{
    static ProjectFileSeen seen;
    return seen;
}

bool StatProjectFile(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &st) == 0;
}

} // namespace

void RememberProjectFile(const QString& path)
{
    ProjectFileSeen& seen = SeenProjectFile();
    struct stat st;
    seen = ProjectFileSeen{};
    seen.path = QFileInfo(path).absoluteFilePath();
    if (!StatProjectFile(path, st))
        return;
    seen.known = true;
    seen.device = st.st_dev;
    seen.inode = st.st_ino;
    seen.size = st.st_size;
    seen.changed = st.st_mtim;
}

bool ProjectFileChangedOnDisk(const QString& path)
{
    const ProjectFileSeen& seen = SeenProjectFile();
    struct stat st;
    if (!seen.known || seen.path != QFileInfo(path).absoluteFilePath() || !StatProjectFile(path, st))
        return false;
    return st.st_dev != seen.device || st.st_ino != seen.inode || st.st_size != seen.size ||
           st.st_mtim.tv_sec != seen.changed.tv_sec || st.st_mtim.tv_nsec != seen.changed.tv_nsec;
}

} // namespace vq
