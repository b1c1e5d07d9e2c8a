/*
 * Opens a file to be read whole under its lock, settling first any kept copy beside it. Open
 * resolves the path as a save does, opens and locks the file, checks that the name still leads to
 * that file, then chooses the source: the copy beside it, the file itself as a kept copy, or the
 * plain file. Copies judged only after the read wait in later_ until SettleLater. The destructor
 * closes both descriptors, which lets the lock go.
 */
#include "platform/files/LockedRead.h"

#include "platform/files/FileLock.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/WriteTarget.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

LockedRead::~LockedRead()
{
    if (copy_ >= 0)
        ::close(copy_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool LockedRead::Open(const QString& path, WorkProgress* progress)
{
    const WriteTarget where(QFile::encodeName(path));
    if (!where.Resolved()) {
        reason_ = qt_error_string(where.Error());
        return false;
    }
    const int folder = where.Folder();
    const QByteArray& name = where.Name();
    const QString real = QFile::decodeName(where.Path());
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // Each pass that finds the name moved to another file, or a copy that appeared while no copy
    // was expected, closes and starts over; after 100 passes Open fails with EAGAIN.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A copy beside the file is settled under the exclusive lock, with
        // the file open for writing where the user may write it.
        const bool copyBeside = KeptCopyExists(folder, name);
        // Writing is asked for only where a copy is beside the file, so that settling it can put
        // the file right; where the user may not write the file, it falls back to read-only and
        // writable stays false.
        int fd = copyBeside ? ::openat(folder, name.constData(), O_RDWR | kFlags) : -1;
        const bool writable = fd >= 0;
        if (fd < 0)
            fd = ::openat(folder, name.constData(), O_RDONLY | kFlags);
        if (fd < 0) {
            reason_ = qt_error_string(errno);
            return false;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            reason_ = S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is no regular file");
            ::close(fd);
            return false;
        }
        const FileLockResult locked = LockOpenFile(fd, copyBeside, progress, real);
        if (locked == FileLockResult::Cancelled || locked == FileLockResult::TimedOut ||
            locked == FileLockResult::Failed) {
            // errno is kept before close, which may change it.
            const int error = errno;
            ::close(fd);
            cancelled_ = locked == FileLockResult::Cancelled;
            reason_ = FileLockReason(locked, error);
            return false;
        }
        // Still the file of that name, and no save stopped meanwhile.
        struct stat named;
        if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != st.st_dev ||
            named.st_ino != st.st_ino || (!copyBeside && KeptCopyExists(folder, name))) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        path_ = real;
        if (copyBeside) {
            const KeptCopyFound found = SettleKeptCopy(folder, name, fd, writable, real, &later_);
            note_ = found.note;
            torn_ = found.torn;
            if (found.kind == KeptCopyFound::ReadFromCopy) {
                copy_ = found.copy;
                // The copy's old content begins after its header.
                offset_ = kKeptCopyHeaderBytes;
                size_ = found.size;
            }
        }
        stamp_ = FileStamp::OfOpenFile(fd);
        // With no copy beside the file to read from, the file itself is checked for being a kept
        // copy.
        if (copy_ < 0)
            keptCopy_ = KeptCopyOldContent(fd, offset_, size_, keptUnchecked_);
        if (keptCopy_)
            keptDistrusted_ = KeptCopyMakerDistrusted(folder, name, fd);
        // Only a plain file is read to the size its stamp gives.
        if (copy_ < 0 && !keptCopy_)
            size_ = stamp_.size;
        return true;
    }
    reason_ = qt_error_string(EAGAIN);
    return false;
}

void LockedRead::SettleLater(qint64 size, const std::optional<GridFileSeal>& seal)
{
    if (later_.Empty())
        return;
    const KeptCopyFound found = later_.Settle(size, seal);
    note_ = found.note;
    // Once set, torn_ stays set: a tear found in Open is not cleared by a later settling that
    // finds none.
    torn_ = torn_ || found.torn;
}

} // namespace vq
