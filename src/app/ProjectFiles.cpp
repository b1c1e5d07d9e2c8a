#include "app/ProjectFiles.h"

#include "app/AppState.h"
#include "app/ProjectFileStamp.h"
#include "app/MainCommands.h"
#include "app/NamesRow.h"
#include "app/ProjectWindow.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Progress.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/ProgramFault.h"
#include "windows/ResultsFile.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QVariantMap>
#include <exception>

namespace vq {

namespace {

// The main window's worksheet (the window loaded on first use).
VaSpread* ProjectWorksheet()
{
    ProjectWindow* main = ProjectWindow::Load();
    return main ? main->Grid() : nullptr;
}

void SetSaveItemEnabled(bool enabled)
{
    if (ProjectWindow* main = ProjectWindow::Load())
        main->EnableSave(enabled);
}

// Saves the worksheet with the project's title and note to `path`, where
// `check` lets it (SaveCheck). The title and note travel as fields of the
// file, so no worksheet cell is written for them. A save that takes long
// shows its progress; Cancel there leaves the file as it was (false with no
// reason).
bool SaveProjectTo(const QString& path, QString* error, SaveCheck& check)
{
    VaSpread* grid = ProjectWorksheet();
    if (!grid)
        return false;
    QVariantMap fields;
    fields.insert(ProjectTitleField(), State().projectTitle);
    fields.insert(ProjectNoteField(), State().projectNote);
    ProgressScope progress(AppTitle(), QStringLiteral("Saving the project %1...").arg(QFileInfo(path).fileName()));
    if (!grid->GridSaveFile(path, fields, error, &progress, &check))
        return false;
    RememberProjectFile(path, check.written);
    // A copy of a stopped save that was found beside the file and left or
    // set aside.
    if (!check.note.isEmpty())
        MsgBox(check.note, vbInformation);
    return true;
}

enum class ChangedFileAnswer { Replace, SaveElsewhere, Cancel };

// Where something else was written to the project's file since this
// program read or wrote it (another program, or another Vorqel on the same
// project): whether to replace it, to save under another name, or not to
// save. Return takes Cancel, which loses nothing; so does Escape.
ChangedFileAnswer AskAboutChangedFile(const QString& path)
{
    const int answer =
        MsgBox(WithReason(QStringLiteral("The project file %1 has changed on disk since it was opened or saved here. "
                                         "Replace it?")
                              .arg(QFileInfo(path).fileName()),
                          QStringLiteral("Yes replaces it, No saves the project under another name, Cancel does not "
                                         "save.")),
               vbYesNoCancel + vbExclamation + vbDefaultButton3);
    return answer == vbYes ? ChangedFileAnswer::Replace
         : answer == vbNo  ? ChangedFileAnswer::SaveElsewhere
                           : ChangedFileAnswer::Cancel;
}

enum class SaveOutcome { Saved, SaveElsewhere, Cancelled, Failed };

// Saves the project to `path`. Where that is the project's own file and
// something else was written there since this program read or wrote it,
// the user is asked first; the file is looked at again just before it is
// replaced, under its lock, and the user asked again where it changed
// while the project was written. Yes replaces the file as it was when it
// was asked about. A failure has shown its box.
SaveOutcome SaveOver(const QString& path)
{
    FileStamp expected = RememberedProjectFile(path);
    bool changedWhileSaved = false;
    for (;;) {
        // (A file found as it was, its content read to tell, is not read
        // again under the save's lock.)
        if (changedWhileSaved || FileChangedSince(path, expected, &expected)) {
            switch (AskAboutChangedFile(path)) {
            case ChangedFileAnswer::Replace: expected = FileStamp::OfPath(path); break;
            case ChangedFileAnswer::SaveElsewhere: return SaveOutcome::SaveElsewhere;
            case ChangedFileAnswer::Cancel: return SaveOutcome::Cancelled;
            }
        }
        SaveCheck check;
        check.expected = expected;
        QString why;
        if (SaveProjectTo(path, &why, check))
            return SaveOutcome::Saved;
        if (!check.changed) {
            MsgBox(WithReason(QStringLiteral("Cancelled file save"), why));
            return SaveOutcome::Failed;
        }
        changedWhileSaved = true;
    }
}

// A title longer than the title box holds would be cut there without a
// word, and saved cut: such a file is refused, as one with a cell text
// longer than a cell holds is.
QString TitleTooLong(const QVariantMap& fields)
{
    const QString title = fields.value(ProjectTitleField()).toString();
    ProjectWindow* main = ProjectWindow::Load();
    const int most = main ? main->TitleCapacity() : kGridMaxTextLength;
    if (title.size() <= most)
        return QString();
    return QStringLiteral("The project title is %1 characters long, longer than the %2 characters the title box "
                          "holds.")
        .arg(title.size())
        .arg(most);
}

QByteArray& SavedFingerprint()
{
    static QByteArray print;
    return print;
}

// Sixteen bytes that change with anything of the project the user would
// not want to lose: title, note, and the worksheet's cells and attributes
// (a value to its last bit: 2.04 typed over 2 in a column of one decimal
// shows "2.0" either way).
QByteArray ProjectFingerprint()
{
    const AppState& s = State();
    QByteArray print = s.projectTitle.toUtf8() + '\x1f' + s.projectNote.toUtf8() + '\x1f';
    ProjectWindow* main = ProjectWindow::Find();
    if (VaSpread* grid = main ? main->Grid() : nullptr)
        print += grid->Store().Fingerprint();
    return print;
}

// Save As: true when the project was written to the chosen file.
bool SaveProjectAs()
{
    const QString cancelled = QStringLiteral("Cancelled file save");
    try {
        FileDialogOptions options;
        options.title = QStringLiteral("Vorqel  Project file");
        options.filter = QStringLiteral("Vorqel Project File (.vqr)|*.vqr");
        options.defaultExt = QStringLiteral("vqr");
        options.fileName = State().projectTitle;
        QString name;
        for (;;) {
            name = ShowSaveDialog(options);
            if (name.isEmpty()) {
                MsgBox(cancelled);
                return false;
            }
            name = WithExtension(name, QStringLiteral("vqr"));
            // The project's own file, changed on disk meanwhile: asked
            // about, and another name chosen on No.
            const SaveOutcome outcome = SaveOver(name);
            if (outcome == SaveOutcome::Saved)
                break;
            if (outcome == SaveOutcome::Cancelled)
                MsgBox(cancelled);
            if (outcome != SaveOutcome::SaveElsewhere)
                return false;
        }
        State().projectPath = name;
        SetSaveItemEnabled(true);
        RememberProjectAsSaved();
        return true;
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(cancelled);
        return false;
    }
}

// Save: the project's own file, or Save As when it has none yet.
bool SaveProject()
{
    if (!ProjectHasFile())
        return SaveProjectAs();
    SaveOutcome outcome = SaveOutcome::Failed;
    try {
        outcome = SaveOver(State().projectPath);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Cancelled file save"));
        return false;
    }
    switch (outcome) {
    case SaveOutcome::Saved: RememberProjectAsSaved(); return true;
    case SaveOutcome::SaveElsewhere: return SaveProjectAs();
    case SaveOutcome::Cancelled: MsgBox(QStringLiteral("Cancelled file save")); return false;
    case SaveOutcome::Failed: break;
    }
    return false;
}

} // namespace

QString DefaultProjectPath() { return App::DataPath() + QStringLiteral("/Project 1"); }

void RememberProjectAsSaved() { SavedFingerprint() = ProjectFingerprint(); }

bool ProjectChangedSinceSaved() { return ProjectFingerprint() != SavedFingerprint(); }

bool ProjectHasFile() { return State().projectPath != DefaultProjectPath() && !State().projectPath.isEmpty(); }

bool AskToSaveChanges()
{
    if (!ProjectChangedSinceSaved())
        return true;
    switch (MsgBox(QStringLiteral("The project has changed since it was last saved. Save the changes?"),
                   vbYesNoCancel + vbExclamation)) {
    case vbYes: return SaveProject();
    case vbNo: return true;
    default: return false;
    }
}

QString ConfirmAndChooseFile(const QString& filter)
{
    if (!ConfirmDiscardWorksheet())
        return QString();
    FileDialogOptions options;
    options.title = QStringLiteral("Open");
    options.filter = filter;
    return ShowOpenDialog(options);
}


bool ConfirmDiscardWorksheet()
{
    VaSpread* grid = ProjectWorksheet();
    if (!grid || grid->DataRowCnt() <= 0)
        return true;
    return MsgBox(QStringLiteral("Notice that existing project data and results are lost, Still proceed?"),
                  vbYesNo + vbCritical)
        == vbYes;
}

void ResetProject()
{
    AppState& s = State();
    s.projectTitle = QStringLiteral("Project 1 ");
    ProjectWindow* main = ProjectWindow::Load();
    if (main)
        main->ShowTitle(s.projectTitle); // its change handler may run
    s.projectNote.clear();
    s.projectPath = DefaultProjectPath();
    if (main)
        main->ShowFreshCaption(s.projectTitle);
}

void ResetWorksheetDisplay(VaSpread* grid)
{
    if (!grid)
        return;
    grid->verticalScrollBar()->setValue(0);
    grid->horizontalScrollBar()->setValue(0);
    ShadeNamesRow(grid);
}

void mnuFileNew_Click()
{
    try {
        if (!ConfirmDiscardWorksheet())
            return;
        ResetProject();
        if (ProjectWindow* main = ProjectWindow::Load())
            main->ClearSheet();
        ResetWorksheetDisplay(ProjectWorksheet());
        SetSaveItemEnabled(false);
        RememberProjectAsSaved();
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Error"));
    }
}

// The file is chosen and read before anything changes: a cancelled dialog,
// a file that cannot be read or a reading cancelled in its progress dialog
// leaves worksheet, title, note and path as they were. The grid takes the
// file's cells only when it has read it whole.
void mnuFileOpen_Click()
{
    try {
        const QString name = ConfirmAndChooseFile(QStringLiteral("Vorqel project file (*.vqr)|*.vqr"));
        if (name.isEmpty())
            return;
        VaSpread* grid = ProjectWorksheet();
        if (!grid)
            return;
        QVariantMap fields;
        QString why;
        ReadCheck read;
        ProgressScope progress(AppTitle(), QStringLiteral("Opening the project %1...").arg(QFileInfo(name).fileName()));
        if (!grid->GridLoadFile(name, &fields, &why, TitleTooLong, &progress, &read)) {
            // Cancelled: nothing has changed.
            if (!progress.Cancelled())
                MsgBox(WithReason(QStringLiteral("Error"), why));
            return;
        }
        if (IsResultsFile(fields))
            ShowResultsFigures(*grid);
        ResetProject();
        ResetWorksheetDisplay(grid);
        AppState& s = State();
        // The content a copy of a stopped save kept has no file of its own
        // yet: Save asks for one.
        if (!read.keptCopy) {
            s.projectPath = name;
            RememberProjectFile(name, read.read);
        }
        // A file without the fields (not written by Save) keeps the fresh
        // project's title and note; no worksheet cell is taken for them.
        if (fields.contains(ProjectTitleField())) {
            s.projectTitle = fields.value(ProjectTitleField()).toString();
            if (ProjectWindow* main = ProjectWindow::Load())
                main->ShowTitle(s.projectTitle);
            s.projectNote = fields.value(ProjectNoteField()).toString();
        }
        // Save is there for a copy's content too: with no file of its own,
        // it asks for one.
        SetSaveItemEnabled(true);
        RememberProjectAsSaved();
        // A save that was stopped before it ended, put right as the file
        // was opened, or a copy beside it that was not used.
        if (!read.note.isEmpty())
            MsgBox(read.note, vbInformation);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Error"));
    }
}

void mnuFileSaveAs_Click() { SaveProjectAs(); }

// A project without a file of its own is saved through Save As: it is never
// written under the default name into the program's data folder.
void mnuFileSave_Click() { SaveProject(); }

} // namespace vq
