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
#include "windows/ResultsMenus.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

const std::vector<double> kWdrX = {0, 2, 4, 6, 8, 10};
const std::vector<double> kWdrY = {0, 2.2, 3.9, 6.3, 7.8, 10.4};

class WeightedDemingRegressionTest : public test::RegressionWindowTest<WeightedDemingDialog> {
protected:
    static VaSpread& Grid() { return *Results()->vaSpread1; }
    static ChartData& Data(const char* window) { return PlotChart(window).ChartGroups(1).Data(); }
    // Identifiers s1, s2, ... in column 1, as many as the values given.
    static void Ids(size_t count)
    {
        Worksheet()->SetCellText(1, 1, "id");
        for (size_t i = 1; i <= count; ++i)
            Worksheet()->SetCellText(1, static_cast<int>(i) + 1, QString("s%1").arg(i));
    }
    // Cells (columns 1 to 3) of rows first..last.
    static QStringList Cells(int first, int last)
    {
        QStringList cells;
        for (int row = first; row <= last; ++row)
            for (int col = 1; col <= 3; ++col)
                cells << Cell(col, row);
        return cells;
    }
    // A fresh analysis of the data as the worksheet holds them, with the
    // options given; its rows 9 to 28 (weighting, estimates, tests, critical
    // values).
    static QStringList AnalysedRows(bool duplicate)
    {
        WeightedDemingDialog* d = Dialog();
        if (duplicate)
            SetOptionValue(d, "Option2", true);
        SetControlText(d, "Text7", "4");
        d->Command1_Click();
        Forms::FlushDeletes();
        return Cells(9, 28);
    }
};

// Ten pairs of which the analysis flags pairs 2 and 7 at 1.5 SDs.
const std::vector<double> kWdrTenX = {0, 1.2, 2.3, 3.1, 4.4, 5.2, 6.1, 7.3, 8.0, 9.4, 10.2};
const std::vector<double> kWdrTenY = {0, 1.3, 3.9, 3.0, 4.6, 5.1, 6.3, 5.4, 8.3, 9.2, 10.5};
// Six samples of which the analysis flags sample 2 at 1.5 SDs.
const std::vector<double> kSixX1 = {0, 1.0, 2.1, 2.9, 4.2, 5.0, 6.1};
const std::vector<double> kSixX2 = {0, 1.2, 1.9, 3.1, 3.8, 5.2, 5.9};
const std::vector<double> kSixY1 = {0, 1.3, 2.9, 3.4, 4.1, 5.6, 6.3};
const std::vector<double> kSixY2 = {0, 1.1, 3.1, 3.0, 4.5, 5.2, 6.5};

// Values without those at the (1-based) positions given.
std::vector<double> Without(const std::vector<double>& v, std::initializer_list<size_t> dropped)
{
    std::vector<double> out{0};
    for (size_t i = 1; i < v.size(); ++i)
        if (std::find(dropped.begin(), dropped.end(), i) == dropped.end())
            out.push_back(v[i]);
    return out;
}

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

TEST_F(WeightedDemingRegressionTest, OptionsFromTheResultsWindowKeepTheLastEntries)
{
    Column(2, kWdrX);
    Column(3, kWdrY);
    Column(4, kWdrX);
    Column(5, kWdrY);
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
    EXPECT_EQ(Cell(2, 9), "1");
    EXPECT_EQ(Cell(2, 10), "1.5");
}

TEST_F(WeightedDemingRegressionTest, OkRefusesInItsFixedOrder)
{
    const QString column = "Selected column no. not allowed!";
    const QString incompatible = "Incompatible option value(s)";
    const QString exponent = "Weighting exponent  (range 0 - 2)  (default 2: proportional weighting): ";
    const struct {
        std::vector<std::pair<const char*, const char*>> boxes;
        bool duplicate;
        QString message; // "" = accepted
    } cases[] = {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes.front().first + std::string("=") + c.boxes.front().second);
        test::UnloadAllForms();
        Column(2, kWdrX);
        Column(3, kWdrY);
        Column(4, kWdrX);
        Column(5, kWdrY);
        Dialogs().ClearShown();
        WeightedDemingDialog* d = Dialog();
        if (c.duplicate)
            SetOptionValue(d, "Option2", true);
        for (const auto& [box, text] : c.boxes)
            SetControlText(d, box, text);
        d->Command1_Click();
        if (c.message.isEmpty()) {
            // Accepted: the run went through (results shown, dialog hidden)
            // or stopped on its own before its first figure (no window).
            for (const QString& m : Dialogs().Messages())
                EXPECT_FALSE(m.startsWith(column) || m.startsWith(incompatible)) << m.toStdString();
            EXPECT_NE(Results() != nullptr && Results()->Visible(), d->Visible());
            continue;
        }
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.message});
        EXPECT_FALSE(Forms::IsLoaded("ZelmarF4s"));
    }
}

