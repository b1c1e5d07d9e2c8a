// The project commands: New, Open, Save and Save As with their dialogs,
// questions, messages, captions and the Save item; project files keep every
// worksheet cell, the title and the note; failures keep what the user has.
#include "app/AppState.h"
#include "TestPaths.h"
#include "app/MainCommands.h"
#include "app/ProjectFiles.h"
#include "app/WorksheetTestSupport.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/KeptCopyTestSupport.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"
#include "windows/ProjectFields.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace vq {
namespace {

using test::Dialogs;

const QString kProjectQuestion = QStringLiteral("Notice that existing project data and results are lost, Still proceed?");
const QString kMainMenu = QStringLiteral("  Vorqel5  Main Menu    ");
const QString kMainWindow = QStringLiteral("  Vorqel5  Main Window    ");

using ProjectFiles = test::MainWindowTest;

// Numbers, texts, empty cells, the title and an empty (or a filled) note
// come back identical; the last data row is not taken for the note.
TEST_F(ProjectFiles, SaveAndOpenGiveBackTheSameProject)
{
    for (const QString& note : {QString(), QStringLiteral("first run")}) {
        SCOPED_TRACE(note.toStdString());
        SetUp();
        test::FillSampleWorksheet(*grid);
        SetTitle(QStringLiteral("Lab A"));
        State().projectNote = note;
        const test::CellMap before = test::Snapshot(*grid);
        const int rows = grid->DataRowCnt();

        const QString path = test::TempDir() + "/lab.vqr";
        Dialogs().Queue(path);
        mnuFileSaveAs_Click();
        EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
        EXPECT_EQ(State().projectPath, path);
        test::ExpectSameCells(before, test::Snapshot(*grid)); // saving writes no cell

        Dialogs().Queue(QStringLiteral("Yes"));
        mnuFileNew_Click();
        EXPECT_EQ(grid->DataRowCnt(), 0);

        Dialogs().ClearShown();
        Dialogs().Queue(path);
        mnuFileOpen_Click();
        EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
        ASSERT_EQ(Dialogs().Shown().size(), 1u);
        EXPECT_EQ(Dialogs().Shown()[0].kind, QStringLiteral("open"));
        EXPECT_EQ(Dialogs().Shown()[0].title, QStringLiteral("Open"));
        EXPECT_EQ(Dialogs().Shown()[0].text, QStringLiteral("Vorqel project file (*.vqr)|*.vqr")); // the filter
        test::ExpectSameCells(before, test::Snapshot(*grid));
        EXPECT_EQ(grid->DataRowCnt(), rows);
        EXPECT_EQ(grid->CellValue(1, 26).toDouble(), 99.875);
        const test::ProjectView p = test::CurrentProject();
        EXPECT_EQ(p.title, QStringLiteral("Lab A"));
        EXPECT_EQ(p.titleBox, QStringLiteral("Lab A"));
        EXPECT_EQ(p.note, note);
        EXPECT_EQ(p.path, path);
        EXPECT_EQ(p.caption, kMainWindow + "Lab A");
        EXPECT_EQ(grid->CellBackColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
    }
}

// A results file written before figures kept their form (version 1: OLS
// on data in a unit 1e-9, SDyx 1.2005E-09 in its window) opens with its
// figures in the form they choose by themselves, never as 0, each its own
// whatever the figures beside it; the same cells in a project file show as
// the worksheet shows them.
TEST_F(ProjectFiles, OlderResultsFileShowsItsFiguresDigits)
{
    const char* cells = R"("cells": [
[1,17,"s","  SDyx"],
[2,17,"d","1.2004758e-09",{"type":13,"decimals":4}],
[2,18,"d","0.99626",{"type":13,"decimals":4}],
[2,19,"d","0",{"type":13,"decimals":4}]
]
}
)";
    // Each figure its own form, as in a run: 0.99626 below 1.2005E-09 in
    // the results file shows "0.9963".
    const struct {
        const char* fields;
        const char* sdyx;
        const char* below;
    } cases[] = {
        {R"({"projectNote":"Results","projectTitle":"Results"})", "1.2005E-09", "0.9963"},
        {R"({"projectNote":"","projectTitle":"Lab A"})", "0.0000", "0.9963"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        SetUp();
        const QString path = test::TempDir() + "/older.vqr";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(R"({
"format": "Vorqel grid",
"version": 1,
"maxCols": 500,
"maxRows": 10000,
"extra": )") + c.fields + ",\n\"sheet\": {},\n\"columns\": [],\n\"rows\": [],\n\"colWidths\": [],\n\"rowHeights\": [],\n" + cells);
        file.close();
        Dialogs().Queue(path);
        mnuFileOpen_Click();
        EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
        EXPECT_EQ(grid->CellText(2, 17).toStdString(), c.sdyx);
        EXPECT_EQ(grid->CellText(2, 18).toStdString(), c.below);
        EXPECT_EQ(grid->CellText(2, 19).toStdString(), "0.0000");
    }
}

