#include "platform/files/KeptCopy.h"

#include "platform/files/FileRanges.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopyAccess.h"
#include "platform/files/ReplacingFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vq {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("Vorqel kept copy 1");

// The length and checksum of the old content and of the new.
struct Header {
    qint64 oldSize = 0;
    QByteArray oldHash;
    qint64 newSize = 0;
    QByteArray newHash;
};

QByteArray HeaderBytes(const Header& h)
{
    QByteArray text = kFirstLine + "\nold " + QByteArray::number(h.oldSize) + ' ' + h.oldHash + "\nnew " +
                      QByteArray::number(h.newSize) + ' ' + h.newHash + "\nend\n";
    text.append(kKeptCopyHeaderBytes - 1 - text.size(), ' ');
    return text + '\n';
}

bool ParseSizeAndHash(const QByteArray& line, const char* what, qint64& size, QByteArray& hash)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 3 || words[0] != what || words[2].size() != 64)
        return false;
    bool ok = false;
    size = words[1].toLongLong(&ok);
    hash = words[2];
    return ok && size >= 0;
}

bool ParseHeader(const QByteArray& bytes, Header& h)
{
    if (bytes.size() != kKeptCopyHeaderBytes)
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    return lines.size() >= 5 && lines[0] == kFirstLine && ParseSizeAndHash(lines[1], "old", h.oldSize, h.oldHash) &&
           ParseSizeAndHash(lines[2], "new", h.newSize, h.newHash) && lines[3] == "end";
}

bool HashOf(int fd, qint64 offset, qint64 size, QByteArray& hash)
{
    QCryptographicHash sum(QCryptographicHash::Sha256);
    if (!ReadRange(fd, offset, size, [&](const char* data, qint64 n, qint64) {
            sum.addData(QByteArrayView(data, n));
            return true;
        }))
        return false;
    hash = sum.result().toHex();
    return true;
}

bool Synced(int fd, int (*sync)(int)) { return sync(fd) == 0 || errno == EINVAL; }

bool SyncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // a folder that cannot be opened to be synced keeps its names as the system keeps them
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// Removes the copy; where the folder does not let this user, it is cut to
// nothing instead, so that it reads as a copy left half made.
void DropCopy(int folder, const QByteArray& copyName)
{
    if (::unlinkat(folder, copyName.constData(), 0) == 0 || errno == ENOENT)
        return;
    const int fd = ::openat(folder, copyName.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        if (::ftruncate(fd, 0) == 0)
            ::fsync(fd);
        ::close(fd);
    }
}

QString CopyPath(const QString& shown, const QByteArray& copyName)
{
    return QFileInfo(shown).absolutePath() + QLatin1Char('/') + QFile::decodeName(copyName);
}

} // namespace

QByteArray KeptCopyName(const QByteArray& name) { return '.' + name + ".vorqel-kept"; }

