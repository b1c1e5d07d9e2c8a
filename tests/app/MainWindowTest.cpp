// The main window: start-up state, caption forms, the title and decimals
// boxes, the View toggles, the settings store on shut-down, the closing of
// every other window, the menu tree and toolbar, and the Statistics items.
// Expected texts and values are those the program's design gives.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "app/ProjectFiles.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/runtime/Settings.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/VbError.h"
#include "windows/AnalysisCommands.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace vq {

// Windows of the test: a results window that closes its options dialog as
// it closes, the dialog, and a window that refuses to close.
class TestShutResults : public VbForm {
    Q_OBJECT
public:
    // The name given to VbForm is the one SetUp registers this window under, and the shut-down
    // tests expect exactly that name in the log, so the two strings must stay equal.
    TestShutResults() : VbForm("TestShutResults") {}
    // Logs itself and then unloads the dialog. In the exit test the dialog's entry follows
    // directly, and the log holding it only once shows the shut-down did not unload the dialog a
    // second time.
    void Form_Unload(int&) override
    {
        Log().append(objectName());
        Forms::Unload("TestShutDialog");
    }
    // A function-local static, so one list is shared by all three test windows and outlives each
    // test; the tests that read it clear it first.
    static QStringList& Log()
    {
        static QStringList log;
        return log;
    }
};

class TestShutDialog : public VbForm {
    Q_OBJECT
public:
    TestShutDialog() : VbForm("TestShutDialog") {}
    // Only logs; it never sets the cancel flag, so its unload always goes through.
    void Form_Unload(int&) override { TestShutResults::Log().append(objectName()); }
};

class TestShutStubborn : public VbForm {
    Q_OBJECT
public:
    TestShutStubborn() : VbForm("TestShutStubborn") {}
    // Sets the cancel flag from keep: 1 while keep is true, so the window refuses to unload; 0
    // lets it go.
    void Form_Unload(int& cancel) override
    {
        TestShutResults::Log().append(objectName());
        cancel = keep ? 1 : 0;
    }
    // Static and inline, so it holds across tests; the refusal test sets it to false again at its
    // end so later unloads of this window are not refused.
    static inline bool keep = true;
};

} // namespace vq

namespace vq {
namespace {

// The four keys of the main window's place in the "Settings" section. Their order, left, top,
// width, height, is the order the minimized test pairs with its stored values by index.
const QStringList kPlaceKeys = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

QString Stored(const QString& key) { return Settings::GetSetting("Settings", key, "<none>"); }

// Where the window stands when not maximized: its outer left and top edges
// and its size, in pixels.
QRect NormalPlace(const QWidget* w)
{
    // normalGeometry and geometry give the client area, while pos gives the frame's corner.
    // Shifting by pos minus the client corner moves the rectangle out by the frame, so its left
    // and top are the outer edges. For example, a left border 8 pixels wide moves the left edge 8
    // pixels left, and the width and height are kept.
    return w->normalGeometry().translated(w->pos() - w->geometry().topLeft());
}

class MainWindowTest : public ::testing::Test {
protected:
    // The three test windows are registered so Forms can load them by name. Then every window left
    // loaded by an earlier test is unloaded, and the recorded messages and queued answers are
    // cleared, so each test starts with no window, no message and no answer waiting.
    void SetUp() override
    {
        Forms::Register<TestShutResults>("TestShutResults");
        Forms::Register<TestShutDialog>("TestShutDialog");
        Forms::Register<TestShutStubborn>("TestShutStubborn");
        test::UnloadAllForms();
        test::Dialogs().ClearShown();
        test::Dialogs().ClearQueue();
    }
    void TearDown() override { test::UnloadAllForms(); }

