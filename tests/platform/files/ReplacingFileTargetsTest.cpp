// What a save, an export or a picture replaces: through links, the file the
// system names (never one that the link's text names when read as text),
// the link kept and the name's bytes too; never a named pipe; a legal path
// however long; and the replaced file with exactly the permissions and ACL
// it had, whatever its folder gives new files. Each writer of the program
// is one row of the tables: the project's save, the workbook's export and a
// file written whole (plot pictures, PDF files).
#include "platform/files/ExcelWrite.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/GridFile.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "platform/files/ExcelTestSupport.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <tuple>
#include <utility>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vq {
namespace {

using test::FileBytes;

struct TargetWriter {
    const char* what;
    const char* suffix;
    // The message of a refusal of `path` for `reason`.
    std::function<QString(const QString& path, const QString& reason)> refusal;
    std::function<bool(const QString& path, QString* error)> write;
    QByteArray start; // how a file it wrote begins
};

GridStore OneCellProject()
{
    GridStore store(10, 10);
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("NEW")); });
    return store;
}

const std::vector<TargetWriter>& TargetWriters()
{
    static const std::vector<TargetWriter> writers = {
        {"save", "vqr",
         [](const QString& path, const QString& reason) {
             return QStringLiteral("The file %1 could not be saved: %2").arg(path, reason);
         },
         [](const QString& path, QString* error) { return GridWriteFile(OneCellProject(), path, {}, error); }, "{"},
        {"export", "xlsx",
         [](const QString& path, const QString& reason) {
             return QStringLiteral("The file %1 cannot be written: %2").arg(path, reason);
         },
         [](const QString& path, QString* error) {
             ExcelSheet sheet;
             sheet.SetText(1, 1, QStringLiteral("NEW"));
             return WriteExcelSheet(path, sheet, QStringLiteral("Sheet 1"), error);
         },
         "PK"},
        {"picture", "png", [](const QString&, const QString& reason) { return reason; },
         [](const QString& path, QString* error) { return WriteWholeFile(path, "\x89PNG picture", error); },
         "\x89PNG"},
    };
    return writers;
}

int NoUnnamedTemporaries(int, int, mode_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

// With `named`, the writes meet a file system without unnamed temporary
// files (their temporary files are named beside the target); the system's
// calls are given back at the end.
class TemporariesOfTheirKind {
public:
    explicit TemporariesOfTheirKind(bool named)
    {
        if (named)
            ReplacingFileSystemCalls().openUnnamed = NoUnnamedTemporaries;
    }
    ~TemporariesOfTheirKind() { ResetReplacingFileCalls(); }
    TemporariesOfTheirKind(const TemporariesOfTheirKind&) = delete;
    TemporariesOfTheirKind& operator=(const TemporariesOfTheirKind&) = delete;
};

// A fresh folder for one case.
QString TargetsFolder(const QString& name)
{
    const QString dir = test::TempDir() + "/targets-" + name;
    QDir(dir).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(dir));
    return dir;
}

// Written and read by the bytes of their names (which need not be UTF-8).
void PutBytes(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path.constData();
    EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

QByteArray BytesOf(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray("(missing)");
    QByteArray bytes;
    char piece[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, piece, sizeof piece)) > 0)
        bytes.append(piece, int(n));
    ::close(fd);
    return bytes;
}

QByteArray LinkTextOf(const QByteArray& path)
{
    char text[256];
    const ssize_t n = ::readlink(path.constData(), text, sizeof text);
    return n < 0 ? QByteArray("(no link)") : QByteArray(text, int(n));
}

