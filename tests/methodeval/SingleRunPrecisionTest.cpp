// Precision from a single run through the precision dialog: the results
// grid, the outlier listing, the plot and the stops.
#include "methodeval/MethodEvalTestSupport.h"
#include "methodeval/PrecisionDialog.h"

namespace vq::test {
namespace {

// Fixture for the single-run mode. Run writes values into column 2 and presses OK; Evaluate
// presses OK on whatever the sheet already holds.
class SingleRunPrecisionTest : public MethodEvalTest {
public:
    static void Run(const std::vector<double>& values, const char* limit = "4")
    {
        Numbers(2, values);
        Evaluate(limit);
    }
    // The click goes through frmMethPrecisionOpt by name. A later test shows this is the same form
    // instance as PrecisionDialog, so the texts set on `d` are the ones OK reads.
    static void Evaluate(const char* limit = "4", const char* column = "2")
    {
        auto* d = Forms::Get<PrecisionDialog>();
        d->Show();
        SetControlText(d, "Text1", column);
        SetControlText(d, "Text2", limit);
        Click("frmMethPrecisionOpt", "Command1");
    }
    // `front` is taken by value, so the caller's vector stays as it was. A count of 0 returns it
    // unchanged. Repeat(Repeat({}, 10, 24), 20, 6) gives 24 tens followed by 6 twenties.
    static std::vector<double> Repeat(std::vector<double> front, double value, int count)
    {
        front.insert(front.end(), static_cast<size_t>(count), value);
        return front;
    }
    // kWindow is the results grid and kPlot the single-run plot, shared by every test below.
    static const char* const kWindow;
    static const char* const kPlot;
};
const char* const SingleRunPrecisionTest::kWindow = "frmMethPrecision";
const char* const SingleRunPrecisionTest::kPlot = "frmPrecSPlot";

TEST_F(SingleRunPrecisionTest, TwoValues)
{
    // Mean of 10 and 12 is 11, SD is sqrt(2) = 1.4142, and CV% is 1.4142 / 11 * 100 = 12.8565.
    Run({10, 12});
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    ASSERT_TRUE(Shown(kWindow));
    EXPECT_TRUE(Shown(kPlot));
    EXPECT_FALSE(Shown("frmPrecMPlot"));
    EXPECT_EQ(Results(kWindow)->Caption(), "Determination of Precision");
    // Cells lists only non-empty cells, as "row,col:text", row by row; rows 1 and 10 are blank and
    // so are absent.
    const QStringList expected = {"2,1:  Mean, SD and CV% for a single run",
                                  "3,1:  Project:",
                                  "3,2:Project 1",
                                  "4,1:  Selected Col.:  ",
                                  "4,2:2",
                                  "5,1:   Analyte: ",
                                  "5,2:c2",
                                  "6,1:  No of obs:  ",
                                  "6,2:2",
                                  "7,1:  Mean:  ",
                                  "7,2:11.0000",
                                  "8,1:  SD:  ",
                                  "8,2:1.4142",
                                  "9,1:  CV%: ",
                                  "9,2:12.8565",
                                  "11,1:  No outlier(s) present",
                                  "12,1:  Outlier Limit (no. of SDs):",
                                  "12,2:4"};
    EXPECT_EQ(Cells(kWindow), expected);
    EXPECT_TRUE(Bold(kWindow, 1, 2));
    EXPECT_FALSE(Bold(kWindow, 1, 11));

    EXPECT_EQ(ControlText(Forms::Find(kPlot), "Label1"), "Plot of Sample Values with mean, +/- 2SD and +/-3SD");
    EXPECT_EQ(Forms::Find(kPlot)->Caption(), "Plot of Sample Values with mean, +/- 2SD and +/-3SD");
    ChartData& data = Data(kPlot);
    ASSERT_EQ(data.NumSeries(), 6);
    EXPECT_EQ(data.NumPoints(1), 2);
    EXPECT_EQ(data.X(1, 1), 1);
    EXPECT_EQ(data.Y(1, 1), 10);
    EXPECT_EQ(data.X(1, 2), 2);
    EXPECT_EQ(data.Y(1, 2), 12);
    // Series 2 to 6 are flat lines at the mean, then mean -/+ 2SD and -/+ 3SD: 11 -/+ 2.8284 and
    // 11 -/+ 4.2426. Each line runs from x = 0 to x = n = 2.
    const double lines[] = {11, 8.17157287525380990, 13.8284271247461901, 6.75735931288071485, 15.2426406871192851};
    for (int s = 2; s <= 6; ++s) {
        EXPECT_EQ(data.NumPoints(s), 2);
        EXPECT_EQ(data.X(s, 1), 0);
        EXPECT_EQ(data.X(s, 2), 2);
        EXPECT_NEAR(data.Y(s, 1), lines[s - 2], 1e-12);
        EXPECT_NEAR(data.Y(s, 2), lines[s - 2], 1e-12);
        EXPECT_EQ(Group(kPlot).Styles(s).Line().Pattern(), 5);
    }
}

TEST_F(SingleRunPrecisionTest, OneFlaggedValueKeepsItsPlace)
{
    // Ten values: three 10s, 30 at position 4, then six 10s. The mean is 12 and the SD is
    // sqrt(360/9) = 6.3246. 30 lies 18 / 6.3246 = 2.85 SDs out, above the limit of 2. The mean
    // still counts it.
    Run(Repeat({10, 10, 10, 30}, 10, 6), "2");
    EXPECT_EQ(Cell(kWindow, 2, 7), "12.0000");
    EXPECT_EQ(Cell(kWindow, 2, 8), "6.3246");
    EXPECT_EQ(Cell(kWindow, 2, 9), "52.7046");
    EXPECT_EQ(Cell(kWindow, 1, 11), "  Outlier(s) present");
    EXPECT_EQ(Cell(kWindow, 2, 12), "2");
    EXPECT_EQ(Cell(kWindow, 1, 14), "  Outlier:");
    EXPECT_EQ(Cell(kWindow, 2, 14), "  No.:");
    EXPECT_EQ(Cell(kWindow, 3, 14), "4");
    EXPECT_EQ(Cell(kWindow, 4, 14), "30.0000");
    EXPECT_EQ(Cell(kWindow, 1, 15), "");
    ChartData& data = Data(kPlot);
    ASSERT_EQ(data.NumSeries(), 7);
    ASSERT_EQ(data.NumPoints(1), 9);
    // Series 1 skips x = 4. The flagged value is drawn alone in series 7 at its own position, and
    // the lines still end at x = 10, the count including it.
    const int xs[] = {1, 2, 3, 5, 6, 7, 8, 9, 10};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(data.X(1, k + 1), xs[k]);
    ASSERT_EQ(data.NumPoints(7), 1);
    EXPECT_EQ(data.X(7, 1), 4);
    EXPECT_EQ(data.Y(7, 1), 30);
    EXPECT_EQ(data.X(2, 2), 10);
    EXPECT_EQ(Results(kWindow)->RunOutliers().outlierCount, 1);
}

TEST_F(SingleRunPrecisionTest, AtMostFiveFlaggedValuesAreListed)
{
    // Thirty values, mean 12, SD sqrt(480/29) = 4.068. Each 20 lies 1.97 SDs out, above 1.5, so
    // positions 25 to 30 are flagged. Only 25 to 29 get grid rows (14 to 18); row 19 is blank and
    // row 20 carries the note, while the plot keeps all six.
    Run(Repeat(Repeat({}, 10, 24), 20, 6), "1.5");
    EXPECT_EQ(Cell(kWindow, 2, 12), "1.5");
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(Cell(kWindow, 3, 13 + j), QString::number(24 + j));
    EXPECT_EQ(Cell(kWindow, 1, 19), "");
    EXPECT_EQ(Cell(kWindow, 1, 20), "  More than 5 outliers that are not shown");
    EXPECT_EQ(Data(kPlot).NumPoints(7), 6);
    EXPECT_EQ(Data(kPlot).NumPoints(1), 24);

    UnloadAllForms();
    Worksheet()->ClearAll();
    // With five 20s among 29 values, the mean is 11.724 and the SD 3.844, so each 20 lies 2.15 SDs
    // out. All five fit in rows 14 to 18, and no note follows.
    Run(Repeat(Repeat({}, 10, 24), 20, 5), "1.5");
    EXPECT_EQ(Cell(kWindow, 3, 18), "29");
    EXPECT_EQ(Cell(kWindow, 1, 20), "");
}

TEST_F(SingleRunPrecisionTest, PrecisionDemonstrationColumn)
{
    LoadDemoPrecisionProfile();
    Evaluate("4", "2");
    EXPECT_EQ(Cell(kWindow, 2, 6), "6");
    EXPECT_EQ(Cell(kWindow, 2, 5), "Level 1");
    EXPECT_EQ(Cell(kWindow, 2, 7), "1.0175");
    EXPECT_EQ(Cell(kWindow, 2, 8), "0.1741");
    EXPECT_EQ(Cell(kWindow, 2, 9), "17.1068");
    // Only the number of shown decimals changes: the same run shows the SD and CV% with 6 places
    // instead of 4.
    State().decimalsText = "6";
    Evaluate("4", "2");
    EXPECT_EQ(Cell(kWindow, 2, 8), "0.174062");
    EXPECT_EQ(Cell(kWindow, 2, 9), "17.106808");
}

TEST_F(SingleRunPrecisionTest, MeanZeroAndUnnamedColumn)
{
    // An empty column name leaves the analyte row with " " and no value. The values sum to 0, so
    // the mean is 0, CV% cannot be formed, and the label changes with no message.
    Column(2, "", {"-1", "1", "-2", "2"});
    Evaluate();
    EXPECT_EQ(Cell(kWindow, 1, 5), " ");
    EXPECT_EQ(Cell(kWindow, 2, 5), "");
    EXPECT_EQ(Cell(kWindow, 1, 9), "  CV% n. d. ");
    EXPECT_EQ(Cell(kWindow, 2, 9), "");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
}

TEST_F(SingleRunPrecisionTest, StopsLeaveTheGridAndShowNoPlot)
{
    struct Case {
        std::vector<QString> values;
        const char* message;
    };
    const Case cases[] = {
        {{}, " Sample size < 2: No analysis \nx values from Data Column No.: column 2 holds no values."},
        {{"7"}, " Sample size < 2: No analysis \nx values from Data Column No.: column 2 has 1 value; at least 2 are "
                "needed."},
        {{"5", "5", "5"},
         " No dispersion in variables: No analysis \nx values from Data Column No.: every value of column 2 is 5."},
        {{"5", "x"}, "Error occurred in Precision analysis\nColumn 2, row 2: \"x\" is not a number."},
    };
    for (const Case& c : cases) {
        // Each case starts from no forms, an empty sheet and an empty shown list, so the
        // expectations see only this case.
        UnloadAllForms();
        Worksheet()->ClearAll();
        Dialogs().ClearShown();
        Column(2, "c2", c.values);
        Evaluate();
        // Exactly one message per stop, compared as a whole list.
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.message}) << c.message;
        // Stopped before its first figure: no window, the dialog stays.
        EXPECT_FALSE(Shown(kWindow));
        EXPECT_EQ(Cells(kWindow), QStringList{}) << c.message;
        EXPECT_FALSE(Shown(kPlot)) << c.message;
        EXPECT_TRUE(Forms::Find("frmMethPrecisionOpt")->isVisible());
    }
}

