#pragma once
// A job for a printer is made whole before the printer is sent any of it.
// The engine of the print system's printers hands a job over when its
// painter ends, however far the job came, and cannot drop it: so the
// printer's own engine writes the job into a file of the program's (a file
// in memory) in place of handing it over, and the file is handed to the
// print system, with the settings chosen in the printer dialog, only once
// the job is complete. A job cancelled half-way is dropped unsent.
#include <QString>

#include <functional>

class QPrinter;

namespace vq {

// Hands the document in `path`, made by `printer`'s engine, to the printer
// it names with its settings (paper, copies, sides, orientation, the print
// dialog's further options). False with the print system's reason in
// *error.
bool SendToPrinter(const QPrinter& printer, const QString& path, QString* error);

// Tests replace the print system; an empty function restores it. Returns
// the previous one.
using PrinterSend = std::function<bool(const QPrinter& printer, const QString& path, QString* error)>;
PrinterSend SetPrinterSend(PrinterSend send);

} // namespace vq
