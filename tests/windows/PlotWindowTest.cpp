#include "windows/PlotWindow.h"

#include "windows/PlotDesigns.h"
#include "windows/WindowSets.h"

#include "platform/runtime/App.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/ProgramFault.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSet>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace vq {
namespace {

class PlotWindows : public ::testing::Test {
protected:
    void TearDown() override { test::UnloadAllForms(); }
};

PlotWindow* Load(const QString& name)
{
    return &LoadPlotWindow(name);
}

TEST_F(PlotWindows, EveryWindowLoadsAtItsPlaceWithItsCaption)
{
    struct Row {
        const char* name;
        const char* caption;
        double left, top;
    };
    // The table of the plot windows: caption set on load, Left, Top.
    const Row rows[] = {
        {"frmXY1s", "frmXY1s", 7000, 800},
        {"frmRes1s", "Standardized residuals plot", 7000, 7500},
        {"frmRefHisto", "Histogram of reference values", 7000, 2800},
        {"frmRefCum", "Cumulative distribution of reference values", 7000, 1800},
        {"frmRefHistoTrans", "Histogram of transformed reference values", 7000, 1000},
        {"frmRefCumTrans", "Cumulative distribution of transformed reference values", 7000, 500},
        {"frmDiaPlot", "Frequency polygon plots of healthy and diseased values", 7000, 800},
        {"frmDotplot", "Dot Plot", 6500, 1000},
        {"frmHistoPlot", "Rel. Frequency Plot", 6900, 1400},
        {"frmHistoAbsPlot", "Histogram", 6700, 1200},
        {"frmCumGauss", "Cumulative Distribution With Cum. Gauss", 7100, 1600},
        {"frmDotDetplot", "Detection limit plot", 7000, 800},
        {"frmBAPlot", "Bland-Altman Plot", 7800, 800},
        {"frmBARelPlot", "Relative Bland-Altman Plot", 7800, 6000},
        {"frmControlChartPlot", "Control Chart Plot", 7000, 1000},
        {"frmPrecPlot1", "Plot", 7000, 1000},
        {"frmPrecPlot2", "Plot", 7000, 5600},
        {"frmPrecSPlot", "Plot", 7000, 1000},
        {"frmPrecMPlot", "Plot", 7000, 6000},
        {"frmMethTruenessPlot1a", "Trueness profile", 7000, 1000},
        {"frmMethTruenessPlot2", "Percent trueness profile", 7000, 6000},
        {"frmMethLinPlot1", "Linearity Plot", 7000, 700},
        {"frmMethLinPlot2", "Plot of standardized residuals within sets", 7000, 4500},
        {"frmMethLinPlot3", "Plot of standardized residuals of mean values around line", 7000, 7700},
        {"frmPolynRegPlot", "Polynomial regression plot", 7000, 1000},
        {"frmPolynResPlot", "Standardized residuals plot", 7000, 7000},
        {"frmLinPolynPlot", "Linearity plot", 7000, 1000},
        {"frmLinPolynDifPlot", "Linearity difference plot", 7000, 6000},
    };
    EXPECT_EQ(PlotWindowNames().size(), 28);
    for (const Row& r : rows) {
        PlotWindow* w = Load(r.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Caption(), QString(r.caption)) << r.name;
        // Within half a pixel (15 twips a pixel).
        EXPECT_NEAR(w->Left(), r.left, 7.5) << r.name;
        EXPECT_NEAR(w->Top(), r.top, 7.5) << r.name;
        EXPECT_FALSE(w->Visible()) << "loading does not show " << r.name;
        EXPECT_NE(w->findChild<Chart2D*>("Chart2D1"), nullptr) << r.name;
        EXPECT_EQ(ControlText(w, "Command2"), "Copy") << r.name;
        EXPECT_TRUE(OptionValue(w, "Option1")) << r.name;
        EXPECT_FALSE(OptionValue(w, "Option2")) << r.name;
    }
    EXPECT_EQ(ControlText(Load("frmXY1s"), "Option2"), "Save only chart settings");
    EXPECT_EQ(ControlText(Load("frmLinPolynPlot"), "Option2"), "Save chart setting only");
    EXPECT_EQ(ControlText(Load("frmDotplot"), "Option2"), "Save chart settings only");
}

// A plot window looked up by a name no plot window has (misspelt, or
// another window's) is a fault of the program, as a misspelt control is:
// never an empty chart, nor a message to the user.
TEST_F(PlotWindows, ANameThatIsNoPlotWindowsIsAProgramFault)
{
    for (const char* name : {"frmXY1z", "NoSuchWindow", "frmMain", ""}) {
        EXPECT_THROW(LoadPlotWindow(name), ProgramFault) << name;
        EXPECT_THROW(PlotChart(name), ProgramFault) << name;
        EXPECT_THROW(SavePlotPicture(name, "fault.png"), ProgramFault) << name;
    }
}

TEST_F(PlotWindows, EachWindowIsDeclaredOnceAndEverySetsPlotWindowIs)
{
    using namespace plotdesign;
    EXPECT_THROW(AddPlotWindow(PlotLayout("frmDotplot", "Another caption", 0, 0, 7980, 7020, 240, 360)),
                 std::logic_error);
    EXPECT_EQ(PlotWindowNames().size(), 28);
    EXPECT_EQ(PlotWindowNames().removeDuplicates(), 0);
    EXPECT_EQ(Load("frmDotplot")->Caption(), "Dot Plot");
    // The plot windows of every window set, whichever analysis declared them.
    for (const ResultsWindowConfig& c : ResultsWindowTable()) {
        for (const QString& plot : c.plots)
            EXPECT_NE(FindPlotWindowLayout(plot), nullptr) << c.name.toStdString() << " " << plot.toStdString();
    }
}

TEST_F(PlotWindows, LabelsAsDesignedHiddenOnesIncluded)
{
    auto label = [](const char* window, const char* name) {
        return Load(window)->findChild<QLabel*>(name);
    };
    QLabel* l = label("frmPolynRegPlot", "Label2");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), "and +/-t95 SDy.x");
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(label("frmPolynRegPlot", "Label1")->text(), "Estimated polynomium (Solid line)  ");
    EXPECT_TRUE(label("frmLinPolynPlot", "Label4")->isHidden());
    EXPECT_TRUE(label("frmLinPolynPlot", "Label5")->isHidden());
    EXPECT_TRUE(label("frmBAPlot", "Label1")->font().bold());
    EXPECT_EQ(label("frmControlChartPlot", "Label1")->text(),
              "Solid blue line: Ass. mean; Green dotted lines: Ass. mean +/- 2 ass. SD; Red dotted lines: Ass. "
              "mean +/- 3 ass. SD. ");
    EXPECT_EQ(label("frmPrecPlot2", "Label1")->text(), "Label1");
    EXPECT_TRUE(Load("frmRes1s")->findChildren<QLabel*>(QRegularExpression("^Label")).isEmpty());
}

