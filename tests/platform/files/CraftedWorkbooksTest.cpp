// Crafted workbooks that were read wrong: a document type declaration whose
// entities expand to gigabytes, a value padded beyond what a text run
// takes, and binary workbooks whose records freexl reads without a word
// about what it lost (a record past the end, a cell given twice, a NUL in
// a text, a text too long for it). Each is refused with its true reason and
// the table untouched, or read whole.
#include "platform/files/ExcelGrid.h"
#include "platform/files/ExcelRead.h"
#include "platform/grid/VaSpread.h"
#include "TestPaths.h"
#include "platform/files/ExcelTestSupport.h"
#include "support/TestEnv.h"

#include <QFile>

#include <algorithm>

#include <utility>
#include <vector>

namespace vq {
namespace {

using test::ExpectSentinel;
using test::Sentinel;

QString ExcelFixture(const char* name) { return QStringLiteral(VORQEL_TEST_DATA "/excel/") + QLatin1String(name); }
QString ImportFixture(const char* name) { return QStringLiteral(VORQEL_TEST_DATA "/import/") + QLatin1String(name); }

struct CraftedRefusal {
    const char* what;
    QString path;
    ExcelReadError::Kind kind;
    QStringList reason; // pieces the reason holds
};

void ExpectRefused(const CraftedRefusal& c)
{
    SCOPED_TRACE(c.what);
    ExcelSheet sheet = Sentinel();
    ExcelReadError error;
    EXPECT_FALSE(ReadExcelFirstSheet(c.path, sheet, &error));
    ExpectSentinel(sheet);
    EXPECT_EQ(error.kind, c.kind) << error.text.toStdString();
    for (const QString& piece : c.reason)
        EXPECT_TRUE(error.text.contains(piece)) << error.text.toStdString();
}

// `part` with a document type declaration after its XML declaration.
QByteArray WithDoctype(const QByteArray& part, const QByteArray& doctype)
{
    const qsizetype end = part.startsWith("<?xml") ? part.indexOf("?>") + 2 : 0;
    return part.left(end) + doctype + part.mid(end);
}

// An entity of 4,000 characters used `uses` times in the sheet.
QByteArray EntityBomb(int uses)
{
    QByteArray refs;
    refs.reserve(qsizetype(uses) * 3);
    for (int i = 0; i < uses; ++i)
        refs += "&a;";
    return refs;
}

const QByteArray kDoctype = "<!DOCTYPE x [<!ENTITY a \"" + QByteArray(4000, 'A') + "\">]>";

// A document type declaration in any part read, with or without entities,
// used or not, in values, inline texts or skipped formulas: refused as a
// damaged sheet naming the part, before any entity is expanded (20,000
// uses of the entity would be 80 million characters).
TEST(CraftedWorkbooks, DocumentTypeDeclarationIsRefusedInEveryPart)
{
    const QString dir = test::TempDir();
    const QByteArray bomb = EntityBomb(20000);
    const QByteArray shared = "<si><t>Name</t></si>";
    struct Case {
        const char* what;
        QString part;
        QByteArray sheetData;
        QByteArray doctype;
    };
    const QByteArray plain = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1</v></c></row>)";
    const Case cases[] = {
        {"in a value", "xl/worksheets/data.xml", R"(<row r="1"><c r="A1"><v>)" + bomb + "</v></c></row>", kDoctype},
        {"in an inline text", "xl/worksheets/data.xml",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + bomb + "</t></is></c></row>", kDoctype},
        {"in a formula that is skipped", "xl/worksheets/data.xml",
         R"(<row r="1"><c r="A1"><f>)" + bomb + "</f><v>1</v></c></row>", kDoctype},
        {"declared, never used", "xl/worksheets/data.xml", plain, kDoctype},
        {"without entities", "xl/worksheets/data.xml", plain, "<!DOCTYPE worksheet SYSTEM \"sheet.dtd\">"},
        {"in the shared texts", "xl/sharedStrings.xml", plain, kDoctype},
        {"in the workbook", "xl/workbook.xml", plain, kDoctype},
        {"in the workbook's relationships", "xl/_rels/workbook.xml.rels", plain, kDoctype},
        {"in the package's relationships", "_rels/.rels", plain, kDoctype},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto parts = test::MinimalWorkbook(c.sheetData, shared);
        for (auto& part : parts) {
            if (part.first == c.part)
                part.second = WithDoctype(part.second, c.doctype);
        }
        const QString path = dir + QStringLiteral("/doctype-%1.xlsx").arg(++n);
        ASSERT_TRUE(test::WriteZip(path, parts));
        ExpectRefused({c.what, path, ExcelReadError::BadSheet,
                       {QStringLiteral("The first sheet of the workbook is damaged."),
                        QStringLiteral("Its part %1 holds a document type declaration").arg(c.part)}});
    }
    // The reproducer: one entity of 4,000 characters used 340,000 times in
    // a 2.3 KB file.
    ExpectRefused({"340,000 uses in a value", ImportFixture("dtd_entity_in_v.xlsx"), ExcelReadError::BadSheet,
                   {QStringLiteral("xl/worksheets/sheet1.xml holds a document type declaration")}});
}

// The same characters as text are no declaration: read as they stand.
TEST(CraftedWorkbooks, DeclarationAsTextIsRead)
{
    const QString path = test::TempDir() + "/doctype-text.xlsx";
    ASSERT_TRUE(test::WriteZip(path, test::MinimalWorkbook(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)"
                                                           R"(&lt;!DOCTYPE x [&lt;!ENTITY a "b"&gt;]&gt; &amp;a;)"
                                                           R"(</t></is></c></row>)")));
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(path, sheet, &error)) << error.text.toStdString();
    ASSERT_EQ(sheet.cells.size(), 1u);
    EXPECT_EQ(sheet.cells[0].text, QStringLiteral("<!DOCTYPE x [<!ENTITY a \"b\">]> &a;"));
}

