#pragma once
// A file replaced by writing into it, for a save that cannot give a new
// file what the old one had (a file of another user, shared through its
// group or its ACL): the file stays itself, with its owner, group,
// permissions, ACL and other names, and only its content changes.
#include "platform/files/ReplacingFile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace vq {

class KeptPageSums;

// Writes the `size` bytes of the open file `from` (readable) as the whole
// of the open file `target` (open for writing, named `name` in the open
// `folder`, locked exclusively by the caller). Its old content is first
// kept aside beside it, complete and on the disk, with the checksums of the
// new content's pages (KeptCopy.h), so that a failure while the new content
// is written puts the old content back, and a save stopped there (killed,
// a crash) is put right by the next open; the copy is then removed. Only
// where even putting it back fails is the copy kept, and the reason names
// it. The new content goes over the old from its beginning on, in pieces
// that begin at a page (kKeptPageBytes), so that a stop leaves each page
// old or new (KeptCopyContent.h). `calls` are the system calls of the
// writes and syncs; `summed`, where given, the checksums of the new
// content's pages taken as it was written into `from`. False with the
// reason (the system's words) in `reason`.
bool WriteInPlace(int folder, const QByteArray& name, int target, int from, qint64 size,
                  const ReplacingFileCalls& calls, QString& reason, const KeptPageSums* summed = nullptr);

// The steps of a write in place, in order, for tests that stop the
// program at one of them as a crash would.
enum class InPlaceStep {
    CopyMade,       // the copy of the old content made, empty
    OldCopied,      // the old content in it
    CopySynced,     // on the disk, its header not yet written
    CopyComplete,   // its header written: complete, on the disk
    NewHalfWritten, // about half of the new content (whole pages) written over the old
    NewWritten,     // all of it, the old content's tail still behind it
    Cut,            // cut to the new length
    Synced,         // on the disk, the copy not yet removed
    // Putting the old content back over a file longer than it (after a
    // failed write, or at the open that settles a copy): its whole pages
    // written back, then the file cut to them, then the rest written.
    PutBackPagesWritten,
    PutBackCut,
    PutBackWritten,
};
// The steps of a save itself (a driver's stop takes 1 to this).
constexpr int kInPlaceSteps = 8;

// Called as each step is reached (tests; none by default).
void SetInPlaceStepHook(std::function<void(InPlaceStep)> hook);
void InPlaceStepReached(InPlaceStep step);

} // namespace vq
