// A save that writes into a file (a colleague's project) and is stopped at
// any of its steps, as a kill or a crash would stop it, leaves the next
// open a whole project: the old one or the new one, never a torn file, and
// nothing beside it. The stop is made by a step hook that throws out of the
// write, so that the files stay as they were at that step (its descriptors
// are dropped as the kill would drop them, the lock with them).
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/KeptCopyTestSupport.h"
#include "platform/files/TextProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vq {
namespace {

using test::Beside;
using test::CopyLength;
using test::FileBytes;
using test::Opened;
using test::PaddedHeader;
using test::SavedOver;
using test::Stays;
using test::Torn;
using test::TornProject;
using test::WithHeaderText;
using test::WriteFileBytes;
using test::WriteInPlaceStoppedAt;

// Each step, with new content shorter and longer than the old: what the
// next open finds (the old project or the new) and whether it says that
// it put the old content back. Stopped while the new content is only partly
// over the old (half of it, or all of a shorter one with the old tail
// behind), the file is torn and gets its old content back; stopped before
// the copy was complete, or once the file is whole, the file keeps what it
// holds.
TEST(KeptCopy, AWriteInPlaceStoppedAtAnyStepLeavesTheNextOpenAWholeProject)
{
    enum Found { Old, New };
    struct Case {
        int step;
        bool longer;
        Found found;
        bool putBack;
    };
    const Case cases[] = {
        {1, false, Old, false}, {2, false, Old, false}, {3, false, Old, false}, {4, false, Old, false},
        {5, false, Old, true},  {6, false, Old, true},  {7, false, New, false}, {8, false, New, false},
        {0, false, New, false}, {1, true, Old, false},  {4, true, Old, false},  {5, true, Old, true},
        {6, true, New, false},  {7, true, New, false},  {8, true, New, false},
    };
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray shorter = GridFileBytes(test::TextProject(2, 50), {});
    const QByteArray longer = GridFileBytes(test::TextProject(6, 80), {});
    ASSERT_LT(shorter.size(), old.size());
    ASSERT_GT(longer.size(), old.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << (c.longer ? ", longer" : ", shorter"));
        const QString dir = test::TempDir() + QStringLiteral("/stop-%1-%2").arg(c.step).arg(c.longer);
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/p.vqr";
        ASSERT_TRUE(WriteFileBytes(path, old));
        const QByteArray& written = c.longer ? longer : shorter;
        EXPECT_EQ(WriteInPlaceStoppedAt(dir, "p.vqr", written, c.step), c.step != 0);
        if (c.step >= 1 && c.step <= 4) {
            EXPECT_EQ(FileBytes(path), old) << "the file was written before its copy was complete";
        }

        GridStore read(500, 10000);
        QVariantMap extra;
        QString error;
        ReadCheck check;
        ASSERT_TRUE(GridReadFile(path, read, &extra, &error, nullptr, &check)) << error.toStdString();
        EXPECT_EQ(FileBytes(path), c.found == Old ? old : written);
        EXPECT_EQ(GridFileBytes(read, {}), c.found == Old ? old : written);
        if (c.putBack) {
            EXPECT_EQ(check.note, QStringLiteral("%1 was left incomplete by a save that was stopped before it ended. "
                                                 "Its content from before that save, which that save had kept aside, "
                                                 "has been put back.")
                                      .arg(path));
        } else {
            EXPECT_TRUE(check.note.isEmpty()) << check.note.toStdString();
        }
        EXPECT_EQ(Beside(dir, "p.vqr"), QStringList());
    }
}

