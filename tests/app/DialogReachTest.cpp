// Every dialog of the program, opened as a user opens it, can be reached
// and worked: from the keyboard alone, Tab reaching each enabled control
// that takes input (a group of option buttons through one of its buttons,
// as arrows move within it) and Esc closing the dialog; and on the
// smallest screen a user has (800 x 600), the whole window on the screen
// with its OK and Cancel whole and in view (a dialog designed taller
// scrolls its options above them). Fitted to such a screen or to one
// scaled by 1.5, a dialog's focus starts where its design starts it, in
// view, and Tab goes round its controls in the designed order; OK and
// Cancel show the focus with a mark of their own; Tab and Shift+Tab enter
// a group of option buttons at its selected one. The note page and the
// Method Evaluation window close on Esc. The dialogs come from the window
// registry, so a dialog added later is checked without a change here.
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "support/KeyInput.h"
#include "support/TestEnv.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vq {
namespace {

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
// `beforeShow`, where given, runs on each dialog made but not yet shown.
int ForEachDialog(const std::function<void(const QString&, VbForm*)>& check,
                  const std::function<void(const QString&, VbForm*)>& beforeShow = {})
{
    test::UnloadAllForms();
    VbForm* main = Forms::Load("frmMain");
    main->Show();
    test::SettleKeys();
    int dialogs = 0;
    for (const QString& name : Forms::FactoryNames()) {
        VbForm* form = Forms::Load(name);
        if (!form || form == main)
            continue;
        if (beforeShow && !form->isVisible() && IsKeysDialog(form))
            beforeShow(name, form);
        form->Show();
        test::SettleKeys();
        if (IsKeysDialog(form) && form->isVisible()) {
            ++dialogs;
            check(name, form);
        }
        test::Dialogs().ClearQueue();
        if (VbForm* left = Forms::Find(name))
            Forms::Unload(left);
        test::SettleKeys();
    }
    test::UnloadAllForms();
    return dialogs;
}

TEST(DialogKeys, TabReachesEveryInputAndEscClosesEveryDialog)
{
    QStringList faults;
    const int dialogs = ForEachDialog([&faults](const QString& name, VbForm* form) {
        test::Activate(form);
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
        test::SettleKeys();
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
        test::SettleKeys();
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
    test::SettleKeys();
    const QStringList before = TabStops(form);
    ASSERT_FALSE(before.isEmpty());
    form->Hide();
    test::SettleKeys();
    // Fitted as it is first shown on a small screen.
    VbForm* fresh = nullptr;
    Forms::Unload(form);
    test::SettleKeys();
    fresh = Forms::Load("frmMethDetLimOpt");
    FitToRoom(fresh, QRect(0, 0, 800, 600), QMargins(4, 30, 4, 4));
    fresh->Show();
    QApplication::setActiveWindow(fresh);
    test::SettleKeys();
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

// ---- First focus and Tab order on small and scaled screens ----------------

// The control the focus starts at in a window not yet shown: the one the
// design gave the focus, else the first that Tab reaches.
QWidget* DesignedFirstFocus(VbForm* form)
{
    if (QWidget* f = form->focusWidget(); f && f != form && f->window() == form)
        return f;
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form) && w->isEnabled())
            return w;
    return nullptr;
}

// The controls Tab goes through from the focus round the window, as a
// user meets them by pressing Tab.
QStringList TabWalk(VbForm* form, int presses)
{
    QStringList walk;
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != form)
            break;
        walk << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return walk;
}

// The stops of the design's Tab order, from its first focus round.
QStringList RoundFrom(const QStringList& stops, const QString& first)
{
    const qsizetype at = stops.indexOf(first);
    return at < 0 ? stops : stops.mid(at) + stops.mid(0, at);
}

// What the window shows of its focus as it opens (below).
QString FocusMarkFault(const QString& name, VbForm* form);

// Every dialog fitted to `room` (frame round it as a window manager adds)
// before it is first shown starts its focus and goes round its Tab order
// as designed, and the control its focus starts at is in view, its mark
// shown.

QStringList FocusFaultsFittedTo(const QRect& room)
{
    QStringList faults;
    int scrolled = 0;
    // The design of the dialog in hand, read before it is fitted and shown.
    QString designedFor;
    QWidget* first = nullptr;
    QStringList designed;
    const auto fit = [&](const QString& name, VbForm* form) {
        designedFor = name;
        first = DesignedFirstFocus(form);
        designed = TabStops(form);
        FitToRoom(form, room, QMargins(4, 30, 4, 4));
    };
    const int dialogs = ForEachDialog(
        [&](const QString& name, VbForm* form) {
            if (designedFor != name)
                return; // a window that became a dialog as it was shown
            test::Activate(form);
            scrolled += form->findChild<QScrollArea*>() != nullptr;
            QWidget* focus = QApplication::focusWidget();
            if (!first || !focus || focus != first) {
                faults << QStringLiteral("%1: the focus starts at %2, designed at %3")
                              .arg(name, focus ? focus->objectName() : QStringLiteral("nothing"),
                                   first ? first->objectName() : QStringLiteral("nothing"));
                return;
            }
            if (VisiblePart(focus).isEmpty())
                faults << name + ": the first focus " + focus->objectName() + " is out of view";
            // Its mark shown from the first moment, then the focus back.
            if (const QString fault = FocusMarkFault(name, form); !fault.isEmpty())
                faults << fault;
            first->setFocus(Qt::OtherFocusReason);
            const QStringList wanted = RoundFrom(designed, first->objectName());
            const QStringList walked = TabWalk(form, static_cast<int>(wanted.size()));
            if (walked != wanted)
                faults << name + ": Tab goes " + walked.join(' ') + "; designed " + wanted.join(' ');
        },
        fit);
    if (dialogs < 16)
        faults << QStringLiteral("only %1 dialogs").arg(dialogs);
    if (scrolled == 0)
        faults << "no dialog scrolled: the test checks nothing of the scrolling";
    return faults;
}

TEST(DialogScreenFit, FirstFocusAndTabOrderAsDesignedOnASmallScreen)
{
    const QStringList faults = FocusFaultsFittedTo(QRect(0, 0, 800, 600));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST(DialogScreenFit, FirstFocusAndTabOrderAsDesignedOnAScreenScaledByOneAndAHalf)
{
    // 1280 x 800 pixels at a scale of 1.5: 853 x 533 of the window's own
    // pixels.
    const QStringList faults = FocusFaultsFittedTo(QRect(0, 0, 1280 * 2 / 3, 800 * 2 / 3));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// ---- The focus mark on OK and Cancel --------------------------------------

QImage ButtonLook(QWidget* w)
{
    QApplication::processEvents();
    return w->grab().toImage();
}

TEST(DialogKeys, OkAndCancelShowTheFocusOtherwiseThanTheDefaultButtonsLook)
{
    QStringList faults;
    int oks = 0;
    const int dialogs = ForEachDialog([&](const QString& name, VbForm* form) {
        test::Activate(form);
        QPushButton* ok = DefaultButton(form);
        QPushButton* cancel = CancelButton(form);
        // Away from both buttons first.
        for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
            if (w != ok && w != cancel && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form)
                && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        for (QPushButton* b : {ok, cancel}) {
            if (!b || !b->isVisibleTo(form) || !b->isEnabled())
                continue;
            oks += b == ok;
            QWidget* away = QApplication::focusWidget();
            const QImage plain = ButtonLook(b);
            b->setFocus(Qt::TabFocusReason);
            const QImage focused = ButtonLook(b);
            if (focused == plain)
                faults << name + ": the focus on " + b->objectName() + " changes no pixel";
            // The default button's look is not the focus mark.
            const bool wasDefault = b->isDefault();
            if (away)
                away->setFocus(Qt::TabFocusReason);
            b->setDefault(!wasDefault);
            const QImage otherDefault = ButtonLook(b);
            b->setDefault(wasDefault);
            if (!wasDefault && otherDefault == focused)
                faults << name + ": " + b->objectName() + " focused looks as the default button";
            if (away)
                away->setFocus(Qt::TabFocusReason);
        }
    });
    EXPECT_GT(dialogs, 15);
    EXPECT_GT(oks, 15);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// ---- The focus seen as a window opens ----------------------------------------

// What the window shows of its focus as it opens, before any key: the
// control that has it must look otherwise than it does once the focus has
// gone on to another control (as a click sends it); an option button that
// has it is the selected one of its group (or the first, while none is).
// "" when all is well.
QString FocusMarkFault(const QString& name, VbForm* form)
{
    test::Activate(form);
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != form)
        return name + ": nothing of it has the focus as it opens";
    if (const auto* option = qobject_cast<QRadioButton*>(focus); option && !option->isChecked()) {
        for (const QRadioButton* other :
             option->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (other->isChecked())
                return name + ": the focus starts on " + focus->objectName() + ", " + other->objectName()
                       + " selected";
    }
    const QImage marked = ButtonLook(focus);
    QWidget* other = nullptr;
    for (QWidget* w = focus->nextInFocusChain(); w != focus && !other; w = w->nextInFocusChain())
        if (w->window() == form && w != form && !focus->isAncestorOf(w) && (w->focusPolicy() & Qt::ClickFocus)
            && w->isVisibleTo(form) && w->isEnabled())
            other = w;
    if (!other)
        return name + ": no other control to take the focus";
    other->setFocus(Qt::MouseFocusReason);
    const QImage plain = ButtonLook(focus);
    if (marked == plain)
        return name + ": the focus on " + focus->objectName() + " shows nothing as the window opens";
    return {};
}

TEST(DialogKeys, EveryWindowShowsItsFocusFromTheFirstMoment)
{
    QStringList faults, checked;
    const int dialogs = ForEachDialog([&](const QString& name, VbForm* form) {
        checked << name;
        if (const QString fault = FocusMarkFault(name, form); !fault.isEmpty())
            faults << fault;
    });
    // The windows that are no dialogs but are opened and worked by keys.
    for (const char* name : {"frmNote", "frmMethodEval"}) {
        test::UnloadAllForms();
        Forms::Load("frmMain")->Show();
        VbForm* form = Forms::Load(name);
        form->Show();
        test::SettleKeys();
        checked << name;
        if (const QString fault = FocusMarkFault(name, form); !fault.isEmpty())
            faults << fault;
    }
    test::UnloadAllForms();
    EXPECT_GT(dialogs, 15);
    // Among them those that open on a group of options.
    for (const char* name :
         {"frmSort", "ZelmarF5so", "frmBAOpt", "frmMethDetLimOpt", "frmMethPrecisionOpt", "frmMethPrecProfOpt"})
        EXPECT_TRUE(checked.contains(name)) << name;
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// ---- The focus after a refusal -------------------------------------------------

// Return pressed in one box, OK refuses another: the focus goes to the box
// the message names, its text selected, so that what is typed next
// replaces it (and is not added to the box Return was pressed in).
TEST(DialogKeys, AfterARefusalTheFocusIsOnTheBoxNamedItsTextSelected)
{
    struct Case {
        const char* dialog;
        const char* option; // set first ("": none)
        std::vector<std::pair<const char*, const char*>> typed;
        const char* returnIn;
        const char* named; // the box the refusal names
    };
    const Case cases[] = {
        // A number that is no number, a column out of range, an optional
        // box.
        {"ZelmarF1so", "", {{"Text3", "abc"}}, "Text10", "Text3"},
        {"ZelmarF1so", "", {{"Text10", "0"}}, "Text3", "Text10"},
        {"ZelmarF1so", "", {{"Text8", "x"}}, "Text7", "Text8"},
        // The columns in the wrong order: the message names the last.
        {"frmGenstatSev", "", {{"Text6", "5"}, {"Text7", "3"}}, "Text6", "Text7"},
        // A dialog of more options, refused at its own OK.
        {"frmBASupplOpt", "Option3", {{"Text4", "-1"}}, "Text5", "Text4"},
        // A limit typed while no kind is chosen.
        {"frmBASupplOpt", "", {{"Text2", "10"}}, "Text2", "Text2"},
        // The kind chosen refused, another kind's box left alone.
        {"frmBASupplOpt", "Option1", {{"Text1", "abc"}, {"Text3", "50"}}, "Text3", "Text1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.named);
        test::UnloadAllForms();
        Forms::Load("frmMain")->Show();
        VbForm* form = Forms::Load(c.dialog);
        form->Show();
        test::Activate(form);
        if (*c.option)
            qobject_cast<QRadioButton*>(form->Control(c.option))->click();
        for (const auto& [box, text] : c.typed)
            SetControlText(form, box, text);
        test::Dialogs().ClearShown();
        auto* from = qobject_cast<QLineEdit*>(form->Control(c.returnIn));
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Return);
        test::SettleKeys();
        ASSERT_EQ(test::Dialogs().Messages().size(), 1) << test::Dialogs().Messages().join('|').toStdString();
        ASSERT_TRUE(form->isVisible());
        auto* named = qobject_cast<QLineEdit*>(form->Control(c.named));
        EXPECT_EQ(QApplication::focusWidget(), named)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(named->selectedText(), named->text());
        EXPECT_FALSE(named->text().isEmpty());
        // A digit typed now replaces the refused text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        EXPECT_EQ(named->text(), "7");
    }
    test::UnloadAllForms();
}

// ---- The box the focus starts in --------------------------------------------

// A dialog that opens with the focus in a box has the box's whole text
// selected, as after a Tab: a digit typed at once replaces the default (the
// SD ratio "1" becomes "7", never "17"). Every dialog of the registry.
TEST(DialogKeys, TheBoxTheFocusStartsInHasItsWholeTextSelected)
{
    QStringList faults, inBox, withDefault;
    const int dialogs = ForEachDialog([&](const QString& name, VbForm* form) {
        test::Activate(form);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!box || box->window() != form)
            return;
        inBox << name;
        const QString before = box->text();
        if (!before.isEmpty())
            withDefault << name;
        if (box->selectedText() != before)
            faults << QStringLiteral("%1: %2 opens with \"%3\" selected of \"%4\"")
                          .arg(name, box->objectName(), box->selectedText(), before);
        QTest::keyClick(box, Qt::Key_7);
        if (box->text() != QLatin1String("7"))
            faults << QStringLiteral("%1: 7 typed at once into %2 (\"%3\") gives \"%4\"")
                          .arg(name, box->objectName(), before, box->text());
    });
    EXPECT_GT(dialogs, 15);
    // Those the keyboard user met: a default in the box the focus starts in.
    for (const char* name : {"ZelmarF3so", "ZelmarF1so", "ZelmarF2so", "ZelmarF4so", "frmPolynRegO", "frmRefO", "frmDia", "frmGenStatS",
                             "frmControlChartOpt"})
        EXPECT_TRUE(withDefault.contains(name)) << name << " opens in: " << inBox.join(' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// ---- Option groups ----------------------------------------------------------

// The groups of option buttons of the window: those on one frame.
QList<QList<QRadioButton*>> OptionGroups(VbForm* form)
{
    QList<QList<QRadioButton*>> groups;
    QList<QWidget*> frames;
    for (QRadioButton* b : form->findChildren<QRadioButton*>()) {
        if (!b->autoExclusive() || !b->isVisibleTo(form) || !b->isEnabled())
            continue;
        const qsizetype at = frames.indexOf(b->parentWidget());
        if (at < 0) {
            frames << b->parentWidget();
            groups << QList<QRadioButton*>{b};
        } else {
            groups[at] << b;
        }
    }
    groups.removeIf([](const QList<QRadioButton*>& g) { return g.size() < 2; });
    return groups;
}

// The first button of the group that Tab (or Shift+Tab) reaches from the
// focus, outside the group; nullptr when none.
QRadioButton* EnteredAt(VbForm* form, const QList<QRadioButton*>& group, Qt::KeyboardModifiers mods)
{
    const int presses = 3 * static_cast<int>(form->findChildren<QWidget*>().size());
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != form)
            return nullptr;
        if (auto* b = qobject_cast<QRadioButton*>(focus); b && group.contains(b))
            return b;
        QTest::keyClick(focus, Qt::Key_Tab, mods);
    }
    return nullptr;
}

// A control outside the group that Tab stops at: the window's first focus
// where that is outside it.
QWidget* OutsideOf(VbForm* form, const QList<QRadioButton*>& group, QWidget* first)
{
    const auto inGroup = [&group](QWidget* w) {
        auto* b = qobject_cast<QRadioButton*>(w);
        return b && group.contains(b);
    };
    if (first && !inGroup(first) && first->isVisibleTo(form) && first->isEnabled())
        return first;
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form) && w->isEnabled() && !inGroup(w))
            return w;
    return nullptr;
}

TEST(DialogKeys, TabAndShiftTabEnterAnOptionGroupAtItsSelectedButton)
{
    QStringList faults;
    int groups = 0;
    const int dialogs = ForEachDialog([&](const QString& name, VbForm* form) {
        test::Activate(form);
        QWidget* start = QApplication::focusWidget();
        for (const QList<QRadioButton*>& group : OptionGroups(form)) {
            ++groups;
            // As designed, and with the group's last button selected.
            for (int round = 0; round < 2; ++round) {
                if (round == 1)
                    group.last()->setChecked(true);
                test::SettleKeys();
                // Another group's choice may have hidden this one.
                if (!group.first()->isVisibleTo(form) || !group.first()->isEnabled())
                    continue;
                for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                   Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                    if (QWidget* outside = OutsideOf(form, group, start))
                        outside->setFocus(Qt::OtherFocusReason);
                    const QRadioButton* selected = nullptr;
                    for (const QRadioButton* b : group)
                        if (b->isChecked())
                            selected = b;
                    const QRadioButton* entered = EnteredAt(form, group, mods);
                    if (selected && entered != selected)
                        faults << QStringLiteral("%1: %2 enters at %3, %4 selected")
                                      .arg(name, mods ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                                           entered ? entered->objectName() : QStringLiteral("nothing"),
                                           selected->objectName());
                }
            }
        }
    });
    EXPECT_GT(dialogs, 15);
    EXPECT_GT(groups, 5);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The arrow keys choose within a group of option buttons: Down (or Right)
// from the group's first button chooses the button it moves to, in a group
// where none is chosen yet too (the acceptance limits: A, B, C, none
// chosen at opening).
TEST(DialogKeys, TheArrowKeysChooseWithinAnOptionGroup)
{
    QStringList faults, noneChosen;
    int moves = 0;
    const int dialogs = ForEachDialog([&](const QString& name, VbForm* form) {
        test::Activate(form);
        for (const QList<QRadioButton*>& group : OptionGroups(form)) {
            if (!group.first()->isVisibleTo(form) || !group.first()->isEnabled())
                continue;
            const bool none = std::none_of(group.cbegin(), group.cend(), [](const QRadioButton* b) { return b->isChecked(); });
            if (none)
                noneChosen << name;
            group.first()->setFocus(Qt::TabFocusReason);
            // Below or beside it: the key that moves on from the first.
            const QRadioButton* second = group[1];
            const Qt::Key key = second->y() > group.first()->y() ? Qt::Key_Down : Qt::Key_Right;
            QTest::keyClick(group.first(), key);
            test::SettleKeys();
            ++moves;
            auto* reached = qobject_cast<QRadioButton*>(QApplication::focusWidget());
            if (!reached || !group.contains(reached) || reached == group.first())
                faults << QStringLiteral("%1: the arrow key leaves the group of %2").arg(name, group.first()->objectName());
            else if (!reached->isChecked())
                faults << QStringLiteral("%1: the arrow key moves to %2 without choosing it%3")
                              .arg(name, reached->objectName(), none ? QStringLiteral(" (none chosen before)") : QString());
        }
    });
    EXPECT_GT(dialogs, 15);
    EXPECT_GT(moves, 5);
    EXPECT_TRUE(noneChosen.contains("frmBASupplOpt")) << noneChosen.join(' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// ---- Windows that are no dialogs ---------------------------------------------

// The window shown over the main window, active, its focus on `control`.
VbForm* ShownWithFocus(const QString& name, const QString& control)
{
    test::UnloadAllForms();
    Forms::Load("frmMain")->Show();
    VbForm* form = Forms::Load(name);
    form->Show();
    test::Activate(form);
    qobject_cast<QWidget*>(form->Control(control))->setFocus(Qt::OtherFocusReason);
    test::SettleKeys();
    return form;
}

TEST(WindowKeys, EscClosesTheNotePageAndTheMethodEvaluationWindowAsTheirCloseBoxes)
{
    struct Case {
        const char* window;
        const char* focus; // where the focus is when Esc comes
    };
    for (const Case& c : {Case{"frmNote", "Text3"}, Case{"frmNote", "Text1"}, Case{"frmMethodEval", "Command1"},
                          Case{"frmMethodEval", "Command4"}}) {
        SCOPED_TRACE(std::string(c.window) + " " + c.focus);
        VbForm* form = ShownWithFocus(c.window, c.focus);
        ASSERT_EQ(QApplication::focusWidget(), form->Control(c.focus));
        const auto shown = [] {
            QStringList names;
            for (VbForm* f : Forms::Loaded())
                if (f->isVisible())
                    names << f->Name();
            return names;
        };
        QStringList others = shown();
        others.removeAll(QString::fromLatin1(c.window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        test::SettleKeys();
        EXPECT_FALSE(Forms::IsLoaded(c.window));
        // Esc opened nothing in its place (Enter buttons open dialogs).
        EXPECT_EQ(shown(), others);
    }
    test::UnloadAllForms();
}

TEST(WindowKeys, CtrlTabLeavesTheNoteTextWhereTabTypesATab)
{
    VbForm* note = ShownWithFocus("frmNote", "Text3");
    QWidget* text = qobject_cast<QWidget*>(note->Control("Text3"));
    QTest::keyClicks(text, "a");
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(ControlText(note, "Text3"), "a\t");
    EXPECT_EQ(QApplication::focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), text);
    EXPECT_EQ(ControlText(note, "Text3"), "a\t");
    // Round the page's boxes and back into the note, both ways.
    QStringList met;
    for (int i = 0; i < 4 && QApplication::focusWidget() != text; ++i) {
        met << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), text) << met.join(' ').toStdString();
    QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), text);
    EXPECT_EQ(ControlText(note, "Text3"), "a\t");
    test::UnloadAllForms();
}

} // namespace
} // namespace vq
