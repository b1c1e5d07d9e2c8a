// The .xls reader process's own work, run in this process: freexl reads the
// workbook and the output is written to memory, then checked as the
// program checks it. Whatever the workbook, the output keeps to its format
// (the program never finds it damaged) and reads as a workbook should.
//
// freexl hands iconv a length taken from the file with a shorter buffer on
// some damaged workbooks; the address sanitizer reports that from its iconv
// interceptor. In the program the reader process contains it; here
// freexl.supp (ASAN_OPTIONS=suppressions=...) leaves it out so that the
// target goes on to what it checks.
#include "ExcelChecks.h"

#include "XlsToStream.h"
#include "platform/files/ExcelXlsStreamReader.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

using namespace vq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ExcelLimits limits{6, 8};
    const QString path = fuzz::ScratchFile(data, size);
    char* output = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&output, &length);
    if (!out)
        fuzz::Fault("no memory stream");
    WriteFirstSheet(out, QFile::encodeName(path).constData(), (unsigned long)limits.maxCols,
                    (unsigned long)limits.maxRows);
    std::fclose(out);
    excel::XlsStreamReader reader(limits);
    reader.Feed(output, length);
    std::free(output);
    if (reader.OutputDamaged())
        fuzz::Fault("the reader's output breaks its format");
    ExcelSheet sheet = fuzz::UntouchedSheet();
    ExcelReadError error;
    const bool ok = reader.Finish(true, sheet, &error);
    fuzz::CheckRead(ok, sheet, error, limits);
    return 0;
}
