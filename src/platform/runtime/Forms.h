#pragma once
// Windows of the program: every window is a single instance of its class,
// created on first use and destroyed when unloaded. A later use creates a
// fresh instance in its designed state, whose load runs again.
//
// Every window's objectName is its name; every control's objectName is its
// name, an element of a control array "name_index" (e.g. "Option1_0").
#include "platform/runtime/BoxRules.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QCloseEvent;
class QKeyEvent;
class QPushButton;
class QResizeEvent;

namespace vq {

// Twips of the old geometry: 15 twips per pixel.
constexpr double kTwipsPerPixel = 15.0;
inline int TwipsToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
inline double PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Mouse pointers of a window.
constexpr int kDefaultPointer = 0;
constexpr int kHourglassPointer = 11;

class VbForm : public QMainWindow {
    Q_OBJECT
public:
    explicit VbForm(const QString& name, QWidget* parent = nullptr);
    ~VbForm() override;

    QString Name() const { return objectName(); }

    // Events of the old window, run by the registry.
    virtual void Form_Load() {}
    // Set cancel to non-zero to keep the window.
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    virtual void Form_Resize() {}

    void Show();
    void Hide();
    bool Visible() const { return isVisible(); }

    // Geometry in twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    void Move(double left, double top, double width = -1, double height = -1);

    // 0 normal, 1 minimized, 2 maximized.
    int WindowState() const;
    void SetWindowState(int state);
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // kDefaultPointer or kHourglassPointer.
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);

    // A child control or menu action by name ("Text1", "Option1_0",
    // "mnuFileOpen"). A name the window does not have is a program fault:
    // Control throws ProgramFault; FindControl, for the rare caller that
    // asks whether the window has it, returns nullptr.
    QObject* Control(const QString& name) const;
    QObject* FindControl(const QString& name) const;

    // Showing fits the controls to their texts; a dialog (a window without
    // menus that has an OK or a Cancel button) becomes owned by the window
    // that opens it (the active one, else the first window loaded) and
    // stays above it, and shows the focus where it starts from the first
    // moment (on an option button too, as after a Tab); a box it starts in
    // has its whole text selected, as after a Tab, so that what is typed at
    // once replaces it.
    void setVisible(bool visible) override;
    // The window that owns this one, or nullptr.
    QWidget* Owner() const;
    // A dialog that stays usable beside the one that opens it (not modal,
    // "Suppl. options"): each time it opens it is placed beside its owner
    // (BesidePlace), never over the owner's buttons where the screen has
    // room for both.
    void SetOpensBesideOwner(bool beside) { opensBeside_ = beside; }

    // The boxes a dialog reads, declared once when it is made; its OK
    // checks them before anything runs (platform/runtime/DeclaredBoxes.h).
    void DeclareBoxes(BoxDeclaration boxes) { boxes_ = std::move(boxes); }
    const BoxDeclaration& DeclaredBoxes() const { return boxes_; }
    // Makes `owner` the owner of this window, which then stays above it.
    void SetOwner(QWidget* owner);
    // Esc closes the window as its close box does, as it closes a dialog
    // without a Cancel button (windows with menus or no OK and Cancel keep
    // Esc to their controls otherwise).
    void SetEscCloses(bool closes) { escCloses_ = closes; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter and Esc as in a dialog: Enter presses the focused button, and
    // elsewhere the default button (the one set default, else "OK"); Esc
    // presses "Cancel", and closes a dialog that has none as its close box
    // does. No window-wide shortcut for these keys is run.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakeOwner();
    // Moves the window beside its owner (SetOpensBesideOwner).
    void PlaceBesideOwner();

    int mousePointer_ = 0;
    QPointer<QWidget> owner_;
    BoxDeclaration boxes_;
    bool escCloses_ = false;
    bool opensBeside_ = false;
};

// The buttons that Enter and Esc press in the window (nullptr: none).
QPushButton* DefaultButton(const QWidget* window);
QPushButton* CancelButton(const QWidget* window);

namespace Forms {

using Factory = std::function<VbForm*()>;

// Registers how to make the window `name`. Every window of the program is
// registered by one call at start-up, before the first window loads.
void RegisterFactory(const QString& name, Factory factory);
bool HasFactory(const QString& name);
// The names of every window there is a factory for, sorted.
QStringList FactoryNames();

// Registers window class T (made with its default constructor) as the
// window `name`.
template <class T>
void Register(const QString& name)
{
    RegisterFactory(name, [] { return static_cast<VbForm*>(new T); });
}
// Registers window class T as the window its kWindowName names.
template <class T>
void Register()
{
    Register<T>(QString::fromLatin1(T::kWindowName));
}

// A name that no registered window has is a program fault: Find, IsLoaded,
// Load and Unload(name) throw ProgramFault for it.

// The loaded window of that name, or nullptr (never creates).
VbForm* Find(const QString& name);
bool IsLoaded(const QString& name);
// The window of that name, created and loaded on first use.
VbForm* Load(const QString& name);

// The window of class T, by the name in its kWindowName.
template <class T>
T* Get()
{
    return qobject_cast<T*>(Load(QString::fromLatin1(T::kWindowName)));
}
template <class T>
T* Get(const QString& name)
{
    return qobject_cast<T*>(Load(name));
}

// Runs the window's unload (which may cancel), then hides it, forgets it
// and deletes it later. Returns false when the unload cancelled. Unloading a
// window that is not loaded, or that is already unloading, does nothing.
bool Unload(VbForm* form);
bool Unload(const QString& name);

// Loaded windows, oldest first.
QList<VbForm*> Loaded();

// Takes a loaded window out of the registry as it is (shown or hidden,
// nothing unloaded): Find no longer returns it, and Load makes a fresh
// window of its name. Returns its place among the loaded windows, for
// PutBack; -1 when it was not loaded.
int SetAside(VbForm* form);
// Puts a window set aside back at its place, in place of any window of its
// name loaded meanwhile (the caller unloads that one first).
void PutBack(VbForm* form, int place);

// Deletes windows whose deletion is pending (tests call it between steps).
void FlushDeletes();

} // namespace Forms

} // namespace vq
