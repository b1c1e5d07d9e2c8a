// What the five method-comparison regressions share, from the options dialog
// to the results and plot windows, one table over the five: the dialog as it
// opens and its data kinds, the column boxes checked before anything else in
// their order, the stops before the first figure (with and without an
// earlier run), and the pictures of the two plot windows. What one dialog
// has of its own stays in its own file. Every box against every mistake is
// the box table's (tests/e2e/boxes/box_table.py); here, the texts of the
// messages and what a refusal leaves.
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "regression/DemingDialog.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "regression/PassingBablokDialog.h"
#include "regression/RegressionPictures.h"
#include "regression/RegressionRefusals.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/WeightedLeastSquaresDialog.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QWidget>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// One of the five dialogs.
struct RegressionDialogRow {
    const char* name; // of the test
    const char* dialog;
    const char* picture; // the pictures' names start so
    QString caption;
    int top; // twips
    QString idCaption; // of the ID box, as a refusal names it; "" when OK does not check it
    int fewest;        // pairs the analysis needs at least
    int xySeries;      // of the x-y plot of six pairs, the band asked for where there is one
    bool lineStops;    // y = 2x + 1 stops the run before its first figure
    VbForm* (*show)();
    void (*ok)(VbForm*);
};

void PrintTo(const RegressionDialogRow& row, std::ostream* os) { *os << row.name; }

template <class DialogT>
VbForm* ShowRegressionDialog()
{
    auto* d = Forms::Get<DialogT>();
    d->Show();
    return d;
}

template <class DialogT>
void ClickRegressionOk(VbForm* d)
{
    static_cast<DialogT*>(d)->Command1_Click();
}

template <class DialogT>
RegressionDialogRow RegressionRow(const char* name, const char* picture, const char* caption, int top,
                                  const char* idCaption, int fewest, int xySeries, bool lineStops)
{
    return {name,   DialogT::kWindowName, picture,   QString::fromLatin1(caption),   top,
            QString::fromLatin1(idCaption), fewest, xySeries, lineStops, &ShowRegressionDialog<DialogT>,
            &ClickRegressionOk<DialogT>};
}

const RegressionDialogRow kRegressionDialogs[] = {
    RegressionRow<OrdinaryLeastSquaresDialog>("OrdinaryLeastSquares", "ols",
                                              "  Ordinary Least-Squares Regression Analysis", 2000, "", 3, 6, true),
    RegressionRow<WeightedLeastSquaresDialog>("WeightedLeastSquares", "wls",
                                              "  Weighted Least-Squares Regression Analysis", 500,
                                              "(Optional:) ID.:", 3, 6, false),
    RegressionRow<DemingDialog>("Deming", "deming", "  Deming Regression Analysis", 2000, "(Optional)  ID.:", 4, 6,
                                true),
    RegressionRow<WeightedDemingDialog>("WeightedDeming", "weighted-deming",
                                        "Options      Weighted Deming Regression Analysis", 500, "(Optional) ID.:", 4,
                                        6, false),
    RegressionRow<PassingBablokDialog>("PassingBablok", "passing-bablok",
                                       "  Nonparametric Regression Analysis (Bablok & Passing)", 2000, "", 5, 4,
                                       false),
};

// Five pairs every analysis takes (positive, spread, not on a line).
const std::vector<double> kPairsX = {2, 4, 6, 8, 10};
const std::vector<double> kPairsY = {2.2, 3.9, 6.3, 7.8, 10.4};

