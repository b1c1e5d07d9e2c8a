#include "platform/files/ReplacingFile.h"

#include "platform/files/ContentDigest.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileRanges.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/KeptCopyContent.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio> // renameat
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h> // fremovexattr, fsetxattr
#include <unistd.h>

#include <vector>

namespace vq {

namespace {

int SystemOpenUnnamed(int folder, int flags, mode_t mode) { return ::openat(folder, ".", flags, mode); }
ssize_t SystemPwrite(int fd, const void* data, size_t size, off_t offset) { return ::pwrite(fd, data, size, offset); }
int SystemFsync(int fd) { return ::fsync(fd); }
int SystemClose(int fd) { return ::close(fd); }
int SystemRename(int folder, const char* from, const char* to) { return ::renameat(folder, from, folder, to); }
ssize_t SystemPread(int fd, void* data, size_t size, off_t offset) { return ::pread(fd, data, size, offset); }

const ReplacingFileCalls kSystemCalls{SystemOpenUnnamed, SystemPwrite, SystemFsync,
                                      SystemClose,       SystemRename, SystemPread};

ReplacingFileCalls& Calls()
{
    static ReplacingFileCalls calls = kSystemCalls;
    return calls;
}

// Eight hexadecimal digits for this machine, so that a temporary file
// written from another machine into a shared folder is not judged by the
// processes of this one.
const QString& HostTag()
{
    static const QString tag = [] {
        QByteArray id = QSysInfo::machineUniqueId();
        if (id.isEmpty())
            id = QSysInfo::machineHostName().toUtf8();
        quint32 h = 2166136261u; // FNV-1a: the same on every run
        for (const char c : id) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return QStringLiteral("%1").arg(h, 8, 16, QLatin1Char('0'));
    }();
    return tag;
}

const QRegularExpression& TemporaryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..*\\.vorqel-([0-9a-f]{8})-([0-9]{1,10})-[A-Za-z0-9]{6}\\z"));
    return pattern;
}

} // namespace

// The target's name is kept in it (cut to 100 bytes where longer, the
// system's limit being 255) so that a user who meets such a file knows
// what it was for.
namespace {

// ".NAME.vorqel-": how the temporary files of a file named NAME (its
// bytes, cut before a character that passes 100 of them) begin.
QByteArray TemporaryPrefix(const QByteArray& name)
{
    qsizetype keep = std::min<qsizetype>(name.size(), 100);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return '.' + name.left(keep) + ".vorqel-";
}

// A fresh temporary name (without its folder) for a file named `name`.
QByteArray TemporaryName(const QByteArray& name)
{
    static const char* const chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix;
    for (int i = 0; i < 6; ++i)
        suffix += chars[QRandomGenerator::global()->bounded(62)];
    return TemporaryPrefix(name) + HostTag().toLatin1() + '-' + QByteArray::number(::getpid()) + '-' + suffix;
}

} // namespace

QString TemporaryFileName(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QLatin1Char('/') + QFile::decodeName(TemporaryName(QFile::encodeName(info.fileName())));
}

