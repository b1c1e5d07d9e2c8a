// The lines that name what is wrong with the data of a column, written out
// by hand for each case.
#include "stats/ColumnCause.h"
#include "platform/basic/TypedColumns.h"
#include "stats/PercentileRange.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

TEST(ColumnCause, EachLineNamesTheColumnByCaptionAndNumber)
{
    const NamedColumn x{"x", 2};
    const NamedColumn captioned{"First Sample:  ", 9};
    const NamedColumn bare{{}, 6};
    EXPECT_EQ(ColumnOutsideLine({"x", 501}, 500), "x: column 501 lies outside 1 to 500.");
    EXPECT_EQ(EmptyColumnLine(captioned), "First Sample: column 9 holds no values.");
    EXPECT_EQ(EmptyColumnLine(bare), "Column 6 holds no values.");
    EXPECT_EQ(TooFewValuesLine(x, 2, 3), "x: column 2 has 2 values; at least 3 are needed.");
    EXPECT_EQ(TooFewValuesLine(bare, 1, 2), "Column 6 has 1 value; at least 2 are needed.");
    EXPECT_EQ(TooFewValuesLine(x, 0, 3), "x: column 2 holds no values.");
    EXPECT_EQ(TooFewValuesLine({{"x", 6}, {"y", 7}}, 2, 3),
              "x (column 6) and y (column 7) have 2 values each; at least 3 are needed.");
    EXPECT_EQ(TooFewValuesLine({{"x1", 2}, {"x2", 3}, {"y1", 4}}, 0, 3),
              "x1: column 2 holds no values. x2: column 3 holds no values. y1: column 4 holds no values.");
    EXPECT_EQ(NoDispersionLine(x, 5.0), "x: every value of column 2 is 5.");
    EXPECT_EQ(NoDispersionLine(bare, 0.1f), "Every value of column 6 is 0.1.");
    EXPECT_EQ(NoDispersionLine(bare, 0.1), "Every value of column 6 is 0.1.");
    EXPECT_EQ(NoDispersionLine({{{{}, 8}, "5"}, {{{}, 9}, "-2.5"}}),
              "Every value of column 8 is 5; every value of column 9 is -2.5.");
    EXPECT_EQ(EqualMeansLine({{"x1", 2}, {"x2", 3}}, "4.5"), "Every mean of x1 (column 2) and x2 (column 3), row by row, is 4.5.");
    EXPECT_EQ(BeyondSingleLine(11, 1, "3.5e38"), "Column 11, row 1: 3.5e38 is beyond single precision (up to about 3.4E+38).");
}

// Values that differ as the worksheet holds them but are one value in
// single precision (38500001 and 38500002, both 38500000 there) are never
// called equal; a truly constant column beside them still is.
TEST(ColumnCause, ValuesOneOnlyInSinglePrecisionAreNotCalledEqual)
{
    EXPECT_EQ(NoDispersionLine({"First Sample:", 2}, 38500000.0f, true),
              "First Sample: the values of column 2 differ, but the single precision the analysis computes in holds "
              "every one as 3.85E+07.");
    EXPECT_EQ(NoDispersionLine({{}, 6}, 131072.015625f, true),
              "The values of column 6 differ, but the single precision the analysis computes in holds every one as "
              "131072.");
    EXPECT_EQ(NoDispersionLine({{{{}, 8}, "5"}, {{{}, 9}, "3.85E+07", true}}),
              "Every value of column 8 is 5; the values of column 9 differ, but the single precision the analysis "
              "computes in holds every one as 3.85E+07.");
    EXPECT_EQ(EqualMeansLine({{"x1", 2}, {"x2", 3}}, "3.85E+07", true),
              "The means of x1 (column 2) and x2 (column 3), row by row, differ, but the single precision the "
              "analysis computes in holds every one as 3.85E+07.");
}

