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
#include "regression/RegressionRefusals.h"
#include "regression/RegressionWindowTest.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsMenus.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// Column writes from index 1 on, so the leading 0 never reaches the worksheet.
const std::vector<double> kWdrX = {0, 2, 4, 6, 8, 10};
const std::vector<double> kWdrY = {0, 2.2, 3.9, 6.3, 7.8, 10.4};

// Grid dereferences Results() without a check, so it may only be used after a run has opened the
// results window.
class WeightedDemingRegressionTest : public test::RegressionWindowTest<WeightedDemingDialog> {
protected:
    static VaSpread& Grid() { return *Results()->vaSpread1; }
    static ChartData& Data(const char* window) { return PlotChart(window).ChartGroups(1).Data(); }
};

// The dialog's own boxes as it opens, and the ratio box that single data
// alone use (what the five regressions share: RegressionDialogsTest.cpp).
TEST_F(WeightedDemingRegressionTest, OwnBoxesOpenWithTheirDesignValuesAndTheRatioFollowsTheDataKind)
{
    // The refusal messages tie these boxes to their meaning: Text1 is the SD ratio, Text2 the
    // lower truncation limit, Text6 the weighting exponent and Text3 the outlier limit in SDs.
    WeightedDemingDialog* d = Dialog();
    const std::pair<const char*, const char*> texts[] = {{"Text1", "1"}, {"Text2", "0"}, {"Text6", "2"}, {"Text3", "4"}};
    for (const auto& [name, text] : texts)
        EXPECT_EQ(ControlText(d, name), text) << name;
    EXPECT_EQ(CheckValue(d, "Check1"), 1);
    EXPECT_TRUE(Visible(d, "Text1"));
    // Option2 selects duplicate data, and the ratio box is hidden as soon as it is selected.
    SetOptionValue(d, "Option2", true);
    EXPECT_FALSE(Visible(d, "Text1"));
}

TEST_F(WeightedDemingRegressionTest, OptionsFromTheResultsWindowKeepTheLastEntries)
{
    Column(2, kWdrX);
    Column(3, kWdrY);
    Column(4, kWdrX);
    Column(5, kWdrY);
    // Text9 is left empty on purpose. Reopening must restore an empty box as empty, not only boxes
    // that hold text.
    const std::pair<const char*, const char*> entries[] = {{"Text9", ""},    {"Text10", "3"}, {"Text11", "2"},
                                                           {"Text2", "1.5"}, {"Text6", "1"},  {"Text1", "2.5"},
                                                           {"Text3", "3"},   {"Text7", "4"},  {"Text8", "6"}};
    WeightedDemingDialog* d = Dialog();
    for (const auto& [box, text] : entries)
        SetControlText(d, box, text);
    SetCheckValue(d, "CheckResiduals", 1);
    d->Command1_Click();
    ASSERT_TRUE(Results());
    ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();

    // The results menu entry reopens the dialog. Pending deletions are carried out first, then the
    // dialog is looked up by name. Every box must hold what was typed, and the residuals check
    // must still be set.
    ResultsMenuCommand(*Results(), "mnuDeming_0");
    Forms::FlushDeletes();
    auto* again = qobject_cast<WeightedDemingDialog*>(Forms::Find(WeightedDemingDialog::kWindowName));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Visible());
    for (const auto& [box, text] : entries)
        EXPECT_EQ(ControlText(again, box), text) << box;
    EXPECT_EQ(CheckValue(again, "CheckResiduals"), 1);

    // OK runs again with those entries: exponent 1 is what the grid shows.
    again->Command1_Click();
    Forms::FlushDeletes();
    ASSERT_TRUE(Results());
    // Row 9 shows the exponent typed into Text6, and row 10 the truncation typed into Text2. Both
    // come from the reopened entries.
    EXPECT_EQ(Cell(2, 9), "1");
    EXPECT_EQ(Cell(2, 10), "1.5");
}

