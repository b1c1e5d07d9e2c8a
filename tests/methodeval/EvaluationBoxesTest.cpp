// The boxes the method-evaluation dialogs declare: those of the chosen
// variant only, in screen order, with the dialog's messages and the bounds
// the computations apply.
#include "methodeval/ControlChartDialog.h"
#include "methodeval/LinearityDialog.h"
#include "methodeval/PrecisionDialog.h"
#include "methodeval/PrecisionProfileDialog.h"
#include "support/FakeDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vq {
namespace {

// First line of the refusal for a column outside 1 to 500, as the single-run precision boxes and
// the control-chart boxes give it.
const std::string kColumn = "Selected column no. < 1 or > 500!";
// First line for a column outside 1 to 30, given by the variants whose runs are read from columns
// 1 to 30.
const std::string kColumn30 = "Selected column no. < 1 or > 30!";
// First line for a box that holds no number, lies beyond the 16-bit range, or holds a limit not
// above 0.
const std::string kValue = "Incompatible option value(s)";
// First line when the chosen columns are out of order, such as the first column coming after the
// last.
const std::string kOrder = "Incompatible column selection(s)";

// The message's first line; the line under it names the box.
std::string FirstLine(const std::string& message) { return message.substr(0, message.find('\n')); }

// Builds the single-run variant (Option1), with Text1 as the column and Text2 as the limit. Text7
// ("x") and Text3 ("-1") would each be refused if they were read, so an empty refusal shows that
// Option1 reads only its own frame.
test::FakeDialog Single(const std::string& column, const std::string& limit)
{
    test::FakeDialog d;
    d.set = {"Option1"};
    // The other frame's boxes are never read: leave them unusable.
    d.texts = {{"Text1", column}, {"Text2", limit}, {"Text6", ""}, {"Text7", "x"}, {"Text3", "-1"}};
    return d;
}

// Builds the several-runs variant (Option2), with Text6 and Text7 as the first and last columns
// and Text3 as the limit. Text2 ("abc") would be refused if it were read.
test::FakeDialog Several(const std::string& first, const std::string& last, const std::string& limit)
{
    test::FakeDialog d;
    d.set = {"Option2"};
    d.texts = {{"Text1", ""}, {"Text2", "abc"}, {"Text6", first}, {"Text7", last}, {"Text3", limit}};
    return d;
}

// Returns "" when every box read is accepted. Otherwise it returns the message, then a line naming
// the refused box by its caption.
std::string PrecisionRefusal(const test::FakeDialog& d) { return test::Refusal(PrecisionDialog::Boxes(), d); }

TEST(PrecisionBoxesTest, SingleRunBoxes)
{
    struct Case {
        const char* column;
        const char* limit;
        std::string expected;
    };
    // Column numbers round half to even: "2.5" becomes 2 and passes, "500.5" becomes 500, "501.5"
    // becomes 502 and "0.5" becomes 0, and both of those are refused. "40000" gets the value
    // message rather than the column message because it lies beyond the 16-bit range. "1e39"
    // exceeds the largest single-precision float, which is about 3.4e38.
    const Case cases[] = {
        {"2", "4", ""},
        {"1", "4", ""},
        {"500", "4", ""},
        {"0", "4", kColumn},
        {"-3", "4", kColumn},
        {"501", "4", kColumn},
        {"2.5", "4", ""},       // column 2
        {"500.5", "4", ""},     // halves to even: 500
        {"501.5", "4", kColumn}, // 502
        {"0.5", "4", kColumn},  // 0
        {"", "4", kValue},
        {"abc", "4", kValue},
        {"40000", "4", kValue},
        {"2", "0", kValue},
        {"2", "-1", kValue},
        {"2", "0.5", ""},
        {"2", "", kValue},
        {"2", "four", kValue},
        {"2", "1e39", kValue},  // beyond single precision
        {"0", "", kColumn},     // the column is tested first
    };
    // Only the first line is compared here. The next test checks the caption line.
    for (const Case& c : cases)
        EXPECT_EQ(FirstLine(PrecisionRefusal(Single(c.column, c.limit))), c.expected)
            << "column '" << c.column << "' limit '" << c.limit << "'";
}

TEST(PrecisionBoxesTest, SeveralRunsBoxes)
{
    struct Case {
        const char* first;
        const char* last;
        const char* limit;
        std::string expected;
    };
    // Equal first and last columns are accepted here, so a single run is left to the computation.
    // Any last column above 30 is refused with the 30-column message.
    const Case cases[] = {
        {"2", "6", "4", ""},
        {"6", "2", "4", kOrder}, // the last before the first
        {"2", "2", "4", ""},                                               // one run: the computation's
        {"", "6", "4", kValue},
        {"2", "", "4", kValue},
        {"0", "6", "4", kColumn30},
        {"2", "30", "4", ""},
        {"2", "31", "4", kColumn30}, // the runs are read from columns 1 to 30
        {"2", "501", "4", kColumn30},
        {"2", "6", "0", kValue},
        {"2", "6", "-1", kValue},
        {"2", "6", "0.5", ""},
        {"2", "6", "", kValue},
        {"501", "", "4", kColumn30}, // first column first
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstLine(PrecisionRefusal(Several(c.first, c.last, c.limit))), c.expected)
            << c.first << " " << c.last << " " << c.limit;
}

// Each full refusal reads: the message, a newline, the box's caption, a colon, the quoted text,
// then the reason. "40000" keeps the value heading, yet its reason still names the bound 1 to 500.
TEST(PrecisionBoxesTest, TheRefusedBoxIsNamedByItsCaption)
{
    const std::pair<test::FakeDialog, std::string> cases[] = {
        {Single("abc", "4"), kValue + "\nx values from Data Column No.: \"abc\" is not a number."},
        {Single("40000", "4"), kValue + "\nx values from Data Column No.: \"40000\" lies outside 1 to 500."},
        {Single("501", "4"), kColumn + "\nx values from Data Column No.: \"501\" lies outside 1 to 500."},
        {Single("2", "x"), kValue + "\nNo. of SD units as outlier rejection limit: \"x\" is not a number."},
        {Single("2", "-1"), kValue + "\nNo. of SD units as outlier rejection limit: \"-1\" is not above 0."},
        {Several("abc", "6", "4"),
         kValue + "\nCompute means and SD from Data Column No.(start): \"abc\" is not a number."},
        {Several("2", "40000", "4"), kValue + "\nData Column No. (last): \"40000\" lies outside 1 to 30."},
        {Several("6", "2", "4"),
         kOrder + "\nThe first column (6) comes after the last (2)."},
        {Several("2", "6", "0"), kValue + "\nNo. of SD units as outlier rejection limit: \"0\" is not above 0."},
    };
    for (const auto& [dialog, expected] : cases)
        EXPECT_EQ(PrecisionRefusal(dialog), expected);
}

// With Option1 the profile reads pairs of columns from Text1 and Text4, so Text6, Text7 and Text3
// may hold anything. Option2 reads raw data from Text6, Text7 and Text3 instead.
TEST(PrecisionBoxesTest, ProfileBoxesOfTheSourceChosen)
{
    test::FakeDialog pairs;
    pairs.set = {"Option1"};
    pairs.texts = {{"Text1", "2"}, {"Text4", "3"}, {"Text6", ""}, {"Text7", ""}, {"Text3", "x"}};
    EXPECT_EQ(test::Refusal(PrecisionProfileDialog::Boxes(), pairs), ""); // the raw-data boxes are not read
    pairs.texts["Text4"] = "31";
    EXPECT_EQ(test::Refusal(PrecisionProfileDialog::Boxes(), pairs),
              kColumn30 + "\nSD values from Data Column No.: \"31\" lies outside 1 to 30.");
    // Text4 still holds "31", yet the refusal names Text1, so Text1 is tested before Text4.
    pairs.texts["Text1"] = "";
    EXPECT_EQ(test::Refusal(PrecisionProfileDialog::Boxes(), pairs),
              kValue + "\nLevels (x) from Data Column No.: \"\" is not a number.");

    test::FakeDialog raw;
    raw.set = {"Option2"};
    // Text1 ("abc") and Text4 ("") belong to the pairs frame and are never read under Option2.
    raw.texts = {{"Text1", "abc"}, {"Text4", ""}, {"Text6", "28"}, {"Text7", "30"}, {"Text3", "4"}};
    EXPECT_EQ(test::Refusal(PrecisionProfileDialog::Boxes(), raw), "");
    raw.texts["Text7"] = "31";
    EXPECT_EQ(test::Refusal(PrecisionProfileDialog::Boxes(), raw),
              kColumn30 + "\nData Column No. (last): \"31\" lies outside 1 to 30.");
    // A last column of 27 comes before the first column, 28, so this is an order refusal rather
    // than a range refusal.
    raw.texts["Text7"] = "27";
    EXPECT_EQ(test::Refusal(PrecisionProfileDialog::Boxes(), raw),
              kOrder + "\nThe first column (28) comes after the last (27).");
    raw.texts["Text7"] = "30";
    raw.texts["Text3"] = "0";
    EXPECT_EQ(test::Refusal(PrecisionProfileDialog::Boxes(), raw),
              kValue + "\nNo. of SD units as outlier rejection limit: \"0\" is not above 0.");
}

// One case of the linearity box test. The name becomes the test's suffix through the lambda at the
// end of the instantiation, so it must be unique and hold only letters, digits or underscores.
struct LinearityChoice {
    const char* name;
    const char* first;
    const char* last;
    const char* limit;
    const char* refusal; // "" when accepted
};

class LinearityChoicesTest : public ::testing::TestWithParam<LinearityChoice> {};

TEST_P(LinearityChoicesTest, TestsColumnsThenLimit)
{
    const LinearityChoice& c = GetParam();
    test::FakeDialog d;
    // Option3 with Option5 reads the columns, the limit and the percent goal in Text1. The
    // weighting boxes (Text8, Text9) and the absolute goal (Text5) hold "x" and stay unread.
    d.set = {"Option3", "Option5"};
    d.texts = {{"Text4", c.first}, {"Text2", c.last}, {"Text3", c.limit}, {"Text8", "x"}, {"Text9", "x"},
               {"Text1", "5"}, {"Text5", "x"}};
    EXPECT_EQ(test::Refusal(LinearityDialog::Boxes(), d), c.refusal);
}

// Each refusal names its box by its caption, or the first column after the
// last.
#define VQ_COLUMN_TEST "Selected column no. < 1 or > 30!\n"
// These macros give the first line plus the newline. String-literal concatenation then appends the
// caption line in each case.
#define VQ_INCOMPATIBLE "Incompatible option value(s)\n"
// Shared by the Descending and BadColumnsAndLimit cases, which must give the same refusal.
const char* const kDescending = "Incompatible column selection(s)\nThe first column (5) comes after the last (2).";

// Unlike the precision dialog, first column equal to last is refused here. "40000" carries the
// value heading but still names the 1 to 30 bound. With "a" and "600", the unreadable first column
// is reported, not the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearityChoicesTest,
    ::testing::Values(
        LinearityChoice{"Accepted", "2", "5", "4", ""}, LinearityChoice{"Column30", "1", "30", "4", ""},
        // The methods read columns 1 to 30.
        LinearityChoice{"Column31", "1", "31", "4", VQ_COLUMN_TEST "Column No. (Last): \"31\" lies outside 1 to 30."},
        LinearityChoice{"FirstEqualsLast", "3", "3", "4",
               "Incompatible column selection(s)\nThe first column (3) is also the last."},
        LinearityChoice{"Descending", "5", "2", "4", kDescending},
        LinearityChoice{"Column501", "1", "501", "4", VQ_COLUMN_TEST "Column No. (Last): \"501\" lies outside 1 to 30."},
        LinearityChoice{"ColumnZero", "0", "3", "4",
               VQ_COLUMN_TEST "Reading x and y values from column No. (Start): \"0\" lies outside 1 to 30."},
        LinearityChoice{"ColumnText", "a", "3", "4",
               VQ_INCOMPATIBLE "Reading x and y values from column No. (Start): \"a\" is not a number."},
        LinearityChoice{"ColumnEmpty", "", "3", "4",
               VQ_INCOMPATIBLE "Reading x and y values from column No. (Start): \"\" is not a number."},
        LinearityChoice{"ColumnBeyond16Bits", "1", "40000", "4",
               VQ_INCOMPATIBLE "Column No. (Last): \"40000\" lies outside 1 to 30."},
        // The first column is checked first.
        LinearityChoice{"FirstTextLastOutOfRange", "a", "600", "4",
               VQ_INCOMPATIBLE "Reading x and y values from column No. (Start): \"a\" is not a number."},
        // The column test comes first.
        LinearityChoice{"BadColumnsAndLimit", "5", "2", "abc", kDescending},
        LinearityChoice{"LimitText", "2", "5", "abc", VQ_INCOMPATIBLE "Outlier limit: No. of SD units: \"abc\" is not a number."},
        LinearityChoice{"LimitZero", "2", "5", "0", VQ_INCOMPATIBLE "Outlier limit: No. of SD units: \"0\" is not above 0."},
        LinearityChoice{"LimitNegative", "2", "5", "-1",
               VQ_INCOMPATIBLE "Outlier limit: No. of SD units: \"-1\" is not above 0."},
        LinearityChoice{"LimitEmpty", "2", "5", "", VQ_INCOMPATIBLE "Outlier limit: No. of SD units: \"\" is not a number."}),
                         [](const ::testing::TestParamInfo<LinearityChoice>& info) { return std::string(info.param.name); });
