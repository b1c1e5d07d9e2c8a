#include "platform/files/ExcelXmlChunks.h"

#include "platform/basic/LargePages.h"
#include "platform/basic/WorkThreads.h"
#include "platform/runtime/Progress.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string.h>
#include <vector>

namespace vq::excel {

size_t CountTags(std::string_view text, const QByteArray& prefix, const QByteArray& name)
{
    const QByteArray tag = prefix + name;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    size_t count = 0;
    while ((at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)))) != nullptr) {
        ++at;
        const size_t left = size_t(end - at);
        if (left > size_t(tag.size()) && std::memcmp(at, tag.constData(), size_t(tag.size())) == 0) {
            const char next = at[tag.size()];
            count += next == ' ' || next == '>' || next == '/' || next == '\t' || next == '\r' || next == '\n';
        }
    }
    return count;
}

size_t MaxChunks(qint64 bytes, qint64 chunkBytes)
{
    return size_t(std::max<qint64>(bytes, 0) / std::max<qint64>(chunkBytes, 1)) + 2;
}

namespace {

// Searches that skip ahead: a part has millions of '<', and a search that
// stops at each would take as long as reading the part.
bool Contains(std::string_view text, std::string_view what)
{
    return std::search(text.begin(), text.end(), std::boyer_moore_horspool_searcher(what.begin(), what.end()))
        != text.end();
}

// Whether `text` holds "<" followed by `mark` ('!' or '?'), found through the
// mark, which is rare in a sheet. The byte before `text` is looked at too:
// it is the part's.
bool HasMarkup(std::string_view text, char mark)
{
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, mark, size_t(end - at)))) != nullptr) {
        if (at[-1] == '<')
            return true;
        ++at;
    }
    return false;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool EndsName(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the start tag at text[at] (its '<') carries an attribute named r;
// false also when the tag does not end before text[end].
bool HasR(const char* text, size_t at, size_t end)
{
    char quote = 0;
    for (size_t i = at + 1; i + 1 < end; ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '>') {
            return false;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (IsBlank(c) && text[i + 1] == 'r') {
            size_t j = i + 2;
            while (j < end && IsBlank(text[j]))
                ++j;
            if (j < end && text[j] == '=')
                return true;
        }
    }
    return false;
}

// A chunk as the document its reader reads: the part's text up to the
// list's start tag, the chunk's run and the closing tags, handed on piece
// by piece as they stand. The reader then decodes a block at a time, never
// the whole chunk at once.
class ChunkDocument final : public QIODevice {
public:
    ChunkDocument(std::string_view prefix, std::string_view run, std::string_view suffix)
        : pieces_{prefix, run, suffix}
    {
        // Without a buffer of its own: the reader's blocks are copied once.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 given = 0;
        while (given < maxSize && piece_ < 3) {
            std::string_view& left = pieces_[piece_];
            const size_t n = std::min(left.size(), size_t(maxSize - given));
            std::memcpy(data + given, left.data(), n);
            left.remove_prefix(n);
            given += qint64(n);
            if (left.empty())
                ++piece_;
        }
        return given;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::string_view pieces_[3];
    int piece_ = 0;
};

// The chunks waiting for a thread, read on the program's shared threads.
class ChunkQueue final : public SharedWork {
public:
    using Read = std::function<void(size_t index, size_t from, size_t to)>;
    ChunkQueue(unsigned threads, Read read) : read_(std::move(read)) { threads_.Lend(*this, int(threads)); }
    ~ChunkQueue() { End(true); }
    // Whether the threads were had (they may be busy with other work).
    bool Started() const { return threads_.Taken(); }
    void Push(size_t index, size_t from, size_t to)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back({index, from, to});
        }
        ready_.notify_one();
    }
    // Every chunk given is read; a failure of a reading is thrown here.
    void Finish() { End(false); }
    // The chunks not yet taken are left.
    void Stop() { End(true); }

    // What each thread does: reads chunks until none is left.
    void Work() override
    {
        while (true) {
            Item item{};
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return stopped_ || closed_ || !waiting_.empty(); });
                if (stopped_ || waiting_.empty())
                    return;
                item = waiting_.front();
                waiting_.pop_front();
            }
            try {
                read_(item.index, item.from, item.to);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (!failure_)
                    failure_ = std::current_exception();
                stopped_ = true;
                ready_.notify_all();
            }
        }
    }

private:
    struct Item {
        size_t index, from, to;
    };
    void End(bool stop)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
            stopped_ = stopped_ || stop;
        }
        ready_.notify_all();
        threads_.Join();
        std::exception_ptr failure;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            std::swap(failure, failure_);
        }
        if (failure && !stop)
            std::rethrow_exception(failure);
    }

    Read read_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Item> waiting_;
    bool closed_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
    WorkThreads threads_;
};

// The text up to and with the list's start tag, what closes the elements
// open there, and the names the chunks are cut by.
struct ChunkFrame {
    size_t contentStart = 0;
    int depth = 0; // elements open at the list's content
    QByteArray prefix, suffix, namePrefix, itemTag, endTag, listLocal;
};

