#pragma once
// The copy of a file's old content that a save writing into the file
// (InPlaceWrite.h) keeps beside it while it writes, as a database keeps its
// rollback journal: ".NAME.vorqel-kept" in the file's folder, where the
// next open of the file finds it. It holds a header and the old content;
// the header, written and on the disk only once all of the old content is,
// gives the length and a checksum of the old content and of the new, so
// that a complete copy is told from one a save left half made (which means
// the file itself was not yet touched). The save removes it once it ended,
// whether it wrote the file or put the old content back.
//
// A save that was stopped (killed, a crash, a power cut) may leave it:
// whoever opens or saves the file next, holding the file's lock
// exclusively, settles it (SettleKeptCopy): a copy left half made is
// removed; a file found whole (old or new) keeps what it holds and the copy
// is removed; a file found torn gets its old content back, or, where the
// user may not write it, the old content is read from the copy, which
// stays for someone who may.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

namespace vq {

struct ReplacingFileCalls;

// ".NAME.vorqel-kept" for a file named NAME (its bytes).
QByteArray KeptCopyName(const QByteArray& name);

// The header's length: the old content follows it.
constexpr qint64 kKeptCopyHeaderBytes = 256;

// Makes the complete copy of the open file `target` (named `name` in the
// open `folder`, locked exclusively by the caller) before the `newSize`
// bytes of the open file `from` are written over it: readable by whoever
// could read the target (KeptCopyAccess.h), on the disk with its name.
// Returns the copy, open; -1 with the reason (the system's words) in
// `reason`.
int MakeKeptCopy(int folder, const QByteArray& name, int target, int from, qint64 newSize,
                 const ReplacingFileCalls& calls, QString& reason);

// Writes the old content that the complete copy `copy` holds back into
// `target`, cut to its length and on the disk. False with errno.
bool PutBackKeptCopy(int copy, int target);

// What an open or a save found beside the file and did about it.
struct KeptCopyFound {
    enum Kind {
        // No copy beside the file.
        None,
        // A copy left half made, or one of a save whose file is whole: it
        // was removed (or, where it cannot be, left), and the file is as
        // it was.
        Settled,
        // The file was torn: its old content is back, and the copy gone.
        PutBack,
        // The file is torn and cannot be put right by this user (or the
        // putting back failed): its old content is to be read from `copy`,
        // open, from kKeptCopyHeaderBytes on, `size` bytes.
        ReadFromCopy,
        // A copy that cannot be read: the file is read as it is.
        Unreadable,
    };
    Kind kind = None;
    int copy = -1;
    qint64 size = 0;
    // For the user, where the kind is PutBack, ReadFromCopy or Unreadable.
    QString note;
};

// Settles the copy of a save that was stopped, beside the file `name` in
// the open `folder`, open as `target` (for writing where `writable`) and
// locked exclusively by the caller. `shown`: the file's path for the note.
// The caller closes a copy handed back (KeptCopyFound::copy).
KeptCopyFound SettleKeptCopy(int folder, const QByteArray& name, int target, bool writable, const QString& shown);

// Whether a copy of that name lies beside the file (of any state).
bool KeptCopyExists(int folder, const QByteArray& name);

} // namespace vq
