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
// once the job has ended, as a save writes (ReplacingFile): all of it or, on a failure such as a full
// disk, nothing, the old file then byte for byte as it was.
#include <QByteArray>
#include <QString>
#include <memory>

class QPrinter;

namespace vq {

class ReplacingFile;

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
    // Puts a PDF file in place once the painter has ended: Printed, or
    // Failed with Error() ("The file ... could not be written: No space
    // left on device"), the old file kept. A printer job is Printed.
    PrintStatus Finish();
    // The number of copies the user asked for.
    int Copies() const { return copies_; }
    QString Error() const { return error_; }
    // True when a person watches the job (a real printer dialog was shown),
    // so a cancel box is worth showing.
    bool Interactive() const { return interactive_; }

private:
    bool interactive_ = false;
    bool BeginFile(const QString& path);
    void DropEngineFile();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<ReplacingFile> file_; // the PDF file the job replaces
    int memory_ = -1;                     // the PDF as it is made
    QByteArray engineFile_;               // its name where it is not in memory
    int copies_ = 1;
    int selfCopies_ = 1;
    QString error_;
};

} // namespace vq