// A value (<v>) is never cut where a long text is: what was left would be
// another number or another shared text. Beyond the bound of a text run
// (1 MiB) it is refused naming its cell; within it, it is read whole.
TEST(CraftedWorkbooks, ValuePaddedBeyondATextRunIsRefusedNamingItsCell)
{
    const QString dir = test::TempDir();
    const QByteArray pad(2 << 20, ' ');
    const QByteArray ns = R"(xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const struct {
        const char* what;
        QByteArray sheetData;
        const char* cell;
    } cases[] = {
        {"a number", R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2"><v>)" + pad + "7</v></c></row>",
         "Cell A2 "},
        {"a shared text's index", R"(<row r="3"><c r="B3" t="s"><v>)" + pad + "0</v></c></row>", "Cell B3 "},
        {"a value with a prefix", R"(<row r="4"><c r="C4"><x:v )" + ns + ">" + pad + "1</x:v></c></row>",
         "Cell C4 "},
        {"a formula's text", R"(<row r="5"><c r="D5" t="str"><f>A1</f><v>)" + pad + "x</v></c></row>", "Cell D5 "},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = dir + QStringLiteral("/padded-%1.xlsx").arg(++n);
        ASSERT_TRUE(test::WriteZip(path, test::MinimalWorkbook(c.sheetData, "<si><t>s</t></si>")));
        ExpectRefused({c.what, path, ExcelReadError::BadSheet,
                       {QLatin1String(c.cell), QStringLiteral("holds a value too long to be read whole")}});
    }
    // The reproducers: 2 MiB of blanks or of zeros before the 7.
    for (const char* name : {"v_padded_2MiB_spaces.xlsx", "v_padded_2MiB_zeros.xlsx"})
        ExpectRefused({name, ImportFixture(name), ExcelReadError::BadSheet,
                       {QStringLiteral("Cell A2 of the first sheet holds a value too long to be read whole.")}});

    // Within the bound: 100,000 zeros and blanks before the number.
    const QString within = dir + "/padded-within.xlsx";
    ASSERT_TRUE(test::WriteZip(within, test::MinimalWorkbook(R"(<row r="2"><c r="A2"><v>)" + QByteArray(50000, ' ')
                                                             + QByteArray(50000, '0') + "7</v></c>"
                                                             + R"(<c r="B2" t="s"><v>)" + QByteArray(50000, '0')
                                                             + "0</v></c></row>",
                                                             "<si><t>s</t></si>")));
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(within, sheet, &error)) << error.text.toStdString();
    ASSERT_TRUE(sheet.Find(1, 2));
    EXPECT_EQ(sheet.Find(1, 2)->number, 7.0);
    ASSERT_TRUE(sheet.Find(2, 2));
    EXPECT_EQ(sheet.Find(2, 2)->text, QStringLiteral("s"));
}

