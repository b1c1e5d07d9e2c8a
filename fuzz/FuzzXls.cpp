// Binary workbooks (".xls") read by ReadExcelFirstSheet: through the
// reader process vorqel-xls-reader, whose failures (freexl's included) the
// program must turn into a refused workbook.
#include "ExcelChecks.h"

#include "platform/files/ExcelReadXls.h"

using namespace vq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool configured = [] {
        XlsReaderOptions options;
        options.program = QStringLiteral(VORQEL_XLS_READER);
        options.timeoutMs = 20000;
        SetXlsReaderOptions(options);
        return true;
    }();
    (void)configured;
    ExcelSheet sheet = fuzz::UntouchedSheet();
    ExcelReadError error;
    const ExcelLimits limits{6, 8}; // smaller than the fixture's sheet
    const bool ok = ReadExcelFirstSheet(fuzz::ScratchFile(data, size), sheet, &error, limits);
    fuzz::CheckRead(ok, sheet, error, limits);
    return 0;
}
