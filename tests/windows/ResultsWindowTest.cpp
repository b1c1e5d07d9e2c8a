// The results-window frame and the life of a window set, driven through a
// stub analysis whose set (dialog, two plot windows) is registered here
// under names of its own. Expected figures are hand-computed: 3.14159 with
// 2 decimals shows 3.14, the single 2.1f shows 2.1, a value of the data
// typed 0.3333333333333333 (1/3 as a double) shows 15 significant digits
// 0.333333333333333.
#include "app/AppState.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/VbError.h"
#include "support/DataValues.h"
#include "support/TestEnv.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <limits>
#include <vector>

namespace vq {

// Counts loads, unloads and chart clearings per window name.
struct Counts {
    static inline QHash<QString, int> loads, unloads, clears;
    static void Reset()
    {
        loads.clear();
        unloads.clear();
        clears.clear();
    }
};

// The options dialog of the stub analysis.
class StubOptions : public VbForm {
    Q_OBJECT
public:
    explicit StubOptions(const QString& name) : VbForm(name)
    {
        QWidget* area = DesignArea(this);
        AddOptionButton(area, "Option1", "Single (x, y)", true, 120, 360, 1695, 255);
        AddOptionButton(area, "Option2", "Duplicate (x, y)", false, 120, 720, 1695, 255);
        AddTextBox(area, "Text1", "3.14159", 120, 1200, 1000, 285);
    }
    void Form_Load() override { ++Counts::loads[Name()]; }
    void Form_Unload(int& cancel) override
    {
        (void)cancel;
        ++Counts::unloads[Name()];
        if (failUnload)
            throw VbError(kErrInvalidCall);
    }
    static inline bool failUnload = false;
};

// A plot window with a chart that can be cleared.
class StubPlot : public VbForm {
    Q_OBJECT
public:
    explicit StubPlot(const QString& name) : VbForm(name) {}
    void Form_Load() override { ++Counts::loads[Name()]; }
    void Form_Unload(int& cancel) override
    {
        (void)cancel;
        ++Counts::unloads[Name()];
    }
    Q_INVOKABLE void ClearChart()
    {
        ++Counts::clears[Name()];
        drawn = false;
    }
    Q_INVOKABLE bool HasChartData() const { return drawn; }
    bool drawn = false;
};

namespace {

const QString kResultsWindowName = "StubResults";
const QString kDialog = "StubResultsOpt";
const QString kFailing = "StubFailingOpt";

bool RegisterStubSet()
{
    Forms::RegisterFactory(kDialog, [] { return static_cast<VbForm*>(new StubOptions(kDialog)); });
    Forms::RegisterFactory(kFailing, [] { return static_cast<VbForm*>(new StubOptions(kFailing)); });
    for (const QString& p : {QString("StubPlotA"), QString("StubPlotB")})
        Forms::RegisterFactory(p, [p] { return static_cast<VbForm*>(new StubPlot(p)); });

    ResultsWindowConfig c;
    c.name = kResultsWindowName;
    c.caption = "Stub analysis    Single (x, y)";
    c.captionDuplicate = "Stub analysis    Duplicate (x1, x2, y1, y2)";
    c.singleDataOption = "Option1";
    c.loadRunsAnalysis = true;
    c.gridLeft = 120, c.gridTop = 480, c.gridWidth = 8535, c.gridHeight = 6000;
    c.menus = {{"mnu_0", "&File", {{"mnuFileExit", "&Exit", {}}}}};
    c.dialogs = {kDialog};
    c.plots = {"StubPlotA", "StubPlotB"};
    c.closeOrder = {kDialog, "StubPlotA", "StubPlotB"};
    c.exitItem = "mnuFileExit";
    c.exitOrder = {kDialog, kResultsWindowName, "StubPlotA"};
    c.exitFallback = c.exitOrder;
    RegisterResultsWindow(c);

    // The same set with a dialog whose unload fails.
    ResultsWindowConfig f = c;
    f.name = "StubFailingResults";
    f.dialogs = {kFailing};
    f.closeOrder = {kFailing, "StubPlotA", "StubPlotB"};
    f.exitOrder = {kFailing, f.name, "StubPlotA"};
    f.exitFallback = f.exitOrder;
    RegisterResultsWindow(f);
    return true;
}
const bool kStubRegistered = RegisterStubSet();

// The stub analysis: title, project line, the dialog's number as a number
// cell, a single and a value of the data as plain values. Fails when told
// to.
bool stubFails = false;
int stubRuns = 0;
bool StubAnalysis(ResultsWindow& w)
{
    ++stubRuns;
    VaSpread& g = *w.vaSpread1;
    ClearResultsGrid(g);
    WriteResultText(g, 1, 2, "Stub analysis", true);
    WriteResultText(g, 1, 3, "  Project:");
    WriteResultText(g, 2, 3, State().projectTitle);
    if (stubFails)
        return false;
    const double v = ControlText(Forms::Find(kDialog), "Text1").toDouble();
    WriteResultText(g, 1, 4, "  Value:");
    WriteResultNumber(g, 2, 4, ResultFigure::AsHeld(v));
    WriteResultValue(g, 2, 5, HeldValue::Setting(2.1f));
    WriteResultValue(g, 2, 6, HeldValue::OfData(test::ReadDataValues({"0.3333333333333333"})[1]));
    // The plots, fetched for drawing as an analysis does.
    for (const QString& p : {QString("StubPlotA"), QString("StubPlotB")}) {
        NotePlotWritten(p);
        if (auto* plot = qobject_cast<StubPlot*>(Forms::Load(p)))
            plot->drawn = true;
    }
    return true;
}
const bool kStubAnalysis = SetResultsAnalysis(kResultsWindowName, StubAnalysis);

// The dialog's OK: always a fresh run into the set.
ResultsWindow* PressOk()
{
    Forms::Load(kDialog);
    ResultsWindow* w = BeginRun(kResultsWindowName);
    if (ShowRunResults(w))
        Forms::Find(kDialog)->Hide();
    return qobject_cast<ResultsWindow*>(Forms::Find(kResultsWindowName));
}

class ResultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UnloadAllForms();
        Counts::Reset();
        test::Dialogs().ClearShown();
        stubFails = false;
        stubRuns = 0;
        StubOptions::failUnload = false;
        State().decimalsText = "4";
        State().projectTitle = "Project 1";
    }
    void TearDown() override
    {
        StubOptions::failUnload = false;
        test::UnloadAllForms();
    }
};

