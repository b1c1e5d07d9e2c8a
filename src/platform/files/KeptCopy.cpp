#include "platform/files/KeptCopy.h"

#include "platform/files/FileRanges.h"
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopyAccess.h"
#include "platform/files/ReplacingFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio> // renameat2
#include <fcntl.h>
#include <unistd.h>

namespace vq {

namespace {

// Copies of this program name the file they were made for; those of its
// first version did not.
const QByteArray kFirstLine = QByteArrayLiteral("Vorqel kept copy 2");
const QByteArray kFirstLineUnnamed = QByteArrayLiteral("Vorqel kept copy 1");

// No copy is longer than the longest file the program reads: a header that
// claims more is no save's.
constexpr qint64 kMostOldBytes = kGridFileMaxBytes;

// The file a copy was made for: its device and number, and the time it was
// made where the system keeps it (a number used again by a later file
// tells the two apart by it).
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    bool bornKnown = false;
    qint64 bornSeconds = 0;
    qint64 bornNanoseconds = 0;
};

Identity IdentityOf(int fd, const struct stat& st)
{
    Identity id;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    struct statx sx;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
        id.bornKnown = true;
        id.bornSeconds = sx.stx_btime.tv_sec;
        id.bornNanoseconds = sx.stx_btime.tv_nsec;
    }
    return id;
}

// The header: the file the copy was made for (not in a copy of the first
// version), the length and checksum of the old content and of the new.
struct Header {
    bool named = false;
    Identity of;
    qint64 oldSize = 0;
    QByteArray oldHash;
    qint64 newSize = 0;
    QByteArray newHash;
};

QByteArray HeaderBytes(const Header& h)
{
    const QByteArray born = h.of.bornKnown
                                ? QByteArray::number(h.of.bornSeconds) + ' ' + QByteArray::number(h.of.bornNanoseconds)
                                : QByteArray("- -");
    QByteArray text = kFirstLine + "\nfor " + QByteArray::number(h.of.device) + ' ' + QByteArray::number(h.of.inode) +
                      ' ' + born + "\nold " + QByteArray::number(h.oldSize) + ' ' + h.oldHash + "\nnew " +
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

bool ParseIdentity(const QByteArray& line, Identity& id)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 5 || words[0] != "for")
        return false;
    bool device = false, inode = false;
    id.device = words[1].toULongLong(&device);
    id.inode = words[2].toULongLong(&inode);
    if (!device || !inode)
        return false;
    if (words[3] == "-" && words[4] == "-")
        return true;
    bool seconds = false, nanoseconds = false;
    id.bornSeconds = words[3].toLongLong(&seconds);
    id.bornNanoseconds = words[4].toLongLong(&nanoseconds);
    id.bornKnown = seconds && nanoseconds;
    return id.bornKnown;
}

bool ParseHeader(const QByteArray& bytes, Header& h)
{
    if (bytes.size() != kKeptCopyHeaderBytes)
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() >= 5 && lines[0] == kFirstLineUnnamed) {
        h.named = false;
        return ParseSizeAndHash(lines[1], "old", h.oldSize, h.oldHash) &&
               ParseSizeAndHash(lines[2], "new", h.newSize, h.newHash) && lines[3] == "end";
    }
    h.named = true;
    return lines.size() >= 6 && lines[0] == kFirstLine && ParseIdentity(lines[1], h.of) &&
           ParseSizeAndHash(lines[2], "old", h.oldSize, h.oldHash) &&
           ParseSizeAndHash(lines[3], "new", h.newSize, h.newHash) && lines[4] == "end";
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

QString PathBeside(const QString& shown, const QByteArray& name)
{
    return QFileInfo(shown).absolutePath() + QLatin1Char('/') + QFile::decodeName(name);
}

} // namespace

QByteArray KeptCopyName(const QByteArray& name, int index)
{
    return '.' + name + ".vorqel-kept" + (index > 0 ? '-' + QByteArray::number(index) : QByteArray());
}

