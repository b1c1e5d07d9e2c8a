// Every save and export writes through one file that replaces its target
// only when all of it is on the disk: a write, sync, close or rename that
// fails (a full disk, a failing device, a quota reached at close) leaves the
// old file byte for byte and nothing else in its folder, and says why in the
// system's words. The failures are made by replacing the system calls, so
// that each step is tested on any machine; FullDiskTest.cpp checks the same
// on a real full file system. Temporary files left by a killed program are
// removed by the next save into their folder, and only those.
#include "platform/files/ExcelWrite.h"
#include "platform/files/GridFile.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/TextProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

namespace vq {
namespace {

using test::FileBytes;

// The failure one test plants: which call fails, from its how-manyth time
// on, with which error; `partial`: that time writes half of what it was
// given (a short write) and only the next fails.
enum class FailingCall { Write, Sync, Close, Rename };
struct PlantedFault {
    const char* what;
    FailingCall call;
    int nth; // 1 = the first; 0 = the last write (counted in a dry run)
    int error;
    bool partial = false;
    bool zero = false; // the write returns 0 (no room, no error)
};

PlantedFault g_fault;
int g_calls = 0;

ssize_t FaultyPwrite(int fd, const void* data, size_t size, off_t offset)
{
    if (g_fault.call == FailingCall::Write && ++g_calls >= g_fault.nth) {
        if (g_fault.partial && g_calls == g_fault.nth && size > 1)
            return ::pwrite(fd, data, size / 2, offset);
        if (g_fault.zero)
            return 0;
        errno = g_fault.error;
        return -1;
    }
    return ::pwrite(fd, data, size, offset);
}

int FaultySync(int fd)
{
    if (g_fault.call == FailingCall::Sync) {
        errno = g_fault.error;
        return -1;
    }
    return ::fsync(fd);
}

int FaultyClose(int fd)
{
    ::close(fd);
    if (g_fault.call == FailingCall::Close) {
        errno = g_fault.error;
        return -1;
    }
    return 0;
}

int FaultyRename(int folder, const char* from, const char* to)
{
    if (g_fault.call == FailingCall::Rename) {
        errno = g_fault.error;
        return -1;
    }
    return ::renameat(folder, from, folder, to);
}

int g_countedWrites = 0;
ssize_t CountingPwrite(int fd, const void* data, size_t size, off_t offset)
{
    ++g_countedWrites;
    return ::pwrite(fd, data, size, offset);
}

int NoUnnamedFiles(int, int, mode_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

// The system's calls as the test wants them, restored at its end; with
// `named`, the file system is one without unnamed temporary files.
class PlantedCalls {
public:
    PlantedCalls(bool named, const PlantedFault* fault)
    {
        ReplacingFileCalls& calls = ReplacingFileSystemCalls();
        if (named)
            calls.openUnnamed = NoUnnamedFiles;
        if (fault) {
            g_fault = *fault;
            g_calls = 0;
            calls.pwrite = FaultyPwrite;
            calls.fsync = FaultySync;
            calls.close = FaultyClose;
            calls.rename = FaultyRename;
        }
    }
    ~PlantedCalls() { ResetReplacingFileCalls(); }
    PlantedCalls(const PlantedCalls&) = delete;
    PlantedCalls& operator=(const PlantedCalls&) = delete;
};

QStringList FilesBesideTheTarget(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The faults of the table; the last write is found by counting first.
const PlantedFault kFaults[] = {
    {"the first write finds the disk full", FailingCall::Write, 1, ENOSPC},
    {"the last, small write finds the disk full", FailingCall::Write, 0, ENOSPC},
    {"the last write is cut short, then the disk is full", FailingCall::Write, 0, ENOSPC, true},
    {"a write takes nothing", FailingCall::Write, 0, 0, false, true},
    {"the sync fails", FailingCall::Sync, 1, EIO},
    {"the close reports a quota reached", FailingCall::Close, 1, EDQUOT},
    {"the rename fails", FailingCall::Rename, 1, EIO},
};

QString Words(int error) { return qt_error_string(error == 0 ? ENOSPC : error); }

// The cells of a table, which fail as the test says: `throwOnPass` 2
// throws in the writing pass (after the check of every cell).
class ThrowingCells : public ExcelCellSource {
public:
    explicit ThrowingCells(int throwOnPass) : throwOnPass_(throwOnPass) {}
    void Rewind() override
    {
        ++pass_;
        next_ = 0;
    }
    bool Next(ExcelCell& cell) override
    {
        if (next_ >= 3000)
            return false;
        if (pass_ == throwOnPass_ && next_ == 1500)
            throw std::logic_error("a fault of the cells");
        cell = ExcelCell{};
        cell.col = next_ % 30 + 1;
        cell.row = next_ / 30 + 1;
        cell.isNumber = true;
        cell.number = next_ * 0.25;
        ++next_;
        return true;
    }
    double Reached() const override { return next_ / 3000.0; }

private:
    int throwOnPass_;
    int pass_ = 0;
    int next_ = 0;
};

// Writes `file` in `dir` (holding the old file) once to count its writes,
// then once for each fault of the table: each fails with `reason` (%1 the
// path, %2 the system's words), the old file stays byte for byte and
// nothing is left beside it.
void ExpectEveryFaultKeepsTheOldFile(bool named, const QString& dir, const QString& file, const char* reason,
                                     const std::function<bool(const QString& path, QString* error)>& write)
{
    const QString path = dir + "/" + file;
    const QByteArray before = FileBytes(path);
    int writes = 0;
    {
        PlantedCalls planted(named, nullptr);
        ReplacingFileSystemCalls().pwrite = CountingPwrite;
        g_countedWrites = 0;
        ASSERT_TRUE(write(dir + "/count." + QFileInfo(file).suffix(), nullptr));
        writes = g_countedWrites;
        QFile::remove(dir + "/count." + QFileInfo(file).suffix());
    }
    ASSERT_GE(writes, 2) << "the file is written in more than one piece";

    for (PlantedFault fault : kFaults) {
        SCOPED_TRACE(fault.what);
        if (fault.nth == 0)
            fault.nth = writes;
        QString error;
        bool written = true;
        {
            PlantedCalls planted(named, &fault);
            written = write(path, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), QString::fromLatin1(reason).arg(path, Words(fault.error)).toStdString());
        EXPECT_TRUE(FileBytes(path) == before) << "the file changed";
        EXPECT_EQ(FilesBesideTheTarget(dir), QStringList{file});
    }
}

class ReplacingFileFaults : public ::testing::TestWithParam<bool> {};

TEST_P(ReplacingFileFaults, AFailedProjectSaveKeepsTheOldFileAndSaysWhy)
{
    const bool named = GetParam();
    const GridStore project = test::TextProject(60, 1985);
    const QString dir = test::TempDir() + (named ? "/grid-named" : "/grid-unnamed");
    QDir().mkpath(dir);
    const QString path = dir + "/project.vqr";
    GridStore old(500, 10000);
    old.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("OLD")); });
    ASSERT_TRUE(GridWriteFile(old, path, {{"projectNote", "old"}}, nullptr));
    ExpectEveryFaultKeepsTheOldFile(named, dir, "project.vqr", "The file %1 could not be saved: %2",
                                    [&](const QString& to, QString* error) {
                                        return GridWriteFile(project, to, {}, error);
                                    });
    // And without a fault, the save replaces the file.
    PlantedCalls planted(named, nullptr);
    QString error;
    ASSERT_TRUE(GridWriteFile(project, path, {}, &error)) << error.toStdString();
    EXPECT_TRUE(FileBytes(path) == GridFileBytes(project, {})) << "the file changed";
    EXPECT_EQ(FilesBesideTheTarget(dir), QStringList{"project.vqr"});
}

TEST_P(ReplacingFileFaults, AFailedExportKeepsTheOldFileAndSaysWhy)
{
    const bool named = GetParam();
    const QString dir = test::TempDir() + (named ? "/xlsx-named" : "/xlsx-unnamed");
    QDir().mkpath(dir);
    ExcelSheet old;
    old.SetText(1, 1, QStringLiteral("old"));
    ASSERT_TRUE(WriteExcelSheet(dir + "/sheet.xlsx", old, QStringLiteral("Sheet 1")));
    ExpectEveryFaultKeepsTheOldFile(named, dir, "sheet.xlsx", "The file %1 cannot be written: %2",
                                    [](const QString& to, QString* error) {
                                        ThrowingCells cells(0);
                                        return WriteExcelCells(to, cells, QStringLiteral("Sheet 1"), error);
                                    });
}

INSTANTIATE_TEST_SUITE_P(UnnamedAndNamedTemporaries, ReplacingFileFaults, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Named" : "Unnamed");
                         });

