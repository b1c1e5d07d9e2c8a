// The binary workbook is read by a process of its own. Its output is
// checked line by line before any of it is used; a reader that crashes,
// hangs, computes forever, floods its output or ends badly fails the read
// as a damaged file does, and the caller's table stays as it was.
#include "platform/basic/Sanitizers.h"
#include "platform/files/ExcelRead.h"
#include "TestPaths.h"
#include "platform/files/ExcelReadXls.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/ExcelXlsStreamReader.h"
#include "support/TestEnv.h"

#include <QFile>

#include <functional>
#include <thread>
#include <vector>

namespace vq {
namespace {

using excel::XlsStreamReader;
using test::ExpectSentinel;
using test::Sentinel;

// A good output: the sheet "Data" with a text, a number and a text of two
// bytes (one character) below.
const QByteArray kGood = "vorqel-xls 1\nsheets 2\nname 4\nData\nt 1 1 8\nMethod A\nn 2 1 3ff8000000000000\n"
                         "t 1 2 2\n\xc2\xb5\nend 3\n";

struct Outcome {
    bool ok = false;
    ExcelSheet sheet = Sentinel();
    ExcelReadError error;
};

// Feeds `bytes` in pieces of `piece` bytes (all at once when 0).
Outcome ReadStream(const QByteArray& bytes, bool processOk = true, size_t piece = 0,
                   const ExcelLimits& limits = ExcelLimits())
{
    Outcome o;
    XlsStreamReader reader(limits);
    if (piece == 0) {
        reader.Feed(bytes);
    } else {
        for (qsizetype at = 0; at < bytes.size(); at += qsizetype(piece))
            reader.Feed(bytes.mid(at, qsizetype(piece)));
    }
    o.ok = reader.Finish(processOk, o.sheet, &o.error);
    return o;
}

void ExpectGood(const Outcome& o)
{
    ASSERT_TRUE(o.ok) << o.error.text.toStdString();
    EXPECT_EQ(o.sheet.name, QStringLiteral("Data"));
    ASSERT_EQ(o.sheet.cells.size(), 3u);
    EXPECT_EQ(o.sheet.cells[0].text, QStringLiteral("Method A"));
    EXPECT_TRUE(o.sheet.cells[1].isNumber);
    EXPECT_EQ(o.sheet.cells[1].number, 1.5);
    EXPECT_EQ(o.sheet.cells[1].col, 2);
    EXPECT_EQ(o.sheet.cells[2].text, QStringLiteral("\u00b5"));
    EXPECT_EQ(o.sheet.cells[2].row, 2);
}

TEST(ExcelReadXls, GoodOutputInAnyPieces)
{
    for (size_t piece : {size_t(0), size_t(1), size_t(3), size_t(7)}) {
        SCOPED_TRACE(piece);
        ExpectGood(ReadStream(kGood, true, piece));
    }
}

// A number the sheet shows as a date ("d") is a number marked as a date,
// counted among the cells; a "d" line without its value is damage.
TEST(ExcelReadXls, DateLinesAreNumbersMarkedAsDates)
{
    const Outcome o = ReadStream("vorqel-xls 1\nsheets 1\nd 1 1 40e3915000000000\nn 2 1 3ff8000000000000\nend 2\n");
    ASSERT_TRUE(o.ok) << o.error.text.toStdString();
    ASSERT_EQ(o.sheet.cells.size(), 2u);
    EXPECT_TRUE(o.sheet.cells[0].isNumber && o.sheet.cells[0].date);
    EXPECT_EQ(o.sheet.cells[0].number, 40074.5);
    EXPECT_FALSE(o.sheet.cells[1].date);
    EXPECT_FALSE(ReadStream("vorqel-xls 1\nsheets 1\nd 1 1\nend 1\n").ok);
}

// Output that is damaged or incomplete: before the list of sheets the file
// counts as no workbook, after it as a damaged sheet.
TEST(ExcelReadXls, DamagedOutputFails)
{
    const QByteArray open = "vorqel-xls 1\nsheets 1\n";
    const auto N = ExcelReadError::NotWorkbook;
    const auto B = ExcelReadError::BadSheet;
    struct Case {
        const char* what;
        QByteArray bytes;
        ExcelReadError::Kind kind;
    } cases[] = {
        {"nothing", "", N},
        {"another version", "vorqel-xls 2\nsheets 1\nend 0\n", N},
        {"header only", "vorqel-xls 1\n", N},
        {"no sheets", "vorqel-xls 1\nsheets 0\nend 0\n", N},
        {"leading zero", "vorqel-xls 1\nsheets 01\nend 0\n", N},
        {"end before the sheets", "vorqel-xls 1\nend 0\n", N},
        {"a sheet failure before the sheets", "vorqel-xls 1\nfail sheet\nend 0\n", N},
        {"unknown failure", "vorqel-xls 1\nfail why\nend 0\n", N},
        {"endless first line", QByteArray(100, 'x'), N},
        {"carriage returns", "vorqel-xls 1\r\nsheets 1\r\nend 0\r\n", N},
        {"no end", open + "n 1 1 3ff0000000000000\n", B},
        {"unknown line", open + "x 1 1\nend 0\n", B},
        {"two blanks", open + "n  1 1 3ff0000000000000\nend 1\n", B},
        {"column 0", open + "n 0 1 3ff0000000000000\nend 1\n", B},
        {"row 0", open + "n 1 0 3ff0000000000000\nend 1\n", B},
        {"negative row", open + "n 1 -1 3ff0000000000000\nend 1\n", B},
        {"column beyond any workbook", open + "n 16385 1 3ff0000000000000\nend 1\n", B},
        {"row beyond any workbook", open + "n 1 1048577 3ff0000000000000\nend 1\n", B},
        {"digits beyond any number", open + "n 1 99999999999999999999 3ff0000000000000\nend 1\n", B},
        {"same place twice", open + "n 1 1 3ff0000000000000\nn 1 1 3ff0000000000000\nend 2\n", B},
        {"out of order", open + "n 1 2 3ff0000000000000\nn 2 1 3ff0000000000000\nend 2\n", B},
        {"short number", open + "n 1 1 3ff000000000000\nend 1\n", B},
        {"upper-case digits", open + "n 1 1 3FF0000000000000\nend 1\n", B},
        {"number with a length", open + "n 1 1 3ff0000000000000 1\nend 1\n", B},
        {"text shorter than announced", open + "t 1 1 5\nabc\nend 1\n", B},
        {"text longer than announced", open + "t 1 1 2\nabc\nend 1\n", B},
        {"text announced beyond any text", open + "t 1 1 196606\n", B},
        {"text cut off", open + "t 1 1 10\nabc", B},
        {"not UTF-8", open + "t 1 1 2\n\xc3\x28\nend 1\n", B},
        {"overlong UTF-8", open + "t 1 1 2\n\xc0\xaf\nend 1\n", B},
        {"surrogate in UTF-8", open + "t 1 1 3\n\xed\xa0\x80\nend 1\n", B},
        {"beyond U+10FFFF", open + "t 1 1 4\n\xf4\x90\x80\x80\nend 1\n", B},
        {"UTF-8 cut short", open + "t 1 1 2\na\xe2\nend 1\n", B},
        {"NUL in a name", open + QByteArray("name 3\na\0b\nend 0\n", 17), B},
        {"name after a cell", open + "n 1 1 3ff0000000000000\nname 1\nx\nend 1\n", B},
        {"two names", open + "name 1\nx\nname 1\ny\nend 0\n", B},
        {"hidden before the list of sheets", "vorqel-xls 1\nhidden\nsheets 1\nend 0\n", N},
        {"hidden twice", open + "hidden\nhidden\nend 0\n", B},
        {"hidden after a cell", open + "n 1 1 3ff0000000000000\nhidden\nend 1\n", B},
        {"hidden with more to say", open + "hidden 1\nend 0\n", B},
        {"a chart sheet after the sheets", open + "fail chart\nend 0\n", B},
        {"a failure to open after the sheets", open + "fail open\nend 0\n", B},
        {"unreadable after the sheets", open + "fail unreadable\nend 0\n", B},
        {"a text failure without its length", open + "fail text\nend 0\n", B},
        {"a text failure beyond any text", open + "fail text 65536 1 1\nend 0\n", B},
        {"a text failure with half a cell", open + "fail text 20000 1\nend 0\n", B},
        {"a text failure in column 0", open + "fail text 20000 0 1\nend 0\n", B},
        {"a cell twice in row 0", open + "fail twice 1 0\nend 0\n", B},
        {"a cell twice without its place", open + "fail twice\nend 0\n", B},
        {"a failure with more to say", open + "fail truncated 1\nend 0\n", B},
        {"wrong count", open + "n 1 1 3ff0000000000000\nend 2\n", B},
        {"count missing", open + "end\n", B},
        {"after the end", open + "end 0\nn 1 1 3ff0000000000000\n", B},
        {"a formula without a value out of order", open + "n 2 1 3ff0000000000000\nf 1 1\nend 1\n", B},
        {"a formula at a cell's place", open + "n 1 1 3ff0000000000000\nf 1 1\nend 1\n", B},
        {"a formula without a value beyond the limits", open + "f 501 1\nend 0\n", B},
        {"a formula without a value with more to say", open + "f 1 1 3ff0000000000000\nend 0\n", B},
        {"a formula counted as a cell", open + "f 1 1\nend 1\n", B},
        {"a name after a formula", open + "f 1 1\nname 1\nx\nend 0\n", B},
        {"hidden after a formula", open + "f 1 1\nhidden\nend 0\n", B},
        {"blank line after the end", open + "end 0\n\n", B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t piece : {size_t(0), size_t(1)}) {
            const Outcome o = ReadStream(c.bytes, true, piece);
            EXPECT_FALSE(o.ok);
            EXPECT_EQ(o.error.kind, c.kind) << o.error.text.toStdString();
            ExpectSentinel(o.sheet);
        }
    }
    // Good output from a process that then failed is no success either.
    const Outcome o = ReadStream(kGood, false);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.error.kind, B);
    ExpectSentinel(o.sheet);

