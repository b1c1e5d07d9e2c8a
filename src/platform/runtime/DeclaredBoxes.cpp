#include "platform/runtime/DeclaredBoxes.h"

#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"
#include "platform/basic/TypedColumns.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/runtime/RunStop.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <exception>
#include <map>
#include <set>
#include <utility>

namespace vq {

std::string FormState::Text(const std::string& control) const
{
    const QString name = QString::fromStdString(control);
    QObject* c = form_->Control(name);
    // A box's text exactly as typed; a caption as the dialog shows it.
    if (qobject_cast<QLineEdit*>(c))
        return ControlText(form_, name).toStdString();
    return ShownCaption(ControlText(form_, name)).toStdString();
}

bool FormState::IsSet(const std::string& control) const
{
    QObject* c = form_->Control(QString::fromStdString(control));
    if (auto* option = qobject_cast<QRadioButton*>(c))
        return option->isChecked();
    if (auto* check = qobject_cast<QCheckBox*>(c))
        return check->checkState() == Qt::Checked;
    throw ProgramFault(QStringLiteral("%1 of %2 is neither an option button nor a check box")
                           .arg(QString::fromStdString(control), form_->objectName()));
}

QString DeclaredBoxesRefusal(const VbForm* form)
{
    const BoxDeclaration& boxes = form->DeclaredBoxes();
    const FormState state(form);
    if (const std::optional<BoxRefusal> refused = FirstRefusedBox(boxes, state))
        return QString::fromStdString(refused->message);
    for (const LinkedBoxes& link : boxes.linked) {
        if (!ConditionHolds(link.when, state))
            continue;
        // A linked window that is not loaded holds its design values.
        const VbForm* other = Forms::Find(QString::fromStdString(link.window));
        if (!other)
            continue;
        if (const std::optional<BoxRefusal> refused =
                FirstRefusedBox(other->DeclaredBoxes(), FormState(other), link.prefix))
            return QString::fromStdString(refused->message);
    }
    return {};
}

QString RefusedBox(const VbForm* form, const QString& refusal)
{
    const std::optional<std::string> box =
        BoxNamedByRefusal(form->DeclaredBoxes(), FormState(form), refusal.toStdString());
    return box ? QString::fromStdString(*box) : QString();
}

namespace {

// The box a refusal names and the window that holds it: the dialog's own
// box, else a box of a loaded window it links to (named behind the link's
// prefix, as its check names it). Nothing when it names none.
std::pair<VbForm*, QString> NamedBoxWindow(VbForm* form, const QString& refusal)
{
    if (const QString own = RefusedBox(form, refusal); !own.isEmpty())
        return {form, own};
    const FormState state(form);
    for (const LinkedBoxes& link : form->DeclaredBoxes().linked) {
        if (!ConditionHolds(link.when, state))
            continue;
        VbForm* other = Forms::Find(QString::fromStdString(link.window));
        if (!other)
            continue;
        if (const std::optional<std::string> box = BoxNamedByRefusal(other->DeclaredBoxes(), FormState(other),
                                                                     refusal.toStdString(), link.prefix))
            return {other, QString::fromStdString(*box)};
    }
    return {nullptr, QString()};
}

} // namespace

void FocusRefusedBox(VbForm* form, const QString& refusal)
{
    const auto [window, name] = NamedBoxWindow(form, refusal);
    auto* box = window ? qobject_cast<QLineEdit*>(window->Control(name)) : nullptr;
    if (!box || !box->isVisibleTo(window) || !box->isEnabled())
        return;
    // A box of the window behind one of the dialog's buttons ("Suppl.
    // options"): that window shown, raised and made the active one, so that
    // what is typed next goes to the box.
    if (window != form && !window->isVisible()) {
        window->SetOwner(form);
        window->Show();
    }
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    // A dialog fitted to a small screen scrolls it into view.
    for (QWidget* w = box->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(box);
            break;
        }
    }
    if (window != form) {
        window->raise();
        window->activateWindow();
    }
}