// An empty worksheet with a title and a note: both come back and no cell
// appears.
TEST_F(ProjectFiles, EmptyWorksheetKeepsTitleAndNote)
{
    SetTitle(QStringLiteral("Empty study"));
    State().projectNote = QStringLiteral("nothing measured yet");
    const QString path = test::TempDir() + "/empty.vqr";
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    mnuFileNew_Click(); // empty worksheet: no question
    EXPECT_FALSE(Dialogs().Messages().contains(kProjectQuestion));
    Dialogs().Queue(path);
    mnuFileOpen_Click();
    EXPECT_EQ(grid->DataRowCnt(), 0);
    EXPECT_EQ(State().projectTitle, QStringLiteral("Empty study"));
    EXPECT_EQ(State().projectNote, QStringLiteral("nothing measured yet"));
}

TEST_F(ProjectFiles, SaveAsDialogAndExtension)
{
    SetTitle(QStringLiteral("Study B"));
    const QString dir = test::TempDir();
    Dialogs().Queue(dir + "/study");
    mnuFileSaveAs_Click();
    ASSERT_FALSE(Dialogs().Shown().empty());
    const ShownBox& box = Dialogs().Shown().front();
    EXPECT_EQ(box.kind, QStringLiteral("save"));
    EXPECT_EQ(box.title, QStringLiteral("Vorqel  Project file"));
    EXPECT_EQ(box.text, QStringLiteral("Vorqel Project File (.vqr)|*.vqr")); // the filter
    EXPECT_TRUE(QFile::exists(dir + "/study.vqr"));
    EXPECT_EQ(State().projectPath, dir + "/study.vqr");
}

TEST_F(ProjectFiles, SaveItemAndDefaultPath)
{
    EXPECT_TRUE(test::CurrentProject().saveEnabled);
    // Save on a project that was never saved asks for a file name: nothing
    // is written under the default name into the program's data folder,
    // where the Open dialog would not show it.
    QFile::remove(DefaultProjectPath());
    Dialogs().ClearShown();
    mnuFileSave_Click(); // the dialog is cancelled
    ASSERT_FALSE(Dialogs().Shown().empty());
    EXPECT_EQ(Dialogs().Shown().front().kind, QStringLiteral("save"));
    EXPECT_EQ(Dialogs().Shown().front().title, QStringLiteral("Vorqel  Project file"));
    EXPECT_FALSE(QFile::exists(DefaultProjectPath()));
    EXPECT_EQ(State().projectPath, DefaultProjectPath());

    const QString first = test::TempDir() + "/first.vqr";
    Dialogs().Queue(first);
    mnuFileSave_Click();
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(State().projectPath, first);
    // Saved once, Save writes the project's own file without asking.
    Dialogs().ClearShown();
    mnuFileSave_Click();
    EXPECT_TRUE(Dialogs().Shown().empty());

    mnuFileNew_Click();
    EXPECT_FALSE(test::CurrentProject().saveEnabled);
    EXPECT_EQ(test::CurrentProject().caption, kMainMenu + "Project 1 ");
    EXPECT_EQ(State().projectTitle, QStringLiteral("Project 1 "));

    const QString path = test::TempDir() + "/p.vqr";
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    EXPECT_TRUE(test::CurrentProject().saveEnabled);

    mnuFileNew_Click();
    EXPECT_FALSE(test::CurrentProject().saveEnabled);
    Dialogs().Queue(path);
    mnuFileOpen_Click(); // the project now has its file: Save is there again
    EXPECT_TRUE(test::CurrentProject().saveEnabled);
    EXPECT_EQ(State().projectPath, path);
}

