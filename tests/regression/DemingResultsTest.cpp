// The Deming regression from its options dialog to the results grid and the
// two plots. Figures: tests/regression/calc/ref/deming_reference.R (slope
// 1.01824, intercept 0.01055 for x = 2..10, y = 2.2, 3.9, 6.3, 7.8, 10.4),
// shown with the default four decimals.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "regression/DemingDialog.h"
#include "regression/DemingResults.h"
#include "regression/RegressionWindowTest.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QWidget>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

const std::vector<double> kDemingResultsX = {0, 2, 4, 6, 8, 10};
const std::vector<double> kDemingResultsY = {0, 2.2, 3.9, 6.3, 7.8, 10.4};

class DemingRegressionTest : public test::RegressionWindowTest<DemingDialog> {};

TEST_F(DemingRegressionTest, DialogShowsItsDefaultsAndSwitchesTheDataKind)
{
    DemingDialog* d = Dialog();
    EXPECT_EQ(d->Caption(), "  Deming Regression Analysis");
    EXPECT_NEAR(d->Top(), 2000, 15);
    const std::pair<const char*, const char*> texts[] = {
        {"Text9", "1"}, {"Text10", "2"}, {"Text11", "3"}, {"Text12", "4"}, {"Text13", "5"}, {"Text1", "1"},
        {"Text3", "4"}, {"Text7", ""},   {"Text8", ""},   {"Label12", "x:"}, {"Label13", "y:"}};
    for (const auto& [name, text] : texts)
        EXPECT_EQ(ControlText(d, name), text) << name;
    EXPECT_EQ(CheckValue(d, "Check1"), 1);
    EXPECT_EQ(CheckValue(d, "CheckConfPoints"), 0);
    EXPECT_EQ(CheckValue(d, "CheckResiduals"), 0);
    EXPECT_TRUE(Visible(d, "Text1"));
    EXPECT_FALSE(Visible(d, "Text12"));

    SetOptionValue(d, "Option2", true);
    EXPECT_EQ(ControlText(d, "Label12"), "x1:");
    EXPECT_EQ(ControlText(d, "Label13"), "x2:");
    for (const char* shown : {"Label14", "Text12", "Label15", "Text13"})
        EXPECT_TRUE(Visible(d, shown)) << shown;
    EXPECT_FALSE(Visible(d, "Text1"));
    EXPECT_FALSE(Visible(d, "Label1"));
    SetOptionValue(d, "Option1", true);
    EXPECT_TRUE(Visible(d, "Text1"));
    EXPECT_FALSE(Visible(d, "Text13"));
}

TEST_F(DemingRegressionTest, OkRefusesInItsFixedOrder)
{
    const QString column = "Selected column no. not allowed!";
    const QString incompatible = "Incompatible option value(s)";
    const QString ratio = "Enter x/y analytical standard deviation ratio (lSDax/SDay): ";
    const struct {
        std::vector<std::pair<const char*, const char*>> boxes;
        bool duplicate;
        QString message; // "" = accepted
    } cases[] = {
        {{{"Text9", ""}}, false, ""},
        {{{"Text9", "0"}}, false, column + "\n(Optional)  ID.: \"0\" lies outside 1 to 500."},
        // A box that holds no 16-bit whole number is named by its label.
        {{{"Text9", " "}}, false, incompatible + "\n(Optional)  ID.: \" \" is not a number."},
        {{{"Text10", "0.5"}}, false, column + "\nx: \"0.5\" lies outside 1 to 500 (it rounds to 0)."},
        {{{"Text11", "40000"}}, false, incompatible + "\ny: \"40000\" lies outside 1 to 500."},
        {{{"Text12", "0"}}, false, ""},
        {{{"Text12", "0"}}, true, column + "\ny1: \"0\" lies outside 1 to 500."},
        {{{"Text1", "0"}}, false, incompatible + "\n" + ratio + "\"0\" is not above 0."},
        {{{"Text1", "-1"}}, false, incompatible + "\n" + ratio + "\"-1\" is not above 0."},
        {{{"Text1", ""}}, false, incompatible + "\n" + ratio + "\"\" is not a number."},
        {{{"Text1", "0.5"}}, false, ""},
        {{{"Text1", "0"}}, true, ""}, // the hidden ratio is not examined
        {{{"Text3", "0"}}, false,
         incompatible + "\nSpecify number of standard deviations as outlier rejection limit: \"0\" is not above 0."},
        {{{"Text3", "0.1"}}, false, ""},
        {{{"Text10", "0"}, {"Text1", "0"}}, false, column + "\nx: \"0\" lies outside 1 to 500."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes.front().first + std::string("=") + c.boxes.front().second);
        test::UnloadAllForms();
        Column(2, kDemingResultsX);
        Column(3, kDemingResultsY);
        Column(4, kDemingResultsX);
        Column(5, {0, 2.1, 4.2, 5.9, 8.3, 10.1}); // y2 other than x2: no copy of the x columns
        Dialogs().ClearShown();
        DemingDialog* d = Dialog();
        if (c.duplicate)
            SetOptionValue(d, "Option2", true);
        for (const auto& [box, text] : c.boxes)
            SetControlText(d, box, text);
        d->Command1_Click();
        EXPECT_EQ(d->MousePointer(), 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Results() != nullptr);
            EXPECT_FALSE(d->Visible());
            continue;
        }
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.message});
        EXPECT_FALSE(Forms::IsLoaded("ZelmarF3s"));
        EXPECT_TRUE(d->Visible());
    }
}