// The open that puts the old content back over a torn file is stopped as
// well (killed, a crash) at each of its steps, where the save's new content
// was the longer, so that the torn file is longer than the old content and
// the old content's last page is a part of one: the next open still finds
// a torn file (pages of each, or whole pages of the old content alone) and
// puts the old content back, or finds it whole; never a file it cannot
// tell, whose copy it would set aside as another file's, leaving the
// project damaged.
TEST(KeptCopy, AnOpenPuttingTheOldContentBackStoppedAtAnyStepLeavesTheNextOpenTheOldProject)
{
    struct StoppedThere {};
    struct Case {
        const char* what;
        InPlaceStep stop;
        bool putBackNext;
    };
    const Case cases[] = {
        {"the old content's whole pages written back", InPlaceStep::PutBackPagesWritten, true},
        {"the file cut to those pages", InPlaceStep::PutBackCut, true},
        {"all of the old content written back, not yet synced", InPlaceStep::PutBackWritten, false},
    };
    const QByteArray longer = GridFileBytes(test::TextProject(6, 120), {});
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray old = GridFileBytes(test::TextProject(2, 150), {});
        ASSERT_NE(old.size() % 4096, 0);
        const QString dir = test::TempDir() + QStringLiteral("/put-back-stopped-%1").arg(index++);
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/p.vqr";
        ASSERT_TRUE(WriteFileBytes(path, old));
        ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", longer, int(InPlaceStep::NewHalfWritten) + 1));
        const QByteArray torn = FileBytes(path);
        ASSERT_GT(torn.size(), old.size());

        // The open that settles the copy, stopped at the step as a kill
        // stops it: the descriptors it holds are dropped.
        const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int target = ::openat(folder, "p.vqr", O_RDWR | O_CLOEXEC);
        ASSERT_EQ(::flock(target, LOCK_EX), 0);
        bool stopped = false;
        SetInPlaceStepHook([&](InPlaceStep step) {
            if (step == c.stop)
                throw StoppedThere{};
        });
        try {
            SettleKeptCopy(folder, "p.vqr", target, true, path);
        } catch (const StoppedThere&) {
            stopped = true;
        }
        SetInPlaceStepHook(nullptr);
        ::close(target);
        ::close(folder);
        ASSERT_TRUE(stopped);
        EXPECT_EQ(FileBytes(path) == old, !c.putBackNext);

        const auto [error, note] = Opened(path);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(note, c.putBackNext ? QStringLiteral("%1 was left incomplete by a save that was stopped before it "
                                                       "ended. Its content from before that save, which that save "
                                                       "had kept aside, has been put back.")
                                            .arg(path)
                                      : QString());
        EXPECT_EQ(Beside(dir, "p.vqr"), QStringList());
    }
}

// A reader who may not write the torn file is given the old content from
// the copy, which stays for someone who may; the next open by such a user
// puts it back. A save into the file settles the copy first, too.
TEST(KeptCopy, TheOldContentIsReadFromTheCopyWhereTheFileCannotBePutRight)
{
    const QString dir = test::TempDir() + "/read-from-copy";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/p.vqr";
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray shorter = GridFileBytes(test::TextProject(2, 50), {});
    ASSERT_TRUE(WriteFileBytes(path, old));
    ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", shorter, int(InPlaceStep::NewWritten) + 1));
    const QByteArray torn = FileBytes(path);
    ASSERT_NE(torn, old);

    const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int target = ::openat(folder, "p.vqr", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(target, LOCK_EX), 0);
    const KeptCopyFound found = SettleKeptCopy(folder, "p.vqr", target, false, path);
    EXPECT_EQ(found.kind, KeptCopyFound::ReadFromCopy);
    ASSERT_GE(found.copy, 0);
    QByteArray content(int(found.size), '\0');
    EXPECT_EQ(::pread(found.copy, content.data(), size_t(content.size()), kKeptCopyHeaderBytes), content.size());
    EXPECT_EQ(content, old);
    EXPECT_TRUE(found.note.startsWith(path + " was left incomplete by a save that was stopped before it ended, and "
                                             "cannot be put right here: Permission denied."))
        << found.note.toStdString();
    EXPECT_TRUE(found.note.contains(dir + "/.p.vqr.vorqel-kept"));
    ::close(found.copy);
    ::close(target);
    ::close(folder);
    EXPECT_EQ(FileBytes(path), torn);
    EXPECT_EQ(Beside(dir, "p.vqr"), QStringList{".p.vqr.vorqel-kept"});

    // A save of the file: the old content back first, then replaced.
    const QByteArray mine = GridFileBytes(test::TextProject(3, 10), {});
    ReplacingFile file(path);
    file.ExpectTarget(FileStamp::OfPath(path));
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write(mine.constData(), mine.size()));
    EXPECT_FALSE(file.Commit()) << "the torn file it expected has changed: its old content was put back";
    EXPECT_TRUE(file.TargetChanged());
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(Beside(dir, "p.vqr"), QStringList());
    EXPECT_TRUE(WriteWholeFile(path, mine));
    EXPECT_EQ(FileBytes(path), mine);
}

