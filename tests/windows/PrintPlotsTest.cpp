// Printing the plots of a results window: the layout of the print grid,
// one printed page holding the charts of the plot windows that the run drew
// (each a drawing, read back with pdftotext and pdfimages from
// poppler-utils: its text is text, and no picture is embedded), no picture
// file left in the program's data folder, and the mends: a fresh print grid
// every time, plot windows that are not open are left out (and not
// created), and what is printed is what the run recorded, not what an
// options dialog says at printing time.
#include "windows/PrintPlots.h"
#include "windows/PrintPlotsWindow.h"
#include "windows/ResultsMenus.h"
#include "windows/ResultsMenusTestSupport.h"

#include "platform/chart/Chart2D.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Controls.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cmath>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {
namespace {

using test::StubRun;

class PrintPlotsTest : public test::ResultsMenusFixture {
protected:
    void SetUp() override
    {
        ResultsMenusFixture::SetUp();
        if (!test::HavePdfTools())
            GTEST_SKIP() << "poppler-utils missing";
    }
    // The plot windows whose charts were printed, in order.
    static QStringList Printed(const QString& pdf) { return test::PrintedChartWindows(pdf); }
    static bool PictureFileLeft(const QString& bitmap) { return QFile::exists(ChartPicturePath(bitmap)); }
    // Every chart printed as a drawing at one scale: no picture in the PDF,
    // each header's text as tall as the others and as its 10-point bold
    // face, whatever the height of its row.
    static void ExpectDrawnAtOneScale(const QString& pdf)
    {
        EXPECT_TRUE(test::PdfImages(pdf).empty()) << test::PdfImages(pdf).size() << " pictures";
        const auto charts = test::PrintedCharts(pdf);
        for (const test::PrintedChart& c : charts) {
            EXPECT_NEAR(c.height, charts.front().height, 0.05) << c.window.toStdString();
            EXPECT_GT(c.height, 10.0) << c.window.toStdString();
            EXPECT_LT(c.height, 13.0) << c.window.toStdString();
        }
    }
};

// The print grid, filled from picture files the test writes.
TEST(PlotPrintGrid, OnePicturePerRowAtItsHeightAndTheDotBelow)
{
    const QString a = "\\ PlotPrintGridA.bmp";
    const QString b = "\\ PlotPrintGridB.bmp";
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(ChartPicturePath(a)));
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(ChartPicturePath(b)));

    struct Case {
        std::vector<PlotPicture> pictures;
        int dotRow;
        int expectedDot;
    };
    const Case cases[] = {
        {{{"p", a, 350}}, 0, 2},
        {{{"p", a, 350}, {"q", b, 150}}, 0, 3},
        {{{"p", a, 300}}, 3, 3}, // the detection limit: row 2 stays empty
        {{{"p", a, 180}, {"q", b, 180}, {"r", a, 180}}, 0, 4},
    };
    for (const Case& c : cases) {
        VaSpread grid;
        QString error;
        ASSERT_TRUE(FillPlotPrintGrid(grid, c.pictures, c.dotRow, &error)) << error.toStdString();
        EXPECT_EQ(grid.ColWidth(1), 100);
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(grid.CellTypeAt(1, row), kCellPicture);
            EXPECT_EQ(grid.RowHeight(row), c.pictures[i].rowHeight);
            EXPECT_EQ(grid.CellPicture(1, row).size(), QSize(64, 48));
        }
        EXPECT_EQ(grid.CellText(1, c.expectedDot), ".");
        EXPECT_EQ(grid.DataRowCnt(), c.expectedDot);
        EXPECT_EQ(grid.DataColCnt(), 1);
        for (int row = static_cast<int>(c.pictures.size()) + 1; row < c.expectedDot; ++row)
            EXPECT_FALSE(grid.CellHasData(1, row));
    }

    VaSpread grid;
    QString error;
    EXPECT_FALSE(FillPlotPrintGrid(grid, {{"p", "\\ NoSuchPicture.bmp", 350}}, 0, &error));
    EXPECT_TRUE(error.contains("NoSuchPicture")) << error.toStdString();
}

