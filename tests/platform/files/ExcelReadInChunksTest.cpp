// Long parts of an XML workbook are read in chunks on several threads. Read
// so, every workbook gives what it gives read whole: the same cells bit for
// bit, the same formulas without a value, the same refusal with the same
// reason, whatever the size of the chunks and wherever the damage lies.
#include "platform/basic/WorkThreads.h"
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/ExcelXmlChunks.h"
#include "platform/files/ExcelXlsxTexts.h"
#include "platform/runtime/Progress.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vq {
namespace {

using test::DoubleBits;

struct Read {
    bool ok = false;
    ExcelSheet sheet;
    ExcelReadError error;
};

Read ReadWith(const QString& path, qint64 chunkBytes)
{
    ExcelLimits limits{60, 200, 10, 4, qint64(1) << 20};
    limits.chunkBytes = chunkBytes;
    Read r;
    r.ok = ReadExcelFirstSheet(path, r.sheet, &r.error, limits);
    return r;
}

void ExpectSame(const Read& whole, const Read& chunks)
{
    ASSERT_EQ(chunks.ok, whole.ok) << whole.error.text.toStdString() << " / " << chunks.error.text.toStdString();
    EXPECT_EQ(chunks.error.kind, whole.error.kind);
    EXPECT_EQ(chunks.error.text.toStdString(), whole.error.text.toStdString());
    EXPECT_EQ(chunks.sheet.name, whole.sheet.name);
    EXPECT_EQ(chunks.sheet.formulasWithoutValue, whole.sheet.formulasWithoutValue);
    EXPECT_EQ(chunks.sheet.formulasWithoutValueCount, whole.sheet.formulasWithoutValueCount);
    ASSERT_EQ(chunks.sheet.cells.size(), whole.sheet.cells.size());
    for (size_t i = 0; i < whole.sheet.cells.size(); ++i) {
        const ExcelCell& a = whole.sheet.cells[i];
        const ExcelCell& b = chunks.sheet.cells[i];
        EXPECT_TRUE(a.col == b.col && a.row == b.row && a.isNumber == b.isNumber && a.text == b.text
                    && DoubleBits(a.number) == DoubleBits(b.number))
            << i;
    }
}

// Rows 1..n of ordinary cells: numbers, shared and inline texts, booleans;
// `row(r)` may give a row of its own instead.
QByteArray Rows(int n, const std::function<QByteArray(int)>& row = {})
{
    QByteArray out;
    for (int r = 1; r <= n; ++r) {
        const QByteArray own = row ? row(r) : QByteArray();
        if (!own.isNull()) {
            out += own;
            continue;
        }
        const QByteArray R = QByteArray::number(r);
        out += "<row r=\"" + R + "\"><c r=\"A" + R + "\"><v>" + QByteArray::number(r * 0.1 + 1.0 / 3, 'g', 17)
               + "</v></c><c r=\"B" + R + "\" t=\"s\"><v>" + QByteArray::number(r % 3) + "</v></c><c r=\"C" + R
               + "\" t=\"inlineStr\"><is><t>in " + R + "</t></is></c><c r=\"D" + R + "\" t=\"b\"><v>"
               + QByteArray::number(r % 2) + "</v></c></row>";
    }
    return out;
}

const QByteArray kShared = "<si><t>first</t></si><si><r><t>rich </t></r><r><t>text</t></r><rPh><t>x</t></rPh></si>"
                           "<si><t>a &amp; b</t></si>";

struct Case {
    const char* name;
    QByteArray sheetData;
    QByteArray shared = kShared;
    // A whole sheet part in place of the usual one around sheetData.
    QByteArray sheetPart = QByteArray();
};

std::vector<Case> ChunkCases()
{
    std::vector<Case> cases = {
        {"plain rows", Rows(40)},
        {"rows without numbers", Rows(40, [](int r) {
             return r % 4 ? QByteArray("<row><c><v>") + QByteArray::number(r) + "</v></c><c><v>2</v></c></row>"
                          : QByteArray();
         })},
        {"a comment between rows", Rows(40, [](int r) { return r == 20 ? QByteArray("<!-- <row r=\"99\"> -->") : QByteArray(); })},
        {"character data and entities", Rows(40, [](int r) {
             return r == 25 ? QByteArray("<row r=\"25\"><c r=\"A25\" t=\"str\"><v><![CDATA[a<b]]>&#x41;&amp;</v></c></row>")
                            : QByteArray();
         })},
        {"a cell twice", Rows(40, [](int r) {
             return r == 33 ? QByteArray("<row r=\"3\"><c r=\"A3\"><v>1</v></c></row>") : QByteArray();
         })},
        {"an unreadable value before a cell twice", Rows(40, [](int r) {
             if (r == 30)
                 return QByteArray("<row r=\"30\"><c r=\"A30\"><v>1e999</v></c></row>");
             if (r == 35)
                 return QByteArray("<row r=\"4\"><c r=\"A4\"><v>1</v></c></row>");
             return QByteArray();
         })},
        {"a text too long", Rows(40, [](int r) {
             return r == 20 ? QByteArray("<row r=\"20\"><c r=\"A20\" t=\"inlineStr\"><is><t>far too long a text</t></is></c></row>")
                            : QByteArray();
         })},
        {"formulas without a value", Rows(40, [](int r) {
             return r % 9 == 0 ? "<row r=\"" + QByteArray::number(r) + "\"><c r=\"E" + QByteArray::number(r)
                                     + "\"><f>1+1</f></c></row>"
                               : QByteArray();
         })},
        {"damaged in the middle", Rows(40, [](int r) {
             return r == 30 ? QByteArray("<row r=\"30\"><c r=\"A30\"><v>1</c></row>") : QByteArray();
         })},
        {"beyond the limits", Rows(40, [](int r) {
             return r == 38 ? QByteArray("<row r=\"38\"><c r=\"BZ38\"><v>1</v></c></row>") : QByteArray();
         })},
        {"a bad row number", Rows(40, [](int r) {
             return r == 12 ? QByteArray("<row r=\"0\"><c><v>1</v></c></row>") : QByteArray();
         })},
        {"the list's name in a text", Rows(40, [](int r) {
             return r == 10 ? QByteArray("<row r=\"10\"><c r=\"A10\" t=\"inlineStr\"><is><t>sheetData</t></is></c></row>")
                            : QByteArray();
         })},
        {"a row inside a cell", Rows(40, [](int r) {
             return r == 15 ? QByteArray("<row r=\"15\"><c r=\"A15\"><v>1</v><row r=\"16\"/></c></row>") : QByteArray();
         })},
        {"a text nested too deep", Rows(40, [](int r) {
             return r == 22 ? QByteArray("<row r=\"22\"><c r=\"A22\" t=\"inlineStr\"><is><r><r><r><r><t>x</t></r></r></r></r></is></c></row>")
                            : QByteArray();
         })},
        {"shared texts too long and too deep", Rows(40, [](int r) {
             return r == 31 ? QByteArray("<row r=\"31\"><c r=\"A31\" t=\"s\"><v>4</v></c></row>") : QByteArray();
         }),
         kShared + "<si><!-- a note --><t>x</t></si><si><t>a shared text too long</t></si>"
             + QByteArray("<si><t>y</t></si>").repeated(10) + "<si><r><r><r><r><t>x</t></r></r></r></r></si>"},
        {"prefixed names", QByteArray(),
         kShared,
         "<?xml version=\"1.0\"?>\n<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<x:sheetData>"
             + Rows(40).replace("<", "<x:").replace("<x:/", "</x:")
             + "</x:sheetData></x:worksheet>"},
        {"a comment before the list", QByteArray(), kShared,
         "<?xml version=\"1.0\"?>\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<!-- before --><sheetData>"
             + Rows(40) + "</sheetData></worksheet>"},
        {"two lists", QByteArray(), kShared,
         "<?xml version=\"1.0\"?>\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>"
             + Rows(20) + "</sheetData><other/><sheetData>" + Rows(40).mid(Rows(20).size())
             + "</sheetData></worksheet>"},
        {"a value padded beyond a text run", Rows(40, [](int r) {
             return r == 30 ? "<row r=\"30\"><c r=\"A30\"><v>" + QByteArray(1000, ' ') + "1</v></c></row>"
                            : QByteArray();
         })},
        {"a document type", QByteArray(), kShared,
         "<?xml version=\"1.0\"?>\n<!DOCTYPE w [<!ENTITY e \"xxxxxxxxxx\">]>"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
             + Rows(40) + "</sheetData></worksheet>"},
        {"a byte-order mark", QByteArray(), kShared,
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>"
             + Rows(40) + "</sheetData></worksheet>"},
        {"rows without numbers beyond the limits", Rows(210, [](int) { return QByteArray("<row><c><v>1</v></c></row>"); })},
        {"rows without numbers, formulas without a value", Rows(40, [](int r) {
             return r % 5 ? QByteArray("<row><c><v>3</v></c></row>") : QByteArray("<row><c><f>1</f></c><c><v>2</v></c></row>");
         })},
        {"a numbered cell in rows without numbers", Rows(40, [](int r) {
             return r == 20 ? QByteArray("<row><c r=\"B20\"><v>1</v></c><c><v>2</v></c></row>")
                            : QByteArray("<row><c><v>1</v></c></row>");
         })},
        {"a value given twice", Rows(40, [](int r) {
             return r == 12 ? QByteArray("<row r=\"12\"><c r=\"A12\"><v>1</v><v>2</v></c></row>") : QByteArray();
         })},
        {"an inline text without its type", Rows(40, [](int r) {
             return r == 7 ? QByteArray("<row r=\"7\"><c r=\"A7\"><is><t>seven</t></is></c></row>") : QByteArray();
         })},
        {"a formula without a value, then a value in its place", Rows(40, [](int r) {
             return r == 9 ? QByteArray("<row r=\"9\"><c r=\"A9\"><f>1</f></c><c r=\"A9\"><v>5</v></c></row>")
                           : QByteArray();
         })},
        {"elements nested beyond the part's bound", Rows(40, [](int r) {
             return r == 18 ? "<row r=\"18\"><c r=\"A18\"><v>1</v></c>" + QByteArray("<x>").repeated(30)
                                  + QByteArray("</x>").repeated(30) + "</row>"
                            : QByteArray();
         })},
        {"a character reference padded with zeros", Rows(40, [](int r) {
             return r == 14 ? "<row r=\"14\"><c r=\"A14\" t=\"inlineStr\"><is><t>&#" + QByteArray(500, '0')
                                  + "65;</t></is></c></row>"
                            : QByteArray();
         })},
        {"a comment longer than a run", Rows(40, [](int r) {
             return r == 10 ? "<!--" + QByteArray(1000, 'x') + "--><row r=\"10\"><c r=\"A10\"><v>10</v></c></row>"
                            : QByteArray();
         })},
        {"more shared texts than the worksheet's cells", Rows(40), kShared + QByteArray("<si><t>a</t></si>").repeated(12000)},
        {"damaged after the list", QByteArray(), kShared,
         "<?xml version=\"1.0\"?>\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>"
             + Rows(40) + "</sheetData><pageMargins></worksheet>"},
    };
    return cases;
}

// What some cases give read whole: read (the empty text) or the reason.
const std::map<std::string, QString> kOutcomes = {
    {"plain rows", QString()},
    {"rows without numbers", QString()},
    {"a cell twice", QStringLiteral("Cell A3 of the first sheet is given twice.")},
    {"an unreadable value before a cell twice", QStringLiteral("Cell A30 of the first sheet holds an unreadable value.")},
    {"damaged in the middle", QStringLiteral("The first sheet of the workbook is damaged.")},
    {"a value padded beyond a text run", QStringLiteral("Cell A30 of the first sheet holds a value too long")},
    {"a document type", QStringLiteral("holds a document type declaration")},
    {"prefixed names", QString()},
    {"a byte-order mark", QString()},
    {"rows without numbers beyond the limits",
     QStringLiteral("The sheet holds data in cell A201, beyond the worksheet's 60 columns and 200 rows.")},
    {"a value given twice", QStringLiteral("Cell A12 of the first sheet holds more than one value.")},
    {"a formula without a value, then a value in its place", QStringLiteral("Cell A9 of the first sheet is given twice.")},
    {"elements nested beyond the part's bound", QStringLiteral("nests elements more than 20 levels deep")},
    {"more shared texts than the worksheet's cells",
     QStringLiteral("The workbook holds more than 12000 shared texts, more than a sheet of 60 columns and 200 rows")},
};

// The cells of some cases read, by name.
const std::map<std::string, std::pair<QString, QString>> kCellsReadByCase = {
    {"rows without numbers, formulas without a value", {QStringLiteral("B40"), QStringLiteral("2")}},
    {"a numbered cell in rows without numbers", {QStringLiteral("C20"), QStringLiteral("2")}},
    {"an inline text without its type", {QStringLiteral("A7"), QStringLiteral("seven")}},
    {"a character reference padded with zeros", {QStringLiteral("A14"), QStringLiteral("A")}},
    {"a comment longer than a run", {QStringLiteral("A10"), QStringLiteral("10")}},
};

TEST(ExcelReadInChunks, GivesWhatReadingWholeGives)
{
    for (const Case& c : ChunkCases()) {
        SCOPED_TRACE(c.name);
        auto parts = test::MinimalWorkbook(c.sheetData, c.shared);
        if (!c.sheetPart.isNull()) {
            for (auto& [name, content] : parts) {
                if (name == QLatin1String("xl/worksheets/data.xml"))
                    content = c.sheetPart;
            }
        }
        const QString path = test::TempDir() + "/chunks.xlsx";
        ASSERT_TRUE(test::WriteZip(path, parts));
        const Read whole = ReadWith(path, 0);
        if (const auto outcome = kOutcomes.find(c.name); outcome != kOutcomes.end()) {
            EXPECT_EQ(whole.ok, outcome->second.isEmpty());
            EXPECT_TRUE(whole.error.text.contains(outcome->second)) << whole.error.text.toStdString();
            if (whole.ok) {
                EXPECT_EQ(whole.sheet.cells.size(), c.name == std::string("rows without numbers") ? 100u : 160u);
            }
        }
        if (const auto cell = kCellsReadByCase.find(c.name); cell != kCellsReadByCase.end()) {
            ASSERT_TRUE(whole.ok) << whole.error.text.toStdString();
            int col = 0, row = 0;
            ASSERT_TRUE(ParseCellReference(cell->second.first, col, row));
            const ExcelCell* read = whole.sheet.Find(col, row);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->isNumber ? QString::number(read->number) : read->text, cell->second.second);
        }
        for (const qint64 chunkBytes : {1, 30, 200, 1000, 100000}) {
            SCOPED_TRACE(chunkBytes);
            ExpectSame(whole, ReadWith(path, chunkBytes));
        }
    }
}