TEST_F(PlotWindows, ChartFillsTheWindowBelowTheStrip)
{
    // Client sizes in twips; the chart's size by hand from its designed
    // place: the residuals window's chart stands at 240, 360 with no label
    // below it; Plot (frmPrecPlot1) at 120, 480 above Label1 at 3960.
    struct Case {
        const char* window;
        float w, h, chartW, chartH;
    };
    const Case cases[] = {
        {"frmRes1s", 7980, 3825, 7980 - 480, 3825 - 120 - 360},
        {"frmRes1s", 8100, 7650, 8100 - 480, 7650 - 120 - 360},
        {"frmRes1s", 700, 1360, 220, 880},
        {"frmRes1s", 480, 480, 0, 0},
        {"frmRes1s", 0, 0, 0, 0},
        {"frmRes1s", -50, 500, 0, 20},
        // Label1's box, designed to reach 45 below the designed bottom,
        // moves up by those 45 to stay inside the window.
        {"frmPrecPlot1", 7305, 4290, 7305 - 240, 3960 - 45 - 60 - 480},
        // Enlarged: the chart grows with the window, and the label moves
        // down with the bottom edge beyond the 4335 twips that hold it as
        // designed (its box reaches 45 below the designed bottom).
        {"frmPrecPlot1", 7305, 5290, 7305 - 240, 3960 + (5290 - 4335) - 60 - 480},
    };
    for (const Case& k : cases) {
        PlotWindow* w = Load(k.window);
        const auto [cw, ch] = w->FitChartSize(k.w, k.h);
        EXPECT_EQ(cw, k.chartW) << k.window << " " << k.w;
        EXPECT_EQ(ch, k.chartH) << k.window << " " << k.h;
        w->FitChartToWindow(k.w, k.h);
        EXPECT_EQ(w->Chart().Width(), k.chartW);
        EXPECT_EQ(w->Chart().Height(), k.chartH);
    }
    // A real resize: the chart takes the new size, its place stays.
    PlotWindow* w = Load("frmRes1s");
    const QPoint place = w->Chart().pos();
    w->Show();
    w->resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(w->Chart().Width(), PixelsToTwips(600) - 480);
    EXPECT_EQ(w->Chart().Height(), PixelsToTwips(400) - 480);
    EXPECT_EQ(w->Chart().pos(), place);
    EXPECT_EQ(place, QPoint(16, 24)); // designed at 240, 360 twips
    // The chart's widget has the chart's size: nothing grey below it.
    EXPECT_EQ(w->Chart().size(), QSize(600 - 32, 400 - 32));
    EXPECT_EQ(w->Chart().View()->size(), w->Chart().size());
}