    // Loads the main window through Forms under its own window name. EXPECT is used because a
    // gtest ASSERT cannot return a value; callers that go on to use the pointer ASSERT on it
    // themselves.
    ApplicationWindow* Start()
    {
        auto* main = qobject_cast<ApplicationWindow*>(Forms::Load(QString::fromLatin1(ApplicationWindow::kWindowName)));
        EXPECT_NE(main, nullptr);
        return main;
    }
    // Finds a menu, toolbar or View action by object name anywhere under the window, or returns
    // null. Most tests dereference it at once, so a misnamed item fails there.
    static QAction* Item(ApplicationWindow* main, const QString& name)
    {
        return qobject_cast<QAction*>(main->findChild<QAction*>(name));
    }
    // A null form gives a null box, so the ASSERT after the lookup reports the missing window and
    // box instead of crashing.
    static QLineEdit* Box(VbForm* form, const QString& name)
    {
        return form ? form->findChild<QLineEdit*>(name) : nullptr;
    }
};

TEST_F(MainWindowTest, StartUpWithAnEmptyStoreSetsTheStateAndShowsTheSplash)
{
    // Removing the stored place makes start-up fall back to its default place. Setting every state
    // field to "x" proves start-up writes each one, since no expected value is "x".
    for (const QString& key : kPlaceKeys)
        Settings::DeleteSetting("Settings", key);
    State().appPath = State().projectPath = State().projectTitle = State().projectNote = State().decimalsText = "x";

    ApplicationWindow* main = Start();
    ASSERT_NE(main, nullptr);
    // Placed at 1000, 1000, 6500 x 6500 twips before it was maximized.
    EXPECT_EQ(NormalPlace(main), QRect(TwipsToPixels(1000), TwipsToPixels(1000), TwipsToPixels(6500),
                                            TwipsToPixels(6500)));
    EXPECT_TRUE(main->isVisible());
    // WindowState 2 is the maximized state; the window stays maximized even though the checks
    // above read its normal place.
    EXPECT_EQ(main->WindowState(), 2);

    // At start-up the caption has the "Main Menu" form; typing a title changes it to the "Main
    // Window" form.
    EXPECT_EQ(main->Caption(), "  Vorqel5  Main Menu    Project 1");
    EXPECT_EQ(State().appPath, App::Path());
    EXPECT_EQ(State().projectTitle, "Project 1");
    // The default project path ends in the title, so the project's folder follows the starting
    // title "Project 1".
    EXPECT_EQ(State().projectPath, DefaultProjectPath());
    EXPECT_TRUE(State().projectPath.endsWith("/Project 1"));
    EXPECT_EQ(State().projectNote, "");
    EXPECT_EQ(State().decimalsText, "4");
    EXPECT_EQ(NDecPlaces(), 4);

    EXPECT_EQ(ControlText(main, "Text1"), "Project 1");
    EXPECT_EQ(ControlText(main, "textNDec"), "4");
    // As shown; their access keys are the main window keys test's.
    EXPECT_EQ(ShownCaption(ControlText(main, "Frame1")), "Rename project:");
    EXPECT_EQ(ShownCaption(ControlText(main, "LabelNDec")), "No. of decimal places in output:");
    EXPECT_EQ(ControlText(main, "Label1"), "Numbers start in row 1! (only text in row 0) ");
    ASSERT_NE(main->Grid(), nullptr);
    EXPECT_EQ(main->Grid()->objectName(), "vaSpread1");
    // Worksheet() hands out the main window's own grid object, not a copy, so code using it writes
    // to the visible worksheet.
    EXPECT_EQ(Worksheet(), main->Grid());
    EXPECT_FALSE(main->ToolBar()->isHidden());
    EXPECT_FALSE(main->StatusBar()->isHidden());
    EXPECT_TRUE(Item(main, "mnuViewToolbar")->isChecked());
    EXPECT_TRUE(Item(main, "mnuViewStatusBar")->isChecked());
    EXPECT_TRUE(Item(main, "mnuFileSave")->isEnabled());
    EXPECT_EQ(ControlText(main, "sbStatusBar_Panel1"), "Status");

    // The splash window "ZlstartF" is loaded with the main window and is visible, with its 5000 ms
    // timer running. The last check shows that start-up raised no message box.
    VbForm* splash = Forms::Find("ZlstartF");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Caption(), "Vorqel5  ");
    auto* timer = splash->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(test::Dialogs().Shown().empty());
}

TEST_F(MainWindowTest, StoredPlaceIsUsedAndAPlaceThatIsNoNumberFallsBackToItsDefault)
{
    // Each value is read on its own. "1500" twips becomes a left of 100 pixels and "9000" a width
    // of 600, at 15 twips per pixel. Top "not a number" and an empty height each fall back to
    // their defaults of 1000 and 6500 twips.
    Settings::SaveSetting("Settings", "MainLeft", "1500");
    Settings::SaveSetting("Settings", "MainTop", "not a number");
    Settings::SaveSetting("Settings", "MainWidth", "9000");
    Settings::SaveSetting("Settings", "MainHeight", "");
    ApplicationWindow* main = Start();
    EXPECT_EQ(NormalPlace(main), QRect(100, TwipsToPixels(1000), 600, TwipsToPixels(6500)));
    EXPECT_EQ(main->WindowState(), 2);
}

TEST_F(MainWindowTest, TitleBoxSetsTheTitleAndTheMainWindowCaption)
{
    ApplicationWindow* main = Start();
    SetControlText(main, "Text1", "Study A");
    EXPECT_EQ(State().projectTitle, "Study A");
    // After the title changes, the caption takes the "Main Window" form. An empty title leaves the
    // caption as the bare prefix, with its four trailing spaces; the two caption helpers return
    // those prefixes.
    EXPECT_EQ(main->Caption(), "  Vorqel5  Main Window    Study A");
    SetControlText(main, "Text1", "");
    EXPECT_EQ(State().projectTitle, "");
    EXPECT_EQ(main->Caption(), "  Vorqel5  Main Window    ");
    EXPECT_EQ(MainMenuCaption(), "  Vorqel5  Main Menu    ");
    EXPECT_EQ(MainWindowCaption(), "  Vorqel5  Main Window    ");
}

TEST_F(MainWindowTest, DecimalsBoxKeepsItsTextAndTheDecimalsAreAWholeNumberUpToFifteen)
{
    ApplicationWindow* main = Start();
    struct Case {
        const char* typed;
        int places;
    };
    // The box's number as the check at an analysis's OK reads it (rounded,
    // halves to even); 4 for a text the check refuses.
    const Case cases[] = {
        {"2", 2},   {"", 4},    {"0", 0},   {"15", 15},  {"16", 4},  {"-1", 4},           {"2.4", 2},
        {"2.5", 2}, {"3.5", 4}, {"abc", 4}, {" 3 ", 3},  {"1e1", 10}, {"99999999999", 4}, {"15.4", 15},
    };
    // decimalsText always keeps the typed text unchanged, and NDecPlaces reads it. "2.5" rounds to
    // 2 and "3.5" to 4, halves going to the even number. "1e1" reads as 10, " 3 " as 3 and "15.4"
    // as 15. "16", "-1", a number too large and a text that is no number all give the default 4,
    // as does an empty box.
    for (const Case& c : cases) {
        SetControlText(main, "textNDec", c.typed);
        EXPECT_EQ(State().decimalsText, QString(c.typed)) << c.typed;
        EXPECT_EQ(NDecPlaces(), c.places) << c.typed;
    }
    // The caption and title are the title box's business only.
    EXPECT_EQ(main->Caption(), "  Vorqel5  Main Menu    Project 1");
}

TEST_F(MainWindowTest, ViewItemsToggleTheirBarsAndCheckMarks)
{
    ApplicationWindow* main = Start();
    struct Toggle {
        const char* item;
        QWidget* bar;
    };
    // Each View item is triggered twice. The first trigger clears the check mark and hides the
    // bar; the second restores both, so the loop ends where it began.
    for (const Toggle& t : {Toggle{"mnuViewToolbar", main->ToolBar()}, Toggle{"mnuViewStatusBar", main->StatusBar()}}) {
        QAction* item = Item(main, t.item);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_FALSE(item->isChecked()) << t.item;
        EXPECT_TRUE(t.bar->isHidden()) << t.item;
        item->trigger();
        EXPECT_TRUE(item->isChecked()) << t.item;
        EXPECT_FALSE(t.bar->isHidden()) << t.item;
    }
    // Each bar on its own.
    Item(main, "mnuViewStatusBar")->trigger();
    EXPECT_FALSE(main->ToolBar()->isHidden());
    EXPECT_TRUE(main->StatusBar()->isHidden());
}

TEST_F(MainWindowTest, ClosingStoresThePlaceAsTheWindowReportsIt)
{
    ApplicationWindow* main = Start();
    // The window is put in the normal state (0) first so that Move sets its normal place. Move
    // takes twips: 1500, 1200, 9000, 6000.
    main->SetWindowState(0);
    main->Move(1500, 1200, 9000, 6000);
    const double left = main->Left(), top = main->Top(), width = main->Width(), height = main->Height();
    EXPECT_EQ(left, 1500);
    EXPECT_EQ(width, 9000);
    EXPECT_TRUE(Forms::Unload(main));
    // The store holds QString::number of the values the window reports, so 1500 is stored as
    // "1500".
    EXPECT_EQ(Stored("MainLeft"), QString::number(left));
    EXPECT_EQ(Stored("MainTop"), QString::number(top));
    EXPECT_EQ(Stored("MainWidth"), QString::number(width));
    EXPECT_EQ(Stored("MainHeight"), QString::number(height));

    // Started again, it stands where it was (before it is maximized).
    main = Start();
    // At 15 twips per pixel the stored 1500, 1200, 9000 and 6000 twips come back as 100, 80, 600
    // and 400 pixels.
    EXPECT_EQ(NormalPlace(main), QRect(100, 80, 600, 400));
    Forms::Unload(main);

    // Maximized: what the window reports while maximized.
    main = Start();
    ASSERT_EQ(main->WindowState(), 2);
    const QString maxWidth = QString::number(main->Width());
    Forms::Unload(main);
    // While maximized, the stored width is the maximized width that Width() reports, not the
    // normal width.
    EXPECT_EQ(Stored("MainWidth"), maxWidth);
}

TEST_F(MainWindowTest, ClosingWhileMinimizedLeavesTheStoreAsItWas)
{
    const QStringList values = {"1110", "2220", "7770", "5550"};
    for (int i = 0; i < 4; ++i)
        Settings::SaveSetting("Settings", kPlaceKeys[i], values[i]);
    ApplicationWindow* main = Start();
    // State 1 is minimized. The store keeps the four values written above, so a minimized window's
    // place is never saved.
    main->SetWindowState(1);
    ASSERT_EQ(main->WindowState(), 1);
    EXPECT_TRUE(Forms::Unload(main));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Stored(kPlaceKeys[i]), values[i]) << kPlaceKeys[i].toStdString();
}

