// Files that could crash, freeze or silently change the worksheet: each is
// refused with its reason and the table untouched, or read
// with what it holds and a word about what it lacks.
#include "platform/files/ExcelRead.h"
#include "TestPaths.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/GridFile.h"
#include "platform/grid/GridStore.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vq {
namespace {

using test::ExpectSentinel;
using test::Sentinel;

QString Fixture(const char* name) { return QStringLiteral(VORQEL_TEST_DATA "/import/") + QLatin1String(name); }

QString LargeFixture(const char* name)
{
    return QStringLiteral(VORQEL_LARGE_TEST_DATA "/") + QLatin1String(name);
}

// A pipe with nothing at its other end: opening it for reading would block.
QString MakeFifo(const QString& name)
{
    const QString path = test::TempDir() + QLatin1Char('/') + name;
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

struct Refusal {
    const char* what;
    QString path;
    ExcelReadError::Kind kind;
    QStringList reason; // pieces the reason holds
};

TEST(ImportLimits, HostileWorkbooksAreRefusedWithTheirReason)
{
    const QString dir = test::TempDir();
    // One cell given twice, small.
    ASSERT_TRUE(test::WriteZip(dir + "/twice.xlsx", test::MinimalWorkbook(R"(<row r="1"><c r="A1"><v>1</v></c>)"
                                                                           R"(<c r="B1"><v>2</v></c></row>)"
                                                                           R"(<row r="2"><c r="B2"><v>3</v></c>)"
                                                                           R"(<c r="B2"><v>4</v></c></row>)")));
    // Nesting inside an inline text, just beyond the limit and just within.
    QByteArray deep = R"(<row r="1"><c r="C1" t="inlineStr"><is>)";
    for (int i = 0; i < 40; ++i)
        deep += "<r>";
    deep += "<t>x</t>";
    for (int i = 0; i < 40; ++i)
        deep += "</r>";
    deep += "</is></c></row>";
    ASSERT_TRUE(test::WriteZip(dir + "/deep_inline.xlsx", test::MinimalWorkbook(deep)));
    // A text one character longer than a cell holds, inline; escapes count
    // as the character they stand for.
    const QByteArray longText = QByteArray(kGridMaxTextLength + 1, 'x');
    ASSERT_TRUE(test::WriteZip(dir + "/long_inline.xlsx",
                               test::MinimalWorkbook(R"(<row r="3"><c r="D3" t="inlineStr"><is><t>)" + longText
                                                     + "</t></is></c></row>")));
    const QString fifo = MakeFifo(QStringLiteral("pipe.xlsx"));
    ASSERT_FALSE(fifo.isEmpty());

    const QString tooLong = QStringLiteral("longer than the 32767 characters a cell can hold");
    std::vector<Refusal> cases = {
        {"runs nested 100,000 deep", Fixture("deep_runs.xlsx"), ExcelReadError::BadSheet,
         {QStringLiteral("damaged"), QStringLiteral("nested more than 32 levels deep")}},
        {"inline runs nested 40 deep", dir + "/deep_inline.xlsx", ExcelReadError::BadSheet,
         {QStringLiteral("nested more than 32 levels deep")}},
        {"a shared text of 5 million characters", Fixture("long_text_5M.xlsx"), ExcelReadError::TooLarge,
         {QStringLiteral("Cell "), tooLong}},
        {"an inline text of 32768 characters", dir + "/long_inline.xlsx", ExcelReadError::TooLarge,
         {QStringLiteral("Cell D3 "), tooLong}},
        {"a cell given twice", dir + "/twice.xlsx", ExcelReadError::BadSheet, {QStringLiteral("Cell B2 "), QStringLiteral("twice")}},
        {"a number beyond double", Fixture("unreadable_value.xlsx"), ExcelReadError::BadSheet,
         {QStringLiteral("Cell B2 "), QStringLiteral("unreadable value")}},
        {"the endless device", QStringLiteral("/dev/zero"), ExcelReadError::NotWorkbook,
         {QStringLiteral("no regular file")}},
        {"a pipe", fifo, ExcelReadError::NotWorkbook, {QStringLiteral("no regular file")}},
    };
    if (QFile::exists(LargeFixture("text_200M.xlsx"))) {
        cases.push_back({"a shared text of 200 million characters", LargeFixture("text_200M.xlsx"),
                         ExcelReadError::TooLarge, {QStringLiteral("Cell A1 "), tooLong}});
        cases.push_back({"one cell 40 million times (0.9 GB unpacked)", LargeFixture("dup_cells_40M.xlsx"),
                         ExcelReadError::TooLarge,
                         {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("unpacks to more than")}});
        // Once gigabytes before any refusal; each refused at the bound it
        // passes, as it passes it.
        cases.push_back({"100 million elements opened in the sheet", LargeFixture("nested_100M.xlsx"),
                         ExcelReadError::BadSheet,
                         {QStringLiteral("xl/worksheets/sheet1.xml nests elements more than 48 levels deep")}});
        cases.push_back({"a document type declaration of 300 MB", LargeFixture("dtd_300MB.xlsx"),
                         ExcelReadError::BadSheet,
                         {QStringLiteral("xl/worksheets/sheet1.xml holds a document type declaration")}});
        cases.push_back({"63.8 million empty shared texts", LargeFixture("sst_63M_empty.xlsx"),
                         ExcelReadError::TooLarge, {QStringLiteral("The workbook holds more than 5000000 shared texts")}});
        cases.push_back({"shared texts that say 1,000 bytes and unpack to 600 MB", LargeFixture("sst_says_1000.xlsx"),
                         ExcelReadError::BadSheet, {QStringLiteral("The first sheet of the workbook is damaged.")}});
    } else {
        ADD_FAILURE() << "the large workbooks were not made (make_large_workbooks.py)";
    }
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        ExcelSheet sheet = Sentinel();
        ExcelReadError error;
        EXPECT_FALSE(ReadExcelFirstSheet(c.path, sheet, &error));
        ExpectSentinel(sheet);
        EXPECT_EQ(error.kind, c.kind);
        for (const QString& piece : c.reason)
            EXPECT_TRUE(error.text.contains(piece)) << error.text.toStdString();
    }
}

TEST(ImportLimits, TextsAtTheLimitsAreRead)
{
    const QString dir = test::TempDir();
    QByteArray nested = R"(<row r="1"><c r="A1" t="inlineStr"><is>)";
    for (int i = 0; i < 30; ++i)
        nested += "<r>";
    nested += "<t>deep</t>";
    for (int i = 0; i < 30; ++i)
        nested += "</r>";
    nested += "</is></c>";
    // 32767 characters written as escapes: seven times as long in the file.
    QByteArray escaped;
    for (int i = 0; i < kGridMaxTextLength; ++i)
        escaped += "_x0041_";
    nested += R"(<c r="B1" t="inlineStr"><is><t>)" + escaped + "</t></is></c></row>";
    ASSERT_TRUE(test::WriteZip(dir + "/limits.xlsx", test::MinimalWorkbook(nested)));
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(dir + "/limits.xlsx", sheet, &error)) << error.text.toStdString();
    ASSERT_TRUE(sheet.Find(1, 1));
    EXPECT_EQ(sheet.Find(1, 1)->text, QStringLiteral("deep"));
    ASSERT_TRUE(sheet.Find(2, 1));
    EXPECT_EQ(sheet.Find(2, 1)->text, QString(kGridMaxTextLength, QLatin1Char('A')));
}

