#pragma once
// The texts of an XML workbook: string items (shared, inline, rich) and
// the shared texts of a package, read whole or in chunks.
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelXlsxPackage.h"

#include <QString>

#include <atomic>
#include <vector>

class QXmlStreamReader;

namespace vq {
class WorkProgress;
}

namespace vq::excel {

// The most cells the worksheet holds: no sheet that fits it uses more
// shared texts or gives more cells.
size_t MostCells(const ExcelLimits& limits);
// What the chunks of a part read in parallel count together against a
// bound (texts, cells), counted by each chunk on its own and added to the
// common sum a batch at a time: one common sum touched at every item by
// every thread costs more than the reading. The sum passes the bound when,
// and only when, the items of all chunks together do; found a batch later.
class ChunkCount {
public:
    ChunkCount(std::atomic<size_t>& sum, size_t bound) : sum_(sum), bound_(bound) {}
    // One item more; false once the sum is found past the bound.
    bool Add()
    {
        return ++unadded_ < kBatch || Flush();
    }
    // The items not yet added; false when the sum is past the bound.
    bool Flush()
    {
        const size_t n = unadded_;
        unadded_ = 0;
        return sum_.fetch_add(n) + n <= bound_;
    }

private:
    static constexpr size_t kBatch = 4096;
    std::atomic<size_t>& sum_;
    const size_t bound_;
    size_t unadded_ = 0;
};

// The reason given for a text nested deeper than any workbook nests one.
QString TooDeepText(const ExcelLimits& limits);
// The reason given for more shared texts than the worksheet has cells.
QString TooManyTextsText(const ExcelLimits& limits);

// Texts in the XML workbook escape characters that XML cannot carry as
// "_xHHHH_" (and a literal "_x" sequence as "_x005F_x...", see
// ExcelTextEscapes.h). An escape may
// give half of a surrogate pair; one without its other half is no
// character and becomes U+FFFD, the replacement character, so that the
// text reads the same every time it is saved and read again.
QString DecodeEscapes(const QString& s);

// A string item as read: its text, or why it has none.
struct StringItem {
    enum Status { Read, TooLong, TooDeep };
    Status status = Read;
    QString text;
};

// The text of a string item (<si> or <is>) whose start tag was read: its
// <t> elements, also those of rich-text runs, without the phonetic runs
// (<rPh>). Reads to the item's end, level by level without recursion; an
// item nested deeper than `limits` allow is refused, and one longer than a
// cell holds keeps no text (an escape takes seven characters for one, so
// up to seven times the length is read before the escapes are decoded).
StringItem ReadStringItem(QXmlStreamReader& xml, const ExcelLimits& limits);

// The shared texts of a workbook, and those too long for a cell (kept as
// their indexes, in order: refused only where a cell uses one).
struct SharedTexts {
    std::vector<QString> strings;
    std::vector<size_t> tooLong;
};

// How reading the shared texts ended.
enum class SharedOutcome {
    Read,
    Damaged,   // the part is damaged (or broke a bound the package notes)
    TooDeep,   // a text nests too deep
    TooMany,   // more texts than the worksheet has cells
    Cancelled, // by `progress`
};

// Reads the shared texts of `part`: in chunks on several threads where it
// is long (as ReadChunksOfPart reads), else, or where the chunks do not
// read, whole as it unpacks; the same either way.
SharedOutcome ReadSharedTexts(Package& package, const QString& part, const ExcelLimits& limits, SharedTexts& shared,
                              WorkProgress& progress);

} // namespace vq::excel
