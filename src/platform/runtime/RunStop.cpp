#include "platform/runtime/RunStop.h"

#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"

#include <utility>
#include <vector>

namespace vq {

// What a box of a run is: the run's stop, a note of its own, a message of
// the library (with the note it becomes), or any other box with an OK
// button only (a note when it shows the information icon).
enum class RunBoxKind { kStop, kNote, kLibrary, kOther };

struct HeldRunBox {
    RunBoxKind kind;
    QString text;
    QString note; // kLibrary: the note it becomes when the run goes on
    int style = vbOKOnly;
    QString title;
};

namespace {
// The first line of a box's text, and the line naming its cause (the
// second), each empty when there is none.
QString RunBoxFirstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }
QString RunBoxCauseLine(const QString& text) { return text.section(QLatin1Char('\n'), 1, 1); }
} // namespace

struct RunBoxes::Impl : DialogBackend {
    DialogBackend* outer = nullptr;
    DialogBackend* previous = nullptr;
    std::vector<HeldRunBox> boxes;
    bool stopped = false;

    int MessageBox(const QString& title, const QString& text, int style) override
    {
        if ((style & 7) != vbOKOnly) // a question: answered now
            return outer->MessageBox(title, text, style);
        const bool information = (style & vbInformation) == vbInformation && (style & vbCritical) != vbCritical;
        boxes.push_back({information ? RunBoxKind::kNote : RunBoxKind::kOther, text, {}, style, title});
        return vbOK;
    }
    QString OpenFile(const FileDialogOptions& options) override { return outer->OpenFile(options); }
    QString SaveFile(const FileDialogOptions& options) override { return outer->SaveFile(options); }
    bool Printer(int& copies) override { return outer->Printer(copies); }
    void ShowModal(QWidget* window) override { outer->ShowModal(window); }
    std::unique_ptr<ProgressView> BeginProgress(const QString& title, const QString& text) override
    {
        return outer->BeginProgress(title, text);
    }

    void Show(const HeldRunBox& box, const QString& text)
    {
        outer->MessageBox(box.title.isEmpty() ? AppTitle() : box.title, text, box.style);
    }

    // The box of a run that stopped: its stop (or, where the step that
    // stopped it showed its own, that box), one. Returns its text.
    QString TellStop(const std::vector<HeldRunBox>& boxes)
    {
        const HeldRunBox* stop = nullptr;
        for (const RunBoxKind kind : {RunBoxKind::kStop, RunBoxKind::kOther, RunBoxKind::kLibrary})
            for (const HeldRunBox& box : boxes)
                if (!stop && box.kind == kind)
                    stop = &box;
        if (!stop)
            return {};
        QString text = stop->text;
        if (RunBoxCauseLine(text).isEmpty()) {
            // A stop that names no cause, after a failure that named one.
            for (const HeldRunBox& box : boxes)
                if (&box != stop && !RunBoxCauseLine(box.text).isEmpty()) {
                    text = WithReason(RunBoxFirstLine(text), RunBoxCauseLine(box.text));
                    break;
                }
        }
        Show(*stop, text);
        return text;
    }

    // The boxes of a run that went on: each note once, a failure of the
    // library as the note it becomes, once however many steps it failed.
    void TellGoneOn(const std::vector<HeldRunBox>& boxes)
    {
        QStringList told, failures;
        for (const HeldRunBox& box : boxes) {
            QString text = box.text;
            if (box.kind == RunBoxKind::kLibrary) {
                if (failures.contains(RunBoxFirstLine(box.text)))
                    continue;
                failures << RunBoxFirstLine(box.text);
                if (!box.note.isEmpty())
                    text = box.note;
            }
            if (told.contains(text))
                continue;
            told << text;
            HeldRunBox shown = box;
            if (text != box.text)
                shown.style = vbOKOnly + vbInformation; // the note it became
            Show(shown, text);
        }
    }
};

namespace {
RunBoxes::Impl*& RunBoxesInForce()
{
    static RunBoxes::Impl* current = nullptr;
    return current;
}

// The run's boxes, when they are the backend in force (a step that holds
// the boxes of its own steps decides what they become).
RunBoxes::Impl* CurrentRunBoxes()
{
    RunBoxes::Impl* run = RunBoxesInForce();
    return run && CurrentDialogBackend() == run ? run : nullptr;
}
} // namespace

RunBoxes::RunBoxes() : impl_(nullptr)
{
    if (RunBoxesInForce())
        return; // a run within a run: the outer one tells
    impl_ = new Impl;
    impl_->outer = CurrentDialogBackend();
    impl_->previous = SetDialogBackend(impl_);
    RunBoxesInForce() = impl_;
}

RunBoxes::~RunBoxes()
{
    if (!impl_)
        return;
    // Boxes left untold (a run that ended in a fault before Tell) go.
    SetDialogBackend(impl_->previous);
    RunBoxesInForce() = nullptr;
    delete impl_;
}

QString RunBoxes::Tell()
{
    if (!impl_)
        return {};
    Impl* impl = impl_;
    std::vector<HeldRunBox> boxes;
    boxes.swap(impl->boxes);
    const bool stopped = std::exchange(impl->stopped, false);
    // Boxes shown while they are told go straight out; the run's backend
    // stands again afterwards, however the telling ends.
    struct Restore {
        Impl* impl;
        ~Restore() { SetDialogBackend(impl); }
    } restore{impl};
    SetDialogBackend(impl->outer);
    if (stopped)
        return impl->TellStop(boxes);
    impl->TellGoneOn(boxes);
    return {};
}

bool StopRun(const QString& message)
{
    if (RunBoxes::Impl* run = CurrentRunBoxes()) {
        run->stopped = true;
        if (!message.isEmpty())
            run->boxes.push_back({RunBoxKind::kStop, message, {}, vbOKOnly, {}});
        return false;
    }
    if (!message.isEmpty())
        MsgBox(message);
    return false;
}

bool StopRun(VbForm& window, const QString& message)
{
    window.SetMousePointer(kDefaultPointer);
    return StopRun(message);
}

bool StopRun(const std::string& message) { return StopRun(QString::fromStdString(message)); }
bool StopRun(VbForm& window, const std::string& message) { return StopRun(window, QString::fromStdString(message)); }
bool StopRun(const char* message) { return StopRun(QString::fromUtf8(message)); }
bool StopRun(VbForm& window, const char* message) { return StopRun(window, QString::fromUtf8(message)); }

void ShowRunNote(const QString& note)
{
    if (note.isEmpty())
        return;
    if (RunBoxes::Impl* run = CurrentRunBoxes()) {
        run->boxes.push_back({RunBoxKind::kNote, note, {}, vbOKOnly + vbInformation, {}});
        return;
    }
    MsgBox(note, vbOKOnly + vbInformation);
}

void ShowRunNote(const std::string& note) { ShowRunNote(QString::fromStdString(note)); }
void ShowRunNote(const char* note) { ShowRunNote(QString::fromUtf8(note)); }

void ShowLibraryMessage(const QString& message, const QString& note)
{
    if (RunBoxes::Impl* run = CurrentRunBoxes()) {
        run->boxes.push_back({RunBoxKind::kLibrary, message, note, vbOKOnly, {}});
        return;
    }
    MsgBox(message);
}

} // namespace vq
