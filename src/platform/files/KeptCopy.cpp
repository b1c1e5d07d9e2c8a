#include "platform/files/KeptCopy.h"

#include "platform/basic/Sha256.h"
#include "platform/basic/WorkThreads.h"

#include "platform/files/ContentDigest.h"
#include "platform/files/FileRanges.h"
#include "platform/files/GridFile.h"
#include "platform/files/GridFileMarks.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopyAccess.h"
#include "platform/files/KeptCopyContent.h"
#include "platform/files/KeptCopyHeader.h"
#include "platform/files/ReplacingFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <cerrno>
#include <cstdio> // renameat2
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vq {

namespace {

// No copy is longer than the longest file the program reads: a header that
// claims more is no save's.
constexpr qint64 kMostOldBytes = kGridFileMaxBytes;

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

namespace {

// The longest name a folder holds (the usual file systems' NAME_MAX).
constexpr qsizetype kMostNameBytes = 255;

// `before` NAME `after`, where that is longer than a name may be with NAME
// cut (at a character, never inside one of UTF-8) and the first digits of
// its SHA-256 after it, which tell one long name from another.
QByteArray NameWithin(const QByteArray& before, const QByteArray& name, const QByteArray& after)
{
    if (before.size() + name.size() + after.size() <= kMostNameBytes)
        return before + name + after;
    const QByteArray mark = '~' + QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(8);
    qsizetype keep = kMostNameBytes - before.size() - mark.size() - after.size();
    while (keep > 0 && (uchar(name[keep]) & 0xC0) == 0x80)
        --keep;
    return before + name.left(keep) + mark + after;
}

} // namespace

QByteArray KeptCopyName(const QByteArray& name, int index)
{
    return NameWithin(".", name, ".vorqel-kept" + (index > 0 ? '-' + QByteArray::number(index) : QByteArray()));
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

namespace {

} // namespace

namespace {

// Below this, the new content is described on the save's own thread.
constexpr qint64 kDescribeBesideFrom = qint64(4) << 20;

// The new content described (DescribeNewContent) while the old content is
// copied: on a thread of its own where the program has a processor for it,
// else when it is asked for. Whatever happens to the save meanwhile, the
// thread has ended once this object has.
class NewContentDescribed {
public:
    NewContentDescribed(int from, qint64 size, const KeptPageSums* summed) : from_(from), size_(size), summed_(summed)
    {
        if (size_ >= kDescribeBesideFrom && SharedThreadCount() > 1)
            thread_ = std::thread([this] { Describe(); });
    }
    ~NewContentDescribed()
    {
        if (thread_.joinable())
            thread_.join();
    }
    NewContentDescribed(const NewContentDescribed&) = delete;
    NewContentDescribed& operator=(const NewContentDescribed&) = delete;

    // False with errno where the new content could not be read.
    bool Take(KeptNewContent& described)
    {
        if (thread_.joinable())
            thread_.join();
        else
            Describe();
        described = std::move(described_);
        errno = error_;
        return ok_;
    }

private:
    void Describe()
    {
        ok_ = DescribeNewContent(from_, size_, described_, ::pread, summed_);
        error_ = ok_ ? 0 : errno;
    }

    const int from_;
    const qint64 size_;
    const KeptPageSums* const summed_;
    KeptNewContent described_;
    bool ok_ = false;
    int error_ = 0;
    std::thread thread_;
};

} // namespace

int MakeKeptCopy(int folder, const QByteArray& name, int target, int from, qint64 size, const KeptPageSums* summed,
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
    KeptCopyHeader header;
    struct stat st;
    if (::fstat(target, &st) != 0)
        return failed(-1, errno);
    // The file it is made for, for whoever looks at the copy (what the
    // copy is settled by is what the file holds).
    header.device = quint64(st.st_dev);
    header.inode = quint64(st.st_ino);
    header.oldSize = st.st_size;
    header.newSize = size;
    header.paged = true;
    header.pageBytes = kKeptPageBytes;
    if (header.oldSize > kMostOldBytes || header.newSize > kMostOldBytes)
        return failed(-1, EFBIG);
    // The new content is read once for its checksums, beside the copying
    // of the old; the copy is complete only with both.
    NewContentDescribed describing(from, size, summed);
    const int copy = CreateCopy(folder, name, made);
    if (copy < 0)
        return failed(-1, errno);
    if (!GiveReadersOf(copy, target))
        return failed(copy, errno);
    InPlaceStepReached(InPlaceStep::CopyMade);
    // The old content after the header, the new content's pages after it.
    Sha256 sum;
    if (!ReadRange(target, 0, header.oldSize, [&](const char* data, qint64 n, qint64 at) {
            sum.Add(data, size_t(n));
            return WriteRange(copy, data, n, kKeptCopyHeaderBytes + at, calls.pwrite);
        }))
        return failed(copy, errno);
    KeptNewContent incoming;
    if (!describing.Take(incoming)) {
        // As where nothing was made: the new content is what failed.
        const int error = errno;
        ::close(copy);
        ::unlinkat(folder, made.constData(), 0);
        reason = qt_error_string(error);
        return -1;
    }
    header.newHash = incoming.hash;
    if (incoming.pages.size() != header.TableBytes())
        return failed(copy, EFBIG);
    const QByteArray tableSum = QCryptographicHash::hash(incoming.pages, QCryptographicHash::Sha256);
    const qint64 tableAt = kKeptCopyHeaderBytes + header.oldSize;
    if (!WriteRange(copy, incoming.pages.constData(), incoming.pages.size(), tableAt, calls.pwrite) ||
        !WriteRange(copy, tableSum.constData(), tableSum.size(), tableAt + incoming.pages.size(), calls.pwrite))
        return failed(copy, errno);
    header.oldHash = QByteArray::fromStdString(sum.FinishHex());
    InPlaceStepReached(InPlaceStep::OldCopied);
    if (!Synced(copy, calls.fsync))
        return failed(copy, errno);
    InPlaceStepReached(InPlaceStep::CopySynced);
    const QByteArray head = KeptCopyHeaderText(header);
    if (head.isEmpty())
        return failed(copy, EOVERFLOW);
    if (!WriteRange(copy, head.constData(), head.size(), 0, calls.pwrite) || !Synced(copy, calls.fsync) ||
        !SyncFolder(folder))
        return failed(copy, errno);
    InPlaceStepReached(InPlaceStep::CopyComplete);
    return copy;
}

namespace {

// The old content of a copy whose content was checked: into `target`, cut
// to its length, on the disk. Over a file longer than it (a torn file of a
// save of longer content), its whole pages (of `pageBytes`) go first and
// the file is cut to them before the rest is written: a stop at any moment
// then leaves pages of the old content and the new, or a beginning of the
// old content, both of which the next open puts right (KeptCopyContent.h),
// and never the old content's last page with the rest of a new page behind
// it, which neither content's checksums could tell.
bool WriteBack(int copy, int target, qint64 size, qint64 pageBytes)
{
    struct stat st;
    if (::fstat(target, &st) != 0)
        return false;
    qint64 from = 0;
    if (st.st_size > size && size >= pageBytes) {
        from = size / pageBytes * pageBytes;
        if (!CopyRange(copy, kKeptCopyHeaderBytes, target, 0, from, ::pwrite))
            return false;
        InPlaceStepReached(InPlaceStep::PutBackPagesWritten);
        if (::ftruncate(target, off_t(from)) != 0)
            return false;
        InPlaceStepReached(InPlaceStep::PutBackCut);
    }
    if (!CopyRange(copy, kKeptCopyHeaderBytes + from, target, from, size - from, ::pwrite))
        return false;
    InPlaceStepReached(InPlaceStep::PutBackWritten);
    return ::ftruncate(target, off_t(size)) == 0 && (::fsync(target) == 0 || errno == EINVAL);
}

} // namespace

namespace {

// Where a copy's old content lies, and what vouches for it.
struct OldContentFound {
    enum Vouched {
        ByCopy,    // the copy's checksum
        ByItself,  // the checksum a project carries at both ends
        Unchecked, // nothing: the content carries no checksum
        Damaged,   // it fails every checksum there is, or was not found
        Unread,    // it could not be read
    };
    Vouched vouched = Damaged;
    // Its length; -1 where it is not known.
    qint64 size = -1;
    // Where the copy's checksum does not vouch for it: why.
    QString why;
};

// The beginning of a grid file, as the old content of a copy begins.
QByteArray GridFileBeginning() { return QByteArrayLiteral("{\n\"format\": \"") + kGridFileFormat + '"'; }

// The end of the grid file that begins at `from` in the open file `fd`
// (`size` bytes), found by its last line, its checksum (a raw line break
// and quote, as no text in the file holds them): its length, or -1.
qint64 GridFileLengthFrom(int fd, qint64 from, qint64 size, ReadCall read)
{
    static const QByteArray key = QByteArrayLiteral("\n\"checkAtEnd\": \"");
    QByteArray carried;
    qint64 carriedAt = from;
    qint64 found = -1;
    const qint64 most = std::min(size - from, kMostOldBytes);
    ReadRange(
        fd, from, most,
        [&](const char* data, qint64 n, qint64) {
            QByteArray text = carried + QByteArray(data, qsizetype(n));
            for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + 1)) {
                QByteArray tail;
                const qint64 line = carriedAt + at + 1;
                if (ReadBytes(fd, line, kContentTailBytes, tail, read) && !GridFileEndMark(tail).isEmpty()) {
                    found = line + kContentTailBytes - from;
                    errno = 0;
                    return false;
                }
            }
            const qsizetype keep = std::min<qsizetype>(text.size(), key.size());
            carriedAt += text.size() - keep;
            carried = text.right(keep);
            return true;
        },
        read);
    return found;
}

// The old content of the open copy `fd`; false where it is no copy: its
// header is none and no grid file follows where the header ends.
bool FindOldContent(int fd, OldContentFound& found, ReadCall read)
{
    found = OldContentFound();
    struct stat st;
    QByteArray head;
    const QByteArray beginning = GridFileBeginning();
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kKeptCopyHeaderBytes ||
        !ReadBytes(fd, 0, std::min<qint64>(st.st_size, kKeptCopyHeaderBytes + beginning.size()), head, read))
        return false;
    KeptCopyHeader header;
    QString why;
    const KeptHeaderRead headRead = ReadKeptCopyHeader(fd, header, why, read);
    const bool gridAfter = head.mid(kKeptCopyHeaderBytes) == beginning;
    if (headRead != KeptHeaderRead::Whole && !gridAfter)
        return false;
    const qint64 room = std::min(st.st_size - kKeptCopyHeaderBytes, kMostOldBytes);
    qint64 size = -1;
    QByteArray hash;
    if (headRead == KeptHeaderRead::Whole) {
        size = header.oldSize;
        hash = header.oldHash;
        found.why = st.st_size != header.CopyBytes() ? QStringLiteral("it holds %1 bytes where its header gives %2")
                                                           .arg(st.st_size)
                                                           .arg(header.CopyBytes())
                                                     : QStringLiteral("its content does not match its checksum");
    } else {
        KeptCopyOldLine(head.left(int(kKeptCopyHeaderBytes)), size, hash);
        found.why = headRead == KeptHeaderRead::NeverWhole ? QStringLiteral("its header was never written whole") : why;
    }
    if (size > room)
        size = -1;
    found.size = size;
    if (size >= 0) {
        QByteArray sum;
        if (!HashRange(fd, kKeptCopyHeaderBytes, size, sum, read)) {
            found.vouched = OldContentFound::Unread;
            return true;
        }
        if (sum == hash) {
            found.vouched = OldContentFound::ByCopy;
            found.why.clear();
            return true;
        }
    }
    if (!gridAfter)
        return true;
    // The checksum a project carries, over the content the header gives
    // where it ends as a grid file does, else the grid file found.
    QByteArray end;
    if (size < 2 || !ReadBytes(fd, kKeptCopyHeaderBytes + size - 2, 2, end, read) || end != "}\n") {
        const qint64 length = GridFileLengthFrom(fd, kKeptCopyHeaderBytes, st.st_size, read);
        if (length < 0)
            return true;
        size = length;
    }
    found.size = size;
    switch (GridFileSealOf(fd, kKeptCopyHeaderBytes, size, read)) {
    case GridFileSeal::Matches: found.vouched = OldContentFound::ByItself; break;
    case GridFileSeal::None: found.vouched = OldContentFound::Unchecked; break;
    case GridFileSeal::Differs: found.vouched = OldContentFound::Damaged; break;
    case GridFileSeal::Unread: found.vouched = OldContentFound::Unread; break;
    }
    return true;
}

} // namespace

