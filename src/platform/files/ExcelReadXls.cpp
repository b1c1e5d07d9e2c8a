// The binary workbook (".xls"), read by vorqel-xls-reader in a process of
// its own.
#include "platform/files/ExcelReadXls.h"

#include "platform/basic/Sanitizers.h"
#include "platform/files/ExcelReaders.h"
#include "platform/files/ExcelXlsStreamReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <sys/resource.h>

namespace vq {

namespace {

// A function-local static holds the options for every later call; SetXlsReaderOptions replaces
// them, and ReadXls copies them once at its start.
XlsReaderOptions& Options()
{
    static XlsReaderOptions options;
    return options;
}

// Soft and hard limit get the same value, so the child cannot raise its soft limit above it again;
// a failing setrlimit is ignored.
void SetLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

} // namespace

XlsReaderOptions CurrentXlsReaderOptions() { return Options(); }

void SetXlsReaderOptions(const XlsReaderOptions& options) { Options() = options; }

QString XlsReaderProgram()
{
    if (!Options().program.isEmpty())
        return Options().program;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vorqel-xls-reader"));
}

namespace excel {

bool ReadXls(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits)
{
    const XlsReaderOptions options = CurrentXlsReaderOptions();
    QProcess process;
    process.setProgram(XlsReaderProgram());
    process.setArguments({path, QString::number(limits.maxCols), QString::number(limits.maxRows)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Options of zero or less still give a limit: at least 1 second of processor time and 1 MiB of
    // address space.
    const rlim_t cpu = rlim_t(std::max(1, options.cpuSeconds));
    const rlim_t space = rlim_t(std::max<qint64>(options.addressSpaceBytes, 1 << 20));
    process.setChildProcessModifier([cpu, space] {
        // Between fork and exec: only calls that are safe there.
        SetLimit(RLIMIT_CORE, 0);
        SetLimit(RLIMIT_CPU, cpu);
        // The sanitizers reserve far more address space than the limit.
#if !defined(VQ_ADDRESS_SANITIZER) && !defined(VQ_THREAD_SANITIZER)
        SetLimit(RLIMIT_AS, space);
#else
        (void)space;
#endif
    });

    // A single deadline covers starting, reading and ending; each wait gets what remains of it, at
    // least 1 ms, so a wait never becomes 0.
    QDeadlineTimer deadline(std::max(1, options.timeoutMs));
    XlsStreamReader reader(limits);
    process.start(QIODevice::ReadOnly);
    bool ran = process.waitForStarted(int(std::max<qint64>(1, deadline.remainingTime())));
    // Output is drained before the process state is checked, so bytes written just before the
    // child exits are still fed to the reader.
    while (ran && reader.Status() == XlsStreamReader::State::Reading) {
        const QByteArray chunk = process.readAllStandardOutput();
        if (!chunk.isEmpty()) {
            reader.Feed(chunk);
            continue;
        }
        // The loop stops only when nothing is buffered and the child has exited.
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            ran = false;
            break;
        }
        process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    // The reader has a whole result, but the child is still running: its exit is awaited so its
    // exit code can count.
    if (ran && reader.Status() == XlsStreamReader::State::Complete && process.state() != QProcess::NotRunning)
        ran = process.waitForFinished(int(std::max<qint64>(1, deadline.remainingTime())));
    if (process.state() != QProcess::NotRunning) {
        // Done with it early (a failure was read), out of time, or it does
        // not end.
        process.kill();
        process.waitForFinished(5000);
        ran = false;
    }
    // The read counts only on a normal exit with code 0 and no QProcess error; Finish gets this
    // flag along with what was read.
    const bool ok = ran && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                    && process.error() == QProcess::UnknownError;
    return reader.Finish(ok, sheet, error);
}

} // namespace excel
} // namespace vq
