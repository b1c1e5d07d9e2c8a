// Writing cell tables as XML workbooks, and reading them back.
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/basic/WorkThreads.h"
#include "platform/files/ExcelWrite.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <zip.h>

namespace vq {
namespace {

using test::DoubleBits;
using test::FileBytes;

// Every cell of `expected` is in `actual` with the same kind and the same
// value (numbers bit for bit), and `actual` holds nothing else.
void ExpectSameCells(const ExcelSheet& expected, const ExcelSheet& actual)
{
    ExcelSheet e = expected;
    e.Sort();
    std::vector<ExcelCell> kept;
    for (const auto& c : e.cells) {
        if (c.isNumber || !c.text.isEmpty())
            kept.push_back(c);
    }
    ASSERT_EQ(actual.cells.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const ExcelCell& x = kept[i];
        const ExcelCell& y = actual.cells[i];
        SCOPED_TRACE(ColumnLetters(x.col).toStdString() + std::to_string(x.row));
        EXPECT_EQ(y.col, x.col);
        EXPECT_EQ(y.row, x.row);
        ASSERT_EQ(y.isNumber, x.isNumber);
        if (x.isNumber)
            EXPECT_EQ(DoubleBits(y.number), DoubleBits(x.number)) << y.number << " != " << x.number;
        else
            EXPECT_EQ(y.text.toStdString(), x.text.toStdString());
    }
}

// Numbers that 16 significant digits do not give back, the extremes of the
// format, and many doubles of arbitrary bits.
std::vector<double> HardNumbers()
{
    std::vector<double> v = {0.1 + 0.2,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             -1234.5678,
                             123456789012345.67,
                             9007199254740991.0,
                             1e-300,
                             4.9406564584124654e-324,
                             2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             0.0,
                             1.0,
                             -7.0,
                             1e21,
                             1.5e-7,
                             3.141592653589793,
                             2.718281828459045};
    std::mt19937_64 gen(20240531);
    while (v.size() < 2000) {
        const uint64_t b = gen();
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (std::isfinite(d))
            v.push_back(d);
    }
    return v;
}

TEST(ExcelWrite, NumbersTextsAndEmptyCellsComeBackIdentical)
{
    ExcelSheet sheet;
    // A names row with a gap, texts that must stay as typed, and values
    // below with empty cells between them.
    const QStringList texts = {QStringLiteral("Method A"),
                               QStringLiteral("  Project:"),
                               QStringLiteral("trailing blank "),
                               QStringLiteral(" "),
                               QStringLiteral("007"),
                               QStringLiteral("1.50"),
                               QStringLiteral("Glucose \u00b5mol/L \u2264 5"),
                               QStringLiteral("a & b < c > \"d\" 'e'"),
                               QStringLiteral("line 1\nline 2"),
                               QStringLiteral("tab\there"),
                               QStringLiteral("_x0041_ stays as typed, _x005F_ too"),
                               QStringLiteral("bell \x07 and escape \x1b"),
                               QStringLiteral("=1+2")};
    for (int i = 0; i < texts.size(); ++i)
        sheet.SetText(2 * i + 1, 1, texts[i]); // columns 1, 3, 5, ...
    const std::vector<double> numbers = HardNumbers();
    for (size_t i = 0; i < numbers.size(); ++i)
        sheet.SetNumber(int(i % 7) + 1, int(i / 7) + 3, numbers[i]); // row 2 stays empty
    sheet.SetNumber(500, 10000, 42.5); // the worksheet's last cell
    sheet.SetText(4, 2, QString()); // empty texts are no cells

    const QString path = test::TempDir() + "/roundtrip.xlsx";
    QString error;
    ASSERT_TRUE(WriteExcelSheet(path, sheet, QStringLiteral("Sheet 1"), &error)) << error.toStdString();

    ExcelSheet back;
    ExcelReadError readError;
    ASSERT_TRUE(ReadExcelFirstSheet(path, back, &readError)) << readError.text.toStdString();
    EXPECT_EQ(back.name, QStringLiteral("Sheet 1"));
    ExpectSameCells(sheet, back);
}

// Texts with characters XML cannot carry (U+FFFE, U+FFFF, control
// characters, a carriage return) and texts that hold what looks like the
// escape they are written in come back identical; half of a surrogate
// pair alone, which is no character, comes back as U+FFFD.
TEST(ExcelWrite, TextsXmlCannotCarryComeBackIdentical)
{
    const QStringList texts = {QStringLiteral("x\uFFFFy"),
                               QStringLiteral("\uFFFE"),
                               QStringLiteral("_xFFFF_ as typed"),
                               QStringLiteral("_x0041\x01"),
                               QStringLiteral("_x0041\uFFFF"),
                               QStringLiteral("_x0041\r\n"),
                               QStringLiteral("_x005F_x0041_"),
                               QStringLiteral("_x 41A_ _x+41A_"),
                               QStringLiteral("a\r\nb\x1f"),
                               QStringLiteral("\U0001F600 \uFDD0 \uFFFD")};
    ExcelSheet sheet;
    for (int i = 0; i < texts.size(); ++i)
        sheet.SetText(1, i + 1, texts[i]);
    const QString path = test::TempDir() + "/not_in_xml.xlsx";
    QString error;
    ASSERT_TRUE(WriteExcelSheet(path, sheet, QStringLiteral("Sheet 1"), &error)) << error.toStdString();
    ExcelSheet back;
    ExcelReadError readError;
    ASSERT_TRUE(ReadExcelFirstSheet(path, back, &readError)) << readError.text.toStdString();
    ExpectSameCells(sheet, back);

    ExcelSheet alone;
    alone.SetText(1, 1, QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00));
    ASSERT_TRUE(WriteExcelSheet(path, alone, QStringLiteral("Sheet 1"), &error)) << error.toStdString();
    ASSERT_TRUE(ReadExcelFirstSheet(path, back, &readError)) << readError.text.toStdString();
    ASSERT_EQ(back.cells.size(), 1u);
    EXPECT_EQ(back.cells[0].text, QStringLiteral("\uFFFDa\uFFFD"));
}

TEST(ExcelWrite, SheetNameIsKeptWithItsBlanks)
{
    ExcelSheet sheet;
    sheet.SetText(1, 1, QStringLiteral("x"));
    const QString path = test::TempDir() + "/named.xlsx";
    ASSERT_TRUE(WriteExcelSheet(path, sheet, QStringLiteral(" Sheet 1")));
    ExcelSheet back;
    ASSERT_TRUE(ReadExcelFirstSheet(path, back));
    EXPECT_EQ(back.name, QStringLiteral(" Sheet 1"));
}

TEST(ExcelWrite, EmptyTableWritesAnEmptySheet)
{
    const QString path = test::TempDir() + "/empty.xlsx";
    ASSERT_TRUE(WriteExcelSheet(path, ExcelSheet(), QStringLiteral("Sheet 1")));
    ExcelSheet back;
    back.SetText(1, 1, QStringLiteral("before"));
    ASSERT_TRUE(ReadExcelFirstSheet(path, back));
    EXPECT_TRUE(back.cells.empty());
}

TEST(ExcelWrite, LaterCellAtOnePlaceWins)
{
    ExcelSheet sheet;
    sheet.SetText(2, 2, QStringLiteral("first"));
    sheet.SetNumber(2, 2, 0.1 + 0.2);
    sheet.SetNumber(3, 2, 1.0);
    sheet.SetText(3, 2, QStringLiteral("second"));
    const QString path = test::TempDir() + "/twice.xlsx";
    ASSERT_TRUE(WriteExcelSheet(path, sheet, QStringLiteral("Sheet 1")));
    ExcelSheet back;
    ASSERT_TRUE(ReadExcelFirstSheet(path, back));
    ASSERT_EQ(back.cells.size(), 2u);
    ASSERT_TRUE(back.Find(2, 2) && back.Find(2, 2)->isNumber);
    EXPECT_EQ(DoubleBits(back.Find(2, 2)->number), DoubleBits(0.1 + 0.2));
    ASSERT_TRUE(back.Find(3, 2) && !back.Find(3, 2)->isNumber);
    EXPECT_EQ(back.Find(3, 2)->text, QStringLiteral("second"));
}

// A workbook of one number written at `path`, as an earlier export left
// it: its bytes (none when it could not be written).
QByteArray OldWorkbook(const QString& path)
{
    ExcelSheet good;
    good.SetNumber(1, 1, 1.25);
    return WriteExcelSheet(path, good, QStringLiteral("Sheet 1")) ? FileBytes(path) : QByteArray();
}

// Refused tables: nothing is written, an existing file stays as it was.
TEST(ExcelWrite, RefusedTablesLeaveTheOldFile)
{
    const QString dir = test::TempDir();
    const QString path = dir + "/keep.xlsx";
    const QByteArray before = OldWorkbook(path);
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* what;
        ExcelSheet sheet;
        QString sheetName;
    };
    std::vector<Case> cases;
    {
        Case c{"not finite", {}, QStringLiteral("Sheet 1")};
        c.sheet.SetNumber(1, 1, std::numeric_limits<double>::quiet_NaN());
        cases.push_back(c);
    }
    {
        Case c{"infinite", {}, QStringLiteral("Sheet 1")};
        c.sheet.SetNumber(2, 3, std::numeric_limits<double>::infinity());
        cases.push_back(c);
    }
    {
        Case c{"text too long", {}, QStringLiteral("Sheet 1")};
        c.sheet.SetText(1, 1, QString(32768, QChar('x')));
        cases.push_back(c);
    }
    {
        Case c{"outside a sheet", {}, QStringLiteral("Sheet 1")};
        c.sheet.SetNumber(16385, 1, 1.0);
        cases.push_back(c);
    }
    {
        Case c{"bad sheet name", {}, QStringLiteral("a/b")};
        c.sheet.SetNumber(1, 1, 1.0);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(WriteExcelSheet(path, c.sheet, c.sheetName, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(FileBytes(path), before);
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.xlsx")});
}

// Cells that change between the survey and the writing: the second pass
// gives a look (bold, two decimals) the first did not. The packing of the
// cells, done after the workbook that made the formats is gone, refuses it
// as a fault of the program instead of asking that workbook for a format;
// the old file stays.
class ChangingCells final : public ExcelCellSource {
public:
    void Rewind() override
    {
        ++passes_;
        given_ = 0;
    }
    bool Next(ExcelCell& cell) override
    {
        if (given_ >= 3)
            return false;
        cell = ExcelCell();
        cell.col = 1;
        cell.row = ++given_;
        cell.isNumber = true;
        cell.number = given_;
        cell.decimals = -1;
        if (passes_ > 1 && given_ == 2) {
            cell.bold = true;
            cell.decimals = 2;
        }
        return true;
    }
    double Reached() const override { return given_ / 3.0; }

private:
    int passes_ = 0;
    int given_ = 0;
};

TEST(ExcelWrite, ALookTheSurveyDidNotMeetIsAFaultNotAFormat)
{
    const QString dir = test::TempDir();
    const QString path = dir + "/keep.xlsx";
    const QByteArray before = OldWorkbook(path);
    ASSERT_FALSE(before.isEmpty());
    ChangingCells cells;
    QString error;
    EXPECT_THROW(WriteExcelCells(path, cells, QStringLiteral("Sheet 1"), &error), std::logic_error);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.xlsx")});
}

TEST(ExcelWrite, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    const QString dir = test::TempDir();
    const QString path = dir + "/old.xlsx";
    ExcelSheet old;
    old.SetText(1, 1, QStringLiteral("old"));
    ASSERT_TRUE(WriteExcelSheet(path, old, QStringLiteral("Sheet 1")));
    const QByteArray before = FileBytes(path);
    if (!test::MakeFolderReadOnly(dir))
        GTEST_SKIP() << "no way to make a folder read-only here";
    ExcelSheet fresh;
    fresh.SetNumber(1, 1, 2.0);
    QString error;
    const bool ok = WriteExcelSheet(path, fresh, QStringLiteral("Sheet 1"), &error);
    const bool okNew = WriteExcelSheet(dir + "/new.xlsx", fresh, QStringLiteral("Sheet 1"));
    test::MakeFolderWritable(dir);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(okNew);
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be written"))) << error.toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(QFile::exists(dir + "/new.xlsx"));
}

// A folder where the file should go says so, as a project's save does.
TEST(ExcelWrite, OntoAFolderSaysItIsAFolder)
{
    const QString folder = test::TempDir() + "/book.xlsx";
    ASSERT_TRUE(QDir().mkpath(folder));
    ExcelSheet sheet;
    sheet.SetNumber(1, 1, 2.0);
    QString error;
    EXPECT_FALSE(WriteExcelSheet(folder, sheet, QStringLiteral("Sheet 1"), &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("cannot be overwritten: it is a folder."))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(ExcelWrite, ReplacesAnExistingFileWhole)
{
    const QString path = test::TempDir() + "/replace.xlsx";
    ExcelSheet big;
    for (int r = 1; r <= 50; ++r)
        big.SetNumber(1, r, r);
    ASSERT_TRUE(WriteExcelSheet(path, big, QStringLiteral("Sheet 1")));
    ExcelSheet small;
    small.SetText(2, 2, QStringLiteral("only"));
    ASSERT_TRUE(WriteExcelSheet(path, small, QStringLiteral("Sheet 1")));
    ExcelSheet back;
    ASSERT_TRUE(ReadExcelFirstSheet(path, back));
    ExpectSameCells(small, back);
}

// The sheet part of a workbook: its text and its bytes as stored.
struct StoredSheet {
    std::string text, packed;
    uint32_t crc = 0;
};

bool ReadStoredSheet(const QString& path, StoredSheet& sheet)
{
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    bool ok = zip_stat(zip, "xl/worksheets/sheet1.xml", 0, &st) == 0 && st.comp_method == ZIP_CM_DEFLATE;
    const auto readAll = [&](zip_flags_t flags, zip_uint64_t size, std::string& out) {
        zip_file_t* f = zip_fopen(zip, "xl/worksheets/sheet1.xml", flags);
        out.resize(size_t(size));
        // Reading the whole text checks its CRC.
        const bool whole = f && zip_fread(f, out.data(), size) == zip_int64_t(size) && zip_fclose(f) == 0;
        if (f && !whole)
            zip_fclose(f);
        return whole;
    };
    ok = ok && readAll(0, st.size, sheet.text) && readAll(ZIP_FL_COMPRESSED, st.comp_size, sheet.packed);
    sheet.crc = st.crc;
    zip_close(zip);
    return ok;
}

TEST(ExcelWrite, ALargeSheetIsTheSameWhetherTheSharedThreadsAreFreeOrBusy)
{
    // 400 x 400 cells (some megabytes of text): numbers of many digits,
    // texts between them, some bold or with decimals.
    ExcelSheet sheet;
    const std::vector<double> numbers = HardNumbers();
    for (int row = 1; row <= 400; ++row) {
        for (int col = 1; col <= 400; ++col) {
            const int i = (row - 1) * 400 + col;
            if (i % 11 == 0) {
                sheet.SetText(col, row, QStringLiteral("t%1 & \u00b5 <%2>").arg(i).arg(row));
                continue;
            }
            ExcelCell c;
            c.col = col;
            c.row = row;
            c.isNumber = true;
            c.number = numbers[size_t(i) % numbers.size()];
            c.decimals = i % 5 == 0 ? i % 4 : -1;
            c.bold = i % 13 == 0;
            sheet.cells.push_back(c);
        }
    }
    const QString dir = test::TempDir();
    StoredSheet stored[2];
    for (const bool threadsBusy : {false, true}) {
        SCOPED_TRACE(threadsBusy ? "threads busy" : "threads free");
        std::optional<WorkThreads> other;
        if (threadsBusy)
            other.emplace();
        const QString path = dir + (threadsBusy ? "/busy.xlsx" : "/free.xlsx");
        QString error;
        ASSERT_TRUE(WriteExcelSheet(path, sheet, QStringLiteral("Sheet 1"), &error)) << error.toStdString();
        other.reset();
        ASSERT_TRUE(ReadStoredSheet(path, stored[threadsBusy]));
        ExcelSheet back;
        ExcelReadError readError;
        ASSERT_TRUE(ReadExcelFirstSheet(path, back, &readError)) << readError.text.toStdString();
        ExpectSameCells(sheet, back);
    }
    EXPECT_GT(stored[0].text.size(), size_t(4) << 20);
    EXPECT_TRUE(stored[0].text == stored[1].text);
    EXPECT_TRUE(stored[0].packed == stored[1].packed);
    EXPECT_EQ(stored[0].crc, stored[1].crc);
    EXPECT_LT(stored[0].packed.size(), stored[0].text.size() / 2);
}

// The files the process holds open, counted where the system lists them.
int OpenDescriptors()
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    return fds.exists() ? int(fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size()) : -1;
}

// A dozen exports, with cells and without, and one refused: every file
// they open is closed again (a long day of exports never reaches the
// system's limit of open files).
TEST(ExcelWrite, ExportsLeaveNoFileOpen)
{
    if (OpenDescriptors() < 0)
        GTEST_SKIP() << "/proc/self/fd is not there to count the open files";
    const QString path = test::TempDir() + "/fds.xlsx";
    ExcelSheet cells;
    cells.SetNumber(1, 1, 1.5);
    cells.SetText(2, 1, QStringLiteral("a"));
    // Once first: what the libraries keep for the process's life is open.
    ASSERT_TRUE(WriteExcelSheet(path, cells, QStringLiteral("Sheet 1")));
    const int before = OpenDescriptors();
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(WriteExcelSheet(path, i % 2 ? cells : ExcelSheet{}, QStringLiteral("Sheet 1")));
    EXPECT_FALSE(WriteExcelSheet(test::TempDir() + "/no-such-folder/x.xlsx", cells, QStringLiteral("Sheet 1")));
    EXPECT_EQ(OpenDescriptors(), before);
}

// TMPDIR naming a folder that is missing: the export names that folder
// with the system's reason, and writes no temporary file anywhere else.
TEST(ExcelWrite, AMissingTemporaryFolderIsNamedWithTheReason)
{
    const QByteArray saved = qgetenv("TMPDIR");
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    const QString path = test::TempDir() + "/tmpdir.xlsx";
    const QString file = test::TempDir() + "/a-file";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const struct {
        QString folder;
        QString reason;
    } cases[] = {
        {QStringLiteral("/nonexistent-vorqel/tmp"), qt_error_string(ENOENT)},
        {file, qt_error_string(ENOTDIR)},
    };
    for (const auto& c : cases) {
        qputenv("TMPDIR", QFile::encodeName(c.folder));
        QString error;
        EXPECT_FALSE(WriteExcelSheet(path, ExcelSheet{}, QStringLiteral("Sheet 1"), &error));
        EXPECT_EQ(error.toStdString(),
                  ("The workbook cannot be written in the temporary folder " + c.folder + ": " + c.reason).toStdString());
    }
    if (had)
        qputenv("TMPDIR", saved);
    else
        qunsetenv("TMPDIR");
    EXPECT_FALSE(QFile::exists(path));
    const QStringList inRoot = QDir(QStringLiteral("/")).entryList({QStringLiteral(".workbook.xlsx.vorqel-*")},
                                                                   QDir::Files | QDir::Hidden);
    EXPECT_TRUE(inRoot.isEmpty()) << inRoot.join(' ').toStdString();
}

} // namespace
} // namespace vq
