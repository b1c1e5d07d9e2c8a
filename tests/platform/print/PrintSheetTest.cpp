// The print engine: header and footer codes, pagination across rows and
// columns, copies, and the PDF it writes (read back with pdftotext and
// pdfinfo from poppler-utils, independent of the program).
#include "platform/print/GridPrint.h"
#include "platform/print/PrintTarget.h"
#include "support/TestEnv.h"
#include "platform/print/PrintTestPdf.h"
#include "platform/print/FigureLines.h"
#include "platform/print/NumberLikeText.h"
#include "platform/print/WindowsAnswer.h"
#include "platform/runtime/App.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace vq {
namespace {

// A table in memory, filled by the test.
class TableSource : public PrintSheetSource {
public:
    TableSource(int cols, int rows) : cols_(cols), rows_(rows) {}
    int Cols() const override { return cols_; }
    int Rows() const override { return rows_; }
    QString Text(int col, int row) const override
    {
        auto it = text_.find({col, row});
        return it == text_.end() ? QString() : it->second;
    }
    int CellType(int col, int row) const override
    {
        return Text(col, row).isEmpty() || row == 1 || labels_.count({col, row}) ? kCellText : kCellNumber;
    }
    bool AllowOverflow() const override { return overflow_; }
    int LabelColumn() const override { return labelColumn_; }
    int TitleRow() const override { return titleRow_; }
    bool Bold(int col, int row) const override { return bold_.count({col, row}) > 0; }
    double ColWidth(int col) const override
    {
        auto it = widths_.find(col);
        return it == widths_.end() ? 8.43 : it->second;
    }
    double RowHeight(int row) const override
    {
        auto it = heights_.find(row);
        return it == heights_.end() ? 12.75 : it->second;
    }
    void Set(int col, int row, const QString& text) { text_[{col, row}] = text; }
    void SetHeight(int row, double points) { heights_[row] = points; }
    void SetBold(int col, int row) { bold_[{col, row}] = true; }
    void SetWidth(int col, double chars) { widths_[col] = chars; }
    void SetLabel(int col, int row, const QString& text)
    {
        Set(col, row, text);
        labels_[{col, row}] = true;
    }
    void SetOverflow(bool allow) { overflow_ = allow; }
    void SetLabelColumn(int col) { labelColumn_ = col; }
    void SetTitleRow(int row) { titleRow_ = row; }

private:
    int cols_, rows_;
    std::map<std::pair<int, int>, QString> text_;
    std::map<std::pair<int, int>, bool> bold_;
    std::map<int, double> widths_;
    std::map<int, double> heights_;
    std::map<std::pair<int, int>, bool> labels_;
    bool overflow_ = false;
    int labelColumn_ = 0;
    int titleRow_ = 0;
};

// A figure in every cell: pages of empty cells are not printed.
void FillFigures(TableSource& sheet)
{
    for (int c = 1; c <= sheet.Cols(); ++c)
        for (int r = 1; r <= sheet.Rows(); ++r)
            sheet.Set(c, r, QString::number(c * 1000 + r));
}

// A results table too wide for a page even at the least readable size: row
// labels in column 1, figures in columns 2 to 30 down to row 40, below that
// in columns 2 to 10 only.
TableSource WideResultsTable()
{
    TableSource sheet(30, 90);
    sheet.SetOverflow(true);
    sheet.SetLabelColumn(1);
    for (int c = 1; c <= 30; ++c)
        sheet.SetWidth(c, 12);
    for (int r = 2; r <= 90; ++r) {
        sheet.SetLabel(1, r, QString("Row%1:").arg(r));
        for (int c = 2; c <= (r <= 40 ? 30 : 10); ++c)
            sheet.Set(c, r, QString("%1.%2").arg(r).arg(c, 4, 10, QChar('0')));
    }
    return sheet;
}

GridPrintSettings WorksheetSettings() { return TitledPrintSettings("Vorqel - Data"); }

class PrintSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::Dialogs().ClearQueue();
        test::Dialogs().ClearShown();
        pdf_ = test::TempDir() + "/out.pdf";
        SetPrintToFile(pdf_);
    }
    void TearDown() override
    {
        SetPrintToFile(QString());
        if (!qEnvironmentVariableIsEmpty("VORQEL_KEEP_PDF"))
            QFile::copy(pdf_, qEnvironmentVariable("VORQEL_KEEP_PDF"));
    }
    QString pdf_;
};

TEST(PrintHeaderCodes, PartsLinesAndPageNumbers)
{
    struct Case {
        QString codes;
        int page;
        std::vector<std::array<QString, 3>> lines; // left, centre, right
    };
    const std::vector<Case> cases = {
        {"/cVorqel - Data/rPage #/p/n", 3, {{"", "Vorqel - Data", "Page #3"}}},
        {"/cVorqel/rPage #/p/n", 12, {{"", "Vorqel", "Page #12"}}},
        {"Left/cMid/rRight", 1, {{"Left", "Mid", "Right"}}},
        {"/lA/nB/rC/n", 2, {{"A", "", ""}, {"B", "", "C"}}},
        {"", 1, {}},
        {"a//b 1/2", 1, {{"a/b 1/2", "", ""}}},
        {"/c/p of pages", 7, {{"", "7 of pages", ""}}},
    };
    for (const auto& c : cases) {
        const auto lines = ParsePrintHeader(c.codes, c.page);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.codes.toStdString();
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].left, c.lines[i][0]) << c.codes.toStdString();
            EXPECT_EQ(lines[i].centre, c.lines[i][1]) << c.codes.toStdString();
            EXPECT_EQ(lines[i].right, c.lines[i][2]) << c.codes.toStdString();
        }
    }
}

TEST(PrintSettingsOfTheProgram, TitledAndPlotPrints)
{
    const GridPrintSettings t = TitledPrintSettings("Reference Interval");
    EXPECT_EQ(t.header, "/cReference Interval/rPage #/p/n");
    EXPECT_EQ(t.footer, "/cVorqel/rPage #/p/n");
    EXPECT_EQ(t.abortMsg, "Printing - Click Cancel to quit");
    EXPECT_EQ(t.jobName, "Vorqel");
    EXPECT_TRUE(t.border && t.grid && t.color);
    EXPECT_FALSE(t.colHeaders || t.rowHeaders || t.shadows);
    EXPECT_EQ(t.marginTop, 1440);
    EXPECT_EQ(t.marginBottom, 1440);
    EXPECT_EQ(t.marginLeft, 720);
    EXPECT_EQ(t.marginRight, 720);
    const GridPrintSettings p = PlotPrintSettings();
    EXPECT_TRUE(p.header.isEmpty() && p.footer.isEmpty());
    EXPECT_FALSE(p.border || p.grid);
    EXPECT_EQ(p.marginTop, 1440);
    EXPECT_EQ(p.marginLeft, 720);
}

