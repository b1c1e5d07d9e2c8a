// The acceptance-limits dialog ("Suppl. options") beside the difference-plot
// dialog: both stay usable side by side. A box of it that the difference
// plot's OK refuses takes the focus in it, its text selected, so that what is
// typed next replaces it; and it opens where it covers none of the
// difference-plot dialog's buttons.
#include "diffplot/DifferencePlotTestSupport.h"
#include "platform/runtime/Dialogs.h"
#include "support/KeyInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;
using DifferencePlotTest = test::DifferencePlotTest;

QString FocusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none");
}

// A fresh difference-plot dialog over the single-data example, and its
// Suppl. options opened from it, active.
std::pair<DifferencePlotDialog*, AcceptanceLimitsDialog*> OpenBoth()
{
    test::UnloadAllForms();
    Forms::Load("frmMain")->Show();
    DifferencePlotTest::SingleExample();
    DifferencePlotDialog* options = DifferencePlotTest::Dialog();
    test::Activate(options);
    options->cmdSupplOpt_Click();
    AcceptanceLimitsDialog* suppl = DifferencePlotTest::Suppl();
    test::Activate(suppl);
    return {options, suppl};
}

// The difference-plot dialog made active again and its OK pressed by Enter,
// the Suppl. options dialog left as it is.
void PressOkOf(DifferencePlotDialog* options)
{
    test::Activate(options);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget()->window(), options);
    Dialogs().ClearShown();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    test::SettleKeys();
}

TEST_F(DifferencePlotTest, ABoxBehindSupplOptionsThatOkRefusesTakesTheFocusThere)
{
    struct Case {
        const char* what;
        const char* option; // chosen in Suppl. options ("": none)
        std::vector<std::pair<const char*, const char*>> typed;
        const char* named; // the box the refusal names
        bool hidden;       // Suppl. options hidden before OK
    };
    const Case cases[] = {
        {"B with its unit typed", "Option2", {{"Text2", "5 %"}}, "Text2", false},
        {"A not a number", "Option1", {{"Text1", "abc"}}, "Text1", false},
        {"C's division point", "Option3", {{"Text4", "0.3"}, {"Text5", "4"}, {"Text3", "x"}}, "Text3", false},
        {"C's percentage below 0", "Option3", {{"Text4", "0.3"}, {"Text5", "-4"}, {"Text3", "8"}}, "Text5", false},
        {"a limit typed while no kind is chosen", "", {{"Text1", "0.5"}}, "Text1", false},
        {"the dialog hidden meanwhile", "Option2", {{"Text2", "5 %"}}, "Text2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [options, suppl] = OpenBoth();
        if (*c.option)
            qobject_cast<QRadioButton*>(suppl->Control(c.option))->click();
        for (const auto& [box, text] : c.typed)
            SetControlText(suppl, box, text);
        if (c.hidden)
            suppl->Hide();
        PressOkOf(options);
        ASSERT_EQ(Dialogs().Messages().size(), 1) << Dialogs().Messages().join('|').toStdString();
        EXPECT_TRUE(Dialogs().Messages().front().startsWith(
            QStringLiteral("Incompatible option value(s)\nBehind \"Suppl. options\": ")))
            << Dialogs().Messages().front().toStdString();
        EXPECT_EQ(Results("frmBAs"), nullptr);
        // The box named, in the Suppl. options dialog shown and active, its
        // text selected.
        auto* named = qobject_cast<QLineEdit*>(suppl->Control(c.named));
        EXPECT_TRUE(suppl->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), suppl);
        EXPECT_EQ(QApplication::focusWidget(), named) << FocusName().toStdString();
        EXPECT_FALSE(named->text().isEmpty());
        EXPECT_EQ(named->selectedText(), named->text());
        // What is typed next replaces it.
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        EXPECT_EQ(named->text(), "5");
        // The difference-plot dialog stays open as it was.
        EXPECT_TRUE(options->isVisible());
    }
    test::UnloadAllForms();
}

// A refusal of the difference-plot dialog's own box keeps the focus there,
// the Suppl. options dialog open beside it left alone.
TEST_F(DifferencePlotTest, ARefusalOfTheDialogsOwnBoxKeepsTheFocusInIt)
{
    const auto [options, suppl] = OpenBoth();
    qobject_cast<QRadioButton*>(suppl->Control("Option2"))->click();
    SetControlText(suppl, "Text2", "5 %");
    SetControlText(options, "Text3", "abc"); // x
    PressOkOf(options);
    ASSERT_EQ(Dialogs().Messages().size(), 1);
    EXPECT_EQ(QApplication::activeWindow(), options);
    EXPECT_EQ(QApplication::focusWidget(), options->Control("Text3")) << FocusName().toStdString();
    EXPECT_EQ(ControlText(suppl, "Text2"), "5 %");
    test::UnloadAllForms();
}

// The rectangles of the dialog's buttons on the screen.
std::vector<QRect> ButtonsOf(const QWidget* window)
{
    std::vector<QRect> out;
    for (const QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->isVisible())
            out.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
    return out;
}

// Suppl. options opens beside the difference-plot dialog, over none of its
// buttons (OK, Cancel, Suppl. options), on the screen; again after it was
// moved over them and closed by its OK.
TEST_F(DifferencePlotTest, SupplOptionsOpensOverNoneOfTheDialogsButtons)
{
    test::UnloadAllForms();
    Forms::Load("frmMain")->Show();
    DifferencePlotDialog* options = Dialog();
    test::Activate(options);
    const QRect screen = options->screen()->availableGeometry();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "opened again");
        options->cmdSupplOpt_Click();
        AcceptanceLimitsDialog* suppl = Suppl();
        test::SettleKeys();
        ASSERT_TRUE(suppl->isVisible());
        const QRect at = suppl->frameGeometry();
        EXPECT_TRUE(screen.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        const std::vector<QRect> buttons = ButtonsOf(options);
        EXPECT_GE(buttons.size(), 3u);
        for (const QRect& b : buttons)
            EXPECT_FALSE(at.intersects(b)) << "button at " << b.x() << "," << b.y();
        // Moved over the buttons, then closed by OK (nothing chosen).
        suppl->move(options->pos());
        suppl->Command1_Click();
        ASSERT_FALSE(suppl->isVisible());
    }
    test::UnloadAllForms();
}

} // namespace
} // namespace vq