namespace {

bool ProcessGone(long long pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

ReplacingFileCalls& ReplacingFileSystemCalls() { return Calls(); }

void ResetReplacingFileCalls() { Calls() = kSystemCalls; }

namespace {

// RemoveStaleTemporaries in the open `folder`.
int RemoveStaleTemporariesIn(int folder, const QByteArray& of)
{
    // Only the temporaries of `of` where it is given.
    const QByteArray start = of.isEmpty() ? QByteArray(".") : TemporaryPrefix(of);

    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return 0;
    }
    constexpr time_t kDay = 24 * 60 * 60;
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, start.constData(), size_t(start.size())) != 0 ||
            !std::strstr(entry->d_name, ".vorqel-"))
            continue;
        const QRegularExpressionMatch m = TemporaryPattern().match(QFile::decodeName(entry->d_name));
        if (!m.hasMatch())
            continue;
        struct stat st;
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const bool here = m.captured(1) == HostTag();
        const bool writerGone = here && ProcessGone(m.captured(2).toLongLong());
        const bool untouched = now - st.st_mtime > kDay;
        if ((writerGone || untouched) && ::unlinkat(folder, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace

int RemoveStaleTemporaries(const QString& folder, const QString& of)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int removed = RemoveStaleTemporariesIn(fd, of.isEmpty() ? QByteArray() : QFile::encodeName(of));
    ::close(fd);
    return removed;
}

// A link is followed to the file it names (a chain of them to its end),
// also when that file does not exist yet. Messages name the path as the
// user gave it, or, through a link, the file the link names.
ReplacingFile::ReplacingFile(const QString& path) : where_(QFile::encodeName(path))
{
    const QFileInfo given(path);
    target_ = where_.ThroughLink() && where_.Resolved() ? QFile::decodeName(where_.Path()) : given.absoluteFilePath();
    // Through a link, the folder the link leads to (missing, maybe).
    folder_ = where_.ThroughLink() && !where_.FolderPath().isEmpty() ? QFile::decodeName(where_.FolderPath())
                                                                      : given.absolutePath();
}

ReplacingFile::~ReplacingFile()
{
    if (!committed_)
        Discard();
}

bool ReplacingFile::Fail(int error)
{
    failed_ = true;
    reason_ = qt_error_string(error);
    return false;
}

bool ReplacingFile::Refuse(const QString& reason)
{
    failed_ = true;
    reason_ = reason;
    return false;
}

// What the target is where it is no regular file: a link that took the
// file's place since it was looked for, a folder, or a named pipe or a
// device, which is written to by its readers' rules, not replaced by a
// plain file.
bool ReplacingFile::RefuseKind(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return Fail(ELOOP);
    if (S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    return Refuse(QStringLiteral("It is not a regular file"));
}

bool ReplacingFile::Open()
{
    if (fd_ >= 0 || committed_)
        return false;
    failed_ = false;
    folderFailed_ = false;
    reason_.clear();
    // A link that loops (or a path that cannot be looked at) is not
    // replaced by a plain file.
    if (!where_.Resolved()) {
        folderFailed_ = where_.FolderFailed();
        return Fail(where_.Error());
    }
    const int folder = where_.Folder();
    const QByteArray& name = where_.Name();
    struct stat st;
    const bool exists = ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists && !S_ISREG(st.st_mode))
        return RefuseKind(st);
    if (exists && ::faccessat(folder, name.constData(), W_OK, 0) != 0) {
        targetNotWritable_ = true;
        return Refuse(QStringLiteral("Existing file %1 is not writable").arg(target_));
    }
    // The new file takes the old one's place under this name only: other
    // hard links would keep the old content, so such a file is not
    // replaced.
    if (exists && st.st_nlink > 1) {
        const unsigned long others = static_cast<unsigned long>(st.st_nlink - 1);
        return Refuse(QStringLiteral("It has %1 other hard link%2, which a save would separate from it")
                          .arg(others)
                          .arg(others == 1 ? QString() : QStringLiteral("s")));
    }
    // A file of another user (or of a group the user is not in) cannot be
    // replaced by one of the same owner and group: it is written into
    // where it is, so that everyone keeps the access they had.
    inPlace_ = exists && ::geteuid() != 0 && (st.st_uid != ::geteuid() || !UserInGroup(st.st_gid));
    keepMode_ = exists && !inPlace_;
    mode_ = exists ? (st.st_mode & 07777) : 0;
    if (exists)
        old_ = st;
    RemoveStaleTemporariesIn(folder, QByteArray());
    // Unnamed until it is complete; a new file takes the permissions the
    // user's mask gives, a replacing one those of the file it replaces
    // (and is no one else's to read until then). An unnamed file is given
    // its name through /proc: without /proc, it is named from the start.
    const mode_t createMode = exists ? 0600 : 0666;
#ifdef O_TMPFILE
    if (ProcessFilesNamed())
        fd_ = Calls().openUnnamed(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, createMode);
    else
        errno = EOPNOTSUPP;
#else
    errno = EOPNOTSUPP; // a system without unnamed files
#endif
    if (fd_ < 0) {
        const int error = errno;
        if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
            folderFailed_ = true;
            return Fail(error);
        }
        if (!OpenNamed(createMode)) {
            folderFailed_ = true;
            return false;
        }
    }
    if (keepMode_ && !KeepWhatTheFileHad(st)) {
        const QString reason = reason_;
        Discard();
        failed_ = true;
        reason_ = reason;
        return false;
    }
    size_ = 0;
    passed_.Reset();
    pageSums_.reset();
    passed_.Also(nullptr);
    if (inPlace_) {
        pageSums_ = std::make_unique<KeptPageSums>();
        passed_.Also([sums = pageSums_.get()](qint64 offset, const char* data, qint64 size) {
            sums->AddAt(offset, data, size);
        });
    }
    return true;
}

// The new file gets what the old one had: its group where the user belongs
// to it (its owner too for a superuser), its permissions, its extended
// attributes and with them its ACL, and no ACL where the old one had none
// (a folder's default ACL gives its new files one, which would let others
// read what the old file kept from them). The system's security label is
// the system's to give and is left as the new file got it. Each step is
// checked: a save that cannot keep one of them says so and replaces
// nothing.
bool ReplacingFile::KeepWhatTheFileHad(const struct stat& old)
{
    // The extended attribute that holds a file's ACL.
    static const QByteArray accessAcl("system.posix_acl_access");
    struct stat now;
    if (::fstat(fd_, &now) != 0)
        return Fail(errno);
    const bool superuser = ::geteuid() == 0;
    const uid_t owner = superuser && now.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1);
    const gid_t group =
        now.st_gid != old.st_gid && (superuser || UserInGroup(old.st_gid)) ? old.st_gid : static_cast<gid_t>(-1);
    if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) && ::fchown(fd_, owner, group) != 0)
        return Fail(errno);
    std::vector<FileAttribute> attributes;
    if (!ReadFileAttributes(where_.Folder(), where_.Name(), where_.Path(), attributes))
        return Fail(errno);
    if (std::none_of(attributes.begin(), attributes.end(),
                     [](const FileAttribute& a) { return a.name == accessAcl; }) &&
        ::fremovexattr(fd_, accessAcl.constData()) != 0 && errno != ENODATA && errno != ENOTSUP && errno != ENOSYS)
        return Fail(errno);
    // After the owner and the ACL: a change of owner clears the set-ID
    // bits, and an ACL taken away leaves the bits as they were under it.
    if (::fchmod(fd_, mode_) != 0)
        return Fail(errno);
    for (const FileAttribute& attribute : attributes) {
        if (attribute.name == "security.selinux")
            continue;
        QByteArray current;
        if (OpenFileAttribute(fd_, attribute.name, current) && current == attribute.value)
            continue;
        if (::fsetxattr(fd_, attribute.name.constData(), attribute.value.constData(), size_t(attribute.value.size()),
                        0) != 0) {
            const int error = errno;
            failed_ = true;
            reason_ = QStringLiteral("Its extended attribute %1 cannot be kept: %2")
                          .arg(QString::fromUtf8(attribute.name), qt_error_string(error));
            return false;
        }
    }
    return true;
}

