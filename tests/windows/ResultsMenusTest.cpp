// The File and Help menus of the results windows: print, save as, export,
// options, exit and help, run through the menu items of real results
// windows (a regression window and windows of the other indexed and the
// separate File menus) filled by a stub run. Prints are read back from PDF
// with pdftotext (poppler-utils); workbooks with the program's own Excel
// reader; results files with the grid file reader. Expected texts are the
// windows' own titles and messages, and the figures the stub run wrote.
#include "windows/ResultsMenus.h"
#include "windows/ResultsMenusTestSupport.h"

#include "app/MainCommands.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"
#include "platform/files/ExcelRead.h"
#include "platform/runtime/HelpViewer.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/basic/Convert.h"
#include "windows/ResultsFile.h"
#include "windows/ResultsMenuLayouts.h"
#include "windows/WindowSetBuilders.h"
#include "windows/PlotWindow.h"
#include "platform/print/WindowsAnswer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextBrowser>
#include <cerrno>
#include <stdexcept>

namespace vq {
namespace {

using test::GridDump;
using test::StubRun;

// Shared fixture for the menu tests: prints are read back from pdf_, and saves and exports are
// written under dir_.
class ResultsMenusTest : public test::ResultsMenusFixture {};

// The printed text; ligatures the PDF fonts make ("fi") read as letters.
QString PdfText(const QString& pdf)
{
    // Pages are joined with a form feed and put through NFKC normalization, which splits
    // compatibility characters such as the "fi" ligature into plain letters, so contains() can
    // match the titles.
    return test::PdfPageTexts(pdf).join("\f").normalized(QString::NormalizationForm_KC);
}

// ---- Print ------------------------------------------------------------------

TEST_F(ResultsMenusTest, PrintPutsTheTitleThePageAndTheFiguresOnPaper)
{
    // The check reads the print as text through the PDF tools, so without them the test has
    // nothing to read.
    if (!test::HavePdfTools())
        GTEST_SKIP() << "poppler-utils missing";
    // One results window per case: the menu item that prints it, the page title its header must
    // carry, and the plot windows the stub run draws for it.
    struct Case {
        const char* window;
        const char* item;
        const char* title;
        QStringList plots;
    };
    // Indexed items (mnuDeming_1, mnuDif_1, mnuFile_1) and separate ones (mnuFilePrint) are both
    // covered, because each kind of File menu reaches printing its own way.
    const Case cases[] = {
        {"ZelmarF1s", "mnuDeming_1", "Ord. Linear regression", {"frmXY1s", "frmRes1s"}},
        {"ZelmarF3s", "mnuDeming_1", "Deming Regression", {"frmXY1s", "frmRes1s"}},
        {"frmMethPrecProf", "mnuDif_1", "Precision Profile", {"frmPrecPlot1", "frmPrecPlot2"}},
        {"frmControlChart", "mnuDif_1", "Precision Results", {"frmControlChartPlot"}},
        {"frmLinPolynReg", "mnuFile_1", "Linearity Results", {"frmLinPolynPlot", "frmLinPolynDifPlot"}},
        {"frmGenSDisplay", "mnuFilePrint", "General Statistics - One sample", {"frmDotplot"}},
        {"frmPolynReg", "mnuFilePrint", "Polynomial regression", {"frmPolynRegPlot", "frmPolynResPlot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        // A null window stops this case and the test, since every later check reads the window's
        // grid.
        ResultsWindow* w = StubRun(c.window, c.plots);
        ASSERT_NE(w, nullptr);
        // The old PDF is removed first, so the page count and the text come only from this print.
        QFile::remove(pdf_);
        ResultsMenuCommand(*w, c.item);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();
        // Exactly one page is expected, because the stub's table is short enough to fit on a
        // single page.
        ASSERT_EQ(test::PdfPages(pdf_), 1);
        const QString text = PdfText(pdf_);
        EXPECT_TRUE(text.contains(c.title)) << text.toStdString();
        // "Page #1" shows that the header's page code was filled with the actual page number.
        EXPECT_TRUE(text.contains("Page #1"));
        EXPECT_TRUE(text.contains("Vorqel"));
        EXPECT_TRUE(text.contains("Stub regression results"));
        EXPECT_TRUE(text.contains("Trial 7"));
        // Four decimals (the main window's default), as the grid shows them.
        EXPECT_TRUE(text.contains("1.0234"));
        // The negative figure is also checked, so that the sign and all four decimals reach the
        // paper.
        EXPECT_TRUE(text.contains("-0.5617"));
        // After printing, the grid keeps the settings the command set: the title centred and the
        // page number on the right in the header, and the program name with the page number in the
        // footer.
        const GridPrintSettings& s = w->vaSpread1->PrintSettings();
        EXPECT_EQ(s.header, QString("/c") + c.title + "/rPage #/p/n");
        EXPECT_EQ(s.footer, "/cVorqel/rPage #/p/n");
        EXPECT_TRUE(s.flag && s.border && s.grid && s.color);
        EXPECT_FALSE(s.colHeaders || s.rowHeaders || s.shadows);
        EXPECT_EQ(s.marginTop, 1440);
        EXPECT_EQ(s.marginLeft, 720);
        // All forms are unloaded so that the next case's stub run starts with none of this case's
        // windows still loaded.
        test::UnloadAllForms();
    }
}

// Only plot windows that are still loaded and listed for the window's print are shown again;
// hidden ones come back, unloaded ones do not.
TEST_F(ResultsMenusTest, PrintShowsAgainTheWindowsOfItsTableThatTheRunDrew)
{
    test::NoAnalysis off("frmMethPrecision");
    test::NoAnalysis off2("ZelmarF1s");
    // The precision window brings back no plot window.
    ResultsWindow* p = StubRun("frmMethPrecision", {"frmPrecSPlot"});
    // The plot is hidden before printing, so that its staying hidden afterwards proves the print
    // never showed it.
    Forms::Find("frmPrecSPlot")->Hide();
    ResultsMenuCommand(*p, "mnuDif_1");
    EXPECT_FALSE(Forms::Find("frmPrecSPlot")->Visible());

    // The regression brings back both; one the user closed stays closed.
    ResultsWindow* r = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    Forms::Find("frmXY1s")->Hide();
    // Unloading, unlike hiding, must not be undone by the print: IsLoaded is checked below rather
    // than Visible.
    Forms::Unload("frmRes1s");
    ResultsMenuCommand(*r, "mnuDeming_1");
    EXPECT_TRUE(Forms::Find("frmXY1s")->Visible());
    EXPECT_FALSE(Forms::IsLoaded("frmRes1s"));
}

TEST_F(ResultsMenusTest, AFailedPrintGivesTheItemsMessageAndACancelledOneNothing)
{
    struct Case {
        const char* window;
        const char* item;
        const char* message;
        QStringList plots;
    };
    // Each window keeps its own first line; "Printing Error " keeps its trailing blank, because
    // the message is compared exactly.
    const Case cases[] = {
        {"ZelmarF1s", "mnuDeming_1", "Error", {"frmXY1s", "frmRes1s"}},
        {"frmMethPrecProf", "mnuDif_1", "Error print", {"frmPrecPlot1", "frmPrecPlot2"}},
        {"frmBAs", "mnuDif_1", "Error", {"frmBAPlot", "frmBARelPlot"}},
        {"frmLinPolynReg", "mnuFile_1", "Printing Error ", {"frmLinPolynPlot", "frmLinPolynDifPlot"}},
        {"frmDiaDisplay", "mnuFilePrint", "Error", {"frmDiaPlot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        ResultsWindow* w = StubRun(c.window, c.plots);
        // The plots are hidden first, so the check after the failure shows that a failed print
        // brings none of them back.
        for (const QString& p : c.plots)
            Forms::Find(p)->Hide();

        // No folder to write to: the print fails, the item's message with
        // the reason under it.
        SetPrintToFile(dir_ + "/no such folder/print.pdf");
        // The record of shown boxes is cleared, so Messages() holds only what this one command
        // said.
        test::Dialogs().ClearShown();
        ResultsMenuCommand(*w, c.item);
        // The expected message is the item's first line, then the path, then the system text for a
        // missing folder (ENOENT).
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("%1\nThe file %2 could not be written: %3")
                                              .arg(QLatin1String(c.message), dir_ + "/no such folder/print.pdf",
                                                   qt_error_string(ENOENT))});
        for (const QString& p : c.plots)
            EXPECT_FALSE(Forms::Find(p)->Visible()) << p.toStdString();

        // Cancel in the printer dialog: nothing printed, nothing said.
        SetPrintToFile(pdf_);
        QFile::remove(pdf_);
        test::Dialogs().ClearShown();
        // The queued answer is used by the next dialog shown, which here is the printer dialog.
        test::Dialogs().Queue("Cancel");
        ResultsMenuCommand(*w, c.item);
        EXPECT_TRUE(Messages().isEmpty());
        // No PDF exists afterwards, because it was removed just before and the cancelled print
        // wrote nothing.
        EXPECT_FALSE(QFile::exists(pdf_));
        test::UnloadAllForms();
    }
}

// A results print of a long table runs under the progress dialog, away
// from the windows: they answer meanwhile, and Cancel there leaves the old
// PDF byte for byte and brings back no plot window.
TEST_F(ResultsMenusTest, ACancelledPrintKeepsTheOldPdfAndTheWindowsAnswerMeanwhile)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    ASSERT_NE(w, nullptr);
    for (const char* p : {"frmXY1s", "frmRes1s"})
        Forms::Find(p)->Hide();
    // 8,000 rows of residuals: some 160 pages, about a second whole.
    VaSpread& g = *w->vaSpread1;
    // Column headings go in row 9, above the numbers.
    for (int c = 1; c <= 4; ++c)
        WriteResultText(g, c, 9, QString("Col%1").arg(c));
    // Rows 10 to 8009 hold 8,000 rows; each value is r*0.125+c, so row 10, column 1 holds 2.25.
    for (int r = 10; r < 8010; ++r)
        for (int c = 1; c <= 4; ++c)
            WriteResultNumber(g, c, r, ResultFigure::AsHeld(r * 0.125 + c));
    // The old print is written beforehand; the braces close the file before the print runs.
    const QByteArray old("an old print, kept as it was");
    {
        QFile file(pdf_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Ticks and paints are counted while the print runs; a rise across the command shows the event
    // loop kept serving the window.
    test::WindowsAnswer answer(w);
    // Answers are used in order: "1" for the first box the print shows, then the progress dialog
    // is cancelled once it reaches 10%.
    test::Dialogs().Queue("1");
    test::Dialogs().Queue("Cancel at 10%");
    const int ticksBefore = answer.ticks;
    const int paintsBefore = answer.paints;
    ResultsMenuCommand(*w, "mnuDeming_1");
    EXPECT_GT(answer.ticks, ticksBefore);
    EXPECT_GT(answer.paints, paintsBefore);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();
    // Exactly one progress dialog ran, and it recorded the cancel at 10%.
    ASSERT_EQ(test::Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(test::Dialogs().Progresses()[0].outcome, "cancelled at 10%");
    QFile file(pdf_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file still holds the old bytes, so a cancelled print never replaced the earlier PDF.
    EXPECT_EQ(file.readAll(), old);
    for (const char* p : {"frmXY1s", "frmRes1s"})
        EXPECT_FALSE(Forms::Find(p)->Visible()) << p;
}

// ---- Save As ----------------------------------------------------------------

// The results file read back: its grid and its fields.
struct ReadBack {
    bool ok = false;
    QStringList dump;
    QVariantMap fields;
    // Holding the grid through a pointer keeps ReadBack movable when ReadResultsFile returns it by
    // value.
    std::unique_ptr<VaSpread> grid = std::make_unique<VaSpread>();
};
// Loads the file into a fresh grid and its fields into the map; a failed load is reported as a
// non-fatal failure with the loader's error, and the caller still receives the result with ok
// false.
ReadBack ReadResultsFile(const QString& path)
{
    ReadBack r;
    QString error;
    r.ok = r.grid->GridLoadFile(path, &r.fields, &error);
    EXPECT_TRUE(r.ok) << error.toStdString();
    // The dump is taken after loading, so it shows what the file held.
    r.dump = GridDump(*r.grid);
    return r;
}

TEST_F(ResultsMenusTest, SaveAsWritesTheGridWithTwoMarkersBelowItIntoTheFileOnly)
{
    struct Case {
        const char* window;
        const char* item;
        const char* dialogTitle;
        const char* typed;   // the name the user accepts
        const char* written; // the file written
        QStringList plots;
    };
    // Only the ordinary least squares dialog adds ".vqr"; the others write the name exactly as
    // typed, so "res4" and "lin" keep no extension, and ZelmarF4s gives its dialog no title.
    const Case cases[] = {
        // The ordinary least squares' dialog adds its default extension.
        {"ZelmarF1s", "mnuDeming_2", "Save as", "res1", "res1.vqr", {"frmXY1s"}},
        {"ZelmarF4s", "mnuDeming_2", "", "res4", "res4", {"frmXY1s"}},
        {"frmMethPrecProf", "mnuDif_2", "Save As", "prof.vqr", "prof.vqr", {"frmPrecPlot1"}},
        {"frmLinPolynReg", "mnuFile_2", "Save As", "lin", "lin", {"frmLinPolynPlot"}},
        {"frmGenDDisplay", "mnuFileSaveAs", "Save As", "gend.vqr", "gend.vqr", {"frmDotplot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        ResultsWindow* w = StubRun(c.window, c.plots);
        // The grid and its row count n are recorded before saving; the markers are expected in
        // rows n+1 and n+2 of the file.
        const QStringList before = GridDump(*w->vaSpread1);
        const int n = w->vaSpread1->DataRowCnt();
        test::Dialogs().ClearShown();
        // The queued full path is what the save dialog returns.
        test::Dialogs().Queue(dir_ + "/" + c.typed);
        ResultsMenuCommand(*w, c.item);

        EXPECT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();
        ASSERT_FALSE(test::Dialogs().Shown().empty());
        // The first box shown must be the save dialog itself, checked by kind, title and filter.
        const ShownBox& box = test::Dialogs().Shown().front();
        EXPECT_EQ(box.kind, "save");
        EXPECT_EQ(box.title, c.dialogTitle);
        EXPECT_EQ(box.text, "Vorqel Results File (.vqr)|*.vqr");
        // The grid shown is as it was: no marker ever appears in it.
        EXPECT_EQ(GridDump(*w->vaSpread1), before);

        const QString path = dir_ + "/" + c.written;
        ASSERT_TRUE(QFile::exists(path));
        ReadBack r = ReadResultsFile(path);
        EXPECT_EQ(r.grid->DataRowCnt(), n + 2);
        EXPECT_EQ(r.grid->CellText(1, n + 1), "Results");
        EXPECT_EQ(r.grid->CellText(1, n + 2), "Results");
        // Only column 1 of the two marker rows carries text; columns 2 to 5 stay empty.
        for (int col = 2; col <= 5; ++col) {
            EXPECT_FALSE(r.grid->CellHasData(col, n + 1));
            EXPECT_FALSE(r.grid->CellHasData(col, n + 2));
        }
        // Above the markers, the results cell for cell.
        r.grid->SetCellText(1, n + 1, "");
        r.grid->SetCellText(1, n + 2, "");
        EXPECT_EQ(GridDump(*r.grid), before);
        // The stub's figure reads back as the number 1.0234, compared exactly.
        EXPECT_EQ(r.grid->CellValue(2, 5).toDouble(), 1.0234);
        // Opened as a project it is titled "Results" with the note "Results".
        EXPECT_EQ(r.fields.value("projectTitle").toString(), "Results");
        EXPECT_EQ(r.fields.value("projectNote").toString(), "Results");
        test::UnloadAllForms();
    }
}

TEST_F(ResultsMenusTest, SaveAsProposesResultsAndTheTitleAndCancelChangesNothing)
{
    test::NoAnalysis off("frmMethTrueness");
    ResultsWindow* w = StubRun("frmMethTrueness", {"frmMethTruenessPlot1a"});
    const QStringList before = GridDump(*w->vaSpread1);
    const int n = w->vaSpread1->DataRowCnt();
    // The file list is recorded, so that after the cancel it can show nothing was written.
    const QStringList filesBefore = QDir(dir_).entryList(QDir::Files);

    // The save dialog is answered with Cancel.
    test::Dialogs().Queue("Cancel");
    ResultsMenuCommand(*w, "mnuDif_2");
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(GridDump(*w->vaSpread1), before);
    EXPECT_EQ(QDir(dir_).entryList(QDir::Files), filesBefore);

    // A second save right after: the markers directly below the data.
    test::Dialogs().Queue(dir_ + "/again.vqr");
    ResultsMenuCommand(*w, "mnuDif_2");
    ReadBack r = ReadResultsFile(dir_ + "/again.vqr");
    EXPECT_EQ(r.grid->CellText(1, n + 1), "Results");
    EXPECT_EQ(r.grid->CellText(1, n + 2), "Results");
    EXPECT_EQ(r.grid->DataRowCnt(), n + 2);
    EXPECT_EQ(GridDump(*w->vaSpread1), before);
}

TEST_F(ResultsMenusTest, SaveAsOfAnEmptyGridPutsTheMarkersIntoRowsOneAndTwo)
{
    test::NoAnalysis off("frmBAd");
    ResultsWindow* w = StubRun("frmBAd", {"frmBAPlot"});
    // The grid is emptied, so the data row count is 0 and n+1 is row 1.
    ClearResultsGrid(*w->vaSpread1);
    ASSERT_EQ(w->vaSpread1->DataRowCnt(), 0);
    test::Dialogs().Queue(dir_ + "/empty.vqr");
    ResultsMenuCommand(*w, "mnuDif_2");
    ReadBack r = ReadResultsFile(dir_ + "/empty.vqr");
    // The file holds only the two markers in column 1, rows 1 and 2, and its grid is two rows by
    // one column.
    EXPECT_EQ(r.dump, (QStringList{"1,1=Results|0|0|Results", "1,2=Results|0|0|Results", "rows=2 cols=1"}));
    // The window's grid stays empty, because the markers go only into the file.
    EXPECT_EQ(w->vaSpread1->DataRowCnt(), 0);
}

TEST_F(ResultsMenusTest, TheResultsFileOpensAsAProjectTitledResults)
{
    test::NoAnalysis off("frmMethTrueness");
    ResultsWindow* w = StubRun("frmMethTrueness", {});
    const int n = w->vaSpread1->DataRowCnt();
    const QString path = dir_ + "/opened.vqr";
    test::Dialogs().Queue(path);
    ResultsMenuCommand(*w, "mnuDif_2");

    // The main worksheet is where the file opens.
    VaSpread* sheet = Worksheet();
    ASSERT_NE(sheet, nullptr);
    // Old data in the worksheet make the open ask whether to discard them.
    sheet->SetCellText(1, 1, "old data");
    test::Dialogs().Queue("Yes"); // the worksheet's data are lost
    // The open dialog is answered with the saved file.
    test::Dialogs().Queue(path);
    mnuFileOpen_Click();
    EXPECT_EQ(State().projectTitle, "Results");
    EXPECT_EQ(State().projectNote, "Results");
    // The stub's texts land in the same cells as in the results window: row 2, column 1 and row 3,
    // column 2.
    EXPECT_EQ(sheet->CellText(1, 2), "Stub regression results");
    EXPECT_EQ(sheet->CellText(2, 3), "Trial 7");
    EXPECT_EQ(sheet->CellValue(2, 5).toDouble(), 1.0234);
    EXPECT_EQ(sheet->CellText(1, n + 1), "Results");
    EXPECT_EQ(sheet->CellText(1, n + 2), "Results");
    EXPECT_EQ(sheet->DataRowCnt(), n + 2);
}

TEST_F(ResultsMenusTest, SaveAsAsksBeforeReplacingAFile)
{
    test::NoAnalysis off("ZelmarF2s");
    ResultsWindow* w = StubRun("ZelmarF2s", {"frmXY1s"});
    const QString path = dir_ + "/project.vqr";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a project of the user's");
    }
    // Reads the file's bytes; if the open fails, readAll gives an empty array, which fails the
    // comparison.
    auto content = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };

    test::Dialogs().Queue(path);
    // The path goes to the save dialog, then "No" to the question about replacing the file.
    test::Dialogs().Queue("No");
    ResultsMenuCommand(*w, "mnuDeming_2");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().front().startsWith("project.vqr already exists."));
    EXPECT_EQ(test::Dialogs().Shown().back().style, vbYesNo + vbExclamation);
    // The user's file is untouched after the "No".
    EXPECT_EQ(content(), QByteArray("a project of the user's"));

    test::Dialogs().ClearShown();
    test::Dialogs().Queue(path);
    // Answering "Yes" replaces the file; the one message counted is the question, since the shown
    // boxes were cleared before.
    test::Dialogs().Queue("Yes");
    ResultsMenuCommand(*w, "mnuDeming_2");
    EXPECT_EQ(Messages().size(), 1);
    ReadBack r = ReadResultsFile(path);
    EXPECT_EQ(r.grid->CellText(2, 3), "Trial 7");
}

TEST_F(ResultsMenusTest, AFailedSaveGivesTheSaveErrorNeverCancelledFileSave)
{
    struct Case {
        const char* window;
        const char* item;
    };
    // One window for each kind of menu: the Deming-indexed menu, the Dif-indexed menu and the
    // separate items.
    const Case cases[] = {{"ZelmarF1s", "mnuDeming_2"}, {"frmMethDetLim", "mnuDif_2"}, {"frmRefDisplay", "mnuFileSaveAs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        ResultsWindow* w = StubRun(c.window, {});
        const QStringList before = GridDump(*w->vaSpread1);
        test::Dialogs().ClearShown();
        // The folder does not exist, so the save must fail.
        const QString path = dir_ + "/no such folder/r.vqr";
        test::Dialogs().Queue(path);
        ResultsMenuCommand(*w, c.item);
        // The message under its usual first line says why, naming the
        // folder.
        EXPECT_EQ(Messages(), QStringList{"Error save as\nThe file " + path + " could not be saved: the folder " +
                                          dir_ + "/no such folder cannot be written: No such file or directory"});
        // A failed save leaves the window's grid as it was.
        EXPECT_EQ(GridDump(*w->vaSpread1), before);
        test::UnloadAllForms();
    }
}

// ---- Export -----------------------------------------------------------------

TEST_F(ResultsMenusTest, ExportWritesAWorkbookThatReadsBackAsTheGrid)
{
    struct Case {
        const char* window;
        const char* item;
        const char* sheet;
    };
    // ZelmarF3s and ZelmarF5s name their sheet with a leading blank, and the sheet name is
    // compared exactly.
    const Case cases[] = {
        {"ZelmarF1s", "mnuDeming_3", "Sheet 1"},
        {"ZelmarF3s", "mnuDeming_3", " Sheet 1"},
        {"ZelmarF5s", "mnuDeming_3", " Sheet 1"},
        {"frmMethLinearity", "mnuDif_3", "Sheet 1"},
        {"frmGenStatSevDisplay", "mnuFileExport", "Sheet 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        test::StubFigures f;
        f.slope = 0.1 + 0.2; // a double that no short text gives
        // The given figures replace the stub's; the slope lands in column 2, row 5, where the last
        // check reads it.
        ResultsWindow* w = StubRun(c.window, {}, true, f);
        VaSpread& g = *w->vaSpread1;
        const QStringList before = GridDump(g);
        const QString path = dir_ + "/" + c.window + ".xlsx";
        test::Dialogs().ClearShown();
        test::Dialogs().Queue(path);
        ResultsMenuCommand(*w, c.item);

        // Two boxes are expected: the save dialog, then the result message.
        ASSERT_EQ(test::Dialogs().Shown().size(), 2u);
        EXPECT_EQ(test::Dialogs().Shown()[0].title, "Export"); // a save dialog, not "Open"
        EXPECT_EQ(test::Dialogs().Shown()[1].text, "Export complete.");
        EXPECT_EQ(test::Dialogs().Shown()[1].title, "Result");
        EXPECT_EQ(GridDump(g), before);

        ExcelSheet sheet;
        ExcelReadError error;
        ASSERT_TRUE(ReadExcelFirstSheet(path, sheet, &error)) << error.text.toStdString();
        EXPECT_EQ(sheet.name, c.sheet);
        // Each filled grid cell must have a workbook cell of the same kind; counting them, set
        // against the sheet's size, shows the workbook has no extra cells.
        int cells = 0;
        for (int r = 1; r <= g.DataRowCnt(); ++r) {
            for (int col = 1; col <= g.DataColCnt(); ++col) {
                if (!g.CellHasData(col, r))
                    continue;
                ++cells;
                const ExcelCell* cell = sheet.Find(col, r);
                ASSERT_NE(cell, nullptr) << col << "," << r;
                if (g.CellIsNumber(col, r)) {
                    ASSERT_TRUE(cell->isNumber);
                    // Exact equality: the workbook keeps the full double, not the four decimals
                    // the grid shows.
                    EXPECT_EQ(cell->number, g.CellValue(col, r).toDouble()); // every bit
                } else {
                    EXPECT_EQ(cell->text, g.CellText(col, r));
                }
            }
        }
        EXPECT_EQ(static_cast<int>(sheet.cells.size()), cells);
        // The value is compared with the sum itself rather than with 0.3, so a rounded write would
        // fail here.
        EXPECT_EQ(sheet.Find(2, 5)->number, 0.1 + 0.2);
        test::UnloadAllForms();
    }
}

TEST_F(ResultsMenusTest, ExportGivesANameWithoutExtensionTheWorkbookOne)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {}, true, test::StubFigures{});
    // A name without an extension, with the two blanks of the default name.
    const QString bare = dir_ + "/Results  Project 1";
    test::Dialogs().ClearShown();
    test::Dialogs().Queue(bare);
    ResultsMenuCommand(*w, "mnuDeming_3");
    ASSERT_EQ(test::Dialogs().Shown().size(), 2u);
    EXPECT_EQ(test::Dialogs().Shown()[1].text, "Export complete.");
    // The workbook extension is appended, and no file is written under the bare name.
    EXPECT_TRUE(QFileInfo::exists(bare + ".xlsx"));
    EXPECT_FALSE(QFileInfo::exists(bare));
    test::UnloadAllForms();
}

TEST_F(ResultsMenusTest, ExportCancelledSaysNothingAndAFailedOneSaysSo)
{
    test::NoAnalysis off("frmMethPrecProf");
    ResultsWindow* w = StubRun("frmMethPrecProf", {});
    const QStringList filesBefore = QDir(dir_).entryList(QDir::Files);
    // The export's save dialog is answered with Cancel.
    test::Dialogs().Queue("Cancel");
    ResultsMenuCommand(*w, "mnuDif_3");
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(QDir(dir_).entryList(QDir::Files), filesBefore);

    test::Dialogs().ClearShown();
    // A folder that does not exist makes the export fail.
    test::Dialogs().Queue(dir_ + "/no such folder/r.xlsx");
    ResultsMenuCommand(*w, "mnuDif_3");
    ASSERT_EQ(test::Dialogs().Shown().size(), 2u);
    EXPECT_EQ(test::Dialogs().Shown()[1].text, "Export did not succeed.\nThe folder " + dir_ +
                                                   "/no such folder cannot be written: No such file or directory");
    EXPECT_EQ(test::Dialogs().Shown()[1].title, "Result");
}

TEST_F(ResultsMenusTest, TheDefaultNameIsResultsTwoBlanksAndTheTitleAsItIs)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {});
    // Read what the dialog was given through a backend of its own.
    struct Capture : ScopedScriptedDialogs {
        QStringList names;
        QString SaveFile(const FileDialogOptions& options) override
        {
            names << options.fileName;
            return QString();
        }
    } capture;
    ResultsMenuCommand(*w, "mnuDeming_2");
    ResultsMenuCommand(*w, "mnuDeming_3");
    // Save As and Export propose the same name: "Results", two blanks, then the title with its
    // trailing blank kept.
    EXPECT_EQ(capture.names, (QStringList{"Results  Project 1 ", "Results  Project 1 "}));
}

// Save As and Export open in the program's data folder, which the program
// may write (the program folder need not be writable); the regression
// windows give no folder, so their dialogs open in their default folder.
TEST_F(ResultsMenusTest, TheFileDialogsOpenInTheDataFolderOrTheirDefault)
{
    // Records the starting folder of each save dialog and answers with an empty name.
    struct Capture : ScopedScriptedDialogs {
        QStringList dirs;
        QString SaveFile(const FileDialogOptions& options) override
        {
            dirs << options.initDir;
            return QString();
        }
    };
    struct Case {
        const char* window;
        const char* save;
        const char* exportItem;
        bool dataFolder;
    };
    const Case cases[] = {
        {"ZelmarF1s", "mnuDeming_2", "mnuDeming_3", false},
        {"ZelmarF4s", "mnuDeming_2", "mnuDeming_3", false},
        {"frmBAs", "mnuDif_2", "mnuDif_3", true},
        {"frmDiaDisplay", "mnuFileSaveAs", "mnuFileExport", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        ResultsWindow* w = StubRun(c.window, {});
        Capture capture;
        ResultsMenuCommand(*w, c.save);
        ResultsMenuCommand(*w, c.exportItem);
        // The regression windows pass an empty starting folder; the others pass the data folder.
        const QString dir = c.dataFolder ? App::DataPath() : QString();
        EXPECT_EQ(capture.dirs, (QStringList{dir, dir}));
        // The data folder differs from the program folder, so the check above can tell the two
        // apart.
        EXPECT_NE(App::DataPath(), App::Path());
        test::UnloadAllForms();
    }
}

// ---- Options and Exit ---------------------------------------------------------

TEST_F(ResultsMenusTest, OptionsClosesTheResultsAndPlotsAndBringsTheDialogBackFresh)
{
    // Both guards are held across the loop, one for each window the cases run.
    test::NoAnalysis off("ZelmarF1s");
    test::NoAnalysis off2("frmMethPrecProf");
    struct Case {
        const char* window;
        const char* item;
        const char* dialog;
        QStringList plots;
    };
    const Case cases[] = {
        {"ZelmarF1s", "mnuDeming_0", "ZelmarF1so", {"frmXY1s", "frmRes1s"}},
        {"frmMethPrecProf", "mnuDif_0", "frmMethPrecProfOpt", {"frmPrecPlot1", "frmPrecPlot2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ResultsWindow* w = StubRun(c.window, c.plots);
        // The dialog is recorded before the command, to show afterwards that a new one was loaded.
        VbForm* dialogBefore = Forms::Find(c.dialog);
        ASSERT_NE(dialogBefore, nullptr);
        ResultsMenuCommand(*w, c.item);
        // Pending deletions are carried out, so that IsLoaded reflects the unloads the command
        // made.
        Forms::FlushDeletes();
        EXPECT_FALSE(Forms::IsLoaded(c.window));
        for (const QString& p : c.plots)
            EXPECT_FALSE(Forms::IsLoaded(p)) << p.toStdString();
        VbForm* dialog = Forms::Find(c.dialog);
        ASSERT_NE(dialog, nullptr);
        // A different object means the options dialog was loaded anew rather than shown again.
        EXPECT_NE(dialog, dialogBefore); // loaded anew
        EXPECT_TRUE(dialog->Visible());
        EXPECT_TRUE(Messages().isEmpty());
        test::UnloadAllForms();
    }
}

TEST_F(ResultsMenusTest, OptionsOfThePolynomialLinearityKeepsItsDialogAsTheRunLeftIt)
{
    test::NoAnalysis off("frmLinPolynReg");
    ResultsWindow* w = StubRun("frmLinPolynReg", {"frmLinPolynPlot", "frmLinPolynDifPlot"});
    VbForm* dialog = Forms::Find("frmMethLinearityOpt");
    ASSERT_NE(dialog, nullptr);
    // The dialog is hidden, so that its becoming visible again shows Options reused this same
    // object.
    dialog->Hide();
    ResultsMenuCommand(*w, "mnuFile_0");
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmLinPolynReg"));
    EXPECT_FALSE(Forms::IsLoaded("frmLinPolynPlot"));
    EXPECT_FALSE(Forms::IsLoaded("frmLinPolynDifPlot"));
    EXPECT_EQ(Forms::Find("frmMethLinearityOpt"), dialog);
    EXPECT_TRUE(dialog->Visible());
}

TEST_F(ResultsMenusTest, ExitLeavesNoWindowOfTheSetOpen)
{
    struct Case {
        const char* window;
        const char* item;
        QStringList dialogs;
        QStringList plots;
    };
    const Case cases[] = {
        {"ZelmarF1s", "mnuDeming_5", {"ZelmarF1so"}, {"frmXY1s", "frmRes1s"}},
        {"frmMethPrecProf", "mnuDif_5", {"frmMethPrecProfOpt"}, {"frmPrecPlot1", "frmPrecPlot2"}},
        {"frmBAs", "mnuDif_5", {"frmBAOpt", "frmBASupplOpt"}, {"frmBAPlot", "frmBARelPlot"}},
        {"frmLinPolynReg", "mnuFile_5", {"frmMethLinearityOpt"}, {"frmLinPolynPlot", "frmLinPolynDifPlot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        ResultsWindow* w = StubRun(c.window, c.plots);
        // The set's option dialogs are loaded first, so the check shows Exit unloads them as well.
        for (const QString& name : c.dialogs) {
            test::EnsureDialog(name);
            Forms::Load(name);
        }
        ResultsMenuCommand(*w, c.item);
        Forms::FlushDeletes();
        EXPECT_FALSE(Forms::IsLoaded(c.window));
        for (const QString& name : c.dialogs + c.plots)
            EXPECT_FALSE(Forms::IsLoaded(name)) << name.toStdString();
        EXPECT_TRUE(Messages().isEmpty());
        test::UnloadAllForms();
    }
}

// Options and Exit unload their windows through one routine: a failed
// unload ends the list with the message, then the fallback runs once.
TEST_F(ResultsMenusTest, AFailedUnloadEndsTheListWithTheMessageAndTheFallbackOnce)
{
    test::FaultsAsTheUserSeesThem user;
    // D is never in the list passed, so it stays loaded in every case; it is the control.
    const QStringList names = {"UnloadTestA", "UnloadTestFailing", "UnloadTestC", "UnloadTestD"};
    for (const QString& n : names)
        test::EnsureDialog(n);
    struct Case {
        QStringList fallback;
        QString message;
        QStringList stillLoaded;
    };
    // Without a fallback, A unloads, Failing fails and C is never reached. With the fallback, A is
    // already gone, Failing fails again and C unloads. An empty message shows no box.
    const Case cases[] = {
        {{}, "Error", {"UnloadTestFailing", "UnloadTestC", "UnloadTestD"}},
        {{"UnloadTestA", "UnloadTestFailing", "UnloadTestC"}, "Error", {"UnloadTestFailing", "UnloadTestD"}},
        {{}, "", {"UnloadTestFailing", "UnloadTestC", "UnloadTestD"}},
    };
    for (const Case& c : cases) {
        for (const QString& n : names)
            Forms::Load(n);
        // The stub dialog with this name fails when it is unloaded.
        test::StubResultsDialog::Failing() = {"UnloadTestFailing"};
        test::Dialogs().ClearShown();
        // UnloadWindows returns false when an unload failed.
        EXPECT_FALSE(UnloadWindows({"UnloadTestA", "UnloadTestFailing", "UnloadTestC"}, c.fallback, c.message));
        EXPECT_EQ(Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        QStringList loaded;
        for (const QString& n : names) {
            if (Forms::IsLoaded(n))
                loaded << n;
        }
        EXPECT_EQ(loaded, c.stillLoaded);
        test::StubResultsDialog::Failing().clear();
        // With nothing failing, all four unload and it returns true, so the next case reloads from
        // a clean state.
        EXPECT_TRUE(UnloadWindows(names));
    }
}

// A name that no window was registered under, in the list or in its
// fallback, is a fault of the program: no window is skipped in silence.
TEST_F(ResultsMenusTest, AnUnloadOfANameNoWindowHasIsAProgramFault)
{
    test::FaultsAsTheUserSeesThem user; // the stub's failing unload
    test::EnsureDialog("UnloadTestA");
    Forms::Load("UnloadTestA");
    const std::pair<QStringList, QStringList> lists[] = {
        {{"UnloadTestA", "frmNoSuchPlot"}, {}},
        {{"frmNoSuchPlot"}, {"UnloadTestA"}},
    };
    // The unknown name comes either after a good one in the list, or alone with a good fallback;
    // either way the result is a ProgramFault and no message box.
    for (const auto& [order, fallback] : lists) {
        SCOPED_TRACE(order.join(" ").toStdString());
        try {
            UnloadWindows(order, fallback, "Error");
            ADD_FAILURE() << "no fault";
        } catch (const ProgramFault& fault) {
            EXPECT_EQ(fault.Text(), "no window is registered as \"frmNoSuchPlot\" to unload");
        }
        EXPECT_TRUE(Messages().isEmpty());
    }
    // Here the list's own unload fails, and the fallback, which names an unknown window, must
    // throw too.
    test::StubResultsDialog::Failing() = {"UnloadTestA"};
    Forms::Load("UnloadTestA");
    EXPECT_THROW(UnloadWindows({"UnloadTestA"}, {"frmNoSuchPlot"}, "Error"), ProgramFault);
    test::StubResultsDialog::Failing().clear();
    // Cleanup: with nothing failing, A is unloaded.
    UnloadWindows({"UnloadTestA"});
}

// Every window that a set or a layout unloads or shows is registered.
TEST(ResultsMenusTable, EveryWindowASetOrLayoutNamesIsRegistered)
{
    // Names are gathered from each table entry and from its layout, where there is one.
    for (const ResultsWindowConfig& c : ResultsWindowTable()) {
        const FileMenuLayout* layout = FindFileMenuLayout(c.name);
        const QStringList named = c.dialogs + c.plots + c.closeOrder + c.exitOrder + c.exitFallback +
                                  (layout ? layout->exitOrder + layout->exitFallback + layout->optionsUnload +
                                                QStringList{layout->optionsDialog}
                                          : QStringList());
        for (const QString& name : named) {
            // Empty names and the name ProducingDialog() returns are not checked.
            if (name.isEmpty() || name == ProducingDialog())
                continue;
            // A window counts as registered when Forms has a factory to create it.
            EXPECT_TRUE(Forms::HasFactory(name)) << c.name.toStdString() << " names " << name.toStdString();
        }
    }
}

TEST_F(ResultsMenusTest, AnItemOutsideTheMenuDoesNothing)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    const auto loaded = Forms::Loaded();
    // Out-of-range indexes (-1, 6, 100), Help items 2 and 3, and an unknown name.
    for (const char* item : {"mnuDeming_-1", "mnuDeming_6", "mnuDeming_100", "mnuHelp_2", "mnuHelp_3", "mnuNoSuchItem"})
        ResultsMenuCommand(*w, item);
    // The set of loaded windows is unchanged, no box was shown and no print was written.
    EXPECT_EQ(Forms::Loaded(), loaded);
    EXPECT_TRUE(test::Dialogs().Shown().empty());
    EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(ResultsMenusTest, TheIndexedMenuRunsItsItemsByIndex)
{
    test::NoAnalysis off("frmMethPrecProf");
    ResultsWindow* w = StubRun("frmMethPrecProf", {"frmPrecPlot1"});
    ResultsMenuCommand(*w, "mnuDif_1"); // print
    EXPECT_TRUE(QFile::exists(pdf_));
    test::Dialogs().Queue(dir_ + "/by-index.vqr");
    ResultsMenuCommand(*w, "mnuDif_2"); // save as
    EXPECT_TRUE(QFile::exists(dir_ + "/by-index.vqr"));
    ResultsMenuCommand(*w, "mnuDif_5"); // exit
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmMethPrecProf"));
}

// Whether the layout of that window gives the item an action.
bool Handles(const QString& window, const QString& item)
{
    // Searches the window's layout for the item by name; a window with no layout handles no item.
    const FileMenuLayout* layout = FindFileMenuLayout(window);
    if (!layout)
        return false;
    for (const ResultsItem& i : layout->items) {
        if (i.name == item)
            return true;
    }
    return false;
}

// Every File and Help item of every results window has its action: in the
// table here, or in the frame (the Exit of the windows with separate items,
// the Edit menu of the polynomial linearity window).
TEST(ResultsMenusTable, EveryItemOfEveryResultsWindowHasAnAction)
{
    for (const ResultsWindowConfig& c : ResultsWindowTable()) {
        for (const ResultsMenu& m : c.menus) {
            for (const ResultsMenuItem& item : m.items) {
                // The Exit item and the Edit menu items are skipped, since their actions are not
                // in the layout table.
                if (item.name == c.exitItem || item.name.startsWith("mnuEdit_"))
                    continue;
                EXPECT_TRUE(Handles(c.name, item.name)) << c.name.toStdString() << " " << item.name.toStdString();
            }
        }
    }
    // Index 6 lies beyond the menu, and an unknown window has no layout.
    EXPECT_FALSE(Handles("ZelmarF1s", "mnuDeming_6"));
    EXPECT_FALSE(Handles("NoSuchWindow", "mnuDif_1"));
}

// Each analysis declares its windows' layouts once: a second declaration of
// a window is refused and the first stays.
TEST(ResultsMenusTable, AWindowDeclaredTwiceIsRefusedAndKeepsItsLayout)
{
    // A second layout for the same window throws logic_error, and the first one's page title
    // stays.
    EXPECT_THROW(AddResultsMenuLayout(SeparateFileMenu("frmDiaDisplay", "Another title", {})), std::logic_error);
    const FileMenuLayout* layout = FindFileMenuLayout("frmDiaDisplay");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->pageTitle, "Diagnostic test Evaluation");
    EXPECT_EQ(FindFileMenuLayout("NoSuchWindow"), nullptr);
}

// Every plot window that a layout prints or shows again is a declared plot
// window.
TEST(ResultsMenusTable, EveryPlotWindowOfALayoutIsDeclared)
{
    for (const ResultsWindowConfig& c : ResultsWindowTable()) {
        const FileMenuLayout* layout = FindFileMenuLayout(c.name);
        // Every table window must have a layout; the ASSERT stops at the first one that lacks it.
        ASSERT_NE(layout, nullptr) << c.name.toStdString();
        // Collects every plot window a layout shows after printing, prints a picture of, or shows
        // again after a plot print.
        QStringList plots = layout->printShows;
        for (const PlotPrint& print : layout->plotPrints) {
            plots += print.showAfter;
            for (const PlotPicture& picture : print.pictures)
                plots << picture.window;
        }
        for (const QString& plot : plots)
            EXPECT_NE(FindPlotWindowLayout(plot), nullptr) << c.name.toStdString() << " " << plot.toStdString();
    }
}

// ---- Help -------------------------------------------------------------------

class ResultsHelpTest : public test::ResultsMenusFixture {
protected:
    // The help folder goes back to its default, and an existing viewer is cleared and hidden, so
    // Shown() reports only what this test opens.
    void SetUp() override
    {
        ResultsMenusFixture::SetUp();
        SetHelpFolder(QString());
        // With false, the viewer may not exist yet, and the null check covers that.
        if (HelpViewer* viewer = HelpViewer::Instance(false)) {
            viewer->Browser()->clear();
            viewer->hide();
        }
    }
    void TearDown() override
    {
        // The folder is reset, so a test's own folder does not carry into the next test.
        SetHelpFolder(QString());
        ResultsMenusFixture::TearDown();
    }
    // The file name of the document shown, or an empty string while the viewer is absent or
    // hidden.
    static QString Shown()
    {
        HelpViewer* viewer = HelpViewer::Instance(false);
        return viewer && viewer->isVisible() ? viewer->Source().fileName() : QString();
    }
};

TEST_F(ResultsHelpTest, HelpTopicsAndTutorialOpenTheirDocumentsWhole)
{
    struct Case {
        const char* window;
        const char* item;
        const char* document;
    };
    // Indexed items (mnuHelp_0, mnuHelp_1) and separate items (mnuHelpTopics, mnuHelpTutorial)
    // must open the same two documents.
    const Case cases[] = {
        {"ZelmarF1s", "mnuHelp_0", "revovizar.html"},
        {"frmMethDetLim17", "mnuHelp_0", "revovizar.html"},
        {"frmLinPolynReg", "mnuHelp_0", "revovizar.html"},
        {"frmLinPolynReg", "mnuHelp_1", "tutorial.html"},
        {"frmPolynReg", "mnuHelpTopics", "revovizar.html"},
        {"frmPolynReg", "mnuHelpTutorial", "tutorial.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.item);
        test::NoAnalysis off(c.window);
        ResultsWindow* w = StubRun(c.window, {});
        // The viewer is hidden, so that it being visible afterwards shows this item opened it.
        if (HelpViewer* viewer = HelpViewer::Instance(false))
            viewer->hide();
        ResultsMenuCommand(*w, c.item);
        EXPECT_EQ(Shown(), c.document);
        EXPECT_TRUE(Messages().isEmpty());
        test::UnloadAllForms();
    }
}

TEST_F(ResultsHelpTest, AMissingDocumentGivesTheItemsMessage)
{
    SetHelpFolder(test::TempDir()); // holds no document
    test::NoAnalysis off("frmLinPolynReg");
    ResultsWindow* w = StubRun("frmLinPolynReg", {});
    ResultsMenuCommand(*w, "mnuHelp_0");
    ResultsMenuCommand(*w, "mnuHelp_1");
    // Each item gives its own message, and the window stays loaded after both.
    EXPECT_EQ(Messages(), (QStringList{"Error in help", "Error in Tutorial"}));
    EXPECT_TRUE(Forms::IsLoaded("frmLinPolynReg"));
}

TEST_F(ResultsHelpTest, AboutOpensTheOneAboutWindowWhereThereIsOne)
{
    test::NoAnalysis off("frmBAs");
    ResultsWindow* w = StubRun("frmBAs", {});
    // The item is run twice, to show that a second About opens no second window.
    ResultsMenuCommand(*w, "mnuHelp_1");
    ResultsMenuCommand(*w, "mnuHelp_1");
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Shown(), QString()); // item 1 is no help
    // The count below needs an About window that can be created; without one, the test stops here.
    if (!Forms::HasFactory("frmAbout"))
        GTEST_SKIP() << "no about window in this build";
    // Counts the loaded About windows by name; after two clicks there must be exactly one.
    int abouts = 0;
    for (VbForm* f : Forms::Loaded())
        abouts += f->Name() == "frmAbout";
    EXPECT_EQ(abouts, 1);
    EXPECT_TRUE(Forms::Find("frmAbout")->Visible());
}

} // namespace
} // namespace vq
