// How every window behaves, whatever window it is: Enter and Esc press the
// dialog's buttons (never a window-wide shortcut), a window without menus
// stays above the window that opened it, a modal window through the
// scripted dialogs does not block, and a grid follows its window's size.
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QWindow>

namespace vq {
namespace {

// A dialog as the old ones are built: a text box, OK set default, Cancel,
// and Enter bound to OK for the whole window.
class KeyProbe : public VbForm {
public:
    KeyProbe() : VbForm("KeyProbe")
    {
        QWidget* area = DesignArea(this);
        box = AddTextBox(area, "Text1", "4", 120, 120, 1200, 285);
        cancel = AddButton(area, "Command2", "Cancel", 120, 600, 1095, 375);
        ok = AddButton(area, "Command1", "OK", 1320, 600, 1215, 375);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, [this] { log << "OK"; });
        connect(cancel, &QPushButton::clicked, this, [this] { log << "Cancel"; });
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
            connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { log << "shortcut"; });
        resize(300, 200);
    }
    QLineEdit* box;
    QPushButton* ok;
    QPushButton* cancel;
    QStringList log;
};

class WindowBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UnloadAllForms();
        probe.show();
        probe.activateWindow();
        QApplication::setActiveWindow(&probe);
        QApplication::processEvents();
    }
    void Press(QWidget* focus, Qt::Key key)
    {
        focus->setFocus();
        QApplication::processEvents();
        QTest::keyClick(focus, key);
    }
    KeyProbe probe;
};

TEST_F(WindowBehaviourTest, EnterOnAFocusedCancelCancels)
{
    Press(probe.cancel, Qt::Key_Return);
    EXPECT_EQ(probe.log, QStringList{"Cancel"});
}

TEST_F(WindowBehaviourTest, EnterElsewherePressesTheDefaultButtonOnce)
{
    Press(probe.box, Qt::Key_Return);
    Press(probe.box, Qt::Key_Enter);
    Press(probe.ok, Qt::Key_Return);
    EXPECT_EQ(probe.log, QStringList({"OK", "OK", "OK"}));
}

TEST_F(WindowBehaviourTest, EscPressesCancelFromAnyControl)
{
    Press(probe.box, Qt::Key_Escape);
    Press(probe.ok, Qt::Key_Escape);
    EXPECT_EQ(probe.log, QStringList({"Cancel", "Cancel"}));
}

// A text the program puts into a box narrower than it shows its
// beginning, in any window (the main window's project name, the note's
// names and paths).
TEST_F(WindowBehaviourTest, ABoxSetByTheProgramShowsItsTextFromTheBeginning)
{
    SetControlText(&probe, "Text1", "/home/lab/projects/2026/method-comparison/glucose/a-long-project-name.vqr");
    QApplication::processEvents();
    EXPECT_EQ(probe.box->cursorPosition(), 0);
    EXPECT_EQ(probe.box->text().left(6), QStringLiteral("/home/"));
}

TEST(WindowOwnerTest, AWindowWithoutMenusStaysAboveTheWindowThatOpenedIt)
{
    test::UnloadAllForms();
    VbForm opener("Opener");
    AddMenu(&opener, "mnuFile", "&File");
    opener.show();
    QApplication::setActiveWindow(&opener);
    QApplication::processEvents();

    KeyProbe dialog;
    dialog.show();
    EXPECT_EQ(dialog.Owner(), &opener);
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), opener.windowHandle());
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);

    // A window with menus is one of its own.
    VbForm other("Other");
    AddMenu(&other, "mnuFile", "&File");
    other.show();
    EXPECT_EQ(other.Owner(), nullptr);
}

