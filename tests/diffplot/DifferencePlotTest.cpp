// The difference-plot options dialogs and the runs of duplicate data, from
// the worksheet to the grid and the charts, and which plot windows a run
// shows. Expected figures: the worked example (calc/ref/diffplot_reference.py).
#include "diffplot/DifferencePlotTestSupport.h"

namespace vq {
namespace {

using test::Dialogs;
using DifferencePlotTest = test::DifferencePlotTest;

TEST_F(DifferencePlotTest, OptionsDialogRefusesInItsFixedOrder)
{
    const QString column = "Incompatible column selection(s)";
    const QString value = "Incompatible option value(s)";
    const QString limit = "Specify number of standard deviations as outlier limit: ";
    const struct {
        std::vector<std::pair<const char*, const char*>> boxes;
        bool duplicate;
        QString message; // "" = accepted
    } cases[] = {
        {{{"Text10", "500"}}, false, ""},
        {{{"Text10", "501"}}, false, column + "\nx: \"501\" lies outside 1 to 500."},
        {{{"Text11", "0"}}, false, column + "\ny: \"0\" lies outside 1 to 500."},
        // A box that holds no 16-bit whole number is named by its label.
        {{{"Text10", "abc"}}, false, value + "\nx: \"abc\" is not a number."},
        {{{"Text11", "40000"}}, false, value + "\ny: \"40000\" lies outside 1 to 500."},
        {{{"Text11", "2.4"}}, false, ""}, // column 2
        {{{"Text9", ""}}, false, ""},
        {{{"Text9", "0"}}, false, ""},
        {{{"Text9", "501"}}, false, column + "\nID: \"501\" lies outside 1 to 500."},
        {{{"Text12", "garbage"}, {"Text13", ""}}, false, ""},
        {{{"Text12", ""}}, true, value + "\ny1: \"\" is not a number."},
        {{{"Text13", "501"}}, true, column + "\ny2: \"501\" lies outside 1 to 500."},
        {{{"Text3", "0"}}, false, value + "\n" + limit + "\"0\" is not above 0."},
        {{{"Text3", "-1"}}, false, value + "\n" + limit + "\"-1\" is not above 0."},
        {{{"Text3", "0.5"}}, false, ""},
        {{{"Text10", "0"}, {"Text3", "0"}}, false, column + "\nx: \"0\" lies outside 1 to 500."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes.front().first + std::string("=") + c.boxes.front().second);
        test::UnloadAllForms();
        SingleExample();
        Dialogs().ClearShown();
        DifferencePlotDialog* d = Dialog(c.duplicate);
        for (const auto& [box, text] : c.boxes)
            SetControlText(d, box, text);
        d->Command1_Click();
        EXPECT_EQ(d->MousePointer(), 0);
        if (c.message.isEmpty()) {
            // Accepted: the run went through (results shown, dialog hidden)
            // or stopped on its own before its first figure (no window).
            for (const QString& m : Dialogs().Messages())
                EXPECT_FALSE(m.startsWith(column) || m.startsWith(value)) << m.toStdString();
            const ResultsWindow* results = Results(c.duplicate ? "frmBAd" : "frmBAs");
            EXPECT_NE(results != nullptr && results->isVisible(), d->Visible());
        } else {
            EXPECT_EQ(Dialogs().Messages(), QStringList{c.message});
            EXPECT_TRUE(d->Visible());
            EXPECT_EQ(Results("frmBAs"), nullptr);
        }
    }
}

TEST_F(DifferencePlotTest, DuplicateDataLabelsTheBoxesAndDisablesTheAcceptanceLimits)
{
    DifferencePlotDialog* d = Dialog();
    EXPECT_FALSE(d->findChild<QWidget*>("Text12")->isVisibleTo(d));
    EXPECT_TRUE(d->findChild<QWidget*>("cmdSupplOpt")->isEnabled());
    SetOptionValue(d, "Option2", true);
    EXPECT_EQ(ControlText(d, "Label8"), "x1:");
    EXPECT_EQ(ControlText(d, "Label10"), "x2:");
    EXPECT_TRUE(d->findChild<QWidget*>("Text13")->isVisibleTo(d));
    EXPECT_FALSE(d->findChild<QWidget*>("cmdSupplOpt")->isEnabled());
    SetOptionValue(d, "Option1", true);
    EXPECT_EQ(ControlText(d, "Label8"), "x:");
}

TEST_F(DifferencePlotTest, AcceptanceLimitsThatCannotBeUsedAreRefusedBeforeAnythingIsCreated)
{
    const struct {
        const char* option;
        std::vector<std::pair<const char*, const char*>> boxes;
        bool refused;
        const char* cause; // the box named, in the acceptance-limits dialog
    } cases[] = {
        {"Option1", {{"Text1", ""}}, true, "A: Constant limits +/-: \"\" is not a number."},
        {"Option1", {{"Text1", "-2"}}, true, "A: Constant limits +/-: \"-2\" is below 0."},
        {"Option1", {{"Text1", "0"}}, false, ""},
        {"Option2", {{"Text2", "x"}}, true, "B: Percentage limits +/-: \"x\" is not a number."},
        // The boxes of a kind not chosen are left as they are: the kind
        // chosen is the one used.
        {"Option2", {{"Text1", "x"}, {"Text2", "10"}}, false, ""},
        {"Option2", {{"Text1", " "}, {"Text2", "10"}}, false, ""},
        {"Option1", {{"Text1", "5"}, {"Text5", "10"}}, false, ""},
        {"Option1", {{"Text1", "0.6"}, {"Text3", "8"}, {"Text4", "0.3"}, {"Text5", "4"}}, false, ""},
        // A limit typed while no kind is chosen is refused, never dropped.
        {"", {{"Text2", "10"}}, true, "B: Percentage limits +/-: \"10\" is typed, but its option is not chosen."},
        {"", {{"Text4", "0.3"}}, true, "Constant limits: +/-: \"0.3\" is typed, but its option is not chosen."},
        // The kind chosen with its box empty, another kind's typed: the box
        // of the kind chosen is named.
        {"Option1", {{"Text1", ""}, {"Text2", "5"}}, true, "A: Constant limits +/-: \"\" is not a number."},
        {"Option3", {{"Text1", "0.6"}, {"Text3", "8"}, {"Text4", "0.3"}}, true,
         "Percentage limits: +/-: \"\" is not a number."},
        {"", {}, false, ""},
        {"Option3", {{"Text3", "-5"}, {"Text4", "2"}, {"Text5", "10"}}, false, ""},
        {"Option3", {{"Text3", "50"}, {"Text4", "-2"}, {"Text5", "10"}}, true,
         "Constant limits: +/-: \"-2\" is below 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + (c.boxes.empty() ? "" : c.boxes.front().second));
        test::UnloadAllForms();
        SingleExample();
        Dialogs().ClearShown();
        DifferencePlotDialog* d = Dialog();
        if (*c.option)
            SetOptionValue(Suppl(), c.option, true);
        for (const auto& [box, text] : c.boxes)
            SetControlText(Suppl(), box, text);
        d->Command1_Click();
        EXPECT_EQ(Results("frmBAs") == nullptr, c.refused);
        if (c.refused) {
            EXPECT_EQ(Dialogs().Messages(), QStringList{QString("Incompatible option value(s)\n"
                                                                "Behind \"Suppl. options\": ") +
                                                        c.cause});
        }
    }
}

TEST_F(DifferencePlotTest, DuplicateExampleFillsTheGridAndBothCharts)
{
    DuplicateExample();
    DifferencePlotDialog* d = Dialog(true);
    SetControlText(d, "Text3", "1.5");
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmBAd", 2, 16), "16.8000");
    EXPECT_EQ(Cell("frmBAd", 4, 22), "0.6274");
    EXPECT_EQ(Cell("frmBAd", 2, 24), "-0.9298");
    EXPECT_EQ(Cell("frmBAd", 3, 24), "2.2965");
    EXPECT_EQ(Cell("frmBAd", 2, 25), "0.2782");
    EXPECT_EQ(Cell("frmBAd", 1, 28), "S2");
    EXPECT_EQ(Cell("frmBAd", 2, 28), "12.5000");
    EXPECT_EQ(Cell("frmBAd", 3, 28), "12.1000");
    EXPECT_EQ(Cell("frmBAd", 2, 41), "-0.0624");
    EXPECT_EQ(Cell("frmBAd", 2, 42), "-0.3479");
    EXPECT_EQ(Cell("frmBAd", 1, 45), "S2");
    EXPECT_TRUE(Shown("frmBAPlot"));
    EXPECT_TRUE(Shown("frmBARelPlot"));
    EXPECT_EQ(Data("frmBAPlot").NumSeries(), 5);
    EXPECT_EQ(Data("frmBAPlot").NumPoints(5), 1);
    EXPECT_EQ(Forms::Find("frmBARelPlot")->Caption(),
              "Relative Bland-Altman Plot (Rel. y-x differences against mean of x and y)");
    // The button of the results window has no command and is not shown.
    EXPECT_FALSE(Results("frmBAd")->findChild<QWidget*>("Command1")->isVisibleTo(Results("frmBAd")));
}

TEST_F(DifferencePlotTest, DuplicateRunsThatStopShowTheirMessagesAndTheirCompletedPlots)
{
    const struct {
        const char* name;
        std::vector<double> x1, x2, y1, y2;
        QStringList messages;
        int lastRow; // the last row written, 0 = none
        QStringList completed; // the plots drawn before the stop, shown
    } cases[] = {
        {"two sets", {1, 2}, {1, 2}, {2, 3}, {2, 4},
         {" n < 3: No analysis \nx1 (column 2), x2 (column 3), y1 (column 4) and y2 (column 5) have 2 values "
          "each; at least 3 are needed."},
         0, {}},
        {"first-method averages all 2", {1, 2, 3}, {3, 2, 1}, {1, 2, 3}, {2, 3, 5},
         {" No dispersion in x: No analysis \nEvery mean of x1 (column 2) and x2 (column 3), row by row, is 2."}, 0,
         {}},
        {"unequal columns", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2},
         {"Unequal number of observations in columns: No analysis\nx1 (column 2) has 3 values, x2 (column 3) has 3, "
          "y1 (column 4) has 3, y2 (column 5) has 2."},
         0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunDuplicate(c.x1, c.x2, c.y1, c.y2);
        EXPECT_EQ(Dialogs().Messages(), c.messages);
        // Stopped before the first figure: no results window.
        const ResultsWindow* results = Results("frmBAd");
        if (c.lastRow == 0) {
            EXPECT_EQ(results, nullptr);
        } else {
            ASSERT_NE(results, nullptr);
            EXPECT_EQ(results->vaSpread1->DataRowCnt(), c.lastRow);
        }
        for (const char* plot : {"frmBAPlot", "frmBARelPlot"})
            EXPECT_EQ(Shown(plot), c.completed.contains(QString::fromLatin1(plot))) << plot;
    }
}

// Differences that are all equal (in the data, or but for the rounding of
// single precision: Y = X + 1.25) leave out their t-test and correlation
// with a note; the rest of the results and both plots stand.
TEST_F(DifferencePlotTest, DuplicateEqualDifferencesGoOnWithANote)
{
    const struct {
        const char* name;
        std::vector<double> x1, x2, y1, y2;
        QString note;
        int meanRow, tRow;
    } cases[] = {
        {"constant differences", {1, 2, 3}, {1, 2, 3}, {2, 3, 4}, {2, 3, 4},
         "Left out: the t-test and the correlation of the differences.\nAll differences are equal: their SD is 0.",
         22, 23},
        {"differences of 1.25", {5.1, 7.3, 9.8, 12.4}, {5.3, 7.1, 10.1, 12.2}, {6.35, 8.55, 11.05, 13.65},
         {6.55, 8.35, 11.35, 13.45},
         "Left out: the t-test and the correlation of the differences.\nAll differences are equal: their SD is 0.",
         22, 23},
        {"constant relative differences", {1, 2, 3}, {1, 2, 3}, {3, 6, 9}, {3, 6, 9},
         "Left out: the t-test and the correlation of the relative differences.\nAll relative differences are "
         "equal: their SD is 0.",
         39, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunDuplicate(c.x1, c.x2, c.y1, c.y2);
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.note});
        ASSERT_NE(Results("frmBAd"), nullptr);
        EXPECT_EQ(Cell("frmBAd", 4, c.meanRow), "0.0000"); // the SD
        EXPECT_EQ(Cell("frmBAd", 1, c.tRow), "");         // no t-test
        EXPECT_EQ(Cell("frmBAd", 2, c.tRow), "");
        EXPECT_EQ(Cell("frmBAd", 1, c.meanRow + 3), "");  // no correlation
        EXPECT_TRUE(Shown("frmBAPlot"));
        EXPECT_TRUE(Shown("frmBARelPlot"));
    }
}

TEST_F(DifferencePlotTest, AReplicateOfZeroShowsTheAbsolutePlotAloneWithANote)
{
    DuplicateExample();
    Worksheet()->SetCellText(5, 4, "0");
    Dialog(true)->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmBAd", 1, 35), "  Relative differences not computed: values of 0 or below");
    EXPECT_EQ(Results("frmBAd")->vaSpread1->DataRowCnt(), 35);
    EXPECT_TRUE(Shown("frmBAPlot"));
    EXPECT_FALSE(Shown("frmBARelPlot"));
}


TEST_F(DifferencePlotTest, TenThousandSetsWithTheirTablesInBothWindows)
{
    // As many as the worksheet holds below its names row.
    const int n = Worksheet()->MaxRows() - 1;
    std::vector<double> x1, x2, y1, y2;
    for (int i = 1; i <= n; ++i) {
        const double v = 10 + i % 97;
        x1.push_back(v);
        x2.push_back(v + 0.2);
        y1.push_back(v * 1.01);
        y2.push_back(v * 1.02 + (i % 7) * 0.1);
    }
    Numbers(2, x1);
    Numbers(3, x2);
    Numbers(4, y1);
    Numbers(5, y2);
    DifferencePlotDialog* d = Dialog(true);
    SetCheckValue(d, "Check1", 1);
    d->Command1_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    // Every set is listed, the grid's rows less the two a results file adds
    // below them holding the table: the sets beyond row 9997 (9,944 from
    // row 54 on) go on beside it, from row 54 again, and row 9998 says so.
    // Set 9,944 has x1 60, x2 60.2; set 9,999 x1 18, x2 18.2.
    EXPECT_EQ(Results("frmBAd")->vaSpread1->DataRowCnt(), 9998);
    EXPECT_NEAR(Value("frmBAd", 1, 9997), 60.1, 1e-9);
    EXPECT_EQ(Cell("frmBAd", 1, 9998), "(continued in column 6)");
    EXPECT_NEAR(Value("frmBAd", 6, 54 + n - 9944 - 1), 18.1, 1e-9);
    EXPECT_EQ(Data("frmBARelPlot").NumPoints(1) + Data("frmBARelPlot").NumPoints(5), n);

    // Single data: x is the first replicate of x, y the second of y.
    SetOptionValue(d, "Option1", true);
    SetControlText(d, "Text11", "5");
    d->Command1_Click();
    EXPECT_EQ(Dialogs().Messages(), QStringList());
    // From row 75: 9,923 pairs to row 9997, the rest beside them.
    EXPECT_EQ(Results("frmBAs")->vaSpread1->DataRowCnt(), 9998);
    EXPECT_EQ(Cell("frmBAs", 1, 9998), "(continued in column 6)");
    EXPECT_EQ(Value("frmBAs", 6, 75 + n - 9923 - 1), 18);
}

} // namespace
} // namespace vq