TEST_F(MainWindowTest, ExitClosesEveryWindowOnceMostRecentFirst)
{
    ApplicationWindow* main = Start();
    // The log is static and would still hold entries from earlier tests.
    TestShutResults::Log().clear();
    Item(main, "mnuStatOLR")->trigger();
    // Difference Plot shows frmBAOpt and also loads frmBASupplOpt without showing it; both count
    // among the eight loaded windows.
    Item(main, "mnuStatDiff")->trigger(); // frmBAOpt shown, frmBASupplOpt hidden
    Forms::Load("TestShutDialog")->Show();
    Forms::Load("TestShutResults")->Show();
    Item(main, "mnuHelpAbout")->trigger();
    ASSERT_EQ(Forms::Loaded().size(), 8); // main, splash, five above, about

    // The window is in the normal state when Exit runs; the store check at the end shows the place
    // was still written on the way out.
    main->SetWindowState(0);
    Item(main, "mnuFileExit")->trigger();
    // The results window took its dialog with it; nobody was closed twice.
    EXPECT_EQ(TestShutResults::Log(), QStringList({"TestShutResults", "TestShutDialog"}));
    EXPECT_TRUE(Forms::Loaded().isEmpty());
    EXPECT_FALSE(Forms::IsLoaded("frmMain"));
    EXPECT_TRUE(test::Dialogs().Shown().empty());
    EXPECT_NE(Stored("MainLeft"), "<none>");
    // The unloaded windows' deferred deletion is flushed before TearDown runs.
    Forms::FlushDeletes();
}

