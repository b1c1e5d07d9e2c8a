#include "platform/files/InPlaceWrite.h"

#include "platform/files/FileRanges.h"
#include "platform/files/KeptCopy.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vq {

namespace {

std::function<void(InPlaceStep)>& StepHook()
{
    static std::function<void(InPlaceStep)> hook;
    return hook;
}

} // namespace

void SetInPlaceStepHook(std::function<void(InPlaceStep)> hook) { StepHook() = std::move(hook); }

void InPlaceStepReached(InPlaceStep step)
{
    if (StepHook())
        StepHook()(step);
}

bool WriteInPlace(int folder, const QByteArray& name, int target, int from, qint64 size,
                  const ReplacingFileCalls& calls, QString& reason, const KeptPageSums* summed)
{
    QByteArray keptName;
    const int kept = MakeKeptCopy(folder, name, target, from, size, summed, calls, keptName, reason);
    if (kept < 0)
        return false;
    // The new content over the old, cut to its length, on the disk (a
    // network file system may report a failed write only when a
    // descriptor of the file is closed: one made for it is closed here,
    // the caller's keeps the lock).
    // The half-way point at a page (the whole of a content of a page or
    // less).
    const qint64 half = std::min(size, std::max(kKeptPageBytes, (size / 2 + kKeptPageBytes / 2) / kKeptPageBytes *
                                                                    kKeptPageBytes));
    const auto step = [](InPlaceStep s) {
        InPlaceStepReached(s);
        return true;
    };
    const auto closedSafely = [&] {
        const int probe = ::fcntl(target, F_DUPFD_CLOEXEC, 0);
        return probe >= 0 && (calls.close(probe) == 0 || errno == EINTR);
    };
    const bool written =
        CopyRange(from, 0, target, 0, half, calls.pwrite) && step(InPlaceStep::NewHalfWritten) &&
        CopyRange(from, half, target, half, size - half, calls.pwrite) && step(InPlaceStep::NewWritten) &&
        ::ftruncate(target, off_t(size)) == 0 && step(InPlaceStep::Cut) &&
        (calls.fsync(target) == 0 || errno == EINVAL) && closedSafely() && step(InPlaceStep::Synced);
    if (!written) {
        const int error = errno;
        // The old content back where it was: it fits in the room it had.
        const bool restored = PutBackKeptCopy(kept, target);
        ::close(kept);
        if (!restored) {
            reason = QStringLiteral("%1; its old content is kept in %2")
                         .arg(qt_error_string(error), QFile::decodeName(keptName));
            return false;
        }
        ::unlinkat(folder, keptName.constData(), 0);
        reason = qt_error_string(error);
        return false;
    }
    ::close(kept);
    ::unlinkat(folder, keptName.constData(), 0);
    return true;
}

} // namespace vq
