#include "platform/print/PrintTarget.h"

#include "platform/files/ReplacingFile.h"
#include "platform/files/TemporaryFolder.h"
#include "platform/files/WriteTarget.h"
#include "platform/print/PrinterSpool.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Progress.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vq {

namespace {
QString& Target()
{
    static QString path;
    return path;
}

bool RealDialogs() { return dynamic_cast<QtDialogBackend*>(CurrentDialogBackend()) != nullptr; }
} // namespace

void SetPrintToFile(const QString& pdfPath) { Target() = pdfPath; }
QString PrintToFile() { return Target(); }

PrintJob::PrintJob() = default;

PrintJob::~PrintJob()
{
    // The printer's engine closes its file first.
    printer_.reset();
    DropEngineFile();
}

void PrintJob::DropEngineFile()
{
    if (memory_ >= 0)
        ::close(memory_);
    memory_ = -1;
    if (!engineFile_.isEmpty())
        ::unlink(engineFile_.constData());
    engineFile_.clear();
}

// The PDF engine writes to a file of its own name: a file in memory, made
// here, which Finish copies through the replacing file. The target file is
// opened first, so that a folder that cannot be written fails the job
// before anything is painted.
bool PrintJob::BeginFile(const QString& path)
{
    file_ = std::make_unique<ReplacingFile>(path);
    if (!file_->Open()) {
        error_ = QStringLiteral("The file %1 could not be written: %2").arg(path, file_->Reason());
        return false;
    }
    const auto failed = [&](int cause) {
        error_ = QStringLiteral("The file %1 could not be written: %2").arg(path, qt_error_string(cause));
        return false;
    };
    // The file in memory has a name only under /proc; without it, the
    // engine writes a temporary file of the user's alone, removed when the
    // job ends.
    QString engineName;
    if (ProcessFilesNamed()) {
        memory_ = ::memfd_create("vorqel-print", MFD_CLOEXEC);
        if (memory_ < 0)
            return failed(errno);
        engineName = QStringLiteral("/proc/self/fd/%1").arg(memory_);
    } else {
        int folderError = 0;
        const QString folder = SystemTemporaryFolder(&folderError);
        if (folderError != 0)
            return failed(folderError);
        for (int attempt = 0; attempt < 100 && memory_ < 0; ++attempt) {
            const QByteArray name = QFile::encodeName(TemporaryFileName(folder + QStringLiteral("/print.pdf")));
            memory_ = ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
            if (memory_ >= 0)
                engineFile_ = name;
            else if (errno != EEXIST)
                return failed(errno);
        }
        if (memory_ < 0)
            return failed(EEXIST);
        engineName = QFile::decodeName(engineFile_);
    }
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(engineName);
    return true;
}

// A printer's engine writes the job into a file in memory (a name without
// ".pdf" keeps the printer's own format and settings) in place of handing
// it to the print system as its painter ends.
bool PrintJob::BeginSpool()
{
    memory_ = ::memfd_create("vorqel-job", MFD_CLOEXEC);
    if (memory_ < 0) {
        error_ = QStringLiteral("The print job could not be made: %1").arg(qt_error_string(errno));
        return false;
    }
    printer_->setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory_));
    spooled_ = true;
    return true;
}

// Forgets what was painted: the file keeps its old content, the printer is
// sent nothing.
void PrintJob::Drop()
{
    if (file_)
        file_->Discard();
    file_.reset();
    spooled_ = false;
}

PrintStatus PrintJob::Paint(const QString& text, const PagePainter& pages)
{
    // A PDF file is written under the same dialog: the pages take the bar
    // but its last part, the copy into the file that part.
    constexpr double kPagesShareBeforeFile = 0.95;
    const double pagesShare = file_ ? kPagesShareBeforeFile : 1.0;
    bool painted = false;
    bool written = false;
    QString failure;
    ProgressScope progress(AppTitle(), text);
    progress.Run([&] {
        StageProgress pageProgress(progress, 0, pagesShare);
        QPainter painter;
        if (!painter.begin(printer_.get())) {
            failure = QStringLiteral("The printer could not start.");
            return;
        }
        painted = pages(painter, pageProgress, failure) && !progress.Cancelled();
        if (!painted)
            printer_->abort();
        if (!painter.end() && painted) {
            failure = QStringLiteral("The print job did not finish.");
            painted = false;
        }
        if (painted && file_) {
            StageProgress fileProgress(progress, pagesShare, 1.0);
            written = WriteFile(fileProgress, failure);
        }
    });
    // A file in place is printed, whatever was asked after its last piece.
    if (written)
        return PrintStatus::Printed;
    if (progress.Cancelled() || !painted || file_) {
        Drop();
        if (progress.Cancelled())
            return PrintStatus::Cancelled;
        error_ = failure;
        return PrintStatus::Failed;
    }
    return Finish();
}