const QColor kResultsGrey = QColor::fromRgb(0xC0C0C0);

QColor Back(VaSpread& g, int col, int row)
{
    g.SetCol(col);
    g.SetRow(row);
    return g.BackColor();
}

// ---- The table of windows -----------------------------------------------

TEST_F(ResultsWindowTest, EveryWindowOfTheTableOpensWithItsCaptionGridAndGreyHeaderRow)
{
    const auto& table = ResultsWindowTable();
    ASSERT_EQ(table.size(), 21u);
    QStringList names;
    for (const auto& c : table) {
        SCOPED_TRACE(c.name.toStdString());
        names << c.name;
        ASSERT_TRUE(Forms::HasFactory(c.name));
        auto* w = qobject_cast<ResultsWindow*>(Forms::Load(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), c.name);
        EXPECT_EQ(w->Caption(), c.caption);
        ASSERT_NE(w->vaSpread1, nullptr);
        EXPECT_EQ(w->vaSpread1->objectName(), "vaSpread1");
        EXPECT_EQ(w->vaSpread1->geometry(),
                  QRect(TwipsToPixels(c.gridLeft), TwipsToPixels(c.gridTop), TwipsToPixels(c.gridWidth),
                        TwipsToPixels(c.gridHeight)));
        EXPECT_EQ(Back(*w->vaSpread1, 1, 1), kResultsGrey);
        EXPECT_EQ(Back(*w->vaSpread1, 7, 1), kResultsGrey);
        EXPECT_NE(Back(*w->vaSpread1, 1, 2), kResultsGrey);
        // Every menu item of the configuration exists by name.
        for (const auto& m : c.menus)
            for (const auto& item : m.items)
                EXPECT_NE(w->Control(item.name), nullptr) << item.name.toStdString();
        EXPECT_EQ(w->mnuMouse()->title(), "Mouse");
        EXPECT_EQ(w->mnuMouse()->actions().size(), 3);
        Forms::Unload(w);
        Forms::FlushDeletes();
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 21);
}