TEST_F(MainWindowTest, AWindowThatRefusesToCloseDoesNotHoldTheShutDown)
{
    ApplicationWindow* main = Start();
    TestShutResults::Log().clear();
    TestShutStubborn::keep = true;
    // The refusing window is loaded before the dialog. The log shows the dialog unloaded first,
    // and the refusing window's cancel still leaves the main window unloaded, with Unload
    // reporting success.
    Forms::Load("TestShutStubborn");
    Forms::Load("TestShutDialog");
    EXPECT_TRUE(Forms::Unload(main));
    EXPECT_EQ(TestShutResults::Log(), QStringList({"TestShutDialog", "TestShutStubborn"}));
    EXPECT_FALSE(Forms::IsLoaded("frmMain"));
    TestShutStubborn::keep = false;
}

TEST_F(MainWindowTest, EveryStatisticsItemShowsItsDialogOnce)
{
    struct Case {
        const char* item;
        const char* window;
        const char* caption;
        // Expected top edges are in twips; the polynomial dialog's -1 skips the position check.
        double top; // twips; < 0: not set by the dialog
    };
    const Case cases[] = {
        {"mnuStatMethod_0", "frmMethodEval", "Method Evaluation", 2000},
        {"mnuStatControl", "frmControlChartOpt", "Vorqel     Control Chart Options   ", 2000},
        {"mnuStatDiff", "frmBAOpt", "Vorqel     Difference plots   ", 500},
        {"mnuStatOLR", "ZelmarF1so", "  Ordinary Least-Squares Regression Analysis", 2000},
        {"mnuStatWLR", "ZelmarF2so", "  Weighted Least-Squares Regression Analysis", 500},
        {"mnuStatDeming", "ZelmarF3so", "  Deming Regression Analysis", 2000},
        {"mnuStatWDeming", "ZelmarF4so", "Options      Weighted Deming Regression Analysis", 500},
        {"mnuStatPB", "ZelmarF5so", "  Nonparametric Regression Analysis (Bablok & Passing)", 2000},
        {"mnuStatPolyn", "frmPolynRegO", "Polynomial regression", -1},
        {"mnuStatRef", "frmRefO", "Vorqel Reference Interval ", 2000},
        {"mnuStatDia", "frmDia", "Diagnostic test Evaluation: Two Samples", 300},
        {"mnuStatDiaComp", "frmDiaComp", "Diagnostic test Evaluation: Comparison of ROC-Curves of two tests", 300},
        {"mnuStatGeneral", "frmGenStatS", "General Statistics   One Sample", 300},
        {"mnuStatGeneralTwo", "frmGenStatD", "General Statistics   Two Samples", 300},
        {"mnuStatGeneralSev", "frmGenstatSev", "Vorqel     General Statistics Several Groups   ", 2000},
    };
    ApplicationWindow* main = Start();
    for (const Case& c : cases) {
        QAction* item = Item(main, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        VbForm* dialog = Forms::Find(c.window);
        ASSERT_NE(dialog, nullptr) << c.item;
        EXPECT_TRUE(dialog->isVisible()) << c.window;
        EXPECT_EQ(dialog->Caption(), c.caption) << c.window;
        if (c.top >= 0) {
            // The tolerance of one pixel in twips allows for the position being held as whole
            // pixels.
            EXPECT_NEAR(dialog->Top(), c.top, kTwipsPerPixel) << c.window;
        }
        // Choosing it again brings the same window.
        item->trigger();
        EXPECT_EQ(Forms::Find(c.window), dialog) << c.window;
    }
    // The acceptance-limits dialog exists, hidden.
    VbForm* suppl = Forms::Find("frmBASupplOpt");
    ASSERT_NE(suppl, nullptr);
    EXPECT_FALSE(suppl->isVisible());
    EXPECT_EQ(suppl->Caption(), "Vorqel     Difference plots - Suppl. options ");
    EXPECT_TRUE(test::Dialogs().Shown().empty());
}

TEST_F(MainWindowTest, EveryStatisticsItemHasItsAnalysisCommandAndNoOtherItemDoes)
{
    // The main window defines the items; their commands come from the
    // analyses' registrations.
    ApplicationWindow* main = Start();
    auto* stat = main->findChild<QMenu*>("mnuStatistics");
    ASSERT_NE(stat, nullptr);
    int items = 0;
    for (QAction* a : stat->actions()) {
        if (a->isSeparator())
            continue;
        ++items;
        // Every non-separator Statistics entry must have a command registered under its object
        // name.
        EXPECT_TRUE(HasAnalysisCommand(a->objectName())) << a->objectName().toStdString();
    }
    // Fifteen items, one for each row of the dialog table in the test above.
    EXPECT_EQ(items, 15);
    EXPECT_FALSE(HasAnalysisCommand("mnuFileNew"));
    EXPECT_FALSE(HasAnalysisCommand("mnuStatistics"));
    // An item no analysis registered is a program fault, and loads nothing.
    const int loaded = Forms::Loaded().size();
    // Running a name nobody registered throws ProgramFault, and the unchanged count shows no
    // window was loaded first.
    EXPECT_THROW(RunAnalysisCommand("mnuStatNoSuchAnalysis"), ProgramFault);
    EXPECT_EQ(Forms::Loaded().size(), loaded);
}

TEST_F(MainWindowTest, DialogBoxesHoldTheirDesignTextsAndCancelUnloads)
{
    ApplicationWindow* main = Start();
    struct BoxCase {
        const char* item;
        const char* window;
        const char* box;
        const char* text;
    };
    const BoxCase boxes[] = {
        {"mnuStatOLR", "ZelmarF1so", "Text9", "1"},   {"mnuStatOLR", "ZelmarF1so", "Text10", "2"},
        {"mnuStatOLR", "ZelmarF1so", "Text11", "3"},  {"mnuStatOLR", "ZelmarF1so", "Text12", "4"},
        {"mnuStatOLR", "ZelmarF1so", "Text13", "5"},  {"mnuStatWLR", "ZelmarF2so", "Text13", "5"},
        {"mnuStatDeming", "ZelmarF3so", "Text9", "1"}, {"mnuStatWDeming", "ZelmarF4so", "Text10", "2"},
        {"mnuStatPB", "ZelmarF5so", "Text11", "3"},    {"mnuStatDiff", "frmBAOpt", "Text12", "4"},
        {"mnuStatDiff", "frmBAOpt", "Text3", "4"},     {"mnuStatRef", "frmRefO", "Text1", "2"},
        {"mnuStatRef", "frmRefO", "Text2", ""},        {"mnuStatGeneral", "frmGenStatS", "Text1", "2"},
        {"mnuStatControl", "frmControlChartOpt", "Text2", "5"},
        {"mnuStatPolyn", "frmPolynRegO", "Text2", "3"},
    };
    for (const BoxCase& b : boxes) {
        // Triggering an item again brings back the same window, so a dialog shared by several rows
        // is looked up after each trigger, with its design texts still in place.
        Item(main, b.item)->trigger();
        QLineEdit* box = Box(Forms::Find(b.window), b.box);
        ASSERT_NE(box, nullptr) << b.window << "." << b.box;
        EXPECT_EQ(box->text(), b.text) << b.window << "." << b.box;
    }

    // Cancel unloads; the next opening shows the design texts again.
    Box(Forms::Find("ZelmarF1so"), "Text10")->setText("7");
    auto* cancel = Forms::Find("ZelmarF1so")->findChild<QAbstractButton*>("Command2");
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_FALSE(Forms::IsLoaded("ZelmarF1so"));
    Forms::FlushDeletes();
    Item(main, "mnuStatOLR")->trigger();
    EXPECT_EQ(ControlText(Forms::Find("ZelmarF1so"), "Text10"), "2");

    // The polynomial dialog's buttons have names of their own.
    VbForm* poly = Forms::Find("frmPolynRegO");
    ASSERT_NE(poly->findChild<QAbstractButton*>("cmdOK"), nullptr);
    // This dialog's cancel is named "cmdCancelCommand1", not "Command2", and clicking it unloads
    // the window.
    poly->findChild<QAbstractButton*>("cmdCancelCommand1")->click();
    EXPECT_FALSE(Forms::IsLoaded("frmPolynRegO"));

    // Acceptance limits: "Suppl. options" shows the dialog, its OK hides it
    // and keeps it loaded, its Cancel unloads it.
    Forms::Find("frmBAOpt")->findChild<QAbstractButton*>("cmdSupplOpt")->click();
    VbForm* suppl = Forms::Find("frmBASupplOpt");
    ASSERT_NE(suppl, nullptr);
    EXPECT_TRUE(suppl->isVisible());
    // Option1 is set and "0.5" typed. OK (Command1) only hides the window, so finding it again
    // still returns the typed text; Cancel (Command2), clicked on the hidden window, unloads it.
    SetOptionValue(suppl, "Option1", true);
    SetControlText(suppl, "Text1", "0.5");
    suppl->findChild<QAbstractButton*>("Command1")->click();
    EXPECT_FALSE(suppl->isVisible());
    EXPECT_EQ(ControlText(Forms::Find("frmBASupplOpt"), "Text1"), "0.5");
    suppl->findChild<QAbstractButton*>("Command2")->click();
    EXPECT_FALSE(Forms::IsLoaded("frmBASupplOpt"));
}

TEST_F(MainWindowTest, MethodEvaluationWindowExitsAndItsButtonsFailQuietlyForDialogsToCome)
{
    ApplicationWindow* main = Start();
    Item(main, "mnuStatMethod_0")->trigger();
    VbForm* eval = Forms::Find("frmMethodEval");
    ASSERT_NE(eval, nullptr);
    // The Method Evaluation window opens 1000 twips from the left, within a pixel.
    EXPECT_NEAR(eval->Left(), 1000, kTwipsPerPixel);
    // All five buttons read "Enter" and each is clicked. Nothing is checked about them except that
    // afterwards Command4 still closes this window and leaves the main window loaded.
    for (const char* name : {"Command1", "Command2", "Command5", "command7", "Command6"}) {
        auto* enter = eval->findChild<QAbstractButton*>(name);
        ASSERT_NE(enter, nullptr) << name;
        EXPECT_EQ(enter->text(), "Enter");
        enter->click();
    }
    eval->findChild<QAbstractButton*>("Command4")->click();
    EXPECT_FALSE(Forms::IsLoaded("frmMethodEval"));
    EXPECT_TRUE(Forms::IsLoaded("frmMain"));
}

TEST_F(MainWindowTest, MenuTreeHasEveryItemWithItsCaptionAndShortcut)
{
    ApplicationWindow* main = Start();
    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const Entry entries[] = {
        {"mnuFile", "&File", ""},
        {"mnuFileNew", "&New Project", "Ctrl+N"},
        {"mnuFileOpen", "&Open Project", ""},
        {"mnuFileSave", "&Save Project", ""},
        {"mnuFileSaveAs", "Save &As Project", ""},
        {"mnuFileImport", "Import File", ""},
        {"mnuFileImportExcel", "Excel file", ""},
        {"mnuFileDemo", "Import &Demo Data", ""},
        {"mnuFileDetLimit", "Detection Limit Example", ""},
        {"mnuFileDemoprecprofile", "Precision profile example", ""},
        {"mnuFileDemoLinearity", "Evaluation of linearity example", ""},
        {"mnuFileDemoControlChart", "Control Chart Example", ""},
        {"mnuFileDemoXYRegSingle", "XY Regression Single", ""},
        {"mnuFileDemoXYRegDupl", "XY Regression Duplicate", ""},
        {"mnuFileDemoPolyn", "Polynomial regression", ""},
        {"mnuFileDemoRefInt", "Reference Interval Example", ""},
        {"mnuFileDemoDiatestSingle", "Evaluation of a single diagnostic test", ""},
        {"mnuFileDiaComp", "Comparison of two diagnostic tests", ""},
        {"mnuFileExport", "Export File", ""},
        {"mnuFileExportExcel", "Export Excel file", ""},
        {"mnuFilePrint", "&Print...", ""},
        {"mnuFileNote", "Notepage", ""},
        {"mnuFileExit", "E&xit", ""},
        {"mnuEdit", "&Edit", ""},
        {"mnuEditCut", "Cu&t", "Ctrl+X"},
        {"mnuEditCopy", "&Copy", "Ctrl+C"},
        {"mnuEditPaste", "&Paste", "Ctrl+V"},
        {"mnuView", "&View", ""},
        {"mnuViewToolbar", "&Toolbar", ""},
        {"mnuViewStatusBar", "Status &Bar", ""},
        {"mnuData", "&Data", ""},
        {"mnuSort", "&Sort", ""},
        {"mnuTrans", "&Transform", ""},
        {"mnuFormat", "&Format", ""},
        {"mnuClear", "Clear &Worksheet", ""},
        {"mnuStatistics", "&Statistics", ""},
        {"mnuStatMethod_0", "&Method Evaluation", ""},
        {"mnuStatControl", "&Control Chart", ""},
        {"mnuStatDiff", "&Difference Plot (Bland-Altman)", ""},
        {"mnuStatOLR", "&Ord. Least Squares Regression Analysis", ""},
        {"mnuStatWLR", "&Weighted  Least Squares Regression Analysis", ""},
        {"mnuStatDeming", "D&eming Regression Analysis", ""},
        {"mnuStatWDeming", "Weighted De&ming Regression Analysis", ""},
        {"mnuStatPB", "Passing-Bablok regression", ""},
        {"mnuStatPolyn", "Polynomial Regression Analysis", ""},
        {"mnuStatRef", "&Reference Interval", ""},
        {"mnuStatDia", "D&iagnostic test Evaluation", ""},
        {"mnuStatDiaComp", "&Comparison of Diagnostic tests", ""},
        {"mnuStatGeneral", "&General Statistics: One Sample", ""},
        {"mnuStatGeneralTwo", "General Statistics: &Two Samples (t-test etc)", ""},
        {"mnuStatGeneralSev", "General Statistics: Several Samples ", ""},
        {"mnuHelp", "&Help", ""},
        {"mnuHelpContents", "&Contents", ""},
        {"mnuHelpSearchForHelpOn", "&Search For Help On...", ""},
        {"mnuHelpTutorial", "&Tutorial", ""},
        {"mnuHelpAbout", "&About ", ""},
        {"mnuMouse", "Mouse", ""},
        {"mnuMouseCut", "Cut", ""},
        {"mnuMouseCopy", "Copy", ""},
        {"mnuMousePaste", "Paste", ""},
    };
    for (const Entry& e : entries) {
        QAction* a = Item(main, e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), e.caption) << e.name;
        // An empty shortcut string gives an empty QKeySequence, so every item listed without one
        // must have no shortcut at all.
        EXPECT_EQ(a->shortcut(), QKeySequence(e.shortcut)) << e.name;
    }
    // The Statistics menu begins and ends with a separator line.
    const QList<QAction*> stat = main->findChild<QMenu*>("mnuStatistics")->actions();
    // At least two actions are needed before first and last can be checked as separators.
    ASSERT_GE(stat.size(), 2);
    EXPECT_TRUE(stat.first()->isSeparator());
    EXPECT_TRUE(stat.last()->isSeparator());
    // The worksheet's menu is not in the menu bar.
    EXPECT_FALSE(main->menuBar()->actions().contains(main->MouseMenu()->menuAction()));
    // The menu bar holds exactly six menus, and the worksheet's popup menu is not one of them.
    EXPECT_EQ(main->menuBar()->actions().size(), 6);
}

