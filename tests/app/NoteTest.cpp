// The project note window: what it shows, its Edit menu through the
// clipboard, storing the note, and the printed note page.
#include "app/AppState.h"
#include "app/ProjectNoteWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/print/PrintTarget.h"
#include "platform/print/PrintTestPdf.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QTest>
#include <QTextEdit>

#include <cerrno>

namespace vq {
namespace {

class NoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UnloadAllForms();
        test::Dialogs().ClearQueue();
        test::Dialogs().ClearShown();
        State().projectTitle = "Glucose study";
        State().projectPath = "/data/glucose.vqr";
        State().projectNote = "alpha line\nsecond line";
    }
    void TearDown() override
    {
        SetPrintToFile(QString());
        test::UnloadAllForms();
    }
    ProjectNoteWindow* Open()
    {
        auto* form = Forms::Get<ProjectNoteWindow>();
        form->Show();
        return form;
    }
    static QTextEdit* Note(ProjectNoteWindow* form) { return form->findChild<QTextEdit*>("Text3"); }
    // Selects characters [from, to) of the note.
    static void Select(ProjectNoteWindow* form, int from, int to)
    {
        QTextCursor c = Note(form)->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        Note(form)->setTextCursor(c);
    }
    static void Click(ProjectNoteWindow* form, const QString& item)
    {
        auto* action = qobject_cast<QAction*>(form->Control(item));
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    }
};

// Names longer than their boxes show their beginning, where a reader
// looks for them (a long path shows its folder first, not its end).
TEST_F(NoteTest, LongNamesShowTheirBeginning)
{
    State().projectTitle = "Demo XY Regression Project (single) of the laboratory's glucose method comparison";
    State().projectPath = "/home/lab/projects/2026/method-comparison/glucose/demo-xy-regression-single.vqr";
    ProjectNoteWindow* form = Open();
    QApplication::processEvents();
    for (const char* box : {"Text1", "Text2"}) {
        auto* edit = form->findChild<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr);
        // The cursor at the start: the box shows the text from there.
        EXPECT_EQ(edit->cursorPosition(), 0) << box;
    }
}

TEST_F(NoteTest, LoadShowsTitleFileAndNote)
{
    ProjectNoteWindow* form = Open();
    EXPECT_EQ(form->Caption(), "Note Page ");
    EXPECT_EQ(ControlText(form, "Text1"), "Glucose study");
    EXPECT_EQ(ControlText(form, "Text2"), "/data/glucose.vqr");
    EXPECT_EQ(Note(form)->toPlainText(), "alpha line\nsecond line");
    EXPECT_EQ(ControlText(form, "Label4"), "(Use manual line shift (press enter) to get a suitable printout)");
    // The menus by their design names.
    for (const char* item : {"mnuFile_0", "mnuFile_1", "mnuEdit_0", "mnuEdit_1", "mnuEdit_2", "mnuEdit_3"})
        EXPECT_NE(form->Control(item), nullptr) << item;
}

// The hint stands on one line, whole, above the note box and inside the
// window.
TEST_F(NoteTest, HintFitsOnOneLineAboveTheNote)
{
    ProjectNoteWindow* form = Open();
    auto* hint = form->findChild<QLabel*>("Label4");
    ASSERT_NE(hint, nullptr);
    const QRect place = hint->geometry();
    EXPECT_FALSE(hint->wordWrap());
    EXPECT_GE(place.width(), hint->fontMetrics().horizontalAdvance(hint->text()));
    EXPECT_GE(place.height(), hint->fontMetrics().height());
    EXPECT_LE(place.bottom(), Note(form)->geometry().top() - 1);
    EXPECT_LE(place.right(), form->centralWidget()->width() - 1);
}

