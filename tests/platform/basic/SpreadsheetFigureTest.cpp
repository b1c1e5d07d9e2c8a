// The figures a spreadsheet shows for numbers in fixed and scientific
// formats. Each expected text is worked out by hand from the number's
// decimal value (its 15 significant digits), rounded half away from zero;
// the binary value each case stands apart from is noted where it rounds the
// other way ("%.*f" and "%.*E" round the binary value).
#include "platform/basic/SpreadsheetFigure.h"

#include <gtest/gtest.h>

#include <limits>

namespace vq {
namespace {

struct FigureCase {
    const char* what;
    double x;
    int decimals;
    bool scientific;
    const char* shown;
};

TEST(SpreadsheetFigure, RoundsTheDecimalValueHalfAwayFromZero)
{
    const FigureCase cases[] = {
        {"a tie held exactly", 5.25, 1, false, "5.3"},                  // "%.1f": 5.2
        {"a tie held below it", 5.35, 1, false, "5.4"},                 // 5.34999999999999964: 5.3
        {"a tie held below it, 5.05", 5.05, 1, false, "5.1"},           // 5.04999999999999982: 5.0
        {"two decimals", 12.125, 2, false, "12.13"},                    // "%.2f": 12.12
        {"two decimals below 1", 0.125, 2, false, "0.13"},              // 0.12
        {"1.005", 1.005, 2, false, "1.01"},                             // 1.00499999999999989: 1.00
        {"a carry into the whole part", 9.995, 2, false, "10.00"},      // 9.99499999999999922: 9.99
        {"a carry into a new digit", 999.95, 1, false, "1000.0"},
        {"whole, 2.5", 2.5, 0, false, "3"},                             // 2
        {"whole, 0.5", 0.5, 0, false, "1"},                             // 0
        {"whole, 12.5", 12.5, 0, false, "13"},                          // 12
        {"away from zero below it", -2.5, 0, false, "-3"},
        {"one step below a half: 15 digits make it a half", 0.49999999999999994, 0, false, "1"}, // 0
        {"15 digits below a half", 0.499999999999999, 0, false, "0"},
        {"a negative that rounds to 0 shows no sign", -0.001, 2, false, "0.00"},
        {"a negative half rounds away", -0.005, 2, false, "-0.01"},
        {"0", 0.0, 2, false, "0.00"},
        {"-0", -0.0, 2, false, "0.00"},
        {"more decimals than the number has", 2.25, 4, false, "2.2500"},
        {"the binary tail of a sum is no digit", 0.1 + 0.2, 15, false, "0.300000000000000"},
        {"a whole number of 16 digits whole", 9007199254740992.0, 0, false, "9007199254740992"},
        {"a whole number of 21 digits whole", 1e20, 0, false, "100000000000000000000"},
        {"18 digits at 6 decimals fixed", 123456789012.5, 6, false, "123456789012.500000"},
        {"a small number rounds to 0", 1e-10, 2, false, "0.00"},
        {"below 2^-53: scientific, as FixedText", 2.13e-29, 4, false, "2.1300E-29"},
        {"below 2^-53, negative", -9.99e-17, 2, false, "-9.99E-17"},
        {"scientific", 2.067761942798e-10, 4, true, "2.0678E-10"},
        {"scientific, a tie held exactly", 1.005e10, 2, true, "1.01E+10"},      // "%.2E": 1.00E+10
        {"scientific, a carry into the exponent", 9.96e5, 1, true, "1.0E+06"},
        {"scientific, no decimals", -1.5e-7, 0, true, "-2E-07"},
        {"scientific, three exponent digits", 1e300, 0, true, "1E+300"},
        {"scientific asked of 0: fixed", 0.0, 4, true, "0.0000"},
        {"below the normal doubles", 1e-310, 2, true, "1.00E-310"},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpreadsheetFigureText(c.x, c.decimals, c.scientific), c.shown);
    }
}

} // namespace
} // namespace vq
