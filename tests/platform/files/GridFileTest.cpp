// The grid's own file: every attribute comes back exactly (doubles bit for
// bit), a damaged, truncated or foreign file is refused with the grid left
// as it was, and a failed save leaves the old file as it was.
#include "platform/files/GridFile.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace vq {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteGridFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Doubles that must come back bit for bit, written down the first column.
const double kDoubles[] = {0.1 + 0.2, 1e-300, 0.1, 1.0 / 3.0, -2.5, 5e-324, DBL_MAX, -DBL_MIN, 123456789012345678.0,
                           -0.0, 0.0};

QImage TestPicture()
{
    QImage p(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            p.setPixel(x, y, qRgba(x * 50, y * 80, 200, x == 4 ? 128 : 255));
    return p;
}

// A grid with every kind of value and attribute.
void FillEverything(VaSpread& g)
{
    for (size_t i = 0; i < std::size(kDoubles); ++i)
        g.SetCellValue(1, static_cast<int>(i) + 2, kDoubles[i]);
    g.SetCellValue(2, 2, QVariant(2.1f));
    g.SetCellValue(2, 3, QVariant(-1e-30f));
    g.SetCellText(2, 4, "text \"quoted\" \\ tab\tline\nend \u00e9\u4e2d \x01");
    g.SetCellValue(2, 5, QString("1.5")); // a string that looks like a number
    // Row 1: grey text row, as the worksheet has it.
    g.SetGridBlockMode(true);
    g.SetCol(-1);
    g.SetRow(1);
    g.SetGridRowEnd(1);
    g.SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    g.SetCellType(kCellText);
    g.SetGridBlockMode(false);
    g.SetCellText(1, 1, "x");
    g.SetCellText(2, 1, "y");
    // Column 5: italic all the way down; sheet: a colour everywhere else.
    g.SetCol(5);
    g.SetRow(-1);
    g.SetFontItalic(true);
    // Number cells with their decimals, bold, a colour of their own.
    g.SetCol(3);
    g.SetRow(2);
    g.SetCellType(kCellNumber);
    g.SetTypeNumberDecPlaces(4);
    g.SetFontBold(true);
    g.SetBackColor(QColor(1, 2, 3));
    g.SetValue(0.1 + 0.2);
    g.SetRow(3);
    g.SetCellType(kCellNumber);
    g.SetTypeNumberDecPlaces(0);
    g.SetText("n.d.");
    // A format without data, a cell that overrides its row's grey with none.
    g.SetRow(40);
    g.SetFontItalic(true);
    g.SetCol(7);
    g.SetRow(1);
    g.SetBackColor(QColor());
    // A picture cell.
    g.SetCol(4);
    g.SetRow(6);
    g.SetCellType(kCellPicture);
    g.SetTypePictPicture(TestPicture());
    g.SetColWidth(1, 12.5);
    g.SetColWidth(4, 100);
    g.SetRowHeight(6, 350);
    g.SetRowHeight(7, 0.1 + 0.2);
}

// Everything a reader can ask, over the block that holds something.
void ExpectSameGrid(const VaSpread& a, const VaSpread& b)
{
    EXPECT_EQ(a.DataRowCnt(), b.DataRowCnt());
    EXPECT_EQ(a.DataColCnt(), b.DataColCnt());
    for (int r = 1; r <= 45; ++r) {
        EXPECT_EQ(a.RowHeight(r), b.RowHeight(r)) << r;
        for (int c = 1; c <= 9; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            EXPECT_EQ(a.CellText(c, r), b.CellText(c, r));
            const QVariant va = a.CellValue(c, r), vb = b.CellValue(c, r);
            EXPECT_EQ(va.typeId(), vb.typeId());
            if (va.typeId() == QMetaType::Double)
                EXPECT_TRUE(SameBits(va.toDouble(), vb.toDouble())) << va.toDouble() << " " << vb.toDouble();
            else
                EXPECT_EQ(va, vb);
            EXPECT_EQ(a.CellTypeAt(c, r), b.CellTypeAt(c, r));
            EXPECT_EQ(a.CellDecPlaces(c, r), b.CellDecPlaces(c, r));
            EXPECT_EQ(a.CellFontBold(c, r), b.CellFontBold(c, r));
            EXPECT_EQ(a.CellFontItalic(c, r), b.CellFontItalic(c, r));
            EXPECT_EQ(a.CellBackColor(c, r), b.CellBackColor(c, r));
            EXPECT_EQ(a.CellPicture(c, r).convertToFormat(QImage::Format_ARGB32),
                      b.CellPicture(c, r).convertToFormat(QImage::Format_ARGB32));
        }
    }
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(a.ColWidth(c), b.ColWidth(c)) << c;
    EXPECT_EQ(a.CellFontItalic(5, 10000), b.CellFontItalic(5, 10000));
    EXPECT_EQ(a.CellBackColor(500, 1), b.CellBackColor(500, 1));
}

TEST(GridFile, SaveLoadKeepsEveryAttribute)
{
    VaSpread a;
    FillEverything(a);
    const QString path = test::TempDir() + "/all.vqr";
    const QVariantMap extra{{"title", "Lab A "}, {"note", "first run\nsecond line"}};
    QString error;
    ASSERT_TRUE(a.GridSaveFile(path, extra, &error)) << error.toStdString();

    VaSpread b;
    b.SetCellText(9, 9000, "to be replaced");
    b.SetColWidth(9, 30);
    QVariantMap back;
    ASSERT_TRUE(b.GridLoadFile(path, &back, &error)) << error.toStdString();
    EXPECT_EQ(back, extra);
    ExpectSameGrid(a, b);
    EXPECT_EQ(b.CellText(9, 9000), "");
    EXPECT_EQ(b.ColWidth(9), VaSpread::kDefaultColWidth);
    for (size_t i = 0; i < std::size(kDoubles); ++i)
        EXPECT_TRUE(SameBits(b.CellValue(1, static_cast<int>(i) + 2).toDouble(), kDoubles[i])) << kDoubles[i];
    EXPECT_EQ(b.CellValue(2, 2).typeId(), QMetaType::Float);
    EXPECT_EQ(b.CellValue(2, 2).value<float>(), 2.1f);
    EXPECT_EQ(b.CellText(2, 2), "2.1");
    EXPECT_TRUE(SameBits(b.RowHeight(7), 0.1 + 0.2));

    // Saving the loaded grid writes the same bytes again.
    const QString again = test::TempDir() + "/again.vqr";
    ASSERT_TRUE(b.GridSaveFile(again, back, &error));
    EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST(GridFile, TheFileIsVersionedReadableJson)
{
    VaSpread g;
    g.SetCellValue(1, 2, 0.1 + 0.2);
    g.SetCellValue(2, 2, 1e-300);
    const QByteArray bytes = GridFileBytes(g.Store(), {});
    EXPECT_TRUE(bytes.contains("\"format\": \"Vorqel grid\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\"version\": 1"));
    EXPECT_TRUE(bytes.contains("[1,2,\"d\",\"0.30000000000000004\"]"));
    EXPECT_TRUE(bytes.contains("[2,2,\"d\",\"1e-300\"]"));
}

// Files that must be refused, and the grid left as it was.
struct BadFile {
    const char* name;
    QByteArray bytes; // "{VALID}" is replaced by a valid file
    const char* why;  // part of the error text
};

void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.name;
}

class GridFileRefused : public ::testing::TestWithParam<BadFile> {};

TEST_P(GridFileRefused, GridUnchanged)
{
    const BadFile& c = GetParam();
    VaSpread source;
    FillEverything(source);
    const QByteArray valid = GridFileBytes(source.Store(), {{"title", "T"}});

    QByteArray bytes = c.bytes;
    if (bytes == "TRUNCATED")
        bytes = valid.left(valid.size() * 2 / 3);
    else if (bytes == "TRUNCATED_END")
        bytes = valid.left(valid.size() - 3);
    const QString path = test::TempDir() + "/bad.vqr";
    WriteGridFile(path, bytes);

    VaSpread grid;
    grid.SetCellText(1, 1, "mine");
    grid.SetCellValue(2, 3, 0.1 + 0.2);
    grid.SetColWidth(2, 20);
    const QByteArray before = GridFileBytes(grid.Store(), {});
    QVariantMap extra{{"keep", 1}};
    QString error;
    EXPECT_FALSE(grid.GridLoadFile(path, &extra, &error));
    EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
    EXPECT_EQ(GridFileBytes(grid.Store(), {}), before);
    EXPECT_EQ(grid.ColWidth(2), 20.0);
    EXPECT_EQ(extra, (QVariantMap{{"keep", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GridFileRefused,
    ::testing::Values(
        BadFile{"Empty", "", "not a Vorqel grid file"},
        BadFile{"Truncated", "TRUNCATED", "damaged or incomplete"},
        BadFile{"TruncatedAtTheEnd", "TRUNCATED_END", "damaged or incomplete"},
        BadFile{"Png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a Vorqel grid file"},
        BadFile{"OtherJson", "{\"name\": \"x\", \"cells\": []}", "not a Vorqel grid file"},
        BadFile{"JsonArray", "[1, 2]", "not a Vorqel grid file"},
        BadFile{"NewerVersion", "{\"format\": \"Vorqel grid\", \"version\": 3, \"cells\": []}", "newer version"},
        BadFile{"NoCells", "{\"format\": \"Vorqel grid\", \"version\": 1}", "cells are missing"},
        BadFile{"BeyondCapacity", "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[501,1,\"s\",\"x\"]]}",
                "beyond the grid"},
        BadFile{"BadNumber", "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1,1,\"d\",\"0.1x\"]]}",
                "bad number"},
        BadFile{"NaN", "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1,1,\"d\",\"nan\"]]}", "bad number"},
        BadFile{"Infinite", "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1,1,\"f\",\"1e39\"]]}",
                "bad number"},
        BadFile{"Twice", "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1,1,\"s\",\"a\"],[1,1,\"s\",\"b\"]]}",
                "listed twice"},
        BadFile{"BadDecimals",
                "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1,1,\"d\",\"1\",{\"decimals\":99}]]}",
                "decimals"},
        BadFile{"BadPicture",
                "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1,1,\"\",\"\",{\"picture\":\"QUJD\"}]]}",
                "picture is damaged"},
        BadFile{"LateFault",
                "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1,1,\"s\",\"a\"],[2,2,\"q\",\"b\"]]}",
                "unknown value kind"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A file is read a batch of cells at a time: wherever the batches begin (in
// a text holding brackets, commas, quotes and escapes, inside a cell's
// settings), the grid read is the same, and so is the refusal of a damaged
// file; the list of cells may stand anywhere among the file's parts.
TEST(GridFile, ReadInBatchesGivesTheSameGrid)
{
    VaSpread source;
    FillEverything(source);
    const QString tricky = QStringLiteral("[1,2,\"d\",\"3\"], {\"cells\": [} \\\" \\\\ \u00e9");
    for (int r = 20; r < 60; ++r) {
        source.SetCellText(3, r, tricky + QString::number(r));
        source.SetCellValue(4, r, r / 7.0);
    }
    const QByteArray valid = GridFileBytes(source.Store(), {{"title", "T"}});
    const qsizetype cellsAt = valid.indexOf("\"cells\": [");
    ASSERT_GT(cellsAt, 0);
    // The same file with its cells first and the other parts after them.
    const qsizetype end = valid.lastIndexOf(']');
    QByteArray cellsFirst = "{\n" + valid.mid(cellsAt, end + 1 - cellsAt) + ",\n"
                            + valid.mid(2, cellsAt - 2 - 2) + "\n}\n";
    // The key written with an escape, so that it is not taken for the list.
    QByteArray escapedKey = valid;
    escapedKey.replace("\"cells\": [", "\"cell\\u0073\": [");

    for (const QByteArray& bytes : {valid, cellsFirst, escapedKey}) {
        GridStore whole(500, 10000);
        QString why;
        ASSERT_TRUE(GridParseBytes(bytes, whole, nullptr, &why)) << why.toStdString();
        EXPECT_EQ(GridFileBytes(whole, {}), GridFileBytes(source.Store(), {}));
        for (const size_t batch : {size_t(1), size_t(7), size_t(100), size_t(5000)}) {
            SCOPED_TRACE(batch);
            GridStore store(500, 10000);
            QVariantMap extra;
            ASSERT_TRUE(GridParseBytes(bytes, store, &extra, &why, batch)) << why.toStdString();
            EXPECT_EQ(GridFileBytes(store, {}), GridFileBytes(whole, {}));
            EXPECT_EQ(extra, (QVariantMap{{"title", "T"}}));
        }
    }

    // Damage in a late batch, a cell refused there, the list given twice.
    QByteArray damaged = valid;
    damaged.replace(damaged.lastIndexOf("[4,59,"), 1, "{");
    QByteArray lateRefusal = valid;
    lateRefusal.replace(lateRefusal.lastIndexOf("[4,59,\"d\""), 9, "[4,59,\"q\"");
    QByteArray twice = valid;
    twice.insert(valid.indexOf("\"sheet\""), "\"cells\": [],\n");
    const std::pair<QByteArray, const char*> refused[] = {{damaged, "damaged or incomplete ("},
                                                          {lateRefusal, "unknown value kind \"q\""},
                                                          {twice, "\"cells\" is given twice"}};
    for (const auto& [bytes, why] : refused) {
        for (const size_t batch : {size_t(0), size_t(7), size_t(300)}) {
            SCOPED_TRACE(why);
            SCOPED_TRACE(batch);
            GridStore store(500, 10000);
            QString error;
            EXPECT_FALSE(GridParseBytes(bytes, store, nullptr, &error, batch));
            EXPECT_TRUE(error.contains(QLatin1String(why))) << error.toStdString();
        }
    }
}

// The caller's check sees the extra fields of a file read whole: a reason
// refuses the file, and the grid and the caller's fields stay as they were.
TEST(GridFile, CallerRefusesByTheExtraFields)
{
    VaSpread source;
    source.SetCellText(1, 1, "theirs");
    const QString path = test::TempDir() + "/fields.vqr";
    ASSERT_TRUE(source.GridSaveFile(path, {{"title", "long"}}));
    const auto refuseLong = [](const QVariantMap& fields) {
        return fields.value("title").toString() == QLatin1String("long") ? QStringLiteral("Too long.") : QString();
    };

    VaSpread grid;
    grid.SetCellText(1, 1, "mine");
    QVariantMap extra{{"keep", 1}};
    QString error;
    EXPECT_FALSE(grid.GridLoadFile(path, &extra, &error, refuseLong));
    EXPECT_EQ(error, path + " was not loaded. Too long.");
    EXPECT_EQ(grid.CellText(1, 1), "mine");
    EXPECT_EQ(extra, (QVariantMap{{"keep", 1}}));

    // A check that finds nothing lets the file in.
    EXPECT_TRUE(grid.GridLoadFile(path, &extra, &error, [](const QVariantMap&) { return QString(); }));
    EXPECT_EQ(grid.CellText(1, 1), "theirs");
    EXPECT_EQ(extra.value("title").toString(), "long");
}

// A valid picture too large to read in memory (6000 x 6000 pixels,
// tests/data/import/make_large_picture.py) is refused as such, not as
// damaged; the grid stays as it was.
TEST(GridFile, APictureTooLargeIsRefusedAsTooLarge)
{
    VaSpread grid;
    grid.SetCellText(1, 1, "mine");
    QString error;
    EXPECT_FALSE(grid.GridLoadFile(QStringLiteral(VORQEL_TEST_DATA "/import/picture_6000.vqr"), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("The picture in cell (2, 2) is too large"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("damaged"))) << error.toStdString();
    EXPECT_EQ(grid.CellText(1, 1), "mine");
}

TEST(GridFile, MissingFileAndFolderAreRefused)
{
    VaSpread grid;
    grid.SetCellText(1, 1, "mine");
    QString error;
    EXPECT_FALSE(grid.GridLoadFile(test::TempDir() + "/none.vqr", nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(grid.GridLoadFile(test::TempDir(), nullptr, &error));
    EXPECT_TRUE(error.contains("folder"));
    EXPECT_EQ(grid.CellText(1, 1), "mine");
}

// A path that leads to no file names the system's reason, never "Unknown
// error": a missing file, a link to nothing, two links to each other.
TEST(GridFile, APathToNoFileNamesTheSystemsReason)
{
    const QString dir = test::TempDir();
    ASSERT_TRUE(QFile::link(dir + "/gone.vqr", dir + "/dangling.vqr"));
    ASSERT_TRUE(QFile::link(dir + "/loop-b.vqr", dir + "/loop-a.vqr"));
    ASSERT_TRUE(QFile::link(dir + "/loop-a.vqr", dir + "/loop-b.vqr"));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"/none.vqr", "No such file or directory"},
                 {"/dangling.vqr", "No such file or directory"},
                 {"/loop-a.vqr", "Too many levels of symbolic links"}};
    for (const auto& c : cases) {
        VaSpread grid;
        grid.SetCellText(1, 1, "mine");
        QString error;
        EXPECT_FALSE(grid.GridLoadFile(dir + c.name, nullptr, &error));
        EXPECT_EQ(error, QStringLiteral("The file %1 could not be opened: %2").arg(dir + c.name, c.reason));
        EXPECT_EQ(grid.CellText(1, 1), "mine");
    }
}

// A note of a megabyte is saved and read back whole. One beyond the bound
// a file gives the note and settings is refused by the save before
// anything is written, and a file with one is refused as too large,
// naming the bound, read no further than it (a note of a gigabyte is not a
// damaged file).
TEST(GridFile, ANoteBeyondTheBoundIsRefusedAsTooLarge)
{
    GridStore store(10, 10);
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("kept")); });
    const QString megabyte(1 << 20, QLatin1Char('m'));
    const QString path = test::TempDir() + "/long_note.vqr";
    QString error;
    ASSERT_TRUE(GridWriteFile(store, path, {{"projectNote", megabyte}}, &error)) << error.toStdString();
    GridStore back(10, 10);
    QVariantMap extra;
    ASSERT_TRUE(GridReadFile(path, back, &extra, &error)) << error.toStdString();
    EXPECT_EQ(extra.value("projectNote").toString(), megabyte);

    const qint64 bound = kGridFileMaxSettingsBytes;
    const QString tooLong(int(bound) + 1, QLatin1Char('n'));
    const QString refused = test::TempDir() + "/too_long_note.vqr";
    EXPECT_FALSE(GridWriteFile(store, refused, {{"projectNote", tooLong}}, &error));
    EXPECT_EQ(error.toStdString(), QStringLiteral("The file %1 could not be saved: the note and the settings take "
                                                  "more than the %2 bytes (64 MiB) a file can give them.")
                                       .arg(refused)
                                       .arg(bound)
                                       .toStdString());
    EXPECT_FALSE(QFile::exists(refused));

    // Such a file made otherwise, with a cell after its note.
    // (Its note written a megabyte at a time: the file is large.)
    {
        QFile f(refused);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"format\": \"Vorqel grid\", \"version\": 1, \"extra\": {\"projectNote\": \"");
        const QByteArray piece(1 << 20, 'n');
        for (qint64 left = bound + 1; left > 0; left -= piece.size())
            ASSERT_EQ(f.write(piece.constData(), std::min<qint64>(left, piece.size())), std::min<qint64>(left, piece.size()));
        f.write("\"}, \"cells\": [[1, 1, \"s\", \"x\"]]}\n");
    }
    VaSpread grid;
    grid.SetCellText(1, 1, "mine");
    EXPECT_FALSE(grid.GridLoadFile(refused, nullptr, &error));
    EXPECT_EQ(error.toStdString(), QStringLiteral("%1 was not loaded. The file is too large to be read: its note and "
                                                  "settings (all but its cells) take more than the %2 bytes (64 MiB) "
                                                  "a file can give them.")
                                       .arg(refused)
                                       .arg(bound)
                                       .toStdString());
    EXPECT_EQ(grid.CellText(1, 1), "mine");
}

// Makes a folder unwritable, also for the superuser where the file system
// allows it; false when that cannot be done here.
bool MakeUnwritable(const QString& dir)
{
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    auto writable = [&] {
        QFile probe(dir + "/probe");
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok) {
            probe.close();
            probe.remove();
        }
        return ok;
    };
    if (!writable())
        return true;
    QProcess::execute("chattr", {"+i", dir});
    return !writable();
}

void MakeWritable(const QString& dir)
{
    if (geteuid() == 0)
        QProcess::execute("chattr", {"-i", dir});
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(GridFile, AFailedSaveLeavesTheOldFile)
{
    const QString dir = test::TempDir() + "/locked";
    QDir().mkpath(dir);
    const QString path = dir + "/project.vqr";
    VaSpread old;
    old.SetCellText(1, 1, "old");
    ASSERT_TRUE(old.GridSaveFile(path));
    const QByteArray oldBytes = ReadAll(path);

    VaSpread grid;
    FillEverything(grid);
    QString error;
    // A folder that does not exist.
    EXPECT_FALSE(grid.GridSaveFile(dir + "/missing/project.vqr", {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder in the place of the file.
    EXPECT_FALSE(grid.GridSaveFile(dir, {}, &error));
    EXPECT_TRUE(error.contains("folder"));

    if (!MakeUnwritable(dir)) {
        MakeWritable(dir);
        GTEST_SKIP() << "cannot make a folder unwritable here";
    }
    error.clear();
    const bool saved = grid.GridSaveFile(path, {}, &error);
    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    MakeWritable(dir);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), oldBytes);
    EXPECT_EQ(left, QStringList{"project.vqr"}) << "no temporary file left behind";
    VaSpread back;
    ASSERT_TRUE(back.GridLoadFile(path));
    EXPECT_EQ(back.CellText(1, 1), "old");
}

TEST(GridFile, ASaveReplacesTheOldFileWhole)
{
    const QString path = test::TempDir() + "/p.vqr";
    VaSpread big;
    FillEverything(big);
    ASSERT_TRUE(big.GridSaveFile(path));
    VaSpread small;
    small.SetCellText(1, 1, "only");
    ASSERT_TRUE(small.GridSaveFile(path, {{"title", "T"}}));
    VaSpread back;
    QVariantMap extra;
    ASSERT_TRUE(back.GridLoadFile(path, &extra));
    EXPECT_EQ(back.DataRowCnt(), 1);
    EXPECT_EQ(back.DataColCnt(), 1);
    EXPECT_EQ(extra.value("title").toString(), "T");
    EXPECT_FALSE(back.CellBackColor(3, 1).isValid());
}

// A text is read as the file holds it: a byte order mark (U+FEFF) is one
// of its characters at its start as anywhere else, written as an escape
// or as its three bytes, and a second save writes it again.
TEST(GridFile, AByteOrderMarkInATextIsKeptWhereverItStands)
{
    struct Case {
        const char* cell; // the text as the file spells it
        QString text;
    };
    const Case cases[] = {
        {"\\ufeffz", QStringLiteral("\uFEFFz")},
        {"\xEF\xBB\xBFz", QStringLiteral("\uFEFFz")},
        {"\\ufeff\\ufeffz", QStringLiteral("\uFEFF\uFEFFz")},
        {"x\\ufeffy", QStringLiteral("x\uFEFFy")},
        {"\\ufeff", QStringLiteral("\uFEFF")},
        {"z\\ufeff", QStringLiteral("z\uFEFF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const QByteArray bytes = QByteArray("{\"format\":\"Vorqel grid\",\"version\":1,\"cells\":[[1,1,\"s\",\"") +
                                 c.cell + "\"]]}\n";
        GridStore store(10, 10);
        QString why;
        ASSERT_TRUE(GridParseBytes(bytes, store, nullptr, &why)) << why.toStdString();
        const std::optional<GridCell> cell = store.Find(1, 1);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(GridDisplayText(&*cell, store.Effective(1, 1)), c.text);
        GridStore again(10, 10);
        ASSERT_TRUE(GridParseBytes(GridFileBytes(store, {}), again, nullptr, &why)) << why.toStdString();
        const std::optional<GridCell> back = again.Find(1, 1);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(GridDisplayText(&*back, again.Effective(1, 1)), c.text);
    }
}

// A number cell's scientific form travels with the file: a file that
// holds one is version 2, read back as it was; a file without one stays
// version 1, which older readers take; version 1 files are read as ever.
// What a stored cell shows.
QString ShownInStore(const GridStore& store, int col, int row)
{
    const std::optional<GridCell> cell = store.Find(col, row);
    return cell ? GridDisplayText(&*cell, store.Effective(col, row)) : QString();
}

TEST(GridFile, ScientificFormIsKeptAndMakesVersionTwo)
{
    GridStore store(10, 10);
    store.Modify(2, 3, [](GridCell& cell) { GridAssignValue(cell, QVariant(1.2004758e-09)); });
    GridStyle number;
    number.type = kGridCellNumberType;
    number.decimals = 4;
    store.ApplyStyle(2, 2, 3, 3, number, GridStyle::kType | GridStyle::kDecimals);
    store.Modify(2, 4, [](GridCell& cell) { GridAssignValue(cell, QVariant(0.5)); });
    store.ApplyStyle(2, 2, 4, 4, number, GridStyle::kType | GridStyle::kDecimals);
    EXPECT_TRUE(GridFileBytes(store, {}).contains("\"version\": 1"));
    EXPECT_EQ(ShownInStore(store, 2, 3), "0.0000");

    GridStyle scientific;
    scientific.scientific = true;
    store.ApplyStyle(2, 2, 3, 4, scientific, GridStyle::kScientific);
    const QByteArray bytes = GridFileBytes(store, {});
    EXPECT_TRUE(bytes.contains("\"version\": 2"));
    EXPECT_TRUE(bytes.contains("\"scientific\":true"));
    GridStore back(10, 10);
    QString why;
    ASSERT_TRUE(GridParseBytes(bytes, back, nullptr, &why)) << why.toStdString();
    EXPECT_EQ(ShownInStore(back, 2, 3), "1.2005E-09");
    EXPECT_EQ(ShownInStore(back, 2, 4), "5.0000E-01");
    EXPECT_EQ(back.Fingerprint(), store.Fingerprint());

    // Taken away again, it leaves the cell as it was.
    GridStyle fixed;
    back.ApplyStyle(2, 2, 3, 3, fixed, GridStyle::kScientific);
    EXPECT_EQ(ShownInStore(back, 2, 3), "0.0000");
    EXPECT_FALSE(back.Effective(2, 3).scientific);
}

} // namespace
} // namespace vq