bool KeptCopyOldContent(int fd, qint64& offset, qint64& size, QString& unchecked)
{
    OldContentFound found;
    if (!FindOldContent(fd, found, ::pread) || found.size < 0 ||
        (found.vouched != OldContentFound::ByCopy && found.vouched != OldContentFound::ByItself &&
         found.vouched != OldContentFound::Unchecked))
        return false;
    offset = kKeptCopyHeaderBytes;
    size = found.size;
    unchecked = found.vouched == OldContentFound::Unchecked
                    ? found.why + QStringLiteral(", and the content carries no checksum of its own")
                    : QString();
    return true;
}

bool PutBackKeptCopy(int copy, int target)
{
    KeptCopyHeader header;
    QString why;
    struct stat st;
    QByteArray hash;
    if (ReadKeptCopyHeader(copy, header, why, ReplacingFileSystemCalls().pread) != KeptHeaderRead::Whole ||
        ::fstat(copy, &st) != 0 || st.st_size != header.CopyBytes() ||
        !HashRange(copy, kKeptCopyHeaderBytes, header.oldSize, hash, ReplacingFileSystemCalls().pread) ||
        hash != header.oldHash) {
        errno = EIO;
        return false;
    }
    return WriteBack(copy, target, header.oldSize, header.pageBytes);
}