bool ReplacingFile::OpenNamed(mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = TemporaryName(where_.Name());
        fd_ = ::openat(where_.Folder(), name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            named_ = name;
            return true;
        }
        if (errno != EEXIST)
            return Fail(errno);
    }
    return Fail(EEXIST);
}

bool ReplacingFile::WriteAll(qint64 offset, const char* data, qint64 size)
{
    if (failed_ || fd_ < 0 || offset < 0 || size < 0)
        return false;
    // The checksum of the content as its bytes pass.
    passed_.AddAt(offset, data, size);
    while (size > 0) {
        const size_t piece = static_cast<size_t>(std::min<qint64>(size, qint64(1) << 30));
        const ssize_t n = Calls().pwrite(fd_, data, piece, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        // Nothing written and no error: the disk took no more.
        if (n == 0)
            return Fail(ENOSPC);
        data += n;
        size -= n;
        offset += n;
    }
    size_ = std::max(size_, offset);
    return true;
}

bool ReplacingFile::Write(const char* data, qint64 size) { return WriteAll(size_, data, size); }

bool ReplacingFile::WriteAt(qint64 offset, const char* data, qint64 size) { return WriteAll(offset, data, size); }

bool ReplacingFile::Commit()
{
    if (committed_ || fd_ < 0 || failed_)
        return false;
    // On the disk before it takes the target's name: a file system that
    // cannot sync (EINVAL) has nothing more to write. A file written into
    // takes no name: what it holds goes into the target, which is synced
    // with the copy of its old content (InPlaceWrite.h).
    if (!inPlace_ && Calls().fsync(fd_) != 0 && errno != EINVAL) {
        Fail(errno);
        Discard();
        return false;
    }
    // The checksum of what was written, taken as it passed (read again
    // only where bytes were written again where it cannot tell).
    digest_ = passed_.Result();
    if (digest_.isEmpty() && !ContentDigestOfFile(fd_, size_, digest_)) {
        Fail(errno);
        Discard();
        return false;
    }
    int held = -1;
    const bool ok = LockTarget(held) && CheckLockedTarget(held) && (inPlace_ ? CommitInPlace(held) : CommitRenamed());
    if (!ok)
        Discard();
    // The lock goes with the last descriptor of the file.
    if (held >= 0)
        ::close(held);
    return ok;
}

// The file in the target's place, open as `held` and locked exclusively,
// or none (-1) where there is none yet. A save of another process that
// put its own file in that place while this one waited is waited for in
// turn, and its file locked.
bool ReplacingFile::LockTarget(int& held)
{
    const int folder = where_.Folder();
    const char* name = where_.Name().constData();
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct stat st;
        if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Nothing to lock: the file is made anew (a file to be
            // written into must be there).
            if (errno == ENOENT && !inPlace_)
                return true;
            return Fail(errno);
        }
        if (!S_ISREG(st.st_mode))
            return RefuseKind(st);
        // For writing where it may be (a network file system locks only
        // such a file exclusively); the user may not write a file whose
        // folder lets it be replaced.
        int fd = ::openat(folder, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && !inPlace_ && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return Fail(errno);
        }
        const FileLockResult locked = LockOpenFile(fd, true, progress_, target_);
        if (locked == FileLockResult::Cancelled || locked == FileLockResult::TimedOut ||
            locked == FileLockResult::Failed) {
            const int error = errno;
            ::close(fd);
            if (locked == FileLockResult::Cancelled) {
                cancelled_ = true;
                return Refuse(QString());
            }
            return Refuse(FileLockReason(locked, error));
        }
        struct stat mine, named;
        if (::fstat(fd, &mine) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
            held = fd;
            return true;
        }
        ::close(fd);
    }
    return Fail(EAGAIN);
}