TEST_F(MainWindowTest, ToolbarHasSevenKeyedButtonsAndReportsAFailedCommand)
{
    ApplicationWindow* main = Start();
    QStringList keys;
    // The toolbar's keys are read from each button's data in toolbar order, with separators
    // skipped.
    for (QAction* a : main->ToolBar()->actions()) {
        if (!a->isSeparator())
            keys << a->data().toString();
    }
    EXPECT_EQ(keys, QStringList({"New", "Open", "Save", "Print", "Cut", "Copy", "Paste"}));

    int runs = 0;
    // SetToolCommand replaces the command behind the key "Copy", and triggering the action
    // "tbToolBar_Copy" runs it exactly once.
    main->SetToolCommand("Copy", [&runs] { ++runs; });
    main->findChild<QAction*>("tbToolBar_Copy")->trigger();
    EXPECT_EQ(runs, 1);

    main->SetToolCommand("Save", [] { throw VbError(kErrTypeMismatch); });
    // A VbError thrown by a tool command is caught and shown as a single "Error" message. An
    // unknown key, "Nothing", adds no message, and the main window stays loaded.
    main->tbToolBar_ButtonClick("Save");
    EXPECT_EQ(test::Dialogs().Messages(), QStringList({"Error"}));
    main->tbToolBar_ButtonClick("Nothing");
    EXPECT_EQ(test::Dialogs().Messages().size(), 1);
    EXPECT_TRUE(Forms::IsLoaded("frmMain"));
}