// Reads `part` in chunks of about 100 bytes, unpacked `block` bytes at a
// time: the outcome, and each chunk's text and document as read.
excel::ChunksOutcome ReadChunks(const QByteArray& part, qint64 block, std::vector<QByteArray>& runs,
                                std::vector<QByteArray>& texts)
{
    qint64 at = 0;
    size_t chunks = 0;
    std::mutex lock;
    std::map<size_t, std::pair<QByteArray, QByteArray>> read;
    NoProgress none;
    const auto outcome = excel::ReadPartInChunks(
        part.size(), 100, {QStringLiteral("sheetData"), QStringLiteral("row"), true, true},
        [&](char* data, qint64 most) {
            const qint64 n = std::min({most, block, part.size() - at});
            std::memcpy(data, part.constData() + at, size_t(n));
            at += n;
            return n;
        },
        none,
        [&](const excel::Chunk& chunk, QXmlStreamReader& xml) {
            QString all;
            while (!xml.atEnd()) {
                xml.readNext();
                all += xml.tokenString() + QLatin1Char(' ');
            }
            const std::lock_guard<std::mutex> hold(lock);
            read[chunk.index] = {QByteArray(chunk.run.data(), qsizetype(chunk.run.size())), all.toLatin1()};
        },
        chunks, [](std::string_view, int) { return true; });
    runs.clear();
    texts.clear();
    for (size_t i = 0; i < chunks; ++i) {
        runs.push_back(read[i].first);
        texts.push_back(read[i].second);
    }
    return outcome;
}

