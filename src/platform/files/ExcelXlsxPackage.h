#pragma once
// The zip package of an XML workbook (".xlsx"): its parts read through
// XmlPartFilter (ExcelXmlFilter.h) as they unpack, each within a bound on
// what it may unpack to, and the first part that broke a bound.
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelXmlFilter.h"
#include "platform/files/ExcelXmlChunks.h"

#include <QHash>
#include <QIODevice>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <zip.h>

namespace vq {
class WorkProgress;
}

namespace vq::excel {

// One part of the package as a sequential device: what it unpacks to,
// through the filter. It fails at the first bound passed (or when the
// progress it reports to is cancelled), after handing on what came before.
class ZipEntryDevice : public QIODevice {
public:
    enum class Failure { None, Damaged, TooLarge, Cancelled, Doctype, TooDeep, ValueTooLong, Malformed };

    // `declared`: what the package says the part unpacks to (-1: nothing):
    // a part that unpacks to more is damaged, and fails at the first byte
    // beyond it; the progress reported, every mebibyte, to `progress` (when
    // given) is counted against it.
    // Not `filtered`: the bytes as they unpack, within `maxBytes` (for a
    // reader that checks what it reads with the filter itself).
    ZipEntryDevice(zip_file_t* file, qint64 maxBytes, qint64 maxRun, int maxDepth, qint64 declared,
                   WorkProgress* progress, bool filtered = true);
    ~ZipEntryDevice() override;

    bool isSequential() const override { return true; }
    Failure Failed() const { return failure_; }
    bool Cancelled() const { return failure_ == Failure::Cancelled; }
    // The part's first element has begun / it is no XML at all.
    bool InContent() const { return filter_.InContent(); }
    bool NotXml() const { return filter_.NotXml(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool Unpack();
    qint64 ReadRaw(char* data, qint64 maxSize);
    bool Report();

    zip_file_t* file_;
    qint64 left_;
    qint64 declared_;
    bool saysLess_; // the part's declared size, not the bound, ends it
    WorkProgress* progress_;
    qint64 unpacked_ = 0;
    qint64 reported_ = 0;
    XmlPartFilter filter_;
    QByteArray kept_; // filtered bytes not yet read
    qsizetype at_ = 0;
    bool ended_ = false;
    bool filtered_;
    Failure failure_ = Failure::None;
};

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// The open package, the bounds its parts are read within, and the first
// part that broke one (by what it broke: a document type declaration
// first, then a part too large, elements nested too deep, markup that no
// workbook writes).
struct Package {
    zip_t* zip;
    qint64 maxPartBytes;
    qint64 maxTextRun;
    int maxDepth;
    QString dtdPart, tooLargePart, tooDeepPart, malformedPart;

    // Notes the bound a part's device broke; true when it broke one.
    bool Note(const QString& name, const ZipEntryDevice* dev);
    // Notes a part that says it unpacks to more than the bound.
    void NoteTooLarge(const QString& name);
    // Whether a part broke a bound, and the reason to give for it.
    bool Broken() const;
};

// Opens a part of the package (names compared without case, as the package
// format wants); nullptr when it is not there, or when it says it unpacks
// to more than the bound (noted in the package).
std::unique_ptr<ZipEntryDevice> OpenPart(Package& package, const QString& name, WorkProgress* progress = nullptr,
                                         bool filtered = true);
bool PartExists(const Package& package, const QString& name);
// What a part says it unpacks to; -1 when it says nothing (or is missing).
qint64 PartSize(const Package& package, const QString& name);

// Reads the start of every part that begins as XML up to its first
// element, so that a document type declaration in any part, also those
// never read otherwise, is noted. False when `progress` was cancelled.
bool CheckPartStarts(Package& package, WorkProgress& progress);

// A part unpacked (as it is, a UTF-8 byte-order mark at its start passed
// over) on a thread of its own into room for what it says it unpacks to and
// one byte more, ahead of its reading, through a handle of the package of
// its own: while another part is read, this one unpacks.
class PartPrefetch {
public:
    // Starts unpacking `part` of the package at `path`, which says it
    // unpacks to `declared` bytes, within the package's bounds.
    PartPrefetch(const QString& path, const QString& part, qint64 declared, const Package& bounds);
    // Stops the unpacking where it is.
    ~PartPrefetch();
    PartPrefetch(const PartPrefetch&) = delete;
    PartPrefetch& operator=(const PartPrefetch&) = delete;

    bool Started() const { return room_ != nullptr; }
    char* Room() { return room_.get(); }
    // Waits until more than `have` bytes have come (or no more will): how
    // many more there are (0 at the end, -1 when the unpacking failed).
    qint64 Wait(qint64 have);

private:
    void Unpack(zip_t* zip, zip_file_t* file, qint64 maxBytes);

    std::unique_ptr<char[]> room_;
    qint64 capacity_ = 0;
    std::mutex mutex_;
    std::condition_variable more_;
    qint64 filled_ = 0;
    enum class State { Running, Ended, Failed } state_ = State::Running;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Whether `name` is read in chunks: it says it unpacks to more than a chunk
// and to no more than a part may.
bool ReadsInChunks(const Package& package, const QString& name, const ExcelLimits& limits);

// Reads a part in chunks as it unpacks (ExcelXmlChunks.h: its bytes as
// they are; each chunk, on its own thread, must be one the filter would not
// change). Whole: the part is missing, too large, damaged or of another
// shape, or a chunk did not read: read it directly (through the filter),
// which then says what is wrong. `stop`, once set by a chunk, ends the
// unpacking: the part is then read whole. A part unpacking ahead
// (`prefetch`) is read from its room.
ChunksOutcome ReadChunksOfPart(Package& package, const QString& name, const ExcelLimits& limits,
                               const ChunkShape& shape, WorkProgress& progress,
                               const std::function<void(const Chunk&, QXmlStreamReader&)>& read, size_t& chunks,
                               const std::atomic<bool>& stop, PartPrefetch* prefetch = nullptr);

struct Relationship {
    QString type;   // the last segment of the type URI, e.g. "worksheet"
    QString target; // the part's name in the package
};

// The relationships of `sourcePart` by id. False when the rels part is
// there but damaged; a missing rels part gives an empty map.
bool ReadRelationships(Package& package, const QString& sourcePart, QHash<QString, Relationship>& out);

} // namespace vq::excel
