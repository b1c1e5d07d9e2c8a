// The weighted least-squares window set: the options dialog's checks, the
// analysis from the worksheet to the results grid and the plots, and the
// re-analysis called directly. Expected figures: R's weighted lm, printed by
// calc/ref/wls_reference.R (x = 2, 4, 6, 8, 10; y = 2.2, 3.9, 6.3, 7.8,
// 10.4; weights 1/x^2: slope 0.9824478617, intercept 0.1994984161, SE(b)
// 0.04097496757, SE(a) 0.1514679569, weighted r 0.9974009551, residual SD
// 0.049133138); the t value 3.182 for 3 degrees of freedom is the program's
// table.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "regression/WeightedLeastSquaresResults.h"
#include "regression/WeightedLeastSquaresDialog.h"
#include "regression/RegressionRefusals.h"
#include "regression/RegressionWindowTest.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// As in the Deming test, index 0 is never written by Column.
const std::vector<double> kWlsrX = {0, 2, 4, 6, 8, 10};
const std::vector<double> kWlsrY = {0, 2.2, 3.9, 6.3, 7.8, 10.4};
// kRel is a relative tolerance for the figures compared with the R reference. The grid's cell
// values carry more digits than the four shown.
constexpr double kRel = 1e-6;

class WeightedRegressionTest : public test::RegressionWindowTest<WeightedLeastSquaresDialog> {
protected:
    static void Set(WeightedLeastSquaresDialog* d, const char* box, const QString& text) { SetControlText(d, box, text); }
    static VaSpread& Grid() { return *Results()->vaSpread1; }
    // Number reads a cell's value as a double rather than its formatted text, so full-precision
    // figures can be compared.
    static double Number(int col, int row) { return Grid().CellValue(col, row).toDouble(); }
    static ChartData& Data(const char* window) { return PlotChart(window).ChartGroups(1).Data(); }
};

TEST_F(WeightedRegressionTest, DialogRefusesInItsFixedOrder)
{
    const QString& column = test::kColumnRefusal;
    const QString& incompatible = test::kIncompatibleRefusal;
    const QString limit = "Specify number of standard deviations as outlier rejection limit: ";
    const QString exponent = "Weighting exponent should be between zero and 2 incl.\nWeighting exponent (0 - 2): "
                             "(2 corresponds to proportional weighting): ";
    // Text3 = 0 and -1 are refused but 0.1 is accepted, so the outlier limit must be above 0.
    // Truncation 0 passes while -0.5 is refused with a first line of its own. Exponents 0 and 2
    // pass but 2.5 and -1 do not, so the range includes its ends. Unlike the Deming dialog, the
    // exponent refusal does not start with the incompatible-options line. In the last case, the
    // column refusal is shown instead of the exponent's.
    test::ExpectRefusals(
        {
            // A box that holds no 16-bit whole number is named by its label
            // (the column boxes: RegressionDialogsTest.cpp).
            {{{"Text9", " "}}, false, incompatible + "\n(Optional:) ID.: \" \" is not a number."},
            {{{"Text3", "0"}}, false, incompatible + "\n" + limit + "\"0\" is not above 0."},
            {{{"Text3", "-1"}}, false, incompatible + "\n" + limit + "\"-1\" is not above 0."},
            {{{"Text3", "0.1"}}, false, ""},
            {{{"Text1", "0"}}, false, ""},
            {{{"Text1", "-0.5"}}, false,
             "Negative value for Lower limit of truncation not allowed\nLower limit of truncation: \"-0.5\" is below 0."},
            {{{"Text2", "0"}}, false, ""},
            {{{"Text2", "2"}}, false, ""},
            {{{"Text2", "2.5"}}, false, exponent + "\"2.5\" lies outside 0 to 2."},
            {{{"Text2", "-1"}}, false, exponent + "\"-1\" lies outside 0 to 2."},
            {{{"Text10", "0"}, {"Text2", "3"}}, false, column + "\nx: \"0\" lies outside 1 to 500."},
        },
        [] {
            Column(2, kWlsrX);
            Column(3, kWlsrY);
        },
        []() -> VbForm* { return Dialog(); },
        [](VbForm* d) { static_cast<WeightedLeastSquaresDialog*>(d)->Command1_Click(); }, ResultsName());
}