struct MenuCase {
    const char* window;
    const char* item;
    const char* caption;
    const char* shortcut;
};

TEST_F(ResultsWindowTest, MenusCarryTheirNamesIndexesCaptionsAndShortcuts)
{
    const MenuCase cases[] = {
        {"ZelmarF1s", "mnuReg_0", "&File", ""},
        {"ZelmarF1s", "mnuReg_1", "&Help", ""},
        {"ZelmarF1s", "mnuDeming_0", "Selection of Ord. L.-S.  Reg. &options", ""},
        {"ZelmarF1s", "mnuDeming_1", "&Print Results", ""},
        {"ZelmarF1s", "mnuDeming_3", "E&xport", ""},
        {"ZelmarF1s", "mnuDeming_5", "&Exit", ""},
        {"ZelmarF2s", "mnuDeming_1", "&Print ", ""},
        {"ZelmarF5s", "mnuDeming_1", "&Print  ", ""},
        {"ZelmarF3s", "mnuDeming_2", "&Save as", ""},
        {"ZelmarF4s", "mnuHelp_1", "&About", ""},
        {"frmBAs", "mnuDif_1", "&Print ", ""},
        {"frmBAd", "mnuDif_5", "&Exit", "Ctrl+Q"},
        {"frmMethTrueness", "mnuDif_2", "&Save As", ""},
        {"frmMethTrueness", "mnuExpl_1", "&Help", ""},
        {"frmControlChart", "mnuExpl_2", "&Help", ""},
        {"frmControlChart", "mnuDif_4", "P&rint Plot", ""},
        {"frmMethPrecision", "mnuExpl_2", "&Help", ""},
        {"frmMethDetLim17", "mnuDif_0", "Select &Options for Det. Limit/ LOQ", ""},
        {"frmMethLinearity", "mnuDif_1", "&Print Results", ""},
        {"frmMethLinearity", "mnuMouseCut", "&Cut", ""},
        {"frmRefDisplay", "mnu_0", "&File", ""},
        {"frmRefDisplay", "mnuFilePrint", "&Print", ""},
        {"frmDiaDisplay", "mnuFilePrintPlot", "P&rint Plot", ""},
        {"frmGenSDisplay", "mnuFilePrintCumDistribPlot", "Print &Cum. Distrib. Plot", ""},
        {"frmGenSDisplay", "mnuMousePaste", "Paste", ""},
        {"frmLinPolynReg", "mnuMain_1", "&Edit", ""},
        {"frmLinPolynReg", "mnuMain_3", "&Help", ""},
        {"frmLinPolynReg", "mnuEdit_0", "Cu&t", "Ctrl+X"},
        {"frmLinPolynReg", "mnuEdit_2", "&Paste", "Ctrl+V"},
        {"frmLinPolynReg", "mnuFile_0", "Select linearity &Options", ""},
        {"frmLinPolynReg", "mnuFile_5", "&Exit", ""},
        {"frmLinPolynReg", "mnuHelp_1", "&Tutorial", ""},
        {"frmLinPolynReg", "mnuMouseEdit_0", "Cu&t", ""},
        {"frmPolynReg", "mnuFile", "&File", ""},
        {"frmPolynReg", "mnuFileSaveAs", "&Save As", ""},
        {"frmPolynReg", "mnuHelpTutorial", "&Tutorial", ""},
        {"frmPolynReg", "mnuMouseCut", "Cu&t", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.item);
        VbForm* w = Forms::Load(c.window);
        ASSERT_NE(w, nullptr);
        // A top-level menu is found by its menu action.
        auto* a = w->findChild<QAction*>(c.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), c.caption);
        EXPECT_EQ(a->shortcut(), QKeySequence(c.shortcut));
    }
    // Gaps in the indexes stay gaps.
    EXPECT_EQ(Forms::Load("frmControlChart")->FindControl("mnuExpl_1"), nullptr);
    EXPECT_EQ(Forms::Load("frmLinPolynReg")->FindControl("mnuMain_2"), nullptr);
    EXPECT_EQ(Forms::Load("frmBAd")->FindControl("mnuDif_6"), nullptr);
    // Only the mnuDif exits carry Ctrl+Q.
    EXPECT_TRUE(qobject_cast<QAction*>(Forms::Load("ZelmarF1s")->Control("mnuDeming_5"))->shortcut().isEmpty());
}

