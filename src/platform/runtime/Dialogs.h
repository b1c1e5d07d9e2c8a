#pragma once
// Modal message boxes and the common dialogs (file open/save, printer,
// help), all through one service. The program uses real Qt dialogs; tests
// and vorqel-drive install the scripted backend, which records every box
// and answers from a queue without ever blocking.
#include <QString>
#include <QStringList>

class QWidget;
#include <deque>
#include <memory>
#include <vector>

namespace vq {

// Button and icon codes of the old MsgBox, combined by addition.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    // Which button Return presses (the first where none is given).
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
// Answers of the old MsgBox.
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// A file dialog as the old common dialog describes it. The filter is in the
// old form "Description|*.ext|Other|*.a;*.b".
struct FileDialogOptions {
    QString title;
    QString filter;
    QString initDir;
    QString defaultExt;
    QString fileName;
    // Save dialogs: the dialog asks before an existing file is chosen. False
    // where the program asks itself (after adding an extension, say).
    bool confirmOverwrite = true;
};

struct ShownBox {
    QString kind; // "msgbox", "open", "save", "printer", "help"
    QString title;
    QString text;
    int style = 0;
    QString answer;
    QString folder; // file dialogs: the folder they open in
};

// The dialog of a long piece of work: its bar and a Cancel button. The
// work's own thread keeps the windows repainting; this only shows.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // The work has taken long enough to be seen: the dialog shows.
    virtual void Show() = 0;
    // How much is done, 0 to 1.
    virtual void SetFraction(double fraction) = 0;
    // What the work waits for, shown below the dialog's text (another
    // program's lock on a file); the empty text: it waits no more.
    virtual void SetWaiting(const QString& why) { Q_UNUSED(why); }
    // True once the user has asked to cancel.
    virtual bool CancelRequested() = 0;
    // The fraction of the work at which the user cancels (a script's
    // answer); below 0: none.
    virtual double CancelAt() const { return -1; }
    // While true, the work waits at its next report of progress from the
    // fraction HoldAt on (a script's "Hold PATH": to send input while work
    // runs, or to stop the program in the middle of it).
    virtual bool Holding() { return false; }
    virtual double HoldAt() const { return 0; }
    // Called on the work's thread as the work begins to wait there, once.
    virtual void Held() {}
    // Whether a person reads the dialog (a script does not): a shown dialog
    // then stays until it could be read (ProgressTiming).
    virtual bool Read() const { return true; }
    // The work has ended: cancelled or not.
    virtual void Finish(bool cancelled) = 0;
};

// A progress dialog as a script saw it.
struct ShownProgress {
    QString title;
    QString text;
    // "completed", or "cancelled at N%".
    QString outcome;
    // What the work waited for, when it waited (ProgressView::SetWaiting).
    QString waited;
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual int MessageBox(const QString& title, const QString& text, int style) = 0;
    // Empty text: cancelled.
    virtual QString OpenFile(const FileDialogOptions& options) = 0;
    virtual QString SaveFile(const FileDialogOptions& options) = 0;
    // False: cancelled. `copies` in and out.
    virtual bool Printer(int& copies) = 0;
    // Shows a window modally, above its owner: the program's other windows
    // take no input while it shows. The Qt backend returns once the window
    // is hidden or closed; this default returns at once (the window stays
    // modal and open), so that a test goes on and answers it.
    virtual void ShowModal(QWidget* window);
    // The dialog of a long piece of work, not yet shown.
    virtual std::unique_ptr<ProgressView> BeginProgress(const QString& title, const QString& text) = 0;
};

// The application's title, the default title of every box.
QString AppTitle();

// Shows a modal message box; the title defaults to the application title.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());
// A message box's text: `message` first, then `reason` on a line of its
// own when there is one.
QString WithReason(const QString& message, const QString& reason);
// Empty when cancelled. A file dialog opens in the folder of the file last
// chosen in one (while the program runs, and from the settings after a
// new start); before any, in the options' own folder.
QString ShowOpenDialog(const FileDialogOptions& options);
QString ShowSaveDialog(const FileDialogOptions& options);
bool ShowPrinterDialog(int& copies);
// A window of the program shown modally (the old "Show 1").
void ShowModal(QWidget* window);

