#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"

#include <cfloat>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace vq {
namespace {

struct IntCase {
    const char* text;
    int expected; // value, or -error number
};

TEST(Convert, CIntRoundsHalfToEvenAndFailsWithTheOldErrors)
{
    const IntCase cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"0.5", 0}, {"1.5", 2}, {"2.4999", 2}, {"2.5001", 3},
        {" 7 ", 7}, {"32767", 32767}, {"-32768", -32768}, {"32767.5", -6}, {"32767.4", 32767},
        {"40000", -6}, {"-32769", -6}, {"1e39", -6}, {"", -13}, {"abc", -13}, {"   ", -13},
        {"12abc", -13}, {"1,5", -13}, {"1e2", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.expected >= -13 && c.expected < 0 && (c.expected == -6 || c.expected == -13)) {
            try {
                CInt(std::string(c.text));
                ADD_FAILURE() << "no error";
            } catch (const VbError& e) {
                EXPECT_EQ(e.number(), -c.expected);
            }
        } else {
            EXPECT_EQ(CInt(std::string(c.text)), c.expected);
        }
    }
}

TEST(Convert, SingleAndDoubleFromText)
{
    EXPECT_EQ(CDbl("0.1"), 0.1);
    EXPECT_EQ(CDbl(" -1.25e-3 "), -0.00125);
    EXPECT_EQ(CSng("2.1"), 2.1f);
    EXPECT_THROW(CDbl("1e400"), VbError);
    try {
        CSng("1e39");
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kErrOverflow);
    }
    try {
        CDbl("x1");
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kErrTypeMismatch);
    }
    EXPECT_TRUE(IsNumeric("3.5"));
    EXPECT_FALSE(IsNumeric("nan"));
    EXPECT_FALSE(IsNumeric("inf"));
    EXPECT_FALSE(IsNumeric("0x10"));
}

// Single precision holds every number that rounds to its largest,
// 3.4028234663852886e38: up to halfway to 2^128, (2 - 2^-24) 2^127 =
// 3.4028235677973366e38, which rounds to an infinity (ties to even).
TEST(Convert, SinglePrecisionHoldsWhatRoundsToItsLargest)
{
    const double halfway = 3.4028235677973366e38;
    struct Case {
        double value;
        bool beyond;
    };
    const Case cases[] = {
        {0, false},
        {1e-50, false}, // vanishes, but is no overflow
        {3.4028234663852886e38, false},
        {3.4028235e38, false},
        {-3.4028235e38, false},
        {std::nextafter(halfway, 0.0), false},
        {halfway, true},
        {-halfway, true},
        {3.5e38, true},
        {HUGE_VAL, true},
        {-HUGE_VAL, true},
        {std::nan(""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BeyondSingle(c.value), c.beyond);
    }
    EXPECT_EQ(CSng("3.4028235e38"), FLT_MAX);
    EXPECT_EQ(CSng("-3.4028235e38"), -FLT_MAX);
    EXPECT_EQ(CSng(std::nextafter(halfway, 0.0)), FLT_MAX);
    EXPECT_THROW(CSng("3.4028236e38"), VbError);
    EXPECT_THROW(CSng(halfway), VbError);
}

// A no-break space (U+00A0, as a web page or a sheet of another locale
// gives it), and every other Unicode space separator, around a number is a
// blank like the others; inside it, or a lone byte of it, is no number.
TEST(Convert, NoBreakSpaceIsABlankAroundANumber)
{
    const std::string nbsp = "\xC2\xA0";
    struct Case {
        std::string text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"12" + nbsp, true, 12},
        {nbsp + "12", true, 12},
        {nbsp + " 12 " + nbsp + "\t", true, 12},
        {" -1.5e3" + nbsp + nbsp, true, -1500},
        {"1" + nbsp + "234", false, 0},
        {nbsp, false, 0},
        {"12\xC2", false, 0},
        {"12\xA0", false, 0},
        // The other space separators: the narrow no-break space of French
        // sheets (U+202F), the thin space (U+2009), the figure space
        // (U+2007), the ideographic space (U+3000) and their kin.
        {"12\xE2\x80\xAF", true, 12},
        {"\xE2\x80\xAF" "12", true, 12},
        {"\xE2\x80\x89-3.5\xE2\x80\x89", true, -3.5},
        {"\xE2\x80\x87" "7\xE2\x80\x80", true, 7},
        {"\xE3\x80\x80" "8\xE1\x9A\x80", true, 8},
        {"9\xE2\x81\x9F\xE2\x80\x8A", true, 9},
        {"1\xE2\x80\xAF" "234", false, 0},       // a thousands separator is no blank
        {"12\xE2\x80\x8B", false, 0},              // U+200B, the zero width space, is no space separator
        {"12\xE2\x80\xA8", false, 0},              // U+2028, a line separator
        {"12\xE2\x80", false, 0},
        {"\xE2\x80\xAF", false, 0},
        // A space separator written in more bytes than it takes is none.
        {"12\xE0\x82\xA0", false, 0},
        {"\xE0\x80\xA0" "12", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumeric(c.text), c.number);
        double v = 0;
        EXPECT_EQ(TryParseDouble(c.text, v), c.number);
        if (c.number) {
            EXPECT_EQ(v, c.value);
            EXPECT_EQ(CSng(c.text), static_cast<float>(c.value));
        }
    }
    EXPECT_EQ(Trim(nbsp + "ab c" + nbsp), "ab c");
}

