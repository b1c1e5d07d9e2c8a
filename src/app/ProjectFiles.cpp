#include "app/ProjectFiles.h"

#include "app/AppState.h"
#include "app/MainCommands.h"
#include "app/frmMain.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/ProgramFault.h"

#include <QAction>
#include <QFileInfo>
#include <QScrollBar>
#include <QVariantMap>
#include <exception>

namespace vq {

namespace {

VbForm* MainWindow() { return Forms::Load(QStringLiteral("frmMain")); }

void SetSaveItemEnabled(bool enabled)
{
    if (VbForm* main = MainWindow()) {
        if (auto* item = qobject_cast<QAction*>(main->Control(QStringLiteral("mnuFileSave"))))
            item->setEnabled(enabled);
    }
}

// Saves the worksheet with the project's title and note to `path`. The
// title and note travel as fields of the file, so no worksheet cell is
// written for them.
bool SaveProjectTo(const QString& path, QString* error)
{
    VaSpread* grid = Worksheet();
    if (!grid)
        return false;
    QVariantMap fields;
    fields.insert(ProjectTitleField(), State().gProjectTitle);
    fields.insert(ProjectNoteField(), State().gProjectNote);
    return grid->GridSaveFile(path, fields, error);
}

} // namespace

QString WithExtension(const QString& name, const QString& ext)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + ext : name;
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

QString ProjectTitleField() { return QStringLiteral("projectTitle"); }
QString ProjectNoteField() { return QStringLiteral("projectNote"); }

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
    s.gProjectTitle = QStringLiteral("Project 1 ");
    VbForm* main = MainWindow();
    if (main)
        SetControlText(main, QStringLiteral("Text1"), s.gProjectTitle); // its change handler may run
    s.gProjectNote.clear();
    s.gProjectPath = DefaultProjectPath();
    if (main)
        main->SetCaption(MainMenuCaption() + s.gProjectTitle);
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
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Error"));
    }
}

// The file is chosen and read before anything changes: a cancelled dialog
// or a file that cannot be read leaves worksheet, title, note and path as
// they were. The grid takes the file's cells only when it has read it whole.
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
        if (!grid->GridLoadFile(name, &fields)) {
            MsgBox(QStringLiteral("Error"));
            return;
        }
        ResetProject();
        ResetWorksheetDisplay(grid);
        AppState& s = State();
        s.gProjectPath = name;
        // A file without the fields (not written by Save) keeps the fresh
        // project's title and note; no worksheet cell is taken for them.
        if (fields.contains(ProjectTitleField())) {
            s.gProjectTitle = fields.value(ProjectTitleField()).toString();
            if (VbForm* main = MainWindow())
                SetControlText(main, QStringLiteral("Text1"), s.gProjectTitle);
            s.gProjectNote = fields.value(ProjectNoteField()).toString();
        }
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Error"));
    }
}

void mnuFileSaveAs_Click()
{
    const QString cancelled = QStringLiteral("Cancelled file save");
    try {
        FileDialogOptions options;
        options.title = QStringLiteral("Vorqel  Project file");
        options.filter = QStringLiteral("Vorqel Project File (.vqr)|*.vqr");
        options.defaultExt = QStringLiteral("vqr");
        options.fileName = State().gProjectTitle;
        QString name = ShowSaveDialog(options);
        if (name.isEmpty()) {
            MsgBox(cancelled);
            return;
        }
        name = WithExtension(name, QStringLiteral("vqr"));
        if (!SaveProjectTo(name, nullptr)) {
            MsgBox(cancelled);
            return;
        }
        State().gProjectPath = name;
        SetSaveItemEnabled(true);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(cancelled);
    }
}

void mnuFileSave_Click()
{
    try {
        if (!SaveProjectTo(State().gProjectPath, nullptr))
            MsgBox(QStringLiteral("Cancelled file save"));
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Cancelled file save"));
    }
}

} // namespace vq