TEST(PrintPagination, DownTheRowsThenAcrossTheColumns)
{
    // 30 wide columns and 200 rows cannot fit one page either way.
    TableSource sheet(30, 200);
    FillFigures(sheet);
    for (int c = 1; c <= 30; ++c)
        sheet.SetWidth(c, 12);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const auto pages = PaginateSheet(printer, sheet, WorksheetSettings());
    ASSERT_GT(pages.size(), 4u);
    // Every cell is on exactly one page, and page numbers run 1, 2, 3 ...
    std::map<std::pair<int, int>, int> seen;
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].number, static_cast<int>(i) + 1);
        for (int c = pages[i].col1; c <= pages[i].col2; ++c)
            for (int r = pages[i].row1; r <= pages[i].row2; ++r)
                ++seen[{c, r}];
    }
    EXPECT_EQ(seen.size(), 30u * 200u);
    for (const auto& [cell, n] : seen)
        EXPECT_EQ(n, 1);
    // Page 2 continues the rows of page 1 in the same columns.
    EXPECT_EQ(pages[1].col1, pages[0].col1);
    EXPECT_EQ(pages[1].row1, pages[0].row2 + 1);
}

// A table somewhat wider than the page is shrunk to the page's width and
// split by rows only: every row keeps its label and its figures on one
// page. A table that fits is not shrunk, and one too wide even at the least
// readable size is split across the columns as well.
TEST(PrintPagination, AWideTableShrinksToThePageAndSplitsByRowsOnly)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    struct Case {
        int cols;
        double width; // characters a column
        bool across;  // split across the columns
    } const cases[] = {
        {6, 12, false},  // fits as it is
        {8, 12, false},  // a fifth wider than the page
        {10, 10, false}, // nearly a third wider
        {30, 12, true},  // five times as wide
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.cols << " columns");
        TableSource sheet(k.cols, 200);
        FillFigures(sheet);
        for (int c = 1; c <= k.cols; ++c)
            sheet.SetWidth(c, k.width);
        const auto pages = PaginateSheet(printer, sheet, WorksheetSettings());
        ASSERT_GT(pages.size(), 1u);
        bool across = false;
        for (const PrintPage& page : pages)
            across = across || page.col1 != 1 || page.col2 != k.cols;
        EXPECT_EQ(across, k.across);
        if (!k.across) {
            // Down the rows: each page goes on where the one before ended.
            for (size_t i = 1; i < pages.size(); ++i)
                EXPECT_EQ(pages[i].row1, pages[i - 1].row2 + 1);
            EXPECT_EQ(pages.back().row2, 200);
        }
    }
}

// Split across its columns, a results table prints no page of empty cells:
// every cell that holds something on one page, every page holding some.
TEST(PrintPagination, AWideResultsTablePrintsNoEmptyPage)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const TableSource sheet = WideResultsTable();
    const auto pages = PaginateSheet(printer, sheet, TitledPrintSettings("Results"));
    ASSERT_GT(pages.size(), 2u);
    std::map<std::pair<int, int>, int> seen;
    for (size_t i = 0; i < pages.size(); ++i) {
        const PrintPage& page = pages[i];
        EXPECT_EQ(page.number, static_cast<int>(i) + 1);
        int held = 0;
        for (int c = page.col1; c <= page.col2; ++c) {
            for (int r = page.row1; r <= page.row2; ++r) {
                ++seen[{c, r}];
                held += sheet.Text(c, r).isEmpty() ? 0 : 1;
            }
        }
        EXPECT_GT(held, 0) << "page " << page.number << ": columns " << page.col1 << "-" << page.col2 << ", rows "
                           << page.row1 << "-" << page.row2;
    }
    for (int c = 1; c <= 30; ++c) {
        for (int r = 1; r <= 90; ++r) {
            if (!sheet.Text(c, r).isEmpty()) {
                EXPECT_EQ(seen[std::make_pair(c, r)], 1) << c << "," << r;
            }
        }
    }
    // Some pages across hold the figures of the first rows only.
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const PrintPage& p) { return p.col1 > 10; }));
}

// A list of figures under its headings, with `gap` empty rows between:
// every page after the first begins inside the list and repeats the
// headings, whatever number of empty rows stands between.
TEST(PrintPagination, HeadingsOverEmptyRowsGoOnEveryPageOfTheirList)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    for (int gap : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << gap << " empty rows");
        TableSource sheet(3, 200);
        sheet.SetOverflow(true);
        sheet.SetLabelColumn(1);
        sheet.SetLabel(1, 1, "Results of the run");
        sheet.SetLabel(1, 3, "X");
        sheet.SetLabel(2, 3, "Y");
        sheet.SetLabel(3, 3, "Y-X");
        for (int r = 4 + gap; r <= 200; ++r)
            for (int c = 1; c <= 3; ++c)
                sheet.Set(c, r, QString::number(r + c * 0.25, 'f', 4));
        const auto pages = PaginateSheet(printer, sheet, TitledPrintSettings("Results"));
        ASSERT_GE(pages.size(), 3u);
        EXPECT_EQ(pages[0].headingRow, 0);
        for (size_t i = 1; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].headingRow, 3) << "page " << pages[i].number;
    }
}

// A results table whose list of figures stands under its headings with
// empty rows between, placed so that the page break falls on one of those
// empty rows: the page after the break begins there, inside the list, and
// repeats the headings above the empty rows and the figures; on paper too.
TableSource HeadingsAcrossTheBreak(int headingRow, int gap, int rows)
{
    TableSource sheet(3, rows);
    sheet.SetOverflow(true);
    sheet.SetLabelColumn(1);
    for (int r = 1; r < headingRow; ++r)
        sheet.SetLabel(1, r, QString("Note %1").arg(r));
    sheet.SetLabel(1, headingRow, "X");
    sheet.SetLabel(2, headingRow, "Y");
    sheet.SetLabel(3, headingRow, "Y-X");
    for (int r = headingRow + gap + 1; r <= rows; ++r)
        for (int c = 1; c <= 3; ++c)
            sheet.Set(c, r, QString::number(r + c * 0.25, 'f', 4));
    return sheet;
}