    // More output than is allowed.
    XlsStreamReader reader(ExcelLimits(), 64);
    for (qsizetype at = 0; at < kGood.size(); at += 16)
        reader.Feed(kGood.mid(at, 16));
    ExcelSheet sheet = Sentinel();
    ExcelReadError error;
    EXPECT_FALSE(reader.Finish(true, sheet, &error));
    EXPECT_EQ(error.kind, B);
}

// What the output itself reports stands, whatever the process did next;
// the reasons are those the reader gave before it ran in a process.
TEST(ExcelReadXls, FailuresReportedInTheOutput)
{
    const QByteArray open = "vorqel-xls 1\nsheets 1\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        ExcelReadError::Kind kind;
        const char* text;
    } cases[] = {
        {"no workbook", "vorqel-xls 1\nfail open\nend 0\n", ExcelReadError::NotWorkbook,
         "The file is not an Excel workbook or cannot be opened."},
        {"password", "vorqel-xls 1\nfail password\nend 0\n", ExcelReadError::NotWorkbook,
         "The workbook is protected by a password."},
        {"workbook data beyond the reader's bound", "vorqel-xls 1\nfail large\nend 0\n", ExcelReadError::TooLarge,
         "The workbook is too large to be read: its data is longer than 1 GiB."},
        {"no list of sheets", "vorqel-xls 1\nfail sheets\nend 0\n", ExcelReadError::NoSheetList,
         "The workbook's list of sheets cannot be read."},
        {"damaged sheet", open + "n 1 1 3ff0000000000000\nfail sheet\nend 1\n", ExcelReadError::BadSheet,
         "The first sheet of the workbook is damaged."},
        {"infinite number", open + "n 2 3 7ff0000000000000\nend 1\n", ExcelReadError::BadSheet,
         "Cell B3 of the first sheet holds an unreadable value."},
        {"not a number", open + "n 2 3 7ff8000000000001\nend 1\n", ExcelReadError::BadSheet,
         "Cell B3 of the first sheet holds an unreadable value."},
        {"column beyond the limits", open + "n 1 1 3ff0000000000000\nt 501 1 1\nx\nend 2\n", ExcelReadError::TooLarge,
         "The sheet holds data in cell SG1, beyond the worksheet's 500 columns and 10000 rows. Nothing was imported."},
        {"row beyond the limits", open + "n 1 10001 3ff0000000000000\nend 1\n", ExcelReadError::TooLarge,
         "The sheet holds data in cell A10001, beyond the worksheet's 500 columns and 10000 rows. Nothing was imported."},
        {"a workbook freexl cannot read", "vorqel-xls 1\nfail unreadable\nend 0\n", ExcelReadError::NotWorkbook,
         "The workbook cannot be read: it is damaged, or it holds something that cannot be read from an .xls "
         "workbook."},
        {"a text too long for freexl, in a cell", "vorqel-xls 1\nfail text 20000 1 2\nend 0\n",
         ExcelReadError::TooLarge,
         "Cell A2 of the first sheet holds a text of 20000 characters, longer than the texts that can be read from "
         "an .xls workbook (some 8,000 to 16,000 characters, by how they are stored). Nothing was imported. Saved as "
         ".xlsx, the workbook can be imported."},
        {"a text too long for freexl, in another sheet", open + "fail text 32767\nend 0\n", ExcelReadError::TooLarge,
         "The workbook holds, outside the first sheet, a text of 32767 characters, longer than the texts that can be "
         "read from an .xls workbook (some 8,000 to 16,000 characters, by how they are stored). Nothing was "
         "imported. Saved as .xlsx, the workbook can be imported."},
        {"a sheet not read to its end", open + "n 1 1 3ff0000000000000\nfail truncated\nend 1\n",
         ExcelReadError::BadSheet,
         "The first sheet of the workbook is damaged. A record in it runs past the end of the workbook's data, so "
         "that it cannot be read to its end. Nothing was imported."},
        {"a cell given twice", open + "fail twice 1 4\nend 0\n", ExcelReadError::BadSheet,
         "Cell A4 of the first sheet is given twice. Nothing was imported."},
        {"a chart sheet first", "vorqel-xls 1\nfail chart\nend 0\n", ExcelReadError::NoCells,
         "The first sheet of the workbook is a chart sheet: it holds no cells. Nothing was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool processOk : {true, false}) {
            const Outcome o = ReadStream(c.bytes, processOk);
            EXPECT_FALSE(o.ok);
            EXPECT_EQ(o.error.kind, c.kind);
            EXPECT_EQ(o.error.text.toStdString(), c.text);
            ExpectSentinel(o.sheet);
        }
    }
    // A hidden first sheet is read, and said to be hidden.
    const Outcome hidden = ReadStream(open + "name 6\nLookup\nhidden\nn 1 2 3ff8000000000000\nend 1\n");
    ASSERT_TRUE(hidden.ok) << hidden.error.text.toStdString();
    EXPECT_TRUE(hidden.sheet.hidden);
    EXPECT_EQ(hidden.sheet.cells.size(), 1u);
    EXPECT_EQ(ExcelSheetNotesText(hidden.sheet).toStdString(),
              "The first sheet, \"Lookup\", is hidden in the workbook; it was imported.");
    EXPECT_FALSE(ReadStream(kGood).sheet.hidden);

