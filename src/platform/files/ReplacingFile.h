#pragma once
// A file written whole or not at all: every save and export of the program
// writes through it. The new text goes into a temporary file in the
// target's folder, every write is checked (a short write too), and only
// when all of it is on the disk (written, synced and closed without an
// error) does the temporary file take the target's name. A failure at any
// step leaves an existing file byte for byte as it was and says why in the
// system's words ("No space left on device").
//
// The temporary file has no name while it is written where the file system
// allows it and the system names open files under /proc (through which it
// gets its name at the end), so that a program killed while writing leaves
// nothing behind; elsewhere it is named ".NAME.vorqel-HOST-PID-XXXXXX" beside the target,
// and each later save or export into that folder removes such files whose
// writer is gone (see RemoveStaleTemporaries).
//
// The target is found by the system itself (WriteTarget): the file a link
// names is the one replaced, whatever folders and links lie between, its
// name kept byte for byte, and a link the system refuses to follow is
// refused with its reason.
#include "platform/files/ContentDigest.h"
#include "platform/files/FileStamp.h"
#include "platform/files/WriteTarget.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

namespace vq {

class KeptPageSums;
class WorkProgress;

class ReplacingFile {
public:
    // `path`: the file to write. A symbolic link is followed: its target is
    // replaced and the link stays (a link that loops is refused by Open).
    // The replacing file keeps the old one's permissions, its group where
    // the user belongs to it, its extended attributes and its ACL (and
    // gets none where the old one had none, whatever the folder would give
    // a new file); a file that belongs to another user, or to a group the
    // user is not in, which no new file of the user's could carry, is
    // written into instead, its old content kept aside until the new is
    // on the disk (InPlaceWrite.h); a file with other hard links is
    // refused (a save would separate them), and so is anything but a
    // regular file (a named pipe, a device), which a save would replace by
    // a plain file, also where one takes the file's place while it is
    // written.
    explicit ReplacingFile(const QString& path);
    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file. False, with Reason(), when the folder
    // cannot be written (FolderFailed()) or the target cannot be replaced.
    bool Open();
    // Appends `size` bytes; false (and every later call false) when they
    // could not all be written.
    bool Write(const char* data, qint64 size);
    // Writes `size` bytes at `offset` (which may lie before the end, to
    // fill in what was reserved); the end moves when they pass it.
    bool WriteAt(qint64 offset, const char* data, qint64 size);
    // How many bytes the file holds so far.
    qint64 Size() const { return size_; }
    // For a writer whose last kContentTailBytes bytes are still to come:
    // the MD5 part of the content's checksum so far (ContentDigest::Seal),
    // which such a file carries; empty where it is unknown.
    QByteArray SealContent() { return passed_.Seal(); }
    // Puts the written file in the target's place (with the target's
    // permissions, or those a new file gets). False with Reason() when any
    // write, the sync, the close or the rename failed; the target is then
    // as it was.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Discard();

    // Commit replaces the target holding the lock on it (FileLock.h), so
    // that saves meeting on one file take turns and an open never reads
    // it half written; a copy of a save that was stopped before it ended
    // is settled first (KeptCopy.h). Where another program holds the
    // lock, Commit waits, telling `progress` (whose Cancel ends the wait:
    // Cancelled()), at most FileLockWaitMs(), and then fails saying so.
    void SetProgress(WorkProgress* progress) { progress_ = progress; }
    // The file as the program last read or wrote it: Commit replaces the
    // target only where it is still that file, unchanged, looked at under
    // the lock just before; else it fails with TargetChanged(). Unknown
    // (the default): whatever file is there is replaced.
    void ExpectTarget(const FileStamp& stamp) { expected_ = stamp; }
    bool TargetChanged() const { return targetChanged_; }
    bool Cancelled() const { return cancelled_; }
    // The file Commit wrote as it was on the disk then (under the lock),
    // with the checksum of what it wrote.
    const FileStamp& Written() const { return written_; }
    // What settling the copies of a stopped save beside the target left
    // for the user to know (KeptCopyFound::note); empty: nothing.
    const QString& Note() const { return note_; }