TEST_F(ResultsWindowTest, FurtherControlsOfTheirWindows)
{
    auto* f1 = Forms::Load("ZelmarF1s");
    EXPECT_EQ(ControlText(f1, "Label2"), "Regression estimates");
    auto* f1Button = qobject_cast<QPushButton*>(f1->Control("Command2"));
    ASSERT_NE(f1Button, nullptr);
    EXPECT_TRUE(f1Button->isHidden());
    auto* f3Button = qobject_cast<QPushButton*>(Forms::Load("ZelmarF3s")->Control("Command2"));
    ASSERT_NE(f3Button, nullptr);
    EXPECT_EQ(f3Button->text(), "Outlier rejection");
    EXPECT_TRUE(f3Button->isHidden()); // the Deming window offers no re-analysis
    auto* f5 = Forms::Load("ZelmarF5s");
    EXPECT_EQ(ControlText(f5, "Label2"), "Regression estimates");
    EXPECT_EQ(f5->FindControl("Command2"), nullptr);
    EXPECT_EQ(ControlText(Forms::Load("frmBAd"), "Command1"), "Show X2-X1 and Y2-Y1 diff. plots");
    auto* dia = Forms::Load("frmDiaDisplay");
    ASSERT_NE(dia->Control("Text1"), nullptr);
    EXPECT_TRUE(qobject_cast<QWidget*>(dia->Control("Text1"))->isHidden());
    for (const char* n : {"TextxSD", "Textxm", "Picture1", "Picture2"}) {
        auto* c = qobject_cast<QWidget*>(Forms::Load("frmMethPrecision")->Control(n));
        ASSERT_NE(c, nullptr) << n;
        EXPECT_TRUE(c->isHidden());
    }
    // A caption that ends in a blank keeps it.
    EXPECT_TRUE(Forms::Load("frmBAd")->Caption().endsWith(") "));
}

// ---- Grid operations -----------------------------------------------------

TEST_F(ResultsWindowTest, StubRunWritesTextAndNumberCellsWithTheDecimalsOfItsTime)
{
    State().decimalsText = "2";
    ResultsWindow* w = PressOk();
    ASSERT_NE(w, nullptr);
    VaSpread& g = *w->vaSpread1;
    EXPECT_EQ(w->Caption(), "Stub analysis    Single (x, y)");
    EXPECT_EQ(w->WindowState(), 2);
    EXPECT_EQ(Back(g, 1, 1), kResultsGrey);
    EXPECT_EQ(Back(g, 12, 1), kResultsGrey);

    EXPECT_EQ(g.CellText(1, 2), "Stub analysis");
    g.SetCol(1), g.SetRow(2);
    EXPECT_TRUE(g.FontBold());
    g.SetRow(3);
    EXPECT_FALSE(g.FontBold());
    EXPECT_EQ(g.CellText(2, 3), "Project 1");
    EXPECT_EQ(g.CellTypeAt(1, 3), kCellGeneral);

    EXPECT_EQ(g.CellTypeAt(2, 4), kCellNumber);
    g.SetCol(2), g.SetRow(4);
    EXPECT_EQ(g.TypeNumberDecPlaces(), 2);
    EXPECT_EQ(g.CellText(2, 4), "3.14");
    EXPECT_DOUBLE_EQ(g.CellValue(2, 4).toDouble(), 3.14159);
    EXPECT_EQ(g.CellText(2, 5), "2.1");
    EXPECT_EQ(g.CellText(2, 6), "0.333333333333333");

    // A later change of the box leaves the figures written at two decimals.
    State().decimalsText = "5";
    WriteResultNumber(g, 3, 4, ResultFigure::AsHeld(3.14159));
    g.SetCol(2), g.SetRow(4);
    EXPECT_EQ(g.TypeNumberDecPlaces(), 2);
    g.SetCol(3);
    EXPECT_EQ(g.TypeNumberDecPlaces(), 5);
    EXPECT_EQ(g.CellText(3, 4), "3.14159");
}

