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
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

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
    // Prints the worksheet of one cell written in `written` lines under
    // "Comment", with "below" in the row under it.
    static void PrintWrittenCell(const QStringList& written)
    {
        VaSpread& ws = *Worksheet();
        ws.ClearAll();
        ws.SetCellText(1, 1, "Comment");
        ws.SetCellText(1, 2, written.join(QLatin1Char('\n')));
        ws.SetCellText(1, 3, "below");
        mnuFilePrint_Click();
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

TEST_F(PrintWorksheetTest, ANumberPrintsWholeOnOneLineShrunkToItsColumnOrAsHashes)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // Pasted values (texts the analyses read as numbers) and stored numbers
    // in columns of the default width; a few wider than their column, as
    // the screen shows them "###".
    VaSpread& ws = *Worksheet();
    ws.ClearAll();
    ws.SetCellText(1, 1, "Sample");
    ws.SetCellText(2, 1, "Glucose");
    ws.SetCellText(3, 1, "Wide");
    for (int r = 2; r <= 40; ++r) {
        ws.SetCellText(1, r, QString("S%1").arg(r, 3, 10, QChar('0')));
        ws.SetCellText(2, r, QString::number(4.0 + r * 0.0125, 'f', 4));
        ws.SetCellValue(3, r, 1000.5 + r);
    }
    const QStringList tooWide{"123456789.123", "-0.000123456789", "98765432.125"};
    ws.SetCellText(3, 5, tooWide[0]);
    ws.SetCellText(2, 7, tooWide[1]);
    ws.SetCellValue(3, 9, 98765432.125);
    // Too wide even at the least size it may shrink to.
    const QString tooLong = "1234567890123456789012345678";
    ws.SetCellText(2, 11, tooLong);
    for (const auto& [c, r] : {std::pair{3, 5}, std::pair{2, 7}, std::pair{3, 9}, std::pair{2, 11}})
        ASSERT_TRUE(ws.CellShowsNumber(c, r)) << c << " " << r;
    ASSERT_EQ(ws.CellText(3, 9), tooWide[2]);

    mnuFilePrint_Click();
    ASSERT_TRUE(test::Dialogs().Messages().isEmpty());
    const test::PdfWords words = test::PdfWordBoxes(pdf_);
    ASSERT_FALSE(words.words.empty());
    QStringList printed;
    for (const test::PdfWord& w : words.words)
        printed << w.text;
    // Every number the sheet shows prints whole as one word; nothing of the
    // one too long for its column but hashes.
    QStringList faults;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 2; r <= 40; ++r) {
            const QString text = ws.CellText(c, r);
            if (!ws.CellShowsNumber(c, r) || text == tooLong)
                continue;
            if (!printed.contains(text))
                faults << QString("(%1, %2) %3 not whole on one line").arg(c).arg(r).arg(text);
        }
    }
    static const QRegularExpression numberLike(R"(^[-+.]*[0-9][-+.0-9]*$)");
    for (const QString& w : printed) {
        if (numberLike.match(w).hasMatch() && ws.CellText(1, 1) != w) {
            bool whole = false;
            for (int c = 1; c <= 3 && !whole; ++c)
                for (int r = 2; r <= 40 && !whole; ++r)
                    whole = ws.CellText(c, r) == w && w != tooLong;
            if (!whole)
                faults << "a piece of a number: " + w;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    static const QRegularExpression hashes(R"(^#+$)");
    EXPECT_EQ(printed.filter(hashes).size(), 1) << printed.join(' ').toStdString();
    // The names row and the labels print as they stand.
    EXPECT_TRUE(printed.contains("Glucose"));
    EXPECT_TRUE(printed.contains("S040"));
}

// Texts in a worksheet column of the default width (or the width given),
// each wider than its column: a text that reads as a figure (blanks
// between its groups of digits, a sign or comparison before it, a unit
// after it, parentheses round it) prints on one line, whole, shrunk or cut
// with a mark, never in two pieces; a text that holds a figure after a word
// wraps before the figure, which stays whole on one line with its power of
// ten (and its unit, where they fit together even in small print), whatever
// the word ends in (a sign or a digit: "K+", "T4 >=", "25(OH)D3"); a text
// of words, names holding a digit among them, wraps at its blanks and
// hyphens, or anywhere within a word wider than the column, and prints
// whole; a list of results apart by blanks, and a figure grouped in
// thousands by blanks too wide for one line even in small print, wrap at
// those blanks, every result on paper; each line a text was written in
// (Alt+Enter) begins a line, in a row tall enough for all of them: no
// printed line runs into the next, nor into the row below. The widths of
// the lines named come from the face's own widths (list_line_widths.py).
TEST_F(PrintWorksheetTest, FigureTextsPrintOnOneLineAndWordsWrap)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const struct {
        const char16_t* text;
        // The lines it prints, blanks left out, each whole or cut with the
        // mark; none: it wraps over lines of its own choosing, whole.
        std::vector<const char16_t*> lines;
        // The column's width in characters (0: the default).
        double width = 0;
        // Where no lines are named: the lines end only at the text's blanks,
        // each word of it whole on one of them.
        bool atBlanks = false;
    } cases[] = {
        {u"1 234 567,89", {u"1234567,89"}},
        {u"12 345.678", {u"12345.678"}},
        {u"-1 234.5678", {u"-1234.5678"}},
        {u"\u22121 234.5678", {u"\u22121234.5678"}},
        {u"1\u00A0234\u00A0567,891", {u"1234567,891"}},
        {u"12\u202F345\u202F678.5", {u"12345678.5"}},
        {u"+ 12.345678", {u"+12.345678"}},
        {u"< 0.005125", {u"<0.005125"}},
        {u"12.345678 mg", {u"12.345678mg"}},
        // Too wide with its unit even in small print: the unit on the next
        // line, where a line break shows it.
        {u"1234.5678 mmol/L", {u"1234.5678", u"mmol/L"}},
        {u"(1234.5678)", {u"(1234.5678)"}},
        {u"(12 345 678.25)", {u"(12345678.25)"}},
        {u"12.34\u00B10.5678", {u"12.34\u00B10.5678"}},
        {u"0.25-0.75125%", {u"0.25-0.75125%"}},
        // A figure after a word: the word, then the figure.
        {u"pH 7.4012345", {u"pH", u"7.4012345"}},
        {u"2024-01-05T12:30", {u"2024-01-05T12:30"}},
        {u"2.5 x 10^-3", {u"2.5x10^-3"}},
        {u"WBC 7.5 \u00D7 10^9/L", {u"WBC", u"7.5\u00D710^9/L"}},
        {u"Caf\u00E9 1 234,5 mg", {u"Caf\u00E9", u"1234,5mg"}},
        {u"Na 1\u202F234.5 mmol/L", {u"Na", u"1234.5mmol/L"}},
        {u"HbA1c 48 mmol/mol", {u"HbA1c", u"48mmol/mol"}},
        {u"CA 15-3 kU/L", {u"CA", u"15-3kU/L"}},
        {u"QC 1.5E+05 U/L", {u"QC", u"1.5E+05U/L"}},
        {u"LOD 2.5 \u00D7 10^3 U/mL", {u"LOD", u"2.5\u00D710^3U/mL"}},
        // Too wide with its unit even in small print: the unit on the next
        // line, the figure and its power of ten whole.
        {u"Result 4.1 \u00D7 10\u207B\u00B3 mmol/L", {u"Result", u"4.1\u00D710\u207B\u00B3", u"mmol/L"}},
        // Grouped in thousands by blanks, too long for one line even in
        // small print: wrapped at its blanks, each group whole, nothing cut.
        {u"123 456 789 012 345 678 901.5", {u"123456", u"789012", u"345678", u"901.5"}},
        // The same with no-break blanks between the groups: wrapped there
        // too, rather than cut.
        {u"123\u202F456\u202F789\u202F012\u202F345\u202F678\u202F901.5", {u"123456", u"789012", u"345678", u"901.5"}},
        {u"250\u00A0262\u00A0248\u00A0255\u00A0251\u00A0249\u00A0260\u00A0258",
         {u"250262", u"248255", u"251249", u"260258"}},
        {u"250\u00A0262\u00A0248\u00A0255\u00A0251\u00A0249\u00A0260\u00A0258",
         {u"250", u"262", u"248", u"255", u"251", u"249", u"260", u"258"},
         5},
        // Results joined by slashes, too long for one line even in small
        // print: wrapped after the slashes, every result on paper.
        {u"5.1/5.3/5.2/5.4/5.0/5.2/5.1/5.6", {}},
        {u"5.1/5.3/5.2/5.4/5.0/5.2/5.1/5.6", {}, 5},
        {u"Repeats 5.1/5.3/5.2/5.4/5.0/5.2/5.1/5.6 mmol/L", {}, 12},
        // A range written with blanks round its dash: the dash stays with
        // the range's first end ("- 5.1" on a line of its own reads as a
        // value below 0).
        {u"Ref 3.5 - 5.1 mmol/L", {u"Ref3.5-", u"5.1mmol/L"}},
        // Where the wrap would otherwise begin a line with the dash ("0.5"
        // over "- 1.2"); an en dash between blanks likewise ("– 4.2").
        {u"Normal 0.5 - 1.2 mg/dL here", {u"Norm", u"al", u"0.5-", u"1.2", u"mg/dL", u"here"}, 5},
        {u"TSH 0.27 \u2013 4.2 mU/L", {u"TSH", u"0.27\u2013", u"4.2", u"mU/", u"L"}, 4},
        // A figure with its power of ten too wide for the column even in
        // small print: the power on the next line, never the figure cut.
        {u"Plt 262 249 x10^9/L", {u"Plt", u"262", u"249", u"x10^9/L"}, 4},
        {u"lipaemic and haemolysed sample", {}},
        // Names holding a digit are no figures: wrapped whole.
        {u"Beta-2-microglobulin", {}},
        {u"Alpha-1-antitrypsin", {}},
        {u"25-OH-Vitamin-D3", {}},
        {u"25-OH-Vitamin D", {}},
        {u"HbA1c-IFCC-mmol/mol", {}},
        // Names that end in a sign or a digit before a figure: the name,
        // then the figure, every word on paper.
        {u"K+ 3.5-5.1 mmol/L", {u"K+", u"3.5-5.1mmol/L"}},
        {u"Na+ 140 mmol/L", {u"Na+", u"140mmol/L"}},
        {u"T4 >= 12.5 pmol/L", {u"T4", u">=12.5pmol/L"}},
        {u"FT3 4.6 pmol/L", {u"FT3", u"4.6pmol/L"}},
        {u"B12 350 pg/mL", {u"B12", u"350pg/mL"}},
        {u"IgG2 5.1 g/L", {u"IgG2", u"5.1g/L"}},
        {u"CA19-9 >= 37 kU/L", {u"CA19-9", u">=37kU/L"}},
        {u"Vitamin 25(OH)D3 78.5 nmol/L; HbA1c", {u"Vitamin", u"25(OH)D3", u"78.5nmol/L;", u"HbA1c"}},
        {u"Vitamin 25(OH)D3 78.5 nmol/L; HbA1c", {u"Vitamin", u"25(OH)D3", u"78.5nmol/L;", u"HbA1c"}, 10},
        {u"potassium+ 5.8 hemolysed", {u"potassium+", u"5.8hemolysed"}, 12},
        {u"K+ 5.8 hemolysed sample repeated", {u"K+", u"5.8hemolysed", u"sample", u"repeated"}},
        // A word glued to a figure, too wide for the column even in small
        // print: cut outside the figure, every character on paper.
        {u"reagentlotXJ42Z7QK9ABC(5.8mmol/L)", {}},
        // A figure too wide for the column even in small print, in running
        // text: the figure alone on its line, cut with the mark; the words
        // around it whole.
        {u"Result 123456789012345678901234.5 mg total", {u"Result", u"123456789012345678901234.5", u"mgtotal"}},
        // Cells written in lines: each line on paper, the too wide wrapped.
        {u"Repeat 3.5 mg/dL\nafter dilution 4.75 mg/dL", {u"Repeat3.5mg/dL", u"afterdilution4.75mg/dL"}, 40},
        {u"Day 1 3.1 mg/dL\nDay 2 3.4 mg/dL\nDay 3 3.9 mg/dL after the new lot of calibrator",
         {u"Day13.1mg/dL", u"Day23.4mg/dL", u"Day33.9mg/dLafterthenewlotofcalibrator"},
         40},
        {u"Day 1 3.1 mg/dL\nDay 2 3.4 mg/dL\nDay 3 3.9 mg/dL after calibration",
         {u"Day13.1mg/dL", u"Day23.4mg/dL", u"Day33.9mg/dL", u"aftercalibration"},
         16},
        {u"Na 141 mmol/L\r\nK 4.1 mmol/L", {u"Na141mmol/L", u"K4.1mmol/L"}, 20},
        {u"first line\u2028second line", {u"firstline", u"secondline"}, 20},
        {u"Day 1\nDay 2", {u"Day1", u"Day2"}},
        // Lists of results apart by blanks, with words around them or
        // alone, in narrow columns and of the default width: every result
        // on paper, lines ending only between results ("Run 1" over "4.1
        // mmol/L": "Run" over "1 4.1 mmol/L" reads as 14.1).
        {u"Run 1 4.1 mmol/L", {u"Run1", u"4.1mmol/L"}},
        {u"Repeats 5.1 5.3 5.2 5.4 5.0 5.2 5.1 5.6 mmol/L", {}, 12, true},
        {u"Repeats 5.1 5.3 5.2 5.4 5.0 5.2 5.1 5.6 mmol/L", {}, 0, true},
        {u"4.4 4.6 4.5 4.7 4.3 4.5 4.4 4.9", {}, 12, true},
        {u"4.4 4.6 4.5 4.7 4.3 4.5 4.4 4.9", {}, 0, true},
        {u"Score 3 4 3 5 4 4 3 5 2 4 3 4 5 3 4 4", {}, 5, true},
        {u"Score 3 4 3 5 4 4 3 5 2 4 3 4 5 3 4 4", {}, 0, true},
        {u"3 4 3 5 4 4 3 5 2 4 3 4 5 3 4 4", {}, 5, true},
        {u"3 4 3 5 4 4 3 5 2 4 3 4 5 3 4 4", {}, 0, true},
        {u"Hb 12 13 14 12 13 15 14 13 12 14 g/dL", {}, 5, true},
        {u"Hb 12 13 14 12 13 15 14 13 12 14 g/dL", {}, 0, true},
        {u"12 13 14 12 13 15 14 13 12 14", {}, 5, true},
        {u"12 13 14 12 13 15 14 13 12 14", {}, 0, true},
        // Three-digit results read as one figure grouped in thousands,
        // which wraps at its blanks where one line does not hold it.
        {u"PLT 250 262 248 255 251 249 260 258 G/L", {}, 5, true},
        {u"PLT 250 262 248 255 251 249 260 258 G/L", {}, 0, true},
        {u"250 262 248 255 251 249 260 258", {}, 5, true},
        {u"250 262 248 255 251 249 260 258", {}, 0, true},
    };
    const auto bare = [](const QString& t) {
        QString kept;
        for (const QChar c : t) {
            if (!c.isSpace())
                kept += c;
        }
        return kept;
    };
    const QChar mark(0x2026);
    // The row below the text's: no line of the text may run into it.
    // (A word that a column of 4 characters holds.)
    const QString below = QStringLiteral("next");
    VaSpread& ws = *Worksheet();
    // Each text printed on its own, so that each case stands or falls alone;
    // the prints read back together.
    QStringList printedPdfs;
    for (const auto& k : cases) {
        const QString text = QString::fromUtf16(k.text);
        SCOPED_TRACE(text.toStdString());
        ws.ClearAll();
        ws.SetCellText(1, 1, text);
        ws.SetCellText(1, 2, below);
        if (k.width > 0)
            ws.SetColWidth(1, k.width);
        mnuFilePrint_Click();
        ASSERT_TRUE(test::Dialogs().Messages().isEmpty());
        const QString kept = pdf_ + QStringLiteral(".case%1.pdf").arg(printedPdfs.size());
        QFile::remove(kept);
        ASSERT_TRUE(QFile::rename(pdf_, kept));
        printedPdfs << kept;
    }
    const std::vector<test::PdfWords> read = test::PdfWordBoxesOfEach(printedPdfs, pdf_ + QStringLiteral(".all.pdf"));
    ASSERT_EQ(read.size(), std::size(cases));
    for (size_t c = 0; c < std::size(cases); ++c) {
        const auto& k = cases[c];
        const QString text = QString::fromUtf16(k.text);
        SCOPED_TRACE(text.toStdString());
        // The lines of the page, top to bottom, header and footer left out,
        // each with the top and bottom of its words.
        struct Line {
            QStringList words;
            double top = 1e9, bottom = -1e9;
        };
        std::map<int, Line> lines;
        for (const test::PdfWord& w : read[c].words) {
            ASSERT_EQ(w.page, 1);
            Line& line = lines[static_cast<int>(std::lround(w.yMin))];
            line.words << w.text;
            line.top = std::min(line.top, w.yMin);
            line.bottom = std::max(line.bottom, w.yMax);
        }
        QStringList printed;
        QStringList words; // the words of the printed lines, in order
        std::vector<std::pair<double, double>> spans; // top and bottom of each
        for (const auto& [y, line] : lines) {
            if (!line.words.contains(QStringLiteral("Page"))) {
                printed << line.words.join(QString());
                words << line.words;
                spans.push_back({line.top, line.bottom});
            }
        }
        // Each line clear of the next (a hair allowed for the rounding of
        // the boxes), the row below last.
        for (size_t i = 0; i + 1 < spans.size(); ++i)
            EXPECT_LE(spans[i].second, spans[i + 1].first + 0.5)
                << printed[static_cast<int>(i)].toStdString() << " runs into " << printed[static_cast<int>(i + 1)].toStdString();
        ASSERT_FALSE(printed.isEmpty());
        ASSERT_EQ(printed.last(), below) << printed.join(" | ").toStdString();
        printed.removeLast();
        ASSERT_FALSE(printed.isEmpty());
        if (!k.lines.empty()) {
            QStringList wanted;
            for (const char16_t* line : k.lines)
                wanted << QString::fromUtf16(line);
            if (printed.size() != wanted.size()) {
                ADD_FAILURE() << "printed as " << printed.join(" | ").toStdString() << ", not as "
                              << wanted.join(" | ").toStdString();
                continue;
            }
            for (int i = 0; i < wanted.size(); ++i) {
                const QString& line = printed[i];
                const bool whole = line == wanted[i];
                const bool cut = line.size() > 1 && line.endsWith(mark) && wanted[i].startsWith(line.chopped(1));
                EXPECT_TRUE(whole || cut) << "printed as " << line.toStdString() << ", not as "
                                          << wanted[i].toStdString();
            }
        } else {
            // Wrapped: its words over two lines or more, nothing cut.
            EXPECT_GE(printed.size(), 2) << "not wrapped: " << printed.join(" | ").toStdString();
            EXPECT_EQ(printed.join(QString()).toStdString(), bare(text).toStdString());
            if (k.atBlanks) {
                ASSERT_EQ(words.takeLast(), below);
                EXPECT_EQ(words, text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    << "printed as " << printed.join(" | ").toStdString();
            }
        }
    }
}

// A cell written in 40 lines (Alt+Enter) in a column of the default width,
// "L1 4.1 mmol/L" to "L40 3.0 mmol/L", each line too wide for the column:
// wrapped before each figure the row would be taller than a page, so each
// written line stands whole on a line of its own, shrunk into the column;
// every line reaches paper, none cut with a mark, and the row below prints.
TEST_F(PrintWorksheetTest, ACellWrittenInMoreLinesThanAPageHoldsWrappedPrintsEveryLine)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QStringList written;
    for (int i = 1; i <= 40; ++i)
        written << QString("L%1 %2.%3 mmol/L").arg(i).arg(3 + i % 5).arg(i % 10);
    PrintWrittenCell(written);
    ASSERT_TRUE(test::Dialogs().Messages().isEmpty());
    // The printed lines, by page and place, their words joined.
    std::map<std::pair<int, long>, QStringList> lines;
    for (const test::PdfWord& w : test::PdfWordBoxes(pdf_).words)
        lines[{w.page, std::lround(w.yMin)}] << w.text;
    QStringList printed;
    for (const auto& [at, words] : lines)
        printed << words.join(QString());
    for (const QString& line : written)
        EXPECT_TRUE(printed.contains(QString(line).remove(QLatin1Char(' ')))) << line.toStdString() << " not whole";
    EXPECT_TRUE(printed.filter(QChar(0x2026)).isEmpty()) << printed.join(" | ").toStdString();
    EXPECT_TRUE(printed.contains("below"));
}

