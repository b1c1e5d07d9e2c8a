/*
 * Points settings and data at a temporary folder, sends dialog boxes to one shared scripted
 * backend, registers every window and loads the main window.
 */
#include "BenchWindows.h"

#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/Settings.h"

#include <QTemporaryDir>

namespace vq::bench {

ScriptedDialogs& BenchDialogs()
{
    static ScriptedDialogs dialogs;
    return dialogs;
}

void StartBenchWindows()
{
    // Static, so the folder outlives this call and stays while the windows use it.
    static QTemporaryDir root;
    Settings::SetLocation(root.path() + "/settings");
    App::SetDataPath(root.path() + "/data");
    SetDialogBackend(&BenchDialogs());
    RegisterAllWindows();
    InstallLibraryMessageSink();
    Forms::Load("frmMain");
}

} // namespace vq::bench