BoxValues CheckedBoxes(const VbForm* form)
{
    BoxCheck check = CheckBoxes(form->DeclaredBoxes(), FormState(form));
    if (check.refusal)
        throw ProgramFault(QStringLiteral("%1 was read with a box its check refuses: %2")
                               .arg(form->objectName(), QString::fromStdString(check.refusal->message)));
    return std::move(check.values);
}

void RunOptionsDialogOk(VbForm* form, const std::function<void()>& accepted)
{
    const QString refusal = DeclaredBoxesRefusal(form);
    if (!refusal.isEmpty()) {
        StopRun(*form, refusal);
        FocusRefusedBox(form, refusal);
        return;
    }
    accepted();
}

namespace {

// The columns the dialog's column boxes name by a text that reads otherwise
// than their number ("2.5" names column 2), each with its text as typed: by
// the caption of the box that named it, or, asked without a caption (or
// with one no box has), by the column where its boxes all type it alike.
TypedColumnSource TypedColumnsOf(const VbForm* form)
{
    const FormState state(form);
    // The numbers the run reads: those of the one check.
    const BoxValues read = CheckBoxes(form->DeclaredBoxes(), state).values;
    std::map<int, std::map<std::string, std::string>> byCaption;
    std::map<int, std::set<std::string>> texts;
    for (const BoxRule& rule : form->DeclaredBoxes().rules) {
        if (rule.kind != BoxKind::kColumn || !read.Holds(rule.box))
            continue;
        const int column = read.Whole(rule.box);
        const std::string text = Trim(state.Text(rule.box));
        double value = 0;
        // "" where the text reads as the column's own number.
        const std::string shown = TryParseDouble(text, value) && value != column ? text : std::string();
        byCaption[column][BareCaption(BoxCaption(rule, state))] = shown;
        texts[column].insert(shown);
    }
    std::map<int, std::string> typed;
    for (const auto& [column, shown] : texts) {
        if (shown.size() == 1 && !shown.begin()->empty())
            typed[column] = *shown.begin();
    }
    return [typed, byCaption](int column, const std::string& caption) {
        if (const auto boxes = byCaption.find(column); boxes != byCaption.end() && !caption.empty()) {
            if (const auto box = boxes->second.find(caption); box != boxes->second.end())
                return box->second;
        }
        const auto it = typed.find(column);
        return it == typed.end() ? std::string() : it->second;
    };
}

// The typed columns of a dialog for the lines of its run, while it runs.
class RunTypedColumns {
public:
    explicit RunTypedColumns(const VbForm* form) : previous_(SetTypedColumnSource(TypedColumnsOf(form))) {}
    ~RunTypedColumns() { SetTypedColumnSource(std::move(previous_)); }
    RunTypedColumns(const RunTypedColumns&) = delete;
    RunTypedColumns& operator=(const RunTypedColumns&) = delete;

private:
    TypedColumnSource previous_;
};

} // namespace

void RunDialogOk(VbForm* form, const std::function<QString()>& run)
{
    form->SetMousePointer(kHourglassPointer);
    bool toldFailed = false;
    {
        // A column typed otherwise than its number is named with its text.
        const RunTypedColumns typedColumns(form);
        // Every box of the run is told once it ends, by one rule.
        RunBoxes boxes;
        QString stop;
        try {
            stop = DeclaredBoxesRefusal(form);
            if (stop.isEmpty())
                stop = run();
        } catch (const std::exception&) {
            LogCaught(Q_FUNC_INFO);
            stop = QStringLiteral("Error");
        }
        if (stop.isEmpty())
            form->SetMousePointer(kDefaultPointer);
        else
            StopRun(*form, stop);
        QString told;
        try {
            told = boxes.Tell();
        } catch (const std::exception&) {
            LogCaught(Q_FUNC_INFO);
            toldFailed = true;
        }
        if (!stop.isEmpty() || !told.isEmpty())
            FocusRefusedBox(form, told.isEmpty() ? stop : told);
    }
    if (toldFailed)
        MsgBox(QStringLiteral("Error occurred"));
}

} // namespace vq