// Limits beside a verdict: where the test finds that the interval excludes
// the value tested, a limit that four decimals show as that value shows
// the digits that set it apart; otherwise the limits show as figures do.
TEST_F(ResultsWindowTest, LimitsBesideAVerdictShowThemselvesApartFromTheValueTested)
{
    State().decimalsText = "4";
    ResultsWindow* w = PressOk();
    ASSERT_NE(w, nullptr);
    VaSpread& g = *w->vaSpread1;
    const struct {
        double lower, upper, tested;
        bool excludes;
        const char *lowerText, *upperText;
    } cases[] = {
        {1.00003, 1.1667, 1, true, "1.00003", "1.1667"},
        {0.83, 0.999996, 1, true, "0.8300", "0.999996"},
        // A limit too small for the fixed form shows in scientific form.
        {-0.3412, -0.0000012, 0, true, "-0.3412", "-1.2000E-06"},
        // Held by the verdict: as figures show.
        {1.0000000000000002, 1.2, 1, false, "1.0000", "1.2000"},
        {0.99997, 1.2, 1, false, "1.0000", "1.2000"},
        // Apart at four decimals already.
        {1.0012, 1.3, 1, true, "1.0012", "1.3000"},
    };
    int row = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(row);
        WriteResultLimits(g, 2, row, ResultFigure::AsHeld(c.lower), ResultFigure::AsHeld(c.upper), c.tested, c.excludes);
        EXPECT_EQ(g.CellText(2, row), c.lowerText) << g.CellText(2, row).toStdString();
        EXPECT_EQ(g.CellText(3, row), c.upperText) << g.CellText(3, row).toStdString();
        EXPECT_EQ(g.CellValue(2, row).toDouble(), c.lower);
        ++row;
    }
}

TEST_F(ResultsWindowTest, FiguresThatAreNotFiniteLeaveTheCellEmpty)
{
    ResultsWindow* w = PressOk();
    VaSpread& g = *w->vaSpread1;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    WriteResultNumber(g, 2, 4, ResultFigure::AsHeld(nan)); // over the stub's 3.14159
    WriteResultValue(g, 2, 5, HeldValue::Setting(static_cast<float>(inf)));
    WriteResultValue(g, 2, 6, HeldValue::Setting(-inf));
    // A value of the data no reader read (a slot of a values array before
    // the read reaches it) holds no value.
    WriteResultValue(g, 3, 6, HeldValue::OfData(std::vector<DataValue>(2)[1]));
    WriteResultNumber(g, 4, 9, ResultFigure::AsHeld(inf));
    for (auto [c, r] : {std::pair{2, 4}, {2, 5}, {2, 6}, {3, 6}, {4, 9}}) {
        EXPECT_EQ(g.CellText(c, r), "") << c << "," << r;
        EXPECT_FALSE(g.CellValue(c, r).isValid() && !g.CellValue(c, r).toString().isEmpty());
    }
}

TEST_F(ResultsWindowTest, ClearResultsGridLeavesNothingBehindButTheGreyHeader)
{
    auto* w = qobject_cast<ResultsWindow*>(Forms::Load("frmGenDDisplay"));
    VaSpread& g = *w->vaSpread1;
    ClearResultsGrid(g); // nothing to clear
    EXPECT_EQ(g.DataRowCnt(), 0);
    EXPECT_EQ(Back(g, 1, 1), kResultsGrey);

    WriteResultText(g, 1, 2, "Title", true);
    WriteResultNumber(g, 3, 7, ResultFigure::AsHeld(1.5));
    WriteResultValue(g, 2, 5, HeldValue::Count(7));
    ClearResultsGrid(g);
    EXPECT_EQ(g.DataRowCnt(), 0);
    EXPECT_EQ(g.DataColCnt(), 0);
    EXPECT_EQ(g.CellText(1, 2), "");
    EXPECT_EQ(g.CellTypeAt(3, 7), kCellGeneral);
    g.SetCol(1), g.SetRow(2);
    EXPECT_FALSE(g.FontBold());
    EXPECT_EQ(Back(g, 1, 1), kResultsGrey);
    EXPECT_EQ(Back(g, 3, 1), kResultsGrey);
}

// ---- Popup ----------------------------------------------------------------

