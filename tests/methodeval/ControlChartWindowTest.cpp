// The control chart from its dialog: the results grid, the bold flags, the
// chart with its point marks, the stops and the dialog's checks.
#include "methodeval/ControlChartDialog.h"
#include "methodeval/MethodEvalTestSupport.h"

namespace vq::test {
namespace {

class ControlChartWindowTest : public MethodEvalTest {
public:
    static ControlChartDialog* Dialog()
    {
        auto* d = Forms::Get<ControlChartDialog>();
        d->Show();
        return d;
    }
    // Values in column 5, m in column 2, s in column 3, no dates.
    static void Chart(const std::vector<QString>& values, const QString& m, const QString& s)
    {
        Column(5, "Values", values);
        Column(2, "m", {m});
        Column(3, "s", {s});
        ControlChartDialog* d = Dialog();
        SetControlText(d, "Text1", "");
        Click("frmControlChartOpt", "Command1");
    }
    static int Shape(int point)
    {
        const ChartStyle* st = Group("frmControlChartPlot").PointStyles().Find(1, point);
        return st ? st->Symbol().Shape() : 0;
    }
};

TEST_F(ControlChartWindowTest, DemonstrationSet)
{
    LoadDemoControlChart();
    State().projectTitle = "Demo";
    ControlChartDialog* d = Dialog();
    EXPECT_EQ(d->Caption(), "Vorqel     Control Chart Options   ");
    Click("frmControlChartOpt", "Command1");
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join("|").toStdString();
    ASSERT_TRUE(Shown("frmControlChart"));
    EXPECT_TRUE(Shown("frmControlChartPlot"));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Results("frmControlChart")->Caption(), "Control Chart");
    EXPECT_EQ(Results("frmControlChart")->WindowState(), 2);

    const QStringList expected = {
        "2,1:  Control data", "3,1:  Project:", "3,2:Demo", "4,1:  Selected Col.for values:  ", "4,2:5",
        "5,1:   Analyte: ", "5,2:Values", "6,1:  No of obs:  ", "6,2:7", "8,1:  Assigned mean:  ", "8,2:10.2000",
        "9,1:  Assigned SD:  ", "9,2:0.8000", "10,1:  Warning limits:  ", "10,2:8.6000", "10,3:11.8000",
        "11,1:  Rejection limits:  ", "11,2:7.8000", "11,3:12.6000", "13,1:  Control data:  ",
        "14,1:  Observed Mean:  ", "14,2:10.6143", "15,1:  Observed SD:  ", "15,2:1.4690",
        "16,1:  Observed CV%: ", "16,2:13.8403", "17,2: Opt. Dates:", "17,3:  Values: ",
        "18,2:02/08/04", "18,3:10.5", "19,2:02/09/04", "19,3:11.3", "20,2:02/10/04", "20,3:9.7",
        "21,2:02/12/04", "21,3:-1", "22,2:02/13/04", "22,3:10.1", "23,2:02/14/04", "23,3:8.3",
        "24,2:02/15/04", "24,3:12.9", "25,2:02/16/04", "25,3:11.5"};
    EXPECT_EQ(Cells("frmControlChart"), expected);
    // Bold: the heading and 12.9 only.
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(Bold("frmControlChart", c, r), (r == 2 && c == 1) || (r == 24 && c == 3)) << r << "," << c;