// The Try forms answer false exactly where CInt and CSng fail, and then
// leave the target as it was.
TEST(Convert, TryFormsFailWhereTheConversionsFail)
{
    int16_t i = 99;
    EXPECT_TRUE(TryCInt(" 2.5 ", i));
    EXPECT_EQ(i, 2);
    for (const char* bad : {"", "abc", "40000", "1e39", "nan"}) {
        SCOPED_TRACE(bad);
        i = 99;
        EXPECT_FALSE(TryCInt(bad, i));
        EXPECT_EQ(i, 99);
    }
    float f = 7.0f;
    EXPECT_TRUE(TryCSng("2.1", f));
    EXPECT_EQ(f, 2.1f);
    for (const char* bad : {"", "x1", "1e39", "inf"}) {
        SCOPED_TRACE(bad);
        f = 7.0f;
        EXPECT_FALSE(TryCSng(bad, f));
        EXPECT_EQ(f, 7.0f);
    }
}

TEST(Convert, ValReadsTheLeadingNumber)
{
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {"  3.5 kg", 3.5}, {"abc", 0}, {"", 0}, {"1 2 3", 123},
        {"-4.25e1x", -42.5}, {"2e", 2}, {".5", 0.5}, {"+7", 7},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Val(text), expected);
    }
}