// The copy of a project's old content that a stopped save kept, opened by
// its name: the worksheet gets that content, a box says what it is, and
// the project has no file of its own (Save asks for one), so that nothing
// is saved into the copy.
TEST_F(ProjectFiles, AKeptCopyOpensAsTheProjectItKept)
{
    const test::TornProject p("kept-copy-opened");
    Dialogs().ClearShown();
    Dialogs().Queue(p.copy);
    mnuFileOpen_Click();
    EXPECT_EQ(Dialogs().Messages(),
              QStringList{QStringLiteral("%1 is the copy of a project's content from before a save that was stopped "
                                         "before it ended.\nWhat was opened is that content; Save As keeps it as a "
                                         "project.")
                              .arg(p.copy)});
    EXPECT_EQ(grid->CellText(1, 1), QStringLiteral("value 00001-001 xx"));
    EXPECT_EQ(grid->CellText(4, 120), QStringLiteral("value 00120-004 xx"));
    EXPECT_EQ(State().projectPath, DefaultProjectPath());
    // File > Save, as the user reaches it: the menu item.
    auto* save = qobject_cast<QAction*>(main->Control(QStringLiteral("mnuFileSave")));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isEnabled());
    Dialogs().ClearShown();
    save->trigger(); // the dialog is cancelled
    ASSERT_FALSE(Dialogs().Shown().empty());
    EXPECT_EQ(Dialogs().Shown().front().kind, QStringLiteral("save"));
    EXPECT_EQ(test::FileBytes(p.copy), p.kept);
    // A file chosen: the content goes there, and the copy stays as it was.
    grid->SetCellText(3, 1, QStringLiteral("checked"));
    const QString chosen = test::TempDir() + "/kept-copy-saved.vqr";
    QFile::remove(chosen);
    Dialogs().ClearShown();
    Dialogs().Queue(chosen);
    save->trigger();
    EXPECT_EQ(Dialogs().Messages(), QStringList());
    EXPECT_EQ(State().projectPath, chosen);
    EXPECT_TRUE(test::FileBytes(chosen).contains("\"checked\""));
    EXPECT_EQ(test::FileBytes(p.copy), p.kept);
}

// No to the question, Cancel in the dialog, or a file that cannot be read:
// worksheet, title, note, path and caption stay as they were.
TEST_F(ProjectFiles, OpenThatDoesNotHappenChangesNothing)
{
    const QString dir = test::TempDir();
    QFile bad(dir + "/bad.vqr");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"format\": \"Vorqel grid\", \"cells\": [1, 2");
    bad.close();

    struct Case {
        const char* what;
        QStringList answers;
        QStringList messages;
    };
    const Case cases[] = {
        {"No to the question", {"No"}, {kProjectQuestion}},
        {"cancelled dialog", {"Yes", ""}, {kProjectQuestion}},
        {"damaged file", {"Yes", dir + "/bad.vqr"}, {kProjectQuestion, "Error"}},
        {"missing file", {"Yes", dir + "/missing.vqr"}, {kProjectQuestion, "Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCommandChangesNothing(dir + "/current.vqr", c.answers, mnuFileOpen_Click);
        QStringList firstLines;
        for (const QString& m : Dialogs().Messages())
            firstLines << m.section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(firstLines, c.messages);
    }
}

TEST_F(ProjectFiles, NewAnsweredNoChangesNothing)
{
    test::FillSampleWorksheet(*grid);
    SetTitle(QStringLiteral("Keep"));
    const test::CellMap before = test::Snapshot(*grid);
    const test::ProjectView project = test::CurrentProject();
    Dialogs().Queue(QStringLiteral("No"));
    mnuFileNew_Click();
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_EQ(Dialogs().Shown()[0].text, kProjectQuestion);
    EXPECT_EQ(Dialogs().Shown()[0].style, 4 + 16); // Yes/No, critical
    test::ExpectSameCells(before, test::Snapshot(*grid));
    EXPECT_TRUE(test::CurrentProject() == project);
}

TEST_F(ProjectFiles, CancelledSaveAsIsReported)
{
    const QString path = State().projectPath;
    Dialogs().Queue(QString());
    mnuFileSaveAs_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList{QStringLiteral("Cancelled file save")});
    EXPECT_EQ(State().projectPath, path);
}