    // Formulas without a value (a sheet saved uncomputed) leave their cells
    // empty and are named; they are no cells of the count.
    const Outcome formulas =
        ReadStream(open + "name 4\nData\nn 1 1 3ff8000000000000\nf 2 1\nf 3 1\nn 1 2 4004000000000000\nf 2 2\nend 2\n");
    ASSERT_TRUE(formulas.ok) << formulas.error.text.toStdString();
    EXPECT_EQ(formulas.sheet.cells.size(), 2u);
    EXPECT_EQ(ExcelSheetNotesText(formulas.sheet).toStdString(),
              "3 cells hold a formula without a stored value and were left empty: B1, C1, B2.");

    // An empty text is no cell, also beyond the limits.
    const Outcome o = ReadStream(open + "name 0\n\nt 1 10001 0\n\nend 1\n");
    ASSERT_TRUE(o.ok) << o.error.text.toStdString();
    EXPECT_TRUE(o.sheet.cells.empty());
    EXPECT_EQ(o.sheet.name, QString());
}

// A NUL is a character of a cell's text, kept as the XML workbook keeps it.
TEST(ExcelReadXls, NulInATextIsKept)
{
    const QByteArray bytes("vorqel-xls 1\nsheets 1\nt 1 1 4\na\0b\0\nt 2 1 1\n\0\nend 2\n", 51);
    for (size_t piece : {size_t(0), size_t(1)}) {
        const Outcome o = ReadStream(bytes, true, piece);
        ASSERT_TRUE(o.ok) << o.error.text.toStdString();
        ASSERT_EQ(o.sheet.cells.size(), 2u);
        EXPECT_EQ(o.sheet.cells[0].text, QString::fromUtf8("a\0b\0", 4));
        EXPECT_EQ(o.sheet.cells[1].text, QString(QChar(0)));
    }
}

