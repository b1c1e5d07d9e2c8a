#include "platform/files/FileLock.h"

#include "platform/runtime/Progress.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <sys/file.h>
#include <thread>

namespace vq {

namespace {

std::atomic<int>& WaitLimit()
{
    static std::atomic<int> ms{15000};
    return ms;
}

// One try; EINTR tried again.
int TryLock(int fd, int operation)
{
    int result;
    do {
        result = ::flock(fd, operation | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

int FileLockWaitMs() { return WaitLimit().load(); }

void SetFileLockWaitMs(int ms) { WaitLimit() = ms < 0 ? 0 : ms; }

FileLockResult LockOpenFile(int fd, bool exclusive, WorkProgress* progress, const QString& file)
{
    const int operation = exclusive ? LOCK_EX : LOCK_SH;
    const auto failed = [] {
        // A file system without such locks (or one that takes an exclusive
        // lock only on a file open for writing, as NFS does) lets the work
        // go on as it would without.
        return errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP || errno == EINVAL || errno == EBADF
                   ? FileLockResult::NoLocks
                   : FileLockResult::Failed;
    };
    if (TryLock(fd, operation) == 0)
        return FileLockResult::Taken;
    if (errno != EWOULDBLOCK)
        return failed();
    const QString why = QStringLiteral("Another program holds the file %1: waiting until it lets it go.")
                            .arg(QFileInfo(file).fileName());
    QElapsedTimer clock;
    clock.start();
    const auto endWait = [&](FileLockResult result) {
        if (progress)
            progress->Waiting(QString());
        return result;
    };
    for (;;) {
        if (progress && !progress->Waiting(why))
            return endWait(FileLockResult::Cancelled);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (TryLock(fd, operation) == 0)
            return endWait(FileLockResult::Taken);
        if (errno != EWOULDBLOCK) {
            const int error = errno;
            endWait(FileLockResult::Failed);
            errno = error;
            return failed();
        }
        if (clock.elapsed() >= FileLockWaitMs())
            return endWait(FileLockResult::TimedOut);
    }
}

QString FileLockReason(FileLockResult result, int error)
{
    switch (result) {
    case FileLockResult::TimedOut:
        return QStringLiteral("Another program holds it (a lock on it) and did not let it go within %1 seconds")
            .arg(FileLockWaitMs() / 1000.0);
    case FileLockResult::Failed: return qt_error_string(error);
    default: return QString();
    }
}

} // namespace vq