#undef VQ_COLUMN_TEST
#undef VQ_INCOMPATIBLE

// The check's numbers are the run's: columns rounded as the check rounds
// them, the limit in single precision, the goal as typed.
TEST(LinearityChoicesTest, TheCheckReadsTheNumbersTheRunUses)
{
    // " 1.6 " is accepted despite its spaces and rounds to 2, and "4.4" rounds to 4. 2.5 is exact
    // in single precision, so it compares equal to 2.5f. The goal 0.1 stays a double, which would
    // not equal 0.1f.
    test::FakeDialog d;
    d.set = {"Option3", "Option5"};
    d.texts = {{"Text4", " 1.6 "}, {"Text2", "4.4"}, {"Text3", "2.5"}, {"Text1", "0.1"}, {"Text5", ""},
               {"Text8", "x"}, {"Text9", "x"}};
    // Beyond the refusal, the check keeps the values it read, keyed by box name.
    const BoxCheck check = CheckBoxes(LinearityDialog::Boxes(), d);
    ASSERT_FALSE(check.refusal);
    EXPECT_EQ(check.values.Whole("Text4"), 2);
    EXPECT_EQ(check.values.Whole("Text2"), 4);
    EXPECT_EQ(check.values.Single("Text3"), 2.5f);
    EXPECT_EQ(check.values.Number("Text1"), 0.1); // the goal's double
    EXPECT_FALSE(check.values.Holds("Text5"));    // not read
    EXPECT_FALSE(check.values.Holds("Text9"));
}