TEST(ColumnCause, PairsAndPercentilesNameTheirColumnsAndRange)
{
    EXPECT_EQ(TooFewPairsLine({"First Sample", 2}, {"Second Sample", 3}, 5, 7),
              "First Sample (column 2) and Second Sample (column 3) have 5 pairs; at least 7 are needed.");
    EXPECT_EQ(TooFewPairsLine({{}, 4}, {{}, 5}, 1, 7), "Column 4 and column 5 have 1 pair; at least 7 are needed.");
    // 50/32 = 1.5625 and 100 - 50/32 = 98.4375 exactly; 50/3 = 16.666...
    // and 100 - 50/3 = 83.333... rounded inward to 7 digits.
    EXPECT_EQ(PercentileOutsideLine("Percentile:", "1.5", 32),
              "Percentile: \"1.5\" lies outside 1.5625 to 98.4375, the percentiles 32 values give (50/n to 100 - "
              "50/n).");
    const NamedColumn first{"First Sample", 2};
    EXPECT_EQ(PercentileOutsideLine("Cut off as percentile of first sample:", "99", 3, &first),
              "Cut off as percentile of first sample: \"99\" lies outside 16.66667 to 83.33333, the percentiles the "
              "3 values of First Sample (column 2) give (50/n to 100 - 50/n).");
    EXPECT_DOUBLE_EQ(LowestRankPercentile(8), 6.25);
    EXPECT_DOUBLE_EQ(HighestRankPercentile(8), 93.75);
}

// A column whose values end at an empty cell with more below says so: the
// count is of the values above it.
TEST(ColumnCause, TooFewValuesAboveAGapNameItsRow)
{
    const NamedColumn x{"x", 2};
    EXPECT_EQ(TooFewValuesLine(x, 10, 20, 11), "x: column 2 has 10 values above its first empty cell (row 11); at "
                                               "least 20 are needed.");
    EXPECT_EQ(TooFewValuesLine(x, 10, 20, 0), "x: column 2 has 10 values; at least 20 are needed.");
    EXPECT_EQ(TooFewValuesLine(x, 0, 3, 1), "x: column 2 holds no values above its first empty cell (row 1).");
    EXPECT_EQ(EmptyColumnLine({{}, 9}, 1), "Column 9 holds no values above its first empty cell (row 1).");
    EXPECT_EQ(TooFewValuesLine({{"x", 6}, {"y", 7}}, 2, 3, {0, 3}),
              "x (column 6) and y (column 7) have 2 values each, ending at column 7's first empty cell (row 3); at "
              "least 3 are needed.");
    EXPECT_EQ(TooFewValuesLine({{"x", 6}, {"y", 7}}, 0, 3, {1, 0}),
              "x: column 6 holds no values above its first empty cell (row 1). y: column 7 holds no values.");
}

TEST(ColumnCause, UnequalCountsNameTheEmptyColumnsElseEveryCount)
{
    EXPECT_EQ(UnequalCountsLine({{{"x", 2}, 24}, {{"y", 3}, 20}}), "x (column 2) has 24 values, y (column 3) has 20.");
    EXPECT_EQ(UnequalCountsLine({{{"x", 9}, 0}, {{"y", 3}, 20}}), "x: column 9 holds no values.");
    EXPECT_EQ(UnequalCountsLine({{{{}, 4}, 1}, {{{}, 5}, 3}}), "Column 4 has 1 value, column 5 has 3.");
}

// A count that stops at a cleared cell says where: the column shows more
// values than were read.
TEST(ColumnCause, UnequalCountsNameWhereAColumnStoppedAtAnEmptyCell)
{
    EXPECT_EQ(UnequalCountsLine({{{"x", 2}, 4, 5}, {{"y", 3}, 12}}),
              "x (column 2) has 4 values above its first empty cell (row 5), y (column 3) has 12.");
    EXPECT_EQ(UnequalCountsLine({{{"x", 2}, 12}, {{"y", 3}, 1, 2}}),
              "x (column 2) has 12 values, y (column 3) has 1 value above its first empty cell (row 2).");
    EXPECT_EQ(UnequalCountsLine({{{"x1", 2}, 12}, {{"x2", 3}, 0, 1}, {{"y1", 4}, 12}}),
              "x2: column 3 holds no values above its first empty cell (row 1).");
}

