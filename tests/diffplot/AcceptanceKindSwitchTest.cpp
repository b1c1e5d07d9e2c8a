// Changing one's mind about the kind of acceptance limits, by keys alone: a
// run with one kind, then the acceptance-limits dialog opened again, another
// kind chosen with the arrow keys and its limits typed, OK by keys. The kind
// chosen is the one the run uses; the boxes of the kind left keep what was
// typed in them and are neither read nor refused.
#include "diffplot/DifferencePlotTestSupport.h"
#include "platform/runtime/Dialogs.h"
#include "support/KeyInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;
using DifferencePlotTest = test::DifferencePlotTest;

namespace kind_switch {

// A kind of limits: its option, its boxes with the texts typed, and the
// first line of the grid's limits with the first limit beside it.
struct Kind {
    const char* name;
    const char* option;
    std::vector<std::pair<const char*, const char*>> boxes;
    const char* heading;
    const char* limit;
};

const Kind kKinds[] = {
    {"A", "Option1", {{"Text1", "0.6"}}, "  User set limits for differences (y-x)(+/-):", "0.6"},
    {"B", "Option2", {{"Text2", "5"}}, "  User set limits (percent) for differences (y-x)(+/-):", "5"},
    {"C", "Option3", {{"Text4", "0.3"}, {"Text5", "4"}, {"Text3", "8"}},
     "  User set constant limits for differences (y-x)(+/-):", "0.3"},
};

QWidget* Focus() { return QApplication::focusWidget(); }

// Tab until the focus is on a control `wanted` accepts, going round the
// dialog at most twice.
bool TabTo(VbForm* form, const std::function<bool(QWidget*)>& wanted)
{
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = Focus();
        if (!focus || focus->window() != form)
            return false;
        if (wanted(focus))
            return true;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}

bool TabToControl(VbForm* form, const char* name)
{
    return TabTo(form, [name](QWidget* w) { return w->objectName() == QLatin1String(name); });
}

// The kind chosen as a user chooses it: Tab into the group of option
// buttons, then the arrows until the kind's button is selected.
bool ChooseByKeys(VbForm* form, const char* option)
{
    if (!TabTo(form, [](QWidget* w) { return qobject_cast<QRadioButton*>(w) != nullptr; }))
        return false;
    auto* wanted = qobject_cast<QRadioButton*>(form->Control(option));
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        for (int i = 0; i < 3 && !wanted->isChecked(); ++i)
            QTest::keyClick(Focus(), key);
    }
    return wanted->isChecked();
}

// A box's text replaced by what is typed, as a user selects and types.
bool TypeByKeys(VbForm* form, const char* box, const char* text)
{
    if (!TabToControl(form, box))
        return false;
    QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QString::fromLatin1(text));
    return true;
}

// The acceptance limits of `kind` set by keys and the difference plot run
// by keys: "Suppl. options" shows the dialog, its OK hides it, Enter in the
// options dialog is its OK.
void RunByKeys(const Kind& kind)
{
    DifferencePlotTest::Dialog()->cmdSupplOpt_Click();
    VbForm* suppl = DifferencePlotTest::Suppl();
    test::Activate(suppl);
    ASSERT_TRUE(ChooseByKeys(suppl, kind.option)) << kind.name;
    for (const auto& [box, text] : kind.boxes)
        ASSERT_TRUE(TypeByKeys(suppl, box, text)) << kind.name << " " << box;
    ASSERT_TRUE(TabToControl(suppl, "Command1"));
    QTest::keyClick(Focus(), Qt::Key_Space);
    test::SettleKeys();
    ASSERT_FALSE(suppl->isVisible()) << Dialogs().Messages().join(" | ").toStdString();
    DifferencePlotDialog* options = DifferencePlotTest::Dialog();
    test::Activate(options);
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), Qt::Key_Return);
    test::SettleKeys();
}

} // namespace kind_switch

TEST_F(DifferencePlotTest, EveryKindOfAcceptanceLimitsGivesWayToEveryOtherChosenByKeys)
{
    for (const kind_switch::Kind& from : kind_switch::kKinds) {
        for (const kind_switch::Kind& to : kind_switch::kKinds) {
            if (&from == &to)
                continue;
            SCOPED_TRACE(std::string(from.name) + " to " + to.name);
            test::UnloadAllForms();
            Forms::Load("frmMain")->Show();
            SingleExample();
            Dialogs().ClearShown();
            kind_switch::RunByKeys(from);
            ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join(" | ").toStdString();
            ASSERT_NE(Results("frmBAs"), nullptr);
            EXPECT_EQ(Cell("frmBAs", 1, 10), from.heading);
            // Again, the results window open, with another kind.
            kind_switch::RunByKeys(to);
            EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join(" | ").toStdString();
            ASSERT_NE(Results("frmBAs"), nullptr);
            EXPECT_EQ(Cell("frmBAs", 1, 10), to.heading);
            EXPECT_EQ(Cell("frmBAs", 2, 10), to.limit);
            // The boxes of the kind left keep their texts.
            for (const auto& [box, text] : from.boxes)
                EXPECT_EQ(ControlText(Suppl(), box), text) << box;
        }
    }
}

} // namespace
} // namespace vq