// A cell written in K lines (Alt+Enter) "Run n 5.1 5.4 5.6 5.8 mmol/L" in
// a column of the default width, each line too wide for the column even
// shrunk, so that each wraps over lines of its own: a row taller than a
// page goes on over the next pages, every written line on paper, its words
// in order, nothing cut with a mark, the row below printed after it; a page
// ends between written lines, so that each reads whole on one page.
TEST_F(PrintWorksheetTest, ARowOfWrappedLinesTallerThanAPageGoesOnOverTheNextPages)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    for (const int k : {15, 18, 40, 120}) {
        SCOPED_TRACE(k);
        QStringList written;
        for (int i = 1; i <= k; ++i)
            written << QString("Run %1 5.%2 5.%3 5.%4 5.%5 mmol/L")
                           .arg(i)
                           .arg(i % 10)
                           .arg((i + 3) % 10)
                           .arg((i + 5) % 10)
                           .arg((i + 7) % 10);
        PrintWrittenCell(written);
        ASSERT_TRUE(test::Dialogs().Messages().isEmpty());
        // The words of the cell's lines, page by page, in order.
        std::map<std::tuple<int, long, double>, QString> placed;
        for (const test::PdfWord& w : test::PdfWordBoxes(pdf_).words)
            placed[{w.page, std::lround(w.yMin), w.xMin}] = w.text;
        std::map<int, QStringList> wordsOn;
        QStringList words;
        for (const auto& [at, word] : placed) {
            if (word == "Comment" || word == "Vorqel" || word == "-" || word == "Data" || word == "Page"
                || word.startsWith('#'))
                continue;
            wordsOn[std::get<0>(at)] << word;
            words << word;
        }
        QStringList wanted = written.join(QLatin1Char(' ')).split(QLatin1Char(' '));
        wanted << "below";
        EXPECT_EQ(words.join(' ').toStdString(), wanted.join(' ').toStdString());
        EXPECT_TRUE(words.filter(QChar(0x2026)).isEmpty());
        // Each page begins with a written line's first word (or the row
        // below).
        for (const auto& [page, on] : wordsOn)
            EXPECT_TRUE(on.value(0) == "Run" || on.value(0) == "below")
                << "page " << page << ": " << on.join(' ').toStdString();
    }
}

