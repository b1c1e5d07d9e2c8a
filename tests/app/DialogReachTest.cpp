// Every dialog of the program, opened as a user opens it, can be reached
// and worked: from the keyboard alone, Tab reaching each enabled control
// that takes input (a group of option buttons through one of its buttons,
// as arrows move within it) and Esc closing the dialog; and on the
// smallest screen a user has (800 x 600), the whole window on the screen
// with its OK and Cancel whole and in view (a dialog designed taller
// scrolls its options above them). The dialogs come from the window
// registry, so a dialog added later is checked without a change here.
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace vq {
namespace {

void SettleKeys()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        Forms::FlushDeletes();
    }
}

bool IsKeysDialog(const VbForm* form)
{
    const auto* bar = qobject_cast<const QMenuBar*>(form->menuWidget());
    return !(bar && !bar->actions().isEmpty()) && (DefaultButton(form) || CancelButton(form));
}

bool TakesInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// What Tab must reach in the window: each input control, or for a group
// of option buttons (those on one frame) the group, named by its first
// button.
QStringList Stops(const QWidget* w)
{
    if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
        if (option->autoExclusive()) {
            for (const QRadioButton* first : w->parentWidget()->findChildren<QRadioButton*>(
                     QString(), Qt::FindDirectChildrenOnly)) {
                if (first->autoExclusive())
                    return {first->objectName() + QStringLiteral(" (group)")};
            }
        }
    }
    return {w->objectName()};
}

QStringList InputStops(const VbForm* form)
{
    QStringList stops;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        if (w->window() != form || !TakesInput(w) || !w->isEnabled() || !w->isVisibleTo(form))
            continue;
        // A control inside another one (the line edit of a combo box) is
        // reached with it.
        if (w->parentWidget() && TakesInput(w->parentWidget()))
            continue;
        for (const QString& s : Stops(w))
            if (!stops.contains(s))
                stops << s;
    }
    return stops;
}

// Opens each dialog of the program in turn over the main window, as a user
// opens it, and runs `check` on it; returns how many there were.
int ForEachDialog(const std::function<void(const QString&, VbForm*)>& check)
{
    test::UnloadAllForms();
    VbForm* main = Forms::Load("frmMain");
    main->Show();
    SettleKeys();
    int dialogs = 0;
    for (const QString& name : Forms::FactoryNames()) {
        VbForm* form = Forms::Load(name);
        if (!form || form == main)
            continue;
        form->Show();
        SettleKeys();
        if (IsKeysDialog(form) && form->isVisible()) {
            ++dialogs;
            check(name, form);
        }
        test::Dialogs().ClearQueue();
        if (VbForm* left = Forms::Find(name))
            Forms::Unload(left);
        SettleKeys();
    }
    test::UnloadAllForms();
    return dialogs;
}

TEST(DialogKeys, TabReachesEveryInputAndEscClosesEveryDialog)
{
    QStringList faults;
    const int dialogs = ForEachDialog([&faults](const QString& name, VbForm* form) {
        QApplication::setActiveWindow(form);
        form->activateWindow();
        SettleKeys();
        const QStringList wanted = InputStops(form);
        QStringList reached;
        QWidget* first = QApplication::focusWidget();
        for (QWidget* w = form->nextInFocusChain(); (!first || first->window() != form) && w != form;
             w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(form)) {
                w->setFocus(Qt::TabFocusReason);
                first = w;
            }
        }
        for (int i = 0; i < 3 * wanted.size() + 3 && first; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != form)
                break;
            for (const QString& s : Stops(focus))
                if (!reached.contains(s))
                    reached << s;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        for (const QString& s : wanted)
            if (!reached.contains(s))
                faults << name + ": Tab never reaches " + s;
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == form)
            QTest::keyClick(focus, Qt::Key_Escape);
        else
            QTest::keyClick(form, Qt::Key_Escape);
        SettleKeys();
        if (Forms::Find(name) && Forms::Find(name)->isVisible())
            faults << name + ": Esc leaves it open";
    });
    EXPECT_GT(dialogs, 15);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The part of `w` a user sees: inside every widget that holds it.
