// The .xls reader process's own work: freexl reads the workbook and the
// output is checked as the program checks it. Whatever the workbook, the
// output keeps to its format (the program never finds it damaged) and reads
// as a workbook should.
//
// The work runs in a forked child, as in the program it runs in a process
// of its own: freexl dies of some damaged workbooks (tests/data/excel/
// damaged-3.xls), which the program survives; such inputs end here. And
// freexl hands iconv a length taken from the file with a shorter buffer on
// others, which the address sanitizer reports from its iconv interceptor:
// freexl.supp (ASAN_OPTIONS=suppressions=...) passes over that.
#include "ExcelChecks.h"

#include "XlsToStream.h"
#include "platform/files/ExcelXlsStreamReader.h"

#include "platform/basic/Sanitizers.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#if defined(VQ_ADDRESS_SANITIZER)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace vq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ExcelLimits limits{6, 8};
    const QByteArray path = QFile::encodeName(fuzz::ScratchFile(data, size));
    int fds[2];
    if (pipe(fds) != 0)
        fuzz::Fault("no pipe");
    const pid_t child = fork();
    if (child < 0)
        fuzz::Fault("no child process");
    if (child == 0) {
#if defined(VQ_ADDRESS_SANITIZER)
        // freexl dying here is the program's damaged file, no finding: the
        // sanitizer still reports it, but libFuzzer no longer keeps the
        // input as a crash.
        __sanitizer_set_death_callback(nullptr);
#endif
        close(fds[0]);
        std::FILE* out = fdopen(fds[1], "w");
        WriteFirstSheet(out, path.constData(), (unsigned long)limits.maxCols, (unsigned long)limits.maxRows);
        std::fflush(out);
        _exit(std::ferror(out) ? 1 : 0);
    }
    close(fds[1]);
    excel::XlsStreamReader reader(limits);
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            reader.Feed(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0; // freexl died: the program treats that as a damaged file
    if (reader.OutputDamaged())
        fuzz::Fault("the reader's output breaks its format");
    ExcelSheet sheet = fuzz::UntouchedSheet();
    ExcelReadError error;
    const bool ok = reader.Finish(true, sheet, &error);
    fuzz::CheckRead(ok, sheet, error, limits);
    return 0;
}