// Binary workbooks refused with their true reason: none of these is
// protected by a password (the reason all but the last were given before).
TEST(CraftedWorkbooks, BinaryWorkbooksAreRefusedWithTheirTrueReason)
{
    const QString tooLongForXls = QStringLiteral("longer than the texts that can be read from an .xls workbook");
    const CraftedRefusal cases[] = {
        {"a text of 20,000 characters (written by gnumeric)", ExcelFixture("gn_text20000.xls"),
         ExcelReadError::TooLarge, {QStringLiteral("Cell A2 of the first sheet holds a text of 20000 characters"), tooLongForXls}},
        {"a text of 32,767 characters", ExcelFixture("text_32767_chars.xls"), ExcelReadError::TooLarge,
         {QStringLiteral("Cell B1 of the first sheet holds a text of 32767 characters"), tooLongForXls,
          QStringLiteral("Saved as .xlsx, the workbook can be imported.")}},
        {"a text of 20,000 characters in the second sheet", ExcelFixture("long_text_sheet2.xls"),
         ExcelReadError::TooLarge,
         {QStringLiteral("The workbook holds, outside the first sheet, a text of 20000 characters"), tooLongForXls}},
        {"a record running past the end", ExcelFixture("record_len_too_long.xls"), ExcelReadError::BadSheet,
         {QStringLiteral("The first sheet of the workbook is damaged. A record in it runs past the end of the "
                         "workbook's data")}},
        {"a cell given twice", ExcelFixture("cell_twice.xls"), ExcelReadError::BadSheet,
         {QStringLiteral("Cell A4 of the first sheet is given twice. Nothing was imported.")}},
        {"a chart inside the first sheet", ExcelFixture("chart_in_sheet.xls"), ExcelReadError::NotWorkbook,
         {QStringLiteral("The workbook cannot be read: it is damaged, or it holds something that cannot be read "
                         "from an .xls workbook.")}},
        {"encrypted", ExcelFixture("password.xls"), ExcelReadError::NotWorkbook,
         {QStringLiteral("The workbook is protected by a password.")}},
        {"a formula's text result without its STRING record", ExcelFixture("formula_no_string.xls"),
         ExcelReadError::BadSheet, {QStringLiteral("Cell B2 of the first sheet holds an unreadable value.")}},
        {"an error code that is none", ExcelFixture("boolerr_unknown.xls"), ExcelReadError::BadSheet,
         {QStringLiteral("Cell C1 of the first sheet holds an unreadable value.")}},
        {"a chain of sectors in a circle", ExcelFixture("chain_cycle.xls"), ExcelReadError::NotWorkbook,
         {QStringLiteral("The workbook is damaged"), QStringLiteral("Nothing was imported.")}},
        {"a chain of sectors into the directory", ExcelFixture("chain_to_directory.xls"),
         ExcelReadError::NotWorkbook, {QStringLiteral("The workbook is damaged")}},
        {"a chain of sectors shorter than its stream", ExcelFixture("chain_short.xls"), ExcelReadError::NotWorkbook,
         {QStringLiteral("The workbook is damaged")}},
        {"B2 twice in the \"Book\" stream freexl reads, before a clean \"Workbook\"",
         ExcelFixture("book_and_workbook.xls"), ExcelReadError::BadSheet,
         {QStringLiteral("Cell B2 of the first sheet is given twice.")}},
        {"an encrypted .xlsx workbook (a compound file)", ExcelFixture("password_protected.xlsx"),
         ExcelReadError::NotWorkbook, {QStringLiteral("The workbook is protected by a password.")}},
        {"a chart sheet first", ExcelFixture("chart_sheet_first.xls"), ExcelReadError::NoCells,
         {QStringLiteral("The first sheet of the workbook is a chart sheet: it holds no cells. Nothing was "
                         "imported.")}},
        {"a cell in a column beyond any sheet", ExcelFixture("column_beyond.xls"), ExcelReadError::BadSheet,
         {QStringLiteral("The first sheet of the workbook is damaged.")}},
    };
    for (const CraftedRefusal& c : cases)
        ExpectRefused(c);
}

// A hidden first sheet is read, and said to be hidden, as from an .xlsx
// workbook.
TEST(CraftedWorkbooks, BinaryWorkbookHiddenFirstSheetIsReadAndSaidToBeHidden)
{
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture("hidden_first_sheet.xls"), sheet, &error))
        << error.text.toStdString();
    EXPECT_TRUE(sheet.hidden);
    ASSERT_EQ(sheet.cells.size(), 1u);
    EXPECT_EQ(sheet.cells[0].number, 999.0);
    EXPECT_EQ(ExcelSheetNotesText(sheet).toStdString(),
              "The first sheet, \"Sheet1\", is hidden in the workbook; it was imported.");
    ExcelSheet visible;
    ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture("sample.xls"), visible, &error));
    EXPECT_FALSE(visible.hidden);
}