TEST_F(WeightedDemingRegressionTest, SingleDataFillTheGridAndThePlots)
{
    Column(2, kWdrX);
    Column(3, kWdrY);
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
    PlotWindow* xy = &LoadPlotWindow("frmXY1s");
    EXPECT_EQ(xy->Caption(), "XY-plot Weighted Deming regression analysis");
    EXPECT_NEAR(ControlText(xy, "Text2").toDouble(), 1.004731, 2e-6);
    EXPECT_EQ(PlotChart("frmRes1s").ChartGroups(1).Data().NumPoints(1), 5);
}

TEST_F(WeightedDemingRegressionTest, GlucoseInTwoUnitsIsAnalysed)
{
    // mmol/L against mg/dL, slope about 18 (reference: slope 18.12039, SE
    // 0.3165219, intercept -1.394308).
    Column(2, {0, 14.3, 23.9, 6.2, 23.9, 9.9, 12.3, 21.2, 12.0, 15.1, 3.6, 19.6, 14.8, 10.3, 20.3, 9.7, 13.0, 5.9,
               11.9, 7.5, 8.8});
    Column(3, {0, 258, 427, 116, 444, 164, 209, 380, 214, 274, 65, 376, 258, 184, 388, 178, 239, 105, 204, 136, 159});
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
        {"three pairs", {0, 1, 2, 3}, {0, 1, 3, 2},
         {" n < 4: No regression analysis\nx (column 2) and y (column 3) have 3 values each; at least 4 are needed."}},
        {"a zero",
         {0, 1, 2, 3, 4},
         {0, 1, 0, 3, 2},
         {" Negative or zero numbers: No regression analysis \ny: column 3, row 2 holds 0, not above 0."}},
        {"y = 2 x", {0, 1, 2, 3, 4, 5}, {0, 2, 4, 6, 8, 10}, {"Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line."}},
        {"y a copy of x", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5},
         {"Error occurred\ny (column 3) holds the values of x (column 2), row by row: every y equals its x."}},
    };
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
        EXPECT_EQ(Dialog()->MousePointer(), 0);
    }
}