    ChartData& data = Data("frmControlChartPlot");
    ASSERT_EQ(data.NumSeries(), 6);
    EXPECT_EQ(data.NumPoints(1), 8);
    EXPECT_EQ(data.Y(1, 4), 10.2); // the missing value on m
    EXPECT_EQ(Shape(4), kShapeNone);
    EXPECT_EQ(Shape(7), kShapeDot);
    for (int i : {1, 2, 3, 5, 6, 8})
        EXPECT_EQ(Shape(i), 0) << i;
    EXPECT_EQ(Group("frmControlChartPlot").PointStyles().Count(), 2);
    const double lines[] = {10.2, 10.2 - 2 * 0.8, 10.2 + 2 * 0.8, 10.2 - 3 * 0.8, 10.2 + 3 * 0.8};
    for (int s = 2; s <= 6; ++s) {
        EXPECT_EQ(data.NumPoints(s), 2);
        EXPECT_EQ(data.X(s, 1), 0);
        EXPECT_EQ(data.X(s, 2), 8);
        EXPECT_DOUBLE_EQ(data.Y(s, 1), lines[s - 2]);
        EXPECT_DOUBLE_EQ(data.Y(s, 2), lines[s - 2]);
        EXPECT_EQ(Group("frmControlChartPlot").Styles(s).Line().Pattern(), s == 2 ? kPatternSolid : 5);
    }
}

TEST_F(ControlChartWindowTest, MissingValueIsListedPlainAndDrawnOnTheMean)
{
    Chart({"10", "12", "-1", "11"}, "11", "1");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmControlChart", 2, 6), "3");
    EXPECT_EQ(Cell("frmControlChart", 2, 14), "11.0000");
    EXPECT_EQ(Cell("frmControlChart", 2, 15), "1.0000");
    EXPECT_EQ(Cell("frmControlChart", 2, 16), "9.0909");
    EXPECT_EQ(Cell("frmControlChart", 2, 10), "9.0000");
    EXPECT_EQ(Cell("frmControlChart", 3, 10), "13.0000");
    EXPECT_EQ(Cell("frmControlChart", 2, 11), "8.0000");
    EXPECT_EQ(Cell("frmControlChart", 3, 11), "14.0000");
    // No dates box: no dates heading.
    EXPECT_EQ(Cell("frmControlChart", 2, 17), "");
    const char* listed[] = {"10", "12", "-1", "11"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Cell("frmControlChart", 3, 18 + i), listed[i]);
        EXPECT_FALSE(Bold("frmControlChart", 3, 18 + i));
    }
    ChartData& data = Data("frmControlChartPlot");
    EXPECT_EQ(data.X(1, 3), 3);
    EXPECT_EQ(data.Y(1, 3), 11);
    EXPECT_EQ(Shape(3), kShapeNone);
    EXPECT_EQ(Group("frmControlChartPlot").PointStyles().Count(), 1);
}

TEST_F(ControlChartWindowTest, ValuesBeyondTheRejectionLimitsAreBoldAndMarked)
{
    Chart({"106", "105", "106.001", "93.9", "107", "100"}, "100", "2");
    const bool flagged[] = {false, false, true, true, true, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Bold("frmControlChart", 3, 18 + i), flagged[i]) << i + 1;
        EXPECT_EQ(Shape(i + 1), flagged[i] ? kShapeDot : 0) << i + 1;
    }
}

TEST_F(ControlChartWindowTest, AssignedSdZeroFlagsEveryResultButTheMean)
{
    Chart({"10", "11", "-1", "9"}, "10", "0");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_FALSE(Bold("frmControlChart", 3, 18));
    EXPECT_TRUE(Bold("frmControlChart", 3, 19));
    EXPECT_FALSE(Bold("frmControlChart", 3, 20));
    EXPECT_TRUE(Bold("frmControlChart", 3, 21));
    EXPECT_EQ(Shape(3), kShapeNone);
}

TEST_F(ControlChartWindowTest, EdgeFigures)
{
    Chart({"5", "5", "-1"}, "5", "1");
    EXPECT_EQ(Cell("frmControlChart", 2, 6), "2");
    EXPECT_EQ(Cell("frmControlChart", 2, 15), "0.0000");
    EXPECT_EQ(Cell("frmControlChart", 2, 16), "0.0000");
    Chart({"0", "0", "-1"}, "0", "1");
    EXPECT_EQ(Cell("frmControlChart", 1, 16), "  CV% n. d. ");
    EXPECT_EQ(Cell("frmControlChart", 2, 16), "");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
}