TEST(LinearityChoicesTest, BoxesOfTheMethodChosen)
{
    test::FakeDialog d;
    // Text8 ("-1"), Text9 ("abc") and Text1 ("x") would all be refusable. Which of them is
    // reported shows which boxes each method reads.
    d.texts = {{"Text4", "2"}, {"Text2", "5"}, {"Text3", "4"}, {"Text8", "-1"}, {"Text9", "abc"},
               {"Text1", "x"}, {"Text5", ""}};
    d.set = {"Option1"};
    EXPECT_EQ(test::Refusal(LinearityDialog::Boxes(), d), ""); // neither the weighting nor the goal is read
    // The weighted method reads Text9, and its refusal carries the analysis's own heading rather
    // than the dialog's.
    d.set = {"Option2"};
    EXPECT_EQ(test::Refusal(LinearityDialog::Boxes(), d),
              "Error occurred in Linearity analysis\nWeighting exponent (0 - 2; 2 corr. to proportional "
              "weighting): \"abc\" is not a number.");
    // The percent goal's refusal is headed just "Error".
    d.set = {"Option4", "Option5"};
    EXPECT_EQ(test::Refusal(LinearityDialog::Boxes(), d),
              "Error\nLinearity goal: Maximum percent deviation: \"x\" is not a number.");
    // Option6 reads the absolute goal from Text5, where empty means no goal.
    d.set = {"Option4", "Option6"};
    EXPECT_EQ(test::Refusal(LinearityDialog::Boxes(), d), ""); // an empty goal: none
}