// The names in a folder, as the system gives them, sorted.
QList<QByteArray> NamesIn(const QByteArray& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// W/alias -> real/sub, W/real/sub/f -> ../data: the system's W/real/data
// is replaced, the unrelated W/data one folder up is not, the link stays.
TEST(ReplacingFileTargets, ThroughALinkWithDotDotInALinkedFolderTheFileTheSystemNamesIsReplaced)
{
    for (const TargetWriter& writer : TargetWriters()) {
        SCOPED_TRACE(writer.what);
        const QByteArray w = QFile::encodeName(TargetsFolder(QStringLiteral("dotdot-") + writer.what));
        const QByteArray data = QByteArray("data.") + writer.suffix;
        ASSERT_EQ(::mkdir((w + "/real").constData(), 0700), 0);
        ASSERT_EQ(::mkdir((w + "/real/sub").constData(), 0700), 0);
        PutBytes(w + "/real/" + data, "old");
        PutBytes(w + "/" + data, "unrelated");
        ASSERT_EQ(::symlink(("../" + data).constData(), (w + "/real/sub/f." + writer.suffix).constData()), 0);
        ASSERT_EQ(::symlink("real/sub", (w + "/alias").constData()), 0);

        QString error;
        ASSERT_TRUE(writer.write(QFile::decodeName(w + "/alias/f." + writer.suffix), &error)) << error.toStdString();
        EXPECT_TRUE(BytesOf(w + "/real/" + data).startsWith(writer.start)) << "the file the link names is not written";
        EXPECT_EQ(BytesOf(w + "/" + data), "unrelated");
        EXPECT_EQ(LinkTextOf(w + "/real/sub/f." + writer.suffix), "../" + data);
        EXPECT_EQ(NamesIn(w + "/real"), (QList<QByteArray>{data, "sub"}));
        EXPECT_EQ(NamesIn(w), (QList<QByteArray>{"alias", data, "real"}));
    }
}

// A link to "caf\xe9.EXT" (Latin-1): that file is replaced, no file of
// another name appears.
TEST(ReplacingFileTargets, ThroughALinkToANameThatIsNotUtf8ThatFileIsReplaced)
{
    for (const TargetWriter& writer : TargetWriters()) {
        SCOPED_TRACE(writer.what);
        const QByteArray w = QFile::encodeName(TargetsFolder(QStringLiteral("latin1-") + writer.what));
        const QByteArray name = QByteArray("caf\xe9.") + writer.suffix;
        const QByteArray link = QByteArray("l.") + writer.suffix;
        PutBytes(w + "/" + name, "old");
        ASSERT_EQ(::symlink(name.constData(), (w + "/" + link).constData()), 0);
        QString error;
        ASSERT_TRUE(writer.write(QFile::decodeName(w + "/" + link), &error)) << error.toStdString();
        EXPECT_TRUE(BytesOf(w + "/" + name).startsWith(writer.start));
        EXPECT_EQ(LinkTextOf(w + "/" + link), name);
        EXPECT_EQ(NamesIn(w), (QList<QByteArray>{name, link}));
        // Qt's removal of the test's folder would not find that name.
        ::unlink((w + "/" + name).constData());
    }
}

// A named pipe, or a link to one, is refused with the reason and stays a
// pipe (nothing waits on it: it is never opened).
TEST(ReplacingFileTargets, ANamedPipeIsRefusedAndStays)
{
    for (const TargetWriter& writer : TargetWriters()) {
        SCOPED_TRACE(writer.what);
        const QString w = TargetsFolder(QStringLiteral("fifo-") + writer.what);
        const QString pipe = w + "/p." + writer.suffix;
        const QString link = w + "/l." + writer.suffix;
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(pipe, link));
        for (const QString& path : {pipe, link}) {
            QString error;
            EXPECT_FALSE(writer.write(path, &error));
            EXPECT_EQ(error.toStdString(), writer.refusal(path, QStringLiteral("It is not a regular file")).toStdString());
            struct stat st;
            ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        }
        EXPECT_EQ(NamesIn(QFile::encodeName(w)), (QList<QByteArray>{"l." + QByteArray(writer.suffix),
                                                                 "p." + QByteArray(writer.suffix)}));
    }
}