// One field of the workbook stream's directory entry changed: the check of
// the compound file is never passed over (the formulas' results and error
// values would be lost, a chain in a circle read in part); what it cannot
// judge is refused.
TEST(CraftedWorkbooks, ChangedDirectoryEntryIsRefusedAsDamaged)
{
    const QString damaged = QStringLiteral("The workbook is damaged");
    const CraftedRefusal cases[] = {
        {"a stream length of 0xFFFFFFFF", ExcelFixture("entry_size_ffffffff.xls"), ExcelReadError::NotWorkbook,
         {damaged}},
        {"a name length of 66", ExcelFixture("entry_name_66.xls"), ExcelReadError::NotWorkbook, {damaged}},
        {"a chain in a circle and a length of 0xFFFFFFFF", ExcelFixture("chain_cycle_size_ffffffff.xls"),
         ExcelReadError::NotWorkbook, {damaged}},
        {"the upper 32 bits of the length in a file of 4,096-byte sectors", ExcelFixture("v4_size_high_bits.xls"),
         ExcelReadError::NotWorkbook, {damaged}},
    };
    for (const CraftedRefusal& c : cases)
        ExpectRefused(c);
}

// A "Workbook" stream of an embedded object (inside its own storage),
// listed in the directory before the root's own: the root's is read, as
// spreadsheet programs read it; without one of the root's own there is no
// workbook, and a tree of the root's entries that cannot be walked is
// damaged (tests/data/excel/make_container_xls.py).
TEST(CraftedWorkbooks, OnlyTheRootStoragesOwnWorkbookIsRead)
{
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture("embedded_workbook_first.xls"), sheet, &error))
        << error.text.toStdString();
    ASSERT_EQ(sheet.cells.size(), 2u);
    ASSERT_TRUE(sheet.Find(1, 1) && sheet.Find(2, 1));
    EXPECT_EQ(sheet.Find(1, 1)->number, 1.5);
    EXPECT_EQ(sheet.Find(2, 1)->text, QStringLiteral("root"));

    const QString damaged = QStringLiteral("The workbook is damaged");
    const CraftedRefusal cases[] = {
        {"only an embedded object's workbook", ExcelFixture("embedded_workbook_only.xls"),
         ExcelReadError::NotWorkbook, {QStringLiteral("The file is not an Excel workbook or cannot be opened.")}},
        {"the root's entries in a circle", ExcelFixture("root_tree_circle.xls"), ExcelReadError::NotWorkbook,
         {damaged}},
        {"a link of the root's entries beyond the directory", ExcelFixture("root_tree_outside.xls"),
         ExcelReadError::NotWorkbook, {damaged}},
    };
    for (const CraftedRefusal& c : cases)
        ExpectRefused(c);
}

