// Values of the data listed in a results window show as typed, at any
// decimals, also where the analysis holds them in single precision: a
// creatinine typed 125.91 lists as 125.910000 at 6 decimals (its single is
// 125.910003662...), a ferritin of 1954.94 as 1954.9400 at 4 (1954.939941...),
// a platelet count of 378000000000 as typed (its single is 378000015360),
// 405217.64 as typed where its single's shortest text is 405217.62.
// The texts expected are the values typed, written out at the decimals by
// hand.
#include "app/AppState.h"
#include "diffplot/DifferencePlotDialog.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "refint/ReferenceIntervalDialog.h"
#include "regression/DemingDialog.h"
#include "regression/WeightedDemingDialog.h"
#include "support/RunTest.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace vq::test {
namespace {

// The texts of the cells below each cell whose text (trimmed) is `header`,
// down to the first empty one.
QStringList ListedTexts(const VaSpread& g, const QString& header)
{
    QStringList texts;
    for (int row = 1; row <= g.DataRowCnt(); ++row) {
        for (int col = 1; col <= g.DataColCnt(); ++col) {
            if (g.CellText(col, row).trimmed() != header)
                continue;
            for (int r = row + 1; r <= g.DataRowCnt() && !g.CellText(col, r).isEmpty(); ++r)
                texts << g.CellText(col, r);
        }
    }
    return texts;
}

class ListedAsTypedTest : public RunTest {};

// Two methods' results of the same samples: creatinine (umol/L) with two
// decimals at 6 decimals, ferritin at the default 4, platelets (per L)
// whole at 2.
struct TypedDataSet {
    const char* name;
    const char* decimals;
    std::vector<double> x, y;
    QStringList xTexts, yTexts;
};

const std::vector<TypedDataSet>& TypedDataSets()
{
    static const std::vector<TypedDataSet> sets = {
        {"creatinine",
         "6",
         {125.91, 98.67, 77.77, 140.21, 66.61, 512.38, 45.33, 233.19},
         {122.12, 99.12, 78.02, 141.09, 66.18, 515.63, 44.87, 230.31},
         {"125.910000", "98.670000", "77.770000", "140.210000", "66.610000", "512.380000", "45.330000",
          "233.190000"},
         {"122.120000", "99.120000", "78.020000", "141.090000", "66.180000", "515.630000", "44.870000",
          "230.310000"}},
        {"ferritin",
         "4",
         {1954.94, 412.37, 88.21, 1502.66, 23.18, 731.09, 265.45},
         {1950.31, 418.02, 90.14, 1497.93, 22.87, 725.61, 270.08},
         {"1954.9400", "412.3700", "88.2100", "1502.6600", "23.1800", "731.0900", "265.4500"},
         {"1950.3100", "418.0200", "90.1400", "1497.9300", "22.8700", "725.6100", "270.0800"}},
        // Results of more digits than single precision keeps: 405217.64
        // and 405217.63 are both 405217.625 there, whose shortest text is
        // 405217.62.
        {"eight digits",
         "2",
         {405217.64, 147125.63, 161320.05, 34094.82, 19619.52, 9946.91, 5993.61},
         {405217.63, 147125.71, 161319.95, 34094.88, 19619.47, 9946.95, 5993.58},
         {"405217.64", "147125.63", "161320.05", "34094.82", "19619.52", "9946.91", "5993.61"},
         {"405217.63", "147125.71", "161319.95", "34094.88", "19619.47", "9946.95", "5993.58"}},
        {"platelets",
         "2",
         {378000000000, 251000000000, 199000000000, 412000000000, 305000000000, 287000000000},
         {371000000000, 256000000000, 203000000000, 405000000000, 311000000000, 280000000000},
         {"378000000000.00", "251000000000.00", "199000000000.00", "412000000000.00", "305000000000.00",
          "287000000000.00"},
         {"371000000000.00", "256000000000.00", "203000000000.00", "405000000000.00", "311000000000.00",
          "280000000000.00"}},
    };
    return sets;
}

TEST_F(ListedAsTypedTest, EachListingOfTheDataShowsTheValuesTyped)
{
    const struct Case {
        const char* name;
        std::function<void(const TypedDataSet&)> run;
        const char* window;
        const char* xHeader;
        const char* yHeader;
    } cases[] = {
        {"Deming", [](const TypedDataSet&) { RunWithResidualTable<DemingDialog>(); }, "ZelmarF3s", "x value", "y value"},
        {"weighted Deming", [](const TypedDataSet&) { RunWithResidualTable<WeightedDemingDialog>(); }, "ZelmarF4s", "x value", "y value"},
        {"duplicate difference plot, the replicates alike",
         [](const TypedDataSet& set) {
             // x1, x2, y1, y2 in columns 2 to 5.
             Numbers(3, set.x);
             Numbers(4, set.y);
             Numbers(5, set.y);
             auto* d = ShownDialog<DifferencePlotDialog>();
             SetOptionValue(d, "Option2", true);
             SetCheckValue(d, "Check1", 1);
             d->Command1_Click();
         },
         "frmBAd", "X", "Y"},
    };
    for (const TypedDataSet& set : TypedDataSets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(set.name) + ", " + c.name);
            UnloadAllForms();
            Worksheet()->ClearAll();
            State().decimalsText = set.decimals;
            Numbers(2, set.x);
            Numbers(3, set.y);
            c.run(set);
            ASSERT_NE(Results(c.window), nullptr) << Messages().toStdString();
            const VaSpread& g = *Results(c.window)->vaSpread1;
            EXPECT_EQ(ListedTexts(g, c.xHeader).join(' ').toStdString(), set.xTexts.join(' ').toStdString());
            EXPECT_EQ(ListedTexts(g, c.yHeader).join(' ').toStdString(), set.yTexts.join(' ').toStdString());
        }
    }
}