// A formula never computed leaves its cell empty, and the sheet names it.
TEST(ImportLimits, FormulaWithoutStoredValueIsNamed)
{
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(Fixture("formula_without_cached_value.xlsx"), sheet, &error));
    EXPECT_EQ(sheet.Find(2, 4), nullptr);
    ASSERT_TRUE(sheet.Find(2, 7));
    EXPECT_EQ(sheet.Find(2, 7)->number, 10.0);
    EXPECT_EQ(sheet.formulasWithoutValue, QStringList{QStringLiteral("B4")});
    EXPECT_EQ(sheet.formulasWithoutValueCount, 1);
    EXPECT_EQ(FormulasWithoutValueText(sheet),
              QStringLiteral("1 cell holds a formula without a stored value and was left empty: B4."));

    // Many: the first five by name, and how many.
    QByteArray rows;
    for (int r = 1; r <= 8; ++r)
        rows += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>%1</v></c><c r="C%1"><f>A%1*2</f></c></row>)")
                    .arg(r)
                    .toUtf8();
    const QString path = test::TempDir() + "/formulas.xlsx";
    ASSERT_TRUE(test::WriteZip(path, test::MinimalWorkbook(rows)));
    ExcelSheet many;
    ASSERT_TRUE(ReadExcelFirstSheet(path, many, &error));
    EXPECT_EQ(many.cells.size(), 8u);
    EXPECT_EQ(FormulasWithoutValueText(many).toStdString(),
              "8 cells hold a formula without a stored value and were left empty: C1, C2, C3, C4, C5 and 3 more.");
}