// A workbook stream longer than the reader's bound (1 GiB) in a file that
// holds it (sparse, taking no room): refused as too large, never handed on
// unchecked.
TEST(CraftedWorkbooks, BinaryWorkbookBeyondTheBoundIsRefusedAsTooLarge)
{
    QFile fixture(ExcelFixture("formula_values.xls"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    const QByteArray name("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
    const qsizetype entry = bytes.indexOf(name);
    ASSERT_GT(entry, 0);
    const quint32 size = 0x60000000; // 1.5 GiB
    for (int k = 0; k < 4; ++k)
        bytes[entry + 0x78 + k] = char((size >> (8 * k)) & 0xFF);
    const QString path = test::TempDir() + QStringLiteral("/beyond_the_bound.xls");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
    ASSERT_TRUE(out.resize(qint64(size) + (qint64(1) << 20)));
    out.close();
    ExpectRefused({"1.5 GiB of workbook data", path, ExcelReadError::TooLarge,
                   {QStringLiteral("The workbook is too large to be read: its data is longer than 1 GiB.")}});
    QFile::remove(path);
}

// A workbook stream of 9 MB whose file lists part of its table of sectors
// in a DIFAT sector: checked and read whole, every cell.
TEST(CraftedWorkbooks, BinaryWorkbookWithATableBeyondTheHeaderIsReadWhole)
{
    const QString path = QStringLiteral(VORQEL_LARGE_TEST_DATA "/numbers_9M.xls");
    if (!QFile::exists(path))
        GTEST_SKIP() << "made at build time with Python: numbers_9M.xls";
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(path, sheet, &error)) << error.text.toStdString();
    EXPECT_EQ(sheet.cells.size(), 500000u);
    for (const auto& [col, row] : {std::pair{1, 1}, std::pair{500, 1}, std::pair{237, 613}, std::pair{500, 1000}}) {
        const ExcelCell* cell = sheet.Find(col, row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->number, 1000.0 * (row - 1) + (col - 1) + 0.5);
    }
}

// The text make_container_xls.py writes: `n` CJK characters from U+4E00 on,
// 200 of them over and over.
QString CjkText(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(char16_t(0x4E00 + i % 200));
    return text;
}

// Texts read whole: one of 16,000 characters over two records (as long as
// the reader takes), and texts with a NUL among their characters, shared
// or inline, as the XML workbook keeps them.
TEST(CraftedWorkbooks, BinaryWorkbookTextsAreReadWhole)
{
    const struct {
        const char* file;
        int col, row;
        QString text;
    } cases[] = {
        {"text_16000_chars.xls", 1, 1, QString(16000, QLatin1Char('t'))},
        {"text_nul_and_controls.xls", 2, 1, QString::fromUtf8("a\0b\x07" "c\td\ne", 9)},
        {"nul_in_label.xls", 2, 1, QString::fromUtf8("x\0y", 3)},
        {"biff5_nul_label.xls", 1, 2, QString::fromUtf8("a\0b\x07" "c", 5)},
        {"biff5_nul_label.xls", 1, 3, QString::fromUtf8("\xc3\xa9t\xc3\xa9\0", 6)},
        {"gn_biff7_label_nul.xls", 1, 2, QString::fromUtf8("a\0b\x07" "c", 5)},
        {"formula_long_text.xls", 1, 1, QString(8000, QLatin1Char('x')) + QString(1000, QLatin1Char('y'))},
        // Continued without the byte that says the characters' width, as
        // gnumeric writes (a wide character cut between the records).
        {"formula_text_no_option_byte.xls", 1, 1, QString(8300, QLatin1Char('a'))},
        {"formula_text_no_option_byte.xls", 1, 2, CjkText(5000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExcelSheet sheet;
        ExcelReadError error;
        ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture(c.file), sheet, &error)) << error.text.toStdString();
        const ExcelCell* cell = sheet.Find(c.col, c.row);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->isNumber);
        EXPECT_EQ(cell->text, c.text);
    }
    ExcelSheet sheet;
    ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture("text_16000_chars.xls"), sheet));
    ASSERT_TRUE(sheet.Find(1, 2));
    EXPECT_EQ(sheet.Find(1, 2)->number, 2.5);
    // The XML workbook with the same kind of text, for comparison.
    ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture("control_chars_escaped.xlsx"), sheet));
    ASSERT_TRUE(sheet.Find(2, 2));
    EXPECT_EQ(sheet.Find(2, 2)->text, QString::fromUtf8("a\0b\x07" "c\r\nd", 8));
}