TEST(PrintPagination, APageThatBeginsOnTheEmptyRowsUnderHeadingsRepeatsThem)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const GridPrintSettings settings = TitledPrintSettings("Results");
    // Every row of these tables is one line high: the first page ends at
    // the same row whatever the rows hold.
    const int last = PaginateSheet(printer, HeadingsAcrossTheBreak(2, 0, 200), settings).front().row2;
    ASSERT_GT(last, 10);
    for (int gap : {1, 2, 3}) {
        for (int into = 1; into <= gap; ++into) {
            // The next page begins on the `into`-th empty row.
            const int heading = last + 1 - into;
            SCOPED_TRACE(testing::Message() << gap << " empty rows, the page begins on the " << into << "th");
            const auto pages = PaginateSheet(printer, HeadingsAcrossTheBreak(heading, gap, 200), settings);
            ASSERT_GE(pages.size(), 2u);
            ASSERT_EQ(pages[1].row1, last + 1);
            EXPECT_EQ(pages[1].headingRow, heading);
            for (size_t i = 2; i < pages.size(); ++i)
                EXPECT_EQ(pages[i].headingRow, heading) << "page " << pages[i].number;
        }
    }
}

// A sheet with a row of names (the worksheet's) repeats it on every page
// down, whether the page is the first across or not.
TEST(PrintPagination, ARowOfNamesGoesOnEveryPageDown)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TableSource sheet(30, 200);
    FillFigures(sheet);
    for (int c = 1; c <= 30; ++c)
        sheet.SetWidth(c, 12);
    sheet.SetTitleRow(1);
    sheet.SetLabelColumn(1);
    const auto pages = PaginateSheet(printer, sheet, WorksheetSettings());
    ASSERT_GT(pages.size(), 4u);
    for (const PrintPage& page : pages)
        EXPECT_EQ(page.headingRow, page.row1 > 1 ? 1 : 0) << "page " << page.number;
}