TEST_F(PlotWindows, LabelsUnderTheChartShowAtAnyHeight)
{
    // Client sizes (pixels) that the placement gives on a laptop's and a
    // desktop's screen, smaller and larger than designed, and designed ones:
    // each legend line under the chart shows its text inside the window,
    // below the chart. Its top by hand (15 twips a pixel): below the
    // designed height it moves up with the bottom edge; beyond the height
    // that holds the labels as designed (the designed one, or the bottom of
    // a label designed to reach past it) it moves down with it.
    struct Case {
        const char* window;
        const char* label;
        int w, h, top;
    };
    const Case cases[] = {
        // Designed 6000 twips high, the labels at 5640: 5640 - (6000 - 4635).
        {"frmLinPolynPlot", "Label4", 434, 309, 285},
        {"frmLinPolynPlot", "Label5", 434, 309, 285},
        {"frmLinPolynPlot", "Label4", 544, 400, 376},
        // 5955 high, the label at 5640: 5640 - (5955 - 4605).
        {"frmLinPolynDifPlot", "Label4", 434, 307, 286},
        // 4290 high, Label1 at 3960 and 375 high (to 4335): 3960 + (4500 - 4335).
        {"frmPrecPlot1", "Label1", 562, 300, 275},
        // Its box stays inside: 286 less its 25 pixels.
        {"frmPrecPlot1", "Label1", 562, 286, 261},
        // 4500 high, Label1 at 4200 to 4575: 4200 + (9000 - 4575).
        {"frmPrecPlot2", "Label1", 562, 600, 575},
        // 4440 high, Label1 at 3960: 3960 - (4440 - 3750).
        {"frmControlChartPlot", "Label1", 487, 250, 218},
    };
    for (const Case& k : cases) {
        PlotWindow* w = Load(k.window);
        w->Show();
        w->resize(k.w, k.h);
        QApplication::processEvents();
        const QWidget* area = w->centralWidget();
        const auto* label = area->findChild<QLabel*>(k.label);
        ASSERT_NE(label, nullptr) << k.window << " " << k.label;
        const QRect r = label->geometry();
        const std::string where = QString("%1 %2 at %3x%4").arg(k.window, k.label).arg(k.w).arg(k.h).toStdString();
        EXPECT_EQ(r.top(), k.top) << where;
        EXPECT_GE(r.top(), w->Chart().geometry().bottom()) << where;
        EXPECT_LE(r.top() + label->fontMetrics().height(), area->height()) << where;
    }
}

