// Printing the worksheet (File > Print and the toolbar's Print) and any
// grid through the print engine, read back from the PDF with poppler-utils.
#include "app/MainCommands.h"
#include "platform/print/GridPrint.h"
#include "platform/print/PrintTarget.h"
#include "platform/print/PrintTestPdf.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QRegularExpression>

namespace vq {
namespace {

class PrintWorksheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::Dialogs().ClearQueue();
        test::Dialogs().ClearShown();
        pdf_ = test::TempDir() + "/worksheet.pdf";
        SetPrintToFile(pdf_);
    }
    void TearDown() override
    {
        SetPrintToFile(QString());
        if (VaSpread* ws = Worksheet())
            ws->ClearAll();
    }
    // Names in row 1 and 129 rows of numbers: three pages on Letter or A4.
    static VaSpread& FilledWorksheet()
    {
        VaSpread& ws = *Worksheet();
        ws.ClearAll();
        ws.SetCellText(1, 1, "Glucose");
        ws.SetCellText(2, 1, "Lactate");
        ws.SetCol(1);
        ws.SetRow(1);
        ws.SetFontBold(true);
        for (int r = 2; r <= 130; ++r) {
            ws.SetCellValue(1, r, 4.0 + r * 0.01);
            ws.SetCellValue(2, r, 1000 + r);
        }
        return ws;
    }
    QString pdf_;
};

TEST_F(PrintWorksheetTest, FilePrintNumbersThePagesInHeaderAndFooter)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    VaSpread& ws = FilledWorksheet();
    mnuFilePrint_Click();
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());

    // The settings stay on the grid.
    const GridPrintSettings& s = ws.PrintSettings();
    EXPECT_EQ(s.header, "/cVorqel - Data/rPage #/p/n");
    EXPECT_EQ(s.footer, "/cVorqel/rPage #/p/n");
    EXPECT_EQ(s.abortMsg, "Printing - Click Cancel to quit");
    EXPECT_EQ(s.jobName, "Vorqel");
    EXPECT_TRUE(s.border && s.grid && s.color && s.flag);
    EXPECT_FALSE(s.colHeaders || s.rowHeaders || s.shadows);
    EXPECT_EQ(s.marginTop, 1440);
    EXPECT_EQ(s.marginBottom, 1440);
    EXPECT_EQ(s.marginLeft, 720);
    EXPECT_EQ(s.marginRight, 720);

    ASSERT_EQ(test::PdfPages(pdf_), 3);
    const QStringList pages = test::PdfPageTexts(pdf_);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains("Vorqel - Data")) << i;
        EXPECT_EQ(pages[i].count(QString("Page #%1").arg(i + 1)), 2) << pages[i].toStdString();
    }
    EXPECT_TRUE(pages[0].contains("Glucose"));
    EXPECT_TRUE(pages[0].contains("1002"));
    EXPECT_TRUE(pages[0].contains("4.02"));
    EXPECT_TRUE(pages[2].contains("1130"));
    EXPECT_TRUE(pages[2].contains("5.3"));

    // The toolbar's Print prints again with the same settings.
    QFile::remove(pdf_);
    PrintWorksheetNow();
    ASSERT_EQ(test::PdfPages(pdf_), 3);
    EXPECT_TRUE(test::PdfPageTexts(pdf_).value(2).contains("Page #3"));
}

TEST_F(PrintWorksheetTest, CopiesAndCancel)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    FilledWorksheet();
    test::Dialogs().Queue("2");
    mnuFilePrint_Click();
    EXPECT_EQ(test::PdfPages(pdf_), 6); // two copies of three pages

    test::Dialogs().Queue("Cancel");
    mnuFilePrint_Click();
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_TRUE(test::Dialogs().Messages().isEmpty());
}

TEST_F(PrintWorksheetTest, WideGridPrintsAcrossTheColumns)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    VaSpread grid;
    for (int c = 1; c <= 24; ++c) {
        grid.SetColWidth(c, 14);
        for (int r = 1; r <= 5; ++r)
            grid.SetCellText(c, r, QString("C%1R%2").arg(c).arg(r));
    }
    grid.PrintSettings() = TitledPrintSettings("Results");
    ASSERT_EQ(PrintSheet(grid), PrintStatus::Printed);
    const QStringList pages = test::PdfPageTexts(pdf_);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.first().contains("C1R1"));
    EXPECT_FALSE(pages.first().contains("C24R1"));
    EXPECT_TRUE(pages.last().contains("C24R5"));
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QString("Page #%1").arg(i + 1)));
}

} // namespace
} // namespace vq