// A copy that a save left complete whose content then no longer matches its
// checksum (a disk that lost a block): it is not taken for the old content,
// and stays, named with the reason, beside the torn file, which is read as
// it is; no save is made over the file while it stays.
TEST(KeptCopy, ACopyThatDoesNotMatchItsChecksumStaysAndIsNamed)
{
    const QString dir = test::TempDir() + "/bad-copy";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/p.vqr";
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    ASSERT_TRUE(WriteFileBytes(path, old));
    ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", old, int(InPlaceStep::CopyComplete) + 1));
    const QString copy = dir + "/.p.vqr.vorqel-kept";
    QByteArray bytes = FileBytes(copy);
    ASSERT_EQ(bytes.size(), CopyLength(old, old));
    // A byte of the old content's last line.
    const qsizetype last = 256 + old.size() - 2;
    bytes[last] = bytes[last] == 'x' ? 'y' : 'x';
    ASSERT_TRUE(WriteFileBytes(copy, bytes));
    ASSERT_TRUE(WriteFileBytes(path, Torn(old)));

    const auto [error, note] = Opened(path);
    const QString named = Stays(path, copy, "its content does not match its checksum",
                                QStringLiteral("the content from before that save is the %1 bytes that follow the "
                                               "copy's first 256, as far as they were kept whole")
                                    .arg(old.size()));
    EXPECT_EQ(note, named);
    EXPECT_TRUE(error.endsWith(QLatin1Char('\n') + named)) << error.toStdString();
    EXPECT_EQ(FileBytes(path), Torn(old));
    EXPECT_EQ(FileBytes(copy), bytes);

    EXPECT_EQ(SavedOver(path, "mine"), named);
    EXPECT_EQ(FileBytes(path), Torn(old));
    EXPECT_EQ(FileBytes(copy), bytes);
}

// A whole copy whose old content cannot be read (an I/O error, as a failing
// disk gives): it stays, named with the system's reason, and the torn file
// is neither put right from it nor saved over.
TEST(KeptCopy, AnUnreadableWholeCopyStaysAndIsNamed)
{
    const TornProject p("unreadable-copy");
    const QString& path = p.path;
    const QString& copy = p.copy;
    // Past its header, the copy fails to be read.
    ReplacingFileSystemCalls().pread = [](int fd, void* data, size_t size, off_t offset) -> ssize_t {
        char link[64], target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n > 0 && offset >= kKeptCopyHeaderBytes &&
            std::string_view(target, size_t(n)).find(".vorqel-kept") != std::string_view::npos) {
            errno = EIO;
            return -1;
        }
        return ::pread(fd, data, size, offset);
    };
    const auto [error, note] = Opened(path);
    const QString saved = SavedOver(path, "mine");
    ResetReplacingFileCalls();
    const QString named = Stays(path, copy, "it cannot be read: Input/output error",
                                QStringLiteral("the content from before that save is the %1 bytes that follow the "
                                               "copy's first 256")
                                    .arg(p.old.size()));
    EXPECT_EQ(note, named);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(saved, named);
    EXPECT_EQ(FileBytes(path), p.torn);
    EXPECT_EQ(FileBytes(copy), p.kept);
    // Read again: the old content back.
    EXPECT_EQ(Opened(path).first, QString());
    EXPECT_EQ(FileBytes(path), p.old);
    EXPECT_FALSE(QFile::exists(copy));
}

// The box of a copy set aside beside `dir`/p.vqr, which holds other
// content than the copy's save left.
QString SetAsideBeside(const QString& dir)
{
    return QStringLiteral("%1/.p.vqr.vorqel-kept is the copy of the old content of a file named p.vqr, left by a "
                          "save that was stopped before it ended; it was not used, and was set aside as "
                          "%1/p.vqr.vorqel-set-aside.\n%1/p.vqr holds neither that content, nor that save's new "
                          "content, nor a part of each: it was written again since (by another program, from a "
                          "backup, or as a new file of that name).")
        .arg(dir);
}