TEST_F(PlotWindows, SaveModeOptionsSetTheFlagOnTheirGroups)
{
    for (const char* name : {"frmMethTruenessPlot2", "frmDotplot"}) {
        PlotWindow* w = Load(name);
        const bool two = QString(name).startsWith("frmMethTrueness");
        auto* o1 = w->findChild<QRadioButton*>("Option1");
        auto* o2 = w->findChild<QRadioButton*>("Option2");
        o2->click();
        EXPECT_TRUE(o2->isChecked());
        EXPECT_FALSE(o1->isChecked());
        EXPECT_FALSE(w->Chart().ChartGroups(1).Data().ChartDataSaved()) << name;
        EXPECT_EQ(w->Chart().ChartGroups(2).Data().ChartDataSaved(), !two) << name;
        o1->click();
        EXPECT_TRUE(w->Chart().ChartGroups(1).Data().ChartDataSaved()) << name;
        EXPECT_TRUE(w->Chart().ChartGroups(2).Data().ChartDataSaved()) << name;
    }
}

// The x-y chart of a regression run as the regression fillers leave it:
// samples, fitted line a0 + b x and identity line from the smallest to the
// largest x, and with `band` a 95% band of 11 points per side.
void FillRegression(Chart2D& c, double a0, double b, std::vector<double> x = {2, 4, 5, 7, 9},
                    std::vector<double> y = {2.5, 4.1, 5.6, 7.4, 9.8}, bool band = false)
{
    ChartGroup& g = c.ChartGroups(1);
    ChartData& d = g.Data();
    const int n = static_cast<int>(x.size());
    const double lo = *std::min_element(x.begin(), x.end()), hi = *std::max_element(x.begin(), x.end());
    d.SetNumSeries(band ? 6 : 4);
    d.SetNumPoints(1, n);
    d.SetNumPoints(2, 1);
    d.SetNumPoints(3, 2);
    d.SetNumPoints(4, 2);
    if (band) {
        for (int s = 5; s <= 6; ++s)
            d.SetNumPoints(s, 11);
        for (int k = 1; k <= 11; ++k) {
            const double p = lo + (k - 1) * (hi - lo) / 10;
            const double half = 2.306 * (0.15 + 0.01 * (p - 7) * (p - 7));
            d.SetX(5, k, p);
            d.SetY(5, k, a0 + b * p - half);
            d.SetX(6, k, p);
            d.SetY(6, k, a0 + b * p + half);
        }
    }
    g.Styles(1).Symbol().SetShape(10);
    g.Styles(2).Symbol().SetShape(10);
    for (int i = 1; i <= n; ++i) {
        d.SetX(1, i, x[i - 1]);
        d.SetY(1, i, y[i - 1]);
    }
    d.SetX(2, 1, x[0]);
    d.SetY(2, 1, y[0]);
    d.SetX(3, 1, lo);
    d.SetY(3, 1, a0 + b * lo);
    d.SetX(3, 2, hi);
    d.SetY(3, 2, a0 + b * hi);
    g.Styles(4).Line().SetPattern(4);
    d.SetX(4, 1, lo);
    d.SetY(4, 1, lo);
    d.SetX(4, 2, hi);
    d.SetY(4, 2, hi);
}

std::vector<double> Series(const ChartData& d, int s)
{
    std::vector<double> v;
    for (int p = 1; p <= d.NumPoints(s); ++p) {
        v.push_back(d.X(s, p));
        v.push_back(d.Y(s, p));
    }
    return v;
}

TEST_F(PlotWindows, RedrawLinesWithoutNumbersChangesNothing)
{
    PlotWindow* w = Load("frmXY1s");
    EXPECT_EQ(ControlText(w, "Text1"), "Text1");
    EXPECT_EQ(ControlText(w, "Text2"), " ");
    EXPECT_TRUE(w->findChild<QWidget*>("Text1")->isHidden());
    EXPECT_EQ(ControlText(w, "Command5"), "Redraw lines");
    ChartData& d = w->Chart().ChartGroups(1).Data();

    // Empty chart, design texts: nothing happens, nothing fails.
    w->RedrawLines();
    EXPECT_EQ(d.NumSeries(), 0);

    FillRegression(w->Chart(), 0.2, 1.05);
    const auto s3 = Series(d, 3), s4 = Series(d, 4);
    for (auto [t1, t2] : {std::pair{"Text1", " "}, std::pair{"0.2", ""}, std::pair{"abc", "1.05"},
                          std::pair{"0.2", "1,05"}}) {
        SetControlText(w, "Text1", t1);
        SetControlText(w, "Text2", t2);
        w->RedrawLines();
        EXPECT_EQ(Series(d, 3), s3) << t1 << "|" << t2;
        EXPECT_EQ(Series(d, 4), s4) << t1 << "|" << t2;
    }
    // Numbers but a chart without series 3 and 4 (a run that stopped early).
    d.SetNumSeries(2);
    SetControlText(w, "Text1", "0.2");
    SetControlText(w, "Text2", "1.05");
    w->RedrawLines();
    EXPECT_EQ(d.NumSeries(), 2);
}

