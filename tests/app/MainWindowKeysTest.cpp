// The main window by keys alone: Tab moves the worksheet's cell, Ctrl+Tab
// and F6 (Ctrl+Shift+Tab and Shift+F6 back) go round the worksheet, the
// project title box and the decimals box, and Alt with the access keys of
// the two boxes' captions (which no menu of the menu bar uses) goes to
// them; the decimals of every analysis are set without the mouse.
#include "app/AppState.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

namespace vq {
namespace {

class MainWindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UnloadAllForms();
        main_ = Forms::Get<ApplicationWindow>();
        main_->Show();
        QApplication::setActiveWindow(main_);
        main_->activateWindow();
        Settle();
        main_->Grid()->SetActiveCell(2, 3);
        main_->Grid()->setFocus(Qt::OtherFocusReason);
        Settle();
    }
    void TearDown() override { test::UnloadAllForms(); }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Sends a key to the control with the focus.
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, mods);
        Settle();
    }
    // The name of the main window's control that has the focus; the
    // worksheet for its cell editor or viewport.
    QString Focus() const
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("nothing");
        if (focus == main_->Grid() || main_->Grid()->isAncestorOf(focus))
            return QStringLiteral("vaSpread1");
        return focus->objectName();
    }
    ApplicationWindow* main_ = nullptr;
};

TEST_F(MainWindowKeysTest, CtrlTabAndF6GoRoundTheWorksheetAndTheTwoBoxesBothWays)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QStringList round;
    };
    const QStringList forward{"Text1", "textNDec", "vaSpread1"};
    const QStringList back{"textNDec", "Text1", "vaSpread1"};
    const Case cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, forward},
        {"F6", Qt::Key_F6, Qt::NoModifier, forward},
        {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, back},
        {"Ctrl+Shift+Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, back},
        {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main_->Grid()->setFocus(Qt::OtherFocusReason);
        Settle();
        QStringList met;
        for (int i = 0; i < c.round.size(); ++i) {
            Press(c.key, c.mods);
            met << Focus();
        }
        EXPECT_EQ(met, c.round);
        // The worksheet's cell stays where it was.
        EXPECT_EQ(main_->Grid()->ActiveCol(), 2);
        EXPECT_EQ(main_->Grid()->ActiveRow(), 3);
    }
    // Tab itself still moves the cell and keeps the focus in the worksheet.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), "vaSpread1");
    EXPECT_EQ(main_->Grid()->ActiveCol(), 3);
}

TEST_F(MainWindowKeysTest, TheDecimalsOfEveryAnalysisAreSetByKeysAlone)
{
    ASSERT_EQ(State().decimalsText, "4");
    // From the worksheet: Ctrl+Tab, F6 (the whole text selected), "7".
    Press(Qt::Key_Tab, Qt::ControlModifier);
    Press(Qt::Key_F6);
    ASSERT_EQ(Focus(), "textNDec");
    QTest::keyClicks(QApplication::focusWidget(), "7");
    Settle();
    EXPECT_EQ(ControlText(main_, "textNDec"), "7");
    EXPECT_EQ(State().decimalsText, "7");
    // And back into the worksheet, whose cell is where it was.
    Press(Qt::Key_F6);
    EXPECT_EQ(Focus(), "vaSpread1");
    EXPECT_EQ(main_->Grid()->ActiveRow(), 3);
}

TEST_F(MainWindowKeysTest, TheCaptionsAccessKeysGoToTheirBoxesAndNoMenuUsesThem)
{
    // The access keys of the menu bar's menus.
    QStringList menuKeys;
    for (QAction* a : main_->menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        if (!mnemonic.isEmpty())
            menuKeys << mnemonic.toString();
    }
    ASSERT_GE(menuKeys.size(), 5) << menuKeys.join(' ').toStdString();
    struct Case {
        const char* caption;
        const char* box;
        const char* shown;
    };
    for (const Case& c : {Case{"Frame1", "Text1", "Rename project:"},
                          Case{"LabelNDec", "textNDec", "No. of decimal places in output:"}}) {
        SCOPED_TRACE(c.caption);
        const QString text = ControlText(main_, c.caption);
        EXPECT_EQ(ShownCaption(text), c.shown);
        const QKeySequence key = QKeySequence::mnemonic(text);
        ASSERT_FALSE(key.isEmpty());
        EXPECT_FALSE(menuKeys.contains(key.toString())) << key.toString().toStdString();
        main_->Grid()->setFocus(Qt::OtherFocusReason);
        Settle();
        const QKeyCombination combination = key[0];
        Press(combination.key(), combination.keyboardModifiers());
        EXPECT_EQ(Focus(), c.box);
    }
    // Alt+N and a figure: the decimals without the mouse.
    main_->Grid()->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_N, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    Settle();
    EXPECT_EQ(State().decimalsText, "2");
}

} // namespace
} // namespace vq
