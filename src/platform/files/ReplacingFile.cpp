#include "platform/files/ReplacingFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace vq {

namespace {

int SystemOpenUnnamed(const char* folder, int flags, mode_t mode) { return ::open(folder, flags, mode); }
ssize_t SystemPwrite(int fd, const void* data, size_t size, off_t offset) { return ::pwrite(fd, data, size, offset); }
int SystemFsync(int fd) { return ::fsync(fd); }
int SystemClose(int fd) { return ::close(fd); }
int SystemRename(const char* from, const char* to) { return std::rename(from, to); }

const ReplacingFileCalls kSystemCalls{SystemOpenUnnamed, SystemPwrite, SystemFsync, SystemClose, SystemRename};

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

// ".NAME.vorqel-": how the temporary files of a file named NAME begin.
QString TemporaryPrefix(QString name)
{
    while (QFile::encodeName(name).size() > 100 || (!name.isEmpty() && name.back().isHighSurrogate()))
        name.chop(1);
    return QLatin1Char('.') + name + QStringLiteral(".vorqel-");
}

} // namespace

QString TemporaryFileName(const QString& target)
{
    static const char* const chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo info(target);
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(chars[QRandomGenerator::global()->bounded(62)]);
    return info.absolutePath() + QLatin1Char('/') + TemporaryPrefix(info.fileName()) + HostTag() + QLatin1Char('-') +
           QString::number(::getpid()) + QLatin1Char('-') + suffix;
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

int RemoveStaleTemporaries(const QString& folder, const QString& of)
{
    // Only the temporaries of `of` where it is given.
    const QByteArray start = of.isEmpty() ? QByteArray(".") : QFile::encodeName(TemporaryPrefix(of));

    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return 0;
    constexpr time_t kDay = 24 * 60 * 60;
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, start.constData(), size_t(start.size())) != 0 ||
            !std::strstr(entry->d_name, ".vorqel-"))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const QRegularExpressionMatch m = TemporaryPattern().match(name);
        if (!m.hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const bool here = m.captured(1) == HostTag();
        const bool writerGone = here && ProcessGone(m.captured(2).toLongLong());
        const bool untouched = now - st.st_mtime > kDay;
        if ((writerGone || untouched) && ::unlink(path.constData()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

ReplacingFile::ReplacingFile(const QString& path) : target_(path)
{
    // A link is followed to the file it names (a chain of them to its end),
    // also when that file does not exist yet.
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    if (!info.isSymLink())
        target_ = info.absoluteFilePath();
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

bool ReplacingFile::Open()
{
    if (fd_ >= 0 || committed_)
        return false;
    failed_ = false;
    reason_.clear();
    const QByteArray target = QFile::encodeName(target_);
    struct stat st;
    const bool exists = ::stat(target.constData(), &st) == 0;
    // A link that loops (or a path that cannot be looked at) is not
    // replaced by a plain file.
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists && S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    if (exists && ::access(target.constData(), W_OK) != 0) {
        targetNotWritable_ = true;
        failed_ = true;
        reason_ = QStringLiteral("Existing file %1 is not writable").arg(target_);
        return false;
    }
    // The new file takes the old one's place under this name only: other
    // hard links would keep the old content, so such a file is not
    // replaced.
    if (exists && S_ISREG(st.st_mode) && st.st_nlink > 1) {
        failed_ = true;
        const unsigned long others = static_cast<unsigned long>(st.st_nlink - 1);
        reason_ = QStringLiteral("It has %1 other hard link%2, which a save would separate from it")
                      .arg(others)
                      .arg(others == 1 ? QString() : QStringLiteral("s"));
        return false;
    }
    keepMode_ = exists;
    mode_ = exists ? (st.st_mode & 07777) : 0;
    const QString folder = QFileInfo(target_).absolutePath();
    RemoveStaleTemporaries(folder);
    // Unnamed until it is complete; a new file takes the permissions the
    // user's mask gives, a replacing one those of the file it replaces
    // (and is no one else's to read until then).
    const mode_t createMode = exists ? 0600 : 0666;
#ifdef O_TMPFILE
    fd_ = Calls().openUnnamed(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
#else
    errno = EOPNOTSUPP; // a system without unnamed files
#endif
    if (fd_ < 0) {
        const int error = errno;
        if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL)
            return Fail(error);
        if (!OpenNamed(createMode))
            return false;
    }
    if (keepMode_ && !KeepWhatTheFileHad(st)) {
        const QString reason = reason_;
        Discard();
        failed_ = true;
        reason_ = reason;
        return false;
    }
    size_ = 0;
    return true;
}

namespace {

bool InGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The names of the extended attributes of `path` (the ACL among them);
// empty where the file system has none.
bool AttributeNames(const QByteArray& path, std::vector<QByteArray>& names)
{
    names.clear();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = ::listxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP || errno == ENOSYS;
        if (size == 0)
            return true;
        QByteArray list(size, '\0');
        const ssize_t got = ::listxattr(path.constData(), list.data(), size_t(list.size()));
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return false;
        for (const QByteArray& name : list.left(got).split('\0')) {
            if (!name.isEmpty())
                names.push_back(name);
        }
        return true;
    }
    errno = ERANGE;
    return false;
}

bool AttributeValue(const QByteArray& path, int fd, const QByteArray& name, QByteArray& value)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = fd >= 0 ? ::fgetxattr(fd, name.constData(), nullptr, 0)
                                     : ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(size);
        const ssize_t got = fd >= 0 ? ::fgetxattr(fd, name.constData(), value.data(), size_t(value.size()))
                                    : ::getxattr(path.constData(), name.constData(), value.data(), size_t(value.size()));
        if (got >= 0) {
            value.truncate(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    errno = ERANGE;
    return false;
}

} // namespace

// The new file gets what the old one had: its group where the user belongs
// to it (its owner too for a superuser), its permissions, its extended
// attributes and with them its ACL. The system's security label is the
// system's to give and is left as the new file got it. Each step is
// checked: a save that cannot keep one of them says so and replaces
// nothing.
bool ReplacingFile::KeepWhatTheFileHad(const struct stat& old)
{
    struct stat now;
    if (::fstat(fd_, &now) != 0)
        return Fail(errno);
    const bool superuser = ::geteuid() == 0;
    const uid_t owner = superuser && now.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1);
    const gid_t group =
        now.st_gid != old.st_gid && (superuser || InGroup(old.st_gid)) ? old.st_gid : static_cast<gid_t>(-1);
    if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) && ::fchown(fd_, owner, group) != 0)
        return Fail(errno);
    // After the owner: a change of owner clears the set-ID bits.
    if (::fchmod(fd_, mode_) != 0)
        return Fail(errno);
    std::vector<QByteArray> names;
    const QByteArray path = QFile::encodeName(target_);
    if (!AttributeNames(path, names))
        return Fail(errno);
    for (const QByteArray& name : names) {
        if (name == "security.selinux")
            continue;
        QByteArray value, current;
        if (!AttributeValue(path, -1, name, value))
            return Fail(errno);
        if (AttributeValue(QByteArray(), fd_, name, current) && current == value)
            continue;
        if (::fsetxattr(fd_, name.constData(), value.constData(), size_t(value.size()), 0) != 0) {
            const int error = errno;
            failed_ = true;
            reason_ = QStringLiteral("Its extended attribute %1 cannot be kept: %2")
                          .arg(QString::fromUtf8(name), qt_error_string(error));
            return false;
        }
    }
    return true;
}

bool ReplacingFile::OpenNamed(mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = TemporaryFileName(target_);
        fd_ = ::open(QFile::encodeName(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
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
    // cannot sync (EINVAL) has nothing more to write.
    if (Calls().fsync(fd_) != 0 && errno != EINVAL) {
        Fail(errno);
        Discard();
        return false;
    }
    if (named_.isEmpty()) {
        // The unnamed file gets a name beside the target for the moment of
        // the rename.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int attempt = 0; attempt < 100 && named_.isEmpty(); ++attempt) {
            const QString name = TemporaryFileName(target_);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                         AT_SYMLINK_FOLLOW) == 0) {
                named_ = name;
            } else if (errno != EEXIST) {
                Fail(errno);
                Discard();
                return false;
            }
        }
        if (named_.isEmpty()) {
            Fail(EEXIST);
            Discard();
            return false;
        }
    }
    // A network file system may report a failed write only here.
    const int fd = fd_;
    fd_ = -1;
    if (Calls().close(fd) != 0 && errno != EINTR) {
        Fail(errno);
        Discard();
        return false;
    }
    if (Calls().rename(QFile::encodeName(named_).constData(), QFile::encodeName(target_).constData()) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    named_.clear();
    committed_ = true;
    // The new name on the disk too (where the folder can be synced).
    const int folder = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!named_.isEmpty()) {
        ::unlink(QFile::encodeName(named_).constData());
        named_.clear();
    }
}

} // namespace vq