// The backend in force (the Qt one unless one is installed). Returns the
// previous backend; the caller keeps ownership of what it installs.
DialogBackend* SetDialogBackend(DialogBackend* backend);
DialogBackend* CurrentDialogBackend();

// The Qt backend: real dialogs.
class QtDialogBackend : public DialogBackend {
public:
    int MessageBox(const QString& title, const QString& text, int style) override;
    QString OpenFile(const FileDialogOptions& options) override;
    QString SaveFile(const FileDialogOptions& options) override;
    bool Printer(int& copies) override;
    void ShowModal(QWidget* window) override;
    std::unique_ptr<ProgressView> BeginProgress(const QString& title, const QString& text) override;
};

// The scripted backend: answers come from a queue ("Yes", "No", "OK",
// "Cancel", a file path, or a number of copies); without a queued answer a
// box is answered OK (or No / Cancel where there is no OK), a file dialog is
// cancelled and the printer dialog accepted with its copies. A progress
// dialog takes the next answer only when it reads "Cancel at N%": the work
// is then cancelled once N percent of it is done; any other work runs to
// its end. The answer "Hold PATH" or "Hold at N% PATH" (an absolute path)
// is also taken only by a progress dialog: it writes the file PATH as its
// work begins and holds the work at its first report of progress (from N
// percent on) until PATH is removed (for at most a minute), writing "held"
// into PATH once the work waits there, so that a test can send input while
// the work runs, change files while it is held, or stop the program in
// its middle. The answer "Mark waits PATH" (an absolute path), taken only
// by a progress dialog too, writes "waits" into the file PATH once the
// dialog says that its work waits for something outside it (another
// program's lock on a file), so that a test lets that go only then.
// Every progress dialog begun is recorded, however short the work (a
// script does not depend on the machine's speed).
class ScriptedDialogs : public DialogBackend {
public:
    void Queue(const QString& answer) { answers_.push_back(answer); }
    void ClearQueue() { answers_.clear(); }
    const std::vector<ShownBox>& Shown() const { return shown_; }
    // Texts of the message boxes shown so far.
    QStringList Messages() const;
    // Forgets the boxes and progress dialogs shown so far.
    void ClearShown()
    {
        shown_.clear();
        progresses_.clear();
    }
    size_t Pending() const { return answers_.size(); }
    // The progress dialogs begun so far.
    const std::vector<ShownProgress>& Progresses() const { return progresses_; }

    int MessageBox(const QString& title, const QString& text, int style) override;
    QString OpenFile(const FileDialogOptions& options) override;
    QString SaveFile(const FileDialogOptions& options) override;
    bool Printer(int& copies) override;
    std::unique_ptr<ProgressView> BeginProgress(const QString& title, const QString& text) override;

private:
    bool Next(QString& answer);
    std::deque<QString> answers_;
    std::vector<ShownBox> shown_;
    std::vector<ShownProgress> progresses_;
};

// Installs a scripted backend for the life of the object (tests).
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs() override;

private:
    DialogBackend* previous_;
};

// Holds the message boxes with an OK button only that are shown while it
// lives, in place of showing them (each answered OK); every other box and
// dialog goes to the backend that was in force. A run that knows the one
// cause behind the failures of several steps tells it in one box.
class HeldMessageBoxes : public DialogBackend {
public:
    HeldMessageBoxes();
    ~HeldMessageBoxes() override;
    HeldMessageBoxes(const HeldMessageBoxes&) = delete;
    HeldMessageBoxes& operator=(const HeldMessageBoxes&) = delete;

    // The texts held, in order.
    const QStringList& Texts() const { return texts_; }

    int MessageBox(const QString& title, const QString& text, int style) override;
    QString OpenFile(const FileDialogOptions& options) override;
    QString SaveFile(const FileDialogOptions& options) override;
    bool Printer(int& copies) override;
    void ShowModal(QWidget* window) override;
    std::unique_ptr<ProgressView> BeginProgress(const QString& title, const QString& text) override;

private:
    DialogBackend* outer_;
    DialogBackend* previous_;
    QStringList texts_;
};

// "Text files|*.txt|All|*.*" -> "Text files (*.txt);;All (*.*)".
QString ConvertFilter(const QString& oldFilter);

} // namespace vq