// What reads as a figure though it is no number of the program's: kept
// whole on paper, never broken inside.
TEST(PrintNumberLikeTexts, WhatReadsAsAFigure)
{
    const struct {
        const char16_t* text;
        bool figure;
    } cases[] = {
        {u"29,379,388.17", true},  {u"\u221217460.428", true}, {u"<0.5", true},      {u"\u22651000", true},
        {u"15.9%", true},          {u"1.2e-3", true},          {u"-5.3503E-259", true}, {u"12\u202F345,6", true},
        {u"1'000", true},          {u"+7", true},              {u"lipaemic", false}, {u"S001", false},
        {u"e5", false},            {u"1e", false},             {u"1e+", false},      {u"-", false},
        {u"", false},              {u"2024-01-05", false},     {u"%", false},        {u"5%%", false},
        // Groups of digits apart by a blank: plain, no-break, narrow no-break.
        {u"1 234", true},          {u"12 345.678", true},      {u"1 234 567,89", true},
        {u"-1 234.5678", true},    {u"\u22121 234.5678", true}, {u"1\u00A0234,5", true},
        {u"12\u202F345\u202F678", true},
        // A sign or comparison and a blank before the figure.
        {u"+ 12.345678", true},    {u"< 0.005", true},         {u"\u2264 0.5", true},
        // A unit after the figure, directly or after a blank.
        {u"12.345678 mg", true},   {u"1.5 mmol/L", true},      {u"12.5 %", true},    {u"37\u00A0\u00B0C", true},
        {u"4.2\u00D710^9/L", true}, {u"250mg", true},         {u"0.5 \u2030", true},
        // A power of ten written out.
        {u"2.5 x 10^3", true},     {u"2.5\u00D710^-3", true},  {u"4.1 \u00D7 10\u207B\u00B3", true},
        {u"4.2 x 10^9/L", true},   {u"2 x 3", false},          {u"2.5 x 10^", false}, {u"5/", false},
        // In parentheses, as accounts write a figure below 0.
        {u"(1234.5678)", true},    {u"(1 234.5)", true},       {u"(12.5 %)", true},
        // Not one figure: two figures, a word before, blanks that part no
        // groups of digits, a unit of two words, an open parenthesis.
        {u"3.50-5.50", false},     {u"12.34\u00B10.56", false}, {u"1/1024.5", false}, {u"pH 7.4012345", false},
        {u"2.5 x 10", false},      {u"12  345", false},        {u"1 234 ", true},    {u"1 mg dL", false},
        {u"12 %%", false},         {u"(1234.5", false},        {u"1234.5)", false},  {u"()", false},
        {u"12 345 samples were excluded", false},              {u"+ ", false},       {u"( )", false},
        // Blanks join digits only into groups of thousands: a list of
        // results is no one figure.
        {u"4.4 4.6 4.5 4.7", false}, {u"5 6 5 7", false},       {u"12 13 14", false}, {u"12 3456", false},
        {u"1234 567", false},      {u"1 4.1 mmol/L", false},   {u"5.123 456", false},
        {u"250 262 248 255", true}, {u"1 234 567 mg", true},
        // What the analyses read as a number, blanks around it included.
        {u" 5\u00A0", true},       {u"1e309", true},           {u"\u3000-.25", true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(LooksLikeNumber(text), c.figure) << text.toStdString();
    }
}

// The figures within a running text, each with its unit: what a wrapped
// line never parts. Names that hold a digit hold no figure.
TEST(PrintNumberLikeTexts, TheFiguresWithinARunningText)
{
    const struct {
        const char16_t* text;
        std::vector<const char16_t*> figures; // each with its unit
    } cases[] = {
        {u"WBC 7.5 \u00D7 10^9/L", {u"7.5 \u00D7 10^9/L"}},
        {u"Caf\u00E9 1 234,5 mg", {u"1 234,5 mg"}},
        {u"LOD 2.5 \u00D7 10^3 copies/mL", {u"2.5 \u00D7 10^3 copies/mL"}},
        {u"Result 4.1 \u00D7 10\u207B\u00B3 mmol/L", {u"4.1 \u00D7 10\u207B\u00B3 mmol/L"}},
        {u"Na 1\u00A0234\u202F567.5 mmol/L", {u"1\u00A0234\u202F567.5 mmol/L"}},
        {u"QC 1.5E+05 U/L and \u22120.5e-3", {u"1.5E+05 U/L", u"\u22120.5e-3"}},
        {u"p < 0.05, n = 12", {u"< 0.05", u"= 12"}},
        {u"range 0.25-0.75% (n 40)", {u"0.25-0.75%", u"40"}},
        {u"CA 15-3 kU/L", {u"15-3 kU/L"}},
        {u"pH 7.40.", {u"7.40"}},
        // A list of results apart by blanks: each result a figure of its
        // own; three-digit ones read as one figure grouped in thousands.
        {u"Repeats 5.1 5.3 5.2 mmol/L", {u"5.1", u"5.3", u"5.2 mmol/L"}},
        {u"Run 1 4.1 mmol/L", {u"1", u"4.1 mmol/L"}},
        {u"Hb 12 13 14 g/dL", {u"12", u"13", u"14 g/dL"}},
        {u"Score 3 4 3 5", {u"3", u"4", u"3", u"5"}},
        {u"PLT 250 262 248 G/L", {u"250 262 248 G/L"}},
        {u"Na 1 234 567.5 mmol/L 12 3456", {u"1 234 567.5 mmol/L", u"12", u"3456"}},
        {u"HbA1c-IFCC-mmol/mol", {}},
        {u"HbA1c", {}},
        {u"Beta-2-microglobulin", {u"2"}},
        {u"25-OH-Vitamin D", {u"25"}},
        {u"lipaemic sample", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QStringList found, wanted;
        for (const FigureSpan& f : FigureSpans(text)) {
            EXPECT_LE(f.begin, f.numberEnd);
            EXPECT_LE(f.numberEnd, f.end);
            found << text.mid(f.begin, f.end - f.begin);
        }
        for (const char16_t* figure : c.figures)
            wanted << QString::fromUtf16(figure);
        EXPECT_EQ(found, wanted) << text.toStdString() << ": " << found.join(" | ").toStdString();
    }
}

// The lines a cell's text was written in (Alt+Enter in a spreadsheet,
// "\r\n" from another system, the Unicode line and paragraph separators).
TEST(PrintWrittenLines, EachLineBreakEndsALine)
{
    const struct {
        const char16_t* text;
        bool breaks;
        std::vector<const char16_t*> lines;
    } cases[] = {
        {u"K+ 5.8 mmol/L", false, {u"K+ 5.8 mmol/L"}},
        {u"", false, {u""}},
        {u"Day 1\nDay 2", true, {u"Day 1", u"Day 2"}},
        {u"Day 1\r\nDay 2\rDay 3", true, {u"Day 1", u"Day 2", u"Day 3"}},
        {u"a\u2028b\u2029c\u000Bd\u000Ce\u0085f", true, {u"a", u"b", u"c", u"d", u"e", u"f"}},
        {u"a\n\nb", true, {u"a", u"", u"b"}},
        {u"a\n", true, {u"a", u""}},
        {u"\r\n", true, {u"", u""}},
        {u"tab\tand no-break\u00A0space", false, {u"tab\tand no-break\u00A0space"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QStringList wanted;
        for (const char16_t* line : c.lines)
            wanted << QString::fromUtf16(line);
        EXPECT_EQ(HoldsLineBreak(text), c.breaks) << text.toStdString();
        EXPECT_EQ(WrittenLines(text), wanted) << text.toStdString();
    }
}

// What a wrap of any text keeps, at widths from a few characters to many:
// every character, in order (the lines joined give the text again); a line
// that ends at each line the text was written in; no line that ends inside
// a figure's number ("12 345.678", "7.5 × 10^9", "<0.05") but after a
// blank (a no-break one too) between its groups of digits, or before its
// power of ten, where the figure is wider than a line even shrunk ("123
// 456 789 ...", as a list of results
// reads too); no line wider than the width but one that holds a figure
// (printed shrunk); no empty line but one written so.
TEST(PrintWrapKeepingFigures, KeepsEveryCharacterEndsEachWrittenLineAndPartsNoFigure)
{
    QFont font(App::FontFamily());
    font.setPointSizeF(10);
    const QFontMetricsF metrics(font);
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    const char16_t* const texts[] = {
        u"Vitamin 25(OH)D3 78.5 nmol/L; HbA1c",
        u"K+ 5.8 hemolysed sample repeated",
        u"potassium+ 5.8 hemolysed",
        u"T4 >= 12.5 pmol/L and CA19-9 >= 37 kU/L, IgG2 5.1 g/L",
        u"WBC 7.5 \u00D7 10^9/L, Na 1\u00A0234\u202F567.5 mmol/L, p < 0.05",
        u"Day 1 3.1 mg/dL\nDay 2 3.4 mg/dL\r\nDay 3 3.9 mg/dL after the new lot of calibrator",
        u"first\n\nthird line\u2028fourth 12 345.678 mg",
        u"reagentlotXJ42Z7QK9ABC(5.8mmol/L)",
        u"123 456 789 012 345 678 901.5 mg in a sample",
        u"Caf\u00E9 \u0915\u094D\u0937 1 234,5 mg \U0001F9EA tube",
        u"   leading blanks 4.2   and   trailing   ",
        u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
    };
    for (const char16_t* raw : texts) {
        const QString text = QString::fromUtf16(raw);
        std::vector<FigureSpan> figures = FigureSpans(text);
        for (const double chars : {2.0, 8.43, 12.0, 40.0}) {
            SCOPED_TRACE(text.toStdString() + " in " + std::to_string(chars) + " characters");
            const double width = chars * digit;
            const QStringList lines = WrapKeepingFigures(text, metrics, width, 2 * width);
            EXPECT_EQ(lines.join(QString()), text);
            qsizetype at = 0;
            for (const QString& line : lines) {
                ASSERT_FALSE(line.isEmpty());
                const qsizetype end = at + line.size();
                // A line break only at a line's end, and each ends one.
                for (qsizetype i = at; i < end; ++i) {
                    const bool lineBreak = HoldsLineBreak(text.mid(i, 1));
                    const bool last = i == end - 1 || (text[i] == u'\r' && i == end - 2 && text[end - 1] == u'\n');
                    EXPECT_TRUE(!lineBreak || last) << "a line break inside: " << line.toStdString();
                }
                bool holdsFigure = false;
                for (const FigureSpan& f : figures) {
                    const QString number = text.mid(f.begin, f.numberEnd - f.begin);
                    const bool betweenGroups = end - 2 >= f.begin && text[end - 1].isSpace() && text[end - 2].isDigit()
                                               && end < f.numberEnd
                                               && (text[end].isDigit() || text[end] == QChar(0x00D7))
                                               && metrics.horizontalAdvance(number) > 2 * width;
                    EXPECT_FALSE(f.begin < end && end < f.numberEnd && !betweenGroups)
                        << "ends inside " << number.toStdString();
                    holdsFigure = holdsFigure || (f.begin < end && at < f.end);
                }
                // One character as the reader sees it (a conjunct, an
                // emoji) may be wider than the line; more than one may not.
                const QString shown = line.trimmed();
                QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, shown);
                const bool one = characters.toNextBoundary() >= shown.size();
                if (!holdsFigure && !one) {
                    EXPECT_LE(metrics.horizontalAdvance(shown), width + 0.01) << "too wide: " << line.toStdString();
                }
                at = end;
            }
        }
    }
}

TEST(PrintPagination, HiddenColumnsAndEmptySheet)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    TableSource empty(0, 0);
    const auto pages = PaginateSheet(printer, empty, WorksheetSettings());
    ASSERT_EQ(pages.size(), 1u); // header and footer only
    EXPECT_LT(pages[0].col2, pages[0].col1);

    // A column of width 0 is hidden; a column wider than the page gets a
    // page of its own and no column is lost.
    TableSource sheet(3, 5);
    FillFigures(sheet);
    sheet.SetWidth(1, 0);
    sheet.SetWidth(2, 400);
    const auto p2 = PaginateSheet(printer, sheet, WorksheetSettings());
    ASSERT_EQ(p2.size(), 2u);
    EXPECT_EQ(p2[0].col1, 2);
    EXPECT_EQ(p2[0].col2, 2);
    EXPECT_EQ(p2[1].col1, 3);
}

TEST_F(PrintSheetTest, WritesHeaderFooterAndNumbersOnEveryPage)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) not installed";
    // Three columns of 130 rows: names row plus numbers, three pages long.
    TableSource sheet(3, 130);
    sheet.Set(1, 1, "Glucose");
    sheet.Set(2, 1, "Method B");
    sheet.Set(3, 1, "Sample");
    sheet.SetBold(1, 1);
    for (int r = 2; r <= 130; ++r) {
        sheet.Set(1, r, QString::number(r * 0.25, 'f', 2));
        sheet.Set(2, r, QString::number(1000 + r));
        sheet.Set(3, r, QString("S%1").arg(r));
    }
    QPrinter probe(QPrinter::HighResolution);
    const auto layout = PaginateSheet(probe, sheet, WorksheetSettings());

    ASSERT_EQ(PrintSheet(sheet, WorksheetSettings()), PrintStatus::Printed);
    ASSERT_TRUE(QFile::exists(pdf_));
    const int pages = test::PdfPages(pdf_);
    EXPECT_EQ(pages, static_cast<int>(layout.size()));
    EXPECT_EQ(pages, 3);
    const QStringList texts = test::PdfPageTexts(pdf_);
    ASSERT_EQ(texts.size(), pages);
    for (int i = 0; i < texts.size(); ++i) {
        const QString& t = texts[i];
        const QString pageText = QString("Page #%1").arg(i + 1);
        EXPECT_TRUE(t.contains("Vorqel - Data")) << "page " << i + 1;
        EXPECT_EQ(t.count(pageText), 2) << "header and footer on page " << i + 1 << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(R"((^|\n)\s*Vorqel\s+Page #)"))) << "footer on page " << i + 1;
    }
    EXPECT_TRUE(texts[0].contains("Glucose"));
    EXPECT_TRUE(texts[0].contains("1002"));
    EXPECT_TRUE(texts[0].contains("0.50"));
    EXPECT_TRUE(texts.last().contains("1130"));
    EXPECT_TRUE(texts.last().contains("S130"));
    // The first page's rows do not repeat on the last.
    EXPECT_FALSE(texts.last().contains("Glucose"));
}