TEST_F(NoteTest, EditMenuThroughTheClipboard)
{
    QClipboard* clipboard = QApplication::clipboard();
    ProjectNoteWindow* form = Open();

    // Copy: the selection goes to the clipboard, the note stays.
    Select(form, 0, 5);
    Click(form, "mnuEdit_1");
    EXPECT_EQ(clipboard->text(), "alpha");
    EXPECT_EQ(Note(form)->toPlainText(), "alpha line\nsecond line");

    // Cut: the selection goes to the clipboard and out of the note; a
    // selection over a line break keeps the break on the clipboard.
    Select(form, 6, 13);
    Click(form, "mnuEdit_0");
    EXPECT_EQ(clipboard->text(), "line\nse");
    EXPECT_EQ(Note(form)->toPlainText(), "alpha cond line");

    // Cut and Copy with nothing selected leave the clipboard as it was.
    clipboard->setText("kept");
    Select(form, 3, 3);
    Click(form, "mnuEdit_0");
    EXPECT_EQ(clipboard->text(), "kept");
    Click(form, "mnuEdit_1");
    EXPECT_EQ(clipboard->text(), "kept");
    EXPECT_EQ(Note(form)->toPlainText(), "alpha cond line");

    // Paste replaces the selection with the clipboard's text.
    Select(form, 6, 10);
    Click(form, "mnuEdit_2");
    EXPECT_EQ(Note(form)->toPlainText(), "alpha kept line");

    // Another index does nothing; Clear Text empties the note.
    form->mnuEdit_Click(7);
    EXPECT_EQ(Note(form)->toPlainText(), "alpha kept line");
    Click(form, "mnuEdit_3");
    EXPECT_EQ(Note(form)->toPlainText(), "");
    EXPECT_EQ(State().projectNote, "alpha line\nsecond line"); // not stored yet
}

TEST_F(NoteTest, SaveAndExitStoresTheNoteOnly)
{
    ProjectNoteWindow* form = Open();
    Note(form)->setPlainText("new note\nline 2");
    qobject_cast<QLineEdit*>(form->Control("Text1"))->setText("typed title");
    qobject_cast<QLineEdit*>(form->Control("Text2"))->setText("typed path");
    Click(form, "mnuFile_1");
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmNote"));
    EXPECT_EQ(State().projectNote, "new note\nline 2");
    EXPECT_EQ(State().projectTitle, "Glucose study");
    EXPECT_EQ(State().projectPath, "/data/glucose.vqr");

    // Reopened, it shows the stored note.
    form = Open();
    EXPECT_EQ(Note(form)->toPlainText(), "new note\nline 2");
}

TEST_F(NoteTest, ClosingOtherwiseKeepsTheOldNote)
{
    ProjectNoteWindow* form = Open();
    Note(form)->setPlainText("changed");
    test::Dialogs().Queue("No"); // the question: the change dropped
    form->close();
    EXPECT_EQ(test::Dialogs().Messages().size(), 1);
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmNote"));
    EXPECT_EQ(State().projectNote, "alpha line\nsecond line");
    form = Open();
    EXPECT_EQ(Note(form)->toPlainText(), "alpha line\nsecond line");
}

// The page opens with the focus in the note; the title and the file are
// shown, not edited (nothing typed there would be stored).
TEST_F(NoteTest, OpensInTheNoteWithTitleAndFileReadOnly)
{
    test::UnloadAllForms();
    Forms::Load("frmMain")->Show();
    // The project as the main window's load left it, then this one's.
    State().projectTitle = "Glucose study";
    State().projectPath = "/data/glucose.vqr";
    State().projectNote = "alpha line\nsecond line";
    ProjectNoteWindow* form = Open();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Note(form));
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(Note(form)->toPlainText(), "xalpha line\nsecond line");
    for (const char* box : {"Text1", "Text2"}) {
        auto* edit = qobject_cast<QLineEdit*>(form->Control(box));
        EXPECT_TRUE(edit->isReadOnly()) << box;
        EXPECT_EQ(edit->palette().color(QPalette::Base), form->palette().color(QPalette::Window)) << box;
        const QString shown = edit->text();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), shown) << box;
    }
    EXPECT_EQ(State().projectTitle, "Glucose study");
    EXPECT_EQ(State().projectPath, "/data/glucose.vqr");
}

