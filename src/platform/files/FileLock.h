#pragma once
// The lock a save or an open takes on the file it replaces or reads (the
// system's flock): a save (or another Vorqel's) holds it exclusively while
// it checks and replaces the file, an open holds it shared while it reads,
// so that saves meeting on one file take turns and no open reads a file
// half written. Another program may hold it as long as it likes: the wait
// is bounded, shown in the progress dialog of the work, and Cancel there
// ends it.
#include <QString>

namespace vq {

class WorkProgress;

enum class FileLockResult {
    Taken,
    // The file system keeps no such locks: the work goes on without.
    NoLocks,
    Cancelled,
    // Another program held it longer than FileLockWaitMs().
    TimedOut,
    // Another failure; errno says which.
    Failed,
};

// Takes the lock on the open file `fd`, exclusive or shared, waiting while
// another holder's lock stands against it. `progress`, where given, hears
// that the work waits (Waiting, naming `file`), and its Cancel ends the
// wait.
FileLockResult LockOpenFile(int fd, bool exclusive, WorkProgress* progress, const QString& file);

// Why the lock was not taken, in the user's words ("Another program holds
// it ..."); empty for a cancel or a lock taken.
QString FileLockReason(FileLockResult result, int error);

// How long a lock is waited for (milliseconds): 15 seconds, or what the
// last SetFileLockWaitMs gave (scripts and tests that wait less).
int FileLockWaitMs();
void SetFileLockWaitMs(int ms);

} // namespace vq