// A results grid lets its labels run on into the empty cells to their right,
// and shows them so: the printed page does the same. Every text prints
// whole, on one line where its room holds it (the table's frame widening
// for labels that run on past its last column), wrapped where it does not,
// and nothing runs past the table's frame.
TEST_F(PrintSheetTest, EveryTextPrintsWholeOrWrappedInsideTheTablesFrame)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    for (const bool overflow : {true, false}) {
        SCOPED_TRACE(overflow ? "overflow" : "no overflow");
        TableSource sheet(3, 5);
        sheet.SetOverflow(overflow);
        sheet.SetWidth(1, 10);
        sheet.SetLabel(1, 2, "Test for intercept deviation from zero");
        sheet.SetLabel(1, 3, "Correlation coefficient squared");
        sheet.Set(2, 3, "0.9937");
        sheet.SetLabel(1, 4, "Slope");
        sheet.Set(3, 4, "1.25");
        // A project title longer than the page is wide.
        sheet.SetLabel(2, 5, "Comparison of the glucose analyser against the reference method of the laboratory in "
                             "the spring series of samples measured twice");
        ASSERT_EQ(PrintSheet(sheet, TitledPrintSettings("Results")), PrintStatus::Printed);
        const test::PdfWords words = test::PdfWordBoxes(pdf_);
        const int frame = test::PdfFrameRight(pdf_, 1);
        ASSERT_GT(frame, 0);
        // The table's words (not the page's header and footer): inked, and
        // inside the frame.
        std::map<QString, test::PdfWord> at;
        for (const auto& w : words.words) {
            if (w.text == "Results" || w.text == "Page" || w.text == "#1" || w.text == "Vorqel")
                continue;
            at[w.text] = w;
            EXPECT_GT(test::PdfInkShare(pdf_, w.page, w.xMin, w.yMin, w.xMax, w.yMax), 0.3) << w.text.toStdString();
            EXPECT_LE(w.xMax, frame + 0.5) << w.text.toStdString();
        }
        for (const char* word : {"Test", "zero", "Correlation", "squared", "0.9937", "1.25", "twice"})
            EXPECT_EQ(at.count(word), 1u) << word;
        // Row 2 runs on over the two empty cells in one line, or wraps in
        // its cell.
        EXPECT_EQ(at["zero"].yMin == at["Test"].yMin, overflow);
        // Row 3 stops at the figure in column 2: the label wraps in its cell.
        EXPECT_GT(at["squared"].yMin, at["Correlation"].yMin);
        EXPECT_LT(at["squared"].xMax, at["0.9937"].xMin);
        // The title wraps inside the frame: in the widened frame where it
        // runs on, in its own narrow column (within its longer words too)
        // where it does not.
        EXPECT_GT(at["twice"].yMin, at[overflow ? "Comparison" : "glucose"].yMin);
    }
}

