/*
 * Takes file stamps from stat or fstat and compares them. FileStillAsSeen checks an open file
 * against a stamp, and reads the content only when the stat fields differ but the file, size and
 * modified time match. FileChangedSince opens the path and uses it, or compares the path's stat
 * when the file cannot be opened.
 */
#include "platform/files/FileStamp.h"

#include "platform/files/ContentDigest.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace vq {

// Content stays empty here; only FileStillAsSeen fills it in.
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
    // A failed fstat gives an unknown stamp.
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
    // Two unknown stamps are equal. Content is left out of the comparison.
    return !known || (device == other.device && inode == other.inode && size == other.size &&
                      modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
                      changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec);
}

bool FileStillAsSeen(int fd, const FileStamp& seen, FileStamp* still)
{
    if (!seen.known)
        return true;
    FileStamp now = FileStamp::OfOpenFile(fd);
    if (now == seen)
        return true;
    const auto same = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    // Hashing happens only when the file, size and modified time match and seen has a checksum.
    // For example, a chmod moves only the changed time.
    if (!now.known || seen.content.isEmpty() || !now.SameFile(seen) || now.size != seen.size ||
        !same(now.modified, seen.modified))
        return false;
    QByteArray hash;
    // A failed read counts as a change, the same as a different hash.
    if (!ContentDigestOfFile(fd, now.size, hash) || hash != seen.content)
        return false;
    // As it was before it was read: a change while it was read moves it.
    if (still) {
        // Holds the stamp from before the hash, so a write during the read makes the next
        // comparison differ.
        now.content = hash;
        *still = now;
    }
    return true;
}

bool FileChangedSince(const QString& path, const FileStamp& seen, FileStamp* still)
{
    if (!seen.known)
        return false;
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Not to be read: judged by what the system says of it.
        const FileStamp now = FileStamp::OfPath(path);
        // A file that is gone gives an unknown stamp, which counts as not changed.
        return now.known && now != seen;
    }
    const bool same = FileStillAsSeen(fd, seen, still);
    ::close(fd);
    return !same;
}

} // namespace vq