// Runs the reader stand-in for the test's duration.
class ReaderProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = CurrentXlsReaderOptions();
        XlsReaderOptions fake;
        fake.program = QStringLiteral(VORQEL_FAKE_XLS_READER);
        fake.timeoutMs = 20000;
        fake.cpuSeconds = 2;
        fake.addressSpaceBytes = qint64(1) << 30;
        SetXlsReaderOptions(fake);
    }
    void TearDown() override { SetXlsReaderOptions(saved_); }

    // A file taken for a binary workbook, whose bytes after the signature
    // the stand-in acts on (in a folder of its own).
    static QString Workbook(const QByteArray& payload)
    {
        const QString path = test::TempDir() + "/fake.xls";
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + payload);
        return path;
    }

    XlsReaderOptions saved_;
};

TEST_F(ReaderProcess, GoodOutputIsRead)
{
    Outcome o;
    o.ok = ReadExcelFirstSheet(Workbook(kGood), o.sheet, &o.error);
    ExpectGood(o);
}

TEST_F(ReaderProcess, MisbehavingReaderFailsTheRead)
{
    XlsReaderOptions options = CurrentXlsReaderOptions();
    options.timeoutMs = 1500;
    SetXlsReaderOptions(options);
    // Those that wrote the list of sheets leave a damaged sheet, the
    // others a file that is no workbook.
    struct Case {
        const char* what;
        QByteArray payload;
        ExcelReadError::Kind kind;
    } cases[] = {
        {"crashes", "#crash", ExcelReadError::BadSheet},
        {"hangs", "#hang", ExcelReadError::BadSheet},
        {"computes forever", "#spin", ExcelReadError::NotWorkbook},
        {"writes without end", "#flood", ExcelReadError::NotWorkbook},
        {"exits with status 3", "#exit3", ExcelReadError::BadSheet},
        {"writes damaged output", "vorqel-xls 1\nsheets 1\nn 1 1 zz\nend 1\n", ExcelReadError::BadSheet},
    };
    const auto read = [](const Case& c, const QString& path) {
        SCOPED_TRACE(c.what);
        ExcelSheet sheet = Sentinel();
        ExcelReadError error;
        EXPECT_FALSE(ReadExcelFirstSheet(path, sheet, &error));
        EXPECT_EQ(error.kind, c.kind);
        ExpectSentinel(sheet);
    };
#if defined(VQ_THREAD_SANITIZER)
    // Under the thread sanitizer no child process starts beside another
    // thread's (see tests/CMakeLists.txt): one after the other.
    for (const Case& c : cases)
        read(c, Workbook(c.payload));
#else
    // Each read on a thread of its own, all at once: the reader that hangs
    // and the one that computes forever each take the whole time-out, which
    // they spend side by side.
    std::vector<QString> paths;
    for (const Case& c : cases)
        paths.push_back(Workbook(c.payload));
    std::vector<std::thread> reads;
    for (size_t i = 0; i < paths.size(); ++i)
        reads.emplace_back(read, std::cref(cases[i]), paths[i]);
    for (std::thread& t : reads)
        t.join();
#endif
}