// A label in column 2 (right of a column 5 to 11 characters wide, so that
// the room's edges are no whole numbers of the printer's units) running on
// over the empty cells to its right, nearly as wide as the page: the table
// widens to hold it whole, and it prints on one line. The room formed for a
// text must not come out narrower than the text through rounding and wrap it.
TableSource RunningLabelSheet(int k)
{
    TableSource sheet(4, 2);
    sheet.SetWidth(1, 5 + (k % 37) * 0.173);
    sheet.SetOverflow(true);
    sheet.SetLabel(1, 2, "n");
    sheet.SetLabel(2, 2,
                   QString("head %1%2 tail").arg(QString(30 + k % 6, QLatin1Char('m')), QString(k / 6, QLatin1Char('i'))));
    return sheet;
}

// The printer of a print to a file, as the print job sets it up.
void SetUpPdfPrinter(QPrinter& printer, const QString& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
}

TEST_F(PrintSheetTest, ALabelThatFitsWhereItRunsOnIsLaidOutOnOneLine)
{
    // A hundred and twenty lengths and widths, each on a sheet of its own.
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf_);
    for (int k = 0; k < 120; ++k) {
        const auto wrapped = WrappedSheetTexts(printer, RunningLabelSheet(k), TitledPrintSettings("Results"));
        EXPECT_TRUE(wrapped.empty()) << "length " << k << ": column " << wrapped.front().first;
    }
    // What does not fit its room wraps: the same label with no room to run
    // into.
    TableSource narrow = RunningLabelSheet(0);
    narrow.SetOverflow(false);
    EXPECT_EQ(WrappedSheetTexts(printer, narrow, TitledPrintSettings("Results")),
              (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST_F(PrintSheetTest, ALabelThatFitsWhereItRunsOnPrintsOnOneLine)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // The longest label of the sweep above, printed: its first and last
    // words side by side.
    ASSERT_EQ(PrintSheet(RunningLabelSheet(119), TitledPrintSettings("Results")), PrintStatus::Printed);
    std::map<QString, test::PdfWord> at;
    for (const auto& w : test::PdfWordBoxes(pdf_).words)
        at[w.text] = w;
    ASSERT_EQ(at.count("head"), 1u);
    ASSERT_EQ(at.count("tail"), 1u);
    EXPECT_EQ(at["tail"].yMin, at["head"].yMin);
}

// A sheet whose picture cell prints as a drawing: a frame in the picture's
// shape, fitted into the room it is given, with a word in the sheet's own
// 10-point face inside.
class DrawingSource : public TableSource {
public:
    DrawingSource() : TableSource(1, 2) { SetLabel(1, 2, "Cell"); }
    int CellType(int col, int row) const override { return row == 1 ? kCellPicture : TableSource::CellType(col, row); }
    QImage Picture(int, int row) const override
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        return row == 1 ? picture : QImage();
    }
    double ColWidth(int) const override { return 100; }
    double RowHeight(int row) const override { return row == 1 ? 150 : 12.75; }
    QPicture Drawing(int, int row, const QSizeF& room) const override
    {
        if (row != 1)
            return QPicture();
        rooms.push_back(room);
        const QSizeF size = QSizeF(4, 3).scaled(room, Qt::KeepAspectRatio);
        QPicture drawing;
        QPainter p(&drawing);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setFont(Font());
        p.drawText(QPointF(10, 20), "Drawn");
        return drawing;
    }
    int DrawingResolution() const override { return QPicture().logicalDpiX(); }
    mutable std::vector<QSizeF> rooms;
};

// A picture cell with a drawing prints the drawing, not its picture: made
// for the cell's room at the drawing's resolution (its row's height and the
// printable width), its lines and text on the page as lines and text, the
// text as large as the same face in a cell.
TEST_F(PrintSheetTest, APictureCellWithADrawingPrintsTheDrawingSharp)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "poppler-utils not installed";
    DrawingSource sheet;
    ASSERT_EQ(PrintSheet(sheet, PlotPrintSettings()), PrintStatus::Printed);
    ASSERT_EQ(sheet.rooms.size(), 1u);
    const double dpi = sheet.DrawingResolution();
    EXPECT_NEAR(sheet.rooms[0].height(), 150.0 / 72 * dpi, 0.01);
    // The printable width: the page less its margins of half an inch.
    const test::PdfWords words = test::PdfWordBoxes(pdf_);
    EXPECT_NEAR(sheet.rooms[0].width(), (words.pageWidth / 72 - 1) * dpi, 0.5);
    EXPECT_TRUE(test::PdfImages(pdf_).empty());
    std::map<QString, test::PdfWord> at;
    for (const auto& w : words.words)
        at[w.text] = w;
    ASSERT_EQ(at.count("Drawn"), 1u);
    ASSERT_EQ(at.count("Cell"), 1u);
    EXPECT_NEAR(at["Drawn"].yMax - at["Drawn"].yMin, at["Cell"].yMax - at["Cell"].yMin, 0.05);
    // Top left of the page's printable area, half an inch in and an inch
    // down, and the cell's text below the drawing's 150 points.
    EXPECT_NEAR(at["Drawn"].xMin, 36 + 10 * 72 / dpi, 1.5);
    EXPECT_GT(at["Cell"].yMin, 72 + 150);
}

// The printed rows of a results table wider than the page: each row's
// label and its last figure on the same page and the same line, the text
// shrunk no further than the page needs and never below 7 points; the page
// header and footer keep their size.
TEST_F(PrintSheetTest, AWideTableKeepsEachRowWholeOnItsPage)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    TableSource sheet(9, 60);
    sheet.SetOverflow(true);
    for (int c = 1; c <= 9; ++c)
        sheet.SetWidth(c, 11);
    for (int r = 2; r <= 60; ++r) {
        sheet.SetLabel(1, r, QString("Row%1:").arg(r));
        for (int c = 2; c <= 9; ++c)
            sheet.Set(c, r, QString("%1.%2").arg(r).arg(c, 4, 10, QChar('0')));
    }
    ASSERT_EQ(PrintSheet(sheet, TitledPrintSettings("Results")), PrintStatus::Printed);
    const test::PdfWords words = test::PdfWordBoxes(pdf_);
    std::map<QString, test::PdfWord> at;
    for (const auto& w : words.words)
        at[w.text] = w;
    for (int r = 2; r <= 60; ++r) {
        const QString label = QString("Row%1:").arg(r), last = QString("%1.0009").arg(r);
        ASSERT_EQ(at.count(label), 1u) << r;
        ASSERT_EQ(at.count(last), 1u) << r;
        EXPECT_EQ(at[label].page, at[last].page) << r;
        EXPECT_NEAR(at[label].yMin, at[last].yMin, 0.5) << r;
        EXPECT_LE(at[last].xMax, words.pageWidth - 36 + 0.5) << r;
    }
    // 99 characters of 10-point digits in 7.27 inches: shrunk to about 85%.
    const double cell = at["Row2:"].yMax - at["Row2:"].yMin;
    const double page = at["Results"].yMax - at["Results"].yMin;
    EXPECT_LT(cell, page * 0.95);
    EXPECT_GT(cell, page * 0.7);
}