// Where the worksheet tells the first empty cell of a column with values
// below it, every line names it where the count is of the values above it,
// whether the caller passed the row or not; a count that is not (the
// caller's own count, an empty cell further down) names none. Worksheet by
// hand: column 5 empty in row 1, column 2 in row 5, column 3 without a gap.
TEST(ColumnCause, TheWorksheetsFirstEmptyCellIsNamedWhereTheCountEndsThere)
{
    const ColumnGapSource previous = SetColumnGapSource([](int column) { return column == 5 ? 1 : column == 2 ? 5 : 0; });
    const struct {
        std::string line, expected;
    } cases[] = {
        {EmptyColumnLine({"x values from col no.:", 5}),
         "x values from col no.: column 5 holds no values above its first empty cell (row 1)."},
        {TooFewValuesLine({{}, 5}, 0, 2), "Column 5 holds no values above its first empty cell (row 1)."},
        {TooFewValuesLine({"x", 2}, 4, 5), "x: column 2 has 4 values above its first empty cell (row 5); at least 5 "
                                           "are needed."},
        {TooFewValuesLine({"x", 2}, 3, 5), "x: column 2 has 3 values; at least 5 are needed."},
        {TooFewValuesLine({"x", 3}, 0, 5), "x: column 3 holds no values."},
        {UnequalCountsLine({{{"x", 2}, 4}, {{"y", 3}, 12}}),
         "x (column 2) has 4 values above its first empty cell (row 5), y (column 3) has 12."},
        {UnequalCountsLine({{{"x", 3}, 12}, {{"y", 5}, 0}}), "y: column 5 holds no values above its first empty cell "
                                                             "(row 1)."},
        // The row the caller passes stands.
        {TooFewValuesLine({"x", 2}, 10, 20, 11), "x: column 2 has 10 values above its first empty cell (row 11); at "
                                                 "least 20 are needed."},
    };
    SetColumnGapSource(previous);
    for (const auto& c : cases)
        EXPECT_EQ(c.line, c.expected);
    EXPECT_EQ(EmptyColumnLine({"x", 5}), "x: column 5 holds no values.");
}

// A column typed otherwise than its number is named with that text while
// a source tells it; every other column by its number.
TEST(ColumnCause, AColumnTypedOtherwiseIsNamedWithItsText)
{
    const TypedColumnSource previous =
        SetTypedColumnSource([](int column, const std::string&) { return column == 2 ? std::string("2.5") : std::string(); });
    const std::string empty = EmptyColumnLine({"x", 2});
    const std::string few = TooFewValuesLine({{"x", 2}, {"y", 3}}, 2, 3);
    const std::string equal = NoDispersionLine({"y", 2}, 5.0);
    const std::string other = EmptyColumnLine({{}, 3});
    SetTypedColumnSource(previous);
    EXPECT_EQ(empty, "x: column 2 (typed \"2.5\") holds no values.");
    EXPECT_EQ(few, "x (column 2, typed \"2.5\") and y (column 3) have 2 values each; at least 3 are needed.");
    EXPECT_EQ(equal, "y: every value of column 2 (typed \"2.5\") is 5.");
    EXPECT_EQ(other, "Column 3 holds no values.");
    EXPECT_EQ(EmptyColumnLine({"x", 2}), "x: column 2 holds no values.");
}

// Two boxes that name one column, one typed otherwise than its number: each
// is told by its own box's text, known by the box's caption.
TEST(ColumnCause, TwoBoxesOfOneColumnAreEachNamedAsTyped)
{
    const TypedColumnSource previous = SetTypedColumnSource([](int column, const std::string& caption) {
        return column == 2 && caption == "x values from col no." ? std::string("2.5") : std::string();
    });
    const std::string same = SameColumnLine({"x values from col no.:", 2}, {"Assigned mean:", 2}, "the two columns are the same");
    const std::string reversed = SameColumnLine({"Assigned mean", 2}, {"x values from col no.", 2}, "");
    const std::string empty = EmptyColumnLine({"Assigned mean", 2});
    SetTypedColumnSource(previous);
    EXPECT_EQ(same, "x values from col no. (typed \"2.5\") and Assigned mean both name column 2: the two columns are "
                    "the same.");
    EXPECT_EQ(reversed, "Assigned mean and x values from col no. (typed \"2.5\") both name column 2: every x values "
                        "from col no. would equal its Assigned mean.");
    EXPECT_EQ(empty, "Assigned mean: column 2 holds no values.");
}