TEST_F(PrintPlotsTest, TheRegressionPrintsBothChartsOnOnePageFromTheDataFolder)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    Forms::Find("frmXY1s")->Hide();
    Forms::Find("frmRes1s")->Hide();
    ResultsMenuCommand(*w, "mnuDeming_4");

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();
    EXPECT_EQ(test::PdfPages(pdf_), 1);
    // The page holds exactly the two charts, as drawings; the picture files
    // written for the print are gone from the data folder.
    const auto charts = test::PrintedCharts(pdf_);
    ASSERT_EQ(Printed(pdf_), (QStringList{"frmXY1s", "frmRes1s"}));
    EXPECT_EQ(charts[0].page, 1);
    EXPECT_EQ(charts[1].page, 1);
    ExpectDrawnAtOneScale(pdf_);
    EXPECT_FALSE(PictureFileLeft("\\ Chart2D1.bmp"));
    EXPECT_FALSE(PictureFileLeft("\\ Chart2D1Res.bmp"));
    // No header, footer or grid: the charts' texts and the "." below them.
    const QString text = test::PdfPageTexts(pdf_).join("");
    EXPECT_FALSE(text.contains("Page")) << text.toStdString();
    EXPECT_TRUE(text.simplified().endsWith(" .")) << text.toStdString();
    // The print window is gone; the plot windows are back.
    EXPECT_FALSE(Forms::IsLoaded("frmPrintPlots"));
    EXPECT_TRUE(Forms::Find("frmXY1s")->Visible());
    EXPECT_TRUE(Forms::Find("frmRes1s")->Visible());
}