// A copy left by a stopped save of a file that was then moved away, beside
// a new file of the same name: never put into the new file, by an open or
// a save; it is set aside, named, for the file it was made for.
TEST(KeptCopy, ACopyMadeForAnotherFileOfTheNameIsSetAsideNeverPutBack)
{
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray shorter = GridFileBytes(test::TextProject(2, 50), {});
    const QByteArray fresh = GridFileBytes(test::TextProject(3, 40), {});
    const QByteArray mine = GridFileBytes(test::TextProject(3, 41), {});
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "an open" : "a save");
        const QString dir = test::TempDir() + (open ? "/another-file-open" : "/another-file-save");
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/p.vqr";
        ASSERT_TRUE(WriteFileBytes(path, old));
        ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", shorter, int(InPlaceStep::NewHalfWritten) + 1));
        const QByteArray torn = FileBytes(path);
        const QByteArray kept = FileBytes(dir + "/.p.vqr.vorqel-kept");
        ASSERT_TRUE(QFile::rename(path, dir + "/archive.vqr"));
        ASSERT_TRUE(WriteWholeFile(path, fresh));

        const QString note = SetAsideBeside(dir);
        if (open) {
            const auto [error, told] = Opened(path);
            EXPECT_EQ(error, QString());
            EXPECT_EQ(told, note);
            EXPECT_EQ(FileBytes(path), fresh);
        } else {
            ReplacingFile file(path);
            file.ExpectTarget(FileStamp::OfPath(path));
            ASSERT_TRUE(file.Open());
            ASSERT_TRUE(file.Write(mine.constData(), mine.size()));
            EXPECT_TRUE(file.Commit()) << file.Reason().toStdString();
            EXPECT_EQ(file.Note(), note);
            EXPECT_EQ(FileBytes(path), mine);
        }
        EXPECT_EQ(FileBytes(dir + "/p.vqr.vorqel-set-aside"), kept);
        EXPECT_EQ(FileBytes(dir + "/archive.vqr"), torn);
        EXPECT_EQ(Beside(dir, "p.vqr"), (QStringList{"archive.vqr", "p.vqr.vorqel-set-aside"}));
    }
}

// How many bytes this program has read from files so far.
qint64 BytesReadSoFar()
{
    const QByteArray io = FileBytes(QStringLiteral("/proc/self/io"));
    const qsizetype at = io.indexOf("rchar: ");
    return at < 0 ? -1 : io.mid(at + 7, io.indexOf('\n', at) - at - 7).toLongLong();
}

// A copy that is none of the file's saves (here: it has another name) is
// judged against the file in the reading the open makes of it: the open
// reads the project once and the copy once, and says and does what it did
// when the copy was judged in a reading of its own.
TEST(KeptCopy, ACopyNotUsedIsJudgedInTheOpensOwnReadingOfTheFile)
{
    if (BytesReadSoFar() < 0)
        GTEST_SKIP() << "no count of the bytes read";
    const QString dir = test::TempDir() + "/judged-in-reading";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/p.vqr", copy = dir + "/.p.vqr.vorqel-kept";
    const QByteArray old = GridFileBytes(test::TextProject(20, 3000), {});
    const QByteArray written = GridFileBytes(test::TextProject(20, 3500), {});
    ASSERT_TRUE(WriteFileBytes(path, old));
    // Stopped once the new content is on the disk, before the copy went.
    ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", written, int(InPlaceStep::Synced) + 1));
    ASSERT_EQ(::link(QFile::encodeName(copy).constData(), QFile::encodeName(dir + "/q.vqr").constData()), 0);
    const qint64 copyBytes = QFileInfo(copy).size();

    const qint64 before = BytesReadSoFar();
    const auto [error, note] = Opened(path);
    const qint64 read = BytesReadSoFar() - before;
    EXPECT_EQ(error, QString());
    EXPECT_EQ(note, QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would leave, but "
                                   "was not used: it has 1 other hard link.\nIt was set aside as %3.")
                        .arg(copy, path, dir + "/p.vqr.vorqel-set-aside"));
    EXPECT_EQ(FileBytes(path), written);
    EXPECT_EQ(Beside(dir, "p.vqr"), (QStringList{"p.vqr.vorqel-set-aside", "q.vqr"}));
    // The project and the copy once each, and little besides (a second
    // reading of the project would be 2.3 MB more).
    EXPECT_GE(read, written.size() + copyBytes);
    EXPECT_LT(read, written.size() + copyBytes + written.size() / 4)
        << "project " << written.size() << " bytes, copy " << copyBytes;
}

// A copy with another name (a hard link a colleague made to a file of the
// owner's, with a valid header and checksum): neither put back, nor shown
// to a reader who may not write the file; named, and left.
TEST(KeptCopy, APlantedHardLinkIsNeverPutBackNorShown)
{
    const TornProject p("hard-link");
    const QString &dir = p.dir, &path = p.path, &copy = p.copy;
    ASSERT_TRUE(QFile::rename(copy, dir + "/q.vqr"));
    ASSERT_EQ(::link(QFile::encodeName(dir + "/q.vqr").constData(), QFile::encodeName(copy).constData()), 0);

    const QString named = QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would "
                                         "leave, but was not used: it has 1 other hard link.\n")
                              .arg(copy, path) +
                          p.TornLine();
    const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int target = ::openat(folder, "p.vqr", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(target, LOCK_EX), 0);
    const KeptCopyFound found = SettleKeptCopy(folder, "p.vqr", target, false, path);
    EXPECT_EQ(found.kind, KeptCopyFound::Settled);
    EXPECT_EQ(found.copy, -1);
    EXPECT_EQ(found.note, named);
    ::close(target);
    ::close(folder);

    const auto [error, note] = Opened(path);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(note, named);
    EXPECT_EQ(FileBytes(path), p.torn);
    EXPECT_TRUE(QFile::exists(copy));
}