TEST_F(ResultsWindowTest, RightButtonPopsUpTheMenuWhateverTheKeysOtherButtonsNothing)
{
    ResultsWindow* w = PressOk();
    QMenu* popup = w->mnuMouse();
    struct Case {
        int button, shift;
        bool opens;
    } cases[] = {{2, 0, true}, {2, 1, true}, {2, 2, true}, {1, 0, false}, {4, 0, false}};
    for (const auto& c : cases) {
        popup->hide();
        emit w->vaSpread1->mouseDown(c.button, c.shift, 10, 10);
        EXPECT_EQ(popup->isVisible(), c.opens) << c.button << " " << c.shift;
    }
    popup->hide();
}

TEST_F(ResultsWindowTest, PopupCutCopyPasteWorkOnTheGridSelection)
{
    ResultsWindow* w = PressOk();
    VaSpread& g = *w->vaSpread1;
    QClipboard* clip = QApplication::clipboard();
    auto select = [&](int col, int row) {
        g.SetCol(col);
        g.SetRow(row);
        const QModelIndex index = g.model()->index(row - 1, col - 1);
        g.setCurrentIndex(index);
        g.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    };
    auto trigger = [&](const char* item) {
        auto* a = qobject_cast<QAction*>(w->Control(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    };
    // The clipboard's text without its line end.
    auto clipText = [&] {
        QString t = clip->text();
        while (t.endsWith('\n') || t.endsWith('\r'))
            t.chop(1);
        return t;
    };

    clip->clear();
    select(1, 4);
    trigger("mnuMouseCopy");
    EXPECT_EQ(clipText(), "  Value:");
    EXPECT_EQ(g.CellText(1, 4), "  Value:");

    select(1, 3);
    trigger("mnuMouseCut");
    EXPECT_EQ(clipText(), "  Project:");
    EXPECT_EQ(g.CellText(1, 3), "");

    select(5, 9);
    trigger("mnuMousePaste");
    EXPECT_EQ(g.CellText(5, 9), "  Project:");
    // Pasted text stays in the grid as typed.
    EXPECT_EQ(g.DataRowCnt(), 9);
}

TEST_F(ResultsWindowTest, PopupWithNothingSelectedIsNoFailure)
{
    // The window whose popup reports failures: Cut and Copy with nothing
    // selected do nothing and show nothing.
    auto* w = qobject_cast<ResultsWindow*>(Forms::Load("frmLinPolynReg"));
    WriteResultText(*w->vaSpread1, 1, 2, "Title", true);
    w->vaSpread1->clearSelection();
    for (const char* item : {"mnuMouseEdit_0", "mnuMouseEdit_1", "mnuEdit_1"})
        qobject_cast<QAction*>(w->Control(item))->trigger();
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
    EXPECT_EQ(w->vaSpread1->CellText(1, 2), "Title");
}

// ---- The life of a window set ------------------------------------------

TEST_F(ResultsWindowTest, ClosingTheResultsWindowClosesItsDialogAndPlotWindowsOnce)
{
    ResultsWindow* w = PressOk();
    ASSERT_TRUE(Forms::IsLoaded("StubPlotA"));
    ASSERT_TRUE(Forms::IsLoaded("StubPlotB"));
    EXPECT_TRUE(Forms::Unload(w));
    EXPECT_FALSE(Forms::IsLoaded(kResultsWindowName));
    for (const QString& n : {kDialog, QString("StubPlotA"), QString("StubPlotB")}) {
        EXPECT_FALSE(Forms::IsLoaded(n)) << n.toStdString();
        EXPECT_EQ(Counts::unloads.value(n), 1) << n.toStdString();
    }
    test::UnloadAllForms();
    EXPECT_EQ(Counts::unloads.value(kDialog), 1);
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
}

TEST_F(ResultsWindowTest, CloseBoxAndClosingEverythingCloseEachWindowOnce)
{
    ResultsWindow* w = PressOk();
    // The user closed one plot window already: the rest closes without complaint.
    Forms::Unload("StubPlotB");
    w->close();
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded(kResultsWindowName));
    EXPECT_FALSE(Forms::IsLoaded(kDialog));
    EXPECT_EQ(Counts::unloads.value("StubPlotB"), 1);
    EXPECT_EQ(Counts::unloads.value("StubPlotA"), 1);

    // The main window's closing: every window from the last to the first.
    PressOk();
    Counts::Reset();
    test::UnloadAllForms();
    for (const QString& n : {kDialog, QString("StubPlotA"), QString("StubPlotB")})
        EXPECT_EQ(Counts::unloads.value(n), 1) << n.toStdString();
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
}

TEST_F(ResultsWindowTest, ReopeningGivesDesignValues)
{
    ResultsWindow* w = PressOk();
    SetControlText(Forms::Find(kDialog), "Text1", "99");
    WriteResultText(*w->vaSpread1, 8, 30, "typed by the user");
    Forms::Unload(w);
    Forms::FlushDeletes();

    VbForm* dialog = Forms::Load(kDialog);
    EXPECT_EQ(ControlText(dialog, "Text1"), "3.14159");
    EXPECT_TRUE(OptionValue(dialog, "Option1"));
    ResultsWindow* again = PressOk();
    EXPECT_EQ(again->vaSpread1->CellText(8, 30), "");
    EXPECT_DOUBLE_EQ(again->vaSpread1->CellValue(2, 4).toDouble(), 3.14159);
    EXPECT_EQ(Counts::loads.value(kDialog), 2);
}

TEST_F(ResultsWindowTest, OkWhileTheResultsAreOpenComputesAfresh)
{
    ResultsWindow* first = PressOk();
    EXPECT_DOUBLE_EQ(first->vaSpread1->CellValue(2, 4).toDouble(), 3.14159);
    EXPECT_EQ(Counts::clears.value("StubPlotA"), 0); // not open at the first run

    // The main menu shows the hidden dialog again; the user changes the options.
    VbForm* dialog = Forms::Find(kDialog);
    dialog->Show();
    SetControlText(dialog, "Text1", "2.5");
    SetOptionValue(dialog, "Option2", true);
    ResultsWindow* second = PressOk();

    ASSERT_NE(second, nullptr);
    EXPECT_EQ(stubRuns, 2);
    EXPECT_DOUBLE_EQ(second->vaSpread1->CellValue(2, 4).toDouble(), 2.5);
    EXPECT_EQ(second->Caption(), "Stub analysis    Duplicate (x1, x2, y1, y2)");
    EXPECT_TRUE(second->isVisible());
    // The dialog and the plot windows stay; the charts were cleared for the run.
    EXPECT_EQ(Counts::unloads.value(kDialog), 0);
    EXPECT_EQ(Counts::unloads.value("StubPlotA"), 0);
    EXPECT_EQ(Counts::clears.value("StubPlotA"), 1);
    EXPECT_EQ(Counts::clears.value("StubPlotB"), 1);
    EXPECT_EQ(ControlText(Forms::Find(kDialog), "Text1"), "2.5");
    // Only one results window of the name is loaded.
    int count = 0;
    for (VbForm* f : Forms::Loaded())
        count += f->Name() == kResultsWindowName;
    EXPECT_EQ(count, 1);
}

TEST_F(ResultsWindowTest, RunStoppedBeforeItsFirstFigureKeepsTheEarlierSet)
{
    ResultsWindow* good = PressOk(); // a good run fills the set
    ASSERT_NE(good, nullptr);
    stubFails = true;
    Forms::Find(kDialog)->Show();
    ResultsWindow* w = PressOk();
    // The earlier results window, as it was, with its plots; the dialog
    // stays open.
    EXPECT_EQ(w, good);
    EXPECT_TRUE(w->RunFilled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_DOUBLE_EQ(w->vaSpread1->CellValue(2, 4).toDouble(), 3.14159);
    EXPECT_EQ(Counts::clears.value("StubPlotA"), 0);
    EXPECT_EQ(Counts::clears.value("StubPlotB"), 0);
    EXPECT_TRUE(Forms::Find("StubPlotA")->isVisible());
    EXPECT_TRUE(Forms::Find("StubPlotB")->isVisible());
    EXPECT_TRUE(Forms::Find(kDialog)->isVisible());
    int count = 0;
    for (VbForm* f : Forms::Loaded())
        count += f->Name() == kResultsWindowName;
    EXPECT_EQ(count, 1);

    // A run that drew one plot shows that one and hides the other.
    stubFails = false;
    ResultsWindow* one = BeginRun(kResultsWindowName);
    ShowRunResults(one, {"StubPlotA"});
    EXPECT_TRUE(Forms::Find("StubPlotA")->isVisible());
    EXPECT_FALSE(Forms::Find("StubPlotB")->isVisible());
    EXPECT_EQ(one->RunPlots(), QStringList{"StubPlotA"});

    // A failed first run opens no window at all.
    test::UnloadAllForms();
    Counts::Reset();
    stubFails = true;
    EXPECT_EQ(PressOk(), nullptr);
    EXPECT_FALSE(Forms::IsLoaded("StubPlotA"));
    EXPECT_FALSE(Forms::IsLoaded("StubPlotB"));
}

TEST_F(ResultsWindowTest, ExitClosesTheWholeSet)
{
    ResultsWindow* w = PressOk();
    qobject_cast<QAction*>(w->Control("mnuFileExit"))->trigger();
    Forms::FlushDeletes();
    for (const QString& n : {kResultsWindowName, kDialog, QString("StubPlotA"), QString("StubPlotB")})
        EXPECT_FALSE(Forms::IsLoaded(n)) << n.toStdString();
    EXPECT_EQ(Counts::unloads.value(kDialog), 1);
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
}

TEST_F(ResultsWindowTest, FailedUnloadShowsErrorAndTheFallbackRunsOnceWithoutLooping)
{
    // The unload event: the first failure ends it, the rest stays open.
    Forms::Load(kFailing);
    Forms::Load("StubPlotA");
    StubOptions::failUnload = true;
    auto* w = qobject_cast<ResultsWindow*>(Forms::Load("StubFailingResults"));
    Forms::Unload(w);
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{"Error"});
    EXPECT_FALSE(Forms::IsLoaded("StubFailingResults"));
    EXPECT_TRUE(Forms::IsLoaded("StubPlotA"));
    EXPECT_TRUE(Forms::IsLoaded(kFailing));

    // Exit: "Error" once for the command, the fallback once (its results
    // window's own unload event reports its failure once more), and an end.
    test::Dialogs().ClearShown();
    Counts::Reset();
    w = qobject_cast<ResultsWindow*>(Forms::Load("StubFailingResults"));
    qobject_cast<QAction*>(w->Control("mnuFileExit"))->trigger();
    EXPECT_EQ(test::Dialogs().Messages(), (QStringList{"Error", "Error"}));
    EXPECT_EQ(Counts::unloads.value(kFailing), 3); // exit, fallback, unload event
    EXPECT_FALSE(Forms::IsLoaded("StubFailingResults"));
    EXPECT_FALSE(Forms::IsLoaded("StubPlotA")); // the fallback's last unload
    EXPECT_TRUE(Forms::IsLoaded(kFailing));
    StubOptions::failUnload = false;
}

TEST_F(ResultsWindowTest, SetUnloadOrdersOfTheTable)
{
    struct Case {
        const char* window;
        QStringList order;
    } cases[] = {
        {"ZelmarF3s", {"ZelmarF3so", "frmXY1s", "frmRes1s"}},
        {"frmBAs", {"frmBAOpt", "frmBAPlot", "frmBARelPlot", "frmBASupplOpt"}},
        {"frmGenSDisplay", {"frmGenStatS", "frmCumGauss", "frmHistoAbsPlot", "frmHistoPlot", "frmDotplot"}},
        {"frmMethDetLim17", {"frmMethDetLimOpt", "frmDotDetplot"}},
        {"frmMethLinearity", {"frmMethLinearityOpt", "frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"}},
        {"frmRefDisplay", {"frmRefHisto", "frmRefCum", "frmRefHistoTrans", "frmRefCumTrans", "frmRefO"}},
        {"frmDiaDisplay", {"frmDiaComp", "frmDiaPlot"}},
        {"frmPolynReg", {"frmPolynRegPlot", "frmPolynResPlot", "frmPolynRegO"}},
    };
    for (const auto& c : cases) {
        auto* w = qobject_cast<ResultsWindow*>(Forms::Load(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(SetUnloadOrder(*w), c.order) << c.window;
    }
    // The diagnostic window closes the dialog that filled it.
    auto* dia = qobject_cast<ResultsWindow*>(Forms::Load("frmDiaDisplay"));
    SetControlText(dia, "Text1", "1");
    EXPECT_EQ(SetUnloadOrder(*dia), (QStringList{"frmDia", "frmDiaPlot"}));
}

} // namespace
} // namespace vq

#include "ResultsWindowTest.moc"