// Values freexl does not give, read from the records: formulas' stored
// results, booleans and error values as the texts the XML workbook gives,
// a rich text, cells outside the size the sheet declares, a workbook in the
// mini stream. No error value becomes a number.
TEST(CraftedWorkbooks, BinaryWorkbookValuesFromTheRecords)
{
    const auto text = [](const char* s) { return ExcelCell{QString::fromUtf8(s), 0, 0, 0, -1, false, false, false}; };
    const auto number = [](double v) { return ExcelCell{QString(), v, 0, 0, -1, true, false, false}; };
    const struct {
        const char* file;
        std::vector<std::pair<QString, ExcelCell>> cells; // every cell of the sheet, by name
    } cases[] = {
        {"formula_values.xls",
         {{"A1", number(2.5)}, {"B1", text("ab")}, {"C1", text("TRUE")}, {"D1", text("#N/A")}, {"F1", number(7)}}},
        {"gn_formula_results.xls",
         {{"A1", text("Name")}, {"B1", text("Value")}, {"C1", text("Double")}, {"A2", text("n2")},
          {"B2", number(1.5)}, {"C2", number(3)}, {"A3", text("n3")}, {"B3", number(2.5)}, {"C3", number(5)},
          {"A4", text("n4")}, {"B4", number(4)}, {"C4", number(8)}, {"A5", text("tx")}}},
        {"boolerr_values.xls",
         {{"A1", text("FALSE")}, {"B1", text("TRUE")}, {"C1", text("#NULL!")}, {"D1", text("#DIV/0!")},
          {"E1", text("#VALUE!")}, {"F1", text("#REF!")}, {"G1", text("#NAME?")}, {"H1", text("#NUM!")},
          {"I1", text("#N/A")}, {"J1", text("#GETTING_DATA")}, {"A2", number(1)}}},
        {"rstring_cell.xls", {{"A1", text("plain")}, {"B1", text("rich")}}},
        {"outside_dimensions.xls", {{"A1", number(1)}, {"E2", number(3)}, {"A150", number(2)}, {"F151", text("far")}}},
        {"mini_stream.xls", {{"A1", number(3.5)}, {"A2", text("small")}}},
        {"mini_stream_second.xls", {{"A1", number(3.5)}, {"A2", text("small")}}},
        {"sectors_4096.xls", {{"A1", number(1.5)}, {"B1", text("four")}, {"A2", number(2.5)}}},
        // A version 3 file's upper 32 bits of a length are not read.
        {"v3_size_high_bits.xls",
         {{"A1", number(2.5)}, {"B1", text("ab")}, {"C1", text("TRUE")}, {"D1", text("#N/A")}, {"F1", number(7)}}},
        // Numbers formatted as dates and times: their serial numbers, the
        // time of day kept, in the workbook's own date system.
        {"date_cells.xls",
         {{"A1", number(40074.5)}, {"B1", number(2.5)}, {"A2", number(40074.25)}, {"A3", number(0.75)},
          {"A4", number(40111)}}},
        {"date_cells_1904.xls",
         {{"A1", number(40074.5)}, {"B1", number(2.5)}, {"A2", number(40074.25)}, {"A3", number(0.75)},
          {"A4", number(40111)}}},
        // freexl reads the first of "Book" and "Workbook": so does the check.
        {"book_before_workbook.xls", {{"B2", number(7)}}},
        // A sheet saved uncomputed: its formulas store no value of theirs
        // (B1 stores 0, B2 7.5, C1 a text), and none is taken.
        {"uncalced_formulas.xls", {{"A1", number(1.5)}, {"A2", number(2.5)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExcelSheet sheet;
        ExcelReadError error;
        ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture(c.file), sheet, &error)) << error.text.toStdString();
        EXPECT_EQ(sheet.cells.size(), c.cells.size());
        for (const auto& [name, want] : c.cells) {
            SCOPED_TRACE(name.toStdString());
            int col = 0, row = 0;
            ASSERT_TRUE(ParseCellReference(name, col, row));
            const ExcelCell* cell = sheet.Find(col, row);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->isNumber, want.isNumber);
            if (want.isNumber)
                EXPECT_EQ(cell->number, want.number);
            else
                EXPECT_EQ(cell->text, want.text);
        }
    }
    // The dates and times are marked as such, the plain number beside them
    // not, and their column named.
    for (const char* file : {"date_cells.xls", "date_cells_1904.xls"}) {
        SCOPED_TRACE(file);
        ExcelSheet dates;
        ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture(file), dates));
        for (const ExcelCell& cell : dates.cells)
            EXPECT_EQ(cell.date, cell.col == 1) << cell.col << " " << cell.row;
        EXPECT_EQ(ExcelSheetNotesText(dates).toStdString(),
                  "Column 1 holds dates or times: they came in as serial numbers.");
    }
    ExcelSheet uncalced;
    ASSERT_TRUE(ReadExcelFirstSheet(ExcelFixture("uncalced_formulas.xls"), uncalced));
    EXPECT_EQ(ExcelSheetNotesText(uncalced).toStdString(),
              "3 cells hold a formula without a stored value and were left empty: B1, C1, B2.");
}