TEST_F(WeightedDemingRegressionTest, OkRefusesInItsFixedOrder)
{
    const QString& column = test::kColumnRefusal;
    const QString& incompatible = test::kIncompatibleRefusal;
    const QString exponent = "Weighting exponent  (range 0 - 2)  (default 2: proportional weighting): ";
    // In the first case both Text10 = 0 and Text6 = 3 are wrong, yet only the column refusal
    // shows, so the column boxes are checked before the exponent. Text6 = 0 and Text2 = 3 are
    // accepted, so the exponent range 0 to 2 includes its ends and the truncation needs only to be
    // at least 0. The ratio 0 is refused for single data but accepted with Option2 set.
    test::ExpectRefusals(
        {
            {{{"Text10", "0"}, {"Text6", "3"}}, false, column + "\nx: \"0\" lies outside 1 to 500."},
            // A refused box is named by the label beside it.
            {{{"Text6", "2.01"}}, false, incompatible + "\n" + exponent + "\"2.01\" lies outside 0 to 2."},
            {{{"Text6", "-0.1"}}, false, incompatible + "\n" + exponent + "\"-0.1\" lies outside 0 to 2."},
            {{{"Text6", "0"}}, false, ""},
            {{{"Text2", "-1"}}, false,
             incompatible + "\nSpecify weighting : Lower truncation limit: \"-1\" is below 0."},
            {{{"Text2", "3"}}, false, ""},
            {{{"Text3", "0"}}, false,
             incompatible + "\nSpecify number of standard deviations as outlier rejection limit: \"0\" is not above 0."},
            {{{"Text1", "0"}}, false,
             incompatible + "\nEnter x/y analytical standard deviation ratio (SDax/SDay): \"0\" is not above 0."},
            {{{"Text1", "0"}}, true, ""}, // the hidden ratio is not examined
            {{{"Text6", "abc"}}, false, incompatible + "\n" + exponent + "\"abc\" is not a number."},
        },
        // Single data x, y in columns 2 and 3; duplicate data in 2 to 5,
        // their pair means off a line.
        [] {
            // The lambdas capture nothing, which lets them convert to the function pointers that
            // ExpectRefusals takes. The lambdas can do this because Column and Dialog are static.
            // Both the single and the duplicate layouts are written, so every case can run either
            // data kind.
            Column(2, kWdrX);
            Column(3, kWdrY);
            Column(4, {0, 2.0, 4.1, 6.0, 8.3, 10.2});
            Column(5, {0, 2.4, 3.8, 6.5, 7.6, 10.6});
        },
        []() -> VbForm* { return Dialog(); },
        [](VbForm* d) { static_cast<WeightedDemingDialog*>(d)->Command1_Click(); }, ResultsName());
}

TEST_F(WeightedDemingRegressionTest, SingleDataFillTheGridAndThePlots)
{
    Column(2, kWdrX);
    Column(3, kWdrY);
    WeightedDemingDialog* d = Dialog();
    // A truncation limit of 5 adds the truncation row 10. The default exponent 2 gives row 9 its
    // proportional label.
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
    // The grid rounds to the default four decimals: slope 1.004731 shows as 1.0047, and SE 0.05805
    // as 0.0581.
    EXPECT_EQ(Cell(2, 11), "1.0047"); // slope 1.004731
    EXPECT_EQ(Cell(2, 12), "0.0581"); // SE 0.05805
    EXPECT_EQ(Cell(1, 16), "  W. correlation coefficient");
    EXPECT_EQ(Cell(1, 17), "SDy.x prop. factor (vertical)");
    EXPECT_EQ(Cell(2, 17), "0.0423"); // 0.04228
    EXPECT_EQ(Cell(1, 18), "  Assigned   SDax/SDay");
    EXPECT_EQ(Cell(2, 20), "0.0729"); // 0.072868
    EXPECT_EQ(Cell(2, 21), "0.3369");
    PlotWindow* xy = &LoadPlotWindow("frmXY1s");
    EXPECT_EQ(xy->Caption(), "XY-plot Weighted Deming regression analysis");
    // The x-y window's Text2 holds the slope unrounded. A tolerance of 2e-6 against 1.004731 would
    // fail on the grid's 1.0047.
    EXPECT_NEAR(ControlText(xy, "Text2").toDouble(), 1.004731, 2e-6);
    EXPECT_EQ(PlotChart("frmRes1s").ChartGroups(1).Data().NumPoints(1), 5);
}

// The ratio the fit takes in single precision shows as typed (0.8 would
// show 0.80000001 at 8 decimals).
TEST_F(WeightedDemingRegressionTest, TheAssignedRatioShowsAsTyped)
{
    Column(2, kWdrX);
    Column(3, kWdrY);
    // The decimals are raised before the click and put back to 4 right after it, so the run uses 8
    // decimals. The grid text written by the run stays as it is.
    State().decimalsText = "8";
    WeightedDemingDialog* d = Dialog();
    SetControlText(d, WeightedDemingDialog::kSdRatioBox, "0.8");
    d->Command1_Click();
    State().decimalsText = "4";
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell(2, 18), "0.80000000");
}