TEST_F(SingleRunPrecisionTest, OkComputesAfresh)
{
    Run({10, 12});
    EXPECT_EQ(Cell(kWindow, 2, 6), "2");
    // Run wrote the two values to rows 2 and 3, so row 4 adds a third and the count goes from 2 to
    // 3.
    Worksheet()->SetCellText(2, 4, "14");
    Evaluate();
    EXPECT_EQ(Cell(kWindow, 2, 6), "3");
    EXPECT_EQ(Data(kPlot).NumPoints(1), 3);
    // A stop before the first figure after a run: the earlier results and
    // plot stay.
    Worksheet()->SetCellText(2, 3, "10");
    // Row 2 already holds 10, so all three values are now 10 and the run stops for lack of
    // dispersion.
    Worksheet()->SetCellText(2, 4, "10");
    Evaluate();
    EXPECT_EQ(Dialogs().Messages(),
              QStringList{" No dispersion in variables: No analysis \nx values from Data Column No.: every value of "
                          "column 2 is 10."});
    EXPECT_EQ(Cell(kWindow, 2, 6), "3");
    EXPECT_EQ(Data(kPlot).NumPoints(1), 3);
    EXPECT_TRUE(Shown(kPlot));
}

TEST_F(SingleRunPrecisionTest, EnterAfterAnOkShowsTheDialogWithItsLastValues)
{
    Numbers(3, {10, 12, 11});
    VbForm* eval = Forms::Load("frmMethodEval");
    eval->Show();
    Click("frmMethodEval", "Command2");
    // qobject_cast gives null if the found form is not a PrecisionDialog, which the ASSERT catches
    // before `d` is used.
    auto* d = qobject_cast<PrecisionDialog*>(Forms::Find(QString::fromLatin1(PrecisionDialog::kWindowName)));
    ASSERT_NE(d, nullptr);
    SetControlText(d, "Text1", "3");
    SetControlText(d, "Text2", "2.5");
    Click("frmMethPrecisionOpt", "Command1");
    // OK hides the dialog once results are shown.
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Cell(kWindow, 2, 6), "3");
    // Pressing Command2 again reuses the hidden instance, which still holds the column 3 and limit
    // 2.5 typed before.
    Click("frmMethodEval", "Command2");
    EXPECT_EQ(Forms::Find("frmMethPrecisionOpt"), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ControlText(d, "Text1"), "3");
    EXPECT_EQ(ControlText(d, "Text2"), "2.5");
    // Exit of the method-evaluation window leaves the dialog usable.
    Click("frmMethodEval", "Command4");
    EXPECT_FALSE(Forms::IsLoaded("frmMethodEval"));
    EXPECT_TRUE(d->isVisible());
    // Row 5 follows the three values in rows 2 to 4, so the next OK counts 4.
    Worksheet()->SetCellText(3, 5, "13");
    Click("frmMethPrecisionOpt", "Command1");
    EXPECT_EQ(Cell(kWindow, 2, 6), "4");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
}

} // namespace
} // namespace vq::test