TEST_F(ControlChartWindowTest, UnnamedColumnAndDatesShorterThanTheValues)
{
    Column(5, "", {"10", "12", "11"});
    Column(4, "Date", {"d1", "d2"});
    Column(2, "m", {"11"});
    Column(3, "s", {"1"});
    Dialog();
    Click("frmControlChartOpt", "Command1");
    EXPECT_EQ(Cell("frmControlChart", 1, 5), " ");
    EXPECT_EQ(Cell("frmControlChart", 2, 5), "");
    EXPECT_EQ(Cell("frmControlChart", 2, 17), " Opt. Dates:");
    EXPECT_EQ(Cell("frmControlChart", 2, 18), "d1");
    EXPECT_EQ(Cell("frmControlChart", 2, 19), "d2");
    EXPECT_EQ(Cell("frmControlChart", 2, 20), "");
    EXPECT_EQ(Cell("frmControlChart", 3, 20), "11");
}

TEST_F(ControlChartWindowTest, StopsLeaveTheGridEmptyAndShowNoPlot)
{
    struct Case {
        std::vector<QString> values;
        const char* m;
        const char* s;
        const char* dates;
        const char* message;
    };
    const Case cases[] = {
        {{"5", "5", "5"}, "5", "1", "",
         " No dispersion in variables: No analysis \nx values from col no.: every value of column 5 is 5."},
        {{"-1", "-2"}, "5", "1", "",
         " Sample size < 2: No analysis \nx values from col no.: column 5 holds 0 values of 0 or above (a value "
         "below 0 is no result); at least 2 are needed."},
        {{"7"}, "5", "1", "",
         " Sample size < 2: No analysis \nx values from col no.: column 5 has 1 value; at least 2 are needed."},
        {{"7", "-1", "-3"}, "5", "1", "",
         " Sample size < 2: No analysis \nx values from col no.: column 5 holds 1 value of 0 or above (a value "
         "below 0 is no result); at least 2 are needed."},
        {{}, "5", "1", "", "Error occurred in control chart analysis\nx values from col no.: column 5 holds no values."},
        {{"7", "x"}, "5", "1", "", "Error occurred in control chart analysis\nColumn 5, row 2: \"x\" is not a number."},
        {{"7", "8"}, "", "1", "",
         "Error occurred in control chart analysis\nAssigned mean of control from col no (row 1): column 2 holds no "
         "values."},
        {{"7", "8"}, "1e39", "1", "",
         "Error occurred in control chart analysis\nColumn 2, row 1: 1e39 is beyond single precision (up to about "
         "3.4E+38)."},
        {{"7", "8"}, "abc", "1", "", "Error occurred in control chart analysis\nColumn 2, row 1: \"abc\" is not a number."},
        {{"7", "8"}, "5", "", "",
         "Error occurred in control chart analysis\nAssigned SD of control from col no. (row 1): column 3 holds no "
         "values."},
        {{"7", "8"}, "5", "-1", "",
         " Assigned SD < 0: No analysis \nAssigned SD of control from col no. (row 1): column 3, row 1 holds -1, below "
         "0."},
        // A figure that is not 0 but 0 in single precision, refused as every
        // value an analysis reads is.
        {{"7", "8"}, "5", "1e-46", "",
         "Error occurred in control chart analysis\nColumn 3, row 1: 1e-46 is below single precision; it becomes 0."},
        {{"7", "8"}, "-1e-46", "1", "",
         "Error occurred in control chart analysis\nColumn 2, row 1: -1e-46 is below single precision; it becomes 0."},
        // A dates box that holds no number: refused at OK, the box named.
        {{"7", "8"}, "5", "1", "abc",
         "Error occurred in control chart analysis\nOptional date from col no.: \"abc\" is not a number."},
    };
    for (const Case& c : cases) {
        UnloadAllForms();
        Worksheet()->ClearAll();
        Dialogs().ClearShown();
        Column(5, "Values", c.values);
        Column(2, "m", {c.m});
        Column(3, "s", {c.s});
        ControlChartDialog* d = Dialog();
        SetControlText(d, "Text1", c.dates);
        Click("frmControlChartOpt", "Command1");
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.message}) << c.message;
        // Stopped before its first figure: no window, the dialog stays.
        EXPECT_FALSE(Shown("frmControlChart")) << c.message;
        EXPECT_EQ(Cells("frmControlChart"), QStringList{}) << c.message;
        EXPECT_FALSE(Shown("frmControlChartPlot")) << c.message;
        EXPECT_TRUE(d->isVisible()) << c.message;
        EXPECT_EQ(d->MousePointer(), kDefaultPointer);
    }
}