// A folder that cannot be written: the failure is reported, the old file,
// the path and the worksheet stay.
TEST_F(ProjectFiles, SaveIntoReadOnlyFolderFailsAndLosesNothing)
{
    const QString dir = test::TempDir();
    const QString path = dir + "/old.vqr";
    test::FillSampleWorksheet(*grid);
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray oldFile = test::FileBytes(path);

    grid->SetCellValue(6, 2, QVariant(7.5));
    const test::CellMap before = test::Snapshot(*grid);
    if (!test::MakeFolderReadOnly(dir))
        GTEST_SKIP() << "no way to make a folder read-only here";
    Dialogs().ClearShown();
    mnuFileSave_Click();
    const QStringList saveMessages = Dialogs().Messages();
    Dialogs().ClearShown();
    Dialogs().Queue(dir + "/new.vqr");
    mnuFileSaveAs_Click();
    const QStringList saveAsMessages = Dialogs().Messages();
    test::MakeFolderWritable(dir);

    // The failure, the folder named, then the system's reason
    // ("Permission denied", or "Operation not permitted" where the folder
    // was made immutable).
    for (const QStringList& messages : {saveMessages, saveAsMessages}) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cancelled file save\n")));
        EXPECT_TRUE(messages[0].contains(QRegularExpression(
            QStringLiteral("could not be saved: the folder %1 cannot be written: (Permission denied|"
                           "Operation not permitted)$")
                .arg(QRegularExpression::escape(dir)))))
            << messages[0].toStdString();
    }
    EXPECT_EQ(test::FileBytes(path), oldFile);
    EXPECT_FALSE(QFile::exists(dir + "/new.vqr"));
    EXPECT_EQ(State().projectPath, path);
    test::ExpectSameCells(before, test::Snapshot(*grid));
}

