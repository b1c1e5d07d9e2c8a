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

// 150 pairs: the list of the data runs over three pages and more.
void ListOf150Pairs()
{
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < 150; ++i) {
        x.push_back(10 + i * 0.5);
        y.push_back(10.25 + i * 0.5 + (i % 7) * 0.125);
    }
    test::RunTest::Numbers(2, x);
    test::RunTest::Numbers(3, y);
}

// Prints the results of the run and finds on every page that holds lines of
// the list (a line of figures, one under each heading) the list's headings
// above its first line; the list runs on over two further pages at least,
// each figure printed once.
void ExpectTheHeadingsOnEveryPageOfTheList(const QString& pdfName)
{
    ResultsWindow* results = test::RunTest::Results("frmBAs");
    ASSERT_NE(results, nullptr);
    // The headings of the list, in the grid.
    int headingRow = 0;
    for (int r = 1; r <= results->vaSpread1->DataRowCnt() && headingRow == 0; ++r)
        if (test::RunTest::Cell("frmBAs", 1, r) == "X" && test::RunTest::Cell("frmBAs", 3, r) == "Y-X")
            headingRow = r;
    ASSERT_GT(headingRow, 0);
    QStringList headings;
    for (int c = 1; !test::RunTest::Cell("frmBAs", c, headingRow).isEmpty(); ++c)
        headings << QRegularExpression::escape(test::RunTest::Cell("frmBAs", c, headingRow));

    const QString pdf = test::TempDir() + "/" + pdfName;
    QFile::remove(pdf);
    PrintToPdf target(pdf);
    ResultsMenuCommand(*results, "mnuDif_1");
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("; ").toStdString();
    const QStringList pages = test::PdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 3);
    // The heading line: the headings in their order on one line.
    const QRegularExpression headingLine(QStringLiteral(R"(^\s*%1\s*$)").arg(headings.join(R"(\s+)")),
                                         QRegularExpression::MultilineOption);
    // A line of the list: a figure under each heading.
    QStringList figures;
    for (int i = 0; i < headings.size(); ++i)
        figures << QStringLiteral(R"(-?\d+\.\d+)");
    const QRegularExpression listLine(QStringLiteral(R"(^\s*%1\s*$)").arg(figures.join(R"(\s+)")),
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

TEST_F(DifferencePlotTest, AListOfTheDataOnFurtherPagesRepeatsItsColumnHeadings)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "poppler-utils missing";
    ListOf150Pairs();
    DifferencePlotDialog* d = Dialog();
    // With the list of the data.
    SetCheckValue(d, "Check1", 1);
    d->Command1_Click();
    ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("; ").toStdString();
    ExpectTheHeadingsOnEveryPageOfTheList("ba-single.pdf");
}

// With acceptance limits given, an empty row stands between the list's
// headings and its first figures: the headings go on every page all the
// same, in either scale.
TEST_F(DifferencePlotTest, AListUnderAcceptanceLimitsRepeatsItsHeadingsToo)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "poppler-utils missing";
    const struct {
        const char* limits; // the option in the acceptance-limits dialog
        std::vector<std::pair<const char*, const char*>> boxes;
        bool percent; // differences in percent
    } cases[] = {
        {"Option1", {{"Text1", "25"}}, true},
        {"Option3", {{"Text3", "50"}, {"Text4", "2"}, {"Text5", "10"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.limits) + (c.percent ? " percent" : " fraction"));
        test::UnloadAllForms();
        Dialogs().ClearShown();
        ListOf150Pairs();
        DifferencePlotDialog* d = Dialog();
        SetCheckValue(d, "Check1", 1);
        if (c.percent)
            SetOptionValue(d, "Option4", true);
        SetOptionValue(Suppl(), c.limits, true);
        for (const auto& [box, text] : c.boxes)
            SetControlText(Suppl(), box, text);
        d->Command1_Click();
        ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("; ").toStdString();
        ExpectTheHeadingsOnEveryPageOfTheList(QStringLiteral("ba-limits-%1.pdf").arg(c.limits));
    }
}

} // namespace
} // namespace vq
