// A listing of every point of the fullest worksheet (9,999 rows below its
// names row) in each analysis that lists them: every point is listed, the
// grid's 10000 rows hold the listing (it goes on beside itself where it
// would pass them), and the results file of the window opens again in the
// worksheet. The values expected are the ones typed (one decimal each,
// made by the formulas below), as the worksheet holds them.
#include "diffplot/DifferencePlotDialog.h"
#include "methodeval/ControlChartDialog.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "polyreg/PolynomialRegressionDialog.h"
#include "regression/DemingDialog.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "regression/PassingBablokDialog.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/WeightedLeastSquaresDialog.h"
#include "support/ResultsFileCheck.h"
#include "support/RunTest.h"
#include "windows/ResultsFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int kListingPoints = 9999;

// The number a one-decimal text stands for, as the worksheet holds it.
double OneDecimalValue(double v) { return std::stod(std::to_string(std::lround(v * 10)) + "e-1"); }

std::vector<double> ListingX()
{
    std::vector<double> x;
    for (int i = 1; i <= kListingPoints; ++i)
        x.push_back(OneDecimalValue(5.0 + (i * 37 % 900) / 10.0));
    return x;
}

std::vector<double> ListingY(const std::vector<double>& x)
{
    std::vector<double> y;
    for (size_t i = 0; i < x.size(); ++i)
        y.push_back(OneDecimalValue(x[i] * 1.02 + (static_cast<int>(i % 11) - 5) / 10.0));
    return y;
}

// Every number below each cell whose text (trimmed) is `header`, down to
// the first cell without a number.
std::vector<double> ListedValues(const VaSpread& g, const QString& header)
{
    std::vector<double> values;
    for (int row = 1; row <= g.DataRowCnt(); ++row) {
        for (int col = 1; col <= g.DataColCnt(); ++col) {
            if (g.CellText(col, row).trimmed() != header)
                continue;
            for (int r = row + 1; r <= g.DataRowCnt() && g.CellIsNumber(col, r); ++r)
                values.push_back(g.CellValue(col, r).toDouble());
        }
    }
    return values;
}

class ResultsListingTest : public RunTest {};