// An export refused for its target names the file, as a save does; only a
// folder in which no file can be made is named as the folder.
TEST(ReplacingFileTargets, AnExportRefusedForItsTargetNamesTheFile)
{
    const QString w = TargetsFolder(QStringLiteral("export-refusals"));
    PutBytes(QFile::encodeName(w + "/o.xlsx"), "old");
    ASSERT_EQ(::link(QFile::encodeName(w + "/o.xlsx").constData(), QFile::encodeName(w + "/o2.xlsx").constData()), 0);
    ASSERT_TRUE(QFile::link(w + "/l2.xlsx", w + "/l1.xlsx"));
    ASSERT_TRUE(QFile::link(w + "/l1.xlsx", w + "/l2.xlsx"));
    ASSERT_EQ(::symlink("gone/x.xlsx", QFile::encodeName(w + "/to-none.xlsx").constData()), 0);
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {w + "/o.xlsx", "The file " + w + "/o.xlsx cannot be written: It has 1 other hard link, which a save would "
                                          "separate from it"},
        {w + "/l1.xlsx", "The file " + w + "/l1.xlsx cannot be written: " + qt_error_string(ELOOP)},
        {w + "/none/x.xlsx", "The folder " + w + "/none cannot be written: " + qt_error_string(ENOENT)},
        {w + "/to-none.xlsx", "The folder " + w + "/gone cannot be written: " + qt_error_string(ENOENT)},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(WriteExcelSheet(c.path, ExcelSheet{}, QStringLiteral("Sheet 1"), &error));
        EXPECT_EQ(error.toStdString(), c.error.toStdString());
    }
    EXPECT_EQ(FileBytes(w + "/o.xlsx"), "old");
}

// Paths up to the system's limit (4,095 bytes) are saved: the temporary
// file is named relative to its folder, never by a longer path.
TEST(ReplacingFileTargets, APathCloseToTheSystemsLimitIsSaved)
{
    for (const TargetWriter& writer : TargetWriters()) {
        SCOPED_TRACE(writer.what);
        QString folder = TargetsFolder(QStringLiteral("long-") + writer.what);
        while (QFile::encodeName(folder).size() + 200 < 4065)
            folder += "/" + QString(190, QLatin1Char('d'));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const auto& [length, named] : {std::pair{4065, false}, std::pair{4080, true}, std::pair{4095, false},
                                            std::pair{4095, true}}) {
            SCOPED_TRACE(length);
            SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
            TemporariesOfTheirKind kind(named);
            const int name = length - int(QFile::encodeName(folder).size()) - 1 - 1 - int(std::strlen(writer.suffix));
            const QString path = folder + "/" + QString(name, QLatin1Char('p')) + "." + writer.suffix;
            ASSERT_EQ(QFile::encodeName(path).size(), length);
            QString error;
            EXPECT_TRUE(writer.write(path, &error)) << error.toStdString();
            EXPECT_TRUE(BytesOf(QFile::encodeName(path)).startsWith(writer.start));
            // And once more, over the file written.
            EXPECT_TRUE(writer.write(path, &error)) << error.toStdString();
            EXPECT_TRUE(BytesOf(QFile::encodeName(path)).startsWith(writer.start));
        }
    }
}

// An ACL as the system keeps it (the extended attribute's value):
// version 2, then (tag, permissions, id) entries.
QByteArray AclValue(std::initializer_list<std::tuple<quint16, quint16, quint32>> entries)
{
    QByteArray acl;
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), 4);
    for (const auto& [tag, perm, id] : entries) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&perm), 2);
        acl.append(reinterpret_cast<const char*>(&id), 4);
    }
    return acl;
}

constexpr quint32 kAclNoId = 0xFFFFFFFF;
constexpr const char* kAccessAclName = "system.posix_acl_access";

QByteArray AclAttributeOf(const QString& path, const char* name)
{
    char value[256];
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return n < 0 ? QByteArray() : QByteArray(value, int(n));
}