// A header that claims more than any project can be (a sparse file of
// 20 GiB, which would take minutes to check), or more than the copy holds:
// refused at once, never put back; the copy stays, named.
TEST(KeptCopy, ACopyClaimingMoreThanItCanHoldIsRefusedAtOnce)
{
    const qint64 huge = qint64(20) << 30;
    for (const bool sparse : {true, false}) {
        SCOPED_TRACE(sparse ? "20 GiB, a sparse copy" : "more than the copy holds");
        const TornProject p(sparse ? "claims-huge" : "claims-more");
        const QString &path = p.path, &copy = p.copy;
        const qint64 claimed = sparse ? huge : p.old.size() + 1000;
        const QByteArray head = WithHeaderText(p.kept, "\nold " + QByteArray::number(p.old.size()) + ' ',
                                               "\nold " + QByteArray::number(claimed) + ' ')
                                    .left(256);
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(head), kKeptCopyHeaderBytes);
        if (sparse) {
            ASSERT_TRUE(f.resize(kKeptCopyHeaderBytes + huge));
        }
        f.close();

        const auto start = std::chrono::steady_clock::now();
        const auto [error, note] = Opened(path);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        const QString why = sparse ? QStringLiteral("its header gives a content of %1 bytes, more than the %2 a "
                                                    "project can be")
                                         .arg(huge)
                                         .arg(kGridFileMaxBytes)
                                   : QStringLiteral("it holds %1 bytes where its header gives %2")
                                         .arg(p.kept.size())
                                         .arg(p.kept.size() + 1000);
        EXPECT_EQ(note, Stays(path, copy, why, test::OpensFromCopy(p.old.size())));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(FileBytes(path), p.torn);
        EXPECT_TRUE(QFile::exists(copy));
    }
}

// A copy of the program's first version names no file: it is never put
// back (nothing proves it belongs to the file), and stays, named, beside a
// torn file; beside a file that holds its old or its new content it has
// nothing more to give and is removed.
TEST(KeptCopy, AnEarlierVersionsCopyIsNeverPutBack)
{
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray shorter = GridFileBytes(test::TextProject(2, 50), {});
    const QByteArray head =
        PaddedHeader("Vorqel kept copy 1\nold " + QByteArray::number(old.size()) + ' ' + test::Sha256Hex(old) +
                     "\nnew " + QByteArray::number(shorter.size()) + ' ' + test::Sha256Hex(shorter) + "\nend\n");
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "beside a whole file" : "beside a torn file");
        const QString dir = test::TempDir() + (whole ? "/first-version-whole" : "/first-version-torn");
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/p.vqr";
        const QString copy = dir + "/.p.vqr.vorqel-kept";
        ASSERT_TRUE(WriteFileBytes(path, whole ? shorter : Torn(old)));
        ASSERT_TRUE(WriteFileBytes(copy, head + old));
        const auto [error, note] = Opened(path);
        EXPECT_EQ(FileBytes(path), whole ? shorter : Torn(old));
        EXPECT_EQ(QFile::exists(copy), !whole);
        EXPECT_EQ(error.isEmpty(), whole);
        EXPECT_EQ(note, whole ? QString()
                              : Stays(path, copy,
                                      "it was made by an earlier version of the program, which did not record which "
                                      "file it was made for",
                                      QStringLiteral("the content from before that save is the %1 bytes that follow "
                                                     "the copy's first 256, which Open Project reads from the "
                                                     "copy as a project when the copy's name is typed into its "
                                                     "\"File name\" box (its list does not show the copy)")
                                          .arg(old.size())));
    }
}

