// The runs of single data in their variants of limits and scale, from the
// worksheet to the grid and the charts. Expected figures: the worked example
// (calc/ref/diffplot_reference.py) and, for the acceptance limits, by hand.
#include "diffplot/DifferencePlotTestSupport.h"
#include "platform/grid/VaSpread.h"

#include <QRegularExpression>
#include <utility>

namespace vq {
namespace {

using test::Dialogs;
using DifferencePlotTest = test::DifferencePlotTest;

TEST_F(DifferencePlotTest, CancelOfTheAcceptanceLimitsDropsTheChoice)
{
    SingleExample();
    DifferencePlotDialog* d = Dialog();
    d->cmdSupplOpt_Click();
    EXPECT_TRUE(Suppl()->isVisible());
    SetOptionValue(Suppl(), "Option1", true);
    SetControlText(Suppl(), "Text1", "1");
    Suppl()->findChild<QAbstractButton*>("Command2")->click();
    EXPECT_FALSE(Forms::IsLoaded("frmBASupplOpt"));
    d->Command1_Click();
    // Estimated limits: the t-test rows are there.
    EXPECT_EQ(Cell("frmBAs", 1, 18), "  Mean paired Y - X difference and SEM: ");
    EXPECT_TRUE(Forms::IsLoaded("frmBASupplOpt")); // read, hence created
    EXPECT_FALSE(Suppl()->isVisible());
}

TEST_F(DifferencePlotTest, SingleEstimatedLimitsFillBothScales)
{
    SingleExample();
    DifferencePlotDialog* d = Dialog();
    SetOptionValue(d, "Option4", true);
    SetCheckValue(d, "Check1", 1);
    SetControlText(d, "Text3", "1.5");
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmBAs", 2, 21), "-0.6987");
    EXPECT_EQ(Cell("frmBAs", 2, 31), "2");
    EXPECT_EQ(Cell("frmBAs", 2, 50), "-4.0064");
    EXPECT_EQ(Cell("frmBAs", 3, 50), "12.0815");
    EXPECT_EQ(Cell("frmBAs", 2, 60), "2");
    EXPECT_EQ(Cell("frmBAs", 4, 74), "Percent Y-X");
    EXPECT_EQ(Cell("frmBAs", 1, 82), "35.6000");
    EXPECT_EQ(Forms::Find("frmBARelPlot")->Caption(),
              "Percent Bland-Altman Plot (percent difference against mean of x and y)");
    EXPECT_EQ(Data("frmBARelPlot").NumSeries(), 5);
}

TEST_F(DifferencePlotTest, EstimatedLimitsAfterAcceptanceLimitsShowTheDesignLegendAndLooks)
{
    SingleExample();
    DifferencePlotDialog* d = Dialog();
    SetOptionValue(Suppl(), "Option2", true);
    SetControlText(Suppl(), "Text2", "10");
    d->Command1_Click();
    EXPECT_EQ(Legend("frmBAPlot"), "");
    EXPECT_EQ(Legend("frmBARelPlot"), "");
    EXPECT_EQ(PlotChart("frmBAPlot").ChartGroups(1).Styles(2).Line().Color(), 8040);
    EXPECT_EQ(Data("frmBAPlot").NumPoints(2), 50);
    EXPECT_EQ(Data("frmBARelPlot").NumPoints(2), 2);
    EXPECT_EQ(Cell("frmBAs", 2, 16), "10");

    Suppl()->findChild<QAbstractButton*>("Command2")->click();
    d->Command1_Click();
    EXPECT_EQ(Legend("frmBAPlot"), "Mean (blue dashed line) with +/-t-95 % x SD limits (green dot lines)");
    EXPECT_EQ(Legend("frmBARelPlot"), "Mean (blue dashed line) with +/-t-95% x SD limits (green dot lines)");
    EXPECT_EQ(PlotChart("frmBAPlot").ChartGroups(1).Styles(2).Line().Color(), VbRgb(0, 64, 128));
    EXPECT_EQ(Data("frmBAPlot").NumSeries(), 4);
}

TEST_F(DifferencePlotTest, AcceptanceLimitsWriteTheTableOfPairsBelowItsHeads)
{
    // Pair i stands in row first + i - 1; the heads two rows above it, or in
    // the percent member of the mixed limits directly above it.
    const struct {
        const char* option;
        bool percent;
        int heads, first;
    } cases[] = {
        {"Option1", false, 26, 28}, {"Option1", true, 26, 28}, {"Option2", false, 22, 24},
        {"Option2", true, 22, 24},  {"Option3", false, 26, 28}, {"Option3", true, 28, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.percent ? " percent" : " fraction"));
        test::UnloadAllForms();
        SingleExample();
        DifferencePlotDialog* d = Dialog();
        SetCheckValue(d, "Check1", 1);
        SetOptionValue(d, c.percent ? "Option4" : "Option3", true);
        SetOptionValue(Suppl(), c.option, true);
        // The limits of the kind chosen (one typed for another is refused).
        const std::map<std::string, std::vector<std::pair<const char*, const char*>>> limits = {
            {"Option1", {{"Text1", "1"}}},
            {"Option2", {{"Text2", "10"}}},
            {"Option3", {{"Text3", "20"}, {"Text4", "1"}, {"Text5", "5"}}}};
        for (const auto& [box, text] : limits.at(c.option))
            SetControlText(Suppl(), box, text);
        d->Command1_Click();
        EXPECT_EQ(Cell("frmBAs", 1, c.heads), "X");
        EXPECT_EQ(Cell("frmBAs", 4, c.heads), c.percent ? "Perc. Y-X" : "Rel. Y-X");
        for (int row = c.heads + 1; row < c.first; ++row)
            EXPECT_EQ(Cell("frmBAs", 1, row), "") << row;
        EXPECT_EQ(Cell("frmBAs", 1, c.first), "10.2000");
        EXPECT_EQ(Cell("frmBAs", 2, c.first + 7), "36.8000");
        EXPECT_EQ(Results("frmBAs")->vaSpread1->DataRowCnt(), c.first + 7);
    }
}

// A percentage limit at the edge of single precision (the largest value it
// holds): its fraction times 100 lies beyond it, so the percent row shows the
// limit as typed, as the row of the limit itself does; no figure cell reads
// "Infinity".
TEST_F(DifferencePlotTest, APercentageLimitAtTheEdgeOfSinglePrecisionShowsAsTyped)
{
    // B: percentage limits (Text2); C: constant limits (Text4) up to a
    // division point (Text3), percentage limits above it (Text5).
    for (const auto& [option, box] : {std::pair{"Option2", "Text2"}, std::pair{"Option3", "Text5"}}) {
        SCOPED_TRACE(option);
        test::UnloadAllForms();
        SingleExample();
        DifferencePlotDialog* d = Dialog();
        SetOptionValue(Suppl(), option, true);
        // The limits of the kind chosen alone (one typed for another is
        // refused).
        if (std::string(option) == "Option3") {
            SetControlText(Suppl(), "Text3", "20");
            SetControlText(Suppl(), "Text4", "1");
        }
        SetControlText(Suppl(), box, "3.4028235e38");
        d->Command1_Click();
        ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
        VaSpread& g = *Results("frmBAs")->vaSpread1;
        bool found = false;
        for (int row = 1; row <= g.DataRowCnt(); ++row) {
            const QString label = Cell("frmBAs", 1, row);
            if (label.contains("percent limits")) {
                found = true;
                EXPECT_EQ(Cell("frmBAs", 2, row), "3.402823E+38") << row;
            }
            for (int col = 1; col <= g.DataColCnt(); ++col) {
                const QString text = Cell("frmBAs", col, row);
                EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\s*[-+]?(inf|infinity|nan)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption)
                                 .match(text)
                                 .hasMatch())
                    << col << "," << row << ": " << text.toStdString();
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(DifferencePlotTest, SingleRunsThatStop)
{
    const struct {
        const char* name;
        std::vector<double> x, y;
        QStringList messages;
        int lastRow;
        bool absolutePlotShown;
    } cases[] = {
        {"a value of 0", {1, 2, 3}, {2, 0, 4},
         {" Negative or zero numbers occurred: No analysis \ny: column 3, row 2 holds 0, not above 0."}, 0, false},
        // A value beyond single precision: one box, naming its cell.
        {"a value of huge magnitude", {1, 2, 3}, {2, 1e300, 4},
         {"Error occurred in Difference Plot analysis\nColumn 3, row 2: 1.0000000000000001e+300 is beyond single "
          "precision (up to about 3.4E+38)."},
         0, false},
        {"y the x column's copy", {1, 2, 3}, {1, 2, 3},
         {"Error occurred in Difference Plot analysis\ny (column 3) holds the values of x (column 2), row by row: "
          "every y equals its x."},
         0, false},
        // The reader's message alone: one failure, one box.
        {"unequal columns", {1, 2, 3}, {1, 2},
         {"Unequal number of observations in columns: No analysis\nx (column 2) has 3 values, y (column 3) has 2."}, 0,
         false},
        // Differences without spread do not stop the run: a note says what
        // is left out, every other row and both plots stand.
        {"constant differences", {1, 2, 3}, {2, 3, 4},
         {"Left out: the t-test and the correlation of the differences.\nAll differences are equal: their SD is 0."},
         56, true},
        {"constant relative differences", {1, 2, 3}, {3, 6, 9},
         {"Left out: the t-test and the correlation of the relative differences.\nAll relative differences are equal: "
          "their SD is 0."},
         56, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::UnloadAllForms();
        Numbers(2, c.x);
        Numbers(3, c.y);
        Dialogs().ClearShown();
        Dialog()->Command1_Click();
        EXPECT_EQ(Dialogs().Messages(), c.messages);
        // Stopped before the first figure: no results window.
        const ResultsWindow* results = Results("frmBAs");
        if (c.lastRow == 0) {
            EXPECT_EQ(results, nullptr);
        } else {
            ASSERT_NE(results, nullptr);
            EXPECT_EQ(results->vaSpread1->DataRowCnt(), c.lastRow);
        }
        EXPECT_EQ(Shown("frmBAPlot"), c.absolutePlotShown);
    }
}


// y = x + 2 typed as decimals: the differences differ only by the rounding
// of the values. Their t-test (rows 19 and 20) and correlation (row 24) are
// left out; mean, SEM and SD 0, the interval and the relative scale stand.
TEST_F(DifferencePlotTest, EqualDifferencesLeaveOutTheirTestAndCorrelation)
{
    std::vector<double> x, y;
    for (int i = 0; i < 24; ++i) {
        x.push_back(10 + 0.3 * i);
        y.push_back(12 + 0.3 * i);
    }
    Numbers(2, x);
    Numbers(3, y);
    Dialogs().ClearShown();
    Dialog()->Command1_Click();
    EXPECT_EQ(Dialogs().Messages(),
              QStringList{"Left out: the t-test and the correlation of the differences.\nAll differences are equal: "
                          "their SD is 0."});
    EXPECT_EQ(Cell("frmBAs", 2, 18), "2.0000");
    EXPECT_EQ(Cell("frmBAs", 3, 18), "0.0000");
    for (const int row : {19, 20, 24}) {
        EXPECT_EQ(Cell("frmBAs", 1, row), "") << row;
        EXPECT_EQ(Cell("frmBAs", 2, row), "") << row;
    }
    EXPECT_EQ(Cell("frmBAs", 2, 21), "2.0000");
    EXPECT_EQ(Cell("frmBAs", 3, 21), "2.0000");
    EXPECT_EQ(Cell("frmBAs", 3, 22), "0.0000");
    EXPECT_EQ(Cell("frmBAs", 1, 28), "  No outliers identified");
    EXPECT_EQ(Cell("frmBAs", 1, 49), "  t and P:");
    EXPECT_TRUE(Shown("frmBAPlot"));
}

TEST_F(DifferencePlotTest, ATextInANamedColumnEndsTheRunWithTheAnalysisMessage)
{
    for (const bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate);
        test::UnloadAllForms();
        for (int col = 2; col <= 5; ++col)
            Column(col, {"1", "two", "3"});
        Dialogs().ClearShown();
        Dialog(duplicate)->Command1_Click();
        EXPECT_EQ(Dialogs().Messages(),
                  QStringList{"Error occurred in Difference Plot analysis\nColumn 2, row 2: \"two\" is not a number."});
        // Stopped before the first figure: no results window.
        EXPECT_EQ(Results(duplicate ? "frmBAd" : "frmBAs"), nullptr);
    }
}

} // namespace
} // namespace vq