// Split across its columns, a results table repeats its row labels at the
// left of every page after the first: each figure stands on its page beside
// its row's label, on the same line.
TEST_F(PrintSheetTest, AWideResultsTableRepeatsItsLabelsOnEveryPageAcross)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const TableSource sheet = WideResultsTable();
    ASSERT_EQ(PrintSheet(sheet, TitledPrintSettings("Results")), PrintStatus::Printed);
    const test::PdfWords words = test::PdfWordBoxes(pdf_);
    // Where each label and each figure stands: (page, line).
    std::map<QString, std::vector<test::PdfWord>> at;
    for (const auto& w : words.words)
        at[w.text].push_back(w);
    std::set<int> pagesAcross;
    for (int r = 2; r <= 90; ++r) {
        const QString label = QString("Row%1:").arg(r);
        for (int c = 2; c <= (r <= 40 ? 30 : 10); ++c) {
            const QString figure = QString("%1.%2").arg(r).arg(c, 4, 10, QChar('0'));
            ASSERT_EQ(at[figure].size(), 1u) << figure.toStdString();
            const test::PdfWord& f = at[figure].front();
            const bool besideItsLabel = std::any_of(at[label].begin(), at[label].end(), [&](const test::PdfWord& l) {
                return l.page == f.page && std::abs(l.yMin - f.yMin) < 0.5 && l.xMax < f.xMin;
            });
            EXPECT_TRUE(besideItsLabel) << figure.toStdString() << " on page " << f.page;
            if (c > 10)
                pagesAcross.insert(f.page);
        }
    }
    EXPECT_FALSE(pagesAcross.empty());
    // No page without a figure.
    std::set<int> pagesWithFigures;
    for (const auto& w : words.words)
        if (w.text.contains('.') && w.text != "Results")
            pagesWithFigures.insert(w.page);
    EXPECT_EQ(static_cast<int>(pagesWithFigures.size()), test::PdfPages(pdf_));
}

TEST_F(PrintSheetTest, APageThatBeginsOnTheEmptyRowsUnderHeadingsPrintsThemAtItsTop)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // The paper of the print job: the printer's own size.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const GridPrintSettings settings = TitledPrintSettings("Results");
    const int last = PaginateSheet(printer, HeadingsAcrossTheBreak(2, 0, 120), settings).front().row2;
    // Two empty rows under the headings at the foot of the first page.
    const TableSource sheet = HeadingsAcrossTheBreak(last, 2, 120);
    ASSERT_EQ(PaginateSheet(printer, sheet, settings).at(1).row1, last + 1);
    ASSERT_EQ(PrintSheet(sheet, settings), PrintStatus::Printed);
    const test::PdfWords words = test::PdfWordBoxes(pdf_);
    // Where each heading stands on page 2, and the top of its figures.
    std::map<QString, double> headingTop;
    std::set<int> figureLines; // the tops of the lines of figures
    for (const test::PdfWord& w : words.words) {
        if (w.page != 2)
            continue;
        if (w.text == "X" || w.text == "Y" || w.text == "Y-X")
            headingTop[w.text] = w.yMin;
        bool figure = false;
        w.text.toDouble(&figure);
        if (figure)
            figureLines.insert(static_cast<int>(std::lround(w.yMin * 10)));
    }
    ASSERT_GE(figureLines.size(), 2u) << "no list of figures on page 2";
    const double figuresTop = *figureLines.begin() / 10.0;
    const double row = (*std::next(figureLines.begin()) - *figureLines.begin()) / 10.0;
    for (const char* heading : {"X", "Y", "Y-X"}) {
        ASSERT_TRUE(headingTop.count(heading)) << heading << " not on page 2";
        // The headings' row and the two empty rows above the figures.
        EXPECT_NEAR(figuresTop - headingTop[heading], 3 * row, 0.5 * row) << heading;
    }
}

// The worksheet's layout: names in row 1 (repeated down the pages), an ID
// and five figures in each of rows 2 to 80.
TableSource NamesAndIds()
{
    TableSource sheet(6, 80);
    sheet.SetTitleRow(1);
    sheet.SetLabelColumn(1);
    sheet.Set(1, 1, "ID");
    for (int c = 2; c <= 6; ++c)
        sheet.Set(c, 1, QString("Name%1").arg(c));
    for (int r = 2; r <= 80; ++r) {
        sheet.SetLabel(1, r, QString("ID%1").arg(r - 1, 3, 10, QChar('0')));
        for (int c = 2; c <= 6; ++c)
            sheet.Set(c, r, QString::number(r * 10 + c));
    }
    return sheet;
}

// A row taller than the page prints cut to the page, what it holds on
// paper; a names row that would take more than half a page prints once and
// is not repeated. Each case: the row made tall, its height in points, and
// whether the names row goes on every page.
TEST_F(PrintSheetTest, ARowTallerThanThePagePrintsCutToIt)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const struct {
        int row;
        double points;
        bool namesRepeated;
    } cases[] = {
        {1, 900, false}, {1, 2000, false}, {6, 2000, true}, {6, 900, true}, {80, 5000, true},
        // Headings that take a third of the page are still repeated.
        {1, 220, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "row " << k.row << " of " << k.points << " pt");
        TableSource sheet = NamesAndIds();
        sheet.SetHeight(k.row, k.points);
        ASSERT_EQ(PrintSheet(sheet, WorksheetSettings()), PrintStatus::Printed);
        const test::PdfWords words = test::PdfWordBoxes(pdf_);
        const int pages = test::PdfPages(pdf_);
        std::map<QString, int> idPage;
        std::vector<int> namesOn(static_cast<size_t>(pages) + 1, 0);
        for (const test::PdfWord& w : words.words) {
            if (w.text.startsWith("ID0"))
                idPage[w.text] = w.page;
            if (w.text == "Name2")
                ++namesOn[static_cast<size_t>(w.page)];
        }
        // Every ID on paper, once, and every page but the tall row's holds more.
        EXPECT_EQ(idPage.size(), 79u);
        EXPECT_LE(pages, 5);
        for (int p = 1; p <= pages; ++p)
            EXPECT_EQ(namesOn[static_cast<size_t>(p)], k.namesRepeated || p == 1 ? 1 : 0) << "page " << p;
        // The tall row's own ID and figures where it is a data row.
        if (k.row > 1) {
            const QString id = QString("ID%1").arg(k.row - 1, 3, 10, QChar('0'));
            EXPECT_TRUE(idPage.count(id)) << id.toStdString();
        }
    }
}