// The cutting itself: a part of rows is cut at rows that carry their number
// as it unpacks, whatever the blocks it unpacks in; one with a comment or a
// document type is not cut at all.
TEST(ExcelReadInChunks, CutsAtNumberedRowsOnly)
{
    const QByteArray head = "<?xml version=\"1.0\"?>\n<worksheet xmlns=\"urn:s\"><sheetData>";
    const QByteArray tail = "</sheetData><pageMargins/></worksheet>";
    const QByteArray rows = Rows(400, [](int r) {
        return r % 2 ? QByteArray("<row><c><v>1</v></c></row>") : QByteArray();
    });
    for (const qint64 block : {qint64(7), qint64(100), qint64(5000), qint64(1) << 20}) {
        SCOPED_TRACE(block);
        std::vector<QByteArray> runs, texts;
        ASSERT_EQ(ReadChunks(head + rows + tail, block, runs, texts), excel::ChunksOutcome::Read);
        EXPECT_GT(runs.size(), 5u);
        QByteArray joined;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (i > 0) {
                EXPECT_TRUE(runs[i].startsWith("<row r=\"")) << runs[i].left(20).toStdString();
            }
            joined += runs[i];
            // Each chunk is a document of its own: the part's head, its rows,
            // the closing tags.
            EXPECT_TRUE(texts[i].startsWith("StartDocument StartElement StartElement ")) << texts[i].left(60).toStdString();
            EXPECT_TRUE(texts[i].endsWith("EndElement EndElement EndDocument ")) << texts[i].right(60).toStdString();
        }
        EXPECT_EQ(joined, rows);
    }
    std::vector<QByteArray> runs, texts;
    for (const QByteArray& odd : {head + "<!-- note -->" + rows + tail, head + rows.left(3000) + "<?pi x?>" + rows.mid(3000) + tail,
                                  head + rows + "</sheetData><sheetData>" + tail,
                                  "<?xml version=\"1.0\"?>\n<!DOCTYPE w [<!ENTITY e \"x\">]>" + head.mid(22) + rows + tail,
                                  head + rows}) {
        EXPECT_EQ(ReadChunks(odd, 100, runs, texts), excel::ChunksOutcome::Whole) << odd.left(80).toStdString();
    }
}