TEST_F(WeightedRegressionTest, SingleDataFromWorksheetToGridAndPlots)
{
    Column(2, kWlsrX);
    Column(3, kWlsrY);
    WeightedLeastSquaresDialog* d = Dialog();
    // Text7 is the critical value Xc1, which appears in rows 29 and 30.
    Set(d, "Text7", "3.5");
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    EXPECT_FALSE(d->Visible());
    EXPECT_TRUE(Results()->Visible());
    EXPECT_EQ(Results()->WindowState(), 2);
    EXPECT_EQ(Results()->Caption(), "Vorqel      Weighted Least-Squares Regression Analysis    Single (x, y)");
    EXPECT_EQ(Results()->MousePointer(), 0);
    // With no edits, the window keeps the default exponent 2 and truncation limit 0.
    EXPECT_EQ(Results()->property("mWeightExponent").toFloat(), 2.0f);
    EXPECT_EQ(Results()->property("mTruncationLimit").toFloat(), 0.0f);

    EXPECT_EQ(Cell(1, 2), "  Results of Weighted Least-Squares Regression Analysis");
    EXPECT_TRUE(Grid().CellFontBold(1, 2));
    EXPECT_FALSE(Grid().CellFontBold(1, 3));
    EXPECT_EQ(Cell(2, 3), "Project 1");
    EXPECT_EQ(Cell(3, 4), "  Analyte: ");
    EXPECT_EQ(Cell(1, 6), "  Number of (x, y) data points");
    EXPECT_EQ(Cell(2, 6), "5");
    EXPECT_EQ(Cell(2, 7), "2");
    EXPECT_EQ(Cell(2, 8), "3");
    EXPECT_EQ(Cell(1, 9), "");
    EXPECT_EQ(Cell(1, 12), "  Weighting exponent = ");
    EXPECT_EQ(Cell(2, 12), "2.0000");
    EXPECT_EQ(Cell(3, 12), "  (proportional relationship)");
    EXPECT_EQ(Cell(1, 13), ""); // no truncation
    EXPECT_EQ(Cell(2, 14), "0.9824");
    EXPECT_EQ(Grid().CellDecPlaces(2, 14), 4);
    EXPECT_REL_NEAR(Number(2, 14), 0.9824478617, kRel);
    EXPECT_REL_NEAR(Number(2, 15), 0.04097496757, kRel);
    // Row 16 holds the slope's limits b -/+ t SE(b): 0.98245 -/+ 3.182 * 0.040975, which gives
    // about 0.8521 and 1.1128.
    EXPECT_REL_NEAR(Number(2, 16), 0.9824478617 - 3.182 * 0.04097496757, kRel);
    EXPECT_REL_NEAR(Number(3, 16), 0.9824478617 + 3.182 * 0.04097496757, kRel);
    // (0.98245 - 1) / 0.040975 is about -0.428. That is small enough that column 3 marks it n.s.
    EXPECT_REL_NEAR(Number(2, 18), (0.9824478617 - 1) / 0.04097496757, 1e-5);
    EXPECT_EQ(Cell(3, 18), " n.s.");
    EXPECT_EQ(Cell(1, 19), "  Weighted correlation coefficient");
    EXPECT_REL_NEAR(Number(2, 19), 0.9974009551, kRel);
    EXPECT_EQ(Cell(3, 19), " P < 0.001 ");
    EXPECT_REL_NEAR(Number(2, 20), 0.049133138, kRel);
    EXPECT_EQ(Cell(1, 21), "  Test for dev. from linearity");
    EXPECT_FALSE(Cell(2, 21).isEmpty());
    EXPECT_REL_NEAR(Number(2, 23), 0.1994984161, kRel);
    EXPECT_REL_NEAR(Number(2, 24), 0.1514679569, kRel);
    // Row 27 is a / SE(a): 0.19950 / 0.15147, about 1.317.
    EXPECT_REL_NEAR(Number(2, 27), 0.1994984161 / 0.1514679569, kRel);
    EXPECT_EQ(Cell(1, 29), "  Critical value Xc1");
    EXPECT_EQ(Number(2, 29), 3.5);
    // Row 30 is the fitted value at Xc1 minus Xc1: 0.19950 + 0.98245 * 3.5 - 3.5, about 0.1381.
    EXPECT_REL_NEAR(Number(2, 30), 0.1994984161 + 0.9824478617 * 3.5 - 3.5, kRel);
    EXPECT_REL_NEAR(Number(3, 30), 0.08270323444, kRel);
    EXPECT_EQ(Cell(1, 31), "");
    EXPECT_EQ(Cell(1, 34), "  No outliers identified");
    EXPECT_EQ(Cell(2, 34), "");
    EXPECT_EQ(Cell(1, 35), "  Outlier limit: No. of SDs");
    EXPECT_EQ(Cell(2, 35), "4");
    EXPECT_EQ(Grid().CellTypeAt(2, 35), kCellGeneral);
    // The grid ends at row 35 because the estimated-y and residual tables are both off by default.
    EXPECT_EQ(Grid().DataRowCnt(), 35); // both tables off
    EXPECT_EQ(Grid().CellBackColor(5, 1), QColor::fromRgb(0xC0C0C0));
    // The title and the header labels run on into the empty cells beside.
    EXPECT_TRUE(Grid().AllowCellOverflow());

    // The line for the x-y window's "Redraw lines", and the plots.
    PlotWindow* xy = &LoadPlotWindow("frmXY1s");
    EXPECT_TRUE(xy->Visible());
    EXPECT_EQ(xy->Caption(), "X-Y plot Weighted least-squares reg. analysis");
    EXPECT_REL_NEAR(ControlText(xy, "Text1").toDouble(), 0.1994984161, kRel);
    EXPECT_REL_NEAR(ControlText(xy, "Text2").toDouble(), 0.9824478617, kRel);
    ChartData& data = Data("frmXY1s");
    ASSERT_EQ(data.NumSeries(), 6);
    EXPECT_EQ(data.NumPoints(1), 5);
    EXPECT_EQ(data.NumPoints(2), 1);
    EXPECT_EQ(data.NumPoints(5), 11);
    // The identity line's second point is (10, 10), the largest x in the data.
    EXPECT_EQ(data.X(4, 2), 10.0);
    EXPECT_EQ(data.Y(4, 2), 10.0);
    // The band's first point lies at x = 2, the smallest x. Lower limit: 0.19950 + 0.98245 * 2 -
    // 3.182 * 0.093296, about 1.8675.
    EXPECT_REL_NEAR(data.Y(5, 1), 0.1994984161 + 0.9824478617 * 2 - 3.182 * 0.09329601014, kRel);
    ChartData& res = Data("frmRes1s");
    EXPECT_TRUE(LoadPlotWindow("frmRes1s").Visible());
    ASSERT_EQ(res.NumSeries(), 1);
    ASSERT_EQ(res.NumPoints(1), 5);
    // Point 2 is sample 2's standardized weighted residual, not y - (a0 + b x).
    EXPECT_REL_NEAR(res.Y(1, 2), -1.1666762599, 1e-5); // standardized weighted residual
}

