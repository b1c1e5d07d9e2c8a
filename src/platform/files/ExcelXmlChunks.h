#pragma once
// A long list in a workbook's XML part (the rows of a sheet, the shared
// texts) read in chunks on several threads with Qt's XML reader while the
// part is still unpacking. Each chunk is read as a document of its own: the
// part's text up to the list's start tag, a run of the list's items, and the
// closing tags. Where the part has any other shape (comments, processing
// instructions, a document type, text that is not ASCII before the list,
// the list's name again inside or after it, ...) it is not read so, and the
// caller reads it whole; so is any part whose chunks do not read without an
// XML error. Read so, the chunks give the same items as the whole part does.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <string_view>

class QXmlStreamReader;

namespace vq {
class WorkProgress;
}

namespace vq::excel {

// What a part's list is: its element and its items'; with `itemNeedsR`, a
// chunk begins only at an item that carries an "r" attribute (a row whose
// number does not depend on the rows before it); with `listOnce`, no other
// element of the list's name may appear in or after the list.
struct ChunkShape {
    QString list;
    QString item;
    bool itemNeedsR = false;
    bool listOnce = false;
};

// A chunk as its reader gets it: its place among the chunks, its own text
// (the run of items), the prefix of the part's element names ("x:" where
// the list is named "x:sheetData"), and a flag set once what it reads is no
// longer wanted (the work was cancelled, or the part is read whole): the
// reader may then stop at once.
struct Chunk {
    size_t index;
    std::string_view run;
    QByteArray namePrefix;
    const std::atomic<bool>* unwanted;
};

// How many start tags of elements named `prefix` + `name` `text` holds:
// room to make for what a chunk gives.
size_t CountTags(std::string_view text, const QByteArray& prefix, const QByteArray& name);

// The most chunks a part that says it unpacks to `bytes` is cut into.
size_t MaxChunks(qint64 bytes, qint64 chunkBytes);

enum class ChunksOutcome {
    Read,      // every chunk read, in chunks that together are the list
    Whole,     // not a part to read so, its unpacking failed, or the shared
               // threads are busy with other work: read it whole
    Cancelled, // the user cancelled
};

// Whether a run of the part, whose text starts inside `depth` open
// elements, reads as it stands: false where the part must be read through
// the filter that bounds what it holds (ExcelXmlFilter.h), which then says
// what is wrong.
using PlainRun = std::function<bool(std::string_view run, int depth)>;

// Unpacks a part that says it unpacks to `bytes` with `unpack(buffer, max)`
// (the bytes given, 0 at the end, below 0 on a failure) and reads it in
// chunks of about `chunkBytes` as they arrive, `read(chunk, xml)` on up to
// SharedThreadCount() of the program's shared threads, while the unpacking
// goes on; `chunks` says how many were read. Each chunk, and what follows
// the list, must be `plain`. A UTF-8 byte-order mark at the part's start is
// passed over. `progress` hears how far the work has come. The part is
// unpacked into `room` (`bytes` + 1 bytes) when given, else into room of
// its own.
ChunksOutcome ReadPartInChunks(qint64 bytes, qint64 chunkBytes, const ChunkShape& shape,
                               const std::function<qint64(char*, qint64)>& unpack, WorkProgress& progress,
                               const std::function<void(const Chunk&, QXmlStreamReader&)>& read, size_t& chunks,
                               const PlainRun& plain, char* room = nullptr);

} // namespace vq::excel