TEST_F(MainWindowTest, RightButtonOnTheWorksheetPopsUpItsMenu)
{
    ApplicationWindow* main = Start();
    // Button 1 leaves the popup hidden; only button 2 pops up the worksheet's menu.
    emit main->Grid()->mouseDown(1, 0, 10, 10);
    EXPECT_FALSE(main->MouseMenu()->isVisible());
    emit main->Grid()->mouseDown(2, 0, 10, 10);
    EXPECT_TRUE(main->MouseMenu()->isVisible());
    // The popup is hidden again so it does not stay open over the window.
    main->MouseMenu()->hide();
}

TEST_F(MainWindowTest, NoteSortTransformAndFormatItemsOpenTheirWindows)
{
    ApplicationWindow* main = Start();
    const struct {
        const char* item;
        const char* window;
    } items[] = {{"mnuFileNote", "frmNote"}, {"mnuSort", "frmSort"}, {"mnuTrans", "frmTrans"}, {"mnuFormat", "frmFormat"}};
    for (const auto& i : items) {
        // Each of these windows is loaded only when its item is chosen, and is then shown with no
        // message box.
        EXPECT_FALSE(Forms::IsLoaded(i.window)) << i.window;
        Item(main, i.item)->trigger();
        VbForm* w = Forms::Find(i.window);
        ASSERT_NE(w, nullptr) << i.item;
        EXPECT_TRUE(w->Visible()) << i.window;
    }
    EXPECT_TRUE(test::Dialogs().Shown().empty());
    EXPECT_TRUE(Forms::IsLoaded("frmMain"));
}