// Which numbers come in as dates is read off their cell formats, in an .xls
// workbook by the rule an .xlsx workbook's are: a unit quoted or escaped in
// the format ('0.00 "mg/dL"', "0.0\ \m\g\/\d\L", '0.0 "mm/h"') shows no date
// though an "m" stands before a "d" or an "h" in it; dates and times
// (dd.mm.yyyy, the built-in h:mm and 14, [mm]:ss) do, in NUMBER, RK and
// MULRK records and in formulas' stored results alike, in BIFF8 and BIFF5
// (a code in the code page) and as gnumeric writes the workbook. The values
// are the file's either way. (unit_formats*.xls: make_format_xls.py; the
// gnumeric and openpyxl workbooks: tests/data/import.)
TEST(CraftedWorkbooks, OnlyDateAndTimeFormatsMakeDates)
{
    const QString fiveSixSeven = QStringLiteral("Columns 5 (\"drawn\"), 6 (\"time\") and 7 (\"elapsed\") hold dates or "
                                                "times: they came in as serial numbers.");
    const struct {
        const char* what;
        QString path;
        std::vector<int> dateColumns;
        std::vector<std::pair<QString, double>> numbers;
        QString notes;
    } cases[] = {
        {"BIFF8", ExcelFixture("unit_formats.xls"), {5, 6, 7, 9, 10},
         {{"A2", 92.5}, {"B2", 0.92}, {"C2", 12}, {"C3", 15.5}, {"D2", 1.234}, {"E2", 45366}, {"E3", 45367},
          {"F2", 8.5 / 24}, {"G3", 0.02}, {"H2", 13}, {"I3", 45371}, {"J2", 45366.5}, {"K3", 1.01}, {"L2", 61.9},
          {"M2", 5.1}, {"M3", 5.2}},
         QStringLiteral("Columns 5 (\"drawn\"), 6 (\"time\"), 7 (\"elapsed\"), 9 (\"seen\") and 10 (\"computed\") hold "
                        "dates or times: they came in as serial numbers.")},
        {"BIFF5", ExcelFixture("unit_formats_biff5.xls"), {5, 6, 7},
         {{"A2", 92.5}, {"B3", 1.05}, {"C2", 12}, {"D3", 2.5}, {"E2", 45366}, {"F3", 9.75 / 24}, {"G2", 0.01},
          {"H2", 61.9}},
         fiveSixSeven},
        {"written by gnumeric", ImportFixture("gnumeric_unit_formats.xls"), {5, 6, 7},
         {{"A2", 92.5}, {"B2", 0.92}, {"C3", 15.5}, {"D2", 1.234}, {"E2", 45366}, {"F2", 8.5 / 24}, {"G4", 0.03},
          {"H2", 13.4}, {"I4", 60.1}},
         fiveSixSeven},
        {"the same as .xlsx", ImportFixture("openpyxl_unit_formats.xlsx"), {5, 6, 7},
         {{"A2", 92.5}, {"B2", 0.92}, {"C3", 15.5}, {"D2", 1.234}, {"E2", 45366}, {"F2", 8.5 / 24}, {"G4", 0.03},
          {"H2", 13.4}, {"I4", 60.1}},
         fiveSixSeven},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExcelSheet sheet;
        ExcelReadError error;
        ASSERT_TRUE(ReadExcelFirstSheet(c.path, sheet, &error)) << error.text.toStdString();
        int numbers = 0;
        for (const ExcelCell& cell : sheet.cells) {
            const bool dateColumn =
                std::find(c.dateColumns.begin(), c.dateColumns.end(), cell.col) != c.dateColumns.end();
            EXPECT_EQ(cell.date, cell.row > 1 && dateColumn) << cell.col << " " << cell.row;
            numbers += cell.isNumber;
        }
        EXPECT_GT(numbers, 0);
        for (const auto& [name, value] : c.numbers) {
            int col = 0, row = 0;
            ASSERT_TRUE(ParseCellReference(name, col, row));
            const ExcelCell* cell = sheet.Find(col, row);
            ASSERT_TRUE(cell && cell->isNumber) << name.toStdString();
            EXPECT_EQ(cell->number, value) << name.toStdString();
        }
        EXPECT_EQ(ExcelSheetNotesText(sheet).toStdString(), c.notes.toStdString());
    }
}