// The exponent and the truncation limit the fit takes in single precision
// show as typed: 0.7 and 20.1 would show 0.699999988079071 and
// 20.100000381469700 at 15 decimals as the singles they are held in.
TEST_F(WeightedRegressionTest, TheWeightingShowsAsTyped)
{
    Column(2, kWlsrX);
    Column(3, kWlsrY);
    // The run uses 15 decimals. Both figures must show with exactly the digits typed, padded with
    // zeros.
    State().decimalsText = "15";
    WeightedLeastSquaresDialog* d = Dialog();
    Set(d, WeightedLeastSquaresDialog::kExponentBox, "0.7");
    Set(d, WeightedLeastSquaresDialog::kTruncationBox, "1.1");
    d->Command1_Click();
    State().decimalsText = "4";
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    EXPECT_EQ(Cell(2, 12), "0.700000000000000");
    EXPECT_EQ(Cell(2, 13), "1.100000000000000");
}

TEST_F(WeightedRegressionTest, DuplicateDataUsePairMeans)
{
    // Replicates x +/- 0.5 and y +/- 0.1 average to the single example.
    std::vector<double> x1 = kWlsrX, x2 = kWlsrX, y1 = kWlsrY, y2 = kWlsrY;
    // x1 and x2 average to x, and y1 and y2 to y. The pair means therefore equal the single
    // example, and the slope and intercept match the R figures.
    for (int i = 1; i <= 5; ++i) {
        x1[i] -= 0.5;
        x2[i] += 0.5;
        y1[i] -= 0.1;
        y2[i] += 0.1;
    }
    Column(2, x1);
    Column(3, x2);
    Column(4, y1);
    Column(5, y2);
    WeightedLeastSquaresDialog* d = Dialog();
    SetOptionValue(d, "Option2", true); // runs its click
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Results()->Caption(),
              "Vorqel      Weighted Least-Squares Regression Analysis    Duplicate (x1, x2, y1, y2)");
    EXPECT_EQ(Cell(1, 6), "  Number of (x1, x2, y1, y2) data points");
    EXPECT_EQ(Cell(1, 10), "  y2: Col no.");
    EXPECT_EQ(Cell(2, 10), "5");
    EXPECT_REL_NEAR(Number(2, 14), 0.9824478617, kRel);
    EXPECT_REL_NEAR(Number(2, 23), 0.1994984161, kRel);
}