    // Why the last step failed: the system's words, empty when nothing
    // failed.
    const QString& Reason() const { return reason_; }
    // Whether an existing target was found not writable by Open (Reason()
    // then says so).
    bool TargetNotWritable() const { return targetNotWritable_; }
    // Whether Open failed for the folder that holds the target (it is
    // missing, or no file can be made in it) rather than for the target.
    bool FolderFailed() const { return folderFailed_; }
    // The file that Commit replaces (the link's target for a link), and
    // the folder that holds it, for messages.
    const QString& Target() const { return target_; }
    const QString& Folder() const { return folder_; }

private:
    bool Fail(int error);
    bool Refuse(const QString& reason);
    bool WriteAll(qint64 offset, const char* data, qint64 size);
    bool OpenNamed(mode_t mode);
    bool KeepWhatTheFileHad(const struct stat& old);
    bool RefuseKind(const struct stat& st);
    bool LockTarget(int& held);
    bool CheckLockedTarget(int held);
    bool CommitInPlace(int held);
    bool CommitRenamed();

    WriteTarget where_;
    QString target_;
    QString folder_;
    QByteArray named_; // the temporary file's name in the folder, once it has one
    int fd_ = -1;
    qint64 size_ = 0;
    bool failed_ = false;
    bool committed_ = false;
    bool targetNotWritable_ = false;
    bool folderFailed_ = false;
    bool keepMode_ = false;
    bool inPlace_ = false; // written into the target itself (InPlaceWrite.h)
    mode_t mode_ = 0;
    struct stat old_ {}; // the target found by Open
    QString reason_;
    WorkProgress* progress_ = nullptr;
    FileStamp expected_;
    FileStamp written_;
    bool targetChanged_ = false;
    bool cancelled_ = false;
    // The checksums of its pages as they passed, for the copy of the old
    // content of a file written into (KeptCopyContent.h); taken by the
    // thread of passed_, which ends first.
    std::unique_ptr<KeptPageSums> pageSums_;
    PassingDigest passed_; // of what was written, as it passed
    QByteArray digest_;    // of what was written, once it is complete (ContentDigest.h)
    QString note_;
};

// Writes `bytes` as the whole of `path` through a ReplacingFile. False with
// the system's reason in `reason` when it failed; `path` is then as it was.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// Removes from `folder` the temporary files an earlier save or export left
// when its program was killed: files named as ReplacingFile names them,
// owned by this user, whose writing process is gone (on this machine) or
// which nothing has written for a day. With `of` (a file name), only the
// temporary files of a file of that name are looked at. Returns how many
// it removed.
int RemoveStaleTemporaries(const QString& folder, const QString& of = QString());
// A fresh name for a temporary file of `target`, as ReplacingFile names
// them: ".NAME.vorqel-HOST-PID-XXXXXX" in the target's folder.
QString TemporaryFileName(const QString& target);

// The system calls through which ReplacingFile writes, for tests that make
// one of them fail as a full disk or a failing device would. Each test
// restores the defaults (ResetReplacingFileCalls).
struct ReplacingFileCalls {
    // Opens the unnamed temporary file in the open `folder` (openat of "."
    // with O_TMPFILE).
    int (*openUnnamed)(int folder, int flags, mode_t mode);
    ssize_t (*pwrite)(int fd, const void* data, size_t size, off_t offset);
    int (*fsync)(int fd);
    int (*close)(int fd);
    // Gives the file `from` of the open `folder` the name `to` there.
    int (*rename)(int folder, const char* from, const char* to);
    // Reads the copy of a file's old content kept beside it (KeptCopy.h).
    ssize_t (*pread)(int fd, void* data, size_t size, off_t offset);
};
ReplacingFileCalls& ReplacingFileSystemCalls();
void ResetReplacingFileCalls();

} // namespace vq