// A number comes in with the decimals its cell format shows where that is a
// plain fixed format (built in "0.00", or the workbook's own "0.000") or a
// plain scientific one (built in "0.00E+00", the workbook's own
// "0.0000E+00", as the program's export writes an E-form figure), in that
// form; any other format (a percentage, thousands, an exponent of one
// digit, more decimals than the worksheet shows, none, a style the
// workbook does not list) leaves it general. Read whole and in chunks
// alike, and shown so in the worksheet.
TEST(CraftedWorkbooks, ANumberKeepsTheDecimalsOfItsFixedFormat)
{
    auto parts = test::MinimalWorkbook(R"(<row r="1"><c r="A1" s="1"><v>1.5</v></c><c r="B1" s="2"><v>0.25</v></c>)"
                                       R"(<c r="C1" s="3"><v>0.5</v></c><c r="D1" s="4"><v>1500</v></c>)"
                                       R"(<c r="E1" s="5"><v>2</v></c><c r="F1"><v>3</v></c><c r="G1" s="9"><v>4</v></c>)"
                                       R"(<c r="H1" s="6"><v>5</v></c><c r="I1" s="7"><v>6</v></c>)"
                                       R"(<c r="J1" s="1" t="inlineStr"><is><t>0.5</t></is></c>)"
                                       R"(<c r="K1" s="8"><v>2.0677619427980001E-10</v></c>)"
                                       R"(<c r="L1" s="9"><v>7</v></c></row>)");
    for (auto& [name, content] : parts) {
        if (name == QLatin1String("xl/_rels/workbook.xml.rels"))
            content.replace("</Relationships>",
                            R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
                            R"(relationships/styles" Target="styles.xml"/></Relationships>)");
    }
    parts.push_back({QStringLiteral("xl/styles.xml"),
                     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                     R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="4">)"
                     R"(<numFmt numFmtId="164" formatCode="0.000"/><numFmt numFmtId="165" formatCode="0.00%"/>)"
                     R"(<numFmt numFmtId="166" formatCode="#,##0.00"/>)"
                     R"(<numFmt numFmtId="167" formatCode="0.0000000000000000"/>)"
                     R"(<numFmt numFmtId="168" formatCode="0.0000E+00"/><numFmt numFmtId="169" formatCode="0.00E+0"/>)"
                     R"(</numFmts><cellStyleXfs count="1"><xf numFmtId="2"/></cellStyleXfs><cellXfs count="10">)"
                     R"(<xf numFmtId="0"/><xf numFmtId="2" applyNumberFormat="1"/><xf numFmtId="164"/>)"
                     R"(<xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="11"/><xf numFmtId="1"/>)"
                     R"(<xf numFmtId="167"/><xf numFmtId="168"/><xf numFmtId="169"/></cellXfs></styleSheet>)"});
    const QString path = test::TempDir() + "/fixed-formats.xlsx";
    ASSERT_TRUE(test::WriteZip(path, parts));
    // (column, decimals read, -1 general; scientific form), by hand from the
    // formats above.
    const struct {
        int col, decimals;
        bool scientific;
    } want[] = {{1, 2, false},  {2, 3, false},  {3, -1, false}, {4, -1, false}, {5, 2, true},   {6, -1, false},
                {7, -1, false}, {8, 0, false},  {9, -1, false}, {11, 4, true},  {12, -1, false}};
    for (const qint64 chunkBytes : {qint64(0), qint64(64)}) {
        SCOPED_TRACE(chunkBytes);
        ExcelLimits limits;
        limits.chunkBytes = chunkBytes;
        ExcelSheet sheet;
        ExcelReadError error;
        ASSERT_TRUE(ReadExcelFirstSheet(path, sheet, &error, limits)) << error.text.toStdString();
        ASSERT_EQ(sheet.cells.size(), 12u);
        for (const auto& w : want) {
            const ExcelCell* cell = sheet.Find(w.col, 1);
            ASSERT_TRUE(cell && cell->isNumber) << w.col;
            EXPECT_EQ(cell->decimals, w.decimals) << w.col;
            EXPECT_EQ(cell->scientific, w.scientific) << w.col;
        }
        EXPECT_FALSE(sheet.Find(10, 1)->isNumber);
        VaSpread grid;
        ExcelSheetToGrid(sheet, grid);
        EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("1.50"));
        EXPECT_EQ(grid.CellText(2, 1), QStringLiteral("0.250"));
        EXPECT_EQ(grid.CellText(8, 1), QStringLiteral("5"));
        EXPECT_EQ(grid.CellValue(2, 1), QVariant(0.25));
        EXPECT_EQ(grid.CellTypeAt(1, 1), kCellNumber);
        EXPECT_EQ(grid.CellTypeAt(6, 1), grid.CellTypeAt(1, 2)); // as an empty cell: general
        EXPECT_EQ(grid.CellText(10, 1), QStringLiteral("0.5"));
        EXPECT_EQ(grid.CellText(5, 1), QStringLiteral("2.00E+00"));
        EXPECT_EQ(grid.CellText(11, 1), QStringLiteral("2.0678E-10"));
        EXPECT_EQ(grid.CellValue(11, 1), QVariant(2.0677619427980001E-10));
        EXPECT_EQ(grid.CellText(12, 1), QStringLiteral("7"));
    }
}

} // namespace
} // namespace vq
