/*
 * Hands a finished job file to the print system. SendToPrinter calls the test replacement when one
 * is set, and otherwise calls SendThroughCups. That function loads libcups once, builds the job
 * options from the printer's settings with JobOptions, and passes the file to cupsPrintFile.
 * SetPrinterSend swaps the replacement kept in a function-local static and returns the old one.
 */
#include "platform/print/PrinterSpool.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <dlfcn.h>
#include <utility>
#include <vector>

namespace vq {

namespace {

// The print system's (CUPS) entry points, looked up in its library where it
// is installed: the printers a printer dialog offers come from it.
struct CupsOption {
    // Both point into QByteArrays owned by the options vector in SendThroughCups, so that vector
    // must outlive the print call.
    char* name;
    char* value;
};
using CupsPrintFile = int (*)(const char* printer, const char* file, const char* title, int count,
                              CupsOption* options);
using CupsLastError = const char* (*)();

struct CupsLibrary {
    CupsPrintFile printFile = nullptr;
    CupsLastError lastError = nullptr;
    CupsLibrary()
    {
        // Where the library is absent, both entry points stay null and SendThroughCups reports
        // that the print system could not be reached.
        void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        printFile = reinterpret_cast<CupsPrintFile>(::dlsym(library, "cupsPrintFile"));
        lastError = reinterpret_cast<CupsLastError>(::dlsym(library, "cupsLastErrorString"));
    }
};

// The key under which the print dialog leaves its further options (page
// ranges, pages per sheet, ...) with a printer's engine, as pairs of name
// and value.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The options a printer's engine gives the print system with a job.
std::vector<std::pair<QByteArray, QByteArray>> JobOptions(const QPrinter& printer)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const QPageLayout layout = printer.pageLayout();
    // The page size's key names the paper for the print system.
    options.emplace_back("media", layout.pageSize().key().toLocal8Bit());
    const int copies = printer.copyCount();
    // A single copy sends no "copies" option, and so no "Collate" either.
    if (copies > 1) {
        options.emplace_back("copies", QByteArray::number(copies));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    // Automatic duplex follows the orientation: landscape pages turn on the short edge and
    // portrait pages on the long edge.
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        options.emplace_back("landscape", "");
    const QStringList more = printer.printEngine()->property(kCupsOptionsKey).toStringList();
    // Entries are read two at a time as name and value; an odd trailing name is skipped, so three
    // entries give one option.
    for (int i = 0; i + 1 < more.size(); i += 2)
        options.emplace_back(more[i].toLocal8Bit(), more[i + 1].toLocal8Bit());
    return options;
}

bool SendThroughCups(const QPrinter& printer, const QString& path, QString* error)
{
    static const CupsLibrary cups;
    if (!cups.printFile) {
        if (error)
            *error = QStringLiteral("The print system (CUPS) could not be reached.");
        return false;
    }
    auto options = JobOptions(printer);
    // Filled after options is complete, so the name and value pointers it copies no longer move.
    std::vector<CupsOption> list;
    list.reserve(options.size());
    for (auto& [name, value] : options)
        list.push_back({name.data(), value.data()});
    // The printer's name without its instance ("office/draft").
    const QByteArray name = printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    // The temporary byte arrays from toLocal8Bit live until the end of this full expression, which
    // covers the call.
    const int job = cups.printFile(name.constData(), path.toLocal8Bit().constData(),
                                   printer.docName().toLocal8Bit().constData(), static_cast<int>(list.size()),
                                   list.empty() ? nullptr : list.data());
    // A positive job number means the print system accepted the file; anything else is a failure
    // with its last error.
    if (job > 0)
        return true;
    if (error) {
        const char* why = cups.lastError ? cups.lastError() : nullptr;
        *error = QStringLiteral("The printer %1 did not take the job: %2")
                     .arg(printer.printerName(), why ? QString::fromLocal8Bit(why) : QStringLiteral("no reason given"));
    }
    return false;
}

PrinterSend& Replacement()
{
    static PrinterSend send;
    return send;
}

} // namespace

bool SendToPrinter(const QPrinter& printer, const QString& path, QString* error)
{
    if (Replacement())
        return Replacement()(printer, path, error);
    return SendThroughCups(printer, path, error);
}

// An empty function makes Replacement() test false again, so SendToPrinter goes back to CUPS.
PrinterSend SetPrinterSend(PrinterSend send) { return std::exchange(Replacement(), std::move(send)); }

} // namespace vq