// A reference interval's total range and its outliers are values of the
// data: 21 creatinine results, one of them far above the others.
TEST_F(ListedAsTypedTest, AReferenceIntervalsRangeAndOutliersShowTheValuesTyped)
{
    State().decimalsText = "6";
    Numbers(2, {125.91, 124.94, 122.12, 128.67, 125.33, 123.07, 127.77, 126.38, 129.99, 126.61, 124.21, 123.33,
                125.11, 126.77, 124.48, 127.02, 125.56, 123.98, 126.01, 124.66, 1954.94});
    auto* d = ShownDialog<ReferenceIntervalDialog>();
    SetControlText(d, "Text1", "2");
    SetOptionValue(d, ReferenceIntervalDialog::kDirectOption, true);
    ClickButton(ReferenceIntervalDialog::kWindowName);
    EXPECT_EQ(Cell("frmRefDisplay", 1, 10), "  Total range: ");
    EXPECT_EQ(Cell("frmRefDisplay", 2, 10), "122.120000");
    EXPECT_EQ(Cell("frmRefDisplay", 3, 10), "1954.940000");
    EXPECT_EQ(Cell("frmRefDisplay", 1, 25), "  Outliers: ");
    EXPECT_EQ(Cell("frmRefDisplay", 1, 26), "1954.940000");
}

// The nonparametric reference interval lists values of the data (the
// range, the confidence limits, order statistics) and values between two
// (the median, the percentiles) of the values typed, where single
// precision holds them otherwise. The figures expected are worked by hand
// from the values typed and the rank rules (rank 0.025 N + 0.5, 0.975 N +
// 0.5; median at (N + 1) / 2; the 90% confidence limits of N = 120 at the
// ranks 1, 7, 114 and 120 of the rank table).
TEST_F(ListedAsTypedTest, ANonparametricReferenceIntervalListsTheValuesTyped)
{
    // 40 results with two decimals about 400,000 (398765.43 is 398765.4375
    // in single precision, 455555.57 is 455555.5625), at 4 decimals.
    const std::vector<double> fortyResults = {
        398765.43, 400652.57, 400783.05, 401273.48, 402056.59, 402162.70, 402419.71, 402493.55, 402610.30, 402748.74,
        402919.19, 403829.43, 403901.57, 405238.20, 405865.30, 406225.74, 407184.30, 407958.74, 408309.91, 409075.84,
        409338.43, 410335.59, 411016.94, 411530.14, 412262.67, 413085.09, 413726.44, 414165.64, 414597.18, 415299.44,
        415998.06, 417001.68, 417173.29, 417556.94, 417638.81, 417680.02, 418118.38, 418712.75, 418796.91, 455555.57};
    // 120 odd whole numbers 33554401, 33554403, ... 33554639 (single
    // precision holds only even numbers there), at 0 decimals.
    std::vector<double> oddWhole;
    for (int k = 0; k < 120; ++k)
        oddWhole.push_back(33554401.0 + 2 * k);
    const struct Case {
        const char* name;
        const char* decimals;
        std::vector<double> values;
        std::vector<std::pair<std::pair<int, int>, const char*>> cells;
    } cases[] = {
        {"40 results about 400,000",
         "4",
         fortyResults,
         {{{2, 10}, "398765.4300"},
          {{3, 10}, "455555.5700"},
          {{2, 11}, "409207.1350"},
          {{2, 13}, "399709.0000"},
          {{2, 15}, "437176.2400"}}},
        {"120 odd whole numbers above 2^25",
         "0",
         oddWhole,
         {{{2, 10}, "33554401"},
          {{3, 10}, "33554639"},
          {{2, 11}, "33554520"},
          {{2, 13}, "33554406"},
          {{2, 14}, "33554401"},
          {{3, 14}, "33554413"},
          {{2, 15}, "33554634"},
          {{2, 16}, "33554627"},
          {{3, 16}, "33554639"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnloadAllForms();
        Worksheet()->ClearAll();
        State().decimalsText = c.decimals;
        Numbers(2, c.values);
        auto* d = ShownDialog<ReferenceIntervalDialog>();
        SetControlText(d, ReferenceIntervalDialog::kColumnBox, "2");
        SetOptionValue(d, ReferenceIntervalDialog::kNonparametricOption, true);
        ClickButton(ReferenceIntervalDialog::kWindowName);
        ASSERT_NE(Results("frmRefDisplay"), nullptr) << Messages().toStdString();
        for (const auto& [cell, text] : c.cells)
            EXPECT_EQ(Cell("frmRefDisplay", cell.first, cell.second).toStdString(), std::string(text))
                << "row " << cell.second << " col " << cell.first;
    }
}

} // namespace
} // namespace vq::test
