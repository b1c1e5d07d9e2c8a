// The printed results of the difference plots: a list of the data that
// runs on over further pages repeats its column headings at the top of
// every page it continues on, read back from the PDF with pdftotext
// (poppler-utils). The data are made up; the headings are the results
// window's own.
#include "diffplot/DifferencePlotTestSupport.h"

#include "platform/print/PrintTarget.h"
#include "platform/print/PrintTestPdf.h"
#include "windows/ResultsMenus.h"
#include "windows/ResultsWindow.h"

#include <QFile>
#include <QRegularExpression>

namespace vq {
namespace {

using test::Dialogs;
using DifferencePlotTest = test::DifferencePlotTest;

// The print target restored however the test ends.
struct PrintToPdf {
    explicit PrintToPdf(const QString& pdf) { SetPrintToFile(pdf); }
    ~PrintToPdf() { SetPrintToFile(QString()); }
};

TEST_F(DifferencePlotTest, AListOfTheDataOnFurtherPagesRepeatsItsColumnHeadings)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "poppler-utils missing";
    // 150 pairs: the list runs over three pages and more.
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < 150; ++i) {
        x.push_back(10 + i * 0.5);
        y.push_back(10.25 + i * 0.5 + (i % 7) * 0.125);
    }
    Numbers(2, x);
    Numbers(3, y);
    DifferencePlotDialog* d = Dialog();
    // With the list of the data.
    SetCheckValue(d, "Check1", 1);
    d->Command1_Click();
    ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("; ").toStdString();
    ResultsWindow* results = Results("frmBAs");
    ASSERT_NE(results, nullptr);
    // The headings of the list, in the grid.
    int headingRow = 0;
    for (int r = 1; r <= results->vaSpread1->DataRowCnt() && headingRow == 0; ++r)
        if (Cell("frmBAs", 1, r) == "X" && Cell("frmBAs", 3, r) == "Y-X")
            headingRow = r;
    ASSERT_GT(headingRow, 0);
    const QStringList headings{Cell("frmBAs", 1, headingRow), Cell("frmBAs", 2, headingRow),
                               Cell("frmBAs", 3, headingRow), Cell("frmBAs", 4, headingRow)};

    const QString pdf = test::TempDir() + "/ba-single.pdf";
    QFile::remove(pdf);
    PrintToPdf target(pdf);
    ResultsMenuCommand(*results, "mnuDif_1");
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("; ").toStdString();
    const QStringList pages = test::PdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 3);
    // The heading line: the four headings in their order on one line.
    const QRegularExpression headingLine(
        QStringLiteral(R"(^\s*%1\s+%2\s+%3\s+%4\s*$)")
            .arg(QRegularExpression::escape(headings[0]), QRegularExpression::escape(headings[1]),
                 QRegularExpression::escape(headings[2]), QRegularExpression::escape(headings[3])),
        QRegularExpression::MultilineOption);
    // A line of the list: four figures.
    static const QRegularExpression listLine(R"(^\s*-?\d+\.\d+\s+-?\d+\.\d+\s+-?\d+\.\d+\s+-?\d+\.\d+\s*$)",
                                             QRegularExpression::MultilineOption);
    int listPages = 0;
    int continued = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const auto list = listLine.match(pages[i]);
        if (!list.hasMatch())
            continue;
        ++listPages;
        // The headings stand above the page's first line of the list.
        const auto heading = headingLine.match(pages[i]);
        EXPECT_TRUE(heading.hasMatch() && heading.capturedStart() < list.capturedStart())
            << "page " << i + 1 << ":\n" << pages[i].toStdString();
        continued += listPages > 1;
    }
    EXPECT_GE(continued, 2) << "the list does not run on over two further pages";
    // The figures are all there, once each: the last pair's x among them.
    EXPECT_EQ(pages.join('\n').count(QRegularExpression(R"(^\s*84\.5000\s)", QRegularExpression::MultilineOption)), 1);
}

} // namespace
} // namespace vq
