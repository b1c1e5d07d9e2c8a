#include "app/ProjectFiles.h"

#include "app/AppState.h"
#include "app/ProjectFileStamp.h"
#include "app/MainCommands.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/Progress.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/ProgramFault.h"
#include "windows/ResultsFile.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QVariantMap>
#include <exception>

namespace vq {

namespace {

VbForm* MainWindow() { return Forms::Load(QString::fromLatin1(ApplicationWindow::kWindowName)); }

void SetSaveItemEnabled(bool enabled)
{
    if (VbForm* main = MainWindow()) {
        if (auto* item = qobject_cast<QAction*>(main->Control(QStringLiteral("mnuFileSave"))))
            item->setEnabled(enabled);
    }
}

// Saves the worksheet with the project's title and note to `path`. The
// title and note travel as fields of the file, so no worksheet cell is
// written for them. A save that takes long shows its progress; Cancel
// there leaves the file as it was (false with no reason).
bool SaveProjectTo(const QString& path, QString* error)
{
    VaSpread* grid = Worksheet();
    if (!grid)
        return false;
    QVariantMap fields;
    fields.insert(ProjectTitleField(), State().projectTitle);
    fields.insert(ProjectNoteField(), State().projectNote);
    ProgressScope progress(AppTitle(), QStringLiteral("Saving the project %1...").arg(QFileInfo(path).fileName()));
    if (!grid->GridSaveFile(path, fields, error, &progress))
        return false;
    RememberProjectFile(path);
    return true;
}

enum class ChangedFileAnswer { Replace, SaveElsewhere, Cancel };

// Before a save replaces the project's file: where something else was
// written there since this program read or wrote it (another program, or
// another Vorqel on the same project), whether to replace it, to save
// under another name, or not to save.
ChangedFileAnswer AskAboutChangedFile(const QString& path)
{
    if (!ProjectFileChangedOnDisk(path))
        return ChangedFileAnswer::Replace;
    const int answer =
        MsgBox(WithReason(QStringLiteral("The project file %1 has changed on disk since it was opened or saved here. "
                                         "Replace it?")
                              .arg(QFileInfo(path).fileName()),
                          QStringLiteral("Yes replaces it, No saves the project under another name, Cancel does not "
                                         "save.")),
               vbYesNoCancel + vbExclamation);
    return answer == vbYes ? ChangedFileAnswer::Replace
         : answer == vbNo  ? ChangedFileAnswer::SaveElsewhere
                           : ChangedFileAnswer::Cancel;
}

// A title longer than the title box holds would be cut there without a
// word, and saved cut: such a file is refused, as one with a cell text
// longer than a cell holds is.
QString TitleTooLong(const QVariantMap& fields)
{
    const QString title = fields.value(ProjectTitleField()).toString();
    auto* box =
        qobject_cast<QLineEdit*>(MainWindow() ? MainWindow()->Control(ApplicationWindow::kProjectTitleBox) : nullptr);
    const int most = box ? box->maxLength() : kGridMaxTextLength;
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
    auto* main = qobject_cast<ApplicationWindow*>(Forms::Find(QString::fromLatin1(ApplicationWindow::kWindowName)));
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
            const ChangedFileAnswer answer = AskAboutChangedFile(name);
            if (answer == ChangedFileAnswer::Replace)
                break;
            if (answer == ChangedFileAnswer::Cancel) {
                MsgBox(cancelled);
                return false;
            }
        }
        QString why;
        if (!SaveProjectTo(name, &why)) {
            MsgBox(WithReason(cancelled, why));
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
    switch (AskAboutChangedFile(State().projectPath)) {
    case ChangedFileAnswer::Replace: break;
    case ChangedFileAnswer::SaveElsewhere: return SaveProjectAs();
    case ChangedFileAnswer::Cancel: MsgBox(QStringLiteral("Cancelled file save")); return false;
    }
    QString why;
    try {
        if (SaveProjectTo(State().projectPath, &why)) {
            RememberProjectAsSaved();
            return true;
        }
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
    }
    MsgBox(WithReason(QStringLiteral("Cancelled file save"), why));
    return false;
}

} // namespace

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
    VaSpread* grid = Worksheet();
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
    VbForm* main = MainWindow();
    if (main)
        SetControlText(main, ApplicationWindow::kProjectTitleBox, s.projectTitle); // its change handler may run
    s.projectNote.clear();
    s.projectPath = DefaultProjectPath();
    if (main)
        main->SetCaption(MainMenuCaption() + s.projectTitle);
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
        ClearWorksheet();
        ResetWorksheetDisplay(Worksheet());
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
        VaSpread* grid = Worksheet();
        if (!grid)
            return;
        QVariantMap fields;
        QString why;
        ProgressScope progress(AppTitle(), QStringLiteral("Opening the project %1...").arg(QFileInfo(name).fileName()));
        if (!grid->GridLoadFile(name, &fields, &why, TitleTooLong, &progress)) {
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
        s.projectPath = name;
        RememberProjectFile(name);
        // A file without the fields (not written by Save) keeps the fresh
        // project's title and note; no worksheet cell is taken for them.
        if (fields.contains(ProjectTitleField())) {
            s.projectTitle = fields.value(ProjectTitleField()).toString();
            if (VbForm* main = MainWindow())
                SetControlText(main, ApplicationWindow::kProjectTitleBox, s.projectTitle);
            s.projectNote = fields.value(ProjectNoteField()).toString();
        }
        SetSaveItemEnabled(true);
        RememberProjectAsSaved();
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