// The limits reach the process: processor time, no core file and (without
// the address and thread sanitizers, which need terabytes of address space)
// memory.
TEST_F(ReaderProcess, RunsUnderLimits)
{
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(Workbook("#limits"), sheet, &error)) << error.text.toStdString();
    ASSERT_EQ(sheet.cells.size(), 1u);
    const QString limits = sheet.cells[0].text;
    EXPECT_TRUE(limits.contains(QStringLiteral("cpu=2 core=0"))) << limits.toStdString();
#if defined(VQ_ADDRESS_SANITIZER) || defined(VQ_THREAD_SANITIZER)
    EXPECT_TRUE(limits.startsWith(QStringLiteral("as=unlimited "))) << limits.toStdString();
#else
    EXPECT_TRUE(limits.startsWith(QStringLiteral("as=1073741824 "))) << limits.toStdString();
#endif
}

TEST_F(ReaderProcess, MissingReaderFailsTheRead)
{
    XlsReaderOptions options = CurrentXlsReaderOptions();
    options.program = test::TempDir() + "/no-such-reader";
    SetXlsReaderOptions(options);
    ExcelSheet sheet = Sentinel();
    ExcelReadError error;
    EXPECT_FALSE(ReadExcelFirstSheet(Workbook(kGood), sheet, &error));
    EXPECT_EQ(error.kind, ExcelReadError::NotWorkbook);
    ExpectSentinel(sheet);
}