TEST_F(PlotWindows, RedrawLinesDrawsBothLinesAcrossTheXAxis)
{
    PlotWindow* w = Load("frmXY1s");
    Chart2D& c = w->Chart();
    FillRegression(c, 0.2, 1.05);
    c.ChartGroups(1).Styles(3).Line().SetPattern(kPatternLongDash);
    SetControlText(w, "Text1", "0.5");
    SetControlText(w, "Text2", "0.9");
    const auto samples = Series(c.ChartGroups(1).Data(), 1);
    const double x1 = c.Axis("X").Min(), x2 = c.Axis("X").Max();
    w->findChild<QPushButton*>("Command5")->click();
    const ChartData& d = c.ChartGroups(1).Data();
    EXPECT_EQ(Series(d, 3), (std::vector<double>{x1, 0.5 + 0.9 * x1, x2, 0.5 + 0.9 * x2}));
    EXPECT_EQ(Series(d, 4), (std::vector<double>{x1, x1, x2, x2}));
    EXPECT_EQ(c.ChartGroups(1).Styles(3).Line().Pattern(), kPatternSolid);
    EXPECT_EQ(c.ChartGroups(1).Styles(4).Line().Pattern(), kPatternDotted);
    EXPECT_EQ(Series(d, 1), samples);
    // Twice gives the same picture as once.
    const auto once3 = Series(d, 3), once4 = Series(d, 4);
    w->RedrawLines();
    EXPECT_EQ(Series(d, 3), once3);
    EXPECT_EQ(Series(d, 4), once4);
}

TEST_F(PlotWindows, DesignStylesHoldAcrossRunsAndComeBackInAFreshWindow)
{
    Chart2D* c = &PlotChart("frmBAPlot");
    ChartGroup& g = c->ChartGroups(1);
    EXPECT_EQ(g.Styles(2).Line().Pattern(), kPatternLongDash);
    EXPECT_EQ(g.Styles(2).Line().Color(), VbRgb(0, 64, 128));
    EXPECT_EQ(g.Styles(3).Line().Pattern(), kPatternShortDash);
    EXPECT_EQ(g.Styles(1).Line().Pattern(), kPatternNone);
    g.Data().SetNumSeries(5);
    g.Data().SetNumSeries(3); // a filler with acceptance limits
    g.Styles(2).Line().SetPattern(5);
    g.Styles(2).Line().SetColor(8040);
    g.Data().SetNumSeries(4);
    EXPECT_EQ(g.Styles(1).Symbol().Color(), VbRgb(255, 0, 0));
    EXPECT_EQ(g.Styles(2).Line().Color(), 8040);
    EXPECT_EQ(g.Styles(4).Line().Color(), VbRgb(0, 128, 64));

    Forms::Unload("frmBAPlot");
    Forms::FlushDeletes();
    ChartGroup& fresh = PlotChart("frmBAPlot").ChartGroups(1);
    EXPECT_EQ(fresh.Data().NumSeries(), 0);
    EXPECT_EQ(fresh.Styles(2).Line().Color(), VbRgb(0, 64, 128));

    // Trueness windows: columns in group 1, dots against Y2 in group 2.
    Chart2D* t = &PlotChart("frmMethTruenessPlot1a");
    EXPECT_EQ(t->ChartGroups(1).Type(), ChartType::Bar);
    EXPECT_TRUE(t->ChartGroups(2).UsesY2());
    EXPECT_EQ(t->ChartGroups(1).Styles(1).Symbol().Color(), VbRgb(255, 0, 0));
    EXPECT_EQ(t->ChartGroups(1).Styles(2).Symbol().Color(), VbRgb(0, 0, 255));
    // Control chart: as its legend label says.
    ChartGroup& cc = PlotChart("frmControlChartPlot").ChartGroups(1);
    EXPECT_EQ(cc.Styles(1).Symbol().Shape(), kShapeCircle);
    EXPECT_EQ(cc.Styles(1).Line().Pattern(), kPatternNone);
    EXPECT_EQ(cc.Styles(2).Line().Color(), VbRgb(0, 0, 255));
    EXPECT_EQ(cc.Styles(3).Line().Color(), VbRgb(0, 128, 0));
    EXPECT_EQ(cc.Styles(4).Line().Color(), VbRgb(0, 128, 0));
    // "Red dotted lines": red, as the label names them.
    EXPECT_EQ(cc.Styles(5).Line().Color(), VbRgb(255, 0, 0));
    EXPECT_EQ(cc.Styles(6).Line().Color(), VbRgb(255, 0, 0));
}

