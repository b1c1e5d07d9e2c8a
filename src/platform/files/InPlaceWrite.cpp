#include "platform/files/InPlaceWrite.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vq {

namespace {

// Copies the first `size` bytes of `from` over the start of `to` with
// `write`; false with errno.
bool CopyInto(int from, int to, qint64 size, ssize_t (*write)(int, const void*, size_t, off_t))
{
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const ssize_t got = ::pread(from, piece.data(), size_t(std::min<qint64>(piece.size(), size - at)), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // shorter than it was
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t n = write(to, piece.constData() + done, size_t(got - done), off_t(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = ENOSPC;
                return false;
            }
            done += n;
        }
        at += got;
    }
    return true;
}

// A new file beside the target for its old content: ".NAME.vorqel-kept-"
// and six characters (a name the sweep of stale temporaries leaves alone:
// it holds what the user had).
int MakeKeptCopy(int folder, const QByteArray& name, QByteArray& keptName)
{
    static const char* const chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    qsizetype keep = std::min<qsizetype>(name.size(), 100);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = '.' + name.left(keep) + ".vorqel-kept-";
        for (int i = 0; i < 6; ++i)
            candidate += chars[QRandomGenerator::global()->bounded(62)];
        const int fd = ::openat(folder, candidate.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            keptName = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool WriteInPlace(int folder, const QByteArray& name, const struct stat& old, int from, qint64 size,
                  const ReplacingFileCalls& calls, QString& reason)
{
    const auto failed = [&reason](int error) {
        reason = qt_error_string(error);
        return false;
    };
    const int target = ::openat(folder, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (target < 0)
        return failed(errno);
    // One writer at a time: saves that meet on the same file (in this
    // program or another of its processes) write it whole one after the
    // other. Where the file system has no such locks, the write goes on.
    while (::flock(target, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat now;
    if (::fstat(target, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
        ::close(target);
        reason = QStringLiteral("It was replaced by another file while it was saved");
        return false;
    }
    // The old content aside, on the disk, before any of it is written over.
    QByteArray keptName;
    const int kept = MakeKeptCopy(folder, name, keptName);
    if (kept < 0) {
        const int error = errno;
        ::close(target);
        return failed(error);
    }
    const qint64 oldSize = now.st_size;
    if (!CopyInto(target, kept, oldSize, calls.pwrite) || (calls.fsync(kept) != 0 && errno != EINVAL)) {
        const int error = errno;
        ::close(kept);
        ::unlinkat(folder, keptName.constData(), 0);
        ::close(target);
        return failed(error);
    }
    // The new content over the old, cut to its length, on the disk.
    bool written = CopyInto(from, target, size, calls.pwrite) && ::ftruncate(target, off_t(size)) == 0 &&
                   (calls.fsync(target) == 0 || errno == EINVAL);
    if (!written) {
        const int error = errno;
        // The old content back where it was: it fits in the room it had.
        const bool restored = CopyInto(kept, target, oldSize, ::pwrite) && ::ftruncate(target, off_t(oldSize)) == 0 &&
                              ::fsync(target) == 0;
        ::close(kept);
        if (restored) {
            ::unlinkat(folder, keptName.constData(), 0);
        } else {
            reason = QStringLiteral("%1; its old content is kept in %2")
                         .arg(qt_error_string(error), QString::fromLocal8Bit(keptName));
            ::close(target);
            return false;
        }
        ::close(target);
        return failed(error);
    }
    // A network file system may report a failed write only at the close:
    // the old content stays aside then.
    if (::close(target) != 0 && errno != EINTR) {
        const int closeError = errno;
        ::close(kept);
        reason = QStringLiteral("%1; its old content is kept in %2")
                     .arg(qt_error_string(closeError), QString::fromLocal8Bit(keptName));
        return false;
    }
    ::close(kept);
    ::unlinkat(folder, keptName.constData(), 0);
    return true;
}

} // namespace vq