TEST_F(ResultsListingTest, EveryListingOfTheFullestWorksheetHoldsEveryPointAndItsFileOpensAgain)
{
    const std::vector<double> x = ListingX(), y = ListingY(x);
    std::vector<double> x2, y2, xMeans;
    for (size_t i = 0; i < x.size(); ++i) {
        x2.push_back(OneDecimalValue(x[i] + 0.2));
        y2.push_back(OneDecimalValue(y[i] + 0.2));
        // The mean of the two replicates as typed: two decimals.
        xMeans.push_back(std::stod(std::to_string(std::lround((x[i] + x2[i]) * 50)) + "e-2"));
    }
    const struct Case {
        const char* name;
        std::function<void()> run;
        const char* window;
        const char* header;
        std::vector<double> expected;
        bool ordered; // listed in the order of the worksheet's rows
        double within; // of the value: means formed in single precision
    } cases[] = {
        {"ordinary least squares",
         RunWithResidualTable<OrdinaryLeastSquaresDialog>,
         "ZelmarF1s", "x value", x, true, 0},
        {"weighted least squares",
         RunWithResidualTable<WeightedLeastSquaresDialog>,
         "ZelmarF2s", "x value", x, true, 0},
        {"Deming",
         RunWithResidualTable<DemingDialog>,
         "ZelmarF3s", "x value", x, true, 0},
        {"Passing-Bablok",
         RunWithResidualTable<PassingBablokDialog>,
         "ZelmarF5s", "x value", x, true, 0},
        {"single difference plot",
         [] {
             auto* d = ShownDialog<DifferencePlotDialog>();
             SetCheckValue(d, "Check1", 1);
             d->Command1_Click();
         },
         "frmBAs", "X", x, true, 0},
        {"polynomial regression",
         [] {
             auto* d = ShownDialog<PolynomialRegressionDialog>();
             SetCheckValue(d, "Check1", 1);
             SetCheckValue(d, "Check2", 1);
             d->cmdOK_Click();
         },
         "frmPolynReg", "X values ordered", x, false, 0},
        {"control chart",
         [] {
             Worksheet()->ClearAll();
             Column(2, {50}, "m");
             Column(3, {30}, "s");
             Column(5, ListingX(), "Values");
             auto* d = ShownDialog<ControlChartDialog>();
             SetControlText(d, "Text1", "");
             ClickButton("frmControlChartOpt", "Command1");
         },
         "frmControlChart", "Values:", x, true, 0},
        {"duplicate difference plot",
         [x2, y, y2] {
             // x1, x2, y1, y2 in columns 2 to 5.
             Numbers(3, x2);
             Numbers(4, y);
             Numbers(5, y2);
             auto* d = ShownDialog<DifferencePlotDialog>();
             SetOptionValue(d, "Option2", true);
             SetCheckValue(d, "Check1", 1);
             d->Command1_Click();
         },
         "frmBAd", "X", xMeans, true, 0},
    };
    // Each case checked whole, whatever the one before it found.
    for (const Case& c : cases) [&] {
        SCOPED_TRACE(c.name);
        ResultsWindow* w = RunOnXY(c.run, c.window, x, y);
        ASSERT_NE(w, nullptr);
        const VaSpread& g = *w->vaSpread1;
        std::vector<double> listed = ListedValues(g, QString::fromLatin1(c.header));
        std::vector<double> expected = c.expected;
        if (!c.ordered) {
            std::sort(listed.begin(), listed.end());
            std::sort(expected.begin(), expected.end());
        }
        ASSERT_EQ(listed.size(), expected.size());
        for (size_t i = 0; i < listed.size(); ++i)
            ASSERT_NEAR(listed[i], expected[i], c.within * expected[i]) << "point " << i + 1;
        EXPECT_LE(g.DataRowCnt(), 9998);
        // The first block says where the listing goes on: in the row under
        // its last entry, "(continued in column N)", N the column of the
        // block beside, under the same heading.
        const std::vector<std::pair<int, int>> heads = CellsReading(g, QString::fromLatin1(c.header));
        ASSERT_EQ(heads.size(), 2u);
        EXPECT_EQ(heads[0].second, heads[1].second);
        int end = heads[0].second + 1;
        while (g.CellIsNumber(heads[0].first, end))
            ++end;
        EXPECT_EQ(g.CellText(1, end).trimmed(), QStringLiteral("(continued in column %1)").arg(heads[1].first));
        EXPECT_LE(end, 9998);
        ExpectResultsFileReopens(g);
    }();
}

// Results typed or pasted down to the grid's last rows: a results file
// adds two rows of markers below them, and the worksheet that opens it has
// 10000 rows. A file that could not open again is not written.
TEST(ResultsFileRows, AFileThatWouldNotOpenAgainIsNotWritten)
{
    const struct {
        int lastRow;
        bool written;
    } cases[] = {{9997, true}, {9998, true}, {9999, false}, {10000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastRow);
        VaSpread results;
        results.SetCellText(1, 2, "  Results of a run");
        results.SetCellText(2, c.lastRow, "4.25");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("r.vqr");
        QString error;
        EXPECT_EQ(SaveResultsFile(results, path, &error), c.written);
        EXPECT_EQ(QFileInfo::exists(path), c.written);
        if (c.written) {
            VaSpread worksheet;
            EXPECT_TRUE(worksheet.GridLoadFile(path, nullptr, &error)) << error.toStdString();
            continue;
        }
        EXPECT_EQ(error, path + QStringLiteral(" was not written: the results reach row %1, and the two rows a results "
                                               "file adds below them lie beyond the worksheet's 10000 rows, so that "
                                               "the file would not open again.")
                                    .arg(c.lastRow));
    }
}

} // namespace
} // namespace vq::test
