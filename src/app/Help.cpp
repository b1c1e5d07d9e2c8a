/*
 * Opens the program's help file at its contents or keyword search, and the tutorial file from the
 * program's folder; each reports a failed display in a message box.
 */
#include "app/ApplicationWindow.h"
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/HelpViewer.h"

namespace vq {

namespace {

// Contents and keyword search of the program's help file.
void ShowAppHelp(int command)
{
    if (ShowHelp(QLatin1String(kAppHelpFile), command))
        return;
    // The box is titled with the main window's caption, or left untitled when that window is not
    // found.
    VbForm* main = Forms::Find(QString::fromLatin1(ApplicationWindow::kWindowName));
    MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
           vbOKOnly + vbInformation, main ? main->Caption() : QString());
}

} // namespace

void mnuHelpContents_Click() { ShowAppHelp(kHelpContents); }

void mnuHelpSearchForHelpOn_Click() { ShowAppHelp(kHelpPartialKey); }

void mnuHelpTutorial_Click()
{
    if (!ShowHelp(State().appPath + QStringLiteral("/") + QLatin1String(kTutorialHelpFile), kHelpFinder))
        MsgBox(QStringLiteral("Error in Tutorial"));
}

} // namespace vq