TEST_F(WeightedDemingRegressionTest, SingleReanalysisTakesThePairsKept)
{
    // The figures of the eight pairs left, analysed from the worksheet.
    Column(2, Without(kWdrTenX, {2, 7}));
    Column(3, Without(kWdrTenY, {2, 7}));
    const QStringList direct = AnalysedRows(false);

    test::UnloadAllForms();
    Worksheet()->ClearAll();
    Ids(10);
    Column(2, kWdrTenX);
    Column(3, kWdrTenY);
    WeightedDemingDialog* d = Dialog();
    SetControlText(d, "Text3", "1.5");
    SetControlText(d, "Text7", "4");
    d->Command1_Click();
    ASSERT_TRUE(Results());
    ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    const WeightedDemingPairs& pairs = WeightedDemingPairsOf(*Results());
    EXPECT_EQ(pairs.kind, WeightedDemingData::kSingle);
    ASSERT_EQ(pairs.outlierCount, 2);
    EXPECT_EQ(pairs.outlierIds[1], "s2");
    EXPECT_EQ(pairs.outlierIds[2], "s7");
    ASSERT_EQ(pairs.retainedCount, 8);
    EXPECT_EQ(pairs.retainedIds[7], "s9");
    EXPECT_EQ(pairs.retainedX[7], 9.4f);

    // The re-analysis: the band and residual tables asked for now.
    SetCheckValue(d, "CheckConfPoints", 1);
    SetCheckValue(d, "CheckResiduals", 1);
    SetControlText(d, "Text3", "4");
    Dialogs().ClearShown();
    int16_t flag = 0;
    EXPECT_TRUE(WeightedDemingReanalysisSingle(*Results(), flag));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    EXPECT_EQ(Cell(1, 1), "  Results of Weighted Deming Regression Analysis");
    EXPECT_EQ(Cell(2, 1), "  Re-analysis after outlier rejection");
    EXPECT_FALSE(Grid().CellFontBold(1, 1));
    EXPECT_EQ(Cells(2, 5), (QStringList{"  Project:", "Project 1", "", "  Analyst: ", "", "", "  Analyte: ", "", "",
                                        "  Date: ", "", ""}));
    EXPECT_EQ(Cell(1, 6), "  Number of (x, y) data points");
    EXPECT_EQ(Cell(2, 6), "8");
    EXPECT_EQ(Cell(2, 7), "2");
    EXPECT_EQ(Cell(2, 8), "3");
    EXPECT_EQ(Cells(9, 28), direct);
    EXPECT_EQ(Cell(1, 29), "  No outliers identified");
    // Band and residual tables of three columns; the pair that was number
    // 9 is number 7 now.
    EXPECT_EQ(Cells(44, 44), (QStringList{"x value", "Lower 95%-conf. limit", "Upper 95%-conf. limit"}));
    EXPECT_EQ(Cell(4, 44), "");
    EXPECT_EQ(Cells(57, 57), (QStringList{"  x value", "  y value", "  Residual distances at an angle to the line"}));
    EXPECT_EQ(Cell(1, 64), "9.4000");
    EXPECT_EQ(Cell(2, 64), "9.2000");
    EXPECT_EQ(Cell(4, 64), "");
    EXPECT_EQ(Cell(1, 66), "");
    // The plots: the eight pairs, no outlier series; the caption kept.
    EXPECT_EQ(LoadPlotWindow("frmXY1s").Caption(), "XY-plot Weighted Deming regression analysis");
    EXPECT_NEAR(ControlText(&LoadPlotWindow("frmXY1s"), "Text2").toDouble(), Cell(2, 11).toDouble(), 5e-5);
    EXPECT_EQ(Data("frmXY1s").NumPoints(1), 8);
    EXPECT_EQ(Data("frmRes1s").NumSeries(), 1);
    EXPECT_EQ(Data("frmRes1s").NumPoints(1), 8);
    EXPECT_EQ(Results()->MousePointer(), 0);
    // The kept pairs stay: a second re-analysis repeats the first.
    const QStringList first = Cells(1, 70);
    EXPECT_TRUE(WeightedDemingReanalysisSingle(*Results(), flag));
    EXPECT_EQ(Cells(1, 70), first);
    EXPECT_EQ(WeightedDemingPairsOf(*Results()).retainedCount, 8);
    EXPECT_EQ(WeightedDemingPairsOf(*Results()).outlierCount, 0);
}

TEST_F(WeightedDemingRegressionTest, DuplicateReanalysisReestimatesTheRatioFromTheSamplesKept)
{
    Column(2, Without(kSixX1, {2}));
    Column(3, Without(kSixX2, {2}));
    Column(4, Without(kSixY1, {2}));
    Column(5, Without(kSixY2, {2}));
    const QStringList direct = AnalysedRows(true);

    test::UnloadAllForms();
    Worksheet()->ClearAll();
    Ids(6);
    Column(2, kSixX1);
    Column(3, kSixX2);
    Column(4, kSixY1);
    Column(5, kSixY2);
    WeightedDemingDialog* d = Dialog();
    SetOptionValue(d, "Option2", true);
    SetControlText(d, "Text3", "1.5");
    SetControlText(d, "Text7", "4");
    d->Command1_Click();
    ASSERT_TRUE(Results());
    ASSERT_EQ(WeightedDemingPairsOf(*Results()).retainedCount, 5);
    EXPECT_EQ(WeightedDemingPairsOf(*Results()).retainedY2[2], 3.0f); // sample 3
    SetControlText(d, "Text3", "4");
    SetCheckValue(d, "CheckResiduals", 1);
    Dialogs().ClearShown();
    int16_t flag = 0;
    EXPECT_TRUE(WeightedDemingReanalysisDuplicate(*Results(), flag));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    EXPECT_EQ(Cells(1, 1),
              (QStringList{"  Results of Weighted Deming Regression Analysis", "  after outlier rejection", ""}));
    EXPECT_EQ(Cells(6, 8), (QStringList{"  Number of (x1,x2,y1,y2) data points", "5", "",
                                        "  x1 and x2: Col numbers", "2", "3", "  y1 and y2: Col numbers", "4", "5"}));
    // Row 18: the square root of the ratio of the five samples kept.
    EXPECT_EQ(Cells(9, 28), direct);
    EXPECT_EQ(Cell(3, 57), "  W. residual distances at an angle to the line");
    EXPECT_EQ(Cell(1, 62), "6.0000"); // sample 6, now number 5
    EXPECT_EQ(Cell(4, 57), "");
    EXPECT_EQ(Data("frmXY1s").NumPoints(1), 5);
}