enum class Found { NotYet, Yes, No };

// Finds the list's start tag in the first `have` bytes of `text`, read up to
// the first '>' after the list's name (the reader would decode all it is
// given first). No: the part is of another shape.
Found FindFrame(const char* text, size_t have, const ChunkShape& shape, ChunkFrame& frame)
{
    const std::string_view arrived(text, have);
    const QByteArray list = shape.list.toLatin1();
    const size_t named = arrived.find(std::string_view(list.constData(), size_t(list.size())));
    const size_t closing = named == std::string_view::npos ? named : arrived.find('>', named);
    if (closing == std::string_view::npos)
        return Found::NotYet;
    QXmlStreamReader xml(QByteArray::fromRawData(text, qsizetype(closing + 1)));
    std::vector<QString> open;
    qint64 contentStart = -1;
    QString listName;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            open.push_back(xml.qualifiedName().toString());
            if (xml.name() == shape.list) {
                contentStart = xml.characterOffset();
                listName = open.back();
                break;
            }
        } else if (xml.isEndElement()) {
            if (!open.empty())
                open.pop_back();
        } else if (xml.tokenType() != QXmlStreamReader::StartDocument && !xml.isCharacters()) {
            return Found::No; // a document type, a comment, a processing instruction
        }
    }
    if (contentStart < 2 || size_t(contentStart) > closing + 1)
        return Found::No;
    const std::string_view before(text, size_t(contentStart));
    // Offsets are bytes only where every character is one; an empty list
    // (<sheetData/>) has nothing to read in chunks.
    if (!IsAscii(before) || before.back() != '>' || before[before.size() - 2] == '/')
        return Found::No;
    if (HasMarkup(before.substr(2), '!') || HasMarkup(before.substr(2), '?'))
        return Found::No;
    frame.contentStart = size_t(contentStart);
    frame.depth = int(open.size());
    frame.prefix = QByteArray(before.data(), qsizetype(before.size()));
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        frame.suffix += "</" + it->toLatin1() + '>';
    const qsizetype colon = listName.indexOf(QLatin1Char(':'));
    frame.namePrefix = colon < 0 ? QByteArray() : listName.left(colon + 1).toLatin1();
    frame.itemTag = '<' + frame.namePrefix + shape.item.toLatin1();
    frame.endTag = "</" + listName.toLatin1() + '>';
    frame.listLocal = list;
    return Found::Yes;
}

} // namespace

