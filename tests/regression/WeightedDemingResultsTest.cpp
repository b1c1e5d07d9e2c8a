// The weighted Deming regression from its options dialog to the results
// grid and the two plots. Figures: tests/regression/calc/ref/
// weighted_deming_reference.R, shown with the default four decimals.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/WeightedDemingResults.h"
#include "regression/RegressionWindowTest.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QWidget>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

const std::vector<double> kX = {0, 2, 4, 6, 8, 10};
const std::vector<double> kY = {0, 2.2, 3.9, 6.3, 7.8, 10.4};

class WeightedDemingRegressionTest : public test::RegressionWindowTest<WeightedDemingDialog> {};

TEST_F(WeightedDemingRegressionTest, DialogShowsItsDefaultsAndSwitchesTheDataKind)
{
    WeightedDemingDialog* d = Dialog();
    EXPECT_EQ(d->Caption(), "Options      Weighted Deming Regression Analysis");
    EXPECT_NEAR(d->Top(), 500, 15);
    const std::pair<const char*, const char*> texts[] = {
        {"Text9", "1"}, {"Text10", "2"}, {"Text11", "3"}, {"Text12", "4"}, {"Text13", "5"}, {"Text1", "1"},
        {"Text2", "0"}, {"Text6", "2"},  {"Text3", "4"},  {"Text7", ""},   {"Text8", ""}};
    for (const auto& [name, text] : texts)
        EXPECT_EQ(ControlText(d, name), text) << name;
    EXPECT_EQ(CheckValue(d, "Check1"), 1);
    EXPECT_TRUE(Visible(d, "Text1"));
    EXPECT_FALSE(Visible(d, "Text12"));
    SetOptionValue(d, "Option2", true);
    EXPECT_EQ(ControlText(d, "Label12"), "x1:");
    EXPECT_TRUE(Visible(d, "Text13"));
    EXPECT_FALSE(Visible(d, "Text1"));
}

TEST_F(WeightedDemingRegressionTest, OkRefusesInItsFixedOrder)
{
    const QString column = "Selected column no. not allowed!";
    const QString incompatible = "Incompatible option value(s)";
    const struct {
        std::vector<std::pair<const char*, const char*>> boxes;
        bool duplicate;
        QString message; // "" = accepted
    } cases[] = {
        {{{"Text10", "0"}, {"Text6", "3"}}, false, column},
        {{{"Text6", "2.01"}}, false, incompatible},
        {{{"Text6", "-0.1"}}, false, incompatible},
        {{{"Text6", "0"}}, false, ""},
        {{{"Text2", "-1"}}, false, incompatible},
        {{{"Text2", "3"}}, false, ""},
        {{{"Text3", "0"}}, false, incompatible},
        {{{"Text1", "0"}}, false, incompatible},
        {{{"Text1", "0"}}, true, ""}, // the hidden ratio is not examined
        {{{"Text6", "abc"}}, false, incompatible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes.front().first + std::string("=") + c.boxes.front().second);
        test::UnloadAllForms();
        Column(2, kX);
        Column(3, kY);
        Column(4, kX);
        Column(5, kY);
        Dialogs().ClearShown();
        WeightedDemingDialog* d = Dialog();
        if (c.duplicate)
            SetOptionValue(d, "Option2", true);
        for (const auto& [box, text] : c.boxes)
            SetControlText(d, box, text);
        d->Command1_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Results() != nullptr);
            EXPECT_FALSE(d->Visible());
            continue;
        }
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.message});
        EXPECT_FALSE(Forms::IsLoaded("ZelmarF4s"));
    }
}

