// Excel import and export of the worksheet: the messages of each outcome,
// exported workbooks importing back identical, the binary fixture, and
// imports that fail or are cancelled leaving worksheet and project alone.
#include "app/AppState.h"
#include "TestPaths.h"
#include "app/MainCommands.h"
#include "app/ProjectFiles.h"
#include "app/WorksheetTestSupport.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelReadXls.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QFile>
#include <QFileInfo>

namespace vq {
namespace {

using test::Dialogs;

const QString kTransferQuestion = QStringLiteral("Notice that existing project data and results are lost, Still proceed?");

using ExcelTransfer = test::MainWindowTest;

// Imports the workbook `file` of the import tests, its messages the only
// ones shown (the question first where the worksheet holds data).
void ImportFixture(const VaSpread& worksheet, const char* file)
{
    Dialogs().ClearShown();
    if (worksheet.DataRowCnt() > 0)
        Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(QStringLiteral(VORQEL_TEST_DATA "/import/") + QLatin1String(file));
    mnuFileImportExcel_Click();
}

// The first line of each message: a failure's reason follows on a line of
// its own.
QStringList FirstLines(const QStringList& messages)
{
    QStringList first;
    for (const QString& m : messages)
        first << m.section(QLatin1Char('\n'), 0, 0);
    return first;
}

TEST_F(ExcelTransfer, ExportedWorkbookImportsBackIdentical)
{
    test::FillSampleWorksheet(*grid);
    SetTitle(QStringLiteral("Lab A"));
    State().projectNote = QStringLiteral("a note");
    const test::CellMap before = test::Snapshot(*grid);

    const QString dir = test::TempDir();
    Dialogs().Queue(dir + "/lab"); // the extension is added
    mnuFileExportExcel_Click();
    ASSERT_FALSE(Dialogs().Shown().empty());
    EXPECT_EQ(Dialogs().Shown().front().kind, QStringLiteral("save"));
    EXPECT_EQ(Dialogs().Shown().front().title, QStringLiteral("Export")); // a save dialog, not "Open"
    EXPECT_EQ(Dialogs().Shown().front().text, QStringLiteral("Excel file (*.xlsx)|*.xlsx")); // the filter
    EXPECT_EQ(Dialogs().Messages(), QStringList{QStringLiteral("Export complete.")});
    EXPECT_EQ(MessageTitles(), QStringList{QStringLiteral("Result")});
    ASSERT_TRUE(QFile::exists(dir + "/lab.xlsx"));
    test::ExpectSameCells(before, test::Snapshot(*grid)); // export changes nothing
    EXPECT_EQ(State().projectTitle, QStringLiteral("Lab A"));

    // One sheet "Sheet 1"; neither title nor note in it.
    ExcelSheet sheet;
    ASSERT_TRUE(ReadExcelFirstSheet(dir + "/lab.xlsx", sheet));
    EXPECT_EQ(sheet.name, QStringLiteral("Sheet 1"));
    for (const ExcelCell& c : sheet.cells)
        EXPECT_TRUE(c.text != QLatin1String("Lab A") && c.text != QLatin1String("a note"));

    Dialogs().ClearShown();
    Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(dir + "/lab.xlsx");
    mnuFileImportExcel_Click();
    EXPECT_EQ(Dialogs().Messages(), (QStringList{kTransferQuestion, QStringLiteral("File is an Excel file."),
                                                  QStringLiteral("Got sheet list."), QStringLiteral("Import complete.")}));
    EXPECT_EQ(MessageTitles(), (QStringList{QStringLiteral("Vorqel5"), QStringLiteral("File Type"), QStringLiteral("Status"),
                                     QStringLiteral("Result")}));
    test::ExpectSameCells(before, test::Snapshot(*grid));
    const test::ProjectView p = test::CurrentProject();
    EXPECT_EQ(p.title, QStringLiteral("Project 1 "));
    EXPECT_EQ(p.titleBox, QStringLiteral("Project 1 "));
    EXPECT_EQ(p.note, QString());
    EXPECT_EQ(p.path, DefaultProjectPath());
    EXPECT_EQ(p.caption, QStringLiteral("  Vorqel5  Main Menu    Project 1 "));
    EXPECT_EQ(grid->CellBackColor(3, 1), QColor(0xC0, 0xC0, 0xC0));
}

// tests/data/excel/sample.xls was written by python3-xlwt (make_sample_xls.py).
TEST_F(ExcelTransfer, ImportsTheBinaryFixture)
{
    Dialogs().Queue(QStringLiteral(VORQEL_TEST_DATA "/excel/sample.xls"));
    mnuFileImportExcel_Click(); // empty worksheet: no question
    EXPECT_EQ(Dialogs().Messages(), (QStringList{QStringLiteral("File is an Excel file."),
                                                  QStringLiteral("Got sheet list."), QStringLiteral("Import complete.")}));
    EXPECT_EQ(grid->CellText(1, 1), QStringLiteral("Method A"));
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral(" Method B "));
    EXPECT_EQ(grid->CellValue(1, 3).toDouble(), 0.1 + 0.2);
    EXPECT_EQ(grid->CellValue(1, 6).toDouble(), 123456789012345.67);
    EXPECT_EQ(grid->CellValue(2, 3).toDouble(), 42.0);
    EXPECT_EQ(grid->CellText(2, 4), QString());
    EXPECT_EQ(grid->CellText(4, 2), QStringLiteral("007"));
    EXPECT_EQ(grid->CellText(8, 10), QStringLiteral("last"));
    EXPECT_EQ(grid->DataRowCnt(), 10);
    EXPECT_EQ(grid->DataColCnt(), 8);
}

// No, Cancel, a file that is no workbook, a damaged sheet, a sheet too large
// for the worksheet: each with its messages, and nothing changes.
TEST_F(ExcelTransfer, ImportThatDoesNotHappenChangesNothing)
{
    const QString dir = test::TempDir();
    {
        QFile f(dir + "/text.xls");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Method A\tMethod B\n1\t2\n");
    }
    ASSERT_TRUE(test::WriteZip(dir + "/nosheets.xlsx",
                               {{"xl/workbook.xml", "<workbook><sheets></sheets></workbook>"}}));
    auto damaged = test::MinimalWorkbook(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    for (auto& part : damaged) {
        if (part.first == QLatin1String("xl/worksheets/data.xml"))
            part.second.chop(30);
    }
    ASSERT_TRUE(test::WriteZip(dir + "/damaged.xlsx", damaged));
    ASSERT_TRUE(test::WriteZip(dir + "/wide.xlsx",
                               test::MinimalWorkbook(R"(<row r="1"><c r="A1"><v>1</v></c><c r="SG1"><v>2</v></c></row>)")));

    const QString notExcel = QStringLiteral("File is not an Excel file or is locked and cannot be imported.");
    const QString isExcel = QStringLiteral("File is an Excel file.");
    const QString gotList = QStringLiteral("Got sheet list.");
    const QString failed = QStringLiteral("Import did not succeed.");
    struct Case {
        const char* what;
        QStringList answers;
        QStringList messages;
        QStringList titles;
    };
    const std::vector<Case> cases = {
        {"No to the question", {"No"}, {kTransferQuestion}, {"Vorqel5"}},
        {"cancelled dialog", {"Yes", ""}, {kTransferQuestion}, {"Vorqel5"}},
        {"not a workbook", {"Yes", dir + "/text.xls"}, {kTransferQuestion, notExcel}, {"Vorqel5", "Invalid File Type or Locked"}},
        {"missing file", {"Yes", dir + "/missing.xlsx"}, {kTransferQuestion, notExcel}, {"Vorqel5", "Invalid File Type or Locked"}},
        {"binary workbook that upsets its reader", {"Yes", QStringLiteral(VORQEL_TEST_DATA "/excel/damaged-1.xls")},
         {kTransferQuestion, notExcel}, {"Vorqel5", "Invalid File Type or Locked"}},
        {"binary workbook that crashes its reader", {"Yes", QStringLiteral(VORQEL_TEST_DATA "/excel/damaged-3.xls")},
         {kTransferQuestion, notExcel}, {"Vorqel5", "Invalid File Type or Locked"}},
        {"no sheet list", {"Yes", dir + "/nosheets.xlsx"},
         {kTransferQuestion, isExcel, QStringLiteral("Cannot return information for Excel file.")},
         {"Vorqel5", "File Type", "Result"}},
        {"damaged sheet", {"Yes", dir + "/damaged.xlsx"}, {kTransferQuestion, isExcel, gotList, failed},
         {"Vorqel5", "File Type", "Status", "Result"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCommandChangesNothing(dir + "/current.vqr", c.answers, mnuFileImportExcel_Click);
        EXPECT_EQ(FirstLines(Dialogs().Messages()), c.messages);
        EXPECT_EQ(MessageTitles(), c.titles);
    }

    // A reader process that crashes after the list of sheets.
    {
        QFile f(dir + "/crash.xls");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1#crash", 14));
    }
    XlsReaderOptions fake = CurrentXlsReaderOptions();
    fake.program = QStringLiteral(VORQEL_FAKE_XLS_READER);
    SetXlsReaderOptions(fake); // for the rest of the test
    ExpectCommandChangesNothing(dir + "/current.vqr", {"Yes", dir + "/crash.xls"}, mnuFileImportExcel_Click);
    EXPECT_EQ(FirstLines(Dialogs().Messages()), (QStringList{kTransferQuestion, isExcel, gotList, failed}));

    // Too large: the failure with its reason, in one box.
    SetUp();
    test::FillSampleWorksheet(*grid);
    const test::CellMap before = test::Snapshot(*grid);
    Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(dir + "/wide.xlsx");
    mnuFileImportExcel_Click();
    const QStringList m = Dialogs().Messages();
    ASSERT_EQ(m.size(), 4);
    EXPECT_TRUE(m[3].startsWith(failed + QLatin1Char('\n')) && m[3].contains(QStringLiteral("SG1"))
                && m[3].contains(QStringLiteral("500 columns and 10000 rows")))
        << m[3].toStdString();
    test::ExpectSameCells(before, test::Snapshot(*grid));
}

// The import's progress dialog covers its reading (the first 80% of the
// bar) and then the cells going into the worksheet (the rest): a Cancel at
// 90% comes while the cells go in, and leaves worksheet and project as they
// were, without a message; run again, the import goes through under one
// progress dialog.
TEST_F(ExcelTransfer, ACancelWhileTheCellsGoInChangesNothing)
{
    const QString dir = test::TempDir();
    ASSERT_TRUE(test::WriteZip(dir + "/two.xlsx", test::MinimalWorkbook(
                                                      R"(<row r="1"><c r="A1"><v>7.5</v></c></row>)"
                                                      R"(<row r="3"><c r="B3"><v>-2</v></c></row>)")));
    test::FillSampleWorksheet(*grid);
    SetTitle(QStringLiteral("Keep"));
    const test::CellMap before = test::Snapshot(*grid);
    Dialogs().ClearShown();
    Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(dir + "/two.xlsx");
    Dialogs().Queue(QStringLiteral("Cancel at 90%"));
    mnuFileImportExcel_Click();
    EXPECT_EQ(Dialogs().Pending(), 0u);
    EXPECT_EQ(Dialogs().Messages(), QStringList{kTransferQuestion});
    ASSERT_EQ(Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(Dialogs().Progresses()[0].text, QStringLiteral("Importing two.xlsx..."));
    EXPECT_EQ(Dialogs().Progresses()[0].outcome, QStringLiteral("cancelled at 90%"));
    test::ExpectSameCells(before, test::Snapshot(*grid));
    EXPECT_EQ(test::CurrentProject().title, QStringLiteral("Keep"));

    Dialogs().ClearShown();
    Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(dir + "/two.xlsx");
    mnuFileImportExcel_Click();
    EXPECT_EQ(Dialogs().Messages().last(), QStringLiteral("Import complete."));
    ASSERT_EQ(Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(Dialogs().Progresses()[0].outcome, QStringLiteral("completed"));
    EXPECT_EQ(grid->CellValue(1, 1).toDouble(), 7.5);
    EXPECT_EQ(grid->CellValue(2, 3).toDouble(), -2.0);
    EXPECT_EQ(grid->DataRowCnt(), 3);
    EXPECT_EQ(grid->DataColCnt(), 2);
    EXPECT_EQ(grid->CellBackColor(3, 1), QColor(0xC0, 0xC0, 0xC0)); // the names row shaded again
    EXPECT_EQ(test::CurrentProject().title, QStringLiteral("Project 1 "));
}

// Workbooks that could crash, freeze or fill the memory: refused, the
// failure with its reason in one box, nothing changed.
TEST_F(ExcelTransfer, HostileWorkbooksChangeNothingAndSayWhy)
{
    const QString data = QStringLiteral(VORQEL_TEST_DATA "/import/");
    const QString large = QStringLiteral(VORQEL_LARGE_TEST_DATA "/");
    const QString excel = QStringLiteral(VORQEL_TEST_DATA "/excel/");
    const QString failed = QStringLiteral("Import did not succeed.");
    const QString tooLong = QStringLiteral("longer than the 32767 characters a cell can hold");
    const struct {
        const char* what;
        QString path;
        QString first;
        QString reason;
    } cases[] = {
        {"runs nested 100,000 deep", data + "deep_runs.xlsx", failed, QStringLiteral("nested more than")},
        {"a text of 5 million characters", data + "long_text_5M.xlsx", failed, tooLong},
        {"a text of 200 million characters", large + "text_200M.xlsx", failed, tooLong},
        {"one cell 40 million times", large + "dup_cells_40M.xlsx", failed, QStringLiteral("unpacks to more than")},
        {"a number beyond double", data + "unreadable_value.xlsx", failed, QStringLiteral("Cell B2 ")},
        {"an entity used 340,000 times", data + "dtd_entity_in_v.xlsx", failed,
         QStringLiteral("holds a document type declaration")},
        {"a value after 2 MiB of zeros", data + "v_padded_2MiB_zeros.xlsx", failed,
         QStringLiteral("Cell A2 of the first sheet holds a value too long to be read whole.")},
        {"a binary workbook with a cell given twice", excel + "cell_twice.xls", failed,
         QStringLiteral("Cell A4 of the first sheet is given twice.")},
        {"a binary workbook with a record past its end", excel + "record_len_too_long.xls", failed,
         QStringLiteral("runs past the end of the workbook's data")},
        {"a binary workbook with a text of 20,000 characters", excel + "gn_text20000.xls", failed,
         QStringLiteral("Cell A2 of the first sheet holds a text of 20000 characters")},
        {"a binary workbook with a chart inside the sheet", excel + "chart_in_sheet.xls",
         QStringLiteral("File is not an Excel file or is locked and cannot be imported."),
         QStringLiteral("The workbook cannot be read")},
        {"the endless device", QStringLiteral("/dev/zero"),
         QStringLiteral("File is not an Excel file or is locked and cannot be imported."),
         QStringLiteral("no regular file")},
        {"a chart sheet first, the data on the second", data + "openpyxl_chart_first.xlsx", failed,
         QStringLiteral("The first sheet of the workbook, \"Chart\", is a chart sheet: it holds no cells.")},
        {"a binary workbook with a chart sheet first", excel + "chart_sheet_first.xls", failed,
         QStringLiteral("The first sheet of the workbook is a chart sheet: it holds no cells.")},
        {"the chart sheet on a worksheet of its own, as gnumeric saves it", data + "gnumeric_chart_first.xlsx", failed,
         QStringLiteral("The first sheet of the workbook, \"Chart\", holds no cells. Nothing was imported.")},
        {"the same as a binary workbook", data + "gnumeric_chart_first.xls", failed,
         QStringLiteral("The first sheet of the workbook, \"Chart\", holds no cells. Nothing was imported.")},
        {"a first sheet of formulas never computed", data + "xlsxwriter_formulas_only.xlsx", failed,
         QStringLiteral("The first sheet of the workbook, \"Sums\", holds no values: its only cells hold formulas "
                        "without a stored value (A1, B1). Nothing was imported.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::exists(c.path)) << c.path.toStdString();
        ExpectCommandChangesNothing(test::TempDir() + "/current.vqr", {"Yes", c.path}, mnuFileImportExcel_Click);
        const QStringList m = Dialogs().Messages();
        ASSERT_FALSE(m.isEmpty());
        EXPECT_TRUE(m.last().startsWith(c.first + QLatin1Char('\n'))) << m.last().toStdString();
        EXPECT_TRUE(m.last().contains(c.reason)) << m.last().toStdString();
    }
}

// A formula without a stored value: what is there is imported, and the
// outcome names the cell left empty.
TEST_F(ExcelTransfer, FormulaWithoutStoredValueIsImportedAndNamed)
{
    Dialogs().Queue(QStringLiteral(VORQEL_TEST_DATA "/import/formula_without_cached_value.xlsx"));
    mnuFileImportExcel_Click();
    EXPECT_EQ(Dialogs().Messages(),
              (QStringList{QStringLiteral("File is an Excel file."), QStringLiteral("Got sheet list."),
                           QStringLiteral("Import complete.\n1 cell holds a formula without a stored value and was "
                                          "left empty: B4.")}));
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("x"));
    EXPECT_EQ(grid->CellText(2, 4), QString());
    EXPECT_EQ(grid->CellValue(2, 7).toDouble(), 10.0);
    EXPECT_EQ(grid->DataRowCnt(), 7);
}

// What the outcome says of cells the user would not see come in: formulas
// whose stored value openpyxl left empty, a hidden first sheet; one line
// under "Import complete." for all of it.
TEST_F(ExcelTransfer, ImportOfWorkbooksWrittenByScriptsSaysWhatItLacks)
{
    const struct {
        const char* file;
        QString outcome;
        int rows;
    } cases[] = {
        {"openpyxl_formulas.xlsx",
         QStringLiteral("Import complete.\n9 cells hold a formula without a stored value and were left empty: C2, C3, "
                        "C4, C5, C6 and 4 more."),
         8},
        {"openpyxl_hidden_first.xlsx",
         QStringLiteral("Import complete.\nThe first sheet, \"Lookup\", is hidden in the workbook; it was imported."), 2},
        // XlsxWriter stores 0 for every formula and asks for the workbook to
        // be computed on opening: no formula's value is taken.
        {"xlsxwriter_formulas.xlsx",
         QStringLiteral("Import complete.\n12 cells hold a formula without a stored value and were left empty: D2, "
                        "D3, B12, C12, B13 and 7 more."),
         16},
        // The cells of an array formula other than its first hold the 0
        // XlsxWriter stores there: none is taken.
        {"xlsxwriter_arrays.xlsx",
         QStringLiteral("Import complete.\n24 cells hold a formula without a stored value and were left empty: D2, "
                        "E2, F2, D3, E3 and 19 more."),
         9},
        // Dates and times come in as serial numbers: their columns are named.
        {"xlsxwriter_dates.xlsx",
         QStringLiteral("Import complete.\nColumns 2 (\"drawn\"), 5 (\"day\"), 6 (\"time\") and 7 (\"hours\") hold "
                        "dates or times: they came in as serial numbers."),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImportFixture(*grid, c.file);
        const QStringList m = Dialogs().Messages(); // after the question, where one was asked
        ASSERT_GE(m.size(), 3);
        EXPECT_EQ(m.mid(m.size() - 3), (QStringList{QStringLiteral("File is an Excel file."),
                                                    QStringLiteral("Got sheet list."), c.outcome}));
        EXPECT_EQ(grid->DataRowCnt(), c.rows);
    }
}

// Imported numbers show what the workbook showed for them: its fixed
// formats rounded half away from zero on the decimal value, a whole number
// whole, an E format in E form (each text by hand from the value written by
// make_xlsxwriter_workbooks.py); Copy and Paste in the worksheet then
// duplicate every cell, values to the last bit and formats alike, and Cut
// and Paste move them so. A workbook of full-precision values shown with
// one decimal (openpyxl, "0.0") as well.
TEST_F(ExcelTransfer, ImportedNumbersShowAsTheWorkbookShowedThemAndCopyWhole)
{
    const struct {
        const char* file;
        std::vector<std::pair<const char*, const char*>> shown; // cells by name
    } cases[] = {
        {"xlsxwriter_number_formats.xlsx",
         {{"A2", "5.3"}, {"A3", "5.4"}, {"A4", "5.1"}, {"A5", "5.8"},
          {"B2", "12.13"}, {"B3", "12.63"}, {"B4", "0.13"}, {"B5", "7.38"},
          {"C2", "3"}, {"C3", "4"}, {"C4", "1"}, {"C5", "13"},
          {"D2", "9007199254740992"}, {"D3", "123456789012345"}, {"D4", "100000000000000000000"}, {"D5", "-3"},
          {"E2", "2.0678E-10"}, {"E3", "1.0001E-09"}, {"E4", "0.0000"}, {"E5", "-4.5000E-12"},
          {"F2", "1.01E+10"}, {"F3", "1.23E+05"}, {"F4", "1.00E+06"}, {"F5", "5.00E-01"}}},
        {"openpyxl_glucose_0.0.xlsx",
         {{"C2", "4.0"}, {"C3", "4.9"}, {"C4", "5.3"}, {"C5", "5.6"}, {"C6", "6.5"}, {"C7", "7.0"}, {"C8", "7.8"},
          {"C9", "9.0"}, {"C10", "10.1"}, {"C11", "11.9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImportFixture(*grid, c.file);
        ASSERT_EQ(Dialogs().Messages().last(), QStringLiteral("Import complete."));
        for (const auto& [name, text] : c.shown) {
            int col = 0, row = 0;
            ASSERT_TRUE(ParseCellReference(QString::fromLatin1(name), col, row));
            EXPECT_EQ(grid->CellText(col, row).toStdString(), text) << name;
        }
        // The used block copied and pasted to its right, then cut from there
        // and pasted below it: every cell as it was.
        const int cols = grid->DataColCnt(), rows = grid->DataRowCnt();
        grid->SetSelection(1, 1, cols, rows);
        ASSERT_TRUE(grid->GridCopy());
        grid->SetActiveCell(cols + 1, 1);
        ASSERT_TRUE(grid->GridPaste());
        grid->SetSelection(cols + 1, 1, 2 * cols, rows);
        ASSERT_TRUE(grid->GridCut());
        grid->SetActiveCell(1, rows + 1);
        ASSERT_TRUE(grid->GridPaste());
        for (int r = 1; r <= rows; ++r) {
            for (int col = 1; col <= cols; ++col) {
                SCOPED_TRACE(ColumnLetters(col).toStdString() + std::to_string(r));
                EXPECT_EQ(grid->CellText(col, rows + r), grid->CellText(col, r));
                // Of the same type, and a number to its last digit (the
                // text of a double is its shortest that reads back).
                EXPECT_EQ(grid->CellValue(col, rows + r).typeId(), grid->CellValue(col, r).typeId());
                EXPECT_EQ(grid->CellValue(col, rows + r).toString(), grid->CellValue(col, r).toString());
                EXPECT_EQ(grid->CellTypeAt(col, rows + r), grid->CellTypeAt(col, r));
                EXPECT_EQ(grid->CellDecPlaces(col, rows + r), grid->CellDecPlaces(col, r));
                EXPECT_EQ(grid->CellNumberScientific(col, rows + r), grid->CellNumberScientific(col, r));
                EXPECT_FALSE(grid->CellHasData(cols + col, r));
            }
        }
    }
}

TEST_F(ExcelTransfer, CancelledExportWritesAndShowsNothing)
{
    test::FillSampleWorksheet(*grid);
    Dialogs().Queue(QString());
    mnuFileExportExcel_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
}

TEST_F(ExcelTransfer, ExportOfAnEmptyWorksheetIsNotRefused)
{
    const QString path = test::TempDir() + "/empty.xlsx";
    Dialogs().Queue(path);
    mnuFileExportExcel_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList{QStringLiteral("Export complete.")});
    ExcelSheet sheet;
    ASSERT_TRUE(ReadExcelFirstSheet(path, sheet));
    EXPECT_TRUE(sheet.cells.empty());
}

// A name typed with ".xls" (the old binary format's): the workbook, which
// is written in the XML format, goes to the name with ".xlsx", and the
// outcome says so; an existing file of that name is replaced only when the
// user agrees.
TEST_F(ExcelTransfer, NameTypedAsXlsIsWrittenAsXlsxAndSaysSo)
{
    const QString dir = test::TempDir();
    test::FillSampleWorksheet(*grid);
    for (const char* typed : {"/run1.xls", "/run2.XLS"}) {
        SCOPED_TRACE(typed);
        const QString name = dir + QLatin1String(typed);
        const QString written = name.left(name.size() - 3) + QStringLiteral("xlsx");
        Dialogs().ClearShown();
        Dialogs().Queue(name);
        mnuFileExportExcel_Click();
        EXPECT_EQ(Dialogs().Messages(),
                  QStringList{QStringLiteral("Export complete.\nThe workbook was written as %1: workbooks are written "
                                             "in the .xlsx format, not as .xls.")
                                  .arg(QFileInfo(written).fileName())});
        EXPECT_EQ(MessageTitles(), QStringList{QStringLiteral("Result")});
        EXPECT_FALSE(QFile::exists(name));
        ExcelSheet sheet;
        ASSERT_TRUE(ReadExcelFirstSheet(written, sheet));
        EXPECT_EQ(sheet.Find(1, 1)->text, grid->CellText(1, 1));
    }

    // run1.xlsx exists now: No keeps it as it was and shows nothing more.
    const QString old = dir + "/run1.xlsx";
    const QByteArray before = test::FileBytes(old);
    grid->SetCellValue(6, 2, QVariant(7.5));
    Dialogs().ClearShown();
    Dialogs().Queue(dir + "/run1.xls");
    Dialogs().Queue(QStringLiteral("No"));
    mnuFileExportExcel_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList{QStringLiteral("run1.xlsx already exists.\nDo you want to replace it?")});
    EXPECT_EQ(test::FileBytes(old), before);
    EXPECT_FALSE(QFile::exists(dir + "/run1.xls"));
    // Yes replaces it.
    Dialogs().ClearShown();
    Dialogs().Queue(dir + "/run1.xls");
    Dialogs().Queue(QStringLiteral("Yes"));
    mnuFileExportExcel_Click();
    ASSERT_EQ(Dialogs().Messages().size(), 2);
    EXPECT_TRUE(Dialogs().Messages()[1].startsWith(QStringLiteral("Export complete.\n")));
    ExcelSheet sheet;
    ASSERT_TRUE(ReadExcelFirstSheet(old, sheet));
    ASSERT_TRUE(sheet.Find(6, 2));
    EXPECT_EQ(sheet.Find(6, 2)->number, 7.5);
}

TEST_F(ExcelTransfer, ExportIntoReadOnlyFolderFailsAndLosesNothing)
{
    const QString dir = test::TempDir();
    const QString path = dir + "/old.xlsx";
    test::FillSampleWorksheet(*grid);
    Dialogs().Queue(path);
    mnuFileExportExcel_Click();
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray old = test::FileBytes(path);

    grid->SetCellValue(6, 2, QVariant(7.5));
    if (!test::MakeFolderReadOnly(dir))
        GTEST_SKIP() << "no way to make a folder read-only here";
    Dialogs().ClearShown();
    Dialogs().Queue(path);
    mnuFileExportExcel_Click();
    test::MakeFolderWritable(dir);
    // The first line as always; the second the reason the program knows.
    ASSERT_EQ(Dialogs().Messages().size(), 1);
    EXPECT_TRUE(Dialogs().Messages()[0].startsWith(QStringLiteral("Export did not succeed.\n")))
        << Dialogs().Messages()[0].toStdString();
    EXPECT_TRUE(Dialogs().Messages()[0].contains(dir)) << Dialogs().Messages()[0].toStdString();
    EXPECT_EQ(MessageTitles(), QStringList{QStringLiteral("Result")});
    EXPECT_EQ(test::FileBytes(path), old);
}

TEST_F(ExcelTransfer, ExportToAMissingFolderSaysWhy)
{
    const QString dir = test::TempDir() + "/no such folder";
    test::FillSampleWorksheet(*grid);
    Dialogs().Queue(dir + "/sheet.xlsx");
    mnuFileExportExcel_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList{"Export did not succeed.\nThe folder " + dir +
                                                " cannot be written: No such file or directory"});
    EXPECT_FALSE(QFileInfo::exists(dir));
}

} // namespace
} // namespace vq