TEST(Convert, TextsOfNumbers)
{
    const std::pair<double, const char*> shortest[] = {
        {0.1, "0.1"}, {0.1 + 0.2, "0.30000000000000004"}, {1e-300, "1E-300"}, {2.0, "2"},
        {-1.5, "-1.5"}, {123456789012345.0, "123456789012345"}, {1.5e20, "1.5E+20"}, {0.0, "0"},
        {0.00001, "0.00001"}, {0.000001, "1E-06"},
        // Python's repr of each gives the same digits.
        {72.0 / 18.016, "3.9964476021314392"}, {-0.0, "0"}, {1e-310, "1E-310"}, {4.9e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"}, {999999999999999.9, "999999999999999.9"},
        {1e15, "1E+15"},
    };
    for (const auto& [x, text] : shortest) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ShortestText(x), text);
    }
    EXPECT_EQ(SingleText(2.1f), "2.1");
    EXPECT_EQ(SingleText(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(SingleText(12345678.0f), "1.234568E+07");
    EXPECT_EQ(SingleText(1234567.0f), "1234567");
    EXPECT_EQ(DoubleText(1.0 / 3.0), "0.333333333333333");
    // At most 15 digits; below the normal doubles (2.2250738585072014E-308)
    // a number holds fewer, and shows the digits it holds: the shortest
    // text that reads back as it, where that has no more than 15 (1e-310
    // is held as 9.99999999999996986e-311, 4.9e-324 as 2^-1074).
    const std::pair<double, const char*> doubles[] = {
        {1e-310, "1E-310"}, {-1e-310, "-1E-310"}, {4.9e-324, "5E-324"}, {1.2345e-315, "1.2345E-315"},
        {2.2250738585072014e-308, "2.2250738585072E-308"}, {1e-300, "1E-300"}, {0.1 + 0.2, "0.3"},
    };
    for (const auto& [x, text] : doubles) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DoubleText(x), text);
    }
    EXPECT_EQ(FixedText(2.0 / 3.0, 4), "0.6667");
    EXPECT_EQ(FixedText(-0.00001, 2), "0.00");
    EXPECT_EQ(FixedText(5, 0), "5");
    // From 1e15 on, scientific form with the decimals: no 300-digit texts.
    EXPECT_EQ(FixedText(999999999999999.0, 1), "999999999999999.0");
    EXPECT_EQ(FixedText(1e15, 2), "1.00E+15");
    // Below 1e15 the fixed form at any decimals: more decimals never show
    // fewer digits (3478617241.3793 at 4, 3478617241.37931000 at 8, never
    // 3.47861724E+09). It shows 15 significant digits at most, zeros after
    // them, as a spreadsheet shows the exported figure.
    EXPECT_EQ(FixedText(20512820512820.51, 4), "20512820512820.5000");
    EXPECT_EQ(FixedText(-20512820512820.51, 4), "-20512820512820.5000");
    EXPECT_EQ(FixedText(9999999999999.0, 4), "9999999999999.0000");
    EXPECT_EQ(FixedText(11025890216350.404, 6), "11025890216350.400000");
    EXPECT_EQ(FixedText(3478617241.3793106, 4), "3478617241.3793");
    EXPECT_EQ(FixedText(3478617241.3793106, 8), "3478617241.37931000");
    EXPECT_EQ(FixedText(12.5, 15), "12.500000000000000");
    EXPECT_EQ(FixedText(123.5, 15), "123.500000000000000");
    // A value as typed shows as typed: 9.454 is 9.4540000000000006 in
    // binary, 0.1 + 0.2 0.30000000000000004, 41.035 - 37.439
    // 3.595999999999997.
    EXPECT_EQ(FixedText(9.454, 15), "9.454000000000000");
    EXPECT_EQ(FixedText(37.439, 15), "37.439000000000000");
    EXPECT_EQ(FixedText(0.1 + 0.2, 15), "0.300000000000000");
    EXPECT_EQ(FixedText(41.035 - 37.439, 15), "3.596000000000000");
    EXPECT_EQ(FixedText(619032.5474514884, 10), "619032.5474514880");
    EXPECT_EQ(FixedText(999999999999999.4, 1), "999999999999999.0");
    EXPECT_EQ(FixedText(-3.6056e300, 4), "-3.6056E+300");
    EXPECT_EQ(FixedText(3.4e38, 0), "3E+38");
    // A number not 0 below 2^-53, which no fixed form a cell shows would
    // show: scientific too, where it would otherwise read 0. The smallest
    // 1 - P that is not 0 (2^-53) stays fixed.
    EXPECT_EQ(FixedText(2.13e-29, 4), "2.1300E-29");
    EXPECT_EQ(FixedText(-9.99e-17, 2), "-9.99E-17");
    EXPECT_EQ(FixedText(1.0 - 0.9999999999999999, 10), "0.0000000000");
    EXPECT_EQ(FixedText(1e-15, 15), "0.000000000000001");
    EXPECT_EQ(FixedText(1e-16, 15), "1.000000000000000E-16");
    EXPECT_EQ(FixedText(1.4e-45, 1), "1.4E-45");
    EXPECT_EQ(FixedText(0.0, 4), "0.0000");
    // A results figure chooses its form by itself: scientific where a fixed
    // form of its decimals (of 4 where they are more) shows no digit of it,
    // so that more decimals never show fewer of its digits; and from 1e15
    // on, as every number.
    const struct {
        double x;
        int decimals;
        const char* text;
    } figures[] = {
        {8.1831e-5, 4, "0.0001"},                           // a digit shows: fixed
        {8.1831e-5, 15, "0.000081831000000"},
        {1.1675e-5, 4, "1.1675E-05"},                       // an SD in mol/L
        {1.1675e-5, 15, "0.000011675000000"},               // as many digits and more
        {8.5e-9, 10, "8.5000000000E-09"},                   // 2 digits: fewer
        {8.5471e-15, 4, "8.5471E-15"},
        {8.5471e-15, 15, "8.547100000000000E-15"},          // fixed would show 1 digit
        {3.5152e-16, 15, "3.515200000000000E-16"},          // fixed would show none
        {-1.0801e-13, 4, "-1.0801E-13"},
        {1e-17, 2, "1.00E-17"},                             // not 0: its digits show
        {3e-5, 4, "3.0000E-05"},
        {3e-5, 6, "3.000000E-05"},
        {0.00012, 4, "0.0001"},                             // a digit shows: fixed
        {0.00012, 15, "0.000120000000000"},
        {0.003, 2, "3.00E-03"},                             // no digit at 2 decimals
        {0.0377, 4, "0.0377"},
        {-0.0459, 4, "-0.0459"},
        {81.8314, 4, "81.8314"},
        {0.0, 4, "0.0000"},
        {-0.0, 4, "0.0000"},
        {9999999999999.0, 4, "9999999999999.0000"},        // 17 digits
        {20512820512820.51, 4, "20512820512820.5000"},      // 15 digits, then zeros
        {854705425939532.2, 4, "854705425939532.0000"},
        {1e15, 4, "1.0000E+15"},
        {-3.6056e300, 4, "-3.6056E+300"},
        {123.5, 15, "123.500000000000000"},
        {3478617241.3793106, 8, "3478617241.37931000"},     // no fewer digits than at 4
        // The bound of 4 digits: a fixed form of 4 decimals shows none of
        // 4.357E-05, and 8 decimals show 4 digits (no more than the
        // scientific form of 4): scientific; 9 show 5: fixed.
        {4.357e-5, 8, "4.35700000E-05"},
        {4.357e-5, 9, "0.000043570"},
        {4.357e-4, 4, "0.0004"},                            // a digit shows: fixed
        // 4 digits of it though the text shows 5: "0.0000010000" at 10
        // rounds 9.9996E-07 up into the next power of ten.
        {9.9996e-7, 10, "9.9996000000E-07"},
        {9.9996e-7, 11, "0.00000099996"},
        {1.4e-45, 1, "1.4E-45"},
    };
    for (const auto& c : figures) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.decimals);
        EXPECT_EQ(FigureText(c.x, c.decimals, FigureShowsScientific(c.x, c.decimals)), c.text);
    }
    // A figure below 0.1 of a unit's data shows at least 3 digits where it
    // is not below 1/10000 of the data's largest value, in every unit: a
    // CRP in g/L of 0.0003 to 0.035, urate in mol/L, an intercept's limit
    // of data up to 1.5. A figure as nothing beside its data keeps the fixed
    // form however few digits it shows (a residual 0.0024 of y up to 150),
    // and so do figures without a unit (a P of 0.0034).
    const struct {
        double x;
        int decimals;
        double unit;
        bool scientific;
    } units[] = {
        {0.00096866, 4, 0.03515, true},   // 0.0010: 2 digits
        {0.0099, 4, 0.03515, true},       // 0.0099: 2 digits
        {0.0100, 4, 0.03515, false},      // 0.0100: 3 digits
        {0.00996, 4, 0.03515, true},      // 0.0100: 2 of its digits, rounded up
        {0.00996, 5, 0.03515, false},     // 0.00996: 3 digits
        {0.0351, 4, 0.03515, false},
        {0.00034107, 4, 0.000458, true},  // urate in mol/L: 0.0003
        {0.00096866, 8, 0.03515, false},  // 0.00096866: 5 digits
        {0.0007886, 4, 1.548, true},      // 0.0008 of data up to 1.548
        {0.0024, 4, 0.738, true},         // 0.0024 of data up to 0.738
        {0.0024, 4, 150.0, false},        // as nothing beside data up to 150
        {0.0024, 4, 23.9, true},          // the bound: 24 times 1/10000
        {0.0024, 4, 24.1, false},
        {0.05, 2, 150.0, true},           // 0.05: 1 digit at 2 decimals
        {0.15, 2, 150.0, false},          // from 0.1 on, the fixed form
        {0.0034, 4, 0.0, false},          // no unit
        {0.0, 4, 0.001, false},           // 0 is 0 in every unit
    };
    for (const auto& u : units) {
        SCOPED_TRACE(testing::Message() << u.x << " at " << u.decimals << " of data up to " << u.unit);
        EXPECT_EQ(FigureShowsScientific(u.x, u.decimals, u.unit), u.scientific);
    }
    // A column's form asked of a figure that would not choose it.
    EXPECT_EQ(FigureText(6999999774720.0, 4, true), "7.0000E+12");
    EXPECT_EQ(FigureText(0.0, 4, true), "0.0000"); // 0 in every form
    EXPECT_TRUE(CellShowsScientific(1e-9, 4, true));
    EXPECT_FALSE(CellShowsScientific(0.0, 4, true));
    EXPECT_FALSE(CellShowsScientific(1e-9, 4, false)); // as FixedText: "0.0000"
    EXPECT_EQ(FigureText(-0.0459, 4, false), "-0.0459");
    EXPECT_FALSE(FigureShowsScientific(std::numeric_limits<double>::infinity(), 4));
    // Rounded toward one side: a bound shown on its inner side.
    const struct {
        double x;
        bool up;
        const char* text;
    } directed[] = {
        {50.0 / 3, true, "16.66667"},          {50.0 / 3, false, "16.66666"},
        {100 - 50.0 / 3, false, "83.33333"},   {100 - 50.0 / 3, true, "83.33334"},
        {50.0 / 6, true, "8.333334"},          {100 - 50.0 / 6, false, "91.66666"},
        {50.0 / 199, true, "0.2512563"},       {100 - 50.0 / 199, false, "99.74874"},
        {5, true, "5"},                        {95, false, "95"},
        {0.4, false, "0.4"},                   {100 - 0.4, true, "99.6"},
        {-50.0 / 3, true, "-16.66666"},        {-50.0 / 3, false, "-16.66667"},
    };
    for (const auto& d : directed)
        EXPECT_EQ(DirectedText(d.x, 7, d.up), d.text) << d.x << (d.up ? " up" : " down");
    EXPECT_EQ(FixedText(-0.0, 4), "0.0000");
}

