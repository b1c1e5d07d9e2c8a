// The detection-limit dialog and both procedures through their windows.
// Figures: tests/methodeval/calc/ref/detection_limit.R.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "genstat/DotPlots.h"
#include "methodeval/DetectionLimitDialog.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/RunTest.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsMenus.h"
#include "windows/ResultsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

const std::vector<double> kBlanks = {7.33, 2.35, 3.21, 3.2,  5.53, 3.56, 3.41, 4.24, 2.83, 3.37,
                                     2.91, 2.17, 2.68, 2.58, 1.62, 3.43, 4.12, 3.17, 3.21, 4.5};
// Five low samples of four readings each, written to columns 3 to 7. Five samples of four values
// give 5 × (4 − 1) = 15, the count the procedure B test expects at (5, 13).
const std::vector<std::vector<double>> kLowSamples = {{15.47, 15.08, 10.26, 18.96},
                                                      {16.02, 17.78, 10.35, 17.97},
                                                      {13.92, 16.28, 10.44, 19.67},
                                                      {14.21, 18.48, 12.53, 18.68},
                                                      {13.49, 18.07, 9.55, 19.81}};

// Fixture helpers type data into the worksheet and open "frmMethDetLimOpt" with one procedure's
// boxes filled. Each test then calls Command1_Click as OK and reads the results grid, the message
// log and the plot windows.
class DetectionLimitRunTest : public test::RunTest {
protected:
    // Blanks go to column 2 and samples to columns 3 to 7, matching the blank column "2" and the
    // sample range "3" to "7" that the demonstration test passes to ProcedureB.
    static void DemonstrationSet()
    {
        Column(2, kBlanks, "Blanks");
        // kLowSamples[j] goes to column 3 + j, so S1 lands in column 3 and S5 in column 7.
        for (int j = 0; j < 5; ++j)
            Column(3 + j, kLowSamples[j], QStringLiteral("S%1").arg(j + 1));
    }
    // Loads the options form by name and shows it, so a test can call its OK handler directly and
    // then check whether OK hid the form.
    static DetectionLimitDialog* Dialog()
    {
        auto* d = qobject_cast<DetectionLimitDialog*>(Forms::Load("frmMethDetLimOpt"));
        d->Show();
        return d;
    }
    // The DL and LOQ column boxes get the texts exactly as passed, so an empty, zero or
    // non-numeric text reaches the dialog's own checks. The other boxes keep their design values:
    // DL multiple 3, LOQ multiple 5 and outlier limit 4.
    static DetectionLimitDialog* ProcedureA(const char* dl, const char* loq)
    {
        DetectionLimitDialog* d = Dialog();
        SetControlText(d, "Text4", dl);
        SetControlText(d, "Text7", loq);
        return d;
    }
    // Option2 selects procedure B before its three column boxes are filled. The run then writes to
    // "frmMethDetLim17", not "frmMethDetLim".
    static DetectionLimitDialog* ProcedureB(const char* blanks, const char* start, const char* last)
    {
        DetectionLimitDialog* d = Dialog();
        SetOptionValue(d, "Option2", true);
        SetControlText(d, "TextBlankColNo", blanks);
        SetControlText(d, "TextSampleColStart", start);
        SetControlText(d, "TextSampleColFinish", last);
        return d;
    }
};