// Half a surrogate pair from an escape becomes U+FFFD, every time; a whole
// pair stays the character it makes.
TEST(ImportLimits, LoneSurrogateEscapeIsReplacedAlike)
{
    const QString path = test::TempDir() + "/surrogates.xlsx";
    ASSERT_TRUE(test::WriteZip(path, test::MinimalWorkbook(
                                         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_xD800_b</t></is></c>)"
                                         R"(<c r="B1" t="inlineStr"><is><t>_xDC00_</t></is></c>)"
                                         R"(<c r="C1" t="inlineStr"><is><t>_xD83D__xDE00_</t></is></c>)"
                                         R"(<c r="D1" t="str"><v>x_xD800_</v></c></row>)")));
    for (int pass = 0; pass < 2; ++pass) {
        ExcelSheet sheet;
        ASSERT_TRUE(ReadExcelFirstSheet(path, sheet));
        ASSERT_EQ(sheet.cells.size(), 4u);
        EXPECT_EQ(sheet.Find(1, 1)->text, QStringLiteral("a\uFFFDb"));
        EXPECT_EQ(sheet.Find(2, 1)->text, QStringLiteral("\uFFFD"));
        EXPECT_EQ(sheet.Find(3, 1)->text, QString::fromUtf8("\xF0\x9F\x98\x80"));
        EXPECT_EQ(sheet.Find(4, 1)->text, QStringLiteral("x\uFFFD"));
    }
}

TEST(ImportLimits, HostileProjectFilesAreRefusedWithTheirReason)
{
    const QString dir = test::TempDir();
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QByteArray head = R"({"format": "Vorqel grid", "version": 1, "cells": [[2, 1, "s", ")";
    const QString tooLong = write(QStringLiteral("long.vqr"),
                                  head + QByteArray(kGridMaxTextLength + 1, 'x') + "\"]]}");
    const QString fifo = MakeFifo(QStringLiteral("pipe.vqr"));
    ASSERT_FALSE(fifo.isEmpty());
    struct Case {
        const char* what;
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"a bad number", Fixture("bad_number.vqr"), QStringLiteral("cell (2, 3): bad number")},
        {"a text longer than a cell holds", tooLong,
         QStringLiteral("cell (2, 1) holds a text longer than the 32767 characters a cell can hold")},
        {"the endless device", QStringLiteral("/dev/zero"), QStringLiteral("no regular file")},
        {"a pipe", fifo, QStringLiteral("no regular file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridStore store(500, 10000);
        QString error;
        EXPECT_FALSE(GridReadFile(c.path, store, nullptr, &error));
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }

    // At the limit the text is read.
    const QString atLimit = write(QStringLiteral("limit.vqr"), head + QByteArray(kGridMaxTextLength, 'x') + "\"]]}");
    GridStore store(500, 10000);
    QString error;
    ASSERT_TRUE(GridReadFile(atLimit, store, nullptr, &error)) << error.toStdString();
    ASSERT_TRUE(store.Find(2, 1));
    EXPECT_EQ(store.Find(2, 1)->text.size(), kGridMaxTextLength);
}

} // namespace
} // namespace vq