// printf's texts in the C locale (worked by hand from the binary values).
struct FormatCase {
    std::string (*format)();
    const char* text;
};
const FormatCase kFormatCases[] = {
    // 1.0000001f is 1.00000011920928955078125: 9 digits read it back.
    {[] { return CFormat("%.9g", static_cast<double>(1.0000001f)); }, "1.00000012"},
    {[] { return CFormat("(%.6g) ... (%.6g)", 5.75, 15.5); }, "(5.75) ... (15.5)"},
    // 38.025 is 38.02499999999999857891452847979962825775146484375.
    {[] { return CFormat("ranks %.4g and %.4g, N = %d", 0.975, 38.025, 38); }, "ranks 0.975 and 38.02, N = 38"},
    {[] { return CFormat("%.14e", 0.125); }, "1.25000000000000e-01"},
    {[] { return CFormat("%.7g", 1e-60); }, "1e-60"},
    {[] { return CFormat("%s", ""); }, ""},
};

TEST(Convert, FormatWritesPrintfTextsOfAnyLength)
{
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(c.format(), c.text);
    const std::string wide = CFormat("%.300f", 1.0);
    EXPECT_EQ(wide.size(), 302u);
    EXPECT_EQ(wide.substr(0, 4), "1.00");
    EXPECT_EQ(wide.find_first_not_of('0', 2), std::string::npos);
}

// Switches the process to a locale whose decimal point is a comma, making
// one with localedef when the machine has none; false when it cannot.
bool UseCommaLocale()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    const std::string dir = "/tmp/vorqel-test-locales";
    setenv("LOCPATH", dir.c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true; // made by an earlier run
    const std::string make = "mkdir -p " + dir + " && localedef -i de_DE -f UTF-8 " + dir +
                             "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        return false;
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(Convert, TextsUseThePointWhateverTheLocale)
{
    if (!UseCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma can be had here";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    const bool commaLocale = std::string(probe) == "2,5";
    EXPECT_EQ(ShortestText(2.5), "2.5");
    EXPECT_EQ(SingleText(2.1f), "2.1");
    EXPECT_EQ(FixedText(2.5, 2), "2.50");
    EXPECT_EQ(CDbl("2.5"), 2.5);
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(c.format(), c.text);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_TRUE(commaLocale) << "the test locale did not switch the decimal point";
}

} // namespace
} // namespace vq
