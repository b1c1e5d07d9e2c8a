#include "platform/runtime/Dialogs.h"

#include "platform/runtime/App.h"
#include "platform/runtime/MessageBoxWindow.h"
#include "platform/runtime/Settings.h"

#include <QApplication>
#include <algorithm>
#include <limits>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

namespace vq {

namespace {
QtDialogBackend& QtBackend()
{
    static QtDialogBackend backend;
    return backend;
}
DialogBackend*& Current()
{
    static DialogBackend* current = nullptr;
    return current;
}

int ButtonsOf(int style) { return style & 7; }

// The folder of the file last chosen in a file dialog: kept in the
// settings, for the rest of the run and for the next start.
const char* const kFoldersSection = "Files";
const char* const kLastFolderKey = "LastFolder";

QString LastFolder() { return Settings::GetSetting(kFoldersSection, kLastFolderKey, QString()); }

// The options with the folder last used, where there is one that exists.
FileDialogOptions InLastFolder(const FileDialogOptions& options)
{
    FileDialogOptions o = options;
    const QString last = LastFolder();
    if (!last.isEmpty() && QDir(last).exists())
        o.initDir = last;
    return o;
}

QString Chosen(const QString& path)
{
    if (!path.isEmpty()) {
        const QString folder = QFileInfo(path).absolutePath();
        if (folder != LastFolder())
            Settings::SaveSetting(kFoldersSection, kLastFolderKey, folder);
    }
    return path;
}
} // namespace

QString AppTitle() { return App::Title(); }

DialogBackend* SetDialogBackend(DialogBackend* backend)
{
    DialogBackend* previous = Current();
    Current() = backend;
    return previous;
}

DialogBackend* CurrentDialogBackend() { return Current() ? Current() : &QtBackend(); }

int MsgBox(const QString& text, int style, const QString& title)
{
    return CurrentDialogBackend()->MessageBox(title.isEmpty() ? AppTitle() : title, text, style);
}

QString WithReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

QString ShowOpenDialog(const FileDialogOptions& options)
{
    return Chosen(CurrentDialogBackend()->OpenFile(InLastFolder(options)));
}
QString ShowSaveDialog(const FileDialogOptions& options)
{
    return Chosen(CurrentDialogBackend()->SaveFile(InLastFolder(options)));
}
bool ShowPrinterDialog(int& copies) { return CurrentDialogBackend()->Printer(copies); }

void ShowModal(QWidget* window)
{
    if (window)
        CurrentDialogBackend()->ShowModal(window);
}

void DialogBackend::ShowModal(QWidget* window)
{
    if (!window->isVisible())
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
}

void QtDialogBackend::ShowModal(QWidget* window)
{
    QPointer<QWidget> shown(window);
    DialogBackend::ShowModal(window);
    // Until the window is hidden (its OK, say) or gone.
    QEventLoop loop;
    while (shown && shown->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (shown)
        shown->setWindowModality(Qt::NonModal);
}

QString ConvertFilter(const QString& oldFilter)
{
    const QStringList parts = oldFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString desc = parts[i];
        if (desc.contains('('))
            out << desc.trimmed().section('(', 0, 0).trimmed() + " (" + patterns + ")";
        else
            out << desc.trimmed() + " (" + patterns + ")";
    }
    return out.join(";;");
}

// ---- Qt backend ----

int QtDialogBackend::MessageBox(const QString& title, const QString& text, int style)
{
    std::unique_ptr<QMessageBox> box = BuildMessageBox(QApplication::activeWindow(), title, text, style);
    switch (box->exec()) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Ignore: return vbIgnore;
    default: return vbCancel;
    }
}

QString QtDialogBackend::OpenFile(const FileDialogOptions& options)
{
    QString dir = options.initDir;
    if (!options.fileName.isEmpty())
        dir = options.initDir.isEmpty() ? options.fileName : options.initDir + "/" + options.fileName;
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), options.title, dir, ConvertFilter(options.filter));
}