bool KeptCopyExists(int folder, const QByteArray& name)
{
    for (int i = 0; i < kKeptCopyNames; ++i) {
        struct stat st;
        if (::fstatat(folder, KeptCopyName(name, i).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            return true;
    }
    return false;
}

namespace {

// A name for the copy that nothing else takes, its file made and open for
// writing, or -1 with errno (EEXIST where every name is taken). A file of
// the user's left empty under one of the names (a copy left half made that
// could not be removed) is taken again.
int CreateCopy(int folder, const QByteArray& name, QByteArray& made)
{
    for (int i = 0; i < kKeptCopyNames; ++i) {
        const QByteArray copyName = KeptCopyName(name, i);
        int copy = ::openat(folder, copyName.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (copy < 0 && errno == EEXIST) {
            // Looked at before it is opened (nothing else is), and again
            // once it is open.
            const auto ours = [](const struct stat& old) {
                return S_ISREG(old.st_mode) && old.st_uid == ::geteuid() && old.st_nlink == 1 && old.st_size == 0;
            };
            struct stat old;
            if (::fstatat(folder, copyName.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !ours(old))
                continue;
            copy = ::openat(folder, copyName.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (copy >= 0 && (::fstat(copy, &old) != 0 || !ours(old))) {
                ::close(copy);
                copy = -1;
            }
            if (copy < 0)
                continue;
        }
        if (copy < 0)
            return -1;
        made = copyName;
        return copy;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

int MakeKeptCopy(int folder, const QByteArray& name, int target, qint64 newSize, const QByteArray& newHash,
                 const ReplacingFileCalls& calls, QByteArray& made, QString& reason)
{
    made.clear();
    const auto failed = [&](int copy, int error) {
        if (copy >= 0) {
            ::close(copy);
            ::unlinkat(folder, made.constData(), 0);
        }
        reason = made.isEmpty() && error == EEXIST
                     ? QStringLiteral("Its old content cannot be kept aside: other files (of other users) take every "
                                      "name a copy of it may have, %1 to %2")
                           .arg(QFile::decodeName(KeptCopyName(name)), QFile::decodeName(KeptCopyName(name, kKeptCopyNames - 1)))
                     : QStringLiteral("Its old content cannot be kept aside in %1: %2")
                           .arg(QFile::decodeName(made.isEmpty() ? KeptCopyName(name) : made), qt_error_string(error));
        return -1;
    };
    Header header;
    struct stat st;
    if (::fstat(target, &st) != 0)
        return failed(-1, errno);
    header.of = IdentityOf(target, st);
    header.named = true;
    header.oldSize = st.st_size;
    header.newSize = newSize;
    header.newHash = newHash;
    if (header.oldSize > kMostOldBytes || header.newSize > kMostOldBytes)
        return failed(-1, EFBIG);
    const int copy = CreateCopy(folder, name, made);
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

// The old content of a copy whose content was checked: into `target`, cut
// to its length, on the disk.
bool WriteBack(int copy, int target, qint64 size)
{
    return CopyRange(copy, kKeptCopyHeaderBytes, target, 0, size, ::pwrite) && ::ftruncate(target, off_t(size)) == 0 &&
           (::fsync(target) == 0 || errno == EINVAL);
}

enum class HeadRead { Whole, NotWhole, Failed };

// The copy's header: whole, never made whole (a save stopped before it
// wrote it), or not read (errno).
HeadRead ReadHeader(int copy, Header& header)
{
    QByteArray head(int(kKeptCopyHeaderBytes), Qt::Uninitialized);
    qint64 got = 0;
    while (got < kKeptCopyHeaderBytes) {
        const ssize_t n = ReplacingFileSystemCalls().pread(copy, head.data() + got, size_t(head.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return HeadRead::Failed;
        if (n == 0)
            return HeadRead::NotWhole;
        got += n;
    }
    return ParseHeader(head, header) ? HeadRead::Whole : HeadRead::NotWhole;
}

} // namespace

bool PutBackKeptCopy(int copy, int target)
{
    Header header;
    struct stat st;
    QByteArray hash;
    if (ReadHeader(copy, header) != HeadRead::Whole || ::fstat(copy, &st) != 0 ||
        st.st_size != kKeptCopyHeaderBytes + header.oldSize ||
        !HashRange(copy, kKeptCopyHeaderBytes, header.oldSize, hash, ReplacingFileSystemCalls().pread) ||
        hash != header.oldHash) {
        errno = EIO;
        return false;
    }
    return WriteBack(copy, target, header.oldSize);
}

namespace {

// Why a copy beside the file is none of its saves' (empty where it may be):
// a copy has no other names, and its maker could have written the file.
QString Distrusted(const struct stat& copy, int target)
{
    if (copy.st_nlink > 1) {
        const unsigned long others = static_cast<unsigned long>(copy.st_nlink - 1);
        return QStringLiteral("it has %1 other hard link%2").arg(others).arg(others == 1 ? QString() : QStringLiteral("s"));
    }
    if (CopyOwnerCouldWrite(copy, target))
        return QString();
    return QStringLiteral("it belongs to the user %1, who may not write the file").arg(UserShown(copy.st_uid));
}

// Whether the copy was made for the file `target` (`now`): the same
// number and, where both are known, the same time it was made, on the
// same device (where the file system kept the number it had when the copy
// was made: the copy lies on the file's own).
bool MadeFor(const Header& header, int target, const struct stat& now, const struct stat& copy)
{
    const Identity file = IdentityOf(target, now);
    if (header.of.inode != file.inode)
        return false;
    if (header.of.device != file.device && header.of.device == quint64(copy.st_dev))
        return false;
    return !header.of.bornKnown || !file.bornKnown ||
           (header.of.bornSeconds == file.bornSeconds && header.of.bornNanoseconds == file.bornNanoseconds);
}

// Gives the copy a name of its own beside the file, where no copy is
// looked for: "NAME.vorqel-set-aside" (or "-2" to "-9" after it where that
// is taken). The name given, or an empty one where it keeps its own.
QByteArray SetAside(int folder, const QByteArray& name, const QByteArray& copyName)
{
    for (int i = 1; i < 10; ++i) {
        const QByteArray aside = name + ".vorqel-set-aside" + (i > 1 ? '-' + QByteArray::number(i) : QByteArray());
        if (::renameat2(folder, copyName.constData(), folder, aside.constData(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        // A file system that cannot rename without replacing: a second
        // name, then the first one gone.
        if (errno != EINVAL && errno != ENOSYS)
            break;
        if (::linkat(folder, copyName.constData(), folder, aside.constData(), 0) == 0) {
            ::unlinkat(folder, copyName.constData(), 0);
            return aside;
        }
        if (errno != EEXIST)
            break;
    }
    return QByteArray();
}

// What settling one copy found.
struct OneCopy {
    KeptCopyFound::Kind kind = KeptCopyFound::None;
    int copy = -1;
    qint64 size = 0;
    QString note;
};

OneCopy SettleOne(int folder, const QByteArray& name, const QByteArray& copyName, int target, bool writable,
                  const QString& shown)
{
    OneCopy found;
    const QString copyPath = PathBeside(shown, copyName);
    // A copy that stays, unused, and why.
    const auto stays = [&](int copy, const QString& why) {
        if (copy >= 0)
            ::close(copy);
        found.kind = KeptCopyFound::Unreadable;
        found.note = QStringLiteral("%1 may have been left incomplete by a save that was stopped before it ended, but "
                                    "the copy of its old content, %2, cannot be used: %3. The copy stays there.")
                         .arg(shown, copyPath, why);
        return found;
    };
    const auto settled = [&](int copy) {
        ::close(copy);
        found.kind = KeptCopyFound::Settled;
        return found;
    };
    // Only a file: a link, a named pipe or a folder under the name is no
    // copy, and is neither opened nor followed.
    struct stat st;
    if (::fstatat(folder, copyName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return found;
    const int copy = ::openat(folder, copyName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (copy < 0) {
        if (errno == ENOENT || errno == ELOOP || !Distrusted(st, target).isEmpty())
            return found;
        return stays(-1, QStringLiteral("it cannot be read: %1").arg(qt_error_string(errno)));
    }
    if (::fstat(copy, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(copy);
        return found;
    }
    Header header;
    const HeadRead head = ReadHeader(copy, header);
    const int headError = errno;
    // Not one of this file's saves: left as it is; named where it could
    // pass for one.
    if (const QString distrust = Distrusted(st, target); !distrust.isEmpty()) {
        ::close(copy);
        if (head == HeadRead::Whole) {
            found.kind = KeptCopyFound::Settled;
            found.note = QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would leave, "
                                        "but was not used: %3.")
                             .arg(copyPath, shown, distrust);
        }
        return found;
    }
    if (head == HeadRead::Failed)
        return stays(copy, QStringLiteral("it cannot be read: %1").arg(qt_error_string(headError)));
    if (head == HeadRead::NotWhole) {
        // Left half made: the save had not yet begun to write the file.
        ::close(copy);
        DropCopy(folder, copyName);
        found.kind = KeptCopyFound::Settled;
        return found;
    }
    // Refused at once where it claims what no save leaves.
    const qint64 claimed = std::max(header.oldSize, header.newSize);
    if (claimed > kMostOldBytes)
        return stays(copy, QStringLiteral("its header gives a content of %1 bytes, more than the %2 a project can be")
                               .arg(claimed)
                               .arg(kMostOldBytes));
    if (st.st_size != kKeptCopyHeaderBytes + header.oldSize)
        return stays(copy, QStringLiteral("it holds %1 bytes of old content where its header gives %2")
                               .arg(std::max<qint64>(st.st_size - kKeptCopyHeaderBytes, 0))
                               .arg(header.oldSize));
    struct stat now;
    if (::fstat(target, &now) != 0)
        return stays(copy, QStringLiteral("the file cannot be looked at: %1").arg(qt_error_string(errno)));
    if (header.named && !MadeFor(header, target, now, st)) {
        // Made for another file that had the name: set aside, for that
        // file may still need it.
        ::close(copy);
        const QByteArray aside = SetAside(folder, name, copyName);
        found.kind = KeptCopyFound::Settled;
        found.note = QStringLiteral("%1 is the copy of the old content of another file that had the name %2, left by "
                                    "a save that was stopped before it ended; it was not used, %3.")
                         .arg(copyPath, QFileInfo(shown).fileName(),
                              aside.isEmpty() ? QStringLiteral("and stays there")
                                              : QStringLiteral("and was set aside as %1").arg(PathBeside(shown, aside)));
        return found;
    }
    // Whole: the save had ended, or not yet begun to write the file.
    // (The file read once where both have its length.)
    if (now.st_size == header.newSize || now.st_size == header.oldSize) {
        QByteArray held;
        if (!HashRange(target, 0, now.st_size, held))
            return stays(copy, QStringLiteral("the file itself cannot be read: %1").arg(qt_error_string(errno)));
        if ((now.st_size == header.newSize && held == header.newHash) ||
            (now.st_size == header.oldSize && held == header.oldHash)) {
            DropCopy(folder, copyName);
            return settled(copy);
        }
    }
    if (!header.named)
        return stays(copy, QStringLiteral("it was made by an earlier version of the program, which did not record "
                                          "which file it was made for"));
    // A save writing over the old content leaves the file between the
    // shorter and the longer of the two.
    if (now.st_size < std::min(header.oldSize, header.newSize) || now.st_size > claimed)
        return stays(copy, QStringLiteral("the file is %1 bytes long, which the save that made the copy cannot have "
                                          "left")
                               .arg(now.st_size));
    QByteArray hash;
    if (!HashRange(copy, kKeptCopyHeaderBytes, header.oldSize, hash, ReplacingFileSystemCalls().pread))
        return stays(copy, QStringLiteral("it cannot be read: %1").arg(qt_error_string(errno)));
    if (hash != header.oldHash)
        return stays(copy, QStringLiteral("its content does not match its checksum"));
    const int error = writable ? (WriteBack(copy, target, header.oldSize) ? 0 : errno) : EACCES;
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

} // namespace

KeptCopyFound SettleKeptCopy(int folder, const QByteArray& name, int target, bool writable, const QString& shown)
{
    KeptCopyFound all;
    QStringList notes;
    for (int i = 0; i < kKeptCopyNames; ++i) {
        const OneCopy one = SettleOne(folder, name, KeptCopyName(name, i), target, writable, shown);
        if (!one.note.isEmpty())
            notes << one.note;
        if (one.copy >= 0) {
            if (all.copy < 0) {
                all.copy = one.copy;
                all.size = one.size;
            } else {
                ::close(one.copy);
            }
        }
        all.kind = std::max(all.kind, one.kind);
    }
    all.note = notes.join(QLatin1Char('\n'));
    return all;
}

} // namespace vq