TEST_F(DetectionLimitRunTest, ProcedureAWritesBothSections)
{
    // Column 2 has mean 1.5 / 6 = 0.25. Its squared deviations sum to 0.055, so the sample SD is
    // sqrt(0.055 / 5) = 0.1048808848, the figures checked at (2, 8) and (4, 8).
    Column(2, {0.1, 0.3, 0.2, 0.4, 0.2, 0.3}, "Low");
    Column(3, {1.0, 1.2, 0.9, 1.1, 1.3, 1.0}, "Quant");
    DetectionLimitDialog* d = ProcedureA("2", "3");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    ASSERT_TRUE(Shown("frmMethDetLim"));
    // A good run hides the options dialog.
    EXPECT_FALSE(d->Visible());
    const char* w = "frmMethDetLim";
    EXPECT_EQ(Results(w)->Caption(), "Determination of Detection Limit (DL) and/or LOQ");
    EXPECT_EQ(Cell(w, 1, 2), " Determination of Detection Limit");
    EXPECT_EQ(Cell(w, 2, 3), "Project 1");
    EXPECT_EQ(Cell(w, 3, 4), "2");
    EXPECT_EQ(Cell(w, 3, 5), "Low");
    EXPECT_EQ(Cell(w, 3, 6), "6");
    EXPECT_NEAR(Value(w, 2, 8), 0.25, 1e-12);
    EXPECT_NEAR(Value(w, 4, 8), 0.1048808848, 1e-9);
    EXPECT_EQ(Cell(w, 1, 9), QString::fromUtf8("No. of SD´s as DL:"));
    EXPECT_EQ(Cell(w, 3, 9), "3");
    // DL is the design multiple times the SD: 3 × 0.1048808848 = 0.3146426545, which the cell
    // shows rounded to four decimals.
    EXPECT_EQ(Cell(w, 3, 10), "0.3146");
    EXPECT_NEAR(Value(w, 3, 10), 0.3146426545, 1e-9);
    EXPECT_EQ(Cell(w, 1, 11), "(Consider adding mean of blank)");
    EXPECT_EQ(Cell(w, 1, 13), "No outliers present");
    EXPECT_EQ(Cell(w, 3, 13), "Outlier limit");
    // The outlier limit of 4 SDs is the design value of Text3, and no value of column 2 lies that
    // far from the mean.
    EXPECT_EQ(Cell(w, 5, 13), "4");
    EXPECT_EQ(Cell(w, 6, 13), "SD");
    EXPECT_EQ(Cell(w, 1, 20), "Determination of Lower Limit of Quantitation (LOQ)");
    EXPECT_EQ(Cell(w, 3, 22), "3");
    EXPECT_EQ(Cell(w, 3, 23), "Quant");
    // Column 3 has mean 6.5 / 6 = 1.0833333333 and sample SD 0.1471960144. The LOQ at (3, 27) is
    // the design multiple 5 times that SD, 0.7359800722.
    EXPECT_NEAR(Value(w, 2, 25), 1.0833333333, 1e-9);
    EXPECT_NEAR(Value(w, 4, 25), 0.1471960144, 1e-9);
    EXPECT_EQ(Cell(w, 1, 26), QString::fromUtf8("No. of SD´s as LoQ:"));
    EXPECT_EQ(Cell(w, 3, 26), "5");
    EXPECT_EQ(Cell(w, 1, 27), "LOQ:");
    EXPECT_NEAR(Value(w, 3, 27), 0.7359800722, 1e-9);
    EXPECT_TRUE(Cell(w, 1, 28).isEmpty());
    EXPECT_EQ(Cell(w, 1, 29), "No outliers present");
    // Both samples plotted against their positions, as open circles.
    ASSERT_TRUE(Shown("frmPrecPlot1"));
    ASSERT_TRUE(Shown("frmPrecPlot2"));
    // Series and points are counted from 1. X(1, 4) is the fourth point's position, 4, and Y(1, 4)
    // is the fourth value of column 2, 0.4.
    ChartData& p1 = Data("frmPrecPlot1");
    ASSERT_EQ(p1.NumSeries(), 1);
    ASSERT_EQ(p1.NumPoints(1), 6);
    EXPECT_DOUBLE_EQ(p1.X(1, 4), 4);
    EXPECT_DOUBLE_EQ(p1.Y(1, 4), 0.4);
    EXPECT_EQ(PlotChart("frmPrecPlot1").ChartGroups(1).Styles(1).Symbol().Shape(), kShapeCircle);
    EXPECT_EQ(Forms::Find("frmPrecPlot1")->findChild<QLabel*>("Label1")->text(),
              "Plot of values for estimation of the detection limit");
    // The fifth value of the LOQ column, column 3.
    EXPECT_DOUBLE_EQ(Data("frmPrecPlot2").Y(1, 5), 1.3);
    EXPECT_EQ(Forms::Find("frmPrecPlot2")->findChild<QLabel*>("Label1")->text(),
              "Plot of values for estimation of the LoQ");
    // Each window is captioned with its chart's title.
    EXPECT_EQ(Forms::Find("frmPrecPlot1")->Caption(), "Plot of values for estimation of the detection limit");
    EXPECT_EQ(Forms::Find("frmPrecPlot2")->Caption(), "Plot of values for estimation of the LoQ");
    // The outlier state holds the LOQ sample's screening.
    EXPECT_EQ(Results(w)->RunOutliers().valueCount, 6);
    EXPECT_FLOAT_EQ(Results(w)->RunOutliers().values[2], 1.2f);
}