TEST_F(WeightedRegressionTest, OutliersAndTables)
{
    const std::vector<double> x = {0, 1.2, 2.0, 2.9, 4.1, 5.0, 6.2, 7.1, 7.9, 9.0, 10.2, 11.1, 12.0};
    const std::vector<double> y = {0, 1.3, 2.1, 3.0, 4.0, 5.3, 6.1, 9.9, 8.0, 9.2, 10.0, 11.3, 12.2};
    Column(2, x);
    Column(3, y);
    WeightedLeastSquaresDialog* d = Dialog();
    // Clearing Check1 leaves the x-y plot with four series instead of the default six, so Check1
    // switches the band.
    Set(d, "Text3", "2.5"); // sample 7 lies 3.07 SD from the mean weighted residual
    SetCheckValue(d, "Check1", 0);
    SetCheckValue(d, "CheckConfPoints", 1);
    SetCheckValue(d, "CheckResiduals", 1);
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_EQ(Cell(1, 34), "  Number of outliers identified");
    EXPECT_EQ(Cell(2, 34), "1");
    EXPECT_EQ(Cell(2, 35), "2.5");
    EXPECT_EQ(Cell(1, 39), "  No.");
    EXPECT_EQ(Cell(2, 39), "7");
    EXPECT_EQ(Number(2, 40), 7.1);
    EXPECT_EQ(Number(3, 40), 9.9);
    EXPECT_EQ(Cell(1, 41), "");
    // One outlier fills rows 39 and 40 only; row 41 stays empty.
    EXPECT_EQ(Results()->RunOutliers().outlierCount, 1);

    EXPECT_EQ(Cell(2, 52), "Estim. y value");
    // Row 52 heads the estimated-y table. Its rows run from 53 to 63: 11 rows for 12 samples,
    // because sample 7 is left out, so 12.0 lands in row 63.
    EXPECT_EQ(Number(1, 53), 1.2);
    EXPECT_EQ(Number(1, 63), 12.0);
    EXPECT_REL_NEAR(Number(2, 63), 0.02954614631 + 1.045412581 * 12, kRel);
    EXPECT_EQ(Cell(4, 64), "Residuals: (y-(a0+bx)");
    EXPECT_EQ(Number(1, 71), 7.1);
    // The residual table heads row 64, and its rows 65 to 76 cover all 12 samples. Sample 7 is in
    // row 65 + 6 = 71. Column 4 is y minus the line, and column 5 is the standardized weighted
    // residual.
    EXPECT_REL_NEAR(Number(4, 71), 9.9 - (0.02954614631 + 1.045412581 * 7.1), kRel); // unweighted
    EXPECT_REL_NEAR(Number(5, 71), 2.92941072151, 1e-5);                           // standardized weighted
    // The grid ends at row 76: the residual header in row 64 plus 12 residual rows.
    EXPECT_EQ(Grid().DataRowCnt(), 64 + 12);

    // Band off; the flagged pair is series 2 of both plots.
    ChartData& xy = Data("frmXY1s");
    EXPECT_EQ(xy.NumSeries(), 4);
    EXPECT_EQ(xy.NumPoints(1), 11);
    ASSERT_EQ(xy.NumPoints(2), 1);
    EXPECT_EQ(xy.X(2, 1), 7.1);
    ChartData& res = Data("frmRes1s");
    ASSERT_EQ(res.NumSeries(), 2);
    EXPECT_EQ(res.NumPoints(1), 11);
    EXPECT_EQ(res.X(2, 1), 7.1);
}