// In a folder whose default ACL lets another user read and write: a file
// of 0640 without an ACL comes back 0640 without one, a file with an ACL
// of its own keeps exactly that one, and a new file gets what the system
// gives it there (the folder's default).
TEST(ReplacingFileTargets, ASaveInAFolderWithADefaultAclKeepsTheFilesOwnPermissions)
{
    const QString w = TargetsFolder(QStringLiteral("default-acl"));
    // user::rwx user:4714:rwx group::r-x mask::rwx other::---
    const QByteArray folderDefault =
        AclValue({{0x01, 7, kAclNoId}, {0x02, 7, 4714}, {0x04, 5, kAclNoId}, {0x10, 7, kAclNoId}, {0x20, 0, kAclNoId}});
    if (::setxattr(QFile::encodeName(w).constData(), "system.posix_acl_default", folderDefault.constData(),
                   size_t(folderDefault.size()), 0) != 0) {
        GTEST_SKIP() << "the file system of " << w.toStdString()
                     << " takes no default ACL: " << qt_error_string(errno).toStdString();
    }
    // user::rw- user:4321:r-- group::r-- mask::r-- other::---
    const QByteArray own =
        AclValue({{0x01, 6, kAclNoId}, {0x02, 4, 4321}, {0x04, 4, kAclNoId}, {0x10, 4, kAclNoId}, {0x20, 0, kAclNoId}});
    for (const auto& [writerIndex, named] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, false},
                                             std::pair{0, true}, std::pair{1, true}, std::pair{2, true}}) {
        const TargetWriter& writer = TargetWriters()[size_t(writerIndex)];
        SCOPED_TRACE(writer.what);
        SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
        TemporariesOfTheirKind kind(named);
        const QString plain = w + "/plain." + writer.suffix;
        const QString withAcl = w + "/acl." + writer.suffix;
        const QString fresh = w + "/new." + writer.suffix;
        for (const QString& path : {plain, withAcl}) {
            QFile::remove(path);
            PutBytes(QFile::encodeName(path), "old");
            // A file made here got the folder's default: taken away.
            ::removexattr(QFile::encodeName(path).constData(), kAccessAclName);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        }
        ASSERT_EQ(::setxattr(QFile::encodeName(withAcl).constData(), kAccessAclName, own.constData(), size_t(own.size()), 0), 0);
        ASSERT_TRUE(AclAttributeOf(plain, kAccessAclName).isEmpty());
        QFile::remove(fresh);

        for (const QString& path : {plain, withAcl, fresh}) {
            QString error;
            ASSERT_TRUE(writer.write(path, &error)) << error.toStdString();
            ASSERT_TRUE(BytesOf(QFile::encodeName(path)).startsWith(writer.start));
        }
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(plain).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_TRUE(AclAttributeOf(plain, kAccessAclName).isEmpty()) << "the plain file took an ACL";
        ASSERT_EQ(::stat(QFile::encodeName(withAcl).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(AclAttributeOf(withAcl, kAccessAclName), own);
        EXPECT_FALSE(AclAttributeOf(fresh, kAccessAclName).isEmpty()) << "a new file has the folder's default ACL";
    }
}

// A chain of 40 links (as many as the system follows in one path) is
// written through to the file it ends in; a chain of 41 is refused as the
// system refuses it, and nothing is written.
TEST(ReplacingFileTargets, AChainOfFortyLinksIsWrittenThroughAndOneOfFortyOneIsRefused)
{
    for (const TargetWriter& writer : TargetWriters()) {
        SCOPED_TRACE(writer.what);
        const QByteArray w = QFile::encodeName(TargetsFolder(QStringLiteral("chain-") + writer.what));
        const QByteArray suffix = QByteArray(".") + writer.suffix;
        for (const int length : {40, 41}) {
            SCOPED_TRACE(length);
            const QByteArray end = "end" + QByteArray::number(length) + suffix;
            PutBytes(w + "/" + end, "old");
            const QByteArray first = "c" + QByteArray::number(length) + "-0" + suffix;
            for (int i = 0; i < length; ++i) {
                const QByteArray next =
                    i + 1 == length ? end : "c" + QByteArray::number(length) + "-" + QByteArray::number(i + 1) + suffix;
                ASSERT_EQ(::symlink(next.constData(), (w + "/c" + QByteArray::number(length) + "-" +
                                                       QByteArray::number(i) + suffix)
                                                          .constData()),
                          0);
            }
            QString error;
            const QString path = QFile::decodeName(w + "/" + first);
            if (length == 40) {
                EXPECT_TRUE(writer.write(path, &error)) << error.toStdString();
                EXPECT_TRUE(BytesOf(w + "/" + end).startsWith(writer.start));
            } else {
                EXPECT_FALSE(writer.write(path, &error));
                EXPECT_EQ(error.toStdString(), writer.refusal(path, qt_error_string(ELOOP)).toStdString());
                EXPECT_EQ(BytesOf(w + "/" + end), "old");
            }
            EXPECT_EQ(LinkTextOf(w + "/" + first), "c" + QByteArray::number(length) + "-1" + suffix);
        }
        EXPECT_EQ(NamesIn(w).size(), 40 + 1 + 41 + 1);
    }
}

// A named pipe, a link or a folder that takes the file's place while the
// new content is written is not replaced: the save is refused with the
// reason, and what took the place stays.
TEST(ReplacingFileTargets, WhatTakesTheFilesPlaceWhileItIsWrittenIsNotReplaced)
{
    const QString w = TargetsFolder(QStringLiteral("swapped"));
    const QString path = w + "/p.vqr";
    const QByteArray name = QFile::encodeName(path);
    const struct {
        const char* what;
        std::function<int()> make;
        QString reason;
    } cases[] = {
        {"a named pipe", [&] { return ::mkfifo(name.constData(), 0600); }, QStringLiteral("It is not a regular file")},
        {"a link", [&] { return ::symlink("elsewhere.vqr", name.constData()); }, qt_error_string(ELOOP)},
        {"a folder", [&] { return ::mkdir(name.constData(), 0700); }, qt_error_string(EISDIR)},
    };
    for (const auto& c : cases) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
            TemporariesOfTheirKind kind(named);
            PutBytes(name, "old");
            ReplacingFile file(path);
            ASSERT_TRUE(file.Open()) << file.Reason().toStdString();
            ASSERT_TRUE(file.Write("new", 3));
            ASSERT_EQ(::unlink(name.constData()), 0);
            ASSERT_EQ(c.make(), 0);
            struct stat before;
            ASSERT_EQ(::lstat(name.constData(), &before), 0);
            EXPECT_FALSE(file.Commit());
            EXPECT_EQ(file.Reason().toStdString(), c.reason.toStdString());
            struct stat after;
            ASSERT_EQ(::lstat(name.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(NamesIn(QFile::encodeName(w)), QList<QByteArray>{"p.vqr"});
            if (S_ISDIR(after.st_mode))
                ::rmdir(name.constData());
            else
                ::unlink(name.constData());
        }
    }
}

// Made below `from`, one folder at a time relative to the one before (the
// whole path may pass the system's limit); the last one held open.
int DeepFolders(int from, const QByteArray& path)
{
    int at = ::openat(from, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& part : path.split('/')) {
        if (::mkdirat(at, part.constData(), 0700) != 0 && errno != EEXIST) {
            ::close(at);
            return -1;
        }
        const int next = ::openat(at, part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        if (next < 0)
            return -1;
        at = next;
    }
    return at;
}

// Through two short links into a folder whose real path is 4,235 bytes
// (beyond the 4,095 the system takes in one path): the file is written,
// and keeps its permissions and ACL, read by its name in the folder held
// open.
TEST(ReplacingFileTargets, AFileWhoseRealPathPassesTheSystemsLimitKeepsItsAcl)
{
    const QString w = TargetsFolder(QStringLiteral("deep"));
    const QByteArray root = QFile::encodeName(w);
    // Two halves of folders of 200 bytes' names, each reached by a link.
    const int depth = int((4235 - root.size()) / 2 / 201) + 1;
    const QByteArray half = QByteArray(200, 'd') + QByteArray("/" + QByteArray(200, 'd')).repeated(depth - 1);
    const int w0 = ::open(root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(w0, 0);
    const int middle = DeepFolders(w0, half);
    ASSERT_GE(middle, 0);
    const int deep = DeepFolders(middle, half);
    ASSERT_GE(deep, 0);
    ASSERT_EQ(::symlinkat(half.constData(), w0, "a"), 0);
    ASSERT_EQ(::symlinkat(half.constData(), middle, "b"), 0);
    const qsizetype realLength = root.size() + 2 * (half.size() + 1);
    ASSERT_GT(realLength, 4096);
    // user::rw- user:4321:r-- group::r-- mask::r-- other::---
    const QByteArray own =
        AclValue({{0x01, 6, kAclNoId}, {0x02, 4, 4321}, {0x04, 4, kAclNoId}, {0x10, 4, kAclNoId}, {0x20, 0, kAclNoId}});
    for (const TargetWriter& writer : TargetWriters()) {
        SCOPED_TRACE(writer.what);
        const QByteArray name = QByteArray("p.") + writer.suffix;
        const int fd = ::openat(deep, name.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0640);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "old", 3), 3);
        ASSERT_EQ(::fchmod(fd, 0640), 0);
        if (::fsetxattr(fd, kAccessAclName, own.constData(), size_t(own.size()), 0) != 0) {
            ::close(fd);
            GTEST_SKIP() << "the file system takes no ACL: " << qt_error_string(errno).toStdString();
        }
        ::close(fd);
        QString error;
        ASSERT_TRUE(writer.write(QFile::decodeName(root + "/a/b/" + name), &error)) << error.toStdString();
        const int back = ::openat(deep, name.constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(back, 0);
        char start[4] = {};
        EXPECT_EQ(::read(back, start, 4), 4);
        EXPECT_TRUE(QByteArray(start, 4).startsWith(writer.start));
        struct stat st;
        ASSERT_EQ(::fstat(back, &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        char value[256];
        const ssize_t n = ::fgetxattr(back, kAccessAclName, value, sizeof value);
        EXPECT_EQ(n < 0 ? QByteArray() : QByteArray(value, int(n)), own);
        ::close(back);
    }
    ::close(deep);
    ::close(middle);
    ::close(w0);
    // Qt's removal names whole paths, which pass the limit here.
    EXPECT_EQ(std::system(("rm -rf '" + root + "'").constData()), 0);
}

// The attributes of a name that is a link are the link's, never those of
// the file it names: another file's ACL is never taken for the new file.
TEST(ReplacingFileTargets, AttributesAreReadOfTheNameNeverThroughALink)
{
    const QString w = TargetsFolder(QStringLiteral("attributes-of-a-link"));
    const QByteArray t = QFile::encodeName(w + "/t.vqr");
    PutBytes(t, "other");
    const QByteArray own =
        AclValue({{0x01, 6, kAclNoId}, {0x02, 4, 4321}, {0x04, 4, kAclNoId}, {0x10, 4, kAclNoId}, {0x20, 0, kAclNoId}});
    if (::setxattr(t.constData(), kAccessAclName, own.constData(), size_t(own.size()), 0) != 0)
        GTEST_SKIP() << "the file system takes no ACL: " << qt_error_string(errno).toStdString();
    ASSERT_EQ(::symlink("t.vqr", QFile::encodeName(w + "/l.vqr").constData()), 0);
    const int folder = ::open(QFile::encodeName(w).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    std::vector<FileAttribute> ofTheFile, ofTheLink;
    EXPECT_TRUE(ReadFileAttributes(folder, "t.vqr", t, ofTheFile));
    EXPECT_TRUE(ReadFileAttributes(folder, "l.vqr", QFile::encodeName(w + "/l.vqr"), ofTheLink));
    ::close(folder);
    const auto hasAcl = [](const std::vector<FileAttribute>& list) {
        return std::any_of(list.begin(), list.end(), [](const FileAttribute& a) { return a.name == kAccessAclName; });
    };
    EXPECT_TRUE(hasAcl(ofTheFile));
    EXPECT_FALSE(hasAcl(ofTheLink));
}

// A writer's refusal or success for the user `uid` in a process of its
// own (with `groups` as its groups): only a superuser can make one. The
// child's exit status: 0 when `body` returned true.
int AsAnotherUser(uid_t uid, std::vector<gid_t> groups, const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// The file whose writes fail (by its number), in FirstWriteIntoTheFileFails.
ino_t g_failingFile = 0;

// The first write into that file writes half of what it was given, the
// next fails as on a full disk; every other file is written.
ssize_t FirstWriteIntoTheFileFails(int fd, const void* data, size_t size, off_t offset)
{
    static int into = 0;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_ino == g_failingFile && ++into > 1) {
        errno = ENOSPC;
        return -1;
    }
    return ::pwrite(fd, data, st.st_ino == g_failingFile ? std::max<size_t>(1, size / 2) : size, offset);
}

// A file of another user, shared through an ACL entry or a group: a save
// by the colleague keeps it the owner's (owner, group, permissions, ACL and
// the file itself), only its content new; a failure while the new content
// is written puts the old content back and leaves nothing beside it.
TEST(ReplacingFileTargets, ASaveOverAnotherUsersFileKeepsItTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of other users needs a superuser";
    const uid_t owner = 65534, colleague = 4713;
    const gid_t shared = 4800;
    // A folder the colleague can reach (the test's own folder is its
    // owner's alone), removed at the end.
    char made[] = "/tmp/vorqel-owner-XXXXXX";
    ASSERT_NE(::mkdtemp(made), nullptr);
    const QByteArray folder(made);
    struct RemovedAtEnd {
        QByteArray path;
        ~RemovedAtEnd() { QDir(QFile::decodeName(path)).removeRecursively(); }
    } removed{folder};
    ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
    // user::rw- user:4713:rw- group::--- mask::rw- other::---
    const QByteArray acl = AclValue(
        {{0x01, 6, kAclNoId}, {0x02, 6, colleague}, {0x04, 0, kAclNoId}, {0x10, 6, kAclNoId}, {0x20, 0, kAclNoId}});
    const auto write = [](int kind, const QString& path, QString* error) {
        return kind == 0 ? GridWriteFile(OneCellProject(), path, {}, error)
                         : WriteWholeFile(path, "\x89PNG picture", error);
    };
    struct OwnerCase {
        const char* what;
        gid_t fileGroup;
        mode_t mode;
        bool withAcl;
        std::vector<gid_t> colleagueGroups;
    };
    const OwnerCase cases[] = {
        {"0600 with an ACL entry for the colleague", owner, 0600, true, {}},
        {"0660 in a group of the colleague's", shared, 0660, false, {shared}},
    };
    for (const OwnerCase& c : cases) {
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(kind);
            const QByteArray path = folder + "/p." + (kind == 0 ? "vqr" : "png");
            PutBytes(path, "old");
            ASSERT_EQ(::chown(path.constData(), owner, c.fileGroup), 0);
            ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
            if (c.withAcl && ::setxattr(path.constData(), kAccessAclName, acl.constData(), size_t(acl.size()), 0) != 0)
                GTEST_SKIP() << "the file system takes no ACL: " << qt_error_string(errno).toStdString();
            struct stat before;
            ASSERT_EQ(::stat(path.constData(), &before), 0);
            const QByteArray aclBefore = AclAttributeOf(QFile::decodeName(path), kAccessAclName);

            EXPECT_EQ(AsAnotherUser(colleague, c.colleagueGroups,
                                    [&] {
                                        QString error;
                                        const bool ok = write(kind, QFile::decodeName(path), &error);
                                        if (!ok)
                                            std::fprintf(stderr, "%s\n", qPrintable(error));
                                        return ok;
                                    }),
                      0);
            struct stat after;
            ASSERT_EQ(::stat(path.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, owner);
            EXPECT_EQ(after.st_gid, c.fileGroup);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(AclAttributeOf(QFile::decodeName(path), kAccessAclName), aclBefore);
            EXPECT_TRUE(BytesOf(path).startsWith(kind == 0 ? "{" : "\x89PNG"));
            EXPECT_EQ(NamesIn(folder), QList<QByteArray>{path.mid(folder.size() + 1)});

            // The disk full while the new content goes in: the old content
            // is back, and nothing is left beside it.
            PutBytes(path, "old content");
            ASSERT_EQ(::stat(path.constData(), &before), 0);
            g_failingFile = before.st_ino;
            EXPECT_EQ(AsAnotherUser(colleague, c.colleagueGroups,
                                    [&] {
                                        ReplacingFileSystemCalls().pwrite = FirstWriteIntoTheFileFails;
                                        QString error;
                                        return !write(kind, QFile::decodeName(path), &error) &&
                                               error.endsWith(qt_error_string(ENOSPC));
                                    }),
                      0);
            EXPECT_EQ(BytesOf(path), "old content");
            ASSERT_EQ(::stat(path.constData(), &after), 0);
            EXPECT_EQ(after.st_uid, owner);
            EXPECT_EQ(NamesIn(folder), QList<QByteArray>{path.mid(folder.size() + 1)});
            ::unlink(path.constData());
        }
    }
}

// With the system's protection of links in sticky world-writable folders
// on (as most systems ship it), a link another user planted in such a
// folder is refused as the system refuses it ("Permission denied"), and
// the file it names is left as it was.
TEST(ReplacingFileTargets, ALinkAnotherUserPlantedInAStickyFolderIsRefusedAsTheSystemRefusesIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "turning the system's link protection on needs a superuser";
    // Turned on for the test, and back to what it was after it.
    struct LinkProtection {
        QFile setting{QStringLiteral("/proc/sys/fs/protected_symlinks")};
        QByteArray was;
        bool on = false;
        LinkProtection()
        {
            if (setting.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
                was = setting.readAll().trimmed();
                on = setting.seek(0) && setting.write("1\n") == 2 && setting.flush();
            }
        }
        ~LinkProtection()
        {
            if (on && setting.seek(0))
                setting.write(was + '\n');
        }
    } protection;
    if (!protection.on)
        GTEST_SKIP() << "the system's link protection cannot be set here";
    const QString w = TargetsFolder(QStringLiteral("sticky"));
    const QByteArray shared = QFile::encodeName(w + "/shared");
    ASSERT_EQ(::mkdir(shared.constData(), 0777), 0);
    ASSERT_EQ(::chmod(shared.constData(), 01777), 0);
    for (const TargetWriter& writer : TargetWriters()) {
        SCOPED_TRACE(writer.what);
        const QByteArray own = QFile::encodeName(w) + "/own." + writer.suffix;
        const QByteArray link = shared + "/report." + writer.suffix;
        PutBytes(own, "old");
        ASSERT_EQ(::symlink(own.constData(), link.constData()), 0);
        ASSERT_EQ(::lchown(link.constData(), 4714, 4714), 0);
        QString error;
        EXPECT_FALSE(writer.write(QFile::decodeName(link), &error));
        EXPECT_EQ(error.toStdString(), writer.refusal(QFile::decodeName(link), qt_error_string(EACCES)).toStdString());
        EXPECT_EQ(BytesOf(own), "old");
        EXPECT_EQ(LinkTextOf(link), own);
    }
}

} // namespace
} // namespace vq