// A refused file: "Error", then what the reader found, and nothing changes;
// a device or a pipe is refused at once.
TEST_F(ProjectFiles, RefusedFileSaysWhy)
{
    const QString dir = test::TempDir();
    const QString fifo = dir + "/pipe.vqr";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* what;
        QString path;
        QString reason;
    } cases[] = {
        {"a bad number", QStringLiteral(VORQEL_TEST_DATA "/import/bad_number.vqr"),
         QStringLiteral("cell (2, 3): bad number")},
        {"the endless device", QStringLiteral("/dev/zero"), QStringLiteral("no regular file")},
        {"a pipe", fifo, QStringLiteral("no regular file")},
        {"a title longer than the title box holds", QStringLiteral(VORQEL_TEST_DATA "/import/title_40000.vqr"),
         QStringLiteral("title_40000.vqr was not loaded. The project title is 40000 characters long, longer than "
                        "the 32767 characters the title box holds.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCommandChangesNothing(dir + "/current.vqr", {"Yes", c.path}, mnuFileOpen_Click);
        const QStringList m = Dialogs().Messages();
        ASSERT_EQ(m.size(), 2);
        EXPECT_TRUE(m[1].startsWith(QStringLiteral("Error\n"))) << m[1].toStdString();
        EXPECT_TRUE(m[1].contains(c.reason)) << m[1].toStdString();
    }
}

// A title as long as the title box holds comes back whole, and is saved
// whole.
TEST_F(ProjectFiles, TitleAsLongAsTheBoxHoldsIsKeptWhole)
{
    const QString dir = test::TempDir();
    const QString title(32767, QLatin1Char('T'));
    VaSpread source;
    source.SetCellValue(1, 1, QVariant(QStringLiteral("Name")));
    ASSERT_TRUE(source.GridSaveFile(dir + "/long-title.vqr",
                                    QVariantMap{{ProjectTitleField(), title}, {ProjectNoteField(), QStringLiteral("n")}}));
    Dialogs().Queue(dir + "/long-title.vqr");
    mnuFileOpen_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(State().projectTitle, title);
    Dialogs().Queue(dir + "/again.vqr");
    mnuFileSaveAs_Click();
    QVariantMap fields;
    VaSpread back;
    ASSERT_TRUE(back.GridLoadFile(dir + "/again.vqr", &fields));
    EXPECT_EQ(fields.value(ProjectTitleField()).toString(), title);
}

// A save that fails is no cancelled save: the system's reason follows.
TEST_F(ProjectFiles, FailedSaveSaysWhy)
{
    const QString dir = test::TempDir();
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("folder.vqr")));
    test::FillSampleWorksheet(*grid);
    const struct {
        const char* what;
        QString path;
        QString reason;
    } cases[] = {
        {"a folder chosen as the file", dir + "/folder.vqr", QStringLiteral("it is a folder")},
        {"a path under /proc", QStringLiteral("/proc/vorqel.vqr"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialogs().ClearShown();
        Dialogs().Queue(c.path);
        mnuFileSaveAs_Click();
        const QStringList m = Dialogs().Messages();
        ASSERT_EQ(m.size(), 1);
        const QStringList lines = m[0].split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << m[0].toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Cancelled file save"));
        EXPECT_TRUE(lines[1].contains(c.reason)) << m[0].toStdString();
        EXPECT_NE(State().projectPath, c.path);
    }
}

// Written by another program (a second Vorqel on the same project, say)
// since this one opened or saved it: Save asks before it replaces that
// file. Cancel saves nothing; No saves under another name; Yes replaces it.
// A file this program wrote or read last is saved over without a word.
TEST_F(ProjectFiles, SaveAsksBeforeItReplacesAFileChangedOnDisk)
{
    const QString dir = test::TempDir() + "/changed";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/shared.vqr";
    const QString elsewhere = dir + "/mine.vqr";
    const QByteArray theirs = R"({"format":"Vorqel grid","version":1,"cells":[[1,1,"s","THEIRS"]]})";
    const auto savedByAnother = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(theirs);
    };
    const QString question = QStringLiteral(
        "The project file %1 has changed on disk since it was opened or saved here. Replace it?\n"
        "Yes replaces it, No saves the project under another name, Cancel does not save.");
    test::FillSampleWorksheet(*grid);
    Dialogs().Queue(path);
    mnuFileSaveAs_Click();
    grid->SetCellValue(6, 2, QVariant(7.5));
    mnuFileSave_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();

    savedByAnother(path);
    Dialogs().ClearShown();
    Dialogs().Queue(QStringLiteral("Cancel"));
    mnuFileSave_Click();
    EXPECT_EQ(Dialogs().Messages(), (QStringList{question.arg("shared.vqr"), QStringLiteral("Cancelled file save")}));
    // Return takes Cancel, which loses nothing.
    EXPECT_EQ(Dialogs().Shown()[0].style, vbYesNoCancel + vbExclamation + vbDefaultButton3);
    EXPECT_EQ(test::FileBytes(path), theirs);

    Dialogs().ClearShown();
    Dialogs().Queue(QStringLiteral("No"));
    Dialogs().Queue(elsewhere);
    mnuFileSave_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList{question.arg("shared.vqr")});
    EXPECT_EQ(test::FileBytes(path), theirs);
    EXPECT_TRUE(test::FileBytes(elsewhere).contains("7.5"));
    EXPECT_EQ(State().projectPath, elsewhere);
    EXPECT_FALSE(ProjectChangedSinceSaved());

    // Save As onto the project's own file, changed meanwhile: asked too.
    savedByAnother(elsewhere);
    Dialogs().ClearShown();
    Dialogs().Queue(elsewhere);
    Dialogs().Queue(QStringLiteral("Yes"));
    mnuFileSaveAs_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList{question.arg("mine.vqr")});
    EXPECT_TRUE(test::FileBytes(elsewhere).contains("7.5"));

    // Opened: what was read is what a save may replace.
    Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(path);
    mnuFileOpen_Click();
    grid->SetCellValue(6, 3, QVariant(8.5));
    Dialogs().ClearShown();
    mnuFileSave_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
    EXPECT_TRUE(test::FileBytes(path).contains("8.5"));
}

} // namespace
} // namespace vq