// A fault of the program in the middle of the packing stays that fault: it
// is not turned into a failure of the file (or "out of memory") by the
// packing library between.
TEST(ReplacingFile, AProgramFaultWhilePackingReachesTheCaller)
{
    const QString dir = test::TempDir() + "/fault";
    QDir().mkpath(dir);
    const QString path = dir + "/sheet.xlsx";
    ExcelSheet old;
    old.SetText(1, 1, QStringLiteral("old"));
    ASSERT_TRUE(WriteExcelSheet(path, old, QStringLiteral("Sheet 1")));
    const QByteArray before = FileBytes(path);
    ThrowingCells cells(2);
    EXPECT_THROW(WriteExcelCells(path, cells, QStringLiteral("Sheet 1")), std::logic_error);
    EXPECT_TRUE(FileBytes(path) == before) << "the file changed";
    EXPECT_EQ(FilesBesideTheTarget(dir), QStringList{"sheet.xlsx"});
}

// The replaced file keeps its permissions; a new one gets those the
// user's mask gives; a link stays a link and its target is replaced.
TEST(ReplacingFile, KeepsPermissionsAndLinks)
{
    const QString dir = test::TempDir() + "/modes";
    QDir().mkpath(dir);
    GridStore store(10, 10);
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("x")); });

    const QString kept = dir + "/kept.vqr";
    ASSERT_TRUE(GridWriteFile(store, kept, {}, nullptr));
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    ASSERT_TRUE(GridWriteFile(store, kept, {{"again", 1}}, nullptr));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const mode_t mask = ::umask(022);
    ASSERT_TRUE(GridWriteFile(store, dir + "/new.vqr", {}, nullptr));
    ASSERT_TRUE(WriteExcelSheet(dir + "/new.xlsx", ExcelSheet{}, QStringLiteral("Sheet 1")));
    ::umask(mask);
    for (const char* name : {"/new.vqr", "/new.xlsx"}) {
        ASSERT_EQ(::stat(QFile::encodeName(dir + name).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u) << name;
    }

    const QString target = dir + "/target.vqr";
    const QString link = dir + "/link.vqr";
    ASSERT_TRUE(GridWriteFile(store, target, {}, nullptr));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(GridWriteFile(store, link, {{"through", "link"}}, nullptr));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(FileBytes(target) == GridFileBytes(store, {{"through", "link"}})) << "the file changed";
}

