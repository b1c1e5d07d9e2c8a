// The one check of a dialog's declared boxes: which text each kind of box
// refuses, with which first line and which cause line, when a box is read,
// the order between two column boxes, and the numbers the check gives the
// run.
#include "platform/basic/MessageLines.h"
#include "platform/runtime/BoxRules.h"
#include "support/FakeDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vq {
namespace {

using test::FakeDialog;

struct RuleCase {
    const char* name;
    BoxRule rule;
    const char* text;
    const char* message; // "" when the box passes
};

const char* const kBad = "Incompatible option value(s)";
const char* const kOut = "Selected column no. not allowed!";

BoxRule ColumnRule() { return ColumnBox("Text1", "Label1", 500).Refusals(kBad, kOut); }
// A count from 5 to `high` with a first line of its own for a number above
// its range (a whole number beyond 16 bits included) and one below it.
BoxRule AboveRule(int high)
{
    return WholeNumberBox("Text1", "Label1", 5, high).Refusals("Error", "Below!").IfAbove("Above!");
}
BoxRule LimitRule() { return NumberBox("Text1", "Label1").Above(0).Refusals(kBad, "Negative value not allowed!"); }

// A dialog of the one box, checked as OK checks it.
BoxCheck CheckOne(const BoxRule& rule, const DialogState& dialog)
{
    BoxDeclaration d;
    d.rules = {rule};
    return CheckBoxes(d, dialog);
}

class BoxRuleCase : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BoxRuleCase, RefusesWithTheDialogsLineAndTheCause)
{
    const RuleCase& c = GetParam();
    FakeDialog dialog;
    dialog.texts = {{"Text1", c.text}, {"Label1", "x:"}};
    const BoxCheck check = CheckOne(c.rule, dialog);
    if (std::string(c.message).empty()) {
        EXPECT_FALSE(check.refusal) << check.refusal->message;
        // What passed is what the run reads (an optional box left empty,
        // a column below 1 where that means none: nothing).
        EXPECT_EQ(check.values.Holds("Text1"), BoxNumber(c.rule, c.text).has_value());
        return;
    }
    ASSERT_TRUE(check.refusal);
    EXPECT_EQ(check.refusal->box, "Text1");
    EXPECT_EQ(check.refusal->message, c.message);
    EXPECT_FALSE(check.values.Holds("Text1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxRuleCase,
    ::testing::Values(
        RuleCase{"column1", ColumnRule(), "1", ""}, RuleCase{"column500", ColumnRule(), "500", ""},
        RuleCase{"columnHalfToEven", ColumnRule(), "500.5", ""}, // 500
        RuleCase{"columnBlanks", ColumnRule(), " 2 ", ""},
        RuleCase{"column0", ColumnRule(), "0", "Selected column no. not allowed!\nx: \"0\" lies outside 1 to 500."},
        RuleCase{"columnMinus1", ColumnRule(), "-1", "Selected column no. not allowed!\nx: \"-1\" lies outside 1 to 500."},
        RuleCase{"column501", ColumnRule(), "501", "Selected column no. not allowed!\nx: \"501\" lies outside 1 to 500."},
        // A fraction that rounds outside the range says what it rounds to.
        RuleCase{"columnHalf", ColumnRule(), "0.5",
                 "Selected column no. not allowed!\nx: \"0.5\" lies outside 1 to 500 (it rounds to 0)."},
        RuleCase{"column30Point6", ColumnBox("Text1", "Label1", 30).Refusals(kBad, kOut), "30.6",
                 "Selected column no. not allowed!\nx: \"30.6\" lies outside 1 to 30 (it rounds to 31)."},
        RuleCase{"column30Point4", ColumnBox("Text1", "Label1", 30).Refusals(kBad, kOut), "30.4", ""},
        // Beyond 16 bits the conversion fails: the dialog's other line.
        RuleCase{"column40000", ColumnRule(), "40000", "Incompatible option value(s)\nx: \"40000\" lies outside 1 to 500."},
        RuleCase{"column1e999", ColumnRule(), "1e999", "Incompatible option value(s)\nx: \"1e999\" lies outside 1 to 500."},
        RuleCase{"columnText", ColumnRule(), "abc", "Incompatible option value(s)\nx: \"abc\" is not a number."},
        RuleCase{"columnEmpty", ColumnRule(), "", "Incompatible option value(s)\nx: \"\" is not a number."},
        RuleCase{"columnBlank", ColumnRule().Optional(), " ", "Incompatible option value(s)\nx: \" \" is not a number."},
        RuleCase{"optionalEmpty", ColumnRule().Optional(), "", ""},
        RuleCase{"noneBelowOne0", ColumnRule().NoneBelowOne(), "0", ""},
        RuleCase{"noneBelowOneMinus", ColumnRule().NoneBelowOne(), "-7", ""},
        RuleCase{"noneBelowOne501", ColumnRule().NoneBelowOne(), "501",
             "Selected column no. not allowed!\nx: \"501\" lies outside 1 to 500."},
        RuleCase{"emptyOwnMessage", ColumnRule().IfEmpty("No column no. was selected!"), "",
             "No column no. was selected!\nx: \"\" is not a number."},
        RuleCase{"limit", LimitRule(), "0.001", ""},
        RuleCase{"limit0", LimitRule(), "0", "Negative value not allowed!\nx: \"0\" is not above 0."},
        RuleCase{"limitText", LimitRule(), "four", "Incompatible option value(s)\nx: \"four\" is not a number."},
        // Every Unicode space separator around a number is a blank, as in a
        // worksheet cell: the narrow no-break space (U+202F), the thin space
        // (U+2009), the ideographic space (U+3000).
        RuleCase{"limitNarrowNoBreakSpace", LimitRule(), "0.5\u202f", ""},
        RuleCase{"columnThinSpaces", ColumnRule(), "\u20092\u2009", ""},
        RuleCase{"limitIdeographicSpace", LimitRule(), "\u30007", ""},
        RuleCase{"limitNarrowNoBreakSpaceInside", LimitRule(), "1\u202f000",
                 "Incompatible option value(s)\nx: \"1\u202f000\" is not a number."},
        // Above 0, but 0 in single precision: said so.
        RuleCase{"limitVanishing", LimitRule(), "1e-50",
                 "Negative value not allowed!\nx: \"1e-50\" is not above 0 (it is positive but vanishes in single "
                 "precision, below about 1.4E-45)."},
        RuleCase{"limitSmallest", LimitRule(), "1e-45", ""},
        // Not 0, but 0 even in double precision: said so, in either box.
        RuleCase{"limitVanishingInDouble", LimitRule(), "1e-400",
                 "Negative value not allowed!\nx: \"1e-400\" is not above 0 (it is positive but vanishes in double "
                 "precision, below about 4.9E-324)."},
        RuleCase{"limitDoubleVanishing", LimitRule().Double(), "1e-400",
                 "Negative value not allowed!\nx: \"1e-400\" is not above 0 (it is positive but vanishes in double "
                 "precision, below about 4.9E-324)."},
        RuleCase{"limitDoubleKeepsIt", LimitRule().Double(), "1e-50", ""},
        RuleCase{"limitSingle", LimitRule(), "1e39",
             "Incompatible option value(s)\nx: \"1e39\" is beyond the single-precision range."},
        RuleCase{"limitDouble", LimitRule().Double(), "1e39", ""},
        RuleCase{"limitDoubleBeyond", LimitRule().Double(), "1e999",
             "Incompatible option value(s)\nx: \"1e999\" is beyond the double-precision range."},
        RuleCase{"closedRange", NumberBox("Text1", "Label1").AtLeast(0).AtMost(2), "2.5",
             "Incompatible option value(s)\nx: \"2.5\" lies outside 0 to 2."},
        RuleCase{"closedRangeEnd", NumberBox("Text1", "Label1").AtLeast(0).AtMost(2), "2", ""},
        RuleCase{"openRange", NumberBox("Text1", "Label1").Above(0).Below(100), "100",
             "Incompatible option value(s)\nx: \"100\" is not between 0 and 100."},
        RuleCase{"halfOpen", NumberBox("Text1", "Label1").Above(0).AtMost(100), "0",
             "Incompatible option value(s)\nx: \"0\" lies outside 0 to 100 (0 excluded)."},
        RuleCase{"atLeast", NumberBox("Text1", "Label1").AtLeast(0), "-0.5",
             "Incompatible option value(s)\nx: \"-0.5\" is below 0."},
        RuleCase{"anyNumber", NumberBox("Text1", "Label1"), "-1e30", ""},
        RuleCase{"notZero", NumberBox("Text1", "Label1").NotZero(), "0",
             "Incompatible option value(s)\nx: \"0\" is 0."},
        RuleCase{"notZeroOther", NumberBox("Text1", "Label1").NotZero(), "-0.5", ""},
        RuleCase{"wholeDefaultBounds", WholeNumberBox("Text1", "Label1", -32768, 32767), "40000",
             "Incompatible option value(s)\nx: \"40000\" lies outside -32768 to 32767."},
        RuleCase{"whole", WholeNumberBox("Text1", "Label1", 1, 32767), "0",
             "Incompatible option value(s)\nx: \"0\" lies outside 1 to 32767."},
        // A number inside the range that single precision rounds onto an
        // excluded bound says what it becomes (99.9999999 is 100 in it).
        RuleCase{"roundsOntoTheBound", NumberBox("Text1", "Label1").Above(0).Below(100), "99.9999999",
             "Incompatible option value(s)\nx: \"99.9999999\" is not between 0 and 100 (it becomes 100 in single "
             "precision)."},
        RuleCase{"roundsBelowTheBound", NumberBox("Text1", "Label1").Above(0).Below(100), "99.99999", ""},
        RuleCase{"roundsOntoTheBoundDouble", NumberBox("Text1", "Label1").Above(0).Below(100).Double(), "99.9999999",
             ""},
        RuleCase{"beyondTheBoundAnyway", NumberBox("Text1", "Label1").Above(0).Below(100), "100.0000001",
             "Incompatible option value(s)\nx: \"100.0000001\" is not between 0 and 100."},
        // The largest single, as C++ prints it, is held; the next text up
        // rounds beyond it.
        RuleCase{"largestSingle", NumberBox("Text1", "Label1"), "3.4028235e38", ""},
        RuleCase{"beyondLargestSingle", NumberBox("Text1", "Label1"), "3.4028236e38",
             "Incompatible option value(s)\nx: \"3.4028236e38\" is beyond the single-precision range."},
        // A box with a first line of its own for a number above its range
        // takes it beyond 16 bits too; below the range the other line.
        RuleCase{"aboveOwnLine", AboveRule(32767), "40000", "Above!\nx: \"40000\" lies outside 5 to 32767."},
        RuleCase{"aboveOwnLineAtTheEdge", AboveRule(32767), "32768", "Above!\nx: \"32768\" lies outside 5 to 32767."},
        RuleCase{"aboveOwnLineInside", AboveRule(100), "101", "Above!\nx: \"101\" lies outside 5 to 100."},
        RuleCase{"aboveOwnLineBelow", AboveRule(32767), "3", "Below!\nx: \"3\" lies outside 5 to 32767."},
        RuleCase{"aboveOwnLineFarBelow", AboveRule(32767), "-40000", "Error\nx: \"-40000\" lies outside 5 to 32767."},
        RuleCase{"aboveOwnLineNumber",
                 NumberBox("Text1", "Label1").Above(0).Below(100).Refusals(kBad, "Below!").IfAbove("Above!"), "100",
                 "Above!\nx: \"100\" is not between 0 and 100."},
        RuleCase{"fixedCaption", ColumnRule().Captioned("Select Column No.:"), "abc",
             "Incompatible option value(s)\nSelect Column No.: \"abc\" is not a number."}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(BoxRules, ReadOnlyWhenItsConditionHolds)
{
    FakeDialog dialog;
    dialog.texts = {{"Text1", "abc"}, {"Label1", "y1:"}};
    const BoxRule rule = ColumnRule().When({"Option2"}).When({"Check1", "Check2"});
    EXPECT_FALSE(CheckOne(rule, dialog).refusal);
    dialog.set = {"Option2"};
    EXPECT_FALSE(CheckOne(rule, dialog).refusal);
    dialog.set = {"Option2", "Check2"};
    ASSERT_TRUE(CheckOne(rule, dialog).refusal);
    EXPECT_EQ(CheckOne(rule, dialog).refusal->message, "Incompatible option value(s)\ny1: \"abc\" is not a number.");
}

// A box of one kind among several, declared so, is refused where it holds a
// text while no kind is chosen (a limit typed would be dropped); while
// another kind is chosen it is left as it is, neither read nor refused (the
// user changed their mind). Blanks alone are no text.
TEST(BoxRules, ATextTypedWhileNoKindIsChosenIsRefusedWhereDeclaredSo)
{
    FakeDialog dialog;
    dialog.texts = {{"Text1", "10"}, {"Label1", "B: Percentage limits +/-"}};
    const BoxRule plain = LimitRule().When({"Option2"});
    const BoxRule typed = plain.TypedNeedsChoice({"Option1", "Option2", "Option3"});
    EXPECT_FALSE(CheckOne(plain, dialog).refusal);
    ASSERT_TRUE(CheckOne(typed, dialog).refusal);
    EXPECT_EQ(CheckOne(typed, dialog).refusal->box, "Text1");
    EXPECT_EQ(CheckOne(typed, dialog).refusal->message,
              "Incompatible option value(s)\nB: Percentage limits +/-: \"10\" is typed, but its option is not chosen.");
    for (const char* text : {"", "  ", "\t"}) {
        dialog.texts["Text1"] = text;
        EXPECT_FALSE(CheckOne(typed, dialog).refusal) << "[" << text << "]";
    }
    // Another kind chosen: the box is left alone, whatever it holds.
    for (const char* other : {"Option1", "Option3"}) {
        dialog.set = {other};
        for (const char* text : {"10", "-1", "abc"}) {
            dialog.texts["Text1"] = text;
            const BoxCheck check = CheckOne(typed, dialog);
            EXPECT_FALSE(check.refusal) << other << " [" << text << "]";
            EXPECT_FALSE(check.values.Holds("Text1"));
        }
    }
    // Chosen: read and checked as any box.
    dialog.set = {"Option2"};
    dialog.texts["Text1"] = "10";
    EXPECT_FALSE(CheckOne(typed, dialog).refusal);
    EXPECT_DOUBLE_EQ(CheckOne(typed, dialog).values.Number("Text1"), 10);
    dialog.texts["Text1"] = "-1";
    EXPECT_EQ(CheckOne(typed, dialog).refusal->message,
              "Negative value not allowed!\nB: Percentage limits +/-: \"-1\" is not above 0.");
}

TEST(BoxRules, CaptionOnOneLine)
{
    FakeDialog dialog;
    dialog.texts = {{"Text1", "x"}, {"Label1", " Compute SD from\nData Column No.:  "}};
    EXPECT_EQ(BoxCaption(ColumnRule(), dialog), "Compute SD from Data Column No.:");
}

TEST(BoxRules, FirstRefusedInTheDeclaredOrder)
{
    FakeDialog dialog;
    dialog.texts = {{"Text1", "0"}, {"Text2", "abc"}, {"Label1", "x:"}, {"Label2", "limit:"}};
    BoxDeclaration d;
    d.rules = {NumberBox("Text2", "Label2").Above(0), ColumnRule()};
    const std::optional<BoxRefusal> refused = FirstRefusedBox(d, dialog, "Options, ");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->box, "Text2");
    EXPECT_EQ(refused->message, "Incompatible option value(s)\nOptions, limit: \"abc\" is not a number.");
    dialog.texts["Text2"] = "4";
    EXPECT_EQ(FirstRefusedBox(d, dialog)->box, "Text1");
    dialog.texts["Text1"] = "3";
    EXPECT_FALSE(FirstRefusedBox(d, dialog));
}

// A long text is quoted by its first 79 characters and "…", counted in
// characters, never cut inside one; a text of 80 is quoted whole.
TEST(BoxRules, ALongTextIsQuotedShortened)
{
    const std::string digits = std::string(2992, '7') + "12345678"; // 3,000 characters
    FakeDialog dialog;
    dialog.texts = {{"Text1", digits + "x"}, {"Label1", "x:"}};
    const BoxCheck check = CheckOne(LimitRule(), dialog);
    ASSERT_TRUE(check.refusal);
    EXPECT_EQ(check.refusal->message, std::string(kBad) + "\nx: \"" + std::string(79, '7') + "\u2026\" is not a number.");

    const std::string mu = "\u00b5"; // two bytes in UTF-8
    std::string eighty, eightyOne;
    for (int i = 0; i < 80; ++i)
        eighty += mu;
    eightyOne = eighty + "g";
    EXPECT_EQ(QuotedText(eighty), eighty);
    EXPECT_EQ(QuotedText(eightyOne), eighty.substr(0, 79 * mu.size()) + "\u2026");
    EXPECT_EQ(QuotedText(""), "");
}

TEST(BoxRules, OrderOfTwoColumns)
{
    FakeDialog dialog;
    dialog.texts = {{"Text1", "5"}, {"Text2", "3"}, {"Label1", "start:"}, {"Label2", "last:"}};
    BoxDeclaration d;
    d.rules = {ColumnBox("Text1", "Label1", 30), ColumnBox("Text2", "Label2", 30)};
    d.orders = {{"Text1", "Text2"}};
    ASSERT_TRUE(FirstRefusedBox(d, dialog));
    // Two columns in the wrong order: not a column out of range.
    EXPECT_EQ(FirstRefusedBox(d, dialog)->message,
              "Incompatible column selection(s)\nThe first column (5) comes after the last (3).");
    dialog.texts["Text2"] = "5";
    EXPECT_FALSE(FirstRefusedBox(d, dialog)); // one column is a range
    d.orders[0].strict = true;
    EXPECT_EQ(FirstRefusedBox(d, dialog)->message,
              "Incompatible column selection(s)\nThe first column (5) is also the last.");
    // A box refused on its own is reported before the order.
    dialog.texts["Text2"] = "31";
    EXPECT_EQ(FirstRefusedBox(d, dialog)->message,
              "Incompatible option value(s)\nlast: \"31\" lies outside 1 to 30.");
}

// The box a refusal shown names: the one the check refuses with that
// message (the later of two columns in the wrong order too), or the box
// that applies whose caption and text open the message's second line (a
// run's stop), or the column box whose caption opens it and whose column is
// the first it names (a stop on the data read through it); none for a
// message that names no box of the dialog.
TEST(BoxRules, TheBoxARefusalNames)
{
    FakeDialog dialog;
    dialog.texts = {{"Text1", "5"}, {"Text2", "3"}, {"Text3", "1e160"}, {"Text4", "7"},
                    {"Label1", "start:"}, {"Label2", "last:"}, {"Label3", "X value"}, {"Label4", "x:"}};
    BoxDeclaration d;
    d.rules = {ColumnBox("Text1", "Label1", 30), ColumnBox("Text2", "Label2", 30), NumberBox("Text3", "Label3"),
               NumberBox("Text4", "Label4").When({"Option1"})};
    d.orders = {{"Text1", "Text2"}};
    const std::string order = "Incompatible column selection(s)\nThe first column (5) comes after the last (3).";
    struct Case {
        const char* what;
        std::string refusal;
        const char* box; // nullptr: none
    };
    const Case cases[] = {
        {"the check's own refusal", order, "Text2"},
        {"a stop naming a box by its caption and text",
         "Error\nX value: \"1e160\" lies where the fitted polynomial overflows.", "Text3"},
        {"the caption with another text", "Error\nX value: \"1e16\" lies where it overflows.", nullptr},
        {"a box not read as the dialog stands", "Error\nx: \"7\" is too large.", nullptr},
        // A column's data, named by its box's caption and column.
        {"a column's data", "No analysis\nstart (column 5): fewer than 3 values.", "Text1"},
        {"a column's data, the line opening with it", "Error\nstart: column 5 holds no values.", "Text1"},
        {"every value of a column", "Error\nlast: every value of column 3 is 5.", "Text2"},
        {"two boxes of one column", "Error\nlast and start both name column 3: the same.", "Text2"},
        {"a column typed otherwise", "Error\nstart: column 5 (typed \"5.2\") holds no values.", "Text1"},
        {"the caption with another column", "Error\nstart: column 6 holds no values.", nullptr},
        {"a column by its number alone", "Error\nColumn 5 holds no values.", nullptr},
        {"a longer caption", "Error\nstarted: column 5 holds no values.", nullptr},
        {"no cause line", "Error", nullptr},
        {"the cause line of a linked window", "Error\nOptions, X value: \"1e160\" overflows.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> box = BoxNamedByRefusal(d, dialog, c.refusal);
        if (c.box)
            EXPECT_EQ(box.value_or("none"), c.box);
        else
            EXPECT_FALSE(box) << *box;
    }
    // The box read once its option is set.
    dialog.set = {"Option1"};
    EXPECT_EQ(BoxNamedByRefusal(d, dialog, "Error\nx: \"7\" is too large.").value_or("none"), "Text4");
}

// The boxes of a linked window are named behind its prefix, as the check
// of the dialog that links it names them ('Behind "Suppl. options": B:
// "5 %" is not a number.'), and only behind it.
TEST(BoxRules, TheBoxOfALinkedWindowARefusalNames)
{
    FakeDialog suppl;
    suppl.texts = {{"Text1", ""}, {"Text2", "5 %"}, {"Option1", "A: Constant limits +/-"},
                   {"Option2", "B: Percentage limits +/-"}};
    suppl.set = {"Option2"};
    BoxDeclaration d;
    d.rules = {NumberBox("Text1", "Option1").When({"Option1"}), NumberBox("Text2", "Option2").When({"Option2"})};
    const std::string prefix = "Behind \"Suppl. options\": ";
    const std::string refusal = "Incompatible option value(s)\n" + prefix + "B: Percentage limits +/-: \"5 %\" is not a number.";
    ASSERT_EQ(FirstRefusedBox(d, suppl, prefix).value_or(BoxRefusal{}).message, refusal);
    struct Case {
        const char* what;
        std::string refusal, prefix;
        const char* box; // nullptr: none
    };
    const Case cases[] = {
        {"the check's refusal behind the prefix", refusal, prefix, "Text2"},
        {"a stop naming the box behind the prefix",
         "Error\n" + prefix + "B: Percentage limits +/-: \"5 %\" cannot be read.", prefix, "Text2"},
        {"the same line without the prefix", "Error\nB: Percentage limits +/-: \"5 %\" cannot be read.", prefix,
         nullptr},
        {"the line behind the prefix, asked without it", refusal, "", nullptr},
        {"another window's prefix", "Error\nBehind \"More\": B: Percentage limits +/-: \"5 %\" x.", prefix,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> box = BoxNamedByRefusal(d, suppl, c.refusal, c.prefix);
        if (c.box)
            EXPECT_EQ(box.value_or("none"), c.box);
        else
            EXPECT_FALSE(box) << *box;
    }
}

// The numbers the check read are the ones the run takes: a column rounded
// half to even, a number of a single-precision box as its single, the
// double it is made from; none for a box not read or left empty.
TEST(BoxRules, TheCheckGivesTheNumbersItRead)
{
    FakeDialog dialog;
    dialog.texts = {{"Text1", " 2.5 "}, {"Text2", "0.1"}, {"Text3", ""}, {"Text4", "abc"}, {"Label1", "x:"}};
    BoxDeclaration d;
    d.rules = {ColumnRule(), NumberBox("Text2", "Label1"), NumberBox("Text3", "Label1").Optional(),
               NumberBox("Text4", "Label1").When({"Option9"})};
    const BoxCheck check = CheckBoxes(d, dialog);
    ASSERT_FALSE(check.refusal);
    EXPECT_EQ(check.values.Whole("Text1"), 2);
    EXPECT_EQ(check.values.Single("Text2"), 0.1f);
    EXPECT_EQ(check.values.Number("Text2"), 0.1);
    EXPECT_FALSE(check.values.Holds("Text3"));
    EXPECT_EQ(check.values.NumberOr("Text3", 7), 7);
    EXPECT_FALSE(check.values.Holds("Text4"));
    // Asking for a number the check did not read is a fault of the program.
    EXPECT_THROW(check.values.Number("Text4"), std::out_of_range);
    // The one conversion, for a reader of the box outside a dialog.
    EXPECT_EQ(BoxNumber(ColumnRule(), "3.5"), 4);
    EXPECT_EQ(BoxNumber(ColumnRule(), "0"), std::nullopt);
    EXPECT_EQ(BoxNumber(NumberBox("T", "L").Optional(), ""), std::nullopt);
}

TEST(BoxRules, RangePhrases)
{
    EXPECT_EQ(RangePhrase(ColumnBox("T", "L", 30)), "lies outside 1 to 30.");
    EXPECT_EQ(RangePhrase(NumberBox("T", "L").Above(0)), "is not above 0.");
    EXPECT_EQ(RangePhrase(NumberBox("T", "L").AtLeast(0)), "is below 0.");
    EXPECT_EQ(RangePhrase(NumberBox("T", "L").Below(100)), "is not below 100.");
    EXPECT_EQ(RangePhrase(NumberBox("T", "L").AtMost(2)), "is above 2.");
    EXPECT_EQ(RangePhrase(NumberBox("T", "L").AtLeast(0).Below(100)), "lies outside 0 to 100 (100 excluded).");
    EXPECT_EQ(RangePhrase(NumberBox("T", "L").AtLeast(0.5).AtMost(2.5)), "lies outside 0.5 to 2.5.");
}

} // namespace
} // namespace vq
