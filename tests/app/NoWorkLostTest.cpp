// Living with the main window: exit asks before changes are lost, the
// names row stays the names row through every load, the worksheet follows
// its window, the splash leaves the keyboard to the main window and the
// help window goes with the program.
#include "app/AppState.h"
#include "app/ApplicationWindow.h"
#include "app/MainCommands.h"
#include "app/ProjectFiles.h"
#include "app/WorksheetTestSupport.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/HelpViewer.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/SmallFileSystem.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTextEdit>

#include <cerrno>

namespace vq::test {
namespace {

// Adds two helpers to the main-window fixture: Exit unloads main the way a user's exit would be
// tried, and Questions counts the save questions shown since the last ClearShown.
class NoWorkLost : public MainWindowTest {
protected:
    // Returns Unload's answer: false when a question was cancelled and main stays loaded.
    // FlushDeletes runs after it so deletions the unload deferred have happened before a test
    // checks Forms::IsLoaded.
    bool Exit()
    {
        const bool gone = Forms::Unload(main);
        Forms::FlushDeletes();
        return gone;
    }
    // Counts only message boxes in the Yes/No/Cancel-with-exclamation style. Each match adds the
    // bool as 1, so error boxes and other dialogs are left out of the count.
    int Questions() const
    {
        int n = 0;
        for (const auto& box : Dialogs().Shown())
            n += box.kind == "msgbox" && box.style == (vbYesNoCancel + vbExclamation);
        return n;
    }
};

// Nothing has changed since SetUp, so the unload goes through with no question.
TEST_F(NoWorkLost, ExitWithoutChangesAsksNothing)
{
    Dialogs().ClearShown();
    EXPECT_TRUE(Exit());
    EXPECT_EQ(Questions(), 0);
}

// Each change alone must make Exit ask. Cancel keeps main loaded. A second Exit asks again, and
// the queued No then closes without saving.
TEST_F(NoWorkLost, ExitAfterAChangeAsksAndCancelKeepsTheProgram)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a cell", [this] { grid->SetCellText(2, 3, "7.5"); }},
        {"the title", [this] { SetTitle("Lab B"); }},
        {"the note", [] { State().projectNote = "calibrated"; }},
        {"a demonstration set", [] { LoadDemoXYSingle(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case because the previous case's final Exit unloaded main;
        // each change then starts from a fresh, unchanged project.
        SetUp();
        c.change();
        Dialogs().ClearShown();
        // Queued answers are used up in the order the questions are shown, so each answer is
        // queued just before the Exit it belongs to.
        Dialogs().Queue("Cancel");
        EXPECT_FALSE(Exit());
        EXPECT_EQ(Questions(), 1);
        EXPECT_TRUE(Forms::IsLoaded("frmMain"));
        Dialogs().Queue("No");
        EXPECT_TRUE(Exit());
    }
}

// A note typed on the open note page is asked about first (its question
// may cancel the exit), and a note stored there is a change of the project
// asked about next.
TEST_F(NoWorkLost, ExitAsksAboutATypedNoteBeforeTheProject)
{
    const QString noteQuestion = "The note has changed since it was last stored. Store the changes?";
    const QString projectQuestion = "The project has changed since it was last saved. Save the changes?";
    struct Case {
        QStringList answers;
        bool exits;
        QStringList asked;
        const char* note; // the project's note afterwards
    };
    const Case cases[] = {
        {{"Cancel"}, false, {noteQuestion}, ""},
        {{"No"}, true, {noteQuestion}, ""},
        {{"Yes", "Cancel"}, false, {noteQuestion, projectQuestion}, "calibrated"},
        {{"Yes", "No"}, true, {noteQuestion, projectQuestion}, "calibrated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.join(' ').toStdString());
        // The note is cleared and the project marked as saved, so the only change is the text
        // typed into the open note page, which is not yet stored.
        SetUp();
        State().projectNote.clear();
        RememberProjectAsSaved();
        qobject_cast<QAction*>(main->Control("mnuFileNote"))->trigger();
        VbForm* note = Forms::Find("frmNote");
        ASSERT_NE(note, nullptr);
        qobject_cast<QTextEdit*>(note->Control("Text3"))->setPlainText("calibrated");
        Dialogs().ClearShown();
        for (const QString& a : c.answers)
            Dialogs().Queue(a);
        EXPECT_EQ(Exit(), c.exits);
        EXPECT_EQ(Dialogs().Messages(), c.asked);
        // No answer may be left over. With Cancel or No on the note question, the project question
        // is never shown, so only one answer is queued for those cases.
        EXPECT_EQ(Dialogs().Pending(), 0u);
        EXPECT_EQ(State().projectNote, c.note);
        EXPECT_EQ(Forms::IsLoaded("frmMain"), !c.exits);
    }
}

// A column showing one decimal: 2.04 typed over 2 shows "2.0" as before,
// yet the project has changed.
TEST_F(NoWorkLost, AChangeHiddenByTheNumberFormatIsAskedAbout)
{
    // Column 2 is given a name in row 1 and made a number column with one decimal; row -1 is
    // selected while the type is set. The saved cell then shows "2.0".
    grid->SetCellText(2, 1, "Method A");
    grid->SetCol(2);
    grid->SetRow(-1);
    grid->SetCellType(kCellNumber);
    grid->SetTypeNumberDecPlaces(1);
    grid->SetCellValue(2, 2, QVariant(2.0));
    const QString path = TempDir() + "/decimals.vqr";
    // The queued path answers the Save As dialog that mnuFileSaveAs_Click shows.
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    ASSERT_EQ(grid->CellText(2, 2), "2.0");
    ASSERT_FALSE(ProjectChangedSinceSaved());

    // 2.04 shows the same text "2.0" as the stored 2. The change must still count, so
    // ProjectChangedSinceSaved cannot rest on the shown text alone.
    grid->SetCellText(2, 2, "2.04");
    EXPECT_EQ(grid->CellText(2, 2), "2.0");
    EXPECT_TRUE(ProjectChangedSinceSaved());
    Dialogs().ClearShown();
    Dialogs().Queue("Cancel");
    EXPECT_FALSE(Exit());
    EXPECT_EQ(Questions(), 1);
    Dialogs().Queue("No");
    EXPECT_TRUE(Exit());
}

// The project has no file yet, so Yes goes through Save As. Cancel there leaves no file at
// DefaultProjectPath and keeps the program. The second try's queued path is saved and the program
// exits.
TEST_F(NoWorkLost, YesOnANeverSavedProjectSavesThroughSaveAs)
{
    grid->SetCellText(2, 2, "1.25");
    const QString path = TempDir() + "/kept.vqr";
    Dialogs().ClearShown();
    Dialogs().Queue("Yes");
    Dialogs().Queue("Cancel"); // the Save As dialog: nothing saved, the program stays
    EXPECT_FALSE(Exit());
    EXPECT_FALSE(QFile::exists(DefaultProjectPath()));

    Dialogs().Queue("Yes");
    Dialogs().Queue(path);
    EXPECT_TRUE(Exit());
    EXPECT_TRUE(QFile::exists(path));
}

// Save As, and later Open on a fresh window, both leave the project counted as saved, so Exit asks
// nothing. The reopened cell proves the file held the edit.
TEST_F(NoWorkLost, ASavedOrOpenedProjectIsNotAskedAbout)
{
    grid->SetCellText(2, 2, "1.25");
    const QString path = TempDir() + "/p.vqr";
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    Dialogs().ClearShown();
    EXPECT_TRUE(Exit());
    EXPECT_EQ(Questions(), 0);

    SetUp();
    Dialogs().Queue(path);
    mnuFileOpen_Click();
    EXPECT_EQ(grid->CellText(2, 2), "1.25");
    Dialogs().ClearShown();
    EXPECT_TRUE(Exit());
    EXPECT_EQ(Questions(), 0);
}

// A save onto a full disk: Exit, "Save the changes?", Yes: one box says
// why, the file stays as it was, the program stays open, the project is
// still unsaved (Exit asks again, Save As keeps the old path); with room,
// Yes saves and the program closes.
TEST_F(NoWorkLost, ASaveOnExitOntoAFullDiskKeepsTheFileAndTheProgram)
{
    // A small file system of 256 << 10 bytes, filled before the edit, so the next save fails with
    // ENOSPC, as the expected message shows.
    VQ_SMALL_FILE_SYSTEM(fs, 256 << 10);
    const QString path = fs.Path() + "/project.vqr";
    FillSampleWorksheet(*grid);
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    ASSERT_FALSE(ProjectChangedSinceSaved());
    // The saved bytes are kept so the test can show that the failed save left the file byte for
    // byte as it was.
    const QByteArray saved = FileBytes(path);
    ASSERT_TRUE(fs.Fill(0));
    grid->SetCellText(3, 3, "CHANGED");
    // %1 is left open and filled with each target path below.
    const QString failed = "Cancelled file save\nThe file %1 could not be saved: " + qt_error_string(ENOSPC);

    Dialogs().ClearShown();
    Dialogs().Queue("Yes");
    EXPECT_FALSE(Exit());
    EXPECT_EQ(Dialogs().Messages(),
              (QStringList{"The project has changed since it was last saved. Save the changes?", failed.arg(path)}));
    EXPECT_TRUE(Forms::IsLoaded("frmMain"));
    EXPECT_TRUE(FileBytes(path) == saved) << "the file changed";
    EXPECT_TRUE(ProjectChangedSinceSaved());

    Dialogs().ClearShown();
    // Save As onto another file also fails. projectPath keeps the old path and the project stays
    // unsaved.
    Dialogs().Queue(fs.Path() + "/other.vqr");
    mnuFileSaveAs_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList{failed.arg(fs.Path() + "/other.vqr")});
    EXPECT_EQ(State().projectPath, path);
    EXPECT_TRUE(ProjectChangedSinceSaved());

    // Removing every other file frees room. Yes then saves, and the question is the only message
    // shown.
    fs.RemoveAllBut({"project.vqr"});
    Dialogs().ClearShown();
    Dialogs().Queue("Yes");
    EXPECT_TRUE(Exit());
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(Dialogs().Messages().size(), 1);
    // A fresh window opens the file to show that CHANGED was written.
    SetUp();
    Dialogs().Queue(path);
    mnuFileOpen_Click();
    EXPECT_EQ(grid->CellText(3, 3), "CHANGED");
}

TEST_F(NoWorkLost, TheNamesRowStaysGreyTextAfterEveryLoad)
{
    const QString path = TempDir() + "/names.vqr";
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    const struct {
        const char* what;
        std::function<void()> load;
    } steps[] = {
        {"duplicate demonstration set", [] { Dialogs().Queue("Yes"); LoadDemoXYDuplicate(); }},
        {"single demonstration set", [] { Dialogs().Queue("Yes"); LoadDemoXYSingle(); }},
        {"reference interval set", [] { Dialogs().Queue("Yes"); LoadDemoReferenceInterval(); }},
        {"New", [] { Dialogs().Queue("Yes"); mnuFileNew_Click(); }},
        {"Open", [path] { Dialogs().Queue("Yes"); Dialogs().Queue(path); mnuFileOpen_Click(); }},
        {"Clear", [] { ClearWorksheet(); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.load();
        // Row 1 is the names row. These columns must stay grey text cells after each step,
        // including Clear, which asks nothing.
        for (int col : {1, 2, 3, 4, 5, 6, 12}) {
            EXPECT_EQ(grid->CellBackColor(col, 1), QColor(0xC0, 0xC0, 0xC0)) << "column " << col;
            EXPECT_EQ(grid->CellTypeAt(col, 1), kCellText) << "column " << col;
        }
    }
}

TEST_F(NoWorkLost, TheWorksheetFollowsTheMainWindow)
{
    // Window state 0 lets resize take effect, and processEvents lets the layout run before
    // geometry is read. The grid keeps its corner and grows by the window's growth: 1400-900=500
    // wide, 950-700=250 high.
    main->SetWindowState(0);
    main->resize(900, 700);
    QApplication::processEvents();
    const QRect small = grid->geometry();
    main->resize(1400, 950);
    QApplication::processEvents();
    EXPECT_EQ(grid->geometry().topLeft(), small.topLeft());
    EXPECT_EQ(grid->width(), small.width() + 500);
    EXPECT_EQ(grid->height(), small.height() + 250);
    // The title frame below the worksheet stays below it and in the window.
    auto* frame = main->findChild<QWidget*>("Frame1");
    EXPECT_GT(frame->y(), grid->geometry().bottom());
    EXPECT_LE(frame->geometry().bottom(), main->centralWidget()->height());
    // ClippedControls names any control cut off by the window, so the join shows which ones
    // failed.
    EXPECT_TRUE(ClippedControls(main).isEmpty()) << ClippedControls(main).join(' ').toStdString();
}

TEST_F(NoWorkLost, AResultsGridFollowsItsWindow)
{
    // The results window is loaded directly. Its grid must grow by exactly the window's growth:
    // 1500-700=800 and 950-600=350.
    VbForm* results = Forms::Load("ZelmarF1s"); // on an empty worksheet: the run stops
    ASSERT_NE(results, nullptr);
    results->Show();
    results->SetWindowState(0);
    results->resize(700, 600);
    QApplication::processEvents();
    auto* resultsGrid = results->findChild<VaSpread*>("vaSpread1");
    ASSERT_NE(resultsGrid, nullptr);
    const QRect small = resultsGrid->geometry();
    results->resize(1500, 950);
    QApplication::processEvents();
    EXPECT_EQ(resultsGrid->geometry().topLeft(), small.topLeft());
    EXPECT_EQ(resultsGrid->width(), small.width() + 800);
    EXPECT_EQ(resultsGrid->height(), small.height() + 350);
    // right()+1 is the grid's right edge. Adding x makes the right margin equal the left one; for
    // example, x=12 leaves 12 px to the central widget's edge.
    EXPECT_EQ(resultsGrid->geometry().right() + 1 + resultsGrid->x(), results->centralWidget()->width());
}

TEST_F(NoWorkLost, TheSplashTakesNoFocusAndHasNoFrame)
{
    // The splash must not take focus or activate when shown, so keyboard input stays with the main
    // window.
    VbForm* splash = Forms::Load("ZlstartF");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    EXPECT_EQ(splash->windowType(), Qt::SplashScreen);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));
    Forms::Unload(splash);
}

TEST_F(NoWorkLost, ClosingTheMainWindowClosesTheHelpWindow)
{
    ASSERT_TRUE(ShowHelp(kAppHelpFile, kHelpContents));
    // Both existence and visibility are checked, so after Exit the help window counts as gone
    // whether it was destroyed or only hidden.
    ASSERT_TRUE(HelpViewer::Instance(false) && HelpViewer::Instance(false)->isVisible());
    EXPECT_TRUE(Exit());
    EXPECT_FALSE(HelpViewer::Instance(false) && HelpViewer::Instance(false)->isVisible());
}

} // namespace
} // namespace vq::test
