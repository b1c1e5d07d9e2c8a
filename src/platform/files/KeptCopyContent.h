#pragma once
// What a file holds, told from the copy of its old content that a save
// writing into it kept (KeptCopy.h): the old content, the save's new
// content, a mix of the two that a stopped save leaves, or something else.
//
// A save writes the new content over the old from its beginning on, a
// page (kKeptPageBytes, at a multiple of it) at a time as far as a kill
// can stop it (the system copies a write into a file page by page, and
// stops a killed process only between pages); a power cut may keep some
// written pages and lose others. So a file that such a save left is, page
// by page, either the old content's page or the new content's (the new
// content's last page, where the new content is the shorter, followed by
// the rest of the old page), and its length lies between the two lengths.
// Putting the old content back over such a file, where it is the longer,
// may be stopped too: that leaves it so, or whole pages of the old content
// alone, which is called torn as well (nothing in it is written over).
// The old content is in the copy, the new content's pages are described in
// it by their checksums: a file is called torn only where every page
// proves it. A new file of the name, a restored backup or another
// program's rewrite is not; a copy carried with its folder (cp -a, tar,
// another file system) is still known by what its file holds.
#include "platform/basic/Sha256.h"
#include "platform/files/FileRanges.h"
#include "platform/files/KeptCopyHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <vector>

namespace vq {

// The new content a save is to write: its length, its SHA-256, and the
// MD5 of each of its pages (kKeptPageHashBytes each).
struct KeptNewContent {
    qint64 size = 0;
    QByteArray hash;
    QByteArray pages;
};

// The checksums of a new content's pages (KeptNewContent::pages), taken as
// its bytes pass while a save writes them aside, before the old content is
// kept: each page summed once it passed whole. A page written again after
// it was summed (a writer filling in what it reserved) is summed again from
// the file; bytes written past the end (a gap) make none usable.
class KeptPageSums {
public:
    // The next bytes, at `offset` (-1: after what was added).
    void AddAt(qint64 offset, const char* data, qint64 size);
    // How many bytes were added.
    qint64 Size() const { return size_; }
    // The checksum of page `index`, where it passed whole and was not
    // written again since; empty otherwise.
    QByteArrayView Page(qint64 index) const;

private:
    QByteArray sums_;        // of the pages that passed whole, in order
    QByteArray partial_;     // the bytes of the page after them
    std::vector<bool> again_; // of each page summed: written again since
    qint64 size_ = 0;
    bool unknown_ = false;
};

// Reads `size` bytes of the open file `from` to describe them: the pages
// `summed` holds as they passed (where it took these bytes) are not summed
// again. False with errno.
bool DescribeNewContent(int from, qint64 size, KeptNewContent& described, ReadCall read = ::pread,
                        const KeptPageSums* summed = nullptr);

// What the open file `target` (`size` bytes) holds against the complete
// copy `copy` whose header is `header`.
struct KeptFileContent {
    enum Holds {
        Old,   // the old content (the save had not begun to write)
        New,   // the new content (it had ended)
        Torn,  // pages of each, as a stopped save leaves it
        Other, // anything else
    };
    Holds holds = Other;
    // The copy's old content matches its checksum, and its table of the
    // new content's pages theirs.
    bool copyWhole = false;
    // Of a torn file: how many of its bytes are the new content's.
    qint64 newBytes = 0;
    // Where reading failed: which file, and errno.
    bool copyFailed = false;
    int error = 0;
};

// False where a file could not be read (KeptFileContent::copyFailed,
// error). A copy whose header describes no pages (an earlier program's)
// tells only Old and New (by the file's checksum) from Other.
bool JudgeKeptFile(int target, qint64 size, int copy, const KeptCopyHeader& header, KeptFileContent& judged,
                   ReadCall copyRead);

// The same judgement of a file of `size` bytes against the complete copy
// `copy` whose header describes its pages, taken as the file's bytes are
// handed over, from its beginning on (an open that reads the file judges a
// copy beside it in that one reading); the copy is read as they pass.
class KeptFileJudge {
public:
    KeptFileJudge(int copy, const KeptCopyHeader& header, qint64 size, ReadCall copyRead);
    // The file's next bytes; false once the copy could not be read.
    bool Add(const char* data, qint64 size);
    // How many bytes were handed over.
    qint64 Added() const { return added_; }
    // Once all `size` bytes were handed over: as JudgeKeptFile (where the
    // copy's old content fails its checksum, the file `target` is read
    // again for its own).
    bool Finish(int target, KeptFileContent& judged);

private:
    bool Page(const char* f, qint64 length);
    bool OldThrough(qint64 end);

    const int copy_;
    const KeptCopyHeader& header_;
    const qint64 size_;
    const ReadCall copyRead_;
    const qint64 page_;
    KeptFileContent judged_;
    bool failed_ = false;
    QByteArray table_;
    bool tableWhole_ = false;
    Sha256 oldSum_;
    QByteArray old_;        // of the old content, from oldAt_ on
    qint64 oldAt_ = 0;
    qint64 oldRead_ = 0;    // how much of it was read (and summed)
    QByteArray carried_;    // the file's bytes of a page not yet whole
    qint64 added_ = 0;
    qint64 judgedTo_ = 0;   // where the next page begins
    bool allOld_ = true, allNew_ = true, eachPage_ = true;
    bool newThenRest_ = false, restBlank_ = true;
};

} // namespace vq
