// Saving and exporting onto a full disk, on a small file system the test
// mounts for itself (SmallFileSystem.h; skipped, saying why, where none can
// be made): every failed save says "No space left on device", leaves the
// old file byte for byte and nothing beside it, whatever the size of the
// file and of its last piece; a save that fits still works.
#include "platform/files/ExcelWrite.h"
#include "platform/files/GridFile.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/SmallFileSystem.h"
#include "platform/files/TextProject.h"
#include "platform/grid/GridStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace vq {
namespace {

using test::FileBytes;

const QByteArray kOldProject =
    "{\"format\":\"Vorqel grid\",\"version\":1,\"extra\":{\"projectNote\":\"\",\"projectTitle\":\"Old\"},"
    "\"cells\":[[1,1,\"s\",\"OLD\"]]}\n";

void WriteOldFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList FilesOnTheDisk(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

const QString kFullDiskWords = qt_error_string(ENOSPC);

TEST(FullDisk, AFailedSaveKeepsTheOldFileWhateverItsSize)
{
    VQ_SMALL_FILE_SYSTEM(fs, 256 << 10);
    const QString path = fs.Path() + "/old.vqr";
    struct Case {
        const char* what;
        int cols, rows;  // the project
        qint64 freeKiB;  // left free beside the old file
    };
    const Case cases[] = {
        {"4 KB, no room", 20, 10, 0},
        {"10 KB, 8 KB free", 20, 25, 8},
        {"18 KB, 8 KB free", 20, 45, 8},
        {"120 KB, 64 KB free", 60, 100, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs.RemoveAllBut({});
        WriteOldFile(path, kOldProject);
        ASSERT_TRUE(fs.Fill(c.freeKiB << 10));
        const GridStore project = test::TextProject(c.cols, c.rows);
        ASSERT_GT(GridFileBytes(project, {}).size(), c.freeKiB << 10);
        QString error;
        EXPECT_FALSE(GridWriteFile(project, path, {{"projectTitle", "New"}}, &error));
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("The file %1 could not be saved: %2").arg(path, kFullDiskWords).toStdString());
        EXPECT_TRUE(FileBytes(path) == kOldProject) << "the file changed";
        EXPECT_EQ(FilesOnTheDisk(fs.Path()), (QStringList{"filler", "old.vqr"}));
    }
    // With room, the same save works.
    fs.RemoveAllBut({"old.vqr"});
    const GridStore project = test::TextProject(20, 45);
    QString error;
    ASSERT_TRUE(GridWriteFile(project, path, {}, &error)) << error.toStdString();
    EXPECT_TRUE(FileBytes(path) == GridFileBytes(project, {})) << "the file changed";
}

// A project written in a piece of 4 MiB and a small last piece, on a disk
// with a kilobyte less free than it needs: the last piece fails.
TEST(FullDisk, TheLastSmallPieceOfALargeSaveIsChecked)
{
    VQ_SMALL_FILE_SYSTEM(fs, 8 << 20);
    const QString path = fs.Path() + "/old.vqr";
    WriteOldFile(path, kOldProject);
    const GridStore project = test::TextProject(60, 1985);
    const qint64 size = GridFileBytes(project, {}).size();
    ASSERT_GT(size, qint64(4) << 20);
    ASSERT_LT(size, (qint64(4) << 20) + (qint64(1) << 20));
    ASSERT_TRUE(fs.Fill(size - 1024));
    QString error;
    EXPECT_FALSE(GridWriteFile(project, path, {}, &error));
    EXPECT_EQ(error.toStdString(),
              QStringLiteral("The file %1 could not be saved: %2").arg(path, kFullDiskWords).toStdString());
    EXPECT_TRUE(FileBytes(path) == kOldProject) << "the file changed";
    EXPECT_EQ(FilesOnTheDisk(fs.Path()), (QStringList{"filler", "old.vqr"}));
}

TEST(FullDisk, AFailedExportKeepsTheOldWorkbookAndSaysWhy)
{
    VQ_SMALL_FILE_SYSTEM(fs, 256 << 10);
    const QString path = fs.Path() + "/old.xlsx";
    ExcelSheet old;
    old.SetText(1, 1, QStringLiteral("old"));
    ASSERT_TRUE(WriteExcelSheet(path, old, QStringLiteral("Sheet 1")));
    const QByteArray before = FileBytes(path);
    ExcelSheet sheet;
    for (int r = 1; r <= 400; ++r) {
        for (int c = 1; c <= 20; ++c)
            sheet.SetNumber(c, r, r * 1000.0 + c + 0.125);
    }
    for (const qint64 freeKiB : {0, 8}) {
        SCOPED_TRACE(freeKiB);
        fs.RemoveAllBut({"old.xlsx"});
        ASSERT_TRUE(fs.Fill(freeKiB << 10));
        QString error;
        EXPECT_FALSE(WriteExcelSheet(path, sheet, QStringLiteral("Sheet 1"), &error));
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("The file %1 cannot be written: %2").arg(path, kFullDiskWords).toStdString());
        EXPECT_TRUE(FileBytes(path) == before) << "the file changed";
        EXPECT_EQ(FilesOnTheDisk(fs.Path()), (QStringList{"filler", "old.xlsx"}));
    }
}

// Only the temporary folder is full (the target's folder has room): the
// reason names the temporary folder, and the old workbook stays.
TEST(FullDisk, AnExportThatMeetsAFullTemporaryFolderNamesIt)
{
    VQ_SMALL_FILE_SYSTEM(fs, 256 << 10);
    const QString dir = test::TempDir();
    const QString path = dir + "/kept.xlsx";
    ExcelSheet old;
    old.SetText(1, 1, QStringLiteral("old"));
    ASSERT_TRUE(WriteExcelSheet(path, old, QStringLiteral("Sheet 1")));
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(fs.Fill(0));
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(fs.Path()));
    ExcelSheet sheet;
    sheet.SetNumber(1, 1, 1.5);
    QString error;
    const bool written = WriteExcelSheet(path, sheet, QStringLiteral("Sheet 1"), &error);
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error.toStdString(), QStringLiteral("The workbook cannot be written in the temporary folder %1: %2")
                                       .arg(fs.Path(), kFullDiskWords)
                                       .toStdString());
    EXPECT_TRUE(FileBytes(path) == before) << "the file changed";
    EXPECT_EQ(FilesOnTheDisk(fs.Path()), QStringList{"filler"});
    EXPECT_EQ(FilesOnTheDisk(dir), QStringList{"kept.xlsx"});
}

} // namespace
} // namespace vq