class RegressionDialogTest : public test::RunTest, public ::testing::WithParamInterface<RegressionDialogRow> {
protected:
    static const RegressionDialogRow& Row() { return GetParam(); }
    static QString ResultsName() { return QString::fromLatin1(Row().dialog).chopped(1); }
    static ResultsWindow* Results() { return qobject_cast<ResultsWindow*>(Forms::Find(ResultsName())); }
    static bool Visible(VbForm* form, const char* name)
    {
        return qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name)))->isVisible();
    }
    // The good pairs in columns 1 to 5 (x, x, y, x, y): columns 2 and 3 are
    // the dialog's single data, 2 to 5 its duplicate data, and column 1
    // (the ID column) holds x too.
    static void GoodPairs()
    {
        Numbers(1, kPairsX);
        Numbers(2, kPairsX);
        Numbers(3, kPairsY);
        Numbers(4, kPairsX);
        Numbers(5, kPairsY);
    }
    // The texts of a results grid's first 60 rows, columns 1 to 5.
    static QStringList ResultsCells()
    {
        QStringList cells;
        for (int row = 1; row <= 60; ++row)
            for (int col = 1; col <= 5; ++col)
                cells << Results()->vaSpread1->CellText(col, row);
        return cells;
    }
    // The earlier run's results window and both plots are shown as they
    // were: its cells and its x-y plot's series.
    static void ExpectEarlierRunShown(const QStringList& cells, int xySeries)
    {
        ASSERT_TRUE(Results());
        EXPECT_TRUE(Results()->Visible());
        EXPECT_EQ(Results()->MousePointer(), 0);
        EXPECT_EQ(ResultsCells(), cells);
        for (const char* plot : {"frmXY1s", "frmRes1s"})
            EXPECT_TRUE(Shown(plot)) << plot;
        EXPECT_EQ(Data("frmXY1s").NumSeries(), xySeries);
    }
};

TEST_P(RegressionDialogTest, OpensWithItsDesignValuesAndSwitchesTheDataKind)
{
    VbForm* d = Row().show();
    EXPECT_EQ(d->Caption(), Row().caption);
    EXPECT_NEAR(d->Top(), Row().top, 15); // whole pixels
    EXPECT_TRUE(OptionValue(d, "Option1"));
    EXPECT_FALSE(OptionValue(d, "Option2"));
    const std::pair<const char*, const char*> texts[] = {{"Text9", "1"},   {"Text10", "2"},   {"Text11", "3"},
                                                         {"Text12", "4"},  {"Text13", "5"},   {"Text7", ""},
                                                         {"Text8", ""},    {"Label12", "x:"}, {"Label13", "y:"}};
    for (const auto& [name, text] : texts)
        EXPECT_EQ(ControlText(d, name), text) << name;
    EXPECT_EQ(CheckValue(d, "CheckResiduals"), 0);
    const char* const duplicateOnly[] = {"Label14", "Text12", "Label15", "Text13"};
    for (const char* hidden : duplicateOnly)
        EXPECT_FALSE(Visible(d, hidden)) << hidden;

    // Duplicate data relabel the x boxes and show the y boxes; single data
    // undo it and keep what the hidden boxes hold.
    SetOptionValue(d, "Option2", true);
    EXPECT_EQ(ControlText(d, "Label12"), "x1:");
    EXPECT_EQ(ControlText(d, "Label13"), "x2:");
    EXPECT_EQ(ControlText(d, "Label14"), "y1:");
    EXPECT_EQ(ControlText(d, "Label15"), "y2:");
    for (const char* shown : duplicateOnly)
        EXPECT_TRUE(Visible(d, shown)) << shown;
    SetOptionValue(d, "Option1", true);
    EXPECT_EQ(ControlText(d, "Label12"), "x:");
    EXPECT_EQ(ControlText(d, "Label13"), "y:");
    for (const char* hidden : duplicateOnly)
        EXPECT_FALSE(Visible(d, hidden)) << hidden;
    EXPECT_EQ(ControlText(d, "Text12"), "4");
}