QString QtDialogBackend::SaveFile(const FileDialogOptions& options)
{
    QFileDialog dlg(QApplication::activeWindow(), options.title, options.initDir, ConvertFilter(options.filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    if (!options.confirmOverwrite)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!options.defaultExt.isEmpty())
        dlg.setDefaultSuffix(options.defaultExt);
    if (!options.fileName.isEmpty())
        dlg.selectFile(options.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

bool QtDialogBackend::Printer(int& copies)
{
    QPrinter printer;
    printer.setCopyCount(copies < 1 ? 1 : copies);
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    copies = printer.copyCount();
    return true;
}

namespace {
// A real progress dialog: modal, shown only once the work has taken long
// enough; its Cancel button asks the work to stop.
class QtProgressView : public ProgressView {
public:
    QtProgressView(const QString& title, const QString& text)
        : dialog_(text, QStringLiteral("Cancel"), 0, kSteps, QApplication::activeWindow()), text_(text)
    {
        dialog_.setWindowTitle(title);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        // Shown when the work says so, not by the dialog's own clock.
        dialog_.setMinimumDuration(std::numeric_limits<int>::max());
        dialog_.setValue(0);
        dialog_.hide();
    }
    void Show() override
    {
        dialog_.show();
        dialog_.raise();
    }
    void SetFraction(double fraction) override
    {
        const int value = int(std::clamp(fraction, 0.0, 1.0) * kSteps);
        if (value != dialog_.value() && !dialog_.wasCanceled())
            dialog_.setValue(value);
    }
    void SetWaiting(const QString& why) override
    {
        dialog_.setLabelText(why.isEmpty() ? text_ : text_ + QLatin1Char('\n') + why);
        // Room for the line added.
        dialog_.resize(dialog_.size().expandedTo(dialog_.sizeHint()));
    }
    bool CancelRequested() override { return dialog_.wasCanceled(); }
    void Finish(bool) override { dialog_.hide(); }

private:
    static constexpr int kSteps = 1000;
    QProgressDialog dialog_;
    QString text_;
};
} // namespace

std::unique_ptr<ProgressView> QtDialogBackend::BeginProgress(const QString& title, const QString& text)
{
    return std::make_unique<QtProgressView>(title, text);
}

// ---- Scripted backend ----

namespace {
// A progress dialog under a script: cancelled when the work reaches the
// fraction the script gave, recorded with its outcome.
class ScriptedProgressView : public ProgressView {
public:
    ScriptedProgressView(std::vector<ShownProgress>& records, size_t index, double cancelAt, const QString& hold,
                         double holdAt, const QString& waitMark)
        : records_(records), index_(index), cancelAt_(cancelAt), hold_(hold), mark_(hold), holdAt_(holdAt),
          waitMark_(waitMark)
    {
        if (!hold_.isEmpty()) {
            QFile mark(hold_);
            if (!mark.open(QIODevice::WriteOnly))
                hold_.clear();
            holding_.start();
        }
    }
    void Show() override {}
    void SetFraction(double) override {}
    void SetWaiting(const QString& why) override
    {
        if (!why.isEmpty() && index_ < records_.size())
            records_[index_].waited = why;
        // The script hears that the dialog says why the work waits.
        if (!why.isEmpty() && !waitMark_.isEmpty()) {
            QFile mark(waitMark_);
            if (mark.open(QIODevice::WriteOnly))
                mark.write("waits\n");
            waitMark_.clear();
        }
    }
    bool CancelRequested() override { return false; }
    double CancelAt() const override { return cancelAt_; }
    bool Holding() override
    {
        constexpr qint64 kMostMs = 60000;
        if (!hold_.isEmpty() && (!QFileInfo::exists(hold_) || holding_.elapsed() > kMostMs))
            hold_.clear();
        return !hold_.isEmpty();
    }
    double HoldAt() const override { return holdAt_; }
    // The mark says that the work waits (on the work's thread: the mark's
    // name is not changed after the view is made).
    void Held() override
    {
        // Never made again where the script removed it meanwhile.
        const int fd = ::open(QFile::encodeName(mark_).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd >= 0) {
            if (::write(fd, "held\n", 5) != 5) {
                // The script then goes by the mark's being there.
            }
            ::close(fd);
        }
    }
    bool Read() const override { return false; }
    void Finish(bool cancelled) override
    {
        if (index_ < records_.size())
            records_[index_].outcome = cancelled ? QStringLiteral("cancelled at %1%").arg(int(cancelAt_ * 100 + 0.5))
                                                 : QStringLiteral("completed");
    }

private:
    std::vector<ShownProgress>& records_;
    size_t index_;
    double cancelAt_;
    QString hold_;
    const QString mark_;
    double holdAt_;
    QElapsedTimer holding_;
    QString waitMark_;
};
} // namespace

std::unique_ptr<ProgressView> ScriptedDialogs::BeginProgress(const QString& title, const QString& text)
{
    static const QRegularExpression cancelAt(QStringLiteral("^\\s*cancel\\s+at\\s+(\\d{1,3})\\s*%\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hold(QStringLiteral("^\\s*hold\\s+(?:at\\s+(\\d{1,3})\\s*%\\s+)?(/.*\\S)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression waits(QStringLiteral("^\\s*mark\\s+waits\\s+(/.*\\S)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    double at = -1;
    QString holdPath;
    double holdAt = 0;
    QString waitMark;
    if (!answers_.empty()) {
        const QRegularExpressionMatch m = cancelAt.match(answers_.front());
        const QRegularExpressionMatch h = hold.match(answers_.front());
        const QRegularExpressionMatch w = waits.match(answers_.front());
        if (w.hasMatch()) {
            waitMark = w.captured(1);
            answers_.pop_front();
        } else if (m.hasMatch()) {
            at = std::min(100, m.captured(1).toInt()) / 100.0;
            answers_.pop_front();
        } else if (h.hasMatch()) {
            holdAt = std::min(100, h.captured(1).toInt()) / 100.0;
            holdPath = h.captured(2);
            answers_.pop_front();
        }
    }
    progresses_.push_back({title, text, QStringLiteral("running"), QString()});
    return std::make_unique<ScriptedProgressView>(progresses_, progresses_.size() - 1, at, holdPath, holdAt,
                                                  waitMark);
}

bool ScriptedDialogs::Next(QString& answer)
{
    if (answers_.empty())
        return false;
    answer = answers_.front();
    answers_.pop_front();
    return true;
}

QStringList ScriptedDialogs::Messages() const
{
    QStringList out;
    for (const auto& b : shown_) {
        if (b.kind == "msgbox")
            out << b.text;
    }
    return out;
}

int ScriptedDialogs::MessageBox(const QString& title, const QString& text, int style)
{
    QString answer;
    int result;
    const int buttons = ButtonsOf(style);
    if (Next(answer)) {
        const QString a = answer.trimmed().toLower();
        if (a == "yes") result = vbYes;
        else if (a == "no") result = vbNo;
        else if (a == "cancel") result = vbCancel;
        else if (a == "abort") result = vbAbort;
        else if (a == "retry") result = vbRetry;
        else if (a == "ignore") result = vbIgnore;
        else result = vbOK;
    } else {
        switch (buttons) {
        case vbYesNo: result = vbNo; break;
        case vbYesNoCancel:
        case vbRetryCancel: result = vbCancel; break;
        case vbAbortRetryIgnore: result = vbAbort; break;
        default: result = vbOK; break;
        }
    }
    static const char* names[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    shown_.push_back({"msgbox", title, text, style, QString::fromLatin1(names[result]), QString()});
    return result;
}

QString ScriptedDialogs::OpenFile(const FileDialogOptions& options)
{
    QString answer;
    if (!Next(answer) || answer.trimmed().compare("Cancel", Qt::CaseInsensitive) == 0)
        answer.clear();
    shown_.push_back({"open", options.title, options.filter, 0, answer, options.initDir});
    return answer;
}

QString ScriptedDialogs::SaveFile(const FileDialogOptions& options)
{
    QString answer;
    if (!Next(answer) || answer.trimmed().compare("Cancel", Qt::CaseInsensitive) == 0)
        answer.clear();
    shown_.push_back({"save", options.title, options.filter, 0, answer, options.initDir});
    return answer;
}

bool ScriptedDialogs::Printer(int& copies)
{
    QString answer;
    bool ok = true;
    if (Next(answer)) {
        bool isNumber = false;
        const int n = answer.trimmed().toInt(&isNumber);
        if (isNumber && n > 0)
            copies = n;
        else if (answer.trimmed().compare("Cancel", Qt::CaseInsensitive) == 0)
            ok = false;
    }
    shown_.push_back({"printer", QString(), QString(), 0, ok ? QString::number(copies) : QString("Cancel"), QString()});
    return ok;
}

HeldMessageBoxes::HeldMessageBoxes() : outer_(CurrentDialogBackend()), previous_(SetDialogBackend(this)) {}
HeldMessageBoxes::~HeldMessageBoxes() { SetDialogBackend(previous_); }

int HeldMessageBoxes::MessageBox(const QString& title, const QString& text, int style)
{
    if ((style & 7) != vbOKOnly) // the buttons; the icon bits aside
        return outer_->MessageBox(title, text, style);
    texts_ << text;
    return vbOK;
}
QString HeldMessageBoxes::OpenFile(const FileDialogOptions& options) { return outer_->OpenFile(options); }
QString HeldMessageBoxes::SaveFile(const FileDialogOptions& options) { return outer_->SaveFile(options); }
bool HeldMessageBoxes::Printer(int& copies) { return outer_->Printer(copies); }
void HeldMessageBoxes::ShowModal(QWidget* window) { outer_->ShowModal(window); }
std::unique_ptr<ProgressView> HeldMessageBoxes::BeginProgress(const QString& title, const QString& text)
{
    return outer_->BeginProgress(title, text);
}

ScopedScriptedDialogs::ScopedScriptedDialogs() : previous_(SetDialogBackend(this)) {}
ScopedScriptedDialogs::~ScopedScriptedDialogs() { SetDialogBackend(previous_); }

} // namespace vq