TEST_F(WeightedDemingRegressionTest, GlucoseInTwoUnitsIsAnalysed)
{
    // mmol/L against mg/dL, slope about 18 (reference: slope 18.12039, SE
    // 0.3165219, intercept -1.394308).
    Column(2, {0, 14.3, 23.9, 6.2, 23.9, 9.9, 12.3, 21.2, 12.0, 15.1, 3.6, 19.6, 14.8, 10.3, 20.3, 9.7, 13.0, 5.9,
               11.9, 7.5, 8.8});
    Column(3, {0, 258, 427, 116, 444, 164, 209, 380, 214, 274, 65, 376, 258, 184, 388, 178, 239, 105, 204, 136, 159});
    // The dialog is run with its design values untouched. The reference figures round to the grid
    // texts: 18.12039 shows as 18.1204, 0.3165219 as 0.3165, and -1.394308 as -1.3943.
    Dialog()->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    EXPECT_TRUE(Results()->RunFilled());
    EXPECT_EQ(Cell(2, 11), "18.1204");
    EXPECT_EQ(Cell(2, 12), "0.3165");
    EXPECT_EQ(Cell(2, 20), "-1.3943");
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
    // Column 3 of rows 7 and 8 holds the second column of each pair: x2 is in worksheet column 3
    // and y2 in column 5.
    EXPECT_EQ(Cell(3, 7), "3");
    EXPECT_EQ(Cell(1, 8), "  y1 and y2: Col numbers");
    EXPECT_EQ(Cell(3, 8), "5");
    EXPECT_EQ(Cell(1, 10), ""); // no truncation
    EXPECT_EQ(Cell(2, 11), "1.0628");
    EXPECT_EQ(Cell(2, 12), "0.0473");
    EXPECT_EQ(Cell(2, 16), "0.9816"); // 0.9816474
    EXPECT_EQ(Cell(2, 17), "0.0317");
    // With duplicate data the ratio comes from the replicates, so the label reads Estimated
    // instead of Assigned. No ratio box is read.
    EXPECT_EQ(Cell(1, 18), "  Estimated   SDax/SDay");
    EXPECT_EQ(Cell(2, 18), "0.8750");
    EXPECT_EQ(Cell(2, 20), "0.0545");
}

// The stops of its own, before the first figure (those the five
// regressions share: RegressionDialogsTest.cpp).
TEST_F(WeightedDemingRegressionTest, StopsShowTheirMessages)
{
    const struct {
        const char* what;
        std::vector<double> x, y;
        QStringList messages;
    } cases[] = {
        {"a zero",
         {0, 1, 2, 3, 4},
         {0, 1, 0, 3, 2},
         {" Negative or zero numbers: No regression analysis \ny: column 3, row 2 holds 0, not above 0."}},
        // Held in single precision, shown as the single it is: as typed.
        {"a negative number",
         {0, 2, -22.13, 3, 4},
         {0, 1, 2, 3, 5},
         {" Negative or zero numbers: No regression analysis \nx: column 2, row 2 holds -22.13, not above 0."}},
        {"y = 2 x", {0, 1, 2, 3, 4, 5}, {0, 2, 4, 6, 8, 10}, {"Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line."}},
        {"y a copy of x", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5},
         {"Error occurred\ny (column 3) holds the values of x (column 2), row by row: every y equals its x."}},
    };
    // Each case unloads the forms, clears the worksheet and empties the message record. Columns
    // and messages from the previous case therefore cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::UnloadAllForms();
        Worksheet()->ClearAll();
        Dialogs().ClearShown();
        Column(2, c.x);
        Column(3, c.y);
        Dialog()->Command1_Click();
        EXPECT_EQ(Dialogs().Messages(), c.messages);
        // Stopped before its first figure: no results window opens.
        EXPECT_FALSE(Results());
        // Dialog() shows the still-loaded dialog again. Its mouse pointer must have been reset to
        // 0 after the stop.
        EXPECT_EQ(Dialog()->MousePointer(), 0);
    }
}

} // namespace
} // namespace vq