// A step that overflowed is named with the value farthest from 0 of the
// data it works on; without one, by itself.
TEST(ColumnCause, OverflowLinesNameTheStepAndTheFarthestValue)
{
    ColumnValue farthest;
    KeepFarthestFromZero({"x", 2}, 3, std::vector<double>{0, 1, -1e300, 2}, farthest);
    KeepFarthestFromZero({"y", 3}, 3, std::vector<double>{0, 1e300, 5, 6}, farthest);
    EXPECT_EQ(farthest.named.column, 2); // the first of values equally far
    EXPECT_EQ(farthest.shownRow, 2);
    EXPECT_EQ(OverflowLine(farthest, "the sum of squares about the mean"),
              "x: column 2, row 2 holds -1E+300; the sum of squares about the mean overflows (beyond about 1.8E+308).");
    EXPECT_EQ(OverflowLine(farthest, OverflowStep{"Sxx", true}),
              "x: column 2, row 2 holds -1E+300; Sxx overflows the single precision it is held in (up to about "
              "3.4E+38).");
    EXPECT_EQ(OverflowLine(ColumnValue{}, "the sum of y"), "The sum of y overflows (beyond about 1.8E+308).");
    EXPECT_EQ(OverflowLine(farthest, OverflowStep{"Sxx", true, true}),
              "x: column 2, row 2 holds -1E+300; Sxx underflows the single precision it is held in (below about "
              "1.2E-38).");
    // A column whose values stand below a leading one: row offset.
    ColumnValue level;
    KeepFarthestFromZero({{}, 7}, 2, std::vector<double>{0, 3, 4e200}, level, 1);
    EXPECT_EQ(level.shownRow, 3);
    EXPECT_EQ(CellValueLine({{"SD:", 4}, 2, -0.5}, "below 0"), "SD: column 4, row 2 holds -0.5, below 0.");
    EXPECT_EQ(NotAboveZeroLine({{{}, 4}, 1, 0}), "Column 4, row 1 holds 0, not above 0.");
    EXPECT_EQ(BeyondScreenLine({{{}, 4}, 3, 3.5e38}),
              "Column 4, row 3 holds 3.5E+38, beyond the single precision (up to about 3.4E+38) that the outlier "
              "screening works in.");
}

// A cell is named by its text as the worksheet holds it typed, only where
// that text reads as the value held (in the value's precision); otherwise,
// and where nothing reads the worksheet, by the value.
TEST(ColumnCause, ACellIsNamedAsTypedOnlyWhereTheTextReadsAsTheValueHeld)
{
    struct Case {
        const char* what;
        const char* typed;
        double value;
        bool single;
        const char* named;
    };
    const Case cases[] = {
        {"the typed text of the value", "1e300", 1e300, false, "1e300"},
        {"blanks around it no part of it", " 1.0E300\u00a0", 1e300, false, "1.0E300"},
        {"single precision: a text of 17 digits", "3.4028234663852886e+38", 3.4028234663852886e+38, true,
         "3.4028234663852886e+38"},
        {"single precision: the text rounds to the value held", "16777217", 16777216, true, "16777217"},
        {"another value typed there", "2e300", 1e300, false, "1E+300"},
        {"a text that is no number", "1e300 mg", 1e300, false, "1E+300"},
        {"an empty cell", "", -1e300, false, "-1E+300"},
        {"double precision: a text one step away", "1.0000000000000002", 1.0, false, "1"},
        {"single precision: a text beyond it", "1e39", 3.4028234663852886e+38, true, "3.402823E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string typed = c.typed;
        const TypedCellSource before = SetTypedCellSource([&](int column, int shownRow) {
            return column == 2 && shownRow == 3 ? typed : std::string("9");
        });
        const std::string line = CellValueLine({{"x", 2}, 3, c.value, c.single}, "not above 0");
        SetTypedCellSource(before);
        EXPECT_EQ(line, std::string("x: column 2, row 3 holds ") + c.named + ", not above 0.");
    }
    // Without a source, the value.
    EXPECT_EQ(CellValueLine({{"x", 2}, 3, 1e300}, "not above 0"), "x: column 2, row 3 holds 1E+300, not above 0.");
}

TEST(ColumnCause, AllValuesEqualLooksAtOneToN)
{
    EXPECT_TRUE(AllValuesEqual(3, std::vector<double>{9, 5, 5, 5}));
    EXPECT_FALSE(AllValuesEqual(3, std::vector<double>{5, 5, 5, 6}));
    EXPECT_TRUE(AllValuesEqual(1, std::vector<float>{0, 2}));
    EXPECT_FALSE(AllValuesEqual(0, std::vector<float>{0}));
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// A step named on one variable is that variable's; on both, or on neither,
// it is the data's.
TEST(ColumnCause, StepVariableReadsTheVariableFromTheStepsName)
{
    const struct {
        const char* step;
        char variable;
    } cases[] = {
        {"the sum of squares of x about its mean", 'x'},
        {"the sum of x", 'x'},
        {"an x value", 'x'},
        {"the sum of squared differences of the x replicates", 'x'},
        {"the mean of y", 'y'},
        {"the sum of squares of y about its mean", 'y'},
        {"the sum of products of x and y about their means", 0},
        {"D = (Sxx - lambda Syy)^2 + 4 lambda Sxy^2", 0},
        {"lambda", 0},
        {"x", 'x'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepVariable(c.step), c.variable) << c.step;
}

} // namespace
} // namespace vq
