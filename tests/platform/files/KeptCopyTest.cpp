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
#include "platform/files/TextProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vq {
namespace {

using test::FileBytes;
using test::WriteFileBytes;

struct Stopped {};

// The files of a folder but `name`.
QStringList Beside(const QString& dir, const QString& name)
{
    QStringList all = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    all.removeAll(name);
    return all;
}

// Writes `bytes` into `dir`/`name` in place, as a save of a colleague's
// file does (the file locked as the save locks it), stopped at step
// `stop` (1 to kInPlaceSteps; 0: not stopped). True when it was stopped.
bool WriteInPlaceStoppedAt(const QString& dir, const QByteArray& name, const QByteArray& bytes, int stop)
{
    const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int target = ::openat(folder, name.constData(), O_RDWR | O_CLOEXEC);
    const int from = ::memfd_create("new", MFD_CLOEXEC);
    EXPECT_TRUE(folder >= 0 && target >= 0 && from >= 0);
    EXPECT_EQ(::write(from, bytes.constData(), size_t(bytes.size())), bytes.size());
    EXPECT_EQ(::flock(target, LOCK_EX), 0);
    SetInPlaceStepHook([stop](InPlaceStep step) {
        if (int(step) + 1 == stop)
            throw Stopped{};
    });
    bool stopped = false;
    QString reason;
    try {
        EXPECT_TRUE(WriteInPlace(folder, name, target, from, bytes.size(), ReplacingFileSystemCalls(), reason))
            << reason.toStdString();
    } catch (const Stopped&) {
        stopped = true;
    }
    SetInPlaceStepHook(nullptr);
    ::close(from);
    ::close(target);
    ::close(folder);
    return stopped;
}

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
                                                 "Its content from before that save, kept in %2/.p.vqr.vorqel-kept, "
                                                 "has been put back.")
                                      .arg(path, dir));
        } else {
            EXPECT_TRUE(check.note.isEmpty()) << check.note.toStdString();
        }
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

// A copy that a save left complete, then cut short (a disk that lost its
// end): it is not taken for the old content, and the file is read as it
// is.
TEST(KeptCopy, ACopyThatDoesNotMatchItsChecksumIsNotTrusted)
{
    const QString dir = test::TempDir() + "/bad-copy";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/p.vqr";
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    ASSERT_TRUE(WriteFileBytes(path, old));
    ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", old, int(InPlaceStep::CopyComplete) + 1));
    const QString copy = dir + "/.p.vqr.vorqel-kept";
    QByteArray bytes = FileBytes(copy);
    ASSERT_EQ(bytes.size(), kKeptCopyHeaderBytes + old.size());
    bytes[bytes.size() - 2] = bytes[bytes.size() - 2] == 'x' ? 'y' : 'x';
    ASSERT_TRUE(WriteFileBytes(copy, bytes));
    ASSERT_TRUE(WriteFileBytes(path, "torn"));

    GridStore read(500, 10000);
    QString error;
    ReadCheck check;
    EXPECT_FALSE(GridReadFile(path, read, nullptr, &error, nullptr, &check));
    EXPECT_TRUE(check.note.isEmpty());
    EXPECT_EQ(FileBytes(path), QByteArray("torn"));
    EXPECT_EQ(Beside(dir, "p.vqr"), QStringList());
}

// In a folder where anyone may make files (sticky, as /tmp), a copy made by
// someone who could not have written the file is not taken for one of its
// saves: the file is read as it is and the copy left alone. A copy of a
// member of the file's group, which may write it, is.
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
        EXPECT_EQ(check.note.isEmpty(), !member);
    }
}

} // namespace
} // namespace vq
