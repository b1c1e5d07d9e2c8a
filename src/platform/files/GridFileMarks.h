#pragma once
// What the checksum a project file carries at both ends ("check" after its
// version, "checkAtEnd" as its last field; GridFile.h) says of the content
// read with it: nothing (a file of an earlier version, or one another
// program laid out its own way), whole, ends written by two saves, or a
// content that is not the one its checksum was made for (a power cut may
// keep a save's first and last pages and lose one between them; another
// program may have changed it).
//
// The line breaks and blanks after the closing brace that ends the file
// (an editor that drops the last line break, adds one, or writes it in its
// own style) are no change of the content: the checksum is then taken of
// what comes before the "checkAtEnd" line, read again. Nor is a UTF-8
// byte-order mark before the file (ByteOrderMarkBytes): its readers pass
// over it. Only the ends a save lays out are taken for its: a file another
// program laid out anew (re-indented, say) carries none.
#include "platform/files/ContentDigest.h"
#include "platform/files/FileRanges.h"

#include <QByteArray>
#include <QtGlobal>

namespace vq {

enum class GridFileMarks {
    None,          // no checksum at either end
    Whole,         // one checksum at both ends, and the content's own
    TwoSaves,      // a checksum at one end only, or another at each
    ContentDiffers, // one at both ends, not the content's
    Unread          // its end could not be read again (errno)
};

// Whether `c` is one of the blanks JSON allows around its values (blank,
// tab, CR, LF): what an editor may leave after the closing brace.
bool IsJsonBlank(char c);

// How many bytes of `data` (`size` of them, the first of a file) are a
// UTF-8 byte-order mark, as some editors put before a text: 3 or 0.
qint64 ByteOrderMarkBytes(const char* data, qint64 size);

// Judges the `size` bytes of the open file `fd` from `offset` on, read in
// one pass whose first bytes are `start` (at least kContentMarkAt +
// kContentMarkBytes of them, where the file has them) and whose checksum
// `read` took (its Result taken). The end is read again here, through
// `pread` (back past the blanks after the closing brace, a page at a time),
// and, where blanks follow it, what comes before the "checkAtEnd" line.
GridFileMarks JudgeGridFileMarks(int fd, qint64 offset, qint64 size, const QByteArray& start,
                                 const ContentDigest& read, ReadCall pread = ::pread);
// The checksum of the last kContentTailBytes bytes of a file as a save
// writes them (its "checkAtEnd" line and closing brace), empty where they
// are not such an end.
QByteArray GridFileEndMark(const QByteArray& tail);

} // namespace vq
