#pragma once
// A file opened to be read whole while no save writes it: the read holds
// the file's lock shared (FileLock.h), against the exclusive one of a save
// that writes into the file, so that it never reads a file half written.
// A copy that a save stopped before it ended left beside the file
// (KeptCopy.h) is settled first, the lock held exclusively: the file is
// put right, or, where the user may not write it, its old content is read
// from the copy. A file that is itself such a copy (opened by its name, or
// set aside) is read as the old content it holds. The file read is found
// as a save finds it (WriteTarget: the file a link names).
#include "platform/files/FileStamp.h"
#include "platform/files/KeptCopy.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vq {

class WorkProgress;

class LockedRead {
public:
    LockedRead() = default;
    // Closes the file, and with it lets its lock go.
    ~LockedRead();
    LockedRead(const LockedRead&) = delete;
    LockedRead& operator=(const LockedRead&) = delete;

    // Opens `path` and takes the lock, waiting at most FileLockWaitMs()
    // where a save holds it (telling `progress`, whose Cancel ends the
    // wait). False with Reason() (the system's words, "it is no regular
    // file", or the lock's), or Cancelled().
    bool Open(const QString& path, WorkProgress* progress = nullptr);

    // What to read: the open file `Fd()` from `Offset()` on, `Size()`
    // bytes.
    int Fd() const { return copy_ >= 0 ? copy_ : fd_; }
    qint64 Offset() const { return offset_; }
    qint64 Size() const { return size_; }
    // Whether that is a copy's old content (exactly Size() bytes): of the
    // copy beside the file, or of the file itself where it is such a copy
    // (IsKeptCopy); else the file, read to its end (a file that grows
    // while it is read is read as it is).
    bool FromCopy() const { return copy_ >= 0 || keptCopy_; }
    bool IsKeptCopy() const { return keptCopy_; }
    // Of such a copy's content: why no checksum vouches for it (empty where
    // one does).
    const QString& KeptCopyUnchecked() const { return keptUnchecked_; }
    // Why such a copy proves nothing of the project it is named for (its
    // maker could not have written it), for a note; empty otherwise.
    const QString& KeptCopyDistrusted() const { return keptDistrusted_; }
    // The file as it was while it was read (the file itself, also where
    // its content came from the copy).
    const FileStamp& Stamp() const { return stamp_; }
    // What the user is told of a copy that was settled, or left because
    // it could not be used (empty: nothing), and whether it says that the
    // file itself may be incomplete.
    const QString& Note() const { return note_; }
    bool Torn() const { return torn_; }
    // The copies beside the file left to be judged in its reading
    // (KeptCopiesLater): the reader hands them its bytes, and settles them
    // with SettleLater once it ended; Note() and Torn() then say what they
    // found too. `size`: how many bytes of the file were read (-1: not the
    // whole file); `seal`: what the file's own checksum says of them, where
    // the reading told.
    KeptCopiesLater& Later() { return later_; }
    void SettleLater(qint64 size, const std::optional<GridFileSeal>& seal);
    // The file's real path (links followed).
    const QString& Path() const { return path_; }
    const QString& Reason() const { return reason_; }
    bool Cancelled() const { return cancelled_; }

private:
    int fd_ = -1;
    int copy_ = -1;
    qint64 offset_ = 0;
    qint64 size_ = 0;
    FileStamp stamp_;
    KeptCopiesLater later_;
    QString note_;
    QString keptUnchecked_;
    QString keptDistrusted_;
    QString path_;
    QString reason_;
    bool torn_ = false;
    bool keptCopy_ = false;
    bool cancelled_ = false;
};

} // namespace vq