TEST_F(DetectionLimitRunTest, ProcedureAListsThreeOutliersAndNotesTheRest)
{
    // Each column starts as 95 or 97 tens. The loop inserts a 30 at index i − 1 in ascending
    // order, so the 30s end at one-based positions 7, 27, 47, 67 and 87 of a 100-value column.
    std::vector<double> five(95, 10.0), three(97, 10.0);
    for (int i : {7, 27, 47, 67, 87})
        five.insert(five.begin() + i - 1, 30.0);
    // Three 30s go at the front of column 3, again making 100 values in all.
    three.insert(three.begin(), {30.0, 30.0, 30.0});
    Column(2, five);
    Column(3, three);
    ProcedureA("2", "3")->Command1_Click();
    EXPECT_EQ(Messages(), "");
    const char* w = "frmMethDetLim";
    // Each 30 lies 19 above the mean of 11, and 19 / 4.380858271 ≈ 4.34 exceeds the limit of 4, so
    // all five count. The count takes column 1 and the label shifts to column 2.
    EXPECT_EQ(Cell(w, 1, 13), "5");
    EXPECT_EQ(Cell(w, 2, 13), "outlier(s) present");
    EXPECT_EQ(Cell(w, 4, 13), "Outlier limit");
    EXPECT_EQ(Cell(w, 5, 13), "4");
    // Only the first three outliers get rows, 16 to 18, each with its one-based position and its
    // value.
    const int positions[] = {7, 27, 47};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Cell(w, 1, 16 + j), "No.:");
        EXPECT_EQ(Cell(w, 2, 16 + j), QString::number(positions[j]));
        EXPECT_EQ(Cell(w, 3, 16 + j), "Outlier:");
        EXPECT_DOUBLE_EQ(Value(w, 4, 16 + j), 30);
    }
    EXPECT_EQ(Cell(w, 1, 19), "More than 3 outliers that are not shown ");
    // An outlier does not change mean, SD or DL.
    EXPECT_NEAR(Value(w, 2, 8), 11, 1e-12);
    EXPECT_NEAR(Value(w, 4, 8), 4.380858271, 1e-9);
    // Column 3 has mean 10.6 and an SD of about 3.43, so each 30 is about 5.7 SDs out and all
    // three count. Three is not more than three, so row 34 carries no note.
    EXPECT_EQ(Cell(w, 1, 29), "3");
    EXPECT_EQ(Cell(w, 2, 33), "3");
    EXPECT_TRUE(Cell(w, 1, 34).isEmpty());
}

