#include "platform/basic/Convert.h"
#include "platform/basic/FigureForms.h"
#include "support/ShownFigure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vq {
namespace {

// A figure's text at `decimals`, of data whose largest value is `unit`.
std::string Alone(double value, double unit, int decimals)
{
    const FigureForm form = FigureFormOf(value, decimals, unit);
    return FigureText(value, form.decimals, form.scientific);
}

// Figures of every size, near the halves and the nines where rounding
// carries a digit, and the units of their data.
std::vector<double> Sizes()
{
    std::vector<double> sizes;
    const double mantissas[] = {1.0, 1.5, 2.4999, 4.7956, 5.0, 9.4999, 9.5, 9.96, 9.9996};
    for (int e = -20; e <= 16; ++e) {
        for (double m : mantissas)
            sizes.push_back(m * std::pow(10.0, e));
    }
    return sizes;
}

const double kUnits[] = {0.0, 1e-4, 4.58e-4, 0.03515, 0.1, 1.0, 1.04, 1.548, 6.478, 25.0, 150.0, 1485.0, 1e6};

TEST(FigureForm, MoreDecimalsNeverShowFewerDigits)
{
    for (double size : Sizes()) {
        for (double unit : kUnits) {
            for (double x : {size, -size}) {
                int before = 0;
                std::string beforeText;
                for (int d = 0; d <= 15; ++d) {
                    const std::string text = Alone(x, unit, d);
                    const int digits = test::ShownDigits(text);
                    ASSERT_GE(digits, before) << x << " of data up to " << unit << ": \"" << beforeText << "\" at "
                                              << d - 1 << " decimals, \"" << text << "\" at " << d;
                    ASSERT_GE(digits, 1) << x << " at " << d << ": " << text;
                    before = digits;
                    beforeText = text;
                }
            }
        }
    }
}

TEST(FigureForm, MoreDecimalsNeverShowAFigureLessExactly)
{
    // A fixed form whose rounding carries into the next power of ten shows
    // one digit that is none of the figure's: "0.0100" shows 0.00996 to
    // 0.0001, less exactly than "9.96E-03" at fewer decimals. The last
    // digit shown lies at the same power of ten or a smaller one at every
    // step up. Only a figure that a fixed form shows by rounding it up to
    // its first digit ("0.0001" of 0.00005) is shown by fewer decimals more
    // exactly: a scientific form shows one digit at least ("5E-05").
    for (double size : Sizes()) {
        for (double unit : kUnits) {
            for (double x : {size, -size}) {
                int before = 0;
                std::string beforeText;
                for (int d = 0; d <= 15; ++d) {
                    const FigureForm form = FigureFormOf(x, d, unit);
                    const std::string text = FigureText(x, form.decimals, form.scientific);
                    const int place = test::LastPlace(text);
                    const bool onlyRoundedUp = !form.scientific && std::fabs(x) * std::pow(10.0, d) < 1;
                    if (d > 0 && !onlyRoundedUp) {
                        ASSERT_LE(place, before) << x << " of data up to " << unit << ": \"" << beforeText
                                                 << "\" at " << d - 1 << " decimals, \"" << text << "\" at " << d;
                    }
                    before = place;
                    beforeText = text;
                }
            }
        }
    }
}

TEST(FigureForm, AFigureOfAUnitsDataShowsThreeDigitsInEveryUnit)
{
    // A figure below 0.1 and not below 1/10000 of its data's largest value
    // shows at least 3 digits from 2 decimals on, whatever its unit:
    // the OLS intercept's limit 0.7884 of data up to 1548 is 0.0007884 of
    // the same data in a unit a thousand times larger.
    const double scales[] = {1.0, 4.1e-3, 1e-3, 1e-6, 1e-9};
    const double figures[] = {0.7884, 1.1547, 0.0290, 4.7956e-3, 0.5};
    for (double scale : scales) {
        for (double figure : figures) {
            const double x = figure * scale, unit = 1548.0 * scale;
            for (int d = 2; d <= 15; ++d) {
                if (!(x < 0.1 && x * 1e4 >= unit))
                    continue;
                const std::string text = Alone(x, unit, d);
                EXPECT_GE(test::ShownDigits(text), 3) << x << " of data up to " << unit << " at " << d << ": " << text;
            }
        }
    }
}

// The scientific form only where it shows more of a figure than the fixed
// form of the same decimals: its last digit at a smaller power of ten than
// the fixed form's (10^-decimals). "0.0100" of 0.00996 at 4 decimals shows
// three digits, the last at 10^-4; "9.96E-03" shows it to 10^-5.
TEST(FigureForm, TheScientificFormShowsMoreOfAFigureThanTheFixed)
{
    for (double size : Sizes()) {
        if (size >= 1e15)
            continue; // no fixed form there: "2.5000E+15" at every decimals
        for (double unit : kUnits) {
            for (double x : {size, -size}) {
                for (int d = 0; d <= 15; ++d) {
                    const FigureForm form = FigureFormOf(x, d, unit);
                    if (!form.scientific)
                        continue;
                    const std::string text = FigureText(x, form.decimals, true);
                    ASSERT_LT(test::LastPlace(text), -d) << x << " of data up to " << unit << " at " << d
                                                         << " decimals: \"" << text << "\" beside \""
                                                         << FigureText(x, d, false) << "\"";
                }
            }
        }
    }
}

TEST(FigureForm, Cases)
{
    const struct {
        double value, unit;
        int decimals;
        const char* text;
    } cases[] = {
        // A figure of data up to 1.04: three digits from 2 decimals on,
        // fixed from 5.
        {4.7956e-3, 1.04, 2, "4.80E-03"},
        {4.7956e-3, 1.04, 3, "4.80E-03"},
        {4.7956e-3, 1.04, 4, "4.80E-03"},
        {4.7956e-3, 1.04, 5, "0.00480"},
        // A figure without a unit (a slope's SE of data of like size):
        // "0.005" at 3 decimals, so one digit at 2.
        {4.7956e-3, 0.0, 2, "5E-03"},
        {4.7956e-3, 0.0, 3, "0.005"},
        {4.7956e-3, 0.0, 4, "0.0048"},
        // The same data a thousand times smaller: the intercept's upper limit.
        {7.886e-4, 1.548, 4, "7.89E-04"},
        {7.886e-4, 1.548, 6, "0.000789"},
        {7.886e-4, 1.548, 2, "7.89E-04"},
        {7.886e-4, 1.548, 0, "8E-04"},
        // A figure whose fixed form carries into the next power of ten:
        // "0.0100" at 4 decimals shows 0.00996 to 0.0001, two of its digits
        // (9 and the 10 it rounds to), fewer than 3: scientific; "0.00996"
        // at 5 shows three: fixed from 5, three digits before.
        {0.00996, 1.04, 2, "9.96E-03"},
        {0.00996, 1.04, 3, "9.96E-03"},
        {0.00996, 1.04, 4, "9.96E-03"},
        {0.00996, 1.04, 5, "0.00996"},
        // "0.100" at 3 shows 0.0995 to 0.001: two digits; "0.0995" at 4.
        {0.0995, 1.04, 3, "9.95E-02"},
        {0.0995, 1.04, 4, "0.0995"},
        // "0.1000" at 4 shows 0.09996 to 0.0001, three of its digits: fixed
        // from 4. At 2 the mantissa shows no more than those three: 9.996
        // rounded to 3 digits, "1.00E-01" (not "9.996E-02", which would
        // show it more exactly than "0.1000"). At 3 that shows it no more
        // exactly than "0.100": the fixed form.
        {0.09996, 1.04, 2, "1.00E-01"},
        {0.09996, 1.04, 3, "0.100"},
        {0.09996, 1.04, 4, "0.1000"},
        // Without a unit: "0.0000010000" at 10 shows 9.9996E-07 to 1E-10,
        // four digits, none at 4 decimals: scientific with the five that
        // "0.00000099996" shows at 11.
        {9.9996e-7, 0.0, 10, "9.9996E-07"},
        {9.9996e-7, 0.0, 11, "0.00000099996"},
        // A residual as nothing beside data up to 150 keeps its fixed form;
        // beside data up to 24 it does not.
        {0.0024, 150.0, 4, "0.0024"},
        {0.0024, 23.9, 4, "2.40E-03"},
        {0.0024, 150.0, 2, "2E-03"},
        {0.05, 150.0, 2, "5.00E-02"},
        {0.15, 150.0, 2, "0.15"},
        // A figure a fixed form shows as nothing but a rounded-up 1 keeps
        // that form; before it, one digit.
        {-0.000092, 0.0, 3, "-9E-05"},
        {-0.000092, 0.0, 4, "-0.0001"},
        // A percentile of CRP in g/L (0.0003 to 0.035): fixed with 3 digits
        // from 6 decimals on; a larger one fixed at 4 already.
        {0.00096866, 0.03515, 4, "9.69E-04"},
        {0.00096866, 0.03515, 6, "0.000969"},
        {0.0123, 0.03515, 4, "0.0123"},
        // Figures a fixed form of 4 decimals shows nothing of: every digit
        // the decimals give, up to the 5 they show fixed at 9 decimals.
        {8.5471e-15, 0.0, 4, "8.5471E-15"},
        {8.5471e-15, 0.0, 15, "8.547100000000000E-15"},
        {4.357e-5, 0.0, 4, "4.3570E-05"},
        {4.357e-5, 0.0, 8, "4.3570E-05"},
        {4.357e-5, 0.0, 9, "0.000043570"},
        // Figures of 0.5 and more show digits in fixed form at every
        // decimals: sodium, chloride and a slope at 0 and 1 decimals.
        {140.2, 156.8, 0, "140"},
        {156.8, 156.8, 0, "157"},
        {149.7, 156.8, 0, "150"},
        {98.2, 104.9, 1, "98.2"},
        {0.95, 0.0, 0, "1"},
        {0.95, 0.0, 1, "1.0"},
        {123.45, 1.04, 2, "123.45"},
        // An SEM of 0.142 at 0 decimals, which "0" shows nothing of.
        {0.142, 156.8, 0, "1E-01"},
        // From 1E+15 on: scientific, every digit the decimals give.
        {2.5e15, 0.0, 4, "2.5000E+15"},
        {2.5e15, 0.0, 0, "3E+15"},
        // 0 and figures that are not finite: fixed.
        {0.0, 1.04, 4, "0.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of data up to " << c.unit << " at " << c.decimals);
        EXPECT_EQ(Alone(c.value, c.unit, c.decimals), c.text);
    }
}

TEST(FigureForm, ALimitWrittenWithMoreDecimalsKeepsThem)
{
    // An interval's limit written with 6 decimals (it shows apart from the
    // 1 it is tested against) keeps them; so does a figure beyond 15
    // decimals, at 15.
    const FigureForm limit = FigureFormOf(1.0000012, 6);
    EXPECT_FALSE(limit.scientific);
    EXPECT_EQ(limit.decimals, 6);
    EXPECT_EQ(FigureFormOf(0.5, 20).decimals, 15);
    const FigureForm empty = FigureFormOf(NAN, 4);
    EXPECT_FALSE(empty.scientific);
    EXPECT_FALSE(FigureFormOf(INFINITY, 4, 1.0).scientific);
}

// An estimate beside its interval, tested against 1 (a slope): a limit
// that the decimals show as 1 where the test finds the interval excludes it
// shows the decimals that set it apart, and the estimate shows at least
// those, so that its text lies within theirs. By hand: 1.0722 in 1.0570 ..
// 1.0873 at 0 decimals shows "1.1" beside "1.1" .. "1.1" (never "1"); a
// limit set apart at 3 decimals beside one apart at 2 already would print
// 1.0148 as "1.015" above "1.01": all three then show at 3.
TEST(FigureForm, AnEstimateShowsTheDigitsOfItsInterval)
{
    const struct {
        double estimate, lower, upper;
        int decimals;
        bool excludes;
        const char *estimateText, *lowerText, *upperText;
    } cases[] = {
        {1.0722, 1.0570, 1.0873, 0, true, "1.1", "1.1", "1.1"},
        {1.00352, 1.00310, 1.00394, 2, true, "1.004", "1.003", "1.004"},
        {0.99951, 0.99921, 0.99981, 2, true, "0.9995", "0.999", "0.9998"},
        {1.0148, 1.0031, 1.0149, 2, true, "1.015", "1.003", "1.015"},
        // Apart at the decimals already, and held by the verdict: as
        // figures show.
        {1.05, 1.0012, 1.3, 4, true, "1.0500", "1.0012", "1.3000"},
        {1.2, 0.9, 1.5, 2, false, "1.20", "0.90", "1.50"},
        {1.0, 0.99997, 1.00003, 4, false, "1.0000", "1.0000", "1.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.estimate << " in " << c.lower << " .. " << c.upper << " at "
                                        << c.decimals);
        const IntervalForms f = IntervalFormsOf(c.estimate, c.lower, c.upper, c.decimals, 0, 1, c.excludes);
        EXPECT_EQ(FigureText(c.estimate, f.estimate.decimals, f.estimate.scientific), c.estimateText);
        EXPECT_EQ(FigureText(c.lower, f.lower.decimals, f.lower.scientific), c.lowerText);
        EXPECT_EQ(FigureText(c.upper, f.upper.decimals, f.upper.scientific), c.upperText);
    }
    // Limits alone (no estimate) show as WriteResultLimits shows them.
    const IntervalForms alone = IntervalFormsOf(NAN, 1.00003, 1.1667, 4, 0, 1, true);
    EXPECT_EQ(FigureText(1.00003, alone.lower.decimals, alone.lower.scientific), "1.00003");
    EXPECT_EQ(FigureText(1.1667, alone.upper.decimals, alone.upper.scientific), "1.1667");
}

} // namespace
} // namespace vq
