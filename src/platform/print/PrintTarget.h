#pragma once
// Where printed output goes, and the start of a print job.
//
// Normally a job goes to the printer the user picks in the printer dialog.
// Where no printer is configured the user is asked for a PDF file instead.
// Tests and vorqel-drive set a print target: every job is then written as
// PDF to that path (each job replaces the file), after the printer dialog
// of the dialogs service (scripted there) has given the number of copies.
//
// A PDF file is made in memory (where the system has no /proc to name that
// file, in a temporary file of the system's temporary folder) and written,
// once its pages are whole, under the job's progress dialog as a save writes
// (ReplacingFile): all of it or, on a failure such as a full disk or a
// Cancel, nothing, the old file then byte for byte as it was. A printer's job is made in memory too and sent to the printer once
// it is whole (PrinterSpool.h).
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace vq {

class ReplacingFile;
class WorkProgress;

// Sets the PDF file that every following print job writes; an empty path
// returns to the printers.
void SetPrintToFile(const QString& pdfPath);
QString PrintToFile();

enum class PrintStatus { Printed, Cancelled, Failed };

// A print job that has passed its printer dialog. Copies: the printer
// either makes the copies itself (SelfCopies() is 1), or the program paints
// each copy (SelfCopies() is the number chosen), never both.
class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Shows the printer dialog (or asks for a PDF file where no printer is
    // configured) and sets the printer up: Printed means ready to paint;
    // Cancelled when the user cancelled; Failed with Error() when no output
    // can be made.
    PrintStatus Begin(const QString& jobName);

    QPrinter& Printer();
    // The number of copies the program paints itself.
    int SelfCopies() const { return selfCopies_; }
    // Paints the job's pages: `pages` runs on a thread of its own under the
    // progress dialog (text: what is printed), as a save runs, the windows
    // repainting and taking no input; the dialog shows once it has run for
    // half a second. `pages` paints on the painter it is given (begun on
    // the printer), reports each page done to `progress` and stops where
    // Report returns false; it returns false, with the reason in `failure`,
    // where a page could not be made. It must touch no window. Once all is
    // painted, a PDF file is written under the same dialog, the last part
    // of its bar, and takes its place (Failed with Error(), "The file ...
    // could not be written: No space left on device", the old file kept);
    // a printer's job is sent to the printer. A Cancel in the dialog, up
    // to the last piece of the file, returns Cancelled: a PDF file is left
    // as it was, and the printer is sent nothing.
    using PagePainter = std::function<bool(QPainter& painter, WorkProgress& progress, QString& failure)>;
    PrintStatus Paint(const QString& text, const PagePainter& pages);
    // The number of copies the user asked for.
    int Copies() const { return copies_; }
    QString Error() const { return error_; }

private:
    bool WriteFile(WorkProgress& progress, QString& failure);
    PrintStatus Finish();
    bool BeginFile(const QString& path);
    bool BeginSpool();
    void Drop();
    void DropEngineFile();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<ReplacingFile> file_; // the PDF file the job replaces
    int memory_ = -1;                     // the PDF (or a printer's job) as it is made
    QByteArray engineFile_;               // the PDF's name where it is not in memory
    bool spooled_ = false;                // a printer's job, sent once whole
    int copies_ = 1;
    int selfCopies_ = 1;
    QString error_;
};

} // namespace vq