ChunksOutcome ReadPartInChunks(qint64 bytes, qint64 chunkBytes, const ChunkShape& shape,
                               const std::function<qint64(char*, qint64)>& unpack, WorkProgress& progress,
                               const std::function<void(const Chunk&, QXmlStreamReader&)>& read, size_t& chunks,
                               const PlainRun& plain, char* room)
{
    chunks = 0;
    if (bytes <= 0 || chunkBytes <= 0)
        return ChunksOutcome::Whole;
    // Room for one byte more than the part says: it tells a part that says
    // too little.
    const size_t capacity = size_t(bytes) + 1;
    std::unique_ptr<char[]> own;
    if (!room) {
        own.reset(new (std::nothrow) char[capacity]);
        room = own.get();
        AdviseLargePages(room, capacity);
    }
    if (!room)
        return ChunksOutcome::Whole;
    char* const buffer = room;
    const char* const text = buffer;
    const size_t most = MaxChunks(bytes, chunkBytes);
    ChunkFrame frame;
    std::atomic<qint64> unpacked{0};
    std::atomic<qint64> readBytes{0};
    std::atomic<bool> otherShape{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> unwanted{false}; // either, or the part is read whole
    const auto report = [&] {
        if (!progress.Report(unpacked + readBytes, 2 * bytes))
            cancelled = unwanted = true;
        return !cancelled;
    };

    ChunkQueue queue(unsigned(SharedThreadCount()), [&](size_t index, size_t from, size_t to) {
        if (otherShape || cancelled)
            return;
        const std::string_view run(text + from, to - from);
        if (HasMarkup(run, '!') || HasMarkup(run, '?')
            || (shape.listOnce
                && Contains(run, std::string_view(frame.listLocal.constData(), size_t(frame.listLocal.size()))))
            || !plain(run, frame.depth)) {
            otherShape = unwanted = true;
            return;
        }
        ChunkDocument doc({frame.prefix.constData(), size_t(frame.prefix.size())}, run,
                          {frame.suffix.constData(), size_t(frame.suffix.size())});
        QXmlStreamReader xml(&doc);
        read(Chunk{index, run, frame.namePrefix, &unwanted}, xml);
        // Its text is read: the room it took goes back, while the rest of
        // the part still unpacks.
        ReleasePages(buffer + from, to - from);
        readBytes += qint64(run.size());
        report();
    });
    // The threads are busy with other work: the part is read whole.
    if (!queue.Started())
        return ChunksOutcome::Whole;

    // Unpacked a block at a time; chunks cut, at an item's start tag about
    // chunkBytes on, as soon as their bytes (and the tag) have arrived.
    constexpr size_t kBlock = size_t(1) << 20;
    constexpr size_t kTagRoom = 4096;
    constexpr size_t kLongestChunk = 16; // in chunks
    size_t have = 0;
    size_t cutFrom = 0;
    size_t count = 0;
    bool started = false;
    bool whole = false;
    // Cuts the chunks whose item tags begin before `end`; false when there
    // would be too many.
    // Where the search for the next item's tag goes on: each byte is
    // searched once.
    size_t searched = 0;
    const auto cutBefore = [&](size_t end) {
        const std::string_view window(text, end);
        const std::string_view tag(frame.itemTag.constData(), size_t(frame.itemTag.size()));
        while (end >= cutFrom + size_t(chunkBytes)) {
            size_t at = std::max(cutFrom + size_t(chunkBytes), searched), cut = std::string_view::npos;
            while ((at = window.find(tag, at)) != std::string_view::npos) {
                const size_t nameEnd = at + tag.size();
                if (nameEnd < have && EndsName(text[nameEnd]) && (!shape.itemNeedsR || HasR(text, at, have))) {
                    cut = at;
                    break;
                }
                at = nameEnd;
            }
            if (cut == std::string_view::npos) {
                searched = std::max(searched, end > tag.size() ? end - tag.size() : 0);
                // No item for far longer than a chunk (rows far longer than
                // any a worksheet holds, or no rows at all): read whole.
                return end - cutFrom <= size_t(chunkBytes) * kLongestChunk;
            }
            if (++count > most)
                return false;
            queue.Push(count - 1, cutFrom, cut);
            cutFrom = cut;
        }
        return true;
    };
    bool bomChecked = false;
    while (!whole) {
        const qint64 n = unpack(buffer + have, qint64(std::min(kBlock, capacity - have)));
        if (n <= 0) {
            whole = n < 0;
            break;
        }
        have += size_t(n);
        unpacked = qint64(have);
        if (!bomChecked && have >= 3) {
            // A byte-order mark says UTF-8, which the chunks are read as.
            bomChecked = true;
            if (std::memcmp(buffer, "\xEF\xBB\xBF", 3) == 0) {
                std::memmove(buffer, buffer + 3, have - 3);
                have -= 3;
            }
        }
        if (have == capacity || otherShape || !report()) {
            whole = true;
            break;
        }
        if (!started) {
            const Found found = FindFrame(text, have, shape, frame);
            if (found == Found::No || (found == Found::NotYet && have > kBlock * 4)) {
                whole = true;
                break;
            }
            if (found == Found::NotYet)
                continue;
            started = true;
            cutFrom = frame.contentStart;
        }
        // Tags that have surely arrived whole.
        if (have > kTagRoom && !cutBefore(have - kTagRoom))
            whole = true;
    }
    if (cancelled) {
        unwanted = true;
        queue.Stop();
        return ChunksOutcome::Cancelled;
    }
    if (whole || !started) {
        unwanted = true;
        queue.Stop();
        return ChunksOutcome::Whole;
    }

    // The last chunk ends at the list's end tag, the last one in the part;
    // the rest of the part must read without the list's items.
    const std::string_view arrived(text, have);
    const size_t contentEnd =
        arrived.rfind(std::string_view(frame.endTag.constData(), size_t(frame.endTag.size())));
    if (contentEnd == std::string_view::npos || contentEnd < cutFrom) {
        unwanted = true;
        queue.Stop();
        return ChunksOutcome::Whole;
    }
    // The rest of the list, all arrived, in chunks too.
    if (!cutBefore(contentEnd)) {
        unwanted = true;
        queue.Stop();
        return ChunksOutcome::Whole;
    }
    const std::string_view after = arrived.substr(contentEnd + size_t(frame.endTag.size()));
    if (!plain(arrived.substr(contentEnd), frame.depth)) {
        unwanted = true;
        queue.Stop();
        return ChunksOutcome::Whole;
    }
    QByteArray skeleton = frame.prefix;
    skeleton.append(text + contentEnd, qsizetype(have - contentEnd));
    QXmlStreamReader check(skeleton);
    while (!check.atEnd())
        check.readNext();
    if (check.hasError() || ++count > most
        || (shape.listOnce
            && Contains(after, std::string_view(frame.listLocal.constData(), size_t(frame.listLocal.size()))))) {
        unwanted = true;
        queue.Stop();
        return ChunksOutcome::Whole;
    }
    queue.Push(count - 1, cutFrom, contentEnd);
    queue.Finish();
    if (cancelled)
        return ChunksOutcome::Cancelled;
    if (otherShape)
        return ChunksOutcome::Whole;
    chunks = count;
    return ChunksOutcome::Read;
}

} // namespace vq::excel
