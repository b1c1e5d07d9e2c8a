/*
 * Builds the controls of a window's design area at design positions given in twips, ties option
 * buttons into one group per parent with their Tab and arrow-key handling, and reads and writes
 * controls by name. Place names and positions each new control, and every Add function builds on
 * it. Option buttons on one parent share a QButtonGroup made for the first of them; its toggles
 * and an event filter on each button keep the group's only Tab stop on its selected button. The
 * text accessors choose by the control's Qt class and throw a ProgramFault for any other kind;
 * SetControlText refits the window's texts while it is visible.
 */
#include "platform/runtime/Controls.h"

#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>

namespace vq {

namespace {
// Sets the object name that the by-name accessors look controls up by. Width and height are kept
// at least 1 pixel, so a zero or very small design size still gives a widget that exists on screen
// and can be measured.
template <class W>
W* Place(W* w, const QString& name, double left, double top, double width, double height)
{
    w->setObjectName(name);
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(1, TwipsToPixels(width)),
                   std::max(1, TwipsToPixels(height)));
    return w;
}
} // namespace

QWidget* DesignArea(VbForm* form)
{
    // The first call makes the area, named after the form with "_area"; later calls return that
    // same central widget.
    QWidget* area = form->centralWidget();
    if (!area) {
        area = new QWidget(form);
        area->setObjectName(form->objectName() + "_area");
        form->setCentralWidget(area);
    }
    return area;
}

QString ArrayName(const QString& name, int index) { return name + "_" + QString::number(index); }

QLineEdit* AddTextBox(QWidget* parent, const QString& name, const QString& text, double left, double top,
                      double width, double height)
{
    auto* w = Place(new QLineEdit(parent), name, left, top, width, height);
    w->setText(text);
    return w;
}

QTextEdit* AddMultiLineTextBox(QWidget* parent, const QString& name, const QString& text, double left,
                               double top, double width, double height)
{
    auto* w = Place(new QTextEdit(parent), name, left, top, width, height);
    w->setAcceptRichText(false);
    w->setPlainText(text);
    return w;
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                 double width, double height)
{
    auto* w = Place(new QLabel(parent), name, left, top, width, height);
    w->setText(caption);
    // Word wrap with top-left alignment makes TextRoom measure the label through LabelTextRoom at
    // its present width, so fitting grows it downwards; KeepLabelOnOneLine turns the wrap off
    // again.
    w->setWordWrap(true);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return w;
}

void OnOptionClick(QRadioButton* button, QObject* context, std::function<void()> click)
{
    // Only a toggle to on runs `click`, so the buttons cleared by the group's exclusivity run
    // nothing; the connection ends when `context` is destroyed.
    QObject::connect(button, &QRadioButton::toggled, context, [click = std::move(click)](bool on) {
        if (on)
            click();
    });
}

QLabel* AddHeading(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                   double width, double height)
{
    QLabel* w = AddLabel(parent, name, caption, left, top, width, height);
    // The label's own font is copied so that its family stays; only the size and weight change.
    QFont bold = w->font();
    bold.setPointSizeF(12);
    bold.setBold(true);
    w->setFont(bold);
    return w;
}

void KeepLabelOnOneLine(QLabel* label, bool keepRightEdge)
{
    if (!label)
        return;
    // Wrap goes off first, so that TextRoom measures one unwrapped line instead of a wrapped
    // height.
    label->setWordWrap(false);
    const QRect place = label->geometry();
    const QSize room = TextRoom(label);
    const int width = std::max(place.width(), room.width());
    const int height = std::max(1, std::min(place.height(), room.height()));
    // Example: a label at x 100 and 80 wide whose text needs 120 gets width 120; with
    // keepRightEdge its left becomes 100 + 80 - 120 = 60, and a negative result is held at 0.
    const int left = keepRightEdge ? std::max(0, place.x() + place.width() - width) : place.x();
    label->setGeometry(left, place.y(), width, height);
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, double left,
                       double top, double width, double height)
{
    auto* w = Place(new QPushButton(parent), name, left, top, width, height);
    w->setText(caption);
    return w;
}

QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& caption, int value, double left,
                       double top, double width, double height)
{
    auto* w = Place(new QCheckBox(parent), name, left, top, width, height);
    w->setText(caption);
    w->setTristate(false);
    // Any value other than kChecked or kGrayed shows unchecked.
    w->setCheckState(value == kChecked ? Qt::Checked : value == kGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    return w;
}

namespace {

// Tab and Shift+Tab enter a group of option buttons at its selected button
// (at its first while none is selected); the arrows move within it.
void TabStopsAtSelected(const QButtonGroup* group)
{
    const QList<QAbstractButton*> buttons = group->buttons();
    const QAbstractButton* stop = group->checkedButton();
    if (!stop && !buttons.isEmpty())
        stop = buttons.first();
    for (QAbstractButton* b : buttons) {
        // Only the TabFocus bit changes; the other focus bits, such as click focus, stay as they
        // were. An empty group changes nothing.
        const int policy = b == stop ? (b->focusPolicy() | Qt::TabFocus) : (b->focusPolicy() & ~Qt::TabFocus);
        b->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

bool IsArrowKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int k = key->key();
    // The keypad modifier is ignored so that keypad arrows count; an arrow pressed with Shift,
    // Ctrl or another modifier is left alone.
    return (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Puts the group's Tab stop back on its selected button when the focus
// leaves a button of it (a button given the focus by the program, not
// selected, takes the stop while it has the focus). The arrow keys choose
// the button they move to, in a group where none is chosen yet too (Qt
// then only moves the focus).
class OptionGroupFocus : public QObject {
public:
    // The filter is a child of its button, so it is deleted together with it.
    OptionGroupFocus(QAbstractButton* button, QButtonGroup* group) : QObject(button), group_(group) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && group_)
            TabStopsAtSelected(group_);
        // Only while the group has no selected button: once one is selected, arrows pass on to Qt
        // unchanged.
        if (IsArrowKey(event) && group_ && !group_->checkedButton() && !moving_) {
            moving_ = true;
            // The event is sent again for Qt to move the focus; moving_ makes this filter let that
            // nested delivery through instead of recursing.
            QCoreApplication::sendEvent(watched, event);
            moving_ = false;
            // The focus widget is read after Qt moved the focus; clicking it selects it and emits
            // the toggles that OnOptionClick handlers and the group's tab-stop update listen to.
            auto* reached = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (reached && reached != watched && group_ && group_->buttons().contains(reached)
                && !reached->isChecked())
                reached->click();
            // Returning true stops the original event, which the nested send has already handled.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A QPointer reads as null once the group is destroyed, which is why each use checks group_.
    QPointer<QButtonGroup> group_; // gone first where the window closes
    bool moving_ = false;
};

} // namespace

QRadioButton* AddOptionButton(QWidget* parent, const QString& name, const QString& caption, bool value,
                              double left, double top, double width, double height)
{
    auto* w = Place(new QRadioButton(parent), name, left, top, width, height);
    w->setText(caption);
    // The option buttons on one frame (or on the window's area) are one
    // group: selecting one clears the others, and Tab stops at the group's
    // selected button. Without a group of their own, the buttons of a frame
    // inside the area would count among the area's for Tab, which would
    // then never reach them.
    auto* group = parent->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(parent);
        // When a button becomes selected, the Tab stop moves to it.
        QObject::connect(group, &QButtonGroup::buttonToggled, group, [group](QAbstractButton*, bool on) {
            if (on)
                TabStopsAtSelected(group);
        });
    }
    group->addButton(w);
    w->installEventFilter(new OptionGroupFocus(w, group));
    // Setting the value after addButton lets the group's exclusivity clear a sibling selected
    // before.
    w->setChecked(value);
    // Run here as well, because setting false emits no toggle and the new button must still lose
    // or take its Tab stop.
    TabStopsAtSelected(group);
    return w;
}

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                    double width, double height)
{
    auto* w = Place(new QGroupBox(parent), name, left, top, width, height);
    w->setTitle(caption);
    return w;
}

QMenu* AddMenu(VbForm* form, const QString& name, const QString& caption)
{
    QMenu* menu = form->menuBar()->addMenu(caption);
    // The menu and its action carry the same name.
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // An empty shortcut leaves the item without one.
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    return a;
}

namespace {

ProgramFault WrongKind(const VbForm* form, const QString& name, const char* kind)
{
    return ProgramFault(QStringLiteral("control ") + name + QStringLiteral(" of window ") + form->objectName() +
                        QStringLiteral(" is no ") + QLatin1String(kind) + QStringLiteral(" control"));
}

template <class T>
T* As(const VbForm* form, const QString& name, const char* kind)
{
    // A null result and a control of another class both fall through to the throw.
    if (auto* c = qobject_cast<T*>(form->Control(name)))
        return c;
    throw WrongKind(form, name, kind);
}

} // namespace

std::string ControlString(const VbForm* form, const char* name)
{
    // The name is read as Latin-1; toStdString returns the text as UTF-8.
    return ControlText(form, QString::fromLatin1(name)).toStdString();
}

QString ControlText(const VbForm* form, const QString& name)
{
    if (!form)
        return {};
    QObject* c = form->Control(name);
    // QCheckBox, QRadioButton and QPushButton are all caught by the QAbstractButton test below.
    if (auto* e = qobject_cast<QLineEdit*>(c))
        return e->text();
    if (auto* t = qobject_cast<QTextEdit*>(c))
        return t->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(c))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(c))
        return g->title();
    if (auto* a = qobject_cast<QAction*>(c))
        return a->text();
    throw WrongKind(form, name, "text");
}

void SetControlText(VbForm* form, const QString& name, const QString& text)
{
    if (!form)
        return;
    QObject* c = form->Control(name);
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        // A text longer than its box shows its beginning, where a reader
        // looks (a project's name, a path's first folders).
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* t = qobject_cast<QTextEdit*>(c))
        t->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(c))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        g->setTitle(text);
    else if (auto* a = qobject_cast<QAction*>(c))
        a->setText(text);
    else
        throw WrongKind(form, name, "text");
    // A hidden window is not refitted here; it is fitted when it is shown.
    if (form->isVisible())
        FitControlsToText(form);
}

int CheckValue(const VbForm* form, const QString& name)
{
    if (!form)
        return kUnchecked;
    auto* c = As<QCheckBox>(form, name, "check box");
    switch (c->checkState()) {
    case Qt::Checked: return kChecked;
    case Qt::PartiallyChecked: return kGrayed;
    default: return kUnchecked;
    }
}

void SetCheckValue(VbForm* form, const QString& name, int value)
{
    if (form)
        As<QCheckBox>(form, name, "check box")->setCheckState(value == kChecked ? Qt::Checked : value == kGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool OptionValue(const VbForm* form, const QString& name)
{
    // A null form gives false without looking up any control.
    return form && As<QRadioButton>(form, name, "option button")->isChecked();
}

void SetOptionValue(VbForm* form, const QString& name, bool value)
{
    if (form)
        As<QRadioButton>(form, name, "option button")->setChecked(value);
}

} // namespace vq