TEST_F(WeightedRegressionTest, MoreThanFiveOutliersListsFive)
{
    const std::vector<double> x = {0, 1.2, 2.0, 2.9, 4.1, 5.0, 6.2, 7.1, 7.9, 9.0, 10.2, 11.1, 12.0};
    const std::vector<double> y = {0, 1.3, 2.1, 3.0, 4.0, 5.3, 6.1, 9.9, 8.0, 9.2, 10.0, 11.3, 12.2};
    Column(2, x);
    Column(3, y);
    WeightedLeastSquaresDialog* d = Dialog();
    // With 8 outliers, the list takes two rows per pair starting at row 39: 39, 41, 43, 45 and 47
    // for the first five pairs. Row 49 stays empty and row 50 notes the rest.
    Set(d, "Text3", "0.2"); // |u - mean| / SD above 0.2 for 8 of the 12 (ref script)
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_EQ(Cell(2, 34), "8");
    EXPECT_EQ(Cell(2, 39), "4"); // the first flagged sample in data order
    EXPECT_EQ(Cell(1, 47), "  No.");
    EXPECT_FALSE(Cell(2, 48).isEmpty());
    EXPECT_EQ(Cell(1, 49), "");
    EXPECT_EQ(Cell(1, 50), "More than 5 outlier pairs which are not displayed ");
}

TEST_F(WeightedRegressionTest, WeightingRowsFollowTheOptions)
{
    Column(2, kWlsrX);
    Column(3, kWlsrY);
    const struct {
        const char *exponent, *truncation;
        QString relation;
        bool truncationRow;
    } cases[] = {{"1", "0", "  (square root relationship)", false},
                 {"1.5", "0.5", "", true},
                 {"0", "3", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exponent);
        test::UnloadAllForms(); // the worksheet too
        Column(2, kWlsrX);
        Column(3, kWlsrY);
        WeightedLeastSquaresDialog* d = Dialog();
        // Exponent 1 gets the square-root label. Exponents 1.5 and 0 get no label. A truncation
        // limit of 0 adds no row 13, while 0.5 and 3 do.
        Set(d, "Text2", c.exponent);
        Set(d, "Text1", c.truncation);
        // Text8 sets Xc2 while Text7 stays empty, so only row 31 is filled and row 29 stays blank.
        Set(d, "Text8", "8"); // only Xc2
        d->Command1_Click();
        ASSERT_TRUE(Results());
        EXPECT_EQ(Cell(3, 12), c.relation);
        EXPECT_EQ(Cell(1, 13), c.truncationRow ? "  Truncation of weighting at lower limit = " : "");
        if (c.truncationRow) {
            EXPECT_EQ(Number(2, 13), QString(c.truncation).toDouble());
        }
        EXPECT_EQ(Cell(1, 29), "");
        EXPECT_EQ(Cell(1, 31), "  Critical value Xc2");
    }
}

// The stops of its own, before the first figure (those the five
// regressions share: RegressionDialogsTest.cpp).
TEST_F(WeightedRegressionTest, StopsLeaveTheGridEmptyAndThePlotsHidden)
{
    const struct {
        std::vector<double> x, y;
        QStringList messages;
    } cases[] = {
        {{0, 1, 2, 3},
         {0, 1, -2, 3},
         {" Negative or zero numbers: No regression analysis \ny: column 3, row 2 holds -2, not above 0."}},
        {{0, 1, 2, 3},
         {0, 4, 4, 4},
         {"  Weighted l-s regression analysis could not be computed \ny: every value of column 3 is 4."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.messages.back().toStdString());
        test::UnloadAllForms();
        Worksheet()->ClearAll();
        Dialogs().ClearShown();
        Column(2, c.x);
        Column(3, c.y);
        WeightedLeastSquaresDialog* d = Dialog();
        d->Command1_Click();
        EXPECT_EQ(Dialogs().Messages(), c.messages);
        // Stopped before its first figure: no window, the dialog stays.
        EXPECT_FALSE(Results());
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(d->MousePointer(), 0);
        // Find is only called when IsLoaded is true, because && stops evaluating at the first
        // false. A window that never loaded counts as not shown.
        EXPECT_FALSE(Forms::IsLoaded("frmXY1s") && Forms::Find("frmXY1s")->Visible());
    }
}

TEST_F(WeightedRegressionTest, OkComputesAfresh)
{
    Column(2, kWlsrX);
    Column(3, kWlsrY);
    WeightedLeastSquaresDialog* d = Dialog();
    d->Command1_Click();
    ASSERT_TRUE(Results());
    EXPECT_EQ(Cell(3, 12), "  (proportional relationship)");
    // The main menu shows the hidden dialog again; OK runs the new options.
    d->Show();
    Set(d, "Text2", "1");
    d->Command1_Click();
    Forms::FlushDeletes();
    ASSERT_TRUE(Results());
    EXPECT_EQ(Cell(3, 12), "  (square root relationship)");
}

} // namespace
} // namespace vq