TEST_F(MainWindowTest, NamesRowIsGreyTextAndShownAsRowZero)
{
    ApplicationWindow* main = Start();
    VaSpread* grid = main->Grid();
    const QColor grey(0xC0, 0xC0, 0xC0);
    // The worksheet has 500 columns and 10000 rows.
    EXPECT_EQ(grid->MaxCols(), 500);
    EXPECT_EQ(grid->MaxRows(), 10000);
    // Row 1 is the names row: grey text cells in every column, the first and last included.
    for (int col : {1, 2, 250, 500}) {
        EXPECT_EQ(grid->CellBackColor(col, 1), grey) << col;
        EXPECT_EQ(grid->CellTypeAt(col, 1), kCellText) << col;
    }
    // Data rows below it have no back colour and the general cell type.
    EXPECT_FALSE(grid->CellBackColor(1, 2).isValid());
    EXPECT_EQ(grid->CellTypeAt(1, 2), kCellGeneral);
    // Row headers are shown one less than the grid row, so the names row reads "0" and the first
    // data row "1". A grey, empty names row counts as no data rows.
    EXPECT_EQ(grid->RowHeaderText(1), "0");
    EXPECT_EQ(grid->RowHeaderText(2), "1");
    EXPECT_EQ(grid->DataRowCnt(), 0);
}

