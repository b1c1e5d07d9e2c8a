#pragma once
// The header of the copy of a file's old content that a save writing into
// the file keeps beside it (KeptCopy.h): its first kKeptCopyHeaderBytes
// bytes, text lines padded with spaces to a line break at the last byte:
//
//     Vorqel kept copy 2
//     for DEVICE INODE - -          (the file it was made for)
//     old LENGTH SHA-256            (the old content)
//     new LENGTH SHA-256            (the new content)
//     end
//     pages 4096                    (the new content's pages are described)
//
// The old content follows the header. After it, where the "pages" line
// says so, the new content's pages are described, page by page of the
// length given, by the MD5 of each (16 bytes a page), and the SHA-256 of
// that table follows it (32 bytes). An earlier reader of version 2 stops
// at "end" (and, finding the copy longer than the header and the old
// content, leaves it alone); a copy of the first version ("Vorqel kept
// copy 1") has no "for" line; copies of version 2 that earlier programs
// made have no "pages" line, and some give the time the file was made in
// place of "- -".
//
// The header is written last, once the rest is on the disk: a header that
// never became whole (a save stopped before it wrote it) reads as nothing,
// zeros, or the beginning of a header's text followed by zeros.
#include "platform/files/FileRanges.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vq {

// The header's length: the old content follows it.
constexpr qint64 kKeptCopyHeaderBytes = 256;
// The length of the new content's pages, and of the MD5 of each.
constexpr qint64 kKeptPageBytes = 4096;
constexpr qint64 kKeptPageHashBytes = 16;

struct KeptCopyHeader {
    // 1: the program's first version, whose copies name no file.
    int version = 2;
    // The file the copy was made for.
    quint64 device = 0;
    quint64 inode = 0;
    qint64 oldSize = 0;
    QByteArray oldHash;
    qint64 newSize = 0;
    QByteArray newHash;
    // Whether the copy describes the new content's pages, and their length.
    bool paged = false;
    qint64 pageBytes = kKeptPageBytes;

    qint64 Pages() const { return paged ? (newSize + pageBytes - 1) / pageBytes : 0; }
    // How long the table of the new content's pages is, and the SHA-256
    // after it.
    qint64 TableBytes() const { return Pages() * kKeptPageHashBytes; }
    qint64 TableSumBytes() const { return paged ? 32 : 0; }
    // How long a copy with this header is.
    qint64 CopyBytes() const { return kKeptCopyHeaderBytes + oldSize + TableBytes() + TableSumBytes(); }
};

// The header's bytes (version 2, its pages described); empty where they
// would not fit (no length a project can have takes so many digits).
QByteArray KeptCopyHeaderText(const KeptCopyHeader& header);

enum class KeptHeaderRead {
    Whole,
    // Never written whole: a save stopped before it wrote it.
    NeverWhole,
    // Neither: a later version's, or a damaged one (`why` says which).
    Unknown,
    // Not read: errno.
    Failed,
};

// Reads the header of the open copy `copy` through `read`.
KeptHeaderRead ReadKeptCopyHeader(int copy, KeptCopyHeader& header, QString& why, ReadCall read);

// The old content's line ("old LENGTH SHA-256") wherever the header's text
// `head` holds it: of a header this program cannot read whole too (a later
// version's, or one damaged elsewhere). False where it holds none.
bool KeptCopyOldLine(const QByteArray& head, qint64& size, QByteArray& hash);

} // namespace vq