TEST_F(PlotWindows, ClearEmptiesLoadedChartsAndLoadsNothing)
{
    Chart2D* c = &PlotChart("frmRes1s");
    c->ChartGroups(1).Data().SetNumSeries(2);
    c->ChartGroups(1).PointStyles().Add(1, 1);
    ClearPlotCharts({"frmRes1s", "frmXY1s"});
    EXPECT_EQ(c->ChartGroups(1).Data().NumSeries(), 0);
    EXPECT_EQ(c->ChartGroups(1).PointStyles().Count(), 0);
    EXPECT_FALSE(Forms::IsLoaded("frmXY1s"));
}

TEST_F(PlotWindows, PicturesForPrintingGoToTheDataFolder)
{
    EXPECT_EQ(ChartPicturePath("\\ Chart2D1.bmp"), App::DataPath() + "/ Chart2D1.bmp");
    EXPECT_EQ(ChartPicturePath(" Chart2D1Res.bmp"), App::DataPath() + "/ Chart2D1Res.bmp");
    FillRegression(PlotChart("frmXY1s"), 0.2, 1.05);
    QFile::remove(ChartPicturePath(" Chart2D1.bmp"));
    // Never shown: the chart has its designed size.
    ASSERT_TRUE(SavePlotPicture("frmXY1s", "\\ Chart2D1.bmp"));
    QImage img;
    ASSERT_TRUE(img.load(ChartPicturePath(" Chart2D1.bmp"), "BMP"));
    // The chart at 240, 360 fills the window of 7980 x 7140 less 240 on
    // the right and 120 below.
    EXPECT_EQ(img.size(), QSize(TwipsToPixels(7980 - 480), TwipsToPixels(7140 - 360 - 120)));
}

TEST_F(PlotWindows, CopyButtonPutsTheChartOnTheClipboard)
{
    PlotWindow* w = Load("frmRes1s");
    QApplication::clipboard()->clear();
    w->findChild<QPushButton*>("Command2")->click();
    const QImage img = QApplication::clipboard()->image();
    EXPECT_EQ(img.size(), QSize(TwipsToPixels(w->Chart().Width()), TwipsToPixels(w->Chart().Height())));
}