// A text wrapped into more lines than a page holds goes on over the next
// pages: every word on paper once, in order, none cut with a mark; the rows
// after it print.
TEST_F(PrintSheetTest, ATextLongerThanAPageGoesOnOverTheNextPages)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    TableSource sheet = NamesAndIds();
    QStringList long_;
    for (int i = 1; i <= 600; ++i)
        long_ << QString("w%1").arg(i, 3, 10, QChar('0'));
    sheet.SetLabel(2, 10, long_.join(' '));
    ASSERT_EQ(PrintSheet(sheet, WorksheetSettings()), PrintStatus::Printed);
    QStringList printed;
    for (const test::PdfWord& w : test::PdfWordBoxes(pdf_).words)
        printed << w.text;
    const QStringList words = printed.filter(QRegularExpression("^w\\d+$"));
    EXPECT_EQ(words, long_);
    EXPECT_EQ(printed.filter(QRegularExpression("\u2026")).size(), 0) << "a mark of a cut";
    for (int r = 2; r <= 80; ++r)
        EXPECT_TRUE(printed.contains(QString("ID%1").arg(r - 1, 3, 10, QChar('0')))) << r;
}

// Printed text reads as written: no ligature of the font ("ffi" as one
// sign) in the PDF's text, so that "coefficient" and "Difference" are found
// there and copied as they stand; Arabic still prints joined, its lam-alef
// as one sign (the shaping it needs), Hebrew as written.
TEST_F(PrintSheetTest, PrintedTextHoldsNoLigaturesAndArabicStaysJoined)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    TableSource sheet(1, 5);
    sheet.SetWidth(1, 60);
    const QString arabic = QString::fromUtf8("تحليل الدم لا");
    const QString hebrew = QString::fromUtf8("בדיקת דם");
    sheet.Set(1, 1, "Correlation coefficient");
    sheet.SetLabel(1, 2, "Difference of the official fluff");
    sheet.SetLabel(1, 3, arabic);
    sheet.SetLabel(1, 4, hebrew);
    sheet.SetLabel(1, 5, "Rel. diff. plot");
    ASSERT_EQ(PrintSheet(sheet, TitledPrintSettings("Coefficients")), PrintStatus::Printed);
    const QString text = test::PdfPageTexts(pdf_).join('\n');
    ASSERT_FALSE(text.isEmpty());
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature)
        EXPECT_FALSE(text.contains(QChar(ligature))) << "U+" << std::hex << int(ligature) << " in\n"
                                                     << text.toStdString();
    for (const char* words : {"Coefficients", "Correlation coefficient", "Difference of the official fluff", "diff."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << " not in\n" << text.toStdString();
    // Joined Arabic comes back as its presentation forms: lam-alef as one.
    EXPECT_TRUE(text.contains(QChar(0xFEFB))) << text.toStdString();
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c >= QChar(0xFE70) && c <= QChar(0xFEFA); }))
        << text.toStdString();
    EXPECT_TRUE(text.contains(hebrew)) << text.toStdString();
}

TEST_F(PrintSheetTest, CopiesPrintOnceEach)
{
    if (!test::HavePdfTools())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    TableSource sheet(2, 3);
    sheet.Set(1, 1, "x");
    sheet.Set(1, 2, "1.5");
    test::Dialogs().Queue("3"); // three copies in the printer dialog
    ASSERT_EQ(PrintSheet(sheet, WorksheetSettings()), PrintStatus::Printed);
    EXPECT_EQ(test::PdfPages(pdf_), 3);
    ASSERT_EQ(test::Dialogs().Shown().size(), 1u);
    EXPECT_EQ(test::Dialogs().Shown()[0].kind, "printer");
}

TEST_F(PrintSheetTest, CancelledDialogPrintsNothingAndEachJobReplacesTheFile)
{
    TableSource sheet(1, 1);
    sheet.Set(1, 1, "only");
    ASSERT_EQ(PrintSheet(sheet, WorksheetSettings()), PrintStatus::Printed);
    ASSERT_TRUE(QFile::exists(pdf_));
    test::Dialogs().Queue("Cancel");
    EXPECT_EQ(PrintSheet(sheet, WorksheetSettings()), PrintStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(pdf_));
}

// A print of 193 pages (6 columns of 10,000 rows, about a second and a
// half whole) runs under the progress dialog, away from the windows: they
// answer meanwhile. Cancel there leaves the old PDF byte for byte.
TEST_F(PrintSheetTest, ACancelledPrintKeepsTheOldPdfAndTheWindowsAnswerMeanwhile)
{
    TableSource sheet(6, 10000);
    for (int c = 1; c <= 6; ++c)
        sheet.Set(c, 1, QString("Col%1").arg(c));
    for (int r = 2; r <= 10000; ++r)
        for (int c = 1; c <= 6; ++c)
            sheet.Set(c, r, QString::number(r * 1.25 + c, 'f', 2));
    const QByteArray old("an old print, kept as it was");
    {
        QFile file(pdf_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QWidget window;
    window.resize(200, 100);
    window.show();
    test::WindowsAnswer answer(&window);
    test::Dialogs().Queue("1"); // the printer dialog: one copy
    test::Dialogs().Queue("Cancel at 10%");
    const int ticksBefore = answer.ticks;
    const int paintsBefore = answer.paints;
    EXPECT_EQ(PrintSheet(sheet, WorksheetSettings()), PrintStatus::Cancelled);
    EXPECT_GT(answer.ticks, ticksBefore);
    EXPECT_GT(answer.paints, paintsBefore);
    ASSERT_EQ(test::Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(test::Dialogs().Progresses()[0].text, "Printing - Click Cancel to quit");
    EXPECT_EQ(test::Dialogs().Progresses()[0].outcome, "cancelled at 10%");
    QFile file(pdf_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
}

TEST_F(PrintSheetTest, UnwritableTargetFails)
{
    SetPrintToFile(test::TempDir() + "/no/such/folder/out.pdf");
    TableSource sheet(1, 1);
    sheet.Set(1, 1, "x");
    QString error;
    EXPECT_EQ(PrintSheet(sheet, WorksheetSettings(), &error), PrintStatus::Failed);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace vq