TEST_P(RegressionDialogTest, OkChecksTheColumnBoxesFirstAndInTheirOrder)
{
    const QString& column = test::kColumnRefusal;
    const QString& incompatible = test::kIncompatibleRefusal;
    test::ExpectRefusals(
        {
            {{{"Text9", ""}}, false, ""}, // no identifiers
            // An identifier column below 1 names none where OK does not
            // check it.
            {{{"Text9", "0"}},
             false,
             Row().idCaption.isEmpty() ? QString()
                                       : column + "\n" + Row().idCaption + " \"0\" lies outside 1 to 500."},
            // A column number is rounded half to even: 0.5 to 0, 2.5 to 2,
            // 0.6 to 1.
            {{{"Text10", "0.5"}}, false, column + "\nx: \"0.5\" lies outside 1 to 500 (it rounds to 0)."},
            {{{"Text10", "2.5"}}, false, ""},
            {{{"Text10", "0.6"}}, false, ""},
            // y rounded onto the x column: every y would be its x; a box
            // typed otherwise than its number quoted as typed.
            {{{"Text11", "2.5"}},
             false,
             "Error occurred\nx and y (typed \"2.5\") both name column 2: every y would equal its x."},
            {{{"Text10", "3.4"}},
             false,
             "Error occurred\nx (typed \"3.4\") and y both name column 3: every y would equal its x."},
            {{{"Text11", "2"}}, false, "Error occurred\nx and y both name column 2: every y would equal its x."},
            // A column typed otherwise than its number is named with the
            // text typed (column 6 is empty).
            {{{"Text10", "5.5"}}, false, "Error occurred\nx: column 6 (typed \"5.5\") holds no values."},
            {{{"Text11", "6.4"}}, false, "Error occurred\ny: column 6 (typed \"6.4\") holds no values."},
            {{{"Text11", "6"}}, false, "Error occurred\ny: column 6 holds no values."},
            // A box that holds no 16-bit whole number is named by its label.
            {{{"Text10", "two"}}, false, incompatible + "\nx: \"two\" is not a number."},
            {{{"Text11", "40000"}}, false, incompatible + "\ny: \"40000\" lies outside 1 to 500."},
            // The boxes of duplicate data are not examined for single data.
            {{{"Text12", "0"}}, false, ""},
            {{{"Text12", "0"}}, true, column + "\ny1: \"0\" lies outside 1 to 500."},
            // The column boxes come first, then the critical values.
            {{{"Text10", "0"}, {"Text7", "x"}}, false, column + "\nx: \"0\" lies outside 1 to 500."},
        },
        &GoodPairs, Row().show, Row().ok, ResultsName());
}

// A run that stops before its first figure shows its one message and keeps
// the dialog with the pointer back: with no earlier run it opens no window;
// after a good run, that run's results and plots stay shown as they were.
TEST_P(RegressionDialogTest, AStopBeforeTheFirstFigureLeavesTheWindowsAsTheyWere)
{
    const int few = Row().fewest - 1;
    std::vector<double> fewX, fewY;
    for (int i = 1; i <= few; ++i) {
        fewX.push_back(i);
        fewY.push_back(i + (i % 2 ? 0.5 : -0.5));
    }
    struct Stop {
        const char* what;
        std::vector<QString> x, y;
        const char* xc1;
        QString message;
    };
    std::vector<Stop> cases = {
        {"too few pairs", {}, {}, "",
         QString(" n < %1: No regression analysis\nx (column 2) and y (column 3) have %2 values each; at least %1 "
                 "are needed.")
             .arg(Row().fewest)
             .arg(few)},
        {"all x equal", {"2", "2", "2", "2", "2", "2"}, {"1", "2", "3", "4", "5", "6"}, "",
         " No dispersion of x values: no regression analysis \nx: every value of column 2 is 2."},
        {"unequal columns", {"1", "2", "3", "4", "5", "6"}, {"1", "2", "3", "4", "5"}, "",
         "Unequal number of observations in columns: No analysis\nx (column 2) has 6 values, y (column 3) has 5."},
        {"a text in a cell", {"1", "2", "two", "4", "5", "6"}, {"1", "3", "2", "4", "6", "5"}, "",
         "Error occurred\nColumn 2, row 3: \"two\" is not a number."}, // the names row is row 0
        {"a critical value that is no number", {"1", "2", "3", "4", "5", "6"}, {"1", "3", "2", "4", "6", "5"}, "x",
         "Error occurred\nSelect critical value (Xc1): \"x\" is not a number."},
        {"y a copy of x", {"1", "2", "3", "4", "5", "6"}, {"1", "2", "3", "4", "5", "6"}, "",
         "Error occurred\ny (column 3) holds the values of x (column 2), row by row: every y equals its x."},
    };
    if (Row().lineStops)
        cases.push_back({"points on a line", {"1", "2", "3", "4", "5", "6"}, {"3", "5", "7", "9", "11", "13"}, "",
                         "Error occurred\nThe standard error of the slope is 0: the points lie exactly on a line."});
    for (const bool earlierRun : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (earlierRun ? " after a good run" : ""));
            test::UnloadAllForms();
            QStringList before;
            int seriesBefore = 0;
            if (earlierRun) {
                GoodPairs();
                Row().ok(Row().show());
                ASSERT_TRUE(Results());
                before = ResultsCells();
                seriesBefore = Data("frmXY1s").NumSeries();
                Worksheet()->ClearAll();
            }
            if (c.x.empty()) {
                Numbers(2, fewX);
                Numbers(3, fewY);
            } else {
                TextColumn(2, "x", c.x);
                TextColumn(3, "y", c.y);
            }
            Dialogs().ClearShown();
            VbForm* d = Row().show();
            SetControlText(d, "Text7", c.xc1);
            Row().ok(d);
            EXPECT_EQ(Dialogs().Messages().join("|").toStdString(), c.message.toStdString());
            EXPECT_TRUE(d->Visible());
            EXPECT_EQ(d->MousePointer(), 0);
            if (!earlierRun) {
                EXPECT_FALSE(Results());
                for (const char* plot : {"frmXY1s", "frmRes1s"})
                    EXPECT_FALSE(Shown(plot)) << plot;
                continue;
            }
            ExpectEarlierRunShown(before, seriesBefore);
        }
    }
}

