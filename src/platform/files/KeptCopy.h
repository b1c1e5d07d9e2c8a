#pragma once
// The copy of a file's old content that a save writing into the file
// (InPlaceWrite.h) keeps beside it while it writes, as a database keeps its
// rollback journal: ".NAME.vorqel-kept" in the file's folder (or, where
// another file takes that name, ".NAME.vorqel-kept-1" to "-9"), where the
// next open of the file finds it. It holds a header, the old content and a
// description of the new content page by page (KeptCopyHeader.h); the
// header, written and on the disk only once the rest is, gives the length
// and a checksum of the old content and of the new, so that a complete
// copy is told from one a save left half made (which means the file
// itself was not yet touched). The save removes it once it ended, whether
// it wrote the file or put the old content back.
//
// A save that was stopped (killed, a crash, a power cut) may leave it:
// whoever opens or saves the file next, holding the file's lock
// exclusively, settles it (SettleKeptCopy) by what the file holds
// (KeptCopyContent.h). A copy whose header never became whole is removed;
// a file found whole (old or new) keeps what it holds and the copy is
// removed; a file found torn (pages of each, as only a stopped save leaves
// it) gets its old content back, or, where the user may not write it, the
// old content is read from the copy, which stays for someone who may.
// Nothing else is ever removed or put back, and a file whole by the
// checksum it carries (GridFileSealOf) is never taken for a torn one:
// - a copy with other hard links, or one of a user who may not write the
//   file now, is not taken for one of the file's saves: it is never put
//   back; named where its header is whole, and set aside, but beside a file
//   its own checksums show torn, where its pages show the file torn by its
//   save: there it is the only pointer to the file's earlier content, and
//   stays, with a word that the file itself may be incomplete and where
//   that content lies (and, where its maker may not write the file now, to
//   check it: a right may have been taken away since the save, or have come
//   with the maker's login only). Of other files, a copy whose maker may
//   not write the file says nothing;
// - a copy beside a file that holds neither content nor a mix of the two
//   (written again since: another file of the name, a backup put back,
//   another program's save) is set aside under a name of its own,
//   "NAME.vorqel-set-aside", and named;
// - a copy that cannot be used (it cannot be read, its content fails its
//   checksum, its header claims more than a project can be or than the
//   copy holds, its header is damaged or of a later version, or an earlier
//   version of the program made it, which did not record enough of the new
//   content) stays, named with the reason, where its old content lies and
//   who may remove it, and the file is neither put right from it nor saved
//   over until someone removes it; beside a file whole by its own checksum
//   it has nothing to put right, and is set aside.
#include "platform/files/GridFile.h"
#include "platform/files/KeptCopyContent.h"
#include "platform/files/KeptCopyHeader.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace vq {

struct ReplacingFileCalls;

// How many names a copy of one file may have.
constexpr int kKeptCopyNames = 10;
// ".NAME.vorqel-kept" for a file named NAME (its bytes); with `index` 1 to
// kKeptCopyNames - 1, ".NAME.vorqel-kept-INDEX". Where that would be longer
// than a name may be (255 bytes), NAME is cut (at a character) and the
// first digits of its SHA-256 follow it: ".NAM~0123abcd.vorqel-kept".
QByteArray KeptCopyName(const QByteArray& name, int index = 0);

// Makes the complete copy of the open file `target` (named `name` in the
// open `folder`, locked exclusively by the caller) before the new content,
// the `size` bytes of the open file `from` (its pages' checksums taken as
// it was written in `summed`, where given), is written over it: readable
// by whoever could read the target (KeptCopyAccess.h), on the disk with
// its name, which goes to `made`. Returns the copy, open; -1 with the
// reason (the system's words) in `reason`.
int MakeKeptCopy(int folder, const QByteArray& name, int target, int from, qint64 size, const KeptPageSums* summed,
                 const ReplacingFileCalls& calls, QByteArray& made, QString& reason);