// A target whose name takes nearly all the 255 bytes a name may have (80
// characters of three bytes) is saved through a temporary file of a
// shorter name, also where that file must be named.
TEST(ReplacingFile, ATargetOfTheLongestNameIsSaved)
{
    const QString dir = test::TempDir() + "/long";
    QDir().mkpath(dir);
    const QString path = dir + "/" + QString(80, QChar(0x4E2D)) + ".vqr";
    GridStore store(10, 10);
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("x")); });
    for (const bool named : {false, true}) {
        PlantedCalls planted(named, nullptr);
        QString error;
        EXPECT_TRUE(GridWriteFile(store, path, {{"named", named}}, &error)) << error.toStdString();
        EXPECT_TRUE(FileBytes(path) == GridFileBytes(store, {{"named", named}})) << "the file changed";
        EXPECT_EQ(FilesBesideTheTarget(dir).size(), 1);
    }
}

// The number of a process that has ended (0 where none could be made).
qint64 EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    if (child < 0 || ::waitpid(child, nullptr, 0) != child)
        return 0;
    return child;
}

// The files a killed save or export left: removed by the next save into
// that folder when they are certainly this program's and no longer
// written; every other file stays.
TEST(ReplacingFile, TheNextSaveRemovesOnlyStaleTemporaries)
{
    const QString dir = test::TempDir() + "/stale";
    QDir().mkpath(dir);
    const qint64 deadPid = EndedProcess();
    ASSERT_GT(deadPid, 0);
    const QString ours = QFileInfo(TemporaryFileName(dir + "/p.xlsx")).fileName();
    // ".p.xlsx.vorqel-HOST-PID-XXXXXX": the parts to vary.
    const QStringList parts = ours.split(QLatin1Char('-'));
    ASSERT_EQ(parts.size(), 4) << ours.toStdString();
    const QString host = parts[1];
    const QString otherHost = host == "00000000" ? "11111111" : "00000000";
    auto name = [&](const QString& h, qint64 pid, const char* tail) {
        return QStringLiteral(".p.xlsx.vorqel-%1-%2-%3").arg(h).arg(pid).arg(QLatin1String(tail));
    };
    struct Case {
        QString file;
        bool removed;
        bool old = false; // last written two days ago
        bool link = false;
    };
    const Case cases[] = {
        {name(host, deadPid, "aB3dE9"), true},
        {name(host, ::getpid(), "aB3dE9"), false},            // being written by this program
        {name(otherHost, deadPid, "aB3dE9"), false},          // another machine's, fresh
        {name(otherHost, deadPid, "Zz0Zz0"), true, true},     // another machine's, untouched for days
        {name(host, ::getpid(), "Zz0Zz1"), true, true},       // untouched for days
        {name(host, deadPid, "aB3dE9") + "x", false},         // not this program's name
        {name(host, deadPid, "aB3dE9") + "\n", false},        // nor with a line feed after it
        {name(host, deadPid, "aB3dE9") + "\nx", false},
        {".p.xlsx.aB3dE9", false},                            // not this program's name
        {name(host, deadPid, "Lnk000"), false, false, true},  // a link, not a file
        {"p.xlsx", false},
    };
    for (const Case& c : cases) {
        const QString path = dir + "/" + c.file;
        if (c.link) {
            ASSERT_TRUE(QFile::link(dir + "/p.xlsx", path));
            continue;
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
        f.close();
        if (c.old) {
            const time_t twoDaysAgo = ::time(nullptr) - 2 * 24 * 60 * 60;
            struct utimbuf times{twoDaysAgo, twoDaysAgo};
            ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
        }
    }
    ASSERT_TRUE(WriteExcelSheet(dir + "/other.xlsx", ExcelSheet{}, QStringLiteral("Sheet 1")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(QFileInfo(dir + "/" + c.file).isSymLink() || QFileInfo::exists(dir + "/" + c.file), !c.removed);
    }
}

// A cleanup asked for the temporaries of one name looks at no others.
TEST(ReplacingFile, ACleanupOfOneNameLeavesTheTemporariesOfOthers)
{
    const QString dir = test::TempDir() + "/stale-of-one";
    QDir().mkpath(dir);
    const qint64 child = EndedProcess();
    ASSERT_GT(child, 0);
    const QString host = QFileInfo(TemporaryFileName(dir + "/w.xlsx")).fileName().split(QLatin1Char('-'))[1];
    const QString workbook = QStringLiteral(".workbook.xlsx.vorqel-%1-%2-aB3dE9").arg(host).arg(child);
    const QString other = QStringLiteral(".data.vqr.vorqel-%1-%2-aB3dE9").arg(host).arg(child);
    for (const QString& name : {workbook, other}) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(RemoveStaleTemporaries(dir, QStringLiteral("workbook.xlsx")), 1);
    EXPECT_FALSE(QFileInfo::exists(dir + "/" + workbook));
    EXPECT_TRUE(QFileInfo::exists(dir + "/" + other));
}

// What the old file had besides its bytes stays with the saved file: its
// group (the test's user belongs to it), its extended attributes and its
// ACL, each read back from the saved file.
TEST(ReplacingFile, ASaveKeepsTheGroupTheAttributesAndTheAcl)
{
    const QString dir = test::TempDir() + "/keeps";
    QDir().mkpath(dir);
    const QString path = dir + "/team.vqr";
    const QByteArray file = QFile::encodeName(path);
    GridStore store(10, 10);
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("x")); });
    ASSERT_TRUE(GridWriteFile(store, path, {}, nullptr));
    ASSERT_EQ(::chmod(file.constData(), 0660), 0);

    // A group other than the user's own: any group for a superuser, else
    // one of the user's other groups.
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        group = ::getegid() == 1234 ? 1235 : 1234;
    } else {
        gid_t groups[64];
        const int n = ::getgroups(64, groups);
        for (int i = 0; i < n; ++i) {
            if (groups[i] != ::getegid())
                group = groups[i];
        }
    }
    const bool otherGroup = group != ::getegid();
    if (otherGroup) {
        ASSERT_EQ(::chown(file.constData(), static_cast<uid_t>(-1), group), 0);
    }

    const QByteArray note = "shared with the lab";
    const bool attributes = ::setxattr(file.constData(), "user.note", note.constData(), size_t(note.size()), 0) == 0;
    // user::rw- user:4321:rw- group::rw- mask::rw- other::---
    QByteArray acl;
    const auto entry = [&acl](quint16 tag, quint16 perm, quint32 id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&perm), 2);
        acl.append(reinterpret_cast<const char*>(&id), 4);
    };
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), 4);
    entry(0x01, 6, 0xFFFFFFFF);
    entry(0x02, 6, 4321);
    entry(0x04, 6, 0xFFFFFFFF);
    entry(0x10, 6, 0xFFFFFFFF);
    entry(0x20, 0, 0xFFFFFFFF);
    const bool hasAcl =
        ::setxattr(file.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) == 0;
    if (!otherGroup && !attributes && !hasAcl)
        GTEST_SKIP() << "no second group, no extended attributes and no ACL on " << dir.toStdString();

    ASSERT_TRUE(GridWriteFile(store, path, {{"again", 1}}, nullptr));
    EXPECT_TRUE(FileBytes(path) == GridFileBytes(store, {{"again", 1}})) << "not saved";
    struct stat st;
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    char value[256];
    if (attributes) {
        const ssize_t n = ::getxattr(file.constData(), "user.note", value, sizeof value);
        EXPECT_EQ(QByteArray(value, int(std::max<ssize_t>(n, 0))), note);
    }
    if (hasAcl) {
        const ssize_t n = ::getxattr(file.constData(), "system.posix_acl_access", value, sizeof value);
        EXPECT_EQ(QByteArray(value, int(std::max<ssize_t>(n, 0))), acl);
    }
}

