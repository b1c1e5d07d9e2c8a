// A print's long work under its progress dialog: a Cancel while the pages
// of the largest sheet are still being laid out acts at once, and the PDF
// is written into its file under the dialog, away from the windows, where a
// Cancel keeps the old file byte for byte.
#include "platform/files/ReplacingFile.h"
#include "platform/basic/Sanitizers.h"
#include "platform/print/GridPrint.h"
#include "platform/print/PrintTarget.h"
#include "platform/runtime/Dialogs.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <memory>

namespace vq {
namespace {

// A sheet of figures as large as the worksheet holds (500 columns of
// 10,000 rows), made as it is read. Only the painting of a page asks for
// the cells' backgrounds: `painted` tells that the pages had begun.
class LargestSheet : public PrintSheetSource {
public:
    int Cols() const override { return 500; }
    int Rows() const override { return 10000; }
    QString Text(int col, int row) const override { return QString::number(row * 0.25 + col, 'f', 2); }
    int CellType(int, int) const override { return kCellNumber; }
    QColor BackColor(int, int) const override
    {
        painted = true;
        return {};
    }
    mutable std::atomic<bool> painted{false};
};

// The user's Cancel in the progress dialog, `afterMs` into the work (as a
// person presses it: seen by the work's next look at the dialog).
class CancelAfter : public ScopedScriptedDialogs {
public:
    explicit CancelAfter(qint64 afterMs) : afterMs_(afterMs) {}
    std::unique_ptr<ProgressView> BeginProgress(const QString& title, const QString& text) override
    {
        ScriptedDialogs::BeginProgress(title, text);
        return std::make_unique<View>(*this);
    }
    // Since the Cancel was pressed.
    QElapsedTimer pressed;

private:
    class View : public ProgressView {
    public:
        explicit View(CancelAfter& owner) : owner_(owner) { clock_.start(); }
        void Show() override {}
        void SetFraction(double) override {}
        bool CancelRequested() override
        {
            if (clock_.elapsed() < owner_.afterMs_)
                return false;
            if (!owner_.pressed.isValid())
                owner_.pressed.start();
            return true;
        }
        bool Read() const override { return false; }
        void Finish(bool) override {}

    private:
        CancelAfter& owner_;
        QElapsedTimer clock_;
    };
    qint64 afterMs_;
};

class PrintProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = test::TempDir() + "/print-progress";
        QDir(folder_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_));
        pdf_ = folder_ + "/out.pdf";
        SetPrintToFile(pdf_);
        test::Dialogs().ClearQueue();
        test::Dialogs().ClearShown();
    }
    void TearDown() override
    {
        SetPrintToFile(QString());
        ResetReplacingFileCalls();
        test::Dialogs().ClearQueue();
        test::Dialogs().ClearShown();
    }
    void WriteOldFile()
    {
        QFile file(pdf_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old_), old_.size());
    }
    QByteArray FileBytes() const
    {
        QFile file(pdf_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }
    QString folder_, pdf_;
    const QByteArray old_ = "an old print, kept as it was\n";
};

// Cancel 250 ms into the print of the largest sheet, while its pages are
// still being laid out: the layout stops there, no page painted, the old
// file as it was. (How soon is the benchmarks' to measure, not a test's.)
TEST_F(PrintProgressTest, ACancelWhileTheLargestSheetIsLaidOutActsAtOnce)
{
    WriteOldFile();
    LargestSheet sheet;
    CancelAfter user(250);
    EXPECT_EQ(PrintSheet(sheet, TitledPrintSettings("Vorqel - Data")), PrintStatus::Cancelled);
    ASSERT_TRUE(user.pressed.isValid()) << "the print ended before the Cancel";
    // No page painted: the Cancel acted in the layout.
    EXPECT_FALSE(sheet.painted);
    EXPECT_EQ(FileBytes(), old_);
}

// A few cells of long texts without a blank (notes pasted from another
// program), each wrapped over many lines: the layout looks at the Cancel
// after each text it wraps, not only every few hundred cells, so that a
// Cancel there stops the print before any page is painted rather than after
// every text has been wrapped. (How long a text takes to wrap, in
// proportion to its length, is bench/PrintBench.cpp's.)
TEST_F(PrintProgressTest, ACancelWhileLongTextsAreLaidOutActsBeforeThePages)
{
    class LongTexts : public PrintSheetSource {
    public:
        int Cols() const override { return 1; }
        int Rows() const override { return 40; }
        QString Text(int, int row) const override
        {
            QString text;
            for (int i = 0; text.size() < 10000; ++i)
                text += QChar(u'a' + (row + i) % 26);
            return text;
        }
        QColor BackColor(int, int) const override
        {
            painted = true;
            return {};
        }
        mutable std::atomic<bool> painted{false};
    } sheet;
    WriteOldFile();
    test::Dialogs().Queue("1"); // the printer dialog: one copy
    // The Cancel at the print's first look at it.
    test::Dialogs().Queue("Cancel at 0%");
    EXPECT_EQ(PrintSheet(sheet, TitledPrintSettings("Vorqel - Data")), PrintStatus::Cancelled);
    EXPECT_FALSE(sheet.painted) << "the layout did not look at the Cancel: a page was painted";
    EXPECT_EQ(FileBytes(), old_);
    ASSERT_EQ(test::Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(test::Dialogs().Progresses()[0].outcome, "cancelled at 0%");
}

// Every piece of the PDF is written off the windows' thread, under the
// progress dialog, whose bar it ends; a Cancel at the last piece, before
// the file takes its place, leaves the old file byte for byte and nothing
// beside it.
TEST_F(PrintProgressTest, ThePdfIsWrittenUnderTheDialogWhereACancelKeepsTheOldFile)
{
    class Figures : public PrintSheetSource {
    public:
        int Cols() const override { return 6; }
        int Rows() const override { return 400; }
        QString Text(int col, int row) const override { return QString::number(row * 10.25 + col); }
        int CellType(int, int) const override { return kCellNumber; }
    } sheet;
    static std::atomic<int> onWindowsThread;
    static std::atomic<int> offWindowsThread;
    onWindowsThread = 0;
    offWindowsThread = 0;
    ReplacingFileSystemCalls().pwrite = [](int fd, const void* data, size_t size, off_t offset) -> ssize_t {
        ++(QThread::currentThread() == QCoreApplication::instance()->thread() ? onWindowsThread : offWindowsThread);
        return ::pwrite(fd, data, size, offset);
    };
    ASSERT_EQ(PrintSheet(sheet, TitledPrintSettings("Vorqel - Data")), PrintStatus::Printed);
    EXPECT_TRUE(FileBytes().startsWith("%PDF-"));
    EXPECT_EQ(onWindowsThread, 0);
    EXPECT_GT(offWindowsThread, 0);
    ASSERT_EQ(test::Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(test::Dialogs().Progresses()[0].outcome, "completed");

    WriteOldFile();
    test::Dialogs().ClearShown();
    test::Dialogs().Queue("1"); // the printer dialog: one copy
    test::Dialogs().Queue("Cancel at 100%");
    EXPECT_EQ(PrintSheet(sheet, TitledPrintSettings("Vorqel - Data")), PrintStatus::Cancelled);
    ASSERT_EQ(test::Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(test::Dialogs().Progresses()[0].outcome, "cancelled at 100%");
    EXPECT_EQ(FileBytes(), old_);
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"out.pdf"});
}

} // namespace
} // namespace vq