TEST_F(ControlChartWindowTest, OkComputesAfreshAndAStopShowsNoEarlierPlot)
{
    Chart({"10", "12", "11"}, "11", "1");
    EXPECT_EQ(Cell("frmControlChart", 2, 6), "3");
    // Reopened from the main menu while the results are open: a new run.
    Worksheet()->SetCellText(5, 5, "13");
    Dialog();
    Click("frmControlChartOpt", "Command1");
    EXPECT_EQ(Cell("frmControlChart", 2, 6), "4");
    EXPECT_EQ(Data("frmControlChartPlot").NumPoints(1), 4);
    // Then a stop before the first figure: the earlier results and plot stay.
    Column(3, "s", {"-2"});
    Dialog();
    Click("frmControlChartOpt", "Command1");
    EXPECT_EQ(Dialogs().Messages(), QStringList{" Assigned SD < 0: No analysis \nAssigned SD of control from col no. "
                                                "(row 1): column 3, row 1 holds -2, below 0."});
    EXPECT_EQ(Cell("frmControlChart", 2, 6), "4");
    EXPECT_EQ(Data("frmControlChartPlot").NumPoints(1), 4);
    EXPECT_TRUE(Shown("frmControlChartPlot"));
}

TEST_F(ControlChartWindowTest, DialogChecks)
{
    struct Case {
        const char* box;
        const char* text;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {"Text2", "1", nullptr},     {"Text4", "500", nullptr},   {"Text3", "1", nullptr},
        // The refused box is named by the label beside it.
        {"Text2", "0", "Selected column no. < 1 or > 500!\nx values from col no.: \"0\" lies outside 1 to 500."},
        {"Text4", "-1",
         "Selected column no. < 1 or > 500!\nAssigned mean of control from col no (row 1): \"-1\" lies outside 1 to "
         "500."},
        {"Text3", "501",
         "Selected column no. < 1 or > 500!\nAssigned SD of control from col no. (row 1): \"501\" lies outside 1 to "
         "500."},
        {"Text2", "", "Incompatible option value(s)\nx values from col no.: \"\" is not a number."},
        {"Text4", "abc",
         "Incompatible option value(s)\nAssigned mean of control from col no (row 1): \"abc\" is not a number."},
        {"Text3", "40000",
         "Incompatible option value(s)\nAssigned SD of control from col no. (row 1): \"40000\" lies outside 1 to "
         "500."},
    };
    for (const Case& c : cases) {
        UnloadAllForms();
        Dialogs().ClearShown();
        ControlChartDialog* d = Dialog();
        SetControlText(d, c.box, c.text);
        Click("frmControlChartOpt", "Command1");
        if (c.message) {
            EXPECT_EQ(Dialogs().Messages(), QStringList{c.message}) << c.box << " " << c.text;
            EXPECT_TRUE(d->isVisible());
            EXPECT_FALSE(Forms::IsLoaded("frmControlChart"));
        } else {
            // Accepted: the run itself finds no data and stops before its
            // first figure; no window opens.
            for (const QString& shown : Dialogs().Messages()) {
                EXPECT_FALSE(shown.startsWith("Selected column no. < 1 or > 500!"));
                EXPECT_FALSE(shown.startsWith("Incompatible option value(s)"));
            }
            EXPECT_FALSE(Forms::IsLoaded("frmControlChart")) << c.box << " " << c.text;
            EXPECT_TRUE(d->isVisible());
        }
        EXPECT_EQ(d->MousePointer(), kDefaultPointer);
    }
    // Three bad boxes, one message; "2.5" is column 2, "3.5" column 4.
    UnloadAllForms();
    Dialogs().ClearShown();
    ControlChartDialog* d = Dialog();
    for (const char* box : {"Text2", "Text4", "Text3"})
        SetControlText(d, box, "0");
    Click("frmControlChartOpt", "Command1");
    EXPECT_EQ(Dialogs().Messages(),
              QStringList{"Selected column no. < 1 or > 500!\nx values from col no.: \"0\" lies outside 1 to 500."});
    Column(2, "m", {"10"});
    Column(4, "s", {"1"});
    Column(5, "Values", {"9", "11"});
    SetControlText(d, "Text2", "5");
    SetControlText(d, "Text4", "2.5");
    SetControlText(d, "Text3", "3.5");
    Dialogs().ClearShown();
    Click("frmControlChartOpt", "Command1");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmControlChart", 2, 8), "10.0000");
    EXPECT_EQ(Cell("frmControlChart", 2, 9), "1.0000");
}