bool PrintJob::WriteFile(WorkProgress& progress, QString& failure)
{
    const QString path = file_->Target();
    // The engine's own file is closed once the painter has ended; then what
    // it wrote is read back in pieces, each reported.
    struct stat engineFile {};
    const qint64 total = ::fstat(memory_, &engineFile) == 0 ? std::max<qint64>(1, engineFile.st_size) : 1;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    off_t at = 0;
    int readError = 0;
    bool written = true;
    while (written) {
        const ssize_t n = ::pread(memory_, piece.data(), size_t(piece.size()), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readError = errno;
        if (n <= 0)
            break;
        written = file_->Write(piece.constData(), n);
        at += n;
        if (!progress.Report(std::min<qint64>(at, total), total))
            return false; // cancelled: the file stays as it was
    }
    // An engine that wrote nothing has made no document.
    if (readError == 0 && at == 0)
        readError = EIO;
    if (readError != 0 || !file_->Commit()) {
        failure = QStringLiteral("The file %1 could not be written: %2")
                      .arg(path, readError != 0 ? qt_error_string(readError) : file_->Reason());
        return false;
    }
    file_.reset();
    return true;
}

// A printer's job goes to the printer once it is whole.
PrintStatus PrintJob::Finish()
{
    if (!spooled_)
        return PrintStatus::Printed;
    spooled_ = false;
    // The job goes to the printer whole; its engine's file is closed.
    const QString job = printer_->outputFileName();
    return SendToPrinter(*printer_, job, &error_) ? PrintStatus::Printed : PrintStatus::Failed;
}

QPrinter& PrintJob::Printer() { return *printer_; }

PrintStatus PrintJob::Begin(const QString& jobName)
{
    printer_.reset();
    file_.reset();
    DropEngineFile();
    spooled_ = false;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(jobName.isEmpty() ? QStringLiteral("Vorqel") : jobName);
    printer_->setCreator(QStringLiteral("Vorqel"));
    copies_ = 1;
    selfCopies_ = 1;
    error_.clear();
    if (QString why = App::NoFontRefusal(); !why.isEmpty()) {
        error_ = std::move(why);
        return PrintStatus::Failed;
    }

    const QString target = PrintToFile();
    if (!target.isEmpty()) {
        // A fixed target: the job replaces the file, and a job cancelled
        // at its printer dialog leaves none behind (as a printer prints
        // nothing).
        if (!ShowPrinterDialog(copies_)) {
            if (QFile::exists(target) && !QFile::remove(target)) {
                error_ = QStringLiteral("Cannot replace ") + target;
                return PrintStatus::Failed;
            }
            return PrintStatus::Cancelled;
        }
        if (!BeginFile(target))
            return PrintStatus::Failed;
    } else if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer on this system: the job goes to a PDF file.
        FileDialogOptions options;
        options.title = QStringLiteral("Print to PDF File");
        options.filter = QStringLiteral("PDF file (*.pdf)|*.pdf");
        options.defaultExt = QStringLiteral("pdf");
        options.fileName = printer_->docName() + QStringLiteral(".pdf");
        const QString path = ShowSaveDialog(options);
        if (path.isEmpty())
            return PrintStatus::Cancelled;
        if (!BeginFile(path))
            return PrintStatus::Failed;
    } else if (RealDialogs()) {
        QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return PrintStatus::Cancelled;
        copies_ = printer_->copyCount();
        // A file chosen in the dialog is written as any PDF file is.
        const QString chosen = printer_->outputFileName();
        if (printer_->outputFormat() == QPrinter::PdfFormat && !chosen.isEmpty()) {
            printer_->setOutputFileName(QString());
            if (!BeginFile(chosen))
                return PrintStatus::Failed;
        } else if (!BeginSpool()) {
            return PrintStatus::Failed;
        }
    } else {
        if (!ShowPrinterDialog(copies_))
            return PrintStatus::Cancelled;
        if (printer_->outputFormat() == QPrinter::NativeFormat && !BeginSpool())
            return PrintStatus::Failed;
    }
    if (copies_ < 1)
        copies_ = 1;

    // Either the printer copies or the program does, never both.
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->supportsMultipleCopies()) {
        printer_->setCopyCount(copies_);
        selfCopies_ = 1;
    } else {
        printer_->setCopyCount(1);
        selfCopies_ = copies_;
    }
    return PrintStatus::Printed;
}

} // namespace vq