// damaged-1.xls and damaged-2.xls (made by make_damaged_xls.py) make freexl
// read beyond a buffer of its own: the real reader fails on them (or dies
// of it in the sanitizer build), and the read fails as for a file that is
// no workbook, as it did before the reader ran in a process. On
// damaged-3.xls freexl dies of a segmentation fault, which took the whole
// program with it before.
TEST(ExcelReadXls, FilesThatUpsetFreexlFailCleanly)
{
    for (const char* name : {"damaged-1.xls", "damaged-2.xls", "damaged-3.xls"}) {
        SCOPED_TRACE(name);
        ExcelSheet sheet = Sentinel();
        ExcelReadError error;
        EXPECT_FALSE(ReadExcelFirstSheet(QStringLiteral(VORQEL_TEST_DATA "/excel/") + name, sheet, &error));
        EXPECT_EQ(error.kind, ExcelReadError::NotWorkbook);
        ExpectSentinel(sheet);
    }
}

// damaged-4.xls (a fuzzing find) names a cell beyond the columns of any
// sheet, and freexl cannot open it: the reader says so before the list of
// sheets in words the program takes there, a workbook that cannot be read
// (it once wrote a damaged sheet there, which the program took for output
// that breaks the format, and named the file no workbook).
TEST(ExcelReadXls, CellBeyondTheColumnsBeforeTheSheetsIsUnreadable)
{
    ExcelSheet sheet = Sentinel();
    ExcelReadError error;
    EXPECT_FALSE(ReadExcelFirstSheet(QStringLiteral(VORQEL_TEST_DATA "/excel/damaged-4.xls"), sheet, &error));
    EXPECT_EQ(error.kind, ExcelReadError::NotWorkbook);
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("The workbook cannot be read: it is damaged")))
        << error.text.toStdString();
    ExpectSentinel(sheet);
}

TEST(ExcelReadXls, CleanUtf8)
{
    struct Case {
        QByteArray bytes;
        bool clean;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xc2\xb5 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", true},
        {"\xef\xbb\xbfwith a byte-order mark", true},
        {QByteArray("a\0b", 3), false},
        {"\x80", false},
        {"\xc1\xbf", false},         // overlong
        {"\xe0\x9f\xbf", false},     // overlong
        {"\xf0\x8f\xbf\xbf", false}, // overlong
        {"\xed\xbf\xbf", false},     // surrogate
        {"\xf4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xf8\x88\x80\x80\x80", false},
        {"\xe2\x82", false},
        {"\xe2\x28\xac", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(excel::IsCleanUtf8(c.bytes.constData(), size_t(c.bytes.size())), c.clean) << c.bytes.toHex().toStdString();
        // NUL allowed: only the cases that are clean but for it change.
        const bool onlyNul = c.bytes == QByteArray("a\0b", 3);
        EXPECT_EQ(excel::IsCleanUtf8(c.bytes.constData(), size_t(c.bytes.size()), true), c.clean || onlyNul)
            << c.bytes.toHex().toStdString();
    }
}

} // namespace
} // namespace vq