namespace {

// Why a copy beside the file is none of its saves' (empty where it may be):
// a copy has no other names, and its maker could have written the file.
QString Distrusted(const struct stat& copy, int target, int folder)
{
    if (copy.st_nlink > 1) {
        const unsigned long others = static_cast<unsigned long>(copy.st_nlink - 1);
        return QStringLiteral("it has %1 other hard link%2").arg(others).arg(others == 1 ? QString() : QStringLiteral("s"));
    }
    if (CopyOwnerCouldWrite(copy, target, folder))
        return QString();
    return QStringLiteral("it belongs to the user %1, who may not write the file").arg(UserShown(copy.st_uid));
}

// Whether the whole copy `copy` (its status `st`) shows the open file
// `target` (`size` bytes) torn by its save, page by page; its header in
// `header`.
bool ShowsTorn(int copy, const struct stat& st, int target, qint64 size, KeptCopyHeader& header)
{
    QString why;
    KeptFileContent content;
    return S_ISREG(st.st_mode) && ReadKeptCopyHeader(copy, header, why, ::pread) == KeptHeaderRead::Whole &&
           header.paged && std::max(header.oldSize, header.newSize) <= kMostOldBytes &&
           st.st_size == header.CopyBytes() && JudgeKeptFile(target, size, copy, header, content, ::pread) &&
           content.holds == KeptFileContent::Torn && content.copyWhole;
}

} // namespace

