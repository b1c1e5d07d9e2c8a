// The print of a listing that goes on beside itself (9,999 points: the
// grid's rows take about 9,967 of them, the rest stand in a block beside the
// first): every printed line that begins with a sample's x value holds
// only that sample's figures. The x values are all different, so that an x
// names its sample; the figures of each sample are read from the results
// grid, and the printed lines from the PDF with pdftotext.
#include "platform/grid/VaSpread.h"
#include "platform/print/GridPrint.h"
#include "platform/print/PrintTarget.h"
#include "platform/print/PrintTestPdf.h"
#include "polyreg/PolynomialRegressionDialog.h"
#include "regression/DemingDialog.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "regression/PassingBablokDialog.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/WeightedLeastSquaresDialog.h"
#include "support/RunTest.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace vq::test {
namespace {

constexpr int kPoints = 9999;

class ListingPrintTest : public RunTest {};

// Whether a printed word reads as a figure of the listing.
bool IsFigure(const QString& word)
{
    static const QRegularExpression figure(QStringLiteral(R"(^-?\d+(\.\d+)?(E[-+]\d+)?$)"));
    return figure.match(word).hasMatch();
}

TEST_F(ListingPrintTest, NoPrintedLinePutsOneSamplesFigureBesideAnothersX)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    // x: 5.01, 5.02, ... (each different); y near 1.02 x.
    std::vector<double> x, y;
    for (int i = 1; i <= kPoints; ++i) {
        x.push_back(5 + i / 100.0);
        y.push_back(x.back() * 1.02 + (i % 7 - 3) / 10.0);
    }
    const struct Case {
        const char* name;
        std::function<void()> run;
        const char* window;
        const char* xHeader;
        int width; // columns an entry takes
    } cases[] = {
        {"ordinary least squares", RunWithResidualTable<OrdinaryLeastSquaresDialog>, "ZelmarF1s", "x value", 5},
        {"weighted least squares", RunWithResidualTable<WeightedLeastSquaresDialog>, "ZelmarF2s", "x value", 5},
        {"Deming", RunWithResidualTable<DemingDialog>, "ZelmarF3s", "x value", 5},
        {"weighted Deming", RunWithResidualTable<WeightedDemingDialog>, "ZelmarF4s", "x value", 5},
        {"Passing-Bablok", RunWithResidualTable<PassingBablokDialog>, "ZelmarF5s", "x value", 5},
        {"polynomial regression",
         [] {
             auto* d = ShownDialog<PolynomialRegressionDialog>();
             SetCheckValue(d, "Check1", 1);
             SetCheckValue(d, "Check2", 1);
             d->cmdOK_Click();
         },
         "frmPolynReg", "X values ordered", 7},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("listing.pdf");
    for (const Case& c : cases) [&] {
        SCOPED_TRACE(c.name);
        ResultsWindow* w = RunOnXY(c.run, c.window, x, y);
        ASSERT_NE(w, nullptr);
        VaSpread& g = *w->vaSpread1;
        // The headings of the two blocks.
        const std::vector<std::pair<int, int>> heads = CellsReading(g, QString::fromLatin1(c.xHeader));
        ASSERT_EQ(heads.size(), 2u);
        // The first block's middle rows left out, so that the print takes a
        // few pages, not two hundred: its first and last 40 entries stay
        // beside the block beside.
        const int top = heads[0].second;
        g.ClearRange(heads[0].first, top + 41, heads[0].first + c.width - 1, g.DataRowCnt() - 41, false);
        // Each sample's figures as the grid shows them, by its x.
        QHash<QString, QSet<QString>> figuresOf;
        for (const auto& [col, row] : heads) {
            for (int r = row + 1; r <= g.DataRowCnt(); ++r) {
                if (!g.CellIsNumber(col, r))
                    continue;
                QSet<QString>& figures = figuresOf[g.CellText(col, r).trimmed()];
                for (int k = 0; k < c.width; ++k)
                    figures.insert(g.CellText(col + k, r).trimmed());
            }
        }
        ASSERT_GT(figuresOf.size(), 100);
        SetPrintToFile(pdf);
        QFile::remove(pdf);
        const PrintStatus printed = PrintSheet(g);
        SetPrintToFile(QString());
        ASSERT_EQ(printed, PrintStatus::Printed);
        const QStringList pages = PdfPageTexts(pdf);
        ASSERT_FALSE(pages.isEmpty());
        int lines = 0, faults = 0;
        QString first;
        for (int p = 0; p < pages.size(); ++p) {
            for (const QString& line : pages[p].split(QLatin1Char('\n'))) {
                const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (words.size() < 2 || !figuresOf.contains(words.front()))
                    continue;
                ++lines;
                const QSet<QString>& own = figuresOf[words.front()];
                for (const QString& word : words.mid(1)) {
                    if (IsFigure(word) && !own.contains(word)) {
                        if (faults++ == 0)
                            first = QStringLiteral("page %1: \"%2\"").arg(p + 1).arg(line.simplified());
                        break;
                    }
                }
            }
        }
        // Every sample's line is on paper at least once.
        EXPECT_GE(lines, figuresOf.size());
        EXPECT_EQ(faults, 0) << "first: " << first.toStdString();
    }();
}

} // namespace
} // namespace vq::test
