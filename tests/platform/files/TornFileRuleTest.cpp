// The bounds of what is called a torn file, each where a file just inside
// or just outside it would be put right wrongly: a file cut shorter than
// both contents at a page, the new content whole with other bytes than the
// old page's rest after it, or with only the old content's last line
// breaks after it (the new content, kept); and the old content a failed
// save puts back
// from the copy it has just made, which is put back only where the copy
// still matches its checksum.
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/KeptCopyTestSupport.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/TextProject.h"
#include "platform/grid/GridStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vq {
namespace {

using test::Beside;
using test::FileBytes;
using test::Opened;
using test::TornProject;
using test::WriteFileBytes;
using test::WriteIntoTheFile;

// A file beside the copy of a save of shorter content (two or three pages)
// over a longer old one, each at a bound of what such a save leaves: put
// right (its old content back, the copy gone) or left as it is, the copy set
// aside as another file's.
TEST(TornFileRule, AFileIsTornOnlyWithinEachBoundOfWhatAStoppedSaveLeaves)
{
    struct Case {
        const char* what;
        std::function<QByteArray(const TornProject& p)> file;
        bool putBack;
    };
    const Case cases[] = {
        // Its one page the new content's, shorter than both contents: a
        // save leaves no file shorter than the shorter content.
        {"the torn file cut at its first page (another program's truncation)",
         [](const TornProject& p) { return p.torn.left(4096); }, false},
        // Whole pages of the old content alone are what putting it back
        // over a longer file leaves where it is stopped once it cut the
        // file; nothing of them is written over.
        {"the old content's first page alone", [](const TornProject& p) { return p.old.left(4096); }, true},
        // The new content's last page is a part of one: a save stopped
        // before it cut the file leaves the old page's rest after it.
        {"the new content, the rest of the old page after it (stopped before the cut)",
         [](const TornProject& p) {
             const qsizetype rest = 4096 - p.shorter.size() % 4096;
             return p.shorter + p.old.mid(p.shorter.size(), rest);
         },
         true},
        {"the new content, a line break after it (another program added it)",
         [](const TornProject& p) {
             EXPECT_NE(p.old.mid(p.shorter.size(), 1), "\n");
             return p.shorter + "\n";
         },
         false},
        {"the new content, the old page's rest after it with one byte changed",
         [](const TornProject& p) {
             const qsizetype rest = 4096 - p.shorter.size() % 4096;
             QByteArray other = p.old.mid(p.shorter.size(), rest);
             other[rest / 2] = other[rest / 2] == 'q' ? 'r' : 'q';
             return p.shorter + other;
         },
         false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TornProject p(QStringLiteral("torn-rule-%1").arg(index++));
        ASSERT_NE(p.shorter.size() % 4096, 0);
        const QByteArray file = c.file(p);
        ASSERT_GT(file.size(), 0);
        WriteIntoTheFile(p.path, file);
        const QByteArray copyBefore = FileBytes(p.copy);
        const QString note = Opened(p.path).second;
        if (c.putBack) {
            EXPECT_EQ(note, p.PutBackNote());
            EXPECT_EQ(FileBytes(p.path), p.old);
            EXPECT_EQ(Beside(p.dir, "p.vqr"), QStringList());
        } else {
            EXPECT_EQ(note, p.SetAsideNote());
            EXPECT_EQ(FileBytes(p.path), file);
            EXPECT_EQ(Beside(p.dir, "p.vqr"), QStringList{"p.vqr.vorqel-set-aside"});
            EXPECT_EQ(FileBytes(p.dir + "/p.vqr.vorqel-set-aside"), copyBefore);
        }
    }
}

// A save of content a few bytes shorter, stopped once all of it was
// written and before the file was cut to its length, leaves the new
// content with the old content's last bytes after it. Where those are
// blanks and line breaks (the new content a line break shorter, or the old
// content ended with more than one), the file holds the new content whole:
// it keeps it, and the copy goes, with no box. Where they are more (the
// closing brace), the file is torn, and gets its old content back.
TEST(TornFileRule, TheNewContentWholeBeforeTheCutKeepsIt)
{
    const auto saved = [](const QString& first) {
        GridStore store = test::TextProject(4, 120);
        store.Modify(1, 1, [&](GridCell& c) { GridAssignText(c, 0, first); });
        return GridFileBytes(store, {});
    };
    const QByteArray save = saved(QStringLiteral("value 00001-001 xx"));
    struct Case {
        const char* what;
        QByteArray old, written;
        bool kept; // else put back
    };
    const Case cases[] = {
        {"one byte shorter: the old content's last line break after it", save,
         saved(QStringLiteral("value 00001-001 x")), true},
        {"three bytes shorter, the old content ending in three line breaks", save + "\n\n",
         saved(QStringLiteral("value 00001-001 x")), true},
        {"one byte shorter, the old content ending in CR LF", save.chopped(1) + "\r\n", save, true},
        {"two bytes shorter: the old content's closing brace and line break after it", save,
         saved(QStringLiteral("value 00001-001 ")), false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.written.size(), c.old.size());
        const QString dir = test::TempDir() + QStringLiteral("/before-cut-%1").arg(index++);
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/p.vqr";
        ASSERT_TRUE(WriteFileBytes(path, c.old));
        ASSERT_TRUE(test::WriteInPlaceStoppedAt(dir, "p.vqr", c.written, int(InPlaceStep::NewWritten) + 1));
        const QByteArray left = c.written + c.old.mid(c.written.size());
        ASSERT_EQ(FileBytes(path), left);
        const auto [error, note] = Opened(path);
        EXPECT_EQ(error, QString());
        if (c.kept) {
            EXPECT_EQ(note, QString());
            EXPECT_EQ(FileBytes(path), left);
        } else {
            EXPECT_EQ(note, QStringLiteral("%1 was left incomplete by a save that was stopped before it ended. Its "
                                           "content from before that save, which that save had kept aside, has been "
                                           "put back.")
                                .arg(path));
            EXPECT_EQ(FileBytes(path), c.old);
        }
        EXPECT_EQ(Beside(dir, "p.vqr"), QStringList());
    }
}

// Every step a save of new content from three bytes shorter to three
// longer than the old may be stopped at, the old content's length at a
// page's edge and a byte to either side: the next open leaves the old
// content or the new (the new one with, at most, the old content's last
// blanks and line breaks after it), no copy beside it, and never says the
// file was written again since.
TEST(TornFileRule, EveryStopNearAPageEdgeLeavesTheOldOrTheNewContent)
{
    // A project of exactly `size` bytes whose first cell holds `letter`s.
    const auto project = [](qsizetype size, char letter) {
        const auto bytes = [&](int length) {
            GridStore store = test::TextProject(4, 40);
            store.Modify(1, 1, [&](GridCell& c) { GridAssignText(c, 0, QString(length, QLatin1Char(letter))); });
            return GridFileBytes(store, {});
        };
        const qsizetype base = bytes(1).size() - 1;
        const QByteArray made = bytes(int(size - base));
        EXPECT_EQ(made.size(), size);
        return made;
    };
    const auto blank = [](const QByteArray& bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == ' ' || b == '\n' || b == '\r' || b == '\t'; });
    };
    int index = 0;
    for (const qsizetype oldSize : {4 * 4096 - 1, 4 * 4096, 4 * 4096 + 1}) {
        const QByteArray old = project(oldSize, 'o');
        for (int change = -3; change <= 3; ++change) {
            const QByteArray written = project(oldSize + change, 'n');
            for (int stop = 1; stop <= kInPlaceSteps; ++stop) {
                SCOPED_TRACE(QStringLiteral("old %1 bytes, new %2, stopped at step %3")
                                 .arg(oldSize)
                                 .arg(written.size())
                                 .arg(stop)
                                 .toStdString());
                const QString dir = test::TempDir() + QStringLiteral("/every-stop-%1").arg(index++);
                QDir(dir).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(dir));
                const QString path = dir + "/p.vqr";
                ASSERT_TRUE(WriteFileBytes(path, old));
                ASSERT_TRUE(test::WriteInPlaceStoppedAt(dir, "p.vqr", written, stop));
                const auto [error, note] = Opened(path);
                EXPECT_EQ(error, QString());
                EXPECT_FALSE(note.contains(QStringLiteral("written again since"))) << note.toStdString();
                const QByteArray now = FileBytes(path);
                EXPECT_TRUE(now == old || (now.startsWith(written) && blank(now.mid(written.size()))))
                    << now.size() << " bytes";
                EXPECT_EQ(Beside(dir, "p.vqr"), QStringList());
                QDir(dir).removeRecursively();
            }
        }
    }
}