QString KeptCopyMakerDistrusted(int folder, const QByteArray& name, int fd)
{
    static const QRegularExpression named(
        QStringLiteral("^(?:\\.(.+)\\.vorqel-kept(?:-[1-9])?|(.+)\\.vorqel-set-aside(?:-[2-9])?)\\z"));
    const QRegularExpressionMatch m = named.match(QFile::decodeName(name));
    struct stat st;
    if (!m.hasMatch() || ::fstat(fd, &st) != 0)
        return QString();
    const QByteArray project = QFile::encodeName(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    const int file = ::openat(folder, project.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return QString();
    struct stat target;
    const bool mayWrite = ::fstat(file, &target) != 0 || !S_ISREG(target.st_mode) || CopyOwnerCouldWrite(st, file, folder);
    // What its maker could do is told by the copy too: beside a project
    // its own checksums show torn, a copy whose pages show it torn by the
    // copy's save was that project's content, whoever may write it now.
    KeptCopyHeader header;
    const bool showsTorn = !mayWrite && ShowsTorn(fd, st, file, target.st_size, header) &&
                           GridFileSealOf(file, 0, target.st_size) == GridFileSeal::Differs;
    ::close(file);
    if (mayWrite)
        return QString();
    if (showsTorn)
        return QStringLiteral("It belongs to the user %1, who may not write %2 now, though its checksums and those "
                              "of %2 show %2 left incomplete by its save: check that content before you keep it as "
                              "the project.")
            .arg(UserShown(st.st_uid), QFile::decodeName(project));
    return QStringLiteral("It belongs to the user %1, who may not write %2: nothing shows that it ever was that "
                          "project's content.")
        .arg(UserShown(st.st_uid), QFile::decodeName(project));
}

// Named, not unnamed: what a file's copies left to be judged later hold
// (KeptCopiesLater) is made of it.
namespace settling {

// Gives the copy a name of its own beside the file, where no copy is
// looked for: "NAME.vorqel-set-aside" (or "-2" to "-9" after it where that
// is taken). The name given, or an empty one where it keeps its own.
QByteArray SetAside(int folder, const QByteArray& name, const QByteArray& copyName)
{
    for (int i = 1; i < 10; ++i) {
        const QByteArray aside =
            NameWithin(QByteArray(), name, ".vorqel-set-aside" + (i > 1 ? '-' + QByteArray::number(i) : QByteArray()));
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

// Why a copy that was to be set aside stays (`error`: why the rename
// failed; in a folder where only a file's owner may rename it, the copy of
// another user), and what ends the box it brings at each open and save.
QString NotSetAside(const struct stat& copy, int error)
{
    return QStringLiteral("It could not be set aside (%1): it stays, and is named at each open and save of the file "
                          "until its owner, %2, or the folder's owner removes or renames it.")
        .arg(qt_error_string(error), UserShown(copy.st_uid));
}

// How the user gets a copy's old content: Open's list shows no copy (its
// name begins with a dot, or does not end in .vqr), so the name is typed.
QString OpenReadsIt()
{
    return QStringLiteral(", which Open Project reads from the copy as a project when the copy's name is typed into "
                          "its \"File name\" box (its list does not show the copy)");
}

// What settling one copy found.
struct OneCopy {
    KeptCopyFound::Kind kind = KeptCopyFound::None;
    int copy = -1;
    qint64 size = 0;
    bool torn = false;
    QString note;
};

// Whether the open file `target` (`size` bytes) is a project whole by the
// checksum it carries at both ends.
bool WholeByItself(int target, qint64 size) { return GridFileSealOf(target, 0, size) == GridFileSeal::Matches; }

// "N bytes of it are that save's new content and the rest its old": how
// a torn file is made, for a note.
QString TornAs(const QString& shown, qint64 size, qint64 newBytes)
{
    return QStringLiteral("%1 itself may be incomplete: %2 of its %3 bytes are that save's new content and the rest "
                          "its old content, as the copy's checksums show.")
        .arg(shown)
        .arg(newBytes)
        .arg(size);
}

// Settles one copy beside the file, case by case: a copy that is none of
// the file's saves' (NotItsSave), one that cannot be used (Stays), one of a
// save whose file is whole (Settled), one of a file written again since
// (WrittenAgain), and one of a torn file (PutRight).
class CopySettler {
public:
    // With `later`, a copy that is none of the file's saves' by what its
    // maker may do is judged in the reading of the file that follows
    // (Later), not in one of its own.
    CopySettler(int folder, const QByteArray& name, const QByteArray& copyName, int target, bool writable,
                const QString& shown, bool later = false)
        : folder_(folder), name_(name), copyName_(copyName), target_(target), writable_(writable), shown_(shown),
          copyPath_(PathBeside(shown, copyName)), later_(later)
    {
    }
    ~CopySettler()
    {
        if (judging_ >= 0)
            ::close(judging_);
        if (ownFolder_ >= 0)
            ::close(ownFolder_);
    }
    CopySettler(const CopySettler&) = delete;
    CopySettler& operator=(const CopySettler&) = delete;

    OneCopy Settle();
    // Whether Settle left the copy to be judged later.
    bool Later() const { return judging_ >= 0; }
    // Its judge, fed the file's bytes from its beginning (a new one for
    // each reading).
    KeptFileJudge& Judge();
    // Settles it: by what its judge took where it took the file whole
    // (`size` bytes, the file's length when Settle looked), else reading
    // the file itself; `seal` says what the file's own checksum says of it,
    // where the reading told.
    OneCopy SettleLater(qint64 size, const std::optional<GridFileSeal>& seal);

private:
    QString OldContentIn(int copy) const;
    QString WhoMayRemove() const;
    OneCopy Stays(int copy, const QString& why);
    OneCopy Settled(int copy);
    bool Claimed();
    bool Judged(int copy);
    OneCopy NotItsSave(int copy, KeptHeaderRead head, const QString& distrust);
    QString NotUsed(const QString& distrust) const;
    OneCopy NotItsSaveJudged(int copy, const QString& distrust, const std::optional<GridFileSeal>& seal);
    OneCopy WrittenAgain(int copy);
    OneCopy PutRight(int copy);

    int folder_;
    const QByteArray name_;
    const QByteArray copyName_;
    const int target_;
    const bool writable_;
    const QString shown_;
    const QString copyPath_;
    const bool later_;
    // Of a copy left to be judged later: the copy, open, why it is none of
    // the file's saves', its judge, and the folder, open for as long.
    int judging_ = -1;
    QString distrust_;
    std::unique_ptr<KeptFileJudge> judge_;
    int ownFolder_ = -1;
    const ReadCall copyRead_ = ReplacingFileSystemCalls().pread;
    // The copy's status (of its name, then of the copy opened), its
    // header, the file's status, and what the file holds against the copy
    // (or why that cannot be told).
    struct stat st_ {};
    KeptCopyHeader header_;
    struct stat now_ {};
    KeptFileContent content_;
    QString why_;
    OneCopy found_;
};

// Where in a copy that stays its old content lies, for whoever takes it
// out, and whether an open of the copy itself reads it
// (KeptCopyOldContent).
QString CopySettler::OldContentIn(int copy) const
{
    OldContentFound old;
    if (copy < 0)
        old.vouched = OldContentFound::Unread;
    else
        FindOldContent(copy, old, copyRead_);
    const QString place =
        old.size >= 0 ? QStringLiteral("the content from before that save is the %1 bytes that follow the copy's "
                                       "first %2")
                            .arg(old.size)
                            .arg(kKeptCopyHeaderBytes)
                      : QStringLiteral("the content from before that save follows the copy's first %1 bytes")
                            .arg(kKeptCopyHeaderBytes);
    switch (old.vouched) {
    case OldContentFound::ByCopy:
    case OldContentFound::ByItself: return place + OpenReadsIt();
    case OldContentFound::Unchecked: return place + OpenReadsIt() + QStringLiteral(", though no checksum vouches for them");
    case OldContentFound::Damaged:
        return place + (old.size >= 0 ? QStringLiteral(", as far as they were kept whole")
                                      : QStringLiteral(", as far as it was kept whole"));
    case OldContentFound::Unread: break;
    }
    return place;
}

// Who may remove or rename the copy where this user may not: in a folder
// where only a file's owner may (sticky), its owner or the folder's; in one
// the user may not change, whoever may.
QString CopySettler::WhoMayRemove() const
{
    struct stat held;
    const uid_t me = ::geteuid();
    if (me == 0 || ::fstat(folder_, &held) != 0)
        return QString();
    if (::faccessat(folder_, ".", W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return QStringLiteral(", which only someone who may change the folder may do");
    if ((held.st_mode & S_ISVTX) && me != st_.st_uid && me != held.st_uid)
        return QStringLiteral(", which only its owner, %1, or the folder's owner, %2, may do there")
            .arg(UserShown(st_.st_uid), UserShown(held.st_uid));
    return QString();
}

// A copy that stays, unused, and why; saves over the file wait for it.
// Beside a file whole by the checksum it carries there is nothing for it
// to put right: it is set aside, and saves go on.
OneCopy CopySettler::Stays(int copy, const QString& why)
{
    struct stat file;
    if (::fstat(target_, &file) == 0 && WholeByItself(target_, file.st_size)) {
        if (copy >= 0)
            ::close(copy);
        const QByteArray aside = SetAside(folder_, name_, copyName_);
        found_.kind = KeptCopyFound::Settled;
        found_.note = QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would leave, "
                                     "but cannot be used: %3.\n%2 is whole by the checksum it carries, so the copy "
                                     "is not needed to put it right. %4")
                          .arg(copyPath_, shown_, why,
                               aside.isEmpty() ? NotSetAside(st_, errno)
                                               : QStringLiteral("It was set aside as %1.").arg(PathBeside(shown_, aside)));
        return found_;
    }
    const QString where = OldContentIn(copy);
    if (copy >= 0)
        ::close(copy);
    found_.kind = KeptCopyFound::Unreadable;
    found_.note = QStringLiteral("%1 may have been left incomplete by a save that was stopped before it ended, but "
                                 "the copy of its old content, %2, cannot be used: %3. The copy stays there.\n"
                                 "Saves over %1 wait until that copy is removed or renamed%4; %5; meanwhile Save "
                                 "As keeps your work under another name.")
                      .arg(shown_, copyPath_, why, WhoMayRemove(), where);
    return found_;
}

// A copy of a save whose file is whole, or one left half made: removed.
OneCopy CopySettler::Settled(int copy)
{
    ::close(copy);
    DropCopy(folder_, copyName_);
    found_.kind = KeptCopyFound::Settled;
    return found_;
}

// Whether a copy whose header is whole can be judged: its header claims
// no more than a project can be, and its length is what it gives; false
// where not (why_).
bool CopySettler::Claimed()
{
    const qint64 claimed = std::max(header_.oldSize, header_.newSize);
    if (claimed > kMostOldBytes) {
        why_ = QStringLiteral("its header gives a content of %1 bytes, more than the %2 a project can be")
                   .arg(claimed)
                   .arg(kMostOldBytes);
        return false;
    }
    if (st_.st_size != header_.CopyBytes()) {
        why_ = QStringLiteral("it holds %1 bytes where its header gives %2").arg(st_.st_size).arg(header_.CopyBytes());
        return false;
    }
    return true;
}

// What the file holds against a copy whose header is whole and whose
// length is what it gives; false where that cannot be told (why_).
bool CopySettler::Judged(int copy)
{
    if (!Claimed())
        return false;
    if (!JudgeKeptFile(target_, now_.st_size, copy, header_, content_, copyRead_)) {
        why_ = content_.copyFailed
                   ? QStringLiteral("it cannot be read: %1").arg(qt_error_string(content_.error))
                   : QStringLiteral("the file itself cannot be read: %1").arg(qt_error_string(content_.error));
        return false;
    }
    return true;
}

// Not one of this file's saves by what it is (other names), or by what its
// maker may do now: never put back nor removed. Beside a file that its own
// checksums show torn, where the copy's pages show it torn too, it is what
// tells where the file's earlier content lies: it stays, named with that
// place, with a word of caution where its maker may not write the file now
// (a right taken away since the save, a group of the login only, an account
// gone, a share that shows every file as nobody's). Elsewhere it is set
// aside where it has something to give, and named where it could pass for
// a copy.
OneCopy CopySettler::NotItsSave(int copy, KeptHeaderRead head, const QString& distrust)
{
    // Judged in the reading of the file that follows, where there is one.
    if (later_ && head == KeptHeaderRead::Whole && header_.paged && Claimed()) {
        ownFolder_ = ::fcntl(folder_, F_DUPFD_CLOEXEC, 0);
        if (ownFolder_ >= 0) {
            folder_ = ownFolder_;
            judging_ = copy;
            distrust_ = distrust;
            found_.kind = KeptCopyFound::Settled;
            return found_;
        }
    }
    if (head != KeptHeaderRead::Whole || !Judged(copy)) {
        ::close(copy);
        if (head == KeptHeaderRead::Whole)
            found_.note = NotUsed(distrust);
        found_.kind = head == KeptHeaderRead::Whole ? KeptCopyFound::Settled : KeptCopyFound::None;
        return found_;
    }
    return NotItsSaveJudged(copy, distrust, std::nullopt);
}

KeptFileJudge& CopySettler::Judge()
{
    judge_ = std::make_unique<KeptFileJudge>(judging_, header_, now_.st_size, copyRead_);
    return *judge_;
}

OneCopy CopySettler::SettleLater(qint64 size, const std::optional<GridFileSeal>& seal)
{
    const int copy = judging_;
    judging_ = -1;
    const qint64 length = now_.st_size;
    const bool whole = judge_ && size == length && judge_->Added() == length;
    // A reading that ended early (a file found damaged) leaves the rest of
    // the file to read; one of another length (the file changed since it
    // was looked at), all of it.
    bool judged = false;
    if (judge_ && (size < 0 || size == length) && judge_->Added() <= length) {
        judged = ReadRange(target_, judge_->Added(), length - judge_->Added(),
                           [&](const char* data, qint64 n, qint64) { return judge_->Add(data, n); }) &&
                 judge_->Finish(target_, content_);
    } else {
        judged = JudgeKeptFile(target_, length, copy, header_, content_, copyRead_);
    }
    judge_.reset();
    if (!judged) {
        ::close(copy);
        found_.note = NotUsed(distrust_);
        return found_;
    }
    return NotItsSaveJudged(copy, distrust_, whole ? seal : std::nullopt);
}

// The first line of the note of a copy that is none of the file's saves'.
QString CopySettler::NotUsed(const QString& distrust) const
{
    return QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would leave, but was not "
                          "used: %3.")
        .arg(copyPath_, shown_, distrust);
}

// Of a copy that is none of the file's saves', judged: named, and left
// beside a file that its checksums and the file's own show torn, else set
// aside. `seal`: what the file's own checksum says, where it is known.
OneCopy CopySettler::NotItsSaveJudged(int copy, const QString& distrust, const std::optional<GridFileSeal>& known)
{
    found_.kind = KeptCopyFound::Settled;
    found_.note = NotUsed(distrust);
    if (content_.holds == KeptFileContent::Torn && content_.copyWhole) {
        const bool mayWrite = CopyOwnerCouldWrite(st_, target_, folder_);
        const GridFileSeal seal = known ? *known : GridFileSealOf(target_, 0, now_.st_size);
        if (seal == GridFileSeal::Differs || (mayWrite && seal != GridFileSeal::Matches)) {
            found_.torn = true;
            QString where = OldContentIn(copy);
            ::close(copy);
            where[0] = where[0].toUpper();
            found_.note += QLatin1Char('\n') + TornAs(shown_, now_.st_size, content_.newBytes) + QLatin1Char(' ') +
                           where + QLatin1Char('.');
            if (!mayWrite)
                found_.note += QStringLiteral("\nThe copy stays there. Its maker may not write the file now, so "
                                              "check that content before you keep it as the project.");
            return found_;
        }
    }
    ::close(copy);
    const QByteArray aside = SetAside(folder_, name_, copyName_);
    found_.note += QLatin1Char('\n') + (aside.isEmpty() ? NotSetAside(st_, errno)
                                                        : QStringLiteral("It was set aside as %1.")
                                                              .arg(PathBeside(shown_, aside)));
    return found_;
}

// A file written again since (another file of the name, a backup put
// back, another program's save): the copy is none of its; set aside, for
// what it holds may still be wanted.
OneCopy CopySettler::WrittenAgain(int copy)
{
    ::close(copy);
    const QByteArray aside = SetAside(folder_, name_, copyName_);
    const QString notAside = aside.isEmpty() ? QLatin1Char('\n') + NotSetAside(st_, errno) : QString();
    found_.kind = KeptCopyFound::Settled;
    found_.note = QStringLiteral("%1 is the copy of the old content of a file named %2, left by a save that was "
                                 "stopped before it ended; it was not used, %3.\n%4 holds neither that content, "
                                 "nor that save's new content, nor a part of each: it was written again since "
                                 "(by another program, from a backup, or as a new file of that name).")
                      .arg(copyPath_, QFileInfo(shown_).fileName(),
                           aside.isEmpty() ? QStringLiteral("and stays there")
                                           : QStringLiteral("and was set aside as %1").arg(PathBeside(shown_, aside)),
                           shown_) +
                  notAside;
    return found_;
}

// A torn file: its old content back, or, where this user may not write it
// (or writing failed), read from the copy, which stays.
OneCopy CopySettler::PutRight(int copy)
{
    const int error = writable_ ? (WriteBack(copy, target_, header_.oldSize, header_.pageBytes) ? 0 : errno) : EACCES;
    if (error == 0) {
        ::close(copy);
        DropCopy(folder_, copyName_);
        found_.kind = KeptCopyFound::PutBack;
        // The copy is gone: the box does not send anyone to it.
        found_.note = QStringLiteral("%1 was left incomplete by a save that was stopped before it ended. Its content "
                                     "from before that save, which that save had kept aside, has been put back.")
                          .arg(shown_);
        return found_;
    }
    found_.kind = KeptCopyFound::ReadFromCopy;
    found_.copy = copy;
    found_.size = header_.oldSize;
    found_.note = QStringLiteral("%1 was left incomplete by a save that was stopped before it ended, and cannot be put "
                                 "right here: %3. What was opened is its content from before that save, kept in %2, "
                                 "which stays there until someone who may write the file opens it.")
                      .arg(shown_, copyPath_, qt_error_string(error));
    return found_;
}

OneCopy CopySettler::Settle()
{
    // Only a file: a link, a named pipe or a folder under the name is no
    // copy, and is neither opened nor followed.
    if (::fstatat(folder_, copyName_.constData(), &st_, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st_.st_mode))
        return found_;
    const int copy = ::openat(folder_, copyName_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (copy < 0) {
        const int error = errno;
        if (error == ENOENT || error == ELOOP || !Distrusted(st_, target_, folder_).isEmpty())
            return found_;
        return Stays(-1, QStringLiteral("it cannot be read: %1").arg(qt_error_string(error)));
    }
    if (::fstat(copy, &st_) != 0 || !S_ISREG(st_.st_mode)) {
        ::close(copy);
        return found_;
    }
    QString unknown;
    const KeptHeaderRead head = ReadKeptCopyHeader(copy, header_, unknown, copyRead_);
    const int headError = errno;
    if (::fstat(target_, &now_) != 0)
        return Stays(copy, QStringLiteral("the file cannot be looked at: %1").arg(qt_error_string(errno)));
    if (const QString distrust = Distrusted(st_, target_, folder_); !distrust.isEmpty())
        return NotItsSave(copy, head, distrust);
    if (head == KeptHeaderRead::Failed)
        return Stays(copy, QStringLiteral("it cannot be read: %1").arg(qt_error_string(headError)));
    // Its header never became whole: the save had not yet begun to write
    // the file.
    if (head == KeptHeaderRead::NeverWhole)
        return Settled(copy);
    if (head == KeptHeaderRead::Unknown)
        return Stays(copy, unknown);
    if (!Judged(copy))
        return Stays(copy, why_);
    // Whole: the save had ended, or not yet begun to write the file.
    if (content_.holds == KeptFileContent::Old || content_.holds == KeptFileContent::New)
        return Settled(copy);
    if (header_.version == 1)
        return Stays(copy, QStringLiteral("it was made by an earlier version of the program, which did not record "
                                          "which file it was made for"));
    if (!header_.paged)
        return Stays(copy, QStringLiteral("it was made by an earlier version of the program, which did not record "
                                          "enough of the new content to tell a file it left incomplete from one "
                                          "written again since"));
    if (!content_.copyWhole)
        return Stays(copy, QStringLiteral("its content does not match its checksum"));
    // A file whole by the checksum it carries is no torn one, whatever
    // pages of it a copy describes.
    if (content_.holds == KeptFileContent::Other ||
        (content_.holds == KeptFileContent::Torn && WholeByItself(target_, now_.st_size)))
        return WrittenAgain(copy);
    return PutRight(copy);
}

} // namespace settling

using settling::CopySettler;
using settling::OneCopy;

QString KeptCopyOfTornFile(int target, qint64 size, const QString& path, qint64& oldSize)
{
    const QByteArray where = QFile::encodeName(QFileInfo(path).absolutePath());
    const int folder = ::open(where.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = folder >= 0 ? ::fdopendir(folder) : nullptr;
    if (!dir) {
        if (folder >= 0)
            ::close(folder);
        return QString();
    }
    static const QRegularExpression copyName(QStringLiteral("^\\..+\\.vorqel-kept(-[1-9])?\\z"));
    QString found;
    while (const dirent* entry = ::readdir(dir)) {
        if (!copyName.match(QFile::decodeName(entry->d_name)).hasMatch())
            continue;
        struct stat st;
        const int copy = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (copy < 0)
            continue;
        KeptCopyHeader header;
        if (::fstat(copy, &st) == 0 && st.st_nlink == 1 && CopyOwnerCouldWrite(st, target, folder) &&
            ShowsTorn(copy, st, target, size, header)) {
            found = QFile::decodeName(where + '/' + entry->d_name);
            oldSize = header.oldSize;
        }
        ::close(copy);
        if (!found.isEmpty())
            break;
    }
    ::closedir(dir);
    return found;
}

namespace {

// What settling each of a file's copies found, as one: the first copy to
// read from is kept, the others closed.
KeptCopyFound Gathered(std::vector<OneCopy>& ones)
{
    KeptCopyFound all;
    QStringList notes;
    for (OneCopy& one : ones) {
        if (!one.note.isEmpty())
            notes << one.note;
        if (one.copy >= 0) {
            if (all.copy < 0) {
                all.copy = one.copy;
                all.size = one.size;
            } else {
                ::close(one.copy);
            }
            one.copy = -1;
        }
        all.torn = all.torn || one.torn || one.kind == KeptCopyFound::Unreadable;
        all.kind = std::max(all.kind, one.kind);
    }
    all.note = notes.join(QLatin1Char('\n'));
    return all;
}

} // namespace

struct KeptCopiesLater::Held {
    std::vector<OneCopy> ones;
    std::vector<std::unique_ptr<CopySettler>> later;
};

KeptCopiesLater::KeptCopiesLater() = default;

KeptCopiesLater::~KeptCopiesLater() = default;

bool KeptCopiesLater::Empty() const
{
    return !held_ || std::none_of(held_->later.begin(), held_->later.end(), [](const auto& c) { return bool(c); });
}

void KeptCopiesLater::Begin()
{
    judges_.clear();
    if (!held_)
        return;
    for (const auto& settler : held_->later) {
        if (settler)
            judges_.push_back(&settler->Judge());
    }
}

void KeptCopiesLater::Add(const char* data, qint64 size)
{
    for (KeptFileJudge* judge : judges_)
        judge->Add(data, size);
}

KeptCopyFound KeptCopiesLater::Settle(qint64 size, const std::optional<GridFileSeal>& seal)
{
    judges_.clear();
    if (!held_)
        return KeptCopyFound();
    for (size_t i = 0; i < held_->later.size(); ++i) {
        if (held_->later[i]) {
            held_->ones[i] = held_->later[i]->SettleLater(size, seal);
            held_->later[i].reset();
        }
    }
    KeptCopyFound all = Gathered(held_->ones);
    held_.reset();
    return all;
}

KeptCopyFound SettleKeptCopy(int folder, const QByteArray& name, int target, bool writable, const QString& shown,
                             KeptCopiesLater* later)
{
    auto held = std::make_unique<KeptCopiesLater::Held>();
    for (int i = 0; i < kKeptCopyNames; ++i) {
        auto settler = std::make_unique<CopySettler>(folder, name, KeptCopyName(name, i), target, writable, shown,
                                                     later != nullptr);
        held->ones.push_back(settler->Settle());
        held->later.push_back(settler->Later() ? std::move(settler) : nullptr);
    }
    KeptCopyFound all = Gathered(held->ones);
    if (later)
        later->held_ = std::move(held);
    return all;
}

} // namespace vq