TEST_F(PrintPlotsTest, EachWindowPrintsTheChartsOfItsTable)
{
    struct Case {
        const char* window;
        const char* item;
        QStringList drawn;
        int pictures;
        QStringList bitmaps;
        QStringList printed;
    };
    const Case cases[] = {
        {"frmMethLinearity", "mnuDif_4", {"frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"}, 3,
         {"\\ Chart2D1Plot1.bmp", "\\ Chart2D1Plot2.bmp", "\\ Chart2D1Plot3.bmp"},
         {"frmMethLinPlot1", "frmMethLinPlot2", "frmMethLinPlot3"}},
        {"frmBAs", "mnuDif_4", {"frmBAPlot", "frmBARelPlot"}, 2, {"\\ Chart2D1.bmp", "\\ Chart2D1Rel.bmp"},
         {"frmBAPlot", "frmBARelPlot"}},
        {"frmMethDetLim17", "mnuDif_4", {"frmDotDetplot"}, 1, {"\\ Chart2D1.bmp"}, {"frmDotDetplot"}},
        {"frmLinPolynReg", "mnuFile_4", {"frmLinPolynPlot", "frmLinPolynDifPlot"}, 2,
         {"\\ Chart2D1.bmp", "\\ Chart2D1Res.bmp"}, {"frmLinPolynPlot", "frmLinPolynDifPlot"}},
        {"frmGenSDisplay", "mnuFilePrintHisto", {"frmDotplot", "frmHistoAbsPlot", "frmHistoPlot", "frmCumGauss"}, 1,
         {"\\ Chart2D1.bmp"}, {"frmHistoAbsPlot"}},
        {"frmDiaDisplay", "mnuFilePrintPlot", {"frmDiaPlot"}, 1, {"\\ Chart2D1.bmp"}, {"frmDiaPlot"}},
        {"frmPolynReg", "mnuFilePrintPlots", {"frmPolynRegPlot", "frmPolynResPlot"}, 2,
         {"\\ Chart2D1.bmp", "\\ Chart2D1Res.bmp"}, {"frmPolynRegPlot", "frmPolynResPlot"}},
        {"frmRefDisplay", "mnuFilePrintPlots", {"frmRefHisto", "frmRefHistoTrans", "frmRefCumTrans"}, 3,
         {"\\ Chart2D1.bmp", "\\ Chart2D1Trans.bmp", "\\ Chart2D1CumTrans.bmp"},
         {"frmRefHisto", "frmRefHistoTrans", "frmRefCumTrans"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        test::NoAnalysis off(c.window);
        ResultsWindow* w = StubRun(c.window, c.drawn);
        for (const QString& p : c.drawn)
            Forms::Find(p)->Hide();
        QFile::remove(pdf_);
        ResultsMenuCommand(*w, c.item);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();
        // One sheet, except the reference intervals' rows of 350 each,
        // which run on to further pages as the grid pages any sheet.
        if (QString(c.window) != "frmRefDisplay") {
            EXPECT_EQ(test::PdfPages(pdf_), 1);
        }
        EXPECT_EQ(Printed(pdf_), c.printed);
        ExpectDrawnAtOneScale(pdf_);
        for (int i = 0; i < c.pictures; ++i)
            EXPECT_FALSE(PictureFileLeft(c.bitmaps[i])) << i;
        // Every plot window of the item's table that the run drew is back.
        for (const QString& p : c.drawn) {
            if (QString(c.window) == "frmGenSDisplay" || c.pictures == c.drawn.size()) {
                EXPECT_TRUE(Forms::Find(p)->Visible()) << p.toStdString();
            }
        }
        EXPECT_FALSE(Forms::IsLoaded("frmPrintPlots"));
        test::UnloadAllForms();
    }
}

TEST_F(PrintPlotsTest, APlotWindowTheUserClosedIsLeftOutAndNotCreated)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    Forms::Unload("frmXY1s");
    ResultsMenuCommand(*w, "mnuDeming_4");
    EXPECT_EQ(Printed(pdf_), QStringList{"frmRes1s"});
    EXPECT_FALSE(Forms::IsLoaded("frmXY1s"));

    // Both closed: nothing to print, nothing printed, nothing created.
    Forms::Unload("frmRes1s");
    QFile::remove(pdf_);
    ResultsMenuCommand(*w, "mnuDeming_4");
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_FALSE(Forms::IsLoaded("frmXY1s"));
    EXPECT_FALSE(Forms::IsLoaded("frmRes1s"));
    EXPECT_EQ(Messages(), QStringList{"There is no plot to print."});
}

// The precision window prints its second chart only for a run of several
// runs: the run's record decides, not the dialog's option when printing.
TEST_F(PrintPlotsTest, WhatIsPrintedIsWhatTheRunDrew)
{
    test::NoAnalysis off("frmMethPrecision");
    // A run of several runs draws both charts.
    ResultsWindow* w = StubRun("frmMethPrecision", {"frmPrecSPlot", "frmPrecMPlot"});
    ResultsMenuCommand(*w, "mnuDif_4");
    EXPECT_EQ(Printed(pdf_), (QStringList{"frmPrecSPlot", "frmPrecMPlot"}));

    // Then a run of one: frmPrecMPlot stays open, cleared, and is not printed
    // whatever the dialog's option buttons say now.
    w = StubRun("frmMethPrecision", {"frmPrecSPlot"});
    ASSERT_TRUE(Forms::IsLoaded("frmPrecMPlot"));
    VbForm* dialog = Forms::Find("frmMethPrecisionOpt");
    ASSERT_NE(dialog, nullptr);
    if (dialog->FindControl("Option2"))
        SetOptionValue(dialog, "Option2", true);
    QFile::remove(pdf_);
    ResultsMenuCommand(*w, "mnuDif_4");
    EXPECT_EQ(Printed(pdf_), QStringList{"frmPrecSPlot"});

    // A run that stopped before its first figure leaves the earlier run's.
    w = StubRun("frmMethPrecision", {"frmPrecSPlot"}, false);
    QFile::remove(pdf_);
    ResultsMenuCommand(*w, "mnuDif_4");
    EXPECT_EQ(Printed(pdf_), QStringList{"frmPrecSPlot"});
    EXPECT_TRUE(Messages().isEmpty());
}

// The regressions share their plot windows: the one that ran last fills
// them, and only its window prints them; the other says there is nothing to
// print. A run stopped before its first figure leaves them as they were.
TEST_F(PrintPlotsTest, SharedPlotWindowsPrintWhatTheLastRunLeftInThem)
{
    test::NoAnalysis off1("ZelmarF1s");
    test::NoAnalysis off3("ZelmarF3s");
    ResultsWindow* first = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    ResultsWindow* second = StubRun("ZelmarF3s", {"frmXY1s", "frmRes1s"});
    ASSERT_TRUE(Forms::IsLoaded("ZelmarF1s"));
    ResultsMenuCommand(*first, "mnuDeming_4");
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_EQ(Messages(), QStringList{"There is no plot to print."});
    test::Dialogs().ClearShown();
    test::DrawPlot("frmXY1s", 7.0);
    PlotChart("frmXY1s").Header().SetText("frmRes1s");
    PlotChart("frmXY1s").Refresh();
    ResultsMenuCommand(*second, "mnuDeming_4");
    // The chart printed is the chart as it is now.
    EXPECT_EQ(Printed(pdf_), (QStringList{"frmRes1s", "frmRes1s"}));

    second = StubRun("ZelmarF3s", {"frmXY1s", "frmRes1s"}, false);
    QFile::remove(pdf_);
    ResultsMenuCommand(*second, "mnuDeming_4");
    EXPECT_EQ(Printed(pdf_).size(), 2);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(PrintPlotsTest, EveryPrintStartsFromAnEmptyPrintGrid)
{
    test::NoAnalysis off("frmGenDDisplay");
    ResultsWindow* w = StubRun("frmGenDDisplay", {"frmDotplot"});
    // A print grid left behind with cells of its own.
    auto* left = qobject_cast<PrintPlotsWindow*>(Forms::Load(QString::fromLatin1(PrintPlotsWindow::kWindowName)));
    ASSERT_NE(left, nullptr);
    left->vaSpread1->SetCellText(1, 4, "stale cell");
    left->vaSpread1->SetCellText(3, 2, "stale too");

    ResultsMenuCommand(*w, "mnuFilePrintPlot");
    EXPECT_EQ(Printed(pdf_), QStringList{"frmDotplot"});
    EXPECT_FALSE(test::PdfPageTexts(pdf_).join("").contains("stale"));

    // A failed print: the item's message, the print window gone, the plot
    // window not shown again; the next print is whole again.
    Forms::Find("frmDotplot")->Hide();
    SetPrintToFile(dir_ + "/no such folder/plots.pdf");
    ResultsMenuCommand(*w, "mnuFilePrintPlot");
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Error\nThe file %1 could not be written: %2")
                                          .arg(dir_ + "/no such folder/plots.pdf", qt_error_string(ENOENT))});
    EXPECT_FALSE(Forms::IsLoaded("frmPrintPlots"));
    EXPECT_FALSE(Forms::Find("frmDotplot")->Visible());

    SetPrintToFile(pdf_);
    ResultsMenuCommand(*w, "mnuFilePrintPlot");
    EXPECT_EQ(Printed(pdf_), QStringList{"frmDotplot"});
    EXPECT_EQ(test::PdfPages(pdf_), 1);
    EXPECT_TRUE(Forms::Find("frmDotplot")->Visible());
}

