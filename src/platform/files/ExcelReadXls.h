#pragma once
// How the binary workbook's reader process (vorqel-xls-reader) is run.
//
// freexl, the library that reads ".xls" files, is known to read memory it
// does not own on some damaged files. It therefore runs in a process of its
// own with limits on memory and processor time, without a core file, and
// with a time-out; the program checks everything it writes (see
// ExcelXlsStreamReader.h). A process that crashes, is killed, exceeds a
// limit, hangs or writes damaged output makes the import fail as for a
// damaged file, and the caller's table stays as it was.
#include <QString>

namespace vq {

struct XlsReaderOptions {
    // The reader's executable; empty: vorqel-xls-reader in the folder of
    // the running program.
    QString program;
    int timeoutMs = 60000;
    int cpuSeconds = 30;
    // Address space (not set in builds with the address sanitizer, whose
    // shadow memory takes terabytes of it).
    qint64 addressSpaceBytes = qint64(2) << 30;
};

XlsReaderOptions CurrentXlsReaderOptions();
// For tests and tools: another reader, other limits.
void SetXlsReaderOptions(const XlsReaderOptions& options);

// The executable that CurrentXlsReaderOptions() runs.
QString XlsReaderProgram();

} // namespace vq