// The worksheet over pages down and across: every page repeats the names
// row at its top, every page across the sample IDs at its left; a text
// that reads as a figure ("29,379,388.17", a Unicode minus) prints whole on
// one line, shrunk to its column, or cut with a mark where even small print
// does not hold it, never in two pieces.
TEST_F(PrintWorksheetTest, EveryPageRepeatsNamesAndIdsAndFigureTextsStayWhole)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    constexpr int kCols = 20;
    constexpr int kRows = 130;
    VaSpread& ws = *Worksheet();
    ws.ClearAll();
    ws.SetCellText(1, 1, "Sample");
    for (int c = 2; c <= kCols; ++c)
        ws.SetCellText(c, 1, QString("Name%1").arg(c));
    QStringList figureTexts;
    for (int r = 2; r <= kRows; ++r) {
        ws.SetCellText(1, r, QString("S%1").arg(r, 3, 10, QChar('0')));
        const QString grouped = QString("%1,%2,%3.17").arg(10 + r).arg(r * 7 % 1000, 3, 10, QChar('0')).arg(388);
        const QString minus = QChar(0x2212) + QString::number(17000 + r * 3.125, 'f', 3);
        ws.SetCellText(2, r, grouped);
        ws.SetCellText(3, r, minus);
        figureTexts << grouped << minus;
        for (int c = 4; c <= kCols; ++c)
            ws.SetCellValue(c, r, r * 0.5 + c);
    }
    // Column 3 too narrow for its texts even in small print.
    ws.SetColWidth(3, 3);

    mnuFilePrint_Click();
    ASSERT_TRUE(test::Dialogs().Messages().isEmpty());
    const test::PdfWords words = test::PdfWordBoxes(pdf_);
    const int pages = test::PdfPages(pdf_);
    ASSERT_GE(pages, 4);
    std::vector<QStringList> onPage(static_cast<size_t>(pages) + 1);
    QStringList printed;
    for (const test::PdfWord& w : words.words) {
        onPage[static_cast<size_t>(w.page)] << w.text;
        printed << w.text;
    }
    static const QRegularExpression id(R"(^S\d{3}$)");
    static const QRegularExpression name(R"(^Name\d+$)");
    bool across = false;
    for (int p = 1; p <= pages; ++p) {
        const QStringList& page = onPage[static_cast<size_t>(p)];
        EXPECT_TRUE(page.contains("Sample")) << "page " << p;
        EXPECT_FALSE(page.filter(name).isEmpty()) << "page " << p << ": no names row";
        EXPECT_FALSE(page.filter(id).isEmpty()) << "page " << p << ": no sample IDs";
        across = across || !page.contains("Name2");
    }
    EXPECT_TRUE(across) << "the sheet does not print across the columns";
    // Each figure text once, whole or cut with the mark: as many such words
    // as texts, and each text found among them.
    QStringList faults;
    const QChar mark(0x2026);
    const auto cutOf = [&](const QString& w, const QString& text) {
        return w.size() > 1 && w.endsWith(mark) && text.startsWith(w.chopped(1));
    };
    int wholeOrCut = 0;
    for (const QString& w : printed) {
        wholeOrCut += figureTexts.contains(w)
                      || std::any_of(figureTexts.begin(), figureTexts.end(),
                                     [&](const QString& text) { return cutOf(w, text); });
    }
    EXPECT_EQ(wholeOrCut, figureTexts.size());
    for (const QString& text : figureTexts) {
        if (!printed.contains(text)
            && std::none_of(printed.begin(), printed.end(), [&](const QString& w) { return cutOf(w, text); }))
            faults << text + " printed neither whole nor cut";
    }
    // Nothing of a figure text printed as a piece of its own ("8.17" of
    // "29,379,388.17").
    for (const QString& w : printed) {
        if (w.size() < 3 || w.endsWith(mark) || figureTexts.contains(w))
            continue;
        for (const QString& text : figureTexts) {
            if (text.endsWith(w)) {
                faults << QString("a piece of %1: %2").arg(text, w);
                break;
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 5).join('\n').toStdString();
    // The grouped texts fit their column in smaller print: whole.
    EXPECT_TRUE(printed.contains(figureTexts.first()));
}

} // namespace
} // namespace vq