// By keys alone: Shift+F10 and the Menu key (and the window system's
// request from the keyboard) open the chart's menu over the chart from
// wherever the focus is in the window, its first item chosen; Return there
// copies, Down and Return ask for the file to save; Esc closes the menu,
// then the window as its close box does. Every plot window.
TEST_F(PlotWindows, KeysOpenTheChartsMenuAndEscClosesTheWindow)
{
    struct Press {
        const char* what;
        std::function<void(QWidget*)> send;
    };
    const Press presses[] = {
        {"Shift+F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier); }},
        {"Menu", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Menu); }},
        {"keyboard request",
         [](QWidget* w) {
             QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), w->mapToGlobal(QPoint()));
             QApplication::sendEvent(w, &request);
         }},
    };
    for (const QString& name : PlotWindowNames()) {
        SCOPED_TRACE(name.toStdString());
        PlotWindow* w = Load(name);
        w->Show();
        w->move(0, 0); // the menu wholly on the screen where it opens
        QApplication::setActiveWindow(w);
        QMenu* menu = w->Chart().ContextMenu();
        for (const char* start : {"Command2", PlotWindow::kCompleteChartOption}) {
            for (const Press& p : presses) {
                SCOPED_TRACE(std::string(start) + " " + p.what);
                auto* control = qobject_cast<QWidget*>(w->Control(start));
                control->setFocus(Qt::TabFocusReason);
                p.send(control);
                ASSERT_TRUE(menu->isVisible());
                EXPECT_EQ(menu->activeAction(), w->Control("Chart2D1_copy"));
                // Over the chart, whose menu it is.
                const QRect chart(w->Chart().mapToGlobal(QPoint()), w->Chart().size());
                EXPECT_TRUE(chart.contains(menu->pos())) << menu->pos().x() << "," << menu->pos().y();
                // A second press leaves the open menu as it is.
                p.send(control);
                EXPECT_TRUE(menu->isVisible());
                QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_FALSE(menu->isVisible());
                EXPECT_TRUE(Forms::IsLoaded(name));
            }
        }
        // Its items by keys.
        auto* copy = qobject_cast<QWidget*>(w->Control("Command2"));
        QApplication::clipboard()->clear();
        QTest::keyClick(copy, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_FALSE(QApplication::clipboard()->image().isNull());
        test::Dialogs().ClearShown();
        QTest::keyClick(copy, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_EQ(test::Dialogs().Shown().size(), 1u);
        EXPECT_EQ(test::Dialogs().Shown().front().kind, "save");
        // Esc closes the window.
        QTest::keyClick(copy, Qt::Key_Escape);
        Forms::FlushDeletes();
        EXPECT_FALSE(Forms::IsLoaded(name));
    }
}

// A filled x-y plot window as the user sees it, kept under the build
// folder (build-test/test-pictures/xy.png) for a look.
TEST_F(PlotWindows, PictureOfAFilledXYPlot)
{
    PlotWindow* w = Load("frmXY1s");
    w->SetCaption("X-Y plot Ord. least-squares reg. analysis");
    Chart2D& c = w->Chart();
    c.Axis("X").SetTitle("Method X");
    c.Axis("Y").SetTitle("Method Y");
    const QString emptyPath = test::TempDir() + "/xy-empty.png";
    ASSERT_TRUE(c.ChartSaveBitmap(emptyPath));
    QImage empty;
    ASSERT_TRUE(empty.load(emptyPath));
    FillRegression(c, 0.1, 1.02, {2.1, 3.4, 4.0, 5.2, 6.8, 7.1, 8.3, 9.9, 11.2, 12.5},
                   {2.3, 3.1, 4.4, 5.0, 7.2, 6.9, 8.8, 10.1, 11.0, 13.1}, true);
    c.Axis("X").SetTitle("Method X");
    c.Axis("Y").SetTitle("Method Y");

    const QString dir = QCoreApplication::applicationDirPath() + "/../test-pictures";
    QDir().mkpath(dir);
    const QString path = dir + "/xy.png";
    ASSERT_TRUE(c.ChartSaveBitmap(path));
    QImage img;
    ASSERT_TRUE(img.load(path));
    // The chart at 240, 360 fills the window of 7980 x 7140 less 240 on
    // the right and 120 below.
    EXPECT_EQ(img.size(), QSize(TwipsToPixels(7980 - 480), TwipsToPixels(7140 - 360 - 120)));
    QSet<QRgb> colours;
    for (int yy = 0; yy < img.height(); ++yy)
        for (int xx = 0; xx < img.width(); ++xx)
            colours.insert(img.pixel(xx, yy) & 0xF0F0F0);
    EXPECT_GT(colours.size(), 8);
    // The points and lines are drawn: the picture differs from the same
    // chart without data in more than a few pixels.
    ASSERT_EQ(empty.size(), img.size());
    int changed = 0;
    for (int yy = 0; yy < img.height(); ++yy)
        for (int xx = 0; xx < img.width(); ++xx)
            changed += img.pixel(xx, yy) != empty.pixel(xx, yy);
    EXPECT_GT(changed, 500);
}

} // namespace
} // namespace vq
