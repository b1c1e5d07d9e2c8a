// XML workbooks (".xlsx") read by ReadExcelFirstSheet.
#include "ExcelChecks.h"

using namespace vq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The binary workbook's signature sends a file to the .xls reader,
    // which has targets of its own.
    if (size >= 8 && QByteArray::fromRawData(reinterpret_cast<const char*>(data), 8)
                         == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return 0;
    ExcelSheet sheet = fuzz::UntouchedSheet();
    ExcelReadError error;
    // Small, so that the limits are met: 60 columns, 200 rows, texts of 64
    // characters nested 8 deep, parts of 1 MiB unpacked.
    // Read whole, and again in chunks of a few dozen bytes.
    ExcelLimits limits{60, 200, 64, 8, qint64(1) << 20};
    limits.chunkBytes = 0;
    const QString path = fuzz::ScratchFile(data, size);
    const bool ok = ReadExcelFirstSheet(path, sheet, &error, limits);
    fuzz::CheckRead(ok, sheet, error, limits);
    ExcelSheet again = fuzz::UntouchedSheet();
    ExcelReadError errorAgain;
    limits.chunkBytes = 48;
    const bool okAgain = ReadExcelFirstSheet(path, again, &errorAgain, limits);
    fuzz::CheckSameRead(ok, sheet, error, okAgain, again, errorAgain);
    return 0;
}