// A file with another hard link is not replaced (the link would keep the
// old content, unseen); a link that loops is not replaced by a plain
// file. Each says why, and everything stays as it was.
TEST(ReplacingFile, HardLinksAndLoopingLinksAreRefusedWithTheReason)
{
    const QString dir = test::TempDir() + "/links";
    QDir().mkpath(dir);
    GridStore store(10, 10);
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("x")); });

    const QString linked = dir + "/linked.vqr";
    ASSERT_TRUE(GridWriteFile(store, linked, {}, nullptr));
    const QByteArray before = FileBytes(linked);
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(dir + "/other name.vqr").constData()), 0);
    QString error;
    EXPECT_FALSE(GridWriteFile(store, linked, {{"again", 1}}, &error));
    EXPECT_EQ(error.toStdString(), QStringLiteral("The file %1 could not be saved: It has 1 other hard link, which a "
                                                  "save would separate from it")
                                       .arg(linked)
                                       .toStdString());
    EXPECT_TRUE(FileBytes(linked) == before) << "the file changed";
    EXPECT_TRUE(FileBytes(dir + "/other name.vqr") == before) << "the link changed";

    const QString loop = dir + "/loop.vqr";
    ASSERT_TRUE(QFile::link(dir + "/loop2.vqr", loop));
    ASSERT_TRUE(QFile::link(loop, dir + "/loop2.vqr"));
    EXPECT_FALSE(GridWriteFile(store, loop, {}, &error));
    EXPECT_EQ(error.toStdString(),
              QStringLiteral("The file %1 could not be saved: %2").arg(loop, qt_error_string(ELOOP)).toStdString());
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
    EXPECT_TRUE(QFileInfo(dir + "/loop2.vqr").isSymLink());
    EXPECT_EQ(FilesBesideTheTarget(dir).size(), 4);
}

