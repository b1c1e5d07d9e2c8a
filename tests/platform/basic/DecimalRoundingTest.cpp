// The one rounding rule of shown figures. Every expected text comes from
// decimal_rounding_cases.py beside this file, which works it out with
// Python's decimal module from the number's exact binary value (15
// significant digits, the nearest, then half away from zero at the
// decimals); rerun it to check a row.
#include "platform/basic/DecimalRounding.h"

#include "platform/basic/Convert.h"
#include "platform/basic/SpreadsheetFigure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

struct RoundingCase {
    const char* what;
    double x;
    int decimals;
    bool scientific;
    const char* shown;
};

// Ties, numbers one step below a tie (spreadsheet arithmetic leaves them:
// 0.35 * 3 is 1.0499999999999998), the 15-digit cap, figures in 10^9 units,
// whole digits beyond 15, carries, signs and the scientific form.
const RoundingCase kCases[] = {
        {"a median of 4.34 and 4.35", (4.34 + 4.35) / 2, 2, false, "4.35"},
        {"4.345 as held", 4.345, 2, false, "4.35"},
        {"a tie held exactly", 5.25, 1, false, "5.3"},
        {"a tie held exactly, below 1", 0.125, 2, false, "0.13"},
        {"a whole tie", 2.5, 0, false, "3"},
        {"a negative whole tie", -2.5, 0, false, "-3"},
        {"a negative tie", -0.25, 1, false, "-0.3"},
        {"two decimals", 12.125, 2, false, "12.13"},
        {"a tie held below it", 2.675, 2, false, "2.68"},
        {"1.005", 1.005, 2, false, "1.01"},
        {"5.35", 5.35, 1, false, "5.4"},
        {"one step below a tie at 1 decimal", 1.0499999999999998, 1, false, "1.1"},
        {"one step below a tie at 0", 2.4999999999999996, 0, false, "3"},
        {"one step below a tie at 2", 0.12499999999999999, 2, false, "0.13"},
        {"one step below 1.5", 1.4999999999999998, 0, false, "2"},
        {"one step below 0.5", 0.49999999999999994, 0, false, "1"},
        {"one step below 4.345", std::nextafter(4.345, 0.0), 2, false, "4.35"},
        {"one step below a negative tie", -1.0499999999999998, 1, false, "-1.1"},
        {"one step above a tie", std::nextafter(2.5, 3.0), 0, false, "3"},
        {"15 digits below a tie stay below", 4.34499999999999, 2, false, "4.34"},
        {"the 15-digit cap at 8 decimals", 44590443.691517374, 8, false, "44590443.69151740"},
        {"the 15-digit cap, 10 digits whole", 3478617241.3793106, 8, false, "3478617241.37931000"},
        {"the 15-digit cap at 10 decimals", 619032.5474514884, 10, false, "619032.5474514880"},
        {"a sum's binary tail is no digit", 0.1 + 0.2, 15, false, "0.300000000000000"},
        {"as typed at 15 decimals", 9.454, 15, false, "9.454000000000000"},
        {"more decimals than 15 digits", 0.1, 20, false, "0.10000000000000000000"},
        {"a figure in 10^9 units", 2402995289.42975, 4, false, "2402995289.4298"},
        {"a figure in 10^9 units, below", 2402995289.4297, 4, false, "2402995289.4297"},
        {"a figure in 10^9 units, 15 digits", 2402995289.429749, 4, false, "2402995289.4298"},
        {"15 whole digits", 999999999999999.4, 1, false, "999999999999999.0"},
        {"15 whole digits and a half", 999999999999999.5, 0, false, "1000000000000000"},
        {"16 whole digits, every one", 9007199254740992.0, 0, false, "9007199254740992"},
        {"21 whole digits, every one", 1e20, 0, false, "100000000000000000000"},
        {"a half beyond 15 whole digits", 1000000000000000.5, 1, false, "1000000000000000.0"},
        {"a half beyond 15 whole digits, odd", 1000000000000001.5, 1, false, "1000000000000002.0"},
        {"a carry into the whole part", 9.995, 2, false, "10.00"},
        {"a carry into a new digit", 999.95, 1, false, "1000.0"},
        {"one step below 1", 0.9999999999999999, 2, false, "1.00"},
        {"0", 0.0, 2, false, "0.00"},
        {"-0", -0.0, 2, false, "0.00"},
        {"a negative that shows 0", -0.004, 2, false, "0.00"},
        {"a negative half", -0.005, 2, false, "-0.01"},
        {"a small number shows 0", 1e-10, 2, false, "0.00"},
        {"a small number one step below a tie", 0.000049999999999999996, 4, false, "0.0001"},
        {"scientific", 2.067761942798e-10, 4, true, "2.0678E-10"},
        {"scientific, a tie", 8.15625e-14, 4, true, "8.1563E-14"},
        {"scientific, one step below a tie", std::nextafter(8.15625e-14, 0.0), 4, true, "8.1563E-14"},
        {"scientific, a tie held exactly", 1.005e10, 2, true, "1.01E+10"},
        {"scientific, a carry into the exponent", 9.96e5, 1, true, "1.0E+06"},
        {"scientific, no decimals", -1.5e-7, 0, true, "-2E-07"},
        {"scientific, three exponent digits", 1e300, 0, true, "1E+300"},
        {"scientific, the 15-digit cap", 1.234567890123456e-5, 15, true, "1.234567890123460E-05"},
        {"scientific, large", 6999999774720.0, 4, true, "7.0000E+12"},
};

TEST(DecimalRounding, FifteenDigitsThenHalfAwayFromZero)
{
    for (const RoundingCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoundedDecimalText(c.x, c.decimals, c.scientific), c.shown);
    }
}

// The results grid's figure text and the worksheet's rounded by the one
// rule: each shows the same text wherever both take the same form.
TEST(DecimalRounding, ResultsAndWorksheetFiguresShowTheSameText)
{
    for (const RoundingCase& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.scientific || std::fabs(c.x) < 1e15) {
            EXPECT_EQ(FigureText(c.x, c.decimals, c.scientific), c.shown);
        }
        EXPECT_EQ(SpreadsheetFigureText(c.x, c.decimals, c.scientific), c.shown);
        if (!c.scientific && std::fabs(c.x) < 1e15) {
            EXPECT_EQ(FixedText(c.x, c.decimals), c.shown);
        }
    }
}

struct SingleCase {
    const char* what;
    float f;
    int decimals;
    const char* shown;
};

// A single-precision number shows the value it stands for, its shortest
// decimal text, not the digits of its binary value widened to double (5.35f
// is 5.34999990463...).
TEST(DecimalRounding, ASingleShowsTheValueItStandsFor)
{
    const SingleCase cases[] = {
        {"5.35 at 1 decimal", 5.35f, 1, "5.4"},
        {"0.15 at 1 decimal", 0.15f, 1, "0.2"},
        {"2.675 at 2 decimals", 2.675f, 2, "2.68"},
        {"0.125 at 2 decimals", 0.125f, 2, "0.13"},
        {"0.1 at 10 decimals", 0.1f, 10, "0.1000000000"},
        {"8 digits", 1.0000001f, 7, "1.0000001"},
        {"a whole number", 16777216.0f, 0, "16777216"},
        {"negative", -4.345f, 2, "-4.35"},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RoundedDecimalText(SingleDecimalValue(c.f), c.decimals, false), c.shown);
    }
}

} // namespace
} // namespace vq