TEST_F(ControlChartWindowTest, LongColumnIsListedWhole)
{
    std::vector<QString> values;
    for (int i = 0; i < 9999; ++i)
        values.push_back(i % 2 ? "1" : "3");
    Chart(values, "2", "0.01");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmControlChart", 2, 6), "9999");
    // Values 1 to 9,980 from row 18 to 9997, row 9998 (the last row a
    // results file leaves the results) saying where they go on: beside
    // them, in column 7 from row 18.
    EXPECT_EQ(Cell("frmControlChart", 3, 9996), "3");
    EXPECT_EQ(Cell("frmControlChart", 3, 9997), "1");
    EXPECT_EQ(Cell("frmControlChart", 1, 9998), "(continued in column 7)");
    EXPECT_EQ(Cell("frmControlChart", 7, 17), "  Values: ");
    EXPECT_EQ(Cell("frmControlChart", 7, 18), "3");
    EXPECT_EQ(Cell("frmControlChart", 7, 17 + 9999 - 9980), "3");
    EXPECT_TRUE(Bold("frmControlChart", 7, 17 + 9999 - 9980));
    EXPECT_EQ(Results("frmControlChart")->vaSpread1->DataRowCnt(), 9998);
    EXPECT_EQ(Group("frmControlChartPlot").PointStyles().Count(), 9999);
}

TEST_F(ControlChartWindowTest, AssignedFiguresComeFromRowTwoOfAnyColumn)
{
    // Values further down the mean and SD columns change nothing.
    Column(5, "Values", {"10", "12", "11"});
    Column(7, "m", {"10", "99", "x"});
    Column(3, "s", {"1", "50", "x"});
    ControlChartDialog* d = Dialog();
    SetControlText(d, "Text4", "7");
    SetControlText(d, "Text1", "");
    Click("frmControlChartOpt", "Command1");
    EXPECT_TRUE(Dialogs().Messages().isEmpty());
    EXPECT_EQ(Cell("frmControlChart", 2, 8), "10.0000");
    EXPECT_EQ(Cell("frmControlChart", 2, 9), "1.0000");
    EXPECT_EQ(Cell("frmControlChart", 3, 11), "13.0000");
}

// The values judged by themselves: one column named for the values and their
// assigned mean or SD, or for the mean and the SD, is refused with the dialog
// kept and the earlier results as they were.
TEST_F(ControlChartWindowTest, OneColumnNamedTwiceIsRefused)
{
    Chart({"10", "12", "11", "14"}, "12", "1");
    ASSERT_TRUE(Dialogs().Messages().isEmpty());
    const QString mean = Cell("frmControlChart", 2, 8);
    const struct {
        const char *values, *mean, *sd;
        const char* line;
    } cases[] = {
        {"5", "5", "3",
         "x values from col no. and Assigned mean of control from col no (row 1) both name column 5: the two "
         "columns are the same."},
        {"5", "2", "5",
         "x values from col no. and Assigned SD of control from col no. (row 1) both name column 5: the two "
         "columns are the same."},
        {"5", "2", "2",
         "Assigned mean of control from col no (row 1) and Assigned SD of control from col no. (row 1) both name "
         "column 2: the two columns are the same."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Dialogs().ClearShown();
        ControlChartDialog* d = Dialog();
        SetControlText(d, "Text2", c.values);
        SetControlText(d, "Text4", c.mean);
        SetControlText(d, "Text3", c.sd);
        Click("frmControlChartOpt", "Command1");
        ASSERT_EQ(Dialogs().Messages().size(), 1);
        EXPECT_EQ(Dialogs().Messages().front(),
                  QString("Error occurred in control chart analysis\n") + QString::fromLatin1(c.line));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Cell("frmControlChart", 2, 8), mean);
    }
}

} // namespace
} // namespace vq::test