TEST_F(DemingRegressionTest, SingleDataFillTheGridAndHandTheLineToThePlot)
{
    Column(2, kDemingResultsX);
    Column(3, kDemingResultsY);
    DemingDialog* d = Dialog();
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Results()->Caption(), "Vorqel      Deming Regression Analysis    Single (x, y)");
    EXPECT_TRUE(Results()->RunFilled());
    EXPECT_EQ(Results()->MousePointer(), 0);
    EXPECT_EQ(Cell(1, 2), "  Results of Deming Regression Analysis (single option)");
    EXPECT_TRUE(Results()->vaSpread1->CellFontBold(1, 2));
    EXPECT_EQ(Cell(2, 11), "1.0182");
    EXPECT_EQ(Cell(1, 18), "  Assigned   SDax/SDay");
    EXPECT_EQ(Cell(2, 20), "0.0105");
    EXPECT_EQ(Cell(1, 29), "  No outliers identified");
    EXPECT_EQ(Cell(1, 44), ""); // no tables asked for
    PlotWindow* xy = &LoadPlotWindow("frmXY1s");
    EXPECT_EQ(xy->Caption(), "XY-plot Deming regression analysis");
    // The line as single-precision text that reads back.
    EXPECT_NEAR(ControlText(xy, "Text2").toDouble(), 1.01824223, 1e-6);
    EXPECT_NEAR(ControlText(xy, "Text1").toDouble(), 0.01054664, 2e-6);
    EXPECT_EQ(PlotChart("frmRes1s").ChartGroups(1).Data().NumPoints(1), 5);
    EXPECT_EQ(Results()->RunOutliers().valueCount, 5);
}

TEST_F(DemingRegressionTest, EveryStopRestoresThePointerAndShowsNoPlots)
{
    // Only the stop at fewer than four pairs used to give the default
    // pointer back; every stop does now.
    const struct {
        const char* what;
        std::vector<double> x, y;
        QStringList messages;
    } cases[] = {
        {"three pairs", {0, 1, 2, 3}, {0, 1, 3, 2},
         {" n < 4: No regression analysis\nx (column 2) and y (column 3) have 3 values each; at least 4 are needed."}},
        {"all x equal", {0, 4, 4, 4, 4}, {0, 1, 2, 3, 4},
         {" No dispersion of x values: no regression analysis \nx: every value of column 2 is 4."}},
        {"points on a line", {0, 1, 2, 3, 4, 5}, {0, 3, 5, 7, 9, 11}, {"Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line."}},
        {"unequal columns",
         {0, 1, 2, 3, 4, 5},
         {0, 1, 2, 3},
         {"Unequal number of observations in columns: No analysis\nx (column 2) has 5 values, y (column 3) has 3."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::UnloadAllForms();
        Worksheet()->ClearAll();
        Dialogs().ClearShown();
        Column(2, c.x);
        Column(3, c.y);
        DemingDialog* d = Dialog();
        d->Command1_Click();
        EXPECT_EQ(Dialogs().Messages(), c.messages);
        // Stopped before its first figure: no results window, the dialog
        // stays with its pointer back.
        EXPECT_FALSE(Results());
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(d->MousePointer(), 0);
        EXPECT_FALSE(Forms::IsLoaded("frmXY1s") && Forms::Find("frmXY1s")->Visible());
    }
}

TEST_F(DemingRegressionTest, DuplicateDataReportTheEstimatedRatio)
{
    Column(2, {0, 1.0, 2.1, 2.9, 4.2, 5.0, 6.1});
    Column(3, {0, 1.2, 1.9, 3.1, 3.8, 5.2, 5.9});
    Column(4, {0, 1.3, 2.2, 3.4, 4.1, 5.6, 6.3});
    Column(5, {0, 1.1, 2.4, 3.0, 4.5, 5.2, 6.5});
    DemingDialog* d = Dialog();
    SetOptionValue(d, "Option2", true);
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Results()->Caption(), "Vorqel      Deming Regression Analysis    Duplicate (x1, x2, y1, y2)");
    EXPECT_FALSE(Results()->vaSpread1->CellFontBold(1, 2));
    EXPECT_EQ(Cell(1, 18), "  Estimated SDax/SDay");
    EXPECT_EQ(Cell(2, 18), "0.7746");
    EXPECT_EQ(Cell(2, 11), "1.0445");
    EXPECT_EQ(Cell(2, 10), "5");
    // The line as double-precision text (Sxx in single precision limits the
    // agreement with the reference to about 1e-8).
    EXPECT_NEAR(ControlText(&LoadPlotWindow("frmXY1s"), "Text2").toDouble(), 1.04449581, 5e-8);
    EXPECT_GT(ControlText(&LoadPlotWindow("frmXY1s"), "Text2").size(), 10);
}

} // namespace
} // namespace vq