// The strokes of a PDF's pages: each path's line width in points (the
// width operator "w" under the transformations "cm" of its graphics state)
// and its stroke colour, read from the decompressed content streams.
struct PdfStroke {
    double width;
    QString colour;
};

std::vector<PdfStroke> PdfStrokes(const QString& pdf)
{
    QFile file(pdf);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
    const QByteArray data = file.readAll();
    std::vector<PdfStroke> strokes;
    for (qsizetype at = data.indexOf("stream"); at >= 0; at = data.indexOf("stream", at + 1)) {
        if (at >= 3 && data.mid(at - 3, 3) == "end")
            continue;
        // Page contents only: no font, picture or other object of its own kind.
        const qsizetype dictionary = data.lastIndexOf("<<", at);
        const QByteArray head = data.mid(dictionary, at - dictionary);
        if (dictionary < 0 || head.contains("/Subtype") || head.contains("/Length1") || head.contains("/Type"))
            continue;
        qsizetype begin = at + 6;
        if (data.mid(begin, 1) == "\r")
            ++begin;
        if (data.mid(begin, 1) != "\n")
            continue;
        ++begin;
        const qsizetype end = data.indexOf("endstream", begin);
        if (end < 0)
            break;
        // zlib data, as qUncompress takes it: after its expected size.
        QByteArray packed(4, '\0');
        packed[0] = char(0x01); // 16 MB at most
        packed += data.mid(begin, end - begin);
        const QByteArray content = qUncompress(packed);
        if (content.isEmpty())
            continue;
        struct State {
            double width = 1, scale = 1;
            QString colour = "0 0 0";
        };
        std::vector<State> stack{State()};
        const QList<QByteArray> tokens = content.simplified().split(' ');
        const auto number = [&](qsizetype i) { return i >= 0 ? tokens[i].toDouble() : 0.0; };
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QByteArray& t = tokens[i];
            State& state = stack.back();
            if (t == "q") {
                stack.push_back(state);
            } else if (t == "Q" && stack.size() > 1) {
                stack.pop_back();
            } else if (t == "w") {
                state.width = number(i - 1);
            } else if (t == "cm" && i >= 6) {
                state.scale *= std::sqrt(std::abs(number(i - 6) * number(i - 3) - number(i - 5) * number(i - 4)));
            } else if ((t == "RG" || t == "SCN") && i >= 3) {
                state.colour = QString::fromLatin1(tokens[i - 3] + ' ' + tokens[i - 2] + ' ' + tokens[i - 1]);
            } else if (t == "S" || t == "s" || t == "B" || t == "b" || t == "B*" || t == "b*") {
                strokes.push_back({state.width * state.scale, state.colour});
            }
        }
    }
    return strokes;
}