// While other work holds the program's shared threads, a part is read
// whole, and in chunks again once they are free.
TEST(ExcelReadInChunks, ReadWholeWhileTheThreadsAreBusy)
{
    const QByteArray part = "<?xml version=\"1.0\"?>\n<worksheet xmlns=\"urn:s\"><sheetData>"
                            + Rows(400)
                            + "</sheetData></worksheet>";
    std::vector<QByteArray> runs, texts;
    {
        const WorkThreads busy;
        ASSERT_TRUE(busy.Taken());
        EXPECT_EQ(ReadChunks(part, 100, runs, texts), excel::ChunksOutcome::Whole);
    }
    EXPECT_EQ(ReadChunks(part, 100, runs, texts), excel::ChunksOutcome::Read);
}


// Chunks read side by side count their items (texts, cells) together: the
// count passes the bound when, and only when, the items of all chunks
// together are more than it, however they fall across the chunks (a chunk
// adds its items a batch at a time).
TEST(ExcelReadInChunks, TheCountOfTheChunksPassesTheBoundOnlyWhenAllTogetherDo)
{
    const struct {
        size_t bound;
        std::vector<size_t> items; // of each chunk
        bool past;
    } cases[] = {
        {12000, {12000}, false},
        {12000, {12001}, true},
        {12000, {4096, 4096, 3808}, false},
        {12000, {4096, 4096, 3809}, true},
        {12000, {4095, 4097, 3808}, false},
        {12000, {1, 1, 1, 11998}, true},
        {10, {3, 3, 4}, false},
        {10, {3, 3, 5}, true},
        {0, {0, 0}, false},
        {0, {0, 1}, true},
        {100000, {25000, 25000, 25000, 25000}, false},
        {100000, {25000, 25000, 25000, 25001}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "bound " << k.bound << ", " << k.items.size() << " chunks");
        std::atomic<size_t> sum{0};
        std::atomic<bool> past{false};
        std::vector<std::thread> chunks;
        for (const size_t n : k.items) {
            chunks.emplace_back([&, n] {
                excel::ChunkCount count(sum, k.bound);
                for (size_t i = 0; i < n; ++i) {
                    if (!count.Add()) {
                        past = true;
                        return;
                    }
                }
                if (!count.Flush())
                    past = true;
            });
        }
        for (std::thread& t : chunks)
            t.join();
        EXPECT_EQ(past.load(), k.past);
    }
}

} // namespace
} // namespace vq