// Esc and the close box ask before a changed note is lost, as Exit asks
// about a changed project: Yes stores it, No drops it, Cancel keeps the
// page open with the note as typed. An unchanged note (or one put back as
// it was) closes without a word.
TEST_F(NoteTest, ClosingAChangedNoteAsksToStoreDropOrStay)
{
    const QString question = "The note has changed since it was last stored. Store the changes?";
    const QString stored = "alpha line\nsecond line";
    enum class Route { kEscInNote, kEscInTitle, kCloseBox };
    struct Case {
        Route route;
        const char* typed; // nullptr: the note as shown
        const char* answer;
        bool asked;
        bool closed;
        const char* note; // the note stored afterwards
    };
    const Case cases[] = {
        {Route::kEscInNote, "new note", "Yes", true, true, "new note"},
        {Route::kEscInNote, "new note", "No", true, true, "alpha line\nsecond line"},
        {Route::kEscInNote, "new note", "Cancel", true, false, "alpha line\nsecond line"},
        {Route::kEscInTitle, "new note", "Yes", true, true, "new note"},
        {Route::kCloseBox, "new note", "Yes", true, true, "new note"},
        {Route::kCloseBox, "new note", "No", true, true, "alpha line\nsecond line"},
        {Route::kCloseBox, "new note", "Cancel", true, false, "alpha line\nsecond line"},
        {Route::kEscInNote, nullptr, nullptr, false, true, "alpha line\nsecond line"},
        {Route::kCloseBox, "alpha line\nsecond line", nullptr, false, true, "alpha line\nsecond line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("route ") + std::to_string(static_cast<int>(c.route)) + " "
                     + (c.typed ? c.typed : "(unchanged)") + " " + (c.answer ? c.answer : "-"));
        test::UnloadAllForms();
        test::Dialogs().ClearShown();
        State().projectNote = stored;
        ProjectNoteWindow* form = Open();
        if (c.typed)
            Note(form)->setPlainText(c.typed);
        if (c.answer)
            test::Dialogs().Queue(c.answer);
        switch (c.route) {
        case Route::kEscInNote: QTest::keyClick(Note(form), Qt::Key_Escape); break;
        case Route::kEscInTitle: QTest::keyClick(qobject_cast<QWidget*>(form->Control("Text1")), Qt::Key_Escape); break;
        case Route::kCloseBox: form->close(); break;
        }
        Forms::FlushDeletes();
        if (c.asked) {
            ASSERT_EQ(test::Dialogs().Shown().size(), 1u);
            const ShownBox& box = test::Dialogs().Shown().front();
            EXPECT_EQ(box.text, question);
            EXPECT_EQ(box.style, vbYesNoCancel + vbExclamation);
            EXPECT_EQ(box.answer, c.answer);
        } else {
            EXPECT_TRUE(test::Dialogs().Shown().empty());
        }
        EXPECT_EQ(test::Dialogs().Pending(), 0u);
        EXPECT_EQ(Forms::IsLoaded("frmNote"), !c.closed);
        EXPECT_EQ(State().projectNote, c.note);
        if (!c.closed) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(Note(form)->toPlainText(), c.typed);
        }
    }
    // A note stored (Save and Exit, or Yes) closes unasked afterwards.
    test::UnloadAllForms();
    test::Dialogs().ClearShown();
    ProjectNoteWindow* form = Open();
    Note(form)->setPlainText("kept");
    Click(form, "mnuFile_1");
    Forms::FlushDeletes();
    EXPECT_TRUE(test::Dialogs().Shown().empty());
    EXPECT_EQ(State().projectNote, "kept");
    form = Open();
    QTest::keyClick(Note(form), Qt::Key_Escape);
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmNote"));
    EXPECT_TRUE(test::Dialogs().Shown().empty());
}

TEST_F(NoteTest, AFurtherShowDoesNotRefill)
{
    ProjectNoteWindow* form = Open();
    Note(form)->setPlainText("being typed");
    State().projectNote = "elsewhere";
    ProjectNoteWindow* again = Open();
    EXPECT_EQ(again, form);
    EXPECT_EQ(Note(again)->toPlainText(), "being typed");
}

