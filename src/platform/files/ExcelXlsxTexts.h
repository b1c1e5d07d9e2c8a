#pragma once
// The texts of an XML workbook: string items (shared, inline, rich) and
// the shared texts of a package, read whole or in chunks.
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelXlsxPackage.h"

#include <QString>

#include <vector>

class QXmlStreamReader;

namespace vq {
class WorkProgress;
}

namespace vq::excel {

// The most cells the worksheet holds: no sheet that fits it uses more
// shared texts or gives more cells.
size_t MostCells(const ExcelLimits& limits);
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
