// Printing to a PDF file onto a full disk, on a small file system the test
// mounts for itself (skipped, saying why, where none can be made): the job
// fails with "No space left on device" and the file's name, the old file
// stays byte for byte, nothing is left beside it; through the fixed print
// target and, where no printer is configured, through the "Print to PDF
// File" dialog. With room, the same job prints.
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/SmallFileSystem.h"
#include "platform/print/GridPrint.h"
#include "platform/print/PrintTarget.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>

#include <cerrno>

namespace vq {
namespace {

const QByteArray kOldPdf = "old file, keep me....\n";

// A sheet of `rows` rows of numbers: a PDF of a few pages.
class NumberSheet : public PrintSheetSource {
public:
    explicit NumberSheet(int rows) : rows_(rows) {}
    int Cols() const override { return 6; }
    int Rows() const override { return rows_; }
    QString Text(int col, int row) const override { return QString::number(row * 10.25 + col); }
    int CellType(int, int) const override { return kCellNumber; }

private:
    int rows_;
};

TEST(PrintFullDisk, AFailedPdfKeepsTheOldFileAndSaysWhy)
{
    VQ_SMALL_FILE_SYSTEM(fs, 1 << 20);
    const QString path = fs.Path() + "/w.pdf";
    const bool dialog = QPrinterInfo::availablePrinters().isEmpty();
    for (const bool throughDialog : {false, true}) {
        if (throughDialog && !dialog) {
            std::printf("the Print to PDF File dialog is not tried: this machine has a printer\n");
            continue;
        }
        for (const qint64 free : {0, 4096}) {
            SCOPED_TRACE(std::string(throughDialog ? "dialog, " : "print target, ") + std::to_string(free));
            fs.RemoveAllBut({});
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(old.write(kOldPdf), kOldPdf.size());
            old.close();
            ASSERT_TRUE(fs.Fill(free));
            test::Dialogs().ClearQueue();
            if (throughDialog) {
                SetPrintToFile(QString());
                test::Dialogs().Queue(path);
            } else {
                SetPrintToFile(path);
            }
            QString error;
            EXPECT_EQ(PrintSheet(NumberSheet(400), TitledPrintSettings("Vorqel - Data"), &error), PrintStatus::Failed);
            SetPrintToFile(QString());
            EXPECT_EQ(error.toStdString(), QStringLiteral("The file %1 could not be written: %2")
                                               .arg(path, qt_error_string(ENOSPC))
                                               .toStdString());
            EXPECT_EQ(test::FileBytes(path), kOldPdf) << "the file changed";
            EXPECT_EQ(QDir(fs.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                      (QStringList{"filler", "w.pdf"}));
        }
    }
    fs.RemoveAllBut({"w.pdf"});
    SetPrintToFile(path);
    QString error;
    EXPECT_EQ(PrintSheet(NumberSheet(400), TitledPrintSettings("Vorqel - Data"), &error), PrintStatus::Printed)
        << error.toStdString();
    SetPrintToFile(QString());
    EXPECT_TRUE(test::FileBytes(path).startsWith("%PDF-"));
    test::Dialogs().ClearQueue();
    test::Dialogs().ClearShown();
}

} // namespace
} // namespace vq
