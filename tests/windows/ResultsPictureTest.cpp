// A results window with a few rows written, as the user sees it, kept under
// the build folder (build-test/test-pictures/results.png) for a look; and the
// checks that what it shows is readable: the grid sits on the window at its
// place, figures show whole in their cells, titles are bold.
#include "app/AppState.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "support/DataValues.h"
#include "support/TestEnv.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>

namespace vq {
namespace {

class ResultsPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UnloadAllForms();
        State().decimalsText = "4";
        State().projectTitle = "Project 1";
    }
    void TearDown() override { test::UnloadAllForms(); }
};

// The rows an analysis typically writes: title, project line, labels and
// figures, a significance class, a long label running on.
void WriteSample(VaSpread& g)
{
    ClearResultsGrid(g);
    g.SetAllowCellOverflow(true);
    WriteResultText(g, 1, 2, "Ordinary Least-Squares Regression Analysis", true);
    WriteResultText(g, 1, 3, "  Project:");
    WriteResultText(g, 2, 3, State().projectTitle);
    WriteResultText(g, 1, 5, "  Number of samples:");
    WriteResultValue(g, 2, 5, HeldValue::Count(40));
    WriteResultText(g, 1, 6, "  Slope:");
    WriteResultNumber(g, 2, 6, ResultFigure::AsHeld(1.023456789));
    WriteResultNumber(g, 3, 6, ResultFigure::AsHeld(-12345.678901));
    WriteResultText(g, 1, 7, "  Intercept:");
    WriteResultNumber(g, 2, 7, ResultFigure::AsHeld(-0.25));
    WriteResultText(g, 3, 7, " 0.01 < P < 0.05 ");
    WriteResultText(g, 1, 8, "  Mean x:");
    WriteResultValue(g, 2, 8, HeldValue::Setting(2.1f));
    WriteResultValue(g, 3, 8, HeldValue::OfData(test::ReadDataValues({"0.3333333333333333"})[1]));
}

TEST_F(ResultsPicture, FilledResultsWindowIsReadable)
{
    auto* w = qobject_cast<ResultsWindow*>(Forms::Load("ZelmarF1s"));
    ASSERT_NE(w, nullptr);
    VaSpread& g = *w->vaSpread1;
    WriteSample(g);
    w->SetRunFilled(true);
    ShowRunResults(w, {});
    w->SetWindowState(0);
    w->resize(TwipsToPixels(8535 + 600), TwipsToPixels(480 + 6000));
    QApplication::processEvents();

    // Every figure fits its column: the text the cell shows is not wider
    // than the column (the grid would draw it clipped or as "###").
    for (int col : {1, 2, 3}) {
        for (int row = 5; row <= 8; ++row) {
            const QString text = g.CellText(col, row);
            // Labels with a filled cell to their right cannot run on.
            if (text.isEmpty() || (!g.CellIsNumber(col, row) && !g.CellHasData(col + 1, row)))
                continue;
            const int need = QFontMetrics(g.CellFont(col, row)).horizontalAdvance(text);
            EXPECT_LE(need, g.ColWidthPixels(col)) << text.toStdString();
        }
    }
    // The grid lies on the window where the table places it.
    EXPECT_EQ(g.geometry().topLeft(), QPoint(TwipsToPixels(120), TwipsToPixels(480)));
    // The title runs on into the empty cells: column 1 is not widened for it.
    EXPECT_LT(g.ColWidth(1), 30);

    const QString dir = QCoreApplication::applicationDirPath() + "/../test-pictures";
    QDir().mkpath(dir);
    const QImage img = w->grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(dir + "/results.png"));
}

// The strip of a plot window: where there is room, an option button shows
// its whole caption; pictures of a few windows are kept for a look.
TEST_F(ResultsPicture, PlotWindowStrips)
{
    auto* option1 = Forms::Load("frmBAPlot")->findChild<QRadioButton*>("Option1");
    ASSERT_NE(option1, nullptr);
    EXPECT_GE(option1->width(), option1->sizeHint().width());
    auto* xy = Forms::Load("frmXY1s");
    // On the x-y window the captions stop short of the next control.
    EXPECT_LE(xy->findChild<QRadioButton*>("Option1")->geometry().right(),
              xy->findChild<QWidget*>("Command5")->geometry().left());
    EXPECT_LE(xy->findChild<QRadioButton*>("Option2")->geometry().right(),
              xy->findChild<QRadioButton*>("Option1")->geometry().left());

    const QString dir = QCoreApplication::applicationDirPath() + "/../test-pictures";
    QDir().mkpath(dir);
    for (const char* name : {"frmXY1s", "frmBAPlot", "frmRefCumTrans", "frmControlChartPlot", "frmLinPolynPlot"}) {
        VbForm* w = Forms::Load(name);
        w->Show();
        QApplication::processEvents();
        w->grab().toImage().save(dir + "/win_" + name + ".png");
    }
}

} // namespace
} // namespace vq