QRect VisiblePart(const QWidget* w)
{
    QRect part = w->rect();
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        part = part.translated(p->pos()).intersected(parent->rect());
    }
    return part;
}

TEST(DialogScreenFit, EveryDialogFitsTheScreenWithItsButtonsWhole)
{
    // An 800 x 600 screen; the window frames of a window manager around.
    const QRect room(0, 0, 800, 600);
    const QMargins frame(4, 30, 4, 4);
    QStringList faults;
    bool scrolled = false;
    const int dialogs = ForEachDialog([&](const QString& name, VbForm* form) {
        FitToRoom(form, room, frame);
        SettleKeys();
        // The frame a window manager adds counted around the window (its
        // position is the frame's).
        const QRect outer(form->pos(), form->size().grownBy(frame));
        if (!room.contains(outer))
            faults << QStringLiteral("%1: at %2,%3 %4x%5 beyond the screen")
                          .arg(name)
                          .arg(outer.x())
                          .arg(outer.y())
                          .arg(outer.width())
                          .arg(outer.height());
        // OK and Cancel stay whole and in view; other buttons may scroll.
        for (const QPushButton* b : {DefaultButton(form), CancelButton(form)}) {
            if (b && b->isVisibleTo(form) && VisiblePart(b) != b->rect().translated(b->mapTo(form, QPoint(0, 0))))
                faults << name + ": " + b->objectName() + " cut or out of view";
        }
        scrolled = scrolled || form->findChild<QScrollArea*>() != nullptr;
    });
    EXPECT_GT(dialogs, 15);
    EXPECT_TRUE(scrolled) << "no dialog was taller than the screen: the test checks nothing of the scrolling";
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A dialog fitted to the screen keeps its controls, its Tab order round
// the window and the control the focus starts at.
QStringList TabStops(VbForm* form)
{
    QStringList stops;
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form) && w->isEnabled())
            stops << w->objectName();
    return stops;
}

TEST(DialogScreenFit, AFittedDialogKeepsItsControlsAndTabOrder)
{
    test::UnloadAllForms();
    VbForm* main = Forms::Load("frmMain");
    main->Show();
    VbForm* form = Forms::Load("frmMethDetLimOpt");
    ASSERT_NE(form, nullptr);
    form->Show();
    SettleKeys();
    const QStringList before = TabStops(form);
    ASSERT_FALSE(before.isEmpty());
    form->Hide();
    SettleKeys();
    // Fitted as it is first shown on a small screen.
    VbForm* fresh = nullptr;
    Forms::Unload(form);
    SettleKeys();
    fresh = Forms::Load("frmMethDetLimOpt");
    FitToRoom(fresh, QRect(0, 0, 800, 600), QMargins(4, 30, 4, 4));
    fresh->Show();
    QApplication::setActiveWindow(fresh);
    SettleKeys();
    ASSERT_NE(fresh->findChild<QScrollArea*>(), nullptr);
    QStringList after = TabStops(fresh);
    // The same round, from the same first control.
    ASSERT_EQ(after.size(), before.size());
    const int start = after.indexOf(before.first());
    ASSERT_GE(start, 0);
    after = after.mid(start) + after.mid(0, start);
    EXPECT_EQ(after.join(' ').toStdString(), before.join(' ').toStdString());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), before.first());
    // Boxes are found by their names as before.
    EXPECT_NE(qobject_cast<QLineEdit*>(fresh->Control(QStringLiteral("TextAlpha"))), nullptr);
    EXPECT_EQ(FormArea(fresh)->objectName(), QStringLiteral("frmMethDetLimOpt_area"));
    test::UnloadAllForms();
}

} // namespace
} // namespace vq