// Under the lock, just before the target is replaced: a copy left by a
// save that was stopped is settled, and the target is the file this save
// may replace.
bool ReplacingFile::CheckLockedTarget(int held)
{
    if (held < 0)
        return true;
    const int folder = where_.Folder();
    if (KeptCopyExists(folder, where_.Name())) {
        const bool writable = (::fcntl(held, F_GETFL) & O_ACCMODE) == O_RDWR;
        const KeptCopyFound found = SettleKeptCopy(folder, where_.Name(), held, writable, target_);
        if (found.copy >= 0)
            ::close(found.copy);
        note_ = found.note;
        // The only whole copy of the file's last content is not written
        // over.
        if (found.kind == KeptCopyFound::ReadFromCopy || found.kind == KeptCopyFound::Unreadable)
            return Refuse(found.note);
    }
    const FileStamp now = FileStamp::OfOpenFile(held);
    if (!FileStillAsSeen(held, expected_)) {
        targetChanged_ = true;
        return Refuse(QStringLiteral("It has changed on disk since it was opened or saved here"));
    }
    // A file written into must be the one Open found.
    if (inPlace_ && (now.device != old_.st_dev || now.inode != old_.st_ino))
        return Refuse(QStringLiteral("It was replaced by another file while it was saved"));
    return true;
}

// The target's own file takes the new content: nothing is renamed, and
// the temporary file goes.
bool ReplacingFile::CommitInPlace(int held)
{
    QString reason;
    if (!WriteInPlace(where_.Folder(), where_.Name(), held, fd_, size_, Calls(), reason, pageSums_.get()))
        return Refuse(reason);
    written_ = FileStamp::OfOpenFile(held);
    written_.content = digest_;
    Discard();
    committed_ = true;
    return true;
}

bool ReplacingFile::CommitRenamed()
{
    if (named_.isEmpty()) {
        // The unnamed file gets a name beside the target for the moment of
        // the rename.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int attempt = 0; attempt < 100 && named_.isEmpty(); ++attempt) {
            const QByteArray name = TemporaryName(where_.Name());
            if (::linkat(AT_FDCWD, self.constData(), where_.Folder(), name.constData(), AT_SYMLINK_FOLLOW) == 0)
                named_ = name;
            else if (errno != EEXIST)
                return Fail(errno);
        }
        if (named_.isEmpty())
            return Fail(EEXIST);
    }
    // The new file is locked too from the moment it has the target's name
    // until its stamp is taken; the lock goes with `kept`.
    const int kept = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        return Fail(errno);
    ::flock(kept, LOCK_EX | LOCK_NB);
    const auto failed = [&](int error) {
        ::close(kept);
        return Fail(error);
    };
    // A network file system may report a failed write only here.
    const int fd = fd_;
    fd_ = -1;
    if (Calls().close(fd) != 0 && errno != EINTR)
        return failed(errno);
    // What took the target's place while it was written (a named pipe, a
    // link, a folder) is not replaced.
    struct stat now;
    if (::fstatat(where_.Folder(), where_.Name().constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(now.st_mode)) {
        ::close(kept);
        return RefuseKind(now);
    }
    if (Calls().rename(where_.Folder(), named_.constData(), where_.Name().constData()) != 0)
        return failed(errno);
    named_.clear();
    committed_ = true;
    written_ = FileStamp::OfOpenFile(kept);
    written_.content = digest_;
    // The new name on the disk too (where the folder can be synced).
    const int folder = ::openat(where_.Folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    ::close(kept);
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    ReplacingFile file(path);
    if (file.Open() && file.Write(bytes.constData(), bytes.size()) && file.Commit())
        return true;
    if (reason)
        *reason = file.Reason();
    return false;
}

void ReplacingFile::Discard()
{
    passed_.Reset();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!named_.isEmpty()) {
        ::unlinkat(where_.Folder(), named_.constData(), 0);
        named_.clear();
    }
}

} // namespace vq