TEST_F(WeightedDemingRegressionTest, SingleDataFillTheGridAndThePlots)
{
    Column(2, kX);
    Column(3, kY);
    WeightedDemingDialog* d = Dialog();
    SetControlText(d, "Text2", "5");
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_TRUE(Results()->RunFilled());
    EXPECT_EQ(Cell(1, 2), "  Results of Weighted Deming Regression Analysis (Single)");
    EXPECT_EQ(Cell(1, 9), "Weighting exponent = ");
    EXPECT_EQ(Cell(2, 9), "2");
    EXPECT_EQ(Cell(3, 9), "(proportional relationship)");
    EXPECT_EQ(Cell(1, 10), "Truncation of weighting at lower limit =   ");
    EXPECT_EQ(Cell(2, 10), "5");
    EXPECT_EQ(Cell(2, 11), "1.0047"); // slope 1.004731
    EXPECT_EQ(Cell(2, 12), "0.0581"); // SE 0.05805
    EXPECT_EQ(Cell(1, 16), "  W. correlation coefficient");
    EXPECT_EQ(Cell(1, 17), "SDy.x prop. factor (vertical)");
    EXPECT_EQ(Cell(2, 17), "0.0423"); // 0.04228
    EXPECT_EQ(Cell(1, 18), "  Assigned   SDax/SDay");
    EXPECT_EQ(Cell(2, 20), "0.0729"); // 0.072868
    EXPECT_EQ(Cell(2, 21), "0.3369");
    PlotWindow* xy = LoadPlotWindow("frmXY1s");
    EXPECT_EQ(xy->Caption(), "XY-plot Weighted Deming regression analysis");
    EXPECT_NEAR(ControlText(xy, "Text2").toDouble(), 1.004731, 2e-6);
    EXPECT_EQ(PlotChart("frmRes1s")->ChartGroups(1).Data().NumPoints(1), 5);
}

TEST_F(WeightedDemingRegressionTest, DuplicateDataReportTheEstimatedRatio)
{
    Column(2, {0, 1.0, 2.1, 2.9, 4.2, 5.0, 6.1});
    Column(3, {0, 1.2, 1.9, 3.1, 3.8, 5.2, 5.9});
    Column(4, {0, 1.3, 2.2, 3.4, 4.1, 5.6, 6.3});
    Column(5, {0, 1.1, 2.4, 3.0, 4.5, 5.2, 6.5});
    WeightedDemingDialog* d = Dialog();
    SetOptionValue(d, "Option2", true);
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell(1, 2), "  Results of Weighted Deming Regression Analysis (dupl.)");
    EXPECT_EQ(Cell(1, 6), "  Number of (x1,x2,y1,y2) data points");
    EXPECT_EQ(Cell(1, 7), "  x1 and x2: Col numbers");
    EXPECT_EQ(Cell(3, 7), "3");
    EXPECT_EQ(Cell(1, 8), "  y1 and y2: Col numbers");
    EXPECT_EQ(Cell(3, 8), "5");
    EXPECT_EQ(Cell(1, 10), ""); // no truncation
    EXPECT_EQ(Cell(2, 11), "1.0628");
    EXPECT_EQ(Cell(2, 12), "0.0473");
    EXPECT_EQ(Cell(2, 16), "0.9816"); // 0.9816474
    EXPECT_EQ(Cell(2, 17), "0.0317");
    EXPECT_EQ(Cell(1, 18), "  Estimated   SDax/SDay");
    EXPECT_EQ(Cell(2, 18), "0.8750");
    EXPECT_EQ(Cell(2, 20), "0.0545");
}

TEST_F(WeightedDemingRegressionTest, StopsShowTheirMessages)
{
    const struct {
        const char* what;
        std::vector<double> x, y;
        QStringList messages;
    } cases[] = {
        {"three pairs", {0, 1, 2, 3}, {0, 1, 3, 2}, {" n < 4: No regression analysis"}},
        {"a zero", {0, 1, 2, 3, 4}, {0, 1, 0, 3, 2}, {" Negative or zero numbers: No regression analysis "}},
        {"y = x", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {"Error occurred"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::UnloadAllForms();
        Worksheet()->ClearAll();
        Dialogs().ClearShown();
        Column(2, c.x);
        Column(3, c.y);
        Dialog()->Command1_Click();
        ASSERT_TRUE(Results());
        EXPECT_EQ(Dialogs().Messages(), c.messages);
        EXPECT_FALSE(Results()->RunFilled());
        EXPECT_EQ(Results()->MousePointer(), 0);
    }
}

} // namespace
} // namespace vq