bool KeptCopyExists(int folder, const QByteArray& name)
{
    struct stat st;
    return ::fstatat(folder, KeptCopyName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int MakeKeptCopy(int folder, const QByteArray& name, int target, int from, qint64 newSize,
                 const ReplacingFileCalls& calls, QString& reason)
{
    const QByteArray copyName = KeptCopyName(name);
    const auto failed = [&](int copy, int error) {
        if (copy >= 0) {
            ::close(copy);
            ::unlinkat(folder, copyName.constData(), 0);
        }
        reason = QStringLiteral("Its old content cannot be kept aside in %1: %2")
                     .arg(QFile::decodeName(copyName), qt_error_string(error));
        return -1;
    };
    Header header;
    struct stat st;
    if (::fstat(target, &st) != 0)
        return failed(-1, errno);
    header.oldSize = st.st_size;
    header.newSize = newSize;
    if (!HashOf(from, 0, newSize, header.newHash))
        return failed(-1, errno);
    int copy = ::openat(folder, copyName.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (copy < 0 && errno == EEXIST) {
        // One of the user's that could not be removed when it was settled:
        // written anew (another user's is not given the content).
        copy = ::openat(folder, copyName.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat old;
        if (copy >= 0 && (::fstat(copy, &old) != 0 || !S_ISREG(old.st_mode) || old.st_uid != ::geteuid())) {
            ::close(copy);
            return failed(-1, EEXIST);
        }
        if (copy >= 0 && ::ftruncate(copy, 0) != 0) {
            const int error = errno;
            ::close(copy);
            return failed(-1, error);
        }
    }
    if (copy < 0)
        return failed(-1, errno);
    if (!GiveReadersOf(copy, target))
        return failed(copy, errno);
    InPlaceStepReached(InPlaceStep::CopyMade);
    QCryptographicHash sum(QCryptographicHash::Sha256);
    if (!ReadRange(target, 0, header.oldSize, [&](const char* data, qint64 n, qint64 at) {
            sum.addData(QByteArrayView(data, n));
            return WriteRange(copy, data, n, kKeptCopyHeaderBytes + at, calls.pwrite);
        }))
        return failed(copy, errno);
    header.oldHash = sum.result().toHex();
    InPlaceStepReached(InPlaceStep::OldCopied);
    if (!Synced(copy, calls.fsync))
        return failed(copy, errno);
    InPlaceStepReached(InPlaceStep::CopySynced);
    const QByteArray head = HeaderBytes(header);
    if (!WriteRange(copy, head.constData(), head.size(), 0, calls.pwrite) || !Synced(copy, calls.fsync) ||
        !SyncFolder(folder))
        return failed(copy, errno);
    InPlaceStepReached(InPlaceStep::CopyComplete);
    return copy;
}

namespace {

// The header of a complete copy, its old content checked against it.
bool CompleteCopy(int copy, Header& header)
{
    QByteArray head(int(kKeptCopyHeaderBytes), Qt::Uninitialized);
    struct stat st;
    if (::fstat(copy, &st) != 0 || ::pread(copy, head.data(), size_t(head.size()), 0) != head.size() ||
        !ParseHeader(head, header) || st.st_size != kKeptCopyHeaderBytes + header.oldSize)
        return false;
    QByteArray hash;
    return HashOf(copy, kKeptCopyHeaderBytes, header.oldSize, hash) && hash == header.oldHash;
}

} // namespace

bool PutBackKeptCopy(int copy, int target)
{
    Header header;
    if (!CompleteCopy(copy, header)) {
        errno = EIO;
        return false;
    }
    return CopyRange(copy, kKeptCopyHeaderBytes, target, 0, header.oldSize, ::pwrite) &&
           ::ftruncate(target, off_t(header.oldSize)) == 0 && (::fsync(target) == 0 || errno == EINVAL);
}

KeptCopyFound SettleKeptCopy(int folder, const QByteArray& name, int target, bool writable, const QString& shown)
{
    KeptCopyFound found;
    const QByteArray copyName = KeptCopyName(name);
    const QString copyPath = CopyPath(shown, copyName);
    const int copy = ::openat(folder, copyName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (copy < 0) {
        if (errno != ENOENT && errno != ELOOP) {
            found.kind = KeptCopyFound::Unreadable;
            found.note = QStringLiteral("%1 may have been left incomplete by a save that was stopped before it "
                                        "ended: the copy of its old content, %2, cannot be read: %3")
                             .arg(shown, copyPath, qt_error_string(errno));
        }
        return found;
    }
    struct stat st, place;
    if (::fstat(copy, &st) != 0 || !S_ISREG(st.st_mode) || ::fstat(folder, &place) != 0) {
        ::close(copy);
        return found;
    }
    // In a folder where everyone may make files but only their owners
    // replace them (a sticky one, as /tmp), a copy of someone who could
    // not have written the file is none of its saves': left alone.
    if ((place.st_mode & S_ISVTX) && !CopyOwnerCouldWrite(st, target)) {
        ::close(copy);
        return found;
    }
    Header header;
    found.kind = KeptCopyFound::Settled;
    if (!CompleteCopy(copy, header)) {
        // Left half made: the save had not yet begun to write the file.
        ::close(copy);
        DropCopy(folder, copyName);
        return found;
    }
    struct stat now;
    QByteArray hash;
    if (::fstat(target, &now) == 0 && HashOf(target, 0, now.st_size, hash) &&
        ((now.st_size == header.newSize && hash == header.newHash) ||
         (now.st_size == header.oldSize && hash == header.oldHash))) {
        // Whole: the save had ended, or not yet begun to write the file.
        ::close(copy);
        DropCopy(folder, copyName);
        return found;
    }
    const int error = writable ? (PutBackKeptCopy(copy, target) ? 0 : errno) : EACCES;
    if (error == 0) {
        ::close(copy);
        DropCopy(folder, copyName);
        found.kind = KeptCopyFound::PutBack;
        found.note = QStringLiteral("%1 was left incomplete by a save that was stopped before it ended. Its content "
                                    "from before that save, kept in %2, has been put back.")
                         .arg(shown, copyPath);
        return found;
    }
    found.kind = KeptCopyFound::ReadFromCopy;
    found.copy = copy;
    found.size = header.oldSize;
    found.note = QStringLiteral("%1 was left incomplete by a save that was stopped before it ended, and cannot be put "
                                "right here: %3. What was opened is its content from before that save, kept in %2, "
                                "which stays there until someone who may write the file opens it.")
                     .arg(shown, copyPath, qt_error_string(error));
    return found;
}

} // namespace vq