TEST_F(NoteTest, PrintsTheNotePage)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    const QString pdf = test::TempDir() + "/note.pdf";
    SetPrintToFile(pdf);
    ProjectNoteWindow* form = Open();
    test::Dialogs().Queue("2"); // two copies
    Click(form, "mnuFile_0");
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty()) << test::Dialogs().Messages().join("|").toStdString();
    ASSERT_EQ(test::PdfPages(pdf), 2); // two copies, not four
    const QStringList pages = test::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], pages[1]);
    // (pdftotext gives the title's two blanks as one.)
    EXPECT_TRUE(pages[0].contains(QRegularExpression(R"(Vorqel:\s+Project Notes)")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(R"(Project:\s+Glucose study)")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(R"(Project File:\s+/data/glucose.vqr)")));

    const test::PdfWords boxes = test::PdfWordBoxes(pdf);
    auto find = [&](const QString& word) -> const test::PdfWord* {
        for (const auto& w : boxes.words)
            if (w.page == 1 && w.text == word)
                return &w;
        return nullptr;
    };
    const auto* first = find("alpha");
    const auto* second = find("second");
    const auto* vorqel = find("Vorqel:");
    const auto* notes = find("Notes");
    ASSERT_TRUE(first && second && vorqel && notes) << test::PdfPageTexts(pdf).value(0).toStdString();
    const double cm = 72 / 2.54;
    // Each line of the note starts 1.5 cm in, the first 10 cm down; the
    // second line is below the first (breaks kept).
    EXPECT_NEAR(second->xMin, first->xMin, 0.05 * cm);
    EXPECT_GT(second->yMin, first->yMax - 1);
    EXPECT_GT(first->yMin, 10 * cm);
    EXPECT_LT(first->yMin, 13 * cm);
    // The title is centred to within the half centimetre its width is
    // rounded by.
    const double centre = (vorqel->xMin + notes->xMax) / 2;
    EXPECT_NEAR(centre, boxes.pageWidth / 2, 0.5 * cm);
    EXPECT_LT(vorqel->yMax, first->yMin);
}

TEST_F(NoteTest, EmptyNotePrintsTheHeaderOnly)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    State().projectNote.clear();
    const QString pdf = test::TempDir() + "/empty.pdf";
    SetPrintToFile(pdf);
    ProjectNoteWindow* form = Open();
    Click(form, "mnuFile_0");
    ASSERT_EQ(test::PdfPages(pdf), 1);
    const QStringList lines = test::PdfPageTexts(pdf).value(0).split('\n', Qt::SkipEmptyParts);
    QStringList words;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            words << l.trimmed();
    ASSERT_EQ(words.size(), 3);
    EXPECT_TRUE(words[0].contains(QRegularExpression(R"(^Vorqel:\s+Project Notes$)")));
}

// A PDF that cannot be written: the print error with the system's reason,
// and the note as it was.
TEST_F(NoteTest, AFailedPdfIsAPrintErrorWithTheReason)
{
    const QString pdf = test::TempDir() + "/no such folder/note.pdf";
    SetPrintToFile(pdf);
    ProjectNoteWindow* form = Open();
    Note(form)->setPlainText("unsaved");
    Click(form, "mnuFile_0");
    EXPECT_EQ(test::Dialogs().Messages(),
              QStringList{QStringLiteral("Print error\nThe file %1 could not be written: %2")
                              .arg(pdf, qt_error_string(ENOENT))});
    EXPECT_EQ(Note(form)->toPlainText(), "unsaved");
}

TEST_F(NoteTest, CancelledPrinterDialogIsAPrintError)
{
    const QString pdf = test::TempDir() + "/cancelled.pdf";
    SetPrintToFile(pdf);
    ProjectNoteWindow* form = Open();
    Note(form)->setPlainText("unsaved");
    test::Dialogs().Queue("Cancel");
    Click(form, "mnuFile_0");
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{"Print error"});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(Forms::IsLoaded("frmNote"));
    EXPECT_EQ(Note(form)->toPlainText(), "unsaved");
    EXPECT_EQ(State().projectNote, "alpha line\nsecond line");
}

} // namespace
} // namespace vq