// Lines on paper keep their width: a chart's line a pixel wide on screen
// (1/96 inch, 0.75 point) prints at least as wide, and wider than the grey
// grid behind it; nothing is stroked as a hairline of no width (one dot of
// the printer, fainter than the grid on a fine printer).
TEST_F(PrintPlotsTest, ChartLinesPrintAtLeastAsHeavyAsOnScreenAndHeavierThanTheGrid)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    // A blue line a pixel wide through the points of the first chart.
    ChartLineStyle& line = PlotChart("frmXY1s").ChartGroups(1).Styles(1).Line();
    line.SetPattern(kPatternSolid);
    line.SetColor(0xFF0000);
    line.SetWidth(1);
    PlotChart("frmXY1s").Refresh();
    Forms::Find("frmXY1s")->Hide();
    Forms::Find("frmRes1s")->Hide();
    ResultsMenuCommand(*w, "mnuDeming_4");
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();

    const std::vector<PdfStroke> strokes = PdfStrokes(pdf_);
    ASSERT_FALSE(strokes.empty());
    double blue = 0, grid = 0, frame = 0;
    for (const PdfStroke& s : strokes) {
        EXPECT_GT(s.width, 0.0) << s.colour.toStdString();
        const QStringList rgb = s.colour.split(' ');
        if (s.colour == "0 0 1")
            blue = std::max(blue, s.width);
        else if (s.colour == "0 0 0")
            frame = std::max(frame, s.width);
        else if (rgb.size() == 3 && rgb[0] == rgb[1] && rgb[1] == rgb[2] && rgb[0].toDouble() > 0.8)
            grid = std::max(grid, s.width);
    }
    ASSERT_GT(blue, 0.0) << "no blue line stroked";
    ASSERT_GT(grid, 0.0) << "no grid stroked";
    EXPECT_GE(blue, 0.75 - 1e-6);
    EXPECT_GE(blue, frame - 1e-6);
    EXPECT_GT(blue, grid * 1.5);
}

TEST_F(PrintPlotsTest, TwoPrintsInARowPrintTheCurrentChartEachTime)
{
    test::NoAnalysis off("frmGenStatSevDisplay");
    ResultsWindow* w = StubRun("frmGenStatSevDisplay", {"frmDotDetplot"});
    ResultsMenuCommand(*w, "mnuFilePrintPlot");
    const QString first = test::PdfPageTexts(pdf_).join("");
    test::DrawPlot("frmDotDetplot", -3.0);
    PlotChart("frmDotDetplot").Refresh();
    QFile::remove(pdf_);
    ResultsMenuCommand(*w, "mnuFilePrintPlot");
    const QString second = test::PdfPageTexts(pdf_).join("");
    EXPECT_EQ(Printed(pdf_), QStringList{"frmDotDetplot"});
    // The y axis of the second runs from -3 x 5 + 0.5 to -3 + 0.5.
    EXPECT_FALSE(first.contains("-")) << first.toStdString();
    EXPECT_TRUE(second.contains("-")) << second.toStdString();
}