// The layout hint above the worksheet stands on one line, whole, ending at
// the worksheet's right edge and clear of its column headers.
TEST_F(MainWindowTest, LayoutHintFitsOnOneLineAboveTheWorksheet)
{
    ApplicationWindow* main = Start();
    auto* label = main->findChild<QLabel*>("Label1");
    ASSERT_NE(label, nullptr);
    const QRect hint = label->geometry();
    const QRect grid = main->Grid()->geometry();
    EXPECT_FALSE(label->wordWrap());
    // No word wrap, and a width at least the text's advance, means the whole hint fits on one
    // line.
    EXPECT_GE(hint.width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_GE(hint.height(), label->fontMetrics().height());
    // QRect's bottom is top plus height minus 1, so this requires the hint's last pixel row to lie
    // above the worksheet's first.
    EXPECT_LE(hint.bottom(), grid.top() - 1);
    EXPECT_EQ(hint.right(), grid.right());
}

TEST_F(MainWindowTest, ClearWorksheetEmptiesItAndKeepsTheProject)
{
    ApplicationWindow* main = Start();
    VaSpread* grid = main->Grid();
    // On an empty worksheet: still empty, grey names row, no question.
    Item(main, "mnuClear")->trigger();
    EXPECT_EQ(grid->DataRowCnt(), 0);
    EXPECT_EQ(grid->CellBackColor(3, 1), QColor(0xC0, 0xC0, 0xC0));

    SetControlText(main, "Text1", "Demo study");
    State().projectNote = "a note";
    for (int col = 1; col <= 3; ++col) {
        grid->SetCellText(col, 1, QString("name%1").arg(col));
        for (int row = 2; row <= 6; ++row)
            grid->SetCellValue(col, row, col * 10.0 + row);
    }
    // One cell far off the filled block makes the data row count 40, the last row with content,
    // not the 6 rows of the block.
    grid->SetCellText(7, 40, "far");
    ASSERT_EQ(grid->DataRowCnt(), 40);
    const QString caption = main->Caption();

    // The clear empties every cell, the names row included, yet every column of row 1 stays grey;
    // the caption, title and note are kept, and no question is asked.
    Item(main, "mnuClear")->trigger();
    EXPECT_EQ(grid->DataRowCnt(), 0);
    EXPECT_EQ(grid->DataColCnt(), 0);
    EXPECT_EQ(grid->CellText(1, 1), "");
    EXPECT_EQ(grid->CellText(7, 40), "");
    EXPECT_EQ(grid->CellBackColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(grid->CellBackColor(500, 1), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(main->Caption(), caption);
    EXPECT_EQ(State().projectTitle, "Demo study");
    EXPECT_EQ(State().projectNote, "a note");
    EXPECT_TRUE(test::Dialogs().Shown().empty());
}

TEST_F(MainWindowTest, CopyPasteAndCutActOnTheWorksheetFromMenuPopupAndToolbar)
{
    ApplicationWindow* main = Start();
    VaSpread* grid = main->Grid();
    grid->SetCellText(1, 1, "x");
    grid->SetCellText(2, 1, "y");
    grid->SetCellValue(1, 2, 1.5);
    grid->SetCellValue(2, 2, 2.25);
    const QString caption = main->Caption();

    // The selection spans columns 1-2 and rows 1-2. Paste puts its top-left at the active cell
    // (4,5), so x and y land in row 5 and 1.5 and 2.25 in row 6 of columns 4-5.
    grid->SetSelection(1, 1, 2, 2);
    Item(main, "mnuEditCopy")->trigger();
    grid->SetActiveCell(4, 5);
    Item(main, "mnuEditPaste")->trigger();
    EXPECT_EQ(grid->CellText(4, 5), "x");
    EXPECT_EQ(grid->CellText(5, 5), "y");
    EXPECT_EQ(grid->CellText(4, 6), "1.5");
    EXPECT_EQ(grid->CellText(5, 6), "2.25");
    EXPECT_EQ(grid->CellText(1, 2), "1.5"); // the source stays

    // The worksheet's own menu and the toolbar do the same.
    grid->SetSelection(4, 6, 5, 6);
    // Cut empties the selected cells and leaves 1.5 and 2.25 to paste. The toolbar Paste at (1,10)
    // writes them into columns 1 and 2 of row 10.
    Item(main, "mnuMouseCut")->trigger();
    EXPECT_EQ(grid->CellText(4, 6), "");
    grid->SetActiveCell(1, 10);
    main->tbToolBar_ButtonClick("Paste");
    EXPECT_EQ(grid->CellText(1, 10), "1.5");
    EXPECT_EQ(grid->CellText(2, 10), "2.25");

    // Editing cells never touches the caption or title, and the names row's cell (1,1) stays grey
    // even though it holds text written to it.
    EXPECT_EQ(main->Caption(), caption);
    EXPECT_EQ(State().projectTitle, "Project 1");
    EXPECT_EQ(grid->CellBackColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
}

} // namespace
} // namespace vq

#include "MainWindowTest.moc"
