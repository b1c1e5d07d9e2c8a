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

// Workbooks as openpyxl and XlsxWriter (and pandas through either) write
// them (make_openpyxl_workbooks.py, make_xlsxwriter_workbooks.py): a
// formula's stored value left empty ("<v></v>") is no value and named as a
// formula without one, and so is every formula's of a workbook that asks to
// be computed on opening (XlsxWriter stores 0 for each); a hidden first
// sheet is read and said to be hidden; a chart sheet first is refused, as
// it holds no cells.
TEST(ImportLimits, WorkbooksWrittenByScriptsAreReadWithAWord)
{
    const struct {
        const char* file;
        std::vector<std::pair<const char*, double>> numbers; // cells by name
        std::vector<const char*> empty;                     // cells left empty
        QString notes;                                      // the outcome's line
    } cases[] = {
        {"openpyxl_formulas.xlsx",
         {{"B2", 5.1}, {"B6", 5.7}},
         {"C2", "C6", "B7", "C7", "B8", "C8"},
         QStringLiteral("9 cells hold a formula without a stored value and were left empty: C2, C3, C4, C5, C6 "
                        "and 4 more.")},
        {"openpyxl_hidden_first.xlsx",
         {{"A2", 999}},
         {},
         QStringLiteral("The first sheet, \"Lookup\", is hidden in the workbook; it was imported.")},
        {"formula_without_cached_value.xlsx",
         {{"B7", 10}},
         {"B4"},
         QStringLiteral("1 cell holds a formula without a stored value and was left empty: B4.")},
        {"xlsxwriter_formulas.xlsx",
         {{"B2", 4.1}, {"C11", 15.1}, {"B11", 14.8}},
         {"B12", "C12", "B16", "C16", "D2", "D3"},
         QStringLiteral("12 cells hold a formula without a stored value and were left empty: D2, D3, B12, C12, B13 "
                        "and 7 more.")},
        // Only the first cell of an array formula (D2:E9) and of a dynamic
        // array (F2:F9) holds the formula; every other cell of each holds
        // the 0 XlsxWriter stores: all 24 are left empty and named.
        {"xlsxwriter_arrays.xlsx",
         {{"B2", 72}, {"C9", 270}, {"A9", 8}},
         {"D2", "E2", "D3", "E3", "D9", "E9", "F2", "F3", "F9"},
         QStringLiteral("24 cells hold a formula without a stored value and were left empty: D2, E2, F2, D3, E3 "
                        "and 19 more.")},
        // A run log as pandas writes it: its date-times (B), a date at the
        // built-in format 14 (E), a time of day (F) and elapsed hours (G)
        // come in as serial numbers, and the columns are named; a unit in
        // quotes (H), a colour and a locale in brackets (I) and an escaped
        // "d" (J) make no date. 2026-03-01 is day 46082 (Python's
        // date(2026, 3, 1) - date(1899, 12, 30)); 08:15 is 0.34375 of a day.
        {"xlsxwriter_dates.xlsx",
         {{"B2", 46082.34375}, {"B4", 46083}, {"E2", 46082.34375}, {"F3", 0.5}, {"G3", 25.25}, {"H2", 30.5},
          {"I2", -1.25}, {"J2", 1.5}},
         {},
         QStringLiteral("Columns 2 (\"drawn\"), 5 (\"day\"), 6 (\"time\") and 7 (\"hours\") hold dates or times: "
                        "they came in as serial numbers.")},
        // A precision study whose days' dates name its columns 1 to 4
        // (2026-03-02 is day 46083) over replicates in General: the names
        // are said to be dates, not the values, which came in as they are;
        // column 5 holds dates under a name, column 6 under a date. The
        // same from an .xls workbook (gnumeric's).
        {"openpyxl_date_names.xlsx",
         {{"A1", 46083}, {"D1", 46086}, {"A2", 5.13}, {"D3", 5.16}, {"E2", 46083}, {"F1", 46087}, {"F4", 46085}},
         {},
         QStringLiteral("Columns 5 (\"drawn\") and 6 hold dates or times: they came in as serial numbers. The names of "
                        "columns 1, 2, 3 and 4 are dates or times: they came in as serial numbers.")},
        {"gnumeric_date_names.xls",
         {{"A1", 46083}, {"D1", 46086}, {"A2", 5.13}, {"D3", 5.16}, {"E2", 46083}, {"F1", 46087}, {"F4", 46085}},
         {},
         QStringLiteral("Columns 5 (\"drawn\") and 6 hold dates or times: they came in as serial numbers. The names of "
                        "columns 1, 2, 3 and 4 are dates or times: they came in as serial numbers.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExcelSheet sheet;
        ExcelReadError error;
        ASSERT_TRUE(ReadExcelFirstSheet(Fixture(c.file), sheet, &error)) << error.text.toStdString();
        for (const auto& [name, value] : c.numbers) {
            int col = 0, row = 0;
            ASSERT_TRUE(ParseCellReference(QString::fromLatin1(name), col, row));
            const ExcelCell* cell = sheet.Find(col, row);
            ASSERT_TRUE(cell && cell->isNumber) << name;
            EXPECT_EQ(cell->number, value) << name;
        }
        for (const char* name : c.empty) {
            int col = 0, row = 0;
            ASSERT_TRUE(ParseCellReference(QString::fromLatin1(name), col, row));
            EXPECT_EQ(sheet.Find(col, row), nullptr) << name;
        }
        EXPECT_EQ(ExcelSheetNotesText(sheet).toStdString(), c.notes.toStdString());
    }

    ExcelSheet sheet = Sentinel();
    ExcelReadError error;
    EXPECT_FALSE(ReadExcelFirstSheet(Fixture("openpyxl_chart_first.xlsx"), sheet, &error));
    ExpectSentinel(sheet);
    EXPECT_EQ(error.kind, ExcelReadError::NoCells);
    EXPECT_EQ(error.text.toStdString(), "The first sheet of the workbook, \"Chart\", is a chart sheet: it holds no "
                                        "cells. Nothing was imported.");
}

// A stored value that is empty however it is written is none; a formula's
// text ("str") may be the empty text it gave, which leaves its cell empty as
// the spreadsheet shows it. A cell without a formula and without a value is
// an empty cell, named nowhere.
TEST(ImportLimits, EmptyStoredValuesOfFormulasAreNamed)
{
    const QString path = test::TempDir() + "/empty_values.xlsx";
    ASSERT_TRUE(test::WriteZip(path, test::MinimalWorkbook(R"(<row r="1"><c r="A1"><f>1+1</f><v/></c>)"
                                                           R"(<c r="B1" t="n"><f>1+1</f><v>  </v></c>)"
                                                           R"(<c r="C1" t="str"><f>""</f><v></v></c>)"
                                                           R"(<c r="D1" t="b"><f>TRUE()</f><v></v></c>)"
                                                           R"(<c r="E1" t="d"><f>TODAY()</f><v/></c>)"
                                                           R"(<c r="F1"><v></v></c>)"
                                                           R"(<c r="G1"><f>1+1</f><v>2</v></c></row>)")));
    ExcelSheet sheet;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(path, sheet, &error)) << error.text.toStdString();
    ASSERT_EQ(sheet.cells.size(), 1u);
    EXPECT_EQ(sheet.Find(7, 1)->number, 2.0);
    EXPECT_EQ(FormulasWithoutValueText(sheet).toStdString(),
              "4 cells hold a formula without a stored value and were left empty: A1, B1, D1, E1.");
}

// The parts of a workbook of `cells` whose workbook part says `calcPr`
// after its list of sheets.
auto WorkbookWithCalcPr(const QByteArray& cells, const QByteArray& calcPr)
{
    auto parts = test::MinimalWorkbook(cells);
    for (auto& [name, content] : parts) {
        if (name == QLatin1String("xl/workbook.xml"))
            content.replace("</sheets>", QByteArray("</sheets>") + calcPr);
    }
    return parts;
}

// A workbook that asks to be computed when it is opened (fullCalcOnLoad "1"
// or "true") stores no value its formulas computed: each formula, of a
// number, a text or a boolean, is left empty and named; any other calcPr
// keeps the stored values. Read whole and in chunks alike.
TEST(ImportLimits, FormulasOfAWorkbookToBeComputedOnOpeningHoldNoValue)
{
    const QByteArray cells = R"(<row r="1"><c r="A1"><v>5</v></c><c r="B1"><f>A1*2</f><v>10</v></c>)"
                             R"(<c r="C1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>)"
                             R"(<c r="D1" t="b"><f>A1&gt;1</f><v>1</v></c></row>)";
    const struct {
        const char* calcPr;
        bool computed;
    } cases[] = {
        {"", true},
        {R"(<calcPr calcId="191029"/>)", true},
        {R"(<calcPr calcId="124519" fullCalcOnLoad="0"/>)", true},
        {R"(<calcPr calcId="124519" fullCalcOnLoad="1"/>)", false},
        {R"(<calcPr fullCalcOnLoad="true"/>)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calcPr);
        const auto parts = WorkbookWithCalcPr(cells, c.calcPr);
        const QString path = test::TempDir() + "/calc_on_load.xlsx";
        ASSERT_TRUE(test::WriteZip(path, parts));
        for (const qint64 chunkBytes : {qint64(0), qint64(64)}) {
            ExcelLimits limits;
            limits.chunkBytes = chunkBytes;
            ExcelSheet sheet;
            ExcelReadError error;
            ASSERT_TRUE(ReadExcelFirstSheet(path, sheet, &error, limits)) << error.text.toStdString();
            ASSERT_TRUE(sheet.Find(1, 1));
            EXPECT_EQ(sheet.Find(1, 1)->number, 5.0);
            if (c.computed) {
                EXPECT_EQ(sheet.cells.size(), 4u);
                EXPECT_EQ(sheet.Find(2, 1)->number, 10.0);
                EXPECT_EQ(sheet.Find(3, 1)->text, QStringLiteral("ab"));
                EXPECT_EQ(sheet.Find(4, 1)->text, QStringLiteral("TRUE"));
                EXPECT_EQ(FormulasWithoutValueText(sheet), QString());
            } else {
                EXPECT_EQ(sheet.cells.size(), 1u);
                EXPECT_EQ(FormulasWithoutValueText(sheet).toStdString(),
                          "3 cells hold a formula without a stored value and were left empty: B1, C1, D1.");
            }
        }
    }
}

// The cells an array formula or a data table fills (its `ref`, named in its
// first cell alone) are left as that cell is: empty and named where it holds
// no value, read where it does. A range that does not start at its formula's
// cell is no range of it; one that fills another formula's place is refused;
// one beyond the worksheet is cut to it. Read whole and in chunks alike.
TEST(ImportLimits, CellsAnArrayFormulaFillsAreLeftAsItsFirstCell)
{
    const QByteArray toBeComputed = R"(<calcPr fullCalcOnLoad="1"/>)";
    const struct {
        const char* what;
        QByteArray calcPr;
        QByteArray cells;
        size_t count;     // cells read
        const char* text; // the refusal, or the line naming formulas
    } cases[] = {
        {"a data table", toBeComputed,
         R"(<row r="1"><c r="A1"><v>2</v></c><c r="B1"><v>3</v></c></row>)"
         R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2"><f t="dataTable" ref="B2:C3" dt2D="0" dtr="0" r1="A1"/>)"
         R"(<v>0</v></c><c r="C2"><v>0</v></c></row><row r="3"><c r="B3"><v>0</v></c><c r="C3" t="inlineStr"><is><t>x</t></is></c>)"
         R"(<c r="D3"><v>7</v></c></row>)",
         4, "4 cells hold a formula without a stored value and were left empty: B2, C2, B3, C3."},
        {"an array formula in a computed workbook", QByteArray(),
         R"(<row r="1"><c r="A1"><f t="array" ref="A1:B2">C1:D2*2</f><v>2</v></c><c r="B1"><v>4</v></c></row>)"
         R"(<row r="2"><c r="A2"><v>6</v></c><c r="B2"><v>8</v></c></row>)",
         4, ""},
        {"an array formula whose first cell holds no value", QByteArray(),
         R"(<row r="1"><c r="A1"><f t="array" ref="A1:A3">C1:C3*2</f><v></v></c></row>)"
         R"(<row r="2"><c r="A2"><v>6</v></c></row><row r="3"><c r="A3"><v>8</v></c><c r="B3"><v>1</v></c></row>)",
         1, "3 cells hold a formula without a stored value and were left empty: A1, A2, A3."},
        {"a range that does not start at its cell", toBeComputed,
         R"(<row r="1"><c r="B1"><f t="array" ref="A1:C2">1</f><v>0</v></c><c r="C1"><v>5</v></c></row>)",
         1, "1 cell holds a formula without a stored value and was left empty: B1."},
        {"a shared formula's range holds cells of its own", toBeComputed,
         R"(<row r="1"><c r="A1"><f t="shared" ref="A1:A3" si="0">B1*2</f><v>0</v></c></row>)"
         R"(<row r="2"><c r="A2"><v>9</v></c></row>)",
         1, "1 cell holds a formula without a stored value and was left empty: A1."},
        {"a range beyond the worksheet is cut to it", toBeComputed,
         R"(<row r="9999"><c r="A9999"><f t="array" ref="A9999:A10003">1</f><v>0</v></c></row>)"
         R"(<row r="10000"><c r="A10000"><v>0</v></c><c r="B10000"><v>1</v></c></row>)",
         1, "2 cells hold a formula without a stored value and were left empty: A9999, A10000."},
        {"two ranges over one cell", toBeComputed,
         R"(<row r="1"><c r="A1"><f t="array" ref="A1:B2">1</f><v>0</v></c>)"
         R"(<c r="B1"><f t="array" ref="B1:C1">1</f><v>0</v></c></row>)",
         0, "Cell B1 of the first sheet is given twice. Nothing was imported."},
        {"a range over a formula of its own", toBeComputed,
         R"(<row r="1"><c r="A1"><f t="array" ref="A1:A2">1</f><v>0</v></c></row>)"
         R"(<row r="2"><c r="A2"><f>1+1</f><v>0</v></c></row>)",
         0, "Cell A2 of the first sheet is given twice. Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parts = WorkbookWithCalcPr(c.cells, c.calcPr);
        const QString path = test::TempDir() + "/array_ranges.xlsx";
        ASSERT_TRUE(test::WriteZip(path, parts));
        for (const qint64 chunkBytes : {qint64(0), qint64(64)}) {
            SCOPED_TRACE(chunkBytes);
            ExcelLimits limits;
            limits.chunkBytes = chunkBytes;
            ExcelSheet sheet;
            ExcelReadError error;
            const bool read = ReadExcelFirstSheet(path, sheet, &error, limits);
            if (c.count == 0) {
                EXPECT_FALSE(read);
                EXPECT_EQ(error.kind, ExcelReadError::BadSheet);
                EXPECT_EQ(error.text.toStdString(), c.text);
                continue;
            }
            ASSERT_TRUE(read) << error.text.toStdString();
            EXPECT_EQ(sheet.cells.size(), c.count);
            EXPECT_EQ(FormulasWithoutValueText(sheet).toStdString(), c.text);
        }
    }
}

// Dates written as ISO texts (t="d") are the serial numbers the same dates
// stored as numbers are, in the workbook's date system, the time of day
// kept: openpyxl writes both (make_openpyxl_workbooks.py), by its own
// conversion. Hand-counted: 2024-03-15 is day 45366 of the 1900 system (the
// days since 1899-12-30) and day 43904 of the 1904 system (1462 fewer).
TEST(ImportLimits, IsoDatesAreReadAsSerialNumbers)
{
    ExcelSheet iso, serial, mac;
    ExcelReadError error;
    ASSERT_TRUE(ReadExcelFirstSheet(Fixture("openpyxl_dates_iso.xlsx"), iso, &error)) << error.text.toStdString();
    ASSERT_TRUE(ReadExcelFirstSheet(Fixture("openpyxl_dates_serial.xlsx"), serial, &error));
    ASSERT_TRUE(ReadExcelFirstSheet(Fixture("openpyxl_dates_1904.xlsx"), mac, &error)) << error.text.toStdString();
    ASSERT_EQ(iso.cells.size(), 9u);
    ASSERT_EQ(serial.cells.size(), 9u);
    for (int row = 2; row <= 9; ++row) {
        SCOPED_TRACE(row);
        const ExcelCell* a = iso.Find(1, row);
        const ExcelCell* b = serial.Find(1, row);
        ASSERT_TRUE(a && b && a->isNumber && b->isNumber);
        EXPECT_NEAR(a->number, b->number, 1e-9); // openpyxl sums the day's parts in another order
        const ExcelCell* c = mac.Find(1, row);
        const ExcelCell* d = mac.Find(2, row);
        ASSERT_TRUE(c && d && c->isNumber && d->isNumber);
        EXPECT_NEAR(c->number, d->number, 1e-9);
    }
    EXPECT_EQ(iso.Find(1, 2)->number, 45366.0);
    EXPECT_EQ(iso.Find(1, 3)->number, 45366.0 + 8.5 / 24);
    EXPECT_EQ(iso.Find(1, 6)->number, 59.0); // 1900-02-28, before the day that never was
    EXPECT_EQ(iso.Find(1, 5)->number, 61.0); // 1900-03-01, after it
    EXPECT_EQ(iso.Find(1, 8)->number, 0.5);  // a time of day alone
    EXPECT_EQ(mac.Find(1, 2)->number, 43904.0);

    // Read in chunks on several threads, the same.
    for (const char* file : {"openpyxl_dates_1904.xlsx", "openpyxl_formulas.xlsx", "openpyxl_hidden_first.xlsx",
                             "xlsxwriter_formulas.xlsx", "xlsxwriter_arrays.xlsx"}) {
        SCOPED_TRACE(file);
        ExcelSheet whole, chunks;
        ExcelLimits small;
        small.chunkBytes = 64;
        ASSERT_TRUE(ReadExcelFirstSheet(Fixture(file), whole, &error));
        ASSERT_TRUE(ReadExcelFirstSheet(Fixture(file), chunks, &error, small)) << error.text.toStdString();
        EXPECT_EQ(ExcelSheetNotesText(chunks), ExcelSheetNotesText(whole));
        ASSERT_EQ(chunks.cells.size(), whole.cells.size());
        for (size_t i = 0; i < whole.cells.size(); ++i) {
            EXPECT_EQ(chunks.cells[i].text, whole.cells[i].text);
            EXPECT_EQ(chunks.cells[i].number, whole.cells[i].number);
        }
    }

    // Written by hand: a zone is passed over; a text that is no date is
    // refused naming its cell, as a number that cannot be read is.
    const QString dir = test::TempDir();
    ASSERT_TRUE(test::WriteZip(dir + "/zones.xlsx",
                               test::MinimalWorkbook(R"(<row r="1"><c r="A1" t="d"><v>2024-03-15T12:00:00Z</v></c>)"
                                                     R"(<c r="B1" t="d"><v> 2024-02-29T06:00:00.000+01:00 </v></c>)"
                                                     R"(<c r="C1" t="d"><v>24:00</v></c></row>)")));
    ExcelSheet zones;
    ASSERT_TRUE(ReadExcelFirstSheet(dir + "/zones.xlsx", zones, &error)) << error.text.toStdString();
    EXPECT_EQ(zones.Find(1, 1)->number, 45366.5);
    EXPECT_EQ(zones.Find(2, 1)->number, 45351.25);
    EXPECT_EQ(zones.Find(3, 1)->number, 1.0);
    for (const char* bad : {"2023-02-29", "2024-13-01", "15.03.2024", "2024-03-15T25:00", "2024-03-15T10:60",
                            "2024-03-15 x", "yesterday"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(test::WriteZip(dir + "/bad_date.xlsx",
                                   test::MinimalWorkbook(QByteArray(R"(<row r="2"><c r="C2" t="d"><v>)") + bad
                                                         + "</v></c></row>")));
        ExcelSheet sheet = Sentinel();
        EXPECT_FALSE(ReadExcelFirstSheet(dir + "/bad_date.xlsx", sheet, &error));
        ExpectSentinel(sheet);
        EXPECT_EQ(error.text.toStdString(), "Cell C2 of the first sheet holds an unreadable value.");
    }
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
