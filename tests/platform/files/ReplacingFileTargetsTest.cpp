// What a save, an export or a picture replaces: through links, the file the
// system names (never one that the link's text names when read as text),
// the link kept and the name's bytes too; never a named pipe; a legal path
// however long; and the replaced file with exactly the permissions and ACL
// it had, whatever its folder gives new files. Each writer of the program
// is one row of the tables: the project's save, the workbook's export and a
// file written whole (plot pictures, PDF files).
#include "platform/files/ExcelWrite.h"
#include "platform/files/GridFile.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "platform/files/ExcelTestSupport.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <tuple>
#include <utility>
#include <sys/stat.h>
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

} // namespace
} // namespace vq
