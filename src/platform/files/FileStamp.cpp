#include "platform/files/FileStamp.h"

#include <QFile>
#include <QFileInfo>

namespace vq {

FileStamp FileStamp::Of(const struct stat& st)
{
    FileStamp stamp;
    stamp.known = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

FileStamp FileStamp::OfOpenFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? Of(st) : FileStamp();
}

FileStamp FileStamp::OfPath(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &st) == 0 ? Of(st)
                                                                                                : FileStamp();
}

bool FileStamp::operator==(const FileStamp& other) const
{
    if (known != other.known)
        return false;
    return !known || (device == other.device && inode == other.inode && size == other.size &&
                      modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
                      changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec);
}

bool FileChangedSince(const QString& path, const FileStamp& seen)
{
    if (!seen.known)
        return false;
    const FileStamp now = FileStamp::OfPath(path);
    return now.known && now != seen;
}

} // namespace vq
