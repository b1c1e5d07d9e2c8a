// The output of the .xls reader process, as the program checks it: any
// bytes the process may write. Fed whole or in pieces, the outcome is the
// same.
#include "ExcelChecks.h"

#include "platform/files/ExcelXlsStreamReader.h"

using namespace vq;

namespace {

bool Read(const uint8_t* data, size_t size, size_t piece, bool processOk, ExcelSheet& sheet, ExcelReadError& error,
          const ExcelLimits& limits)
{
    excel::XlsStreamReader reader(limits);
    for (size_t at = 0; at < size; at += piece)
        reader.Feed(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at));
    return reader.Finish(processOk, sheet, &error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ExcelLimits limits{6, 8};
    ExcelSheet whole = fuzz::UntouchedSheet();
    ExcelReadError wholeError;
    const bool ok = Read(data, size, size ? size : 1, true, whole, wholeError, limits);
    fuzz::CheckRead(ok, whole, wholeError, limits);

    // In pieces of a length the input's size chooses.
    ExcelSheet pieces = fuzz::UntouchedSheet();
    ExcelReadError piecesError;
    const bool okPieces = Read(data, size, 1 + size % 13, true, pieces, piecesError, limits);
    if (okPieces != ok || piecesError.kind != wholeError.kind || piecesError.text != wholeError.text
        || pieces.cells.size() != whole.cells.size() || pieces.name != whole.name)
        fuzz::Fault("the outcome depends on how the output came in pieces");

    // A process that failed never gives a table.
    ExcelSheet failed = fuzz::UntouchedSheet();
    ExcelReadError failedError;
    if (Read(data, size, size ? size : 1, false, failed, failedError, limits))
        fuzz::Fault("output of a failed process was taken");
    fuzz::CheckRead(false, failed, failedError, limits);
    return 0;
}