// The control chart has no variants, so no option is set. Text2 is the x column, Text4 the mean
// column, Text3 the SD column and Text1 the optional dates column.
test::FakeDialog Dialog(const char* text2, const char* text4, const char* text3, const char* text1)
{
    test::FakeDialog d;
    d.texts = {{"Text2", text2}, {"Text4", text4}, {"Text3", text3}, {"Text1", text1}};
    return d;
}

TEST(ControlChartOptionsTest, ColumnBoxesInTheirOrder)
{
    // The refused box is named by its caption under the message.
    const std::string column = "Selected column no. < 1 or > 500!\n";
    const std::string value = "Incompatible option value(s)\n";
    const std::string values = "x values from col no.: ";
    const std::string mean = "Assigned mean of control from col no (row 1): ";
    const std::string sd = "Assigned SD of control from col no. (row 1): ";
    const std::string outside = " lies outside 1 to 500.";
    struct Case {
        const char* text2;
        const char* text4;
        const char* text3;
        const char* text1;
        std::string expected;
    };
    // The dates box accepts an empty entry or a column below 1, which both mean no dates. Text
    // that is no number gets the analysis's message, and a column above 500 gets the column
    // message. Among several bad boxes only the first is reported, in the order Text2, Text4,
    // Text3.
    const Case cases[] = {
        {"5", "2", "3", "4", ""},
        {"1", "500", "1", "", ""},       // empty dates box accepted
        {"5", "2", "3", "0", ""},        // a dates column below 1 names none
        // A dates box that holds no number: the analysis's message.
        {"5", "2", "3", "abc", "Error occurred in control chart analysis\nOptional date from col no.: \"abc\" is not a number."},
        {"5", "2", "3", "501", column + "Optional date from col no.: \"501\"" + outside},
        {"0", "2", "3", "4", column + values + "\"0\"" + outside},
        {"5", "-1", "3", "4", column + mean + "\"-1\"" + outside},
        {"5", "2", "501", "4", column + sd + "\"501\"" + outside},
        {"", "2", "3", "4", value + values + "\"\" is not a number."},
        {"5", "abc", "3", "4", value + mean + "\"abc\" is not a number."},
        // Beyond the 16-bit range: the dialog's unreadable box, named with
        // the bound it applies.
        {"5", "2", "40000", "4", value + sd + "\"40000\"" + outside},
        {"2.5", "2", "3", "4", ""},      // column 2
        {"500.5", "2", "3", "4", ""},    // 500: halves to even
        {"5", "2", "3.5", "4", ""},      // column 4
        {"0", "0", "0", "4", column + values + "\"0\"" + outside}, // three bad boxes, one message
        {"0", "abc", "3", "4", column + values + "\"0\"" + outside}, // Text2 is tested first
        {"5", "abc", "0", "4", value + mean + "\"abc\" is not a number."}, // then Text4
    };
    // Each case compares the full refusal, caption line included. The streamed boxes identify a
    // failing case.
    for (const Case& c : cases)
        EXPECT_EQ(test::Refusal(ControlChartDialog::Boxes(), Dialog(c.text2, c.text4, c.text3, c.text1)), c.expected)
            << c.text2 << " " << c.text4 << " " << c.text3 << " " << c.text1;
}

} // namespace
} // namespace vq