// Where a dialog that stays usable beside another opens: beside it where the
// screen has room (right, else left, below, above), else where it covers
// none of the other's OK and Cancel, then least of its other buttons. The
// difference-plot dialog (497 x 371 with its frame, near the top left) and
// its Suppl. options (441 x 339), whose buttons lie at its right (Suppl.
// options) and bottom right (Cancel, OK); the places worked out by hand.
TEST(BesidePlaceTest, BesideTheOtherWindowElseOverNoneOfItsOkAndCancel)
{
    const QSize suppl(441, 339);
    const QRect dialog(0, 33, 497, 371);
    const std::vector<QRect> okCancel = {QRect(324, 359, 73, 25), QRect(404, 359, 73, 25)};
    const std::vector<QRect> opener = {QRect(324, 255, 153, 25)};
    // The program's own sizes on an 800 x 600 screen: the dialog's frame at
    // 0,33 (493 x 341), its client area at 2,35; Suppl. options 437 x 309;
    // the buttons at the client's 320,192 (Suppl. options, 153 x 25),
    // 320,296 (Cancel) and 400,296 (OK), 73 x 25.
    const QSize supplReal(437, 309);
    const QRect dialogReal(0, 33, 493, 341);
    const std::vector<QRect> okCancelReal = {QRect(322, 331, 73, 25), QRect(402, 331, 73, 25)};
    const std::vector<QRect> openerReal = {QRect(322, 227, 153, 25)};
    struct Case {
        const char* what;
        QSize size;
        QRect room, other;
        std::vector<QRect> keep, rather;
        QPoint place;
    };
    const auto moved = [](const std::vector<QRect>& rects, int dx, int dy) {
        std::vector<QRect> out;
        for (const QRect& r : rects)
            out.push_back(r.translated(dx, dy));
        return out;
    };
    const Case cases[] = {
        {"1024 x 768: to the right", suppl, QRect(0, 0, 1024, 768), dialog, okCancel, opener, QPoint(499, 33)},
        {"1920 x 1080: to the right", suppl, QRect(0, 0, 1920, 1080), dialog, okCancel, opener, QPoint(499, 33)},
        {"1920 x 1080 at 2x (960 x 540): to the right", suppl, QRect(0, 0, 960, 540), dialog, okCancel, opener,
         QPoint(499, 33)},
        {"a panel above the room", suppl, QRect(0, 24, 1024, 744), dialog.translated(0, 24),
         moved(okCancel, 0, 24), moved(opener, 0, 24), QPoint(499, 57)},
        {"the dialog at the right edge: to its left", suppl, QRect(0, 0, 1024, 768), dialog.translated(520, 0),
         moved(okCancel, 520, 0), moved(opener, 520, 0), QPoint(77, 33)},
        {"a screen on end (768 x 1024): below", suppl, QRect(0, 0, 768, 1024), dialog, okCancel, opener,
         QPoint(0, 406)},
        // No room beside: over the dialog's boxes, not over OK and Cancel,
        // covering least of Suppl. options (at the top left, 117 of its
        // 153 pixels wide).
        {"800 x 600: over the least of the buttons", suppl, QRect(0, 0, 800, 600), dialog, okCancel, opener,
         QPoint(0, 0)},
        // The program's sizes at 800 x 600. Its right upper corner covers
        // 112 of the 153 pixels of Suppl. options' width and none of OK and
        // Cancel, where the right lower corner (363,291) covered the whole
        // OK to spare the button that opened it.
        {"800 x 600, the program's sizes: top right, clear of OK and Cancel", supplReal, QRect(0, 0, 800, 600),
         dialogReal, okCancelReal, openerReal, QPoint(363, 0)},
        // 1024 x 768 at 125 % (819 x 614 of the program's pixels): to the
        // right there is room for 382 of the 437 pixels, over OK; at the
        // top right over 93 pixels' width of Suppl. options.
        {"1024 x 768 at 125 %: top right, clear of OK and Cancel", supplReal, QRect(0, 0, 819, 614), dialogReal,
         okCancelReal, openerReal, QPoint(382, 0)},
        // A dialog larger than the room, fitted to it: clear of its OK and
        // Cancel at the bottom.
        {"1024 x 768 at 2x (512 x 384)", suppl, QRect(0, 0, 512, 384), QRect(0, 0, 512, 384),
         {QRect(360, 350, 73, 25), QRect(440, 350, 73, 25)}, {}, QPoint(71, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = BesidePlace(c.size, c.other, c.keep, c.rather, c.room);
        EXPECT_EQ(at, c.place) << at.x() << "," << at.y();
        // On the screen, whole where it fits.
        EXPECT_TRUE(c.room.contains(QRect(at, c.size)) || c.size.width() > c.room.width()
                    || c.size.height() > c.room.height());
    }
}

TEST(WindowOwnerTest, AModalWindowThroughTheScriptedDialogsDoesNotBlock)
{
    VbForm opener("Opener");
    AddMenu(&opener, "mnuFile", "&File");
    opener.show();
    QApplication::setActiveWindow(&opener);
    KeyProbe dialog;
    ShowModal(&dialog); // returns at once under the scripted dialogs
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog.Owner(), &opener);
}

TEST(FollowWindowSizeTest, AGridKeepsItsCornerAndItsNeighboursFollowItsEdges)
{
    VbForm window("FollowProbe");
    QWidget* area = DesignArea(&window);
    auto* note = AddLabel(area, "Label1", "Numbers", 2400, 60, 1200, 255); // ends where the grid ends
    auto* grid = new QWidget(area);
    grid->setObjectName("grid");
    grid->setGeometry(16, 40, 224, 200);
    auto* below = AddTextBox(area, "Text1", "", 240, 3900, 600, 285); // under the grid
    const int gap = below->y() - grid->geometry().bottom();
    FollowWindowSize(grid);
    window.resize(400, 400);
    window.show();
    QApplication::processEvents();
    const int w1 = grid->width();
    const int h1 = grid->height();
    EXPECT_EQ(grid->pos(), QPoint(16, 40));
    EXPECT_EQ(below->y() - grid->geometry().bottom(), gap);
    EXPECT_EQ(note->geometry().right(), grid->geometry().right());
    EXPECT_LE(below->geometry().bottom(), area->height());

    window.resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(grid->pos(), QPoint(16, 40));
    EXPECT_EQ(grid->width(), w1 + 500);
    EXPECT_EQ(grid->height(), h1 + 300);
    EXPECT_EQ(below->y() - grid->geometry().bottom(), gap);
    EXPECT_EQ(note->geometry().right(), grid->geometry().right());
}

} // namespace
} // namespace vq