// Where the open file `fd` is itself a copy (opened by its name, or one
// set aside): the place of the old content it holds, where the copy's
// checksum vouches for it, or the checksum the content carries itself (a
// copy whose header is damaged or of a later version), or where the
// content carries none (`unchecked`: why nothing vouches for it; empty
// where something does). False where it is no copy, or its content fails
// every checksum there is.
bool KeptCopyOldContent(int fd, qint64& offset, qint64& size, QString& unchecked);

// Of a copy opened itself (`fd`, named `name` in the open `folder`) beside
// the file it is named for (".NAME.vorqel-kept", "NAME.vorqel-set-aside",
// with their numbers), where its maker may not write that file now: why it
// proves nothing of that file's content, or, where its pages and the
// file's own checksums show the file torn by its save, a word to check
// that content, for a note; empty otherwise.
QString KeptCopyMakerDistrusted(int folder, const QByteArray& name, int fd);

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
        // it was. Also: a copy that is no save's of this file, left or set
        // aside (`note` names it).
        Settled,
        // The file was torn: its old content is back, and the copy gone.
        PutBack,
        // A copy that may belong to the file and cannot be used (`note`
        // says why): it stays, and the file is read as it is.
        Unreadable,
        // The file is torn and cannot be put right by this user (or the
        // putting back failed): its old content is to be read from `copy`,
        // open, from kKeptCopyHeaderBytes on, `size` bytes.
        ReadFromCopy,
    };
    Kind kind = None;
    int copy = -1;
    qint64 size = 0;
    // The note says that the file itself may be incomplete (a copy that
    // cannot be used, or one not used whose checksums show the file torn).
    bool torn = false;
    // For the user: what was done, or left, and why (a paragraph a copy).
    QString note;
};

// The copies beside a file that are none of its saves' by what their
// makers may do now (KeptCopyFound::Settled: named, and set aside or
// left), judged against the file in the reading an open makes of it rather
// than in readings of their own: SettleKeptCopy leaves them here, the
// reading hands its bytes over (from the file's beginning; Begin before
// each reading), and Settle settles them once it ended, as SettleKeptCopy
// would have. Each copy is open until then.
class KeptCopiesLater {
public:
    KeptCopiesLater();
    ~KeptCopiesLater();
    KeptCopiesLater(const KeptCopiesLater&) = delete;
    KeptCopiesLater& operator=(const KeptCopiesLater&) = delete;

    bool Empty() const;
    void Begin();
    // The file's next bytes (on one thread at a time).
    void Add(const char* data, qint64 size);
    // What SettleKeptCopy found, these copies settled: `size` bytes were
    // handed over (where that is not the whole file as it was looked at,
    // each copy reads the file itself), and `seal` is what the file's own
    // checksum says of them, where the reading told (else it is read where
    // it is needed).
    KeptCopyFound Settle(qint64 size, const std::optional<GridFileSeal>& seal);

private:
    friend KeptCopyFound SettleKeptCopy(int, const QByteArray&, int, bool, const QString&, KeptCopiesLater*);
    struct Held;
    std::unique_ptr<Held> held_;
    std::vector<KeptFileJudge*> judges_;
};

// Settles the copies of a save that was stopped, beside the file `name` in
// the open `folder`, open as `target` (for writing where `writable`) and
// locked exclusively by the caller. `shown`: the file's path for the note.
// The caller closes a copy handed back (KeptCopyFound::copy). With `later`,
// the copies that are none of the file's saves by what their makers may
// do are left there to be settled after the caller's reading of the file.
KeptCopyFound SettleKeptCopy(int folder, const QByteArray& name, int target, bool writable, const QString& shown,
                             KeptCopiesLater* later = nullptr);

// A copy in the folder of the open file `target` (`size` bytes, at the
// real path `path`), under any name a copy may have, whose content shows
// the file torn (a file renamed without its copy) and whose maker could
// have written the file: its path, and the length of its old content in
// `oldSize`; empty where there is none.
QString KeptCopyOfTornFile(int target, qint64 size, const QString& path, qint64& oldSize);

// Whether something lies beside the file under one of a copy's names.
bool KeptCopyExists(int folder, const QByteArray& name);

} // namespace vq
