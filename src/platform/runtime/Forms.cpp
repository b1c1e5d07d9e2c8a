/*
 * Keeps one registry for the whole process, holding window factories by name and the windows
 * loaded from them. Load builds a window through its factory, records it and then runs its
 * Form_Load. Unload runs Form_Unload, which may cancel; only after that does it drop the window,
 * hide it and queue its deletion. Find searches the loaded windows and faults when no factory
 * knows the name. VbForm converts its geometry between twips and pixels and sends its close box
 * through Unload.
 */
#include "platform/runtime/Forms.h"

#include "platform/runtime/ProgramFault.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QResizeEvent>
#include <QSet>
#include <QWidget>
#include <algorithm>

namespace vq {

namespace {

struct Registry {
    QHash<QString, Forms::Factory> factories;
    // QPointer entries turn null once their window is deleted, so every reader skips or prunes
    // null entries.
    QList<QPointer<VbForm>> loaded; // oldest first
    QSet<VbForm*> unloading;
    QSet<QString> loading;
};

// A function-local static, built on the first call, so registration works from any static
// initialiser.
Registry& Reg()
{
    static Registry r;
    return r;
}

// Walks backwards so that removeAt never skips the entry after a removed one; it also prunes
// entries whose windows are already gone.
void Forget(VbForm* form)
{
    auto& list = Reg().loaded;
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list[i].isNull() || list[i] == form)
            list.removeAt(i);
    }
}

} // namespace

VbForm::VbForm(const QString& name, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(name);
    // Closing never deletes the window; the only deletion shown is Unload's deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

VbForm::~VbForm()
{
    Forget(this);
}

void VbForm::Show()
{
    show();
    raise();
}

void VbForm::Hide() { hide(); }

// The outer edges, as Move places them (a position read back and set again
// must not creep by the frame).
double VbForm::Left() const { return PixelsToTwips(x()); }
double VbForm::Top() const { return PixelsToTwips(y()); }
double VbForm::Width() const { return PixelsToTwips(width()); }
double VbForm::Height() const { return PixelsToTwips(height()); }
// Reads the current Top, so that only the left edge moves.
void VbForm::SetLeft(double twips) { Move(twips, Top()); }
void VbForm::SetTop(double twips) { Move(Left(), twips); }
// Keeps the size at least one pixel, so a width of 0 twips gives a 1-pixel width.
void VbForm::SetWidth(double twips) { resize(std::max(1, TwipsToPixels(twips)), height()); }
void VbForm::SetHeight(double twips) { resize(width(), std::max(1, TwipsToPixels(twips))); }

// A negative w or h leaves that dimension as it is.
void VbForm::Move(double left, double top, double w, double h)
{
    move(TwipsToPixels(left), TwipsToPixels(top));
    if (w >= 0)
        SetWidth(w);
    if (h >= 0)
        SetHeight(h);
}

// Minimized is tested first, so a window flagged both minimized and maximized reads 1.
int VbForm::WindowState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

// Any value other than 1 or 2 restores the normal state.
void VbForm::SetWindowState(int state)
{
    switch (state) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: setWindowState(Qt::WindowNoState); break;
    }
}

void VbForm::SetMousePointer(int pointer)
{
    mousePointer_ = pointer;
    if (pointer == kHourglassPointer)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

QObject* VbForm::Control(const QString& name) const
{
    if (QObject* c = FindControl(name))
        return c;
    throw ProgramFault(QStringLiteral("window ") + objectName() + QStringLiteral(" has no control ") + name);
}

// Widgets are searched first, then actions, then any object with that name.
QObject* VbForm::FindControl(const QString& name) const
{
    if (QWidget* w = findChild<QWidget*>(name))
        return w;
    if (QAction* a = findChild<QAction*>(name))
        return a;
    return findChild<QObject*>(name);
}

void VbForm::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window; an unload that cancels keeps it.
    if (!Forms::Find(objectName()) || Forms::Find(objectName()) != this) {
        event->accept();
        return;
    }
    // A false result means Form_Unload cancelled, so the close is ignored and the window stays.
    if (Forms::Unload(this))
        event->accept();
    else
        event->ignore();
}

void VbForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

namespace Forms {

void RegisterFactory(const QString& name, Factory factory)
{
    Reg().factories.insert(name, std::move(factory));
}

bool HasFactory(const QString& name) { return Reg().factories.contains(name); }

QStringList FactoryNames()
{
    QStringList names = Reg().factories.keys();
    names.sort();
    return names;
}

// Returns null when the name has a factory but is not loaded; throws when the name is neither
// loaded nor registered.
VbForm* Find(const QString& name)
{
    for (const auto& p : Reg().loaded) {
        if (!p.isNull() && p->objectName() == name)
            return p.data();
    }
    if (!HasFactory(name))
        throw ProgramFault(QStringLiteral("no window is named ") + name);
    return nullptr;
}

bool IsLoaded(const QString& name) { return Find(name) != nullptr; }

VbForm* Load(const QString& name)
{
    if (VbForm* f = Find(name))
        return f;
    auto it = Reg().factories.find(name);
    if (it == Reg().factories.end())
        throw ProgramFault(QStringLiteral("no window is named ") + name);
    VbForm* form = (*it)();
    // A factory that yields null leaves nothing registered and Form_Load is not run.
    if (!form)
        return nullptr;
    form->setObjectName(name);
    Reg().loaded.append(form);
    // A load that refers to its own window (directly or through another
    // window) finds the instance already registered.
    form->Form_Load();
    return form;
}

bool Unload(VbForm* form)
{
    // A null window, or one already unloading (such as a close that Form_Unload itself triggers),
    // counts as unloaded at once.
    if (!form || Reg().unloading.contains(form))
        return true;
    bool known = false;
    for (const auto& p : Reg().loaded)
        known = known || p == form;
    if (!known)
        return true;
    Reg().unloading.insert(form);
    int cancel = 0;
    try {
        form->Form_Unload(cancel);
    } catch (...) {
        // A failed unload leaves the window loaded and unloadable later.
        Reg().unloading.remove(form);
        throw;
    }
    // Any nonzero cancel keeps the window loaded and registered.
    if (cancel != 0) {
        Reg().unloading.remove(form);
        return false;
    }
    Forget(form);
    form->hide();
    Reg().unloading.remove(form);
    form->deleteLater();
    return true;
}

bool Unload(const QString& name)
{
    VbForm* f = Find(name);
    return f ? Unload(f) : true;
}

QList<VbForm*> Loaded()
{
    QList<VbForm*> out;
    for (const auto& p : Reg().loaded) {
        // Windows in the middle of an unload are already left out here.
        if (!p.isNull() && !Reg().unloading.contains(p.data()))
            out.append(p.data());
    }
    return out;
}

// Returns the window's former index, or -1 when it was not in the list.
int SetAside(VbForm* form)
{
    auto& list = Reg().loaded;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i] == form) {
            list.removeAt(i);
            return i;
        }
    }
    return -1;
}

void PutBack(VbForm* form, int place)
{
    if (!form)
        return;
    auto& list = Reg().loaded;
    for (int i = list.size() - 1; i >= 0; --i) {
        // Also drops any other window with the same name, so Find sees only the one put back.
        if (list[i].isNull() || list[i] == form || list[i]->objectName() == form->objectName())
            list.removeAt(i);
    }
    // The place is clamped: SetAside's -1 puts the window first, and place 5 in a list of 3
    // appends it.
    list.insert(std::clamp(place, 0, static_cast<int>(list.size())), form);
}

void FlushDeletes()
{
    // Runs pending deferred deletes now, so windows that Unload queued with deleteLater are
    // destroyed before this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Forms

} // namespace vq

#include "moc_Forms.cpp"