// Every case here stops the run, and rowsWritten is false in each, so the loop checks that no
// results window, statistics row or plot appears.
TEST_F(DetectionLimitRunTest, ProcedureAStops)
{
    struct Case {
        const char* what;
        std::vector<double> dl;
        const char* column;
        const char* multiple;
        const char* messages;
        bool rowsWritten;
    };
    // Each expected message is a heading line followed by the box's caption and the reason. The
    // first two cases stop on the data and the last two on the boxes.
    const Case cases[] = {
        {"one value", {1.0}, "2", "3",
         " Sample size < 2: No analysis \nDL: Compute SD from Data Column No.: column 2 has 1 value; at least 2 are "
         "needed.",
         false},
        {"identical values", {2.0, 2.0, 2.0}, "2", "3",
         " No dispersion in variables: No analysis \nDL: Compute SD from Data Column No.: every value of column 2 is 2.",
         false},
        // The boxes the run could not use: refused at OK.
        {"column 31", {1.0, 2.0}, "31", "3",
         "Selected column no. < 1 or > 30!\nDL: Compute SD from Data Column No.: \"31\" lies outside 1 to 30.", false},
        {"multiple not a number", {1.0, 2.0}, "2", "abc",
         "Error occurred in DL/LOQ analysis\nNo. of SD\u00b4s of low/zero sample as DL: \"abc\" is not a number.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from unloaded forms, an empty shown-list and a cleared worksheet, so
        // nothing left from the previous case can satisfy the checks.
        test::UnloadAllForms();
        Dialogs().ClearShown();
        Worksheet()->ClearAll();
        Column(2, c.dl);
        Column(3, {1.0, 2.0});
        DetectionLimitDialog* d = ProcedureA(c.column, "3");
        // Text2 is the DL multiple. Only the "abc" case makes it fail; the others keep "3".
        SetControlText(d, "Text2", c.multiple);
        d->Command1_Click();
        EXPECT_EQ(Messages(), c.messages);
        // A stop before the first figure opens no window.
        EXPECT_EQ(Shown("frmMethDetLim"), c.rowsWritten);
        EXPECT_EQ(!Cell("frmMethDetLim", 1, 8).isEmpty(), c.rowsWritten);
        EXPECT_TRUE(Cell("frmMethDetLim", 1, 9).isEmpty());
        // After a stop no plot window shows.
        EXPECT_FALSE(Shown("frmPrecPlot1"));
        EXPECT_FALSE(Shown("frmPrecPlot2"));
    }
    // A text in the DL column: the reader fails.
    test::UnloadAllForms();
    Dialogs().ClearShown();
    Column(2, {1.0, 2.0, 4.0});
    Column(3, {1.0, 2.0});
    // A text cell in column 2 makes the column reader fail with one message naming the column, the
    // row and the text.
    Worksheet()->SetCellText(2, 3, "x");
    ProcedureA("2", "3")->Command1_Click();
    EXPECT_EQ(Messages(), "Error occurred in DL/LOQ analysis\nColumn 2, row 2: \"x\" is not a number.");
    // A good DL sample and a one-value LOQ column: both columns are read
    // and described before the first cell, so nothing is written.
    test::UnloadAllForms();
    Dialogs().ClearShown();
    Worksheet()->ClearAll();
    Column(2, {1.0, 2.0, 4.0});
    Column(3, {1.0});
    ProcedureA("2", "3")->Command1_Click();
    EXPECT_EQ(Messages(), " Sample size < 2: No analysis \nLOQ: Compute SD from Data Column No.: column 3 has 1 value; "
                          "at least 2 are needed.");
    EXPECT_FALSE(Shown("frmMethDetLim"));
    EXPECT_FALSE(Shown("frmPrecPlot1"));
    EXPECT_FALSE(Shown("frmPrecPlot2"));

    // After a good run, a run that stops at its LOQ column leaves the
    // earlier run's results and both its charts as they were.
    Dialogs().ClearShown();
    // Using column 2 for both DL and LOQ gives a good run, because column 3 now holds a single
    // value.
    DetectionLimitDialog* d = ProcedureA("2", "2");
    d->Command1_Click();
    ASSERT_TRUE(Shown("frmPrecPlot1"));
    ASSERT_TRUE(Shown("frmPrecPlot2"));
    // Saved so the check below can show that the failed run leaves the LOQ column number at (3,
    // 22) unchanged.
    const QString loq = Cell("frmMethDetLim", 3, 22);
    // The good run hid the dialog, so it is shown again before the second OK.
    d->Show();
    SetControlText(d, "Text7", "3");
    d->Command1_Click();
    EXPECT_EQ(Messages(), " Sample size < 2: No analysis \nLOQ: Compute SD from Data Column No.: column 3 has 1 value; "
                          "at least 2 are needed.");
    // A stop leaves the dialog open for correction, whereas a good run hides it.
    EXPECT_TRUE(d->Visible());
    EXPECT_TRUE(Shown("frmPrecPlot1"));
    EXPECT_TRUE(Shown("frmPrecPlot2"));
    EXPECT_TRUE(Shown("frmMethDetLim"));
    EXPECT_EQ(Cell("frmMethDetLim", 3, 22), loq);
    EXPECT_EQ(loq, "2");
}

// Each refused box keeps the dialog visible with the default pointer and never loads the results
// form. Its message names the box by its caption and gives the reason.
TEST_F(DetectionLimitRunTest, DialogChecks)
{
    Column(2, {1.0, 2.0, 4.0});
    Column(3, {1.0, 2.0, 4.0});
    struct Case {
        const char* what;
        const char* dl;
        const char* loq;
        const char* limit;
        const char* messages;
    };
    // The heading varies with the fault. Empty boxes get their own heading, and 0, 31 and 501 get
    // the range heading. 40000, beyond 16 bits, and every bad outlier limit get "Incompatible
    // option value(s)".
    const Case cases[] = {
        {"empty DL column", "", "3", "4",
         "No column no. was selected for DL analysis!\nDL: Compute SD from Data Column No.: \"\" is not a number."},
        {"empty LOQ column", "2", "", "4",
         "No column no. was selected for LOQ analysis!\nLOQ: Compute SD from Data Column No.: \"\" is not a number."},
        // The computation reads columns 1 to 30.
        {"column 0", "0", "3", "4",
         "Selected column no. < 1 or > 30!\nDL: Compute SD from Data Column No.: \"0\" lies outside 1 to 30."},
        {"column 31", "2", "31", "4",
         "Selected column no. < 1 or > 30!\nLOQ: Compute SD from Data Column No.: \"31\" lies outside 1 to 30."},
        {"column 501", "2", "501", "4",
         "Selected column no. < 1 or > 30!\nLOQ: Compute SD from Data Column No.: \"501\" lies outside 1 to 30."},
        {"column beyond 16 bits", "40000", "3", "4",
         "Incompatible option value(s)\nDL: Compute SD from Data Column No.: \"40000\" lies outside 1 to 30."},
        {"limit 0", "2", "3", "0",
         "Incompatible option value(s)\nSpecify number of standard deviations as outlier limit: \"0\" is not above "
         "0."},
        {"limit -1", "2", "3", "-1",
         "Incompatible option value(s)\nSpecify number of standard deviations as outlier limit: \"-1\" is not above "
         "0."},
        {"limit abc", "2", "3", "abc",
         "Incompatible option value(s)\nSpecify number of standard deviations as outlier limit: \"abc\" is not a "
         "number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialogs().ClearShown();
        DetectionLimitDialog* d = ProcedureA(c.dl, c.loq);
        // Text3 is the outlier-limit box, which must hold a number above 0.
        SetControlText(d, "Text3", c.limit);
        d->Command1_Click();
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(d->MousePointer(), kDefaultPointer);
        // IsLoaded rather than Shown: a refused OK never creates the results form at all.
        EXPECT_FALSE(Forms::IsLoaded("frmMethDetLim"));
    }

    // Procedure B: each empty column box has its own message, the box named
    // under it by its caption.
    test::UnloadAllForms();
    // Each row holds the blank column, the first and last sample columns, and the one expected
    // message. Only the empty box changes from row to row.
    const char* const empties[][4] = {
        {"", "3", "4",
         "No column no. was selected for the blank measurements!\n"
         "Blank measurements from Data Column No.: \"\" is not a number."},
        {"2", "", "4",
         "No column start no. was selected for low sample measurements!\n"
         "Data Column No. (start): \"\" is not a number."},
        {"2", "3", "",
         "No last column no. was selected for low sample measurements!\n"
         "Data Column No. (last): \"\" is not a number."},
    };
    for (const auto& e : empties) {
        Dialogs().ClearShown();
        ProcedureB(e[0], e[1], e[2])->Command1_Click();
        EXPECT_EQ(Messages(), QString::fromLatin1(e[3])); // one failure, one box
        // Procedure B writes to "frmMethDetLim17", which stays unloaded after a refusal.
        EXPECT_FALSE(Forms::IsLoaded("frmMethDetLim17"));
    }
}

TEST_F(DetectionLimitRunTest, EnterIsOkAndEscCancels)
{
    DetectionLimitDialog* d = Dialog();
    auto* text4 = d->findChild<QLineEdit*>("Text4");
    text4->setFocus();
    // Return in a text box acts as OK, so the empty DL column gives the same refusal as clicking
    // OK.
    QTest::keyClick(text4, Qt::Key_Return);
    EXPECT_EQ(Messages(),
              "No column no. was selected for DL analysis!\nDL: Compute SD from Data Column No.: \"\" is not a number.");
    // Escape cancels and unloads the dialog. Because deletion is deferred, FlushDeletes runs it
    // before IsLoaded is checked.
    QTest::keyClick(text4, Qt::Key_Escape);
    Forms::FlushDeletes();
    EXPECT_FALSE(Forms::IsLoaded("frmMethDetLimOpt"));
}

TEST_F(DetectionLimitRunTest, DesignValuesAndReopeningTheOptions)
{
    DetectionLimitDialog* d = Dialog();
    EXPECT_EQ(d->Caption(), "Vorqel     Detection Limit(DL)/LOQ Options   ");
    EXPECT_EQ(ControlText(d, "Label12"), "Type I error (alpha, %): (LoB = Perc(1-alpha)");
    Column(2, {1.0, 2.0, 4.0});
    Column(3, {1.0, 2.0, 4.0});
    // Every box and option set here differs from its design value: DL multiple 2, alpha 1 % with
    // its matching option, and the two columns.
    SetControlText(d, "Text2", "2");
    SetControlText(d, "TextAlpha", "1");
    SetOptionValue(d, "Option1perc", true);
    SetControlText(d, "Text4", "2");
    SetControlText(d, "Text7", "3");
    d->Command1_Click();
    ASSERT_TRUE(Shown("frmMethDetLim"));
    // "mnuDif_0" on the results window unloads that window and opens a new options dialog, as the
    // checks below confirm.
    ResultsMenuCommand(*Results("frmMethDetLim"), "mnuDif_0");
    // Runs the pending deletions so that IsLoaded no longer sees the old results window and Find
    // returns the new dialog.
    Forms::FlushDeletes();
    auto* fresh = qobject_cast<DetectionLimitDialog*>(Forms::Find("frmMethDetLimOpt"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Visible());
    EXPECT_FALSE(Forms::IsLoaded("frmMethDetLim"));
    // The new dialog shows design values, not those typed before the run. The multiple is 3 rather
    // than 2, alpha is 5 with Option5perc rather than 1 with Option1perc, and the column boxes are
    // empty.
    EXPECT_EQ(ControlText(fresh, "Text2"), "3");
    EXPECT_EQ(ControlText(fresh, "Text5"), "5");
    EXPECT_EQ(ControlText(fresh, "Text3"), "4");
    EXPECT_EQ(ControlText(fresh, "TextAlpha"), "5");
    EXPECT_EQ(ControlText(fresh, "TextOutlier"), "4");
    EXPECT_EQ(ControlText(fresh, "Text4"), "");
    EXPECT_TRUE(OptionValue(fresh, "Option1"));
    EXPECT_TRUE(OptionValue(fresh, "Option5perc"));
    EXPECT_FALSE(OptionValue(fresh, "Option1perc"));
}

TEST_F(DetectionLimitRunTest, ProcedureBOnTheDemonstrationSet)
{
    // The several-samples statistics drew last in the shared plot window,
    // with its own caption, no legend and bars in its series 3 and 4.
    int16_t genstatErr = 0;
    // Two groups are drawn first, so the shared window starts with a caption and styles that
    // procedure B must replace. The assertion confirms that setup.
    PlotSeveralGroups({{0, 1, 2}, {0, 3, 4}}, {0, 1.5, 3.5}, genstatErr);
    ASSERT_EQ(Forms::Find("frmDotDetplot")->Caption(), "General Statistics Plot");
    DemonstrationSet();
    DetectionLimitDialog* d = ProcedureB("2", "3", "7");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    const char* w = "frmMethDetLim17";
    ASSERT_TRUE(Shown(w));
    EXPECT_TRUE(Shown("frmDotDetplot"));
    EXPECT_EQ(Results(w)->Caption(), "Determination of Limit of Detection (LoD) with type I and II errors specified");
    EXPECT_EQ(Cell(w, 1, 2), " Limit of Detection with spec. type I and II errors");
    EXPECT_EQ(Cell(w, 6, 2), "(CLSI EP17)");
    EXPECT_EQ(Cell(w, 3, 4), "2");
    EXPECT_EQ(Cell(w, 3, 5), "Blanks");
    EXPECT_EQ(Cell(w, 3, 6), "20");
    EXPECT_EQ(Cell(w, 3, 7), "5");
    // 6.43 is the midpoint of 5.53 and 7.33, the two largest blanks. It is checked again below as
    // the bar in series 2.
    EXPECT_NEAR(Value(w, 3, 8), 6.43, 1e-12);
    EXPECT_NEAR(Value(w, 5, 8), 1.041366747, 1e-8);
    // Cell (3, 10) holds the beta percentage: 5 at design, and 1 after Option1perc further down.
    EXPECT_EQ(Cell(w, 3, 10), "5");
    EXPECT_EQ(Cell(w, 3, 11), "3");
    EXPECT_EQ(Cell(w, 4, 11), "7");
    EXPECT_NEAR(Value(w, 3, 13), 3.783670616, 1e-8);
    // 15 equals 5 samples × (4 − 1) values.
    EXPECT_EQ(Cell(w, 5, 13), "15");
    // 1.672881356 = 1.6448536 / (1 − 1 / (4 × 15)), the 95 % normal quantile scaled by the 15 at
    // (5, 13).
    EXPECT_NEAR(Value(w, 3, 14), 1.672881356, 1e-8);
    EXPECT_EQ(Cell(w, 3, 15), "LoB+cbeta x SD");
    // LoB plus cbeta times the SD: 6.43 + 1.672881356 × 3.783670616 = 12.759632031.
    EXPECT_NEAR(Value(w, 3, 16), 12.759632031, 1e-8);
    EXPECT_NEAR(Value(w, 5, 16), 1.555609020, 1e-8);
    EXPECT_TRUE(Cell(w, 1, 17).isEmpty());

    // The dot plot: k = 5, w = 4/7; the blanks ascending at 3 + 4/7.
    ChartData& dots = Data("frmDotDetplot");
    // Seven series: the blanks, the bar at the value of (3, 8), and one series for each low sample
    // in columns 3 to 7.
    ASSERT_EQ(dots.NumSeries(), 7);
    EXPECT_EQ(dots.NumPoints(1), 20);
    EXPECT_DOUBLE_EQ(dots.Y(1, 1), 1.62);
    EXPECT_DOUBLE_EQ(dots.Y(1, 20), 7.33);
    // Series s sits at 3 + (s − 1) × 4/7. The bar spans 1/7 on each side of 3 + 4/7.
    EXPECT_NEAR(dots.X(2, 1), 3 + 4.0 / 7 - 1.0 / 7, 1e-12);
    EXPECT_NEAR(dots.X(2, 2), 3 + 4.0 / 7 + 1.0 / 7, 1e-12);
    EXPECT_DOUBLE_EQ(dots.Y(2, 1), 6.43);
    EXPECT_EQ(dots.NumPoints(7), 4);
    // Series 7 holds the fifth low sample, placed at 3 + 6 × 4/7. Its fourth point is the last
    // value of S5, 19.81.
    EXPECT_NEAR(dots.X(7, 1), 3 + 6 * 4.0 / 7, 1e-12);
    EXPECT_DOUBLE_EQ(dots.Y(7, 4), 19.81);
    // The low samples are points again, as the window is designed.
    const ChartStyle& third = PlotChart("frmDotDetplot").ChartGroups(1).Styles(3);
    EXPECT_EQ(third.Line().Pattern(), kPatternNone);
    EXPECT_EQ(third.Symbol().Shape(), kShapeCircle);
    VbForm* plot = Forms::Find("frmDotDetplot");
    EXPECT_EQ(plot->Caption(), "Detection limit plot");
    EXPECT_EQ(plot->findChild<QLabel*>("Label1")->text(),
              "Left col: Blanks with LoB (bar); Following col(s): Low sample values");

    // Beta 1 %, OK again on the open window: computed afresh.
    d->Show();
    SetOptionValue(d, "Option1perc", true);
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(w, 3, 10), "1");
    // The blank-side figures do not depend on beta, so (5, 8) keeps its value.
    EXPECT_NEAR(Value(w, 5, 8), 1.041366747, 1e-8);
    // 2.366440678 = 2.3263479 / (1 − 1/60), the 99 % quantile with the same 15. Then 6.43 +
    // 2.366440678 × 3.783670616 = 15.383832059.
    EXPECT_NEAR(Value(w, 3, 14), 2.366440678, 1e-8);
    EXPECT_NEAR(Value(w, 3, 16), 15.383832059, 1e-8);
    EXPECT_NEAR(Value(w, 5, 16), 1.938250496, 1e-8);
}

TEST_F(DetectionLimitRunTest, ProcedureBOutlierRowsAndStops)
{
    // (Unloading every window empties the worksheet: it is typed anew.)
    auto columns = [] {
        Column(2, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9,
                   2.0});
        Column(3, {1.0, 2.0, 3.0});
        // Column 4 has mean 2.6 and SD sqrt(12.8) ≈ 3.58, and its 9 lies 6.4 above the mean.
        // Columns 3 and 5 deviate by exactly 1 SD and are not flagged. Columns 6 to 8 feed the
        // stop cases.
        Column(4, {1.0, 1.0, 1.0, 1.0, 9.0});
        Column(5, {2.0, 3.0, 4.0});
        Column(6, {1.0});
        Column(7, {2.0, 2.0, 2.0});
        Column(8, {3.0, 3.0});
    };
    columns();
    DetectionLimitDialog* d = ProcedureB("2", "3", "5");
    // A limit of 1 SD makes the 9 in column 4 an outlier.
    SetControlText(d, "TextOutlier", "1");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    const char* w = "frmMethDetLim17";
    EXPECT_TRUE(Cell(w, 1, 17).isEmpty());
    EXPECT_EQ(Cell(w, 1, 18), "Outlier(s) in low sample no.:");
    // Column 4 is the second of columns 3 to 5, hence sample no. "2".
    EXPECT_EQ(Cell(w, 3, 18), "2");
    EXPECT_TRUE(Cell(w, 1, 19).isEmpty());

    // One low sample with an outlier.
    Dialogs().ClearShown();
    d->Show();
    SetControlText(d, "TextSampleColStart", "4");
    SetControlText(d, "TextSampleColFinish", "4");
    d->Command1_Click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Cell(w, 1, 17), "Outlier(s) in low sample");
    // One sample of five values leaves 5 − 1 = 4 here, against 15 for the demonstration set.
    EXPECT_EQ(Cell(w, 5, 13), "4");

    struct Case {
        const char* what;
        const char* blanks;
        const char* start;
        const char* last;
        const char* alpha;
        const char* messages;
        bool blankRows;
    };
    // Every case is refused at OK or stopped before any figure, so blankRows is false throughout.
    const Case cases[] = {
        // Refused at OK.
        {"last before first", "2", "5", "3", "5",
         "Incompatible column selection(s)\nThe first column (5) comes after the last (3).", false},
        {"empty alpha", "2", "3", "5", "",
         "Error occurred in DL/LOQ analysis\nType I error (alpha, %): (LoB = Perc(1-alpha): \"\" is not a number.",
         false},
        // Too extreme for the number of blanks: refused when the blanks are
        // known.
        {"alpha too small for 20 blanks", "2", "3", "5", "1",
         "Error occurred in DL/LOQ analysis\nBlank measurements from Data Column No.: column 2 has 20 values, too "
         "few for the LoB as percentile 99 (at least 50 are needed).",
         false},
        {"blanks among the low samples", "4", "3", "5", "5",
         "Error occurred in DL/LOQ analysis\nBlank measurements from Data Column No.: column 4 is also one of the "
         "low samples' columns (3 to 5).",
         false},
        {"alpha not a number", "2", "3", "5", "abc",
         "Error occurred in DL/LOQ analysis\nType I error (alpha, %): (LoB = Perc(1-alpha): \"abc\" is not a number.",
         false},
        {"blank column of one value", "6", "3", "5", "5",
         " Sample size < 2: No analysis \nBlank measurements from Data Column No.: column 6 has 1 value; at least 2 "
         "are needed.",
         false},
        {"equal blanks", "7", "3", "5", "5",
         " No dispersion in variables: No analysis \nBlank measurements from Data Column No.: every value of column "
         "7 is 2.",
         false},
        // One failure, one box: no outlier box for each constant sample.
        // Every column is read and described before the first cell.
        {"all low samples constant", "2", "7", "8", "5",
         " No dispersion in variables: No analysis \nEvery value of column 7 is 2; every value of column 8 is 3.",
         false},
        {"a low sample of one value", "2", "5", "6", "5",
         " Sample size < 2: No analysis \nColumn 6 has 1 value; at least 2 are needed.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each case so that a window from the previous case cannot pass the Shown
        // check.
        test::UnloadAllForms();
        Dialogs().ClearShown();
        columns();
        DetectionLimitDialog* b = ProcedureB(c.blanks, c.start, c.last);
        SetControlText(b, "TextAlpha", c.alpha);
        b->Command1_Click();
        EXPECT_EQ(Messages(), c.messages);
        // A stop before the first figure opens no window.
        EXPECT_EQ(Shown(w), c.blankRows);
        EXPECT_EQ(!Cell(w, 3, 8).isEmpty(), c.blankRows);
        // Row 13 holds the low samples' SD figures, so it stays empty whenever the run stops
        // before writing.
        EXPECT_TRUE(Cell(w, 1, 13).isEmpty());
        EXPECT_FALSE(Shown("frmDotDetplot"));
    }
}

} // namespace
} // namespace vq
