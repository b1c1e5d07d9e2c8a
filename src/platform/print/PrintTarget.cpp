#include "platform/print/PrintTarget.h"

#include "platform/runtime/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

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
PrintJob::~PrintJob() = default;

QPrinter& PrintJob::Printer() { return *printer_; }

PrintStatus PrintJob::Begin(const QString& jobName)
{
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(jobName.isEmpty() ? QStringLiteral("Vorqel") : jobName);
    printer_->setCreator(QStringLiteral("Vorqel"));
    copies_ = 1;
    selfCopies_ = 1;
    interactive_ = false;
    error_.clear();

    const QString target = PrintToFile();
    if (!target.isEmpty()) {
        // A fixed target: the job replaces the file, and a cancelled job
        // leaves none behind.
        if (QFile::exists(target) && !QFile::remove(target)) {
            error_ = QStringLiteral("Cannot replace ") + target;
            return PrintStatus::Failed;
        }
        if (!ShowPrinterDialog(copies_))
            return PrintStatus::Cancelled;
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(target);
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
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(path);
    } else if (RealDialogs()) {
        interactive_ = true;
        QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return PrintStatus::Cancelled;
        copies_ = printer_->copyCount();
    } else {
        if (!ShowPrinterDialog(copies_))
            return PrintStatus::Cancelled;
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
