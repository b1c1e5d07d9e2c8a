/*
 * Prepares one run of the program for the drive and clears it away afterwards. The constructor
 * points settings and data into a scratch folder, installs the scripted dialogs, resets the
 * application state and loads the main window. End unloads the forms, deletes the other top-level
 * windows and empties the clipboard, then reports whatever would still show in the next run, along
 * with any program faults.
 */
#include "ProgramRun.h"

#include "Driver.h"

#include "app/AppState.h"
#include "app/ProjectFiles.h"
#include "app/Startup.h"
#include "platform/print/PrintTarget.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/runtime/Settings.h"

#include <QApplication>
#include <QClipboard>
#include <QStringList>
#include <QWidget>

namespace vq::drive {

namespace {

// The class name, followed by a space and the object name when the window has one.
QString Describe(const QWidget* window)
{
    const QString name = window->objectName();
    return QString::fromLatin1(window->metaObject()->className()) + (name.isEmpty() ? QString() : " " + name);
}

} // namespace

ProgramRun::ProgramRun()
{
    // scratch_ is declared before the other members, so its folder already exists when these paths
    // point into it.
    Settings::SetLocation(scratch_.path() + "/settings");
    App::SetDataPath(scratch_.path() + "/data");
    SetDialogBackend(&dialogs_);
    SetPrintToFile(QString());
    State() = AppState();
    started_ = StartMainWindow() != nullptr;
}

ProgramRun::~ProgramRun() { SetDialogBackend(nullptr); }

QString ProgramRun::End()
{
    QStringList left;
    QStringList faults;
    // Faults raised while unloading are collected here instead of going to the earlier observer,
    // which is put back afterwards.
    const FaultObserver previous = SetFaultObserver([&faults](const QString& text) { faults << text; });
    try {
        // What the script left of the project is no work of a user's to
        // keep: nothing asks to save it. The main window, loaded first, is
        // unloaded last.
        RememberProjectAsSaved();
        // Runs at most three passes, because unloading one window can leave others loaded.
        for (int pass = 0; pass < 3 && !Forms::Loaded().isEmpty(); ++pass) {
            const QList<VbForm*> forms = Forms::Loaded();
            for (auto it = forms.rbegin(); it != forms.rend(); ++it)
                Forms::Unload(*it);
            Settle();
        }
    } catch (const ProgramFault& fault) {
        faults << fault.Text();
    } catch (...) {
        faults << QStringLiteral("an exception as the windows unloaded");
    }
    for (VbForm* form : Forms::Loaded())
        left << "window " + form->Name() + " stays loaded";
    // The windows of no registry: the help window, a window a run set aside.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // qobject_cast gives null for a window that is not a VbForm, so only unregistered windows
        // without a parent are deleted.
        if (!window->parentWidget() && !Forms::Loaded().contains(qobject_cast<VbForm*>(window)))
            window->deleteLater();
    }
    Settle();
    // These windows are listed only when no form stayed loaded, so that a form is not reported
    // twice.
    if (left.isEmpty()) {
        for (const QWidget* window : QApplication::topLevelWidgets())
            left << Describe(window) + " stays";
    }
    QApplication::clipboard()->clear();
    SetFaultObserver(previous);
    for (const QString& fault : faults)
        left << "program fault: " + fault;
    return left.join(QStringLiteral("; "));
}

} // namespace vq::drive