// The workbook the spreadsheet library writes first into the temporary
// folder is made there new, readable by the user only.
TEST(ReplacingFile, TheExportsTemporaryWorkbookIsTheUsersOnly)
{
    const QString tmp = test::TempDir() + "/export-tmp";
    QDir().mkpath(tmp);
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    struct Watching : ExcelCellSource {
        QString folder;
        QStringList names;
        mode_t mode = 0;
        bool seen = false;
        void Rewind() override
        {
            if (seen)
                return;
            seen = true;
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                names << name;
                struct stat st;
                if (::stat(QFile::encodeName(folder + "/" + name).constData(), &st) == 0)
                    mode = st.st_mode & 07777;
            }
        }
        bool Next(ExcelCell&) override { return false; }
        double Reached() const override { return 1; }
    } cells;
    cells.folder = tmp;
    const mode_t mask = ::umask(0);
    const bool written = WriteExcelCells(test::TempDir() + "/watched.xlsx", cells, QStringLiteral("Sheet 1"));
    ::umask(mask);
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
    ASSERT_TRUE(written);
    ASSERT_EQ(cells.names.size(), 1) << cells.names.join(' ').toStdString();
    EXPECT_TRUE(cells.names[0].startsWith(".workbook.xlsx.vorqel-")) << cells.names[0].toStdString();
    EXPECT_EQ(cells.mode, 0600u);
    EXPECT_TRUE(QDir(tmp).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
} // namespace vq