// Every early end of a re-analysis shows its message and sets the flag.
TEST_F(WeightedDemingRegressionTest, ReanalysisEndsSetTheFlag)
{
    const struct {
        const char* what;
        bool duplicateAnalysis;
        std::vector<double> x, y;
        bool duplicateReanalysis;
        int16_t flagIn;
        QStringList messages;
    } cases[] = {
        {"nothing kept", false, {0, 1, 2, 3}, {0, 1, 3, 2}, false, 0, {" n < 4: No regression analysis"}},
        {"nothing kept, duplicate", true, {0, 1, 2, 3}, {0, 1, 3, 2}, true, 0, {" n < 4: No regression analysis"}},
        {"single after duplicate", true, kSixX1, kSixY1, false, 0, {"Error occurred"}},
        {"duplicate after single", false, kWdrTenX, kWdrTenY, true, 0, {"Error occurred"}},
        {"a flag that comes set", false, kWdrTenX, kWdrTenY, false, 1, {"Error occurred"}},
        {"a flag that comes set, duplicate", true, kSixX1, kSixY1, true, 1, {"Error occurred"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::UnloadAllForms();
        Worksheet()->ClearAll();
        Column(2, c.x);
        Column(3, c.y);
        Column(4, c.x);
        Column(5, c.y);
        // Duplicate samples whose y replicates differ.
        if (c.duplicateAnalysis && c.x.size() > 4)
            Column(5, kSixY2);
        WeightedDemingDialog* d = Dialog();
        if (c.duplicateAnalysis)
            SetOptionValue(d, "Option2", true);
        d->Command1_Click();
        // A run stopped before its first figure opens no window: the
        // re-analysis is asked of one loaded as it is.
        if (!Results())
            Forms::Load("ZelmarF4s");
        ASSERT_TRUE(Results());
        const QStringList before = Cells(1, 60);
        // An empty residual plot shows whether the re-analysis draws it.
        ClearPlotWindow("frmRes1s");
        ClearPlotWindow("frmXY1s");
        Dialogs().ClearShown();
        int16_t flag = c.flagIn;
        const bool done = c.duplicateReanalysis ? WeightedDemingReanalysisDuplicate(*Results(), flag)
                                                : WeightedDemingReanalysisSingle(*Results(), flag);
        EXPECT_FALSE(done);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(Dialogs().Messages(), c.messages);
        EXPECT_EQ(Results()->MousePointer(), 0);
        if (c.messages.front() == "Error occurred" && c.flagIn == 0) {
            EXPECT_EQ(Cells(1, 60), before); // refused: nothing changed
        }
        if (c.flagIn == 1) {
            // Every row and the x-y plot are written, the residual plot is
            // not drawn.
            EXPECT_EQ(Cell(1, 1), "  Results of Weighted Deming Regression Analysis");
            EXPECT_NE(Cell(1, 29), "");
            EXPECT_GT(Data("frmXY1s").NumSeries(), 0);
            EXPECT_EQ(Data("frmRes1s").NumSeries(), 0);
        }
    }
}

} // namespace
} // namespace vq
