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
#include <unistd.h>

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
        QStringLiteral("^\\..*\\.vorqel-([0-9a-f]{8})-([0-9]{1,10})-[A-Za-z0-9]{6}$"));
    return pattern;
}

} // namespace

// The target's name is kept in it (cut to 100 bytes where longer, the
// system's limit being 255) so that a user who meets such a file knows
// what it was for.
QString TemporaryFileName(const QString& target)
{
    static const char* const chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo info(target);
    QString name = info.fileName();
    while (QFile::encodeName(name).size() > 100 || (!name.isEmpty() && name.back().isHighSurrogate()))
        name.chop(1);
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(chars[QRandomGenerator::global()->bounded(62)]);
    return info.absolutePath() + QStringLiteral("/.") + name + QStringLiteral(".vorqel-") + HostTag() +
           QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('-') + suffix;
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

int RemoveStaleTemporaries(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return 0;
    constexpr time_t kDay = 24 * 60 * 60;
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.' || !std::strstr(entry->d_name, ".vorqel-"))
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
    if (exists && S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    if (exists && ::access(target.constData(), W_OK) != 0) {
        targetNotWritable_ = true;
        failed_ = true;
        reason_ = QStringLiteral("Existing file %1 is not writable").arg(target_);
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
    if (keepMode_)
        ::fchmod(fd_, mode_);
    size_ = 0;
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