// A picture that cannot be written (here a named pipe has its name in the
// data folder): one box names the plot window, the folder and the system's
// reason, without the program's name for the file; nothing is printed.
TEST_F(PrintPlotsTest, APictureThatCannotBeWrittenIsToldByItsFolderAndTheReason)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    const QString picture = ChartPicturePath("\\ Chart2D1.bmp");
    QFile::remove(picture);
    ASSERT_EQ(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
    ResultsMenuCommand(*w, "mnuDeming_4");
    ::unlink(QFile::encodeName(picture).constData());
    EXPECT_EQ(Messages(), QStringList{"Error\nCannot write the picture of frmXY1s in the folder " +
                                      QFileInfo(picture).absolutePath() + ": It is not a regular file"});
    EXPECT_FALSE(QFile::exists(pdf_));
}

// Plot windows just shown, caught by Print Plots in the middle of their
// placement, before the window manager has carried out the size asked of
// them (one shrunk to a pixel, one to less than a chart's room): both
// charts print, each as a drawing in its designed shape, rather than
// refused with "The chart has no size (0 × 0 pixels)"; a window's next
// resize fits its chart to it again.
TEST_F(PrintPlotsTest, APlotWindowCaughtInItsPlacementStillPrintsItsChart)
{
    test::NoAnalysis off("ZelmarF5s");
    ResultsWindow* w = StubRun("ZelmarF5s", {"frmXY1s", "frmRes1s"});
    // The chart's size on screen, in pixels.
    const auto pixels = [](const QString& window) {
        const Chart2D& chart = PlotChart(window);
        return QSize(TwipsToPixels(chart.Width()), TwipsToPixels(chart.Height()));
    };
    const QSize designed = pixels("frmXY1s");
    ASSERT_FALSE(designed.isEmpty());
    Forms::Find("frmXY1s")->resize(1, 1);
    Forms::Find("frmRes1s")->resize(12, 9);
    ASSERT_TRUE(pixels("frmXY1s").isEmpty());
    ASSERT_TRUE(pixels("frmRes1s").isEmpty());
    ResultsMenuCommand(*w, "mnuDeming_4");

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("; ").toStdString();
    ASSERT_EQ(Printed(pdf_), (QStringList{"frmXY1s", "frmRes1s"}));
    ExpectDrawnAtOneScale(pdf_);
    EXPECT_FALSE(PictureFileLeft("\\ Chart2D1.bmp"));
    EXPECT_FALSE(PictureFileLeft("\\ Chart2D1Res.bmp"));
    // Resized, a window fits its chart to itself again.
    Forms::Find("frmXY1s")->resize(designed.width() / 2, designed.height() / 2);
    EXPECT_LT(pixels("frmXY1s").width(), designed.width() / 2);
    EXPECT_GT(pixels("frmXY1s").width(), designed.width() / 4);
}

// A picture that cannot be made (here the chart has no width): the box names
// the plot window and what failed, not a folder; nothing is printed and no
// picture file is left.
TEST_F(PrintPlotsTest, APictureThatCannotBeMadeIsToldByWhatFailed)
{
    test::NoAnalysis off("ZelmarF1s");
    ResultsWindow* w = StubRun("ZelmarF1s", {"frmXY1s", "frmRes1s"});
    PlotChart("frmRes1s").SetWidth(0);
    PlotChart("frmRes1s").SetHeight(3000);
    ResultsMenuCommand(*w, "mnuDeming_4");
    EXPECT_EQ(Messages(),
              QStringList{QString::fromUtf8("Error\nCannot make the picture of frmRes1s: The chart has no size "
                                            "(0 \u00D7 200 pixels)")});
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_FALSE(PictureFileLeft("\\ Chart2D1.bmp"));
    EXPECT_FALSE(PictureFileLeft("\\ Chart2D1Res.bmp"));
}

} // namespace
} // namespace vq