// Another user's file, named pipe or folder under the copy's name (planted
// where anyone may make files): the save keeps the old content under the
// next free name, and the next open finds the copy there; what was planted
// is left as it was.
TEST(KeptCopy, ANameTakenByAnotherFileGivesTheCopyTheNextFreeName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a file of another user needs a superuser";
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray shorter = GridFileBytes(test::TextProject(2, 50), {});
    for (const char* kind : {"file", "pipe", "folder"}) {
        SCOPED_TRACE(kind);
        const QString dir = test::TempDir() + "/taken-" + kind;
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 01777), 0);
        const QString path = dir + "/p.vqr";
        ASSERT_TRUE(WriteFileBytes(path, old));
        const QByteArray planted = QFile::encodeName(dir + "/.p.vqr.vorqel-kept");
        if (kind == std::string("file")) {
            ASSERT_TRUE(WriteFileBytes(QFile::decodeName(planted), ""));
            ASSERT_EQ(::chown(planted.constData(), 4742, 4742), 0);
            ASSERT_EQ(::chmod(planted.constData(), 0600), 0);
        } else if (kind == std::string("pipe")) {
            ASSERT_EQ(::mkfifo(planted.constData(), 0644), 0);
        } else {
            ASSERT_EQ(::mkdir(planted.constData(), 0755), 0);
        }
        ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", shorter, int(InPlaceStep::NewHalfWritten) + 1));
        EXPECT_TRUE(QFile::exists(dir + "/.p.vqr.vorqel-kept-1"));
        const auto [error, note] = Opened(path);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(note, QStringLiteral("%1 was left incomplete by a save that was stopped before it ended. Its content "
                                       "from before that save, which that save had kept aside, has been put back.")
                            .arg(path));
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(Beside(dir, "p.vqr"), kind == std::string("folder") ? QStringList()
                                                                        : QStringList{".p.vqr.vorqel-kept"});
        EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(planted)));
        // A whole save goes through beside it too.
        EXPECT_FALSE(WriteInPlaceStoppedAt(dir, "p.vqr", shorter, 0));
        EXPECT_EQ(FileBytes(path), shorter);
    }
}

// In a folder where anyone may make files (sticky, as /tmp), a copy made by
// someone who may not write the file is not taken for one of its saves: the
// file is read as it is and the copy, beside a project its own checksums
// show torn, stays, named with where the earlier content lies and a word of
// caution. A copy of a member of the file's group, which may write it, is
// put back.
TEST(KeptCopy, AStrangersCopyInAStickyFolderIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a file of another user needs a superuser";
    constexpr uid_t kStranger = 4741;
    constexpr gid_t kGroup = 4841;
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray shorter = GridFileBytes(test::TextProject(2, 50), {});
    for (const bool member : {false, true}) {
        SCOPED_TRACE(member ? "a member of the file's group" : "a stranger");
        const QString dir = test::TempDir() + (member ? "/sticky-member" : "/sticky-stranger");
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 01777), 0);
        const QString path = dir + "/p.vqr";
        ASSERT_TRUE(WriteFileBytes(path, old));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, kGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), member ? 0664 : 0644), 0);
        ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", shorter, int(InPlaceStep::NewWritten) + 1));
        const QByteArray torn = FileBytes(path);
        const QString copy = dir + "/.p.vqr.vorqel-kept";
        ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), kStranger, member ? kGroup : kStranger), 0);

        GridStore read(500, 10000);
        QString error;
        ReadCheck check;
        EXPECT_EQ(GridReadFile(path, read, nullptr, &error, nullptr, &check), member);
        EXPECT_EQ(FileBytes(path), member ? old : torn);
        EXPECT_EQ(QFile::exists(copy), !member);
        EXPECT_FALSE(QFile::exists(dir + "/p.vqr.vorqel-set-aside"));
        EXPECT_EQ(check.note, member ? QStringLiteral("%1 was left incomplete by a save that was stopped before it "
                                                      "ended. Its content from before that save, which that save had "
                                                      "kept aside, has been put back.")
                                           .arg(path)
                                     : QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save "
                                                      "would leave, but was not used: it belongs to the user 4741, who "
                                                      "may not write the file.\n%2 itself may be incomplete: %3 of its "
                                                      "%4 bytes are that save's new content and the rest its old "
                                                      "content, as the copy's checksums show. %5.\nThe copy stays "
                                                      "there. Its maker may not write the file now, so check that "
                                                      "content before you keep it as the project.")
                                           .arg(copy, path)
                                           .arg(shorter.size())
                                           .arg(old.size())
                                           .arg(test::OpensFromCopy(old.size()).replace(0, 1, "T")));
    }
}

} // namespace
} // namespace vq