// The copy the save made, damaged once it was made, as a disk that loses a
// block damages it; set by the step hook.
QString gCopyToDamage;
// Writes into the project fail (a full disk) once the copy was damaged.
int gProject = -1;
bool gDiskFull = false;

ssize_t WriteUntilFull(int fd, const void* data, size_t size, off_t offset)
{
    if (gDiskFull && fd == gProject) {
        errno = ENOSPC;
        return -1;
    }
    return ::pwrite(fd, data, size, offset);
}

// A save into a colleague's file whose disk fills half-way through the new
// content: the old content goes back from the copy the save made, and the
// copy goes, where the copy still matches its checksum; where it was
// damaged in between, nothing is written over the file from it, and it
// stays, named in the save's reason and at the next open.
TEST(TornFileRule, AFailedSavePutsBackOnlyACopyThatMatchesItsChecksum)
{
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "the copy damaged" : "the copy as made");
        const QString dir = test::TempDir() + QStringLiteral("/failed-save-%1").arg(int(damaged));
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        const QByteArray old = GridFileBytes(test::TextProject(4, 120), {});
        const QByteArray shorter = GridFileBytes(test::TextProject(2, 150), {});
        ASSERT_TRUE(WriteFileBytes(dir + "/p.vqr", old));
        const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int target = ::openat(folder, "p.vqr", O_RDWR | O_CLOEXEC);
        const int from = ::memfd_create("new", MFD_CLOEXEC);
        ASSERT_TRUE(folder >= 0 && target >= 0 && from >= 0);
        ASSERT_EQ(::write(from, shorter.constData(), size_t(shorter.size())), shorter.size());
        ASSERT_EQ(::flock(target, LOCK_EX), 0);
        gProject = target;
        gDiskFull = false;
        const QString copy = dir + "/.p.vqr.vorqel-kept";
        QByteArray copyDamaged;
        SetInPlaceStepHook([&](InPlaceStep step) {
            if (step != InPlaceStep::NewHalfWritten)
                return;
            if (damaged) {
                copyDamaged = FileBytes(copy);
                copyDamaged[256 + 100] = copyDamaged[256 + 100] == '1' ? '2' : '1';
                QFile f(copy);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_EQ(f.write(copyDamaged), copyDamaged.size());
            }
            gDiskFull = true;
        });
        ReplacingFileCalls calls = ReplacingFileSystemCalls();
        calls.pwrite = WriteUntilFull;
        QString reason;
        EXPECT_FALSE(WriteInPlace(folder, "p.vqr", target, from, shorter.size(), calls, reason));
        SetInPlaceStepHook(nullptr);
        gProject = -1;
        ::close(from);
        ::close(target);
        ::close(folder);
        const QString full = qt_error_string(ENOSPC);
        if (!damaged) {
            EXPECT_EQ(reason, full);
            EXPECT_EQ(FileBytes(dir + "/p.vqr"), old);
            EXPECT_EQ(Beside(dir, "p.vqr"), QStringList());
            continue;
        }
        EXPECT_EQ(reason, full + "; its old content is kept in .p.vqr.vorqel-kept");
        // As the save left it: the new content's first page over the old.
        EXPECT_EQ(FileBytes(dir + "/p.vqr"), shorter.left(4096) + old.mid(4096));
        EXPECT_EQ(FileBytes(copy), copyDamaged);
        EXPECT_TRUE(Opened(dir + "/p.vqr").second.contains(copy + ", cannot be used: its content does not match its "
                                                                  "checksum. The copy stays there."));
        EXPECT_EQ(FileBytes(copy), copyDamaged);
    }
}

} // namespace
} // namespace vq