// A Cancel in the progress dialog of an analysis whose computation takes
// long at large data stops the run before its first figure, as a refusal
// does: no box, the dialog stays, the earlier run's results and plots stay
// shown as they were. The scripted dialog cancels at the computation's first
// report, whatever the machine's speed. Run again, it goes through.
TEST_P(RegressionDialogTest, ACancelledComputationLeavesTheWindowsAsTheyWere)
{
    const std::string name = Row().name;
    if (name != "Deming" && name != "WeightedDeming" && name != "PassingBablok")
        GTEST_SKIP() << "no progress dialog";
    GoodPairs();
    VbForm* d = Row().show();
    Row().ok(d);
    ASSERT_TRUE(Results());
    const QStringList before = ResultsCells();
    const int seriesBefore = Data("frmXY1s").NumSeries();
    const QString slopeBefore = ControlText(Forms::Find("frmXY1s"), "Text2");
    // Other y values: a run that went through would change the figures.
    Numbers(3, {3.1, 5.2, 5.9, 8.8, 9.7});
    Dialogs().ClearShown();
    Dialogs().Queue("Cancel at 10%");
    d = Row().show();
    Row().ok(d);
    ExpectCancelledInItsProgress(d);
    ExpectEarlierRunShown(before, seriesBefore);
    EXPECT_EQ(ControlText(Forms::Find("frmXY1s"), "Text2"), slopeBefore);

    Dialogs().ClearShown();
    Row().ok(Row().show());
    ExpectCompletedInItsProgress();
    ASSERT_TRUE(Results());
    EXPECT_NE(ResultsCells(), before);
    EXPECT_NE(ControlText(Forms::Find("frmXY1s"), "Text2"), slopeBefore);
}

// Six pairs, with the band where the dialog offers one: the pictures of both
// plot windows, and the residual window readable at its design size.
TEST_P(RegressionDialogTest, PicturesOfBothPlotWindows)
{
    Numbers(2, {2, 4, 6, 8, 10, 12});
    Numbers(3, {2.3, 3.8, 6.5, 7.7, 10.6, 11.8});
    VbForm* d = Row().show();
    SetControlText(d, "Text7", "3.5");
    if (d->FindControl(QStringLiteral("Check1")))
        SetCheckValue(d, "Check1", 1);
    Row().ok(d);
    ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    ASSERT_EQ(Data("frmXY1s").NumSeries(), Row().xySeries);
    const QString name = QString::fromLatin1(Row().picture);
    test::SaveWindowPicture("frmXY1s", name + "-xy.png");
    test::SaveWindowPicture("frmRes1s", name + "-residuals.png");
    test::ExpectReadableResidualPlot(name + "-residuals-window.png");
}

INSTANTIATE_TEST_SUITE_P(FiveDialogs, RegressionDialogTest, ::testing::ValuesIn(kRegressionDialogs),
                         [](const ::testing::TestParamInfo<RegressionDialogRow>& info) { return info.param.name; });

} // namespace
} // namespace vq
