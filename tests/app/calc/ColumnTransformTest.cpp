// Column transformations on a small column against hand-computed values.
// Expected figures: tests/app/calc/ref/column_transform.R (R, 17 digits).
#include "app/calc/ColumnTransform.h"

#include "stats/OneBased.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

// Every ln and power case gives 0 at x = 1, and x = 4 gives exact square roots.
const std::vector<double> kX = OneBased<double>({0.5, 1, 2.1, 4, 10});
// The column the values come from, as the cause lines name it.
const NamedColumn kColumn{"Select Data Column:", 3};

struct Case {
    const char* label;
    TransformKind kind;
    std::optional<double> constant; // none: an empty box
    double constantB;
    // Unlike `r.y`, this vector is 0-based, so value i is compared with `expected[i - 1]`.
    std::vector<double> expected; // 1..5
};

class TransformValuesTest : public ::testing::TestWithParam<Case> {};

TEST_P(TransformValuesTest, GivesHandComputedValues)
{
    const Case& c = GetParam();
    // n = 5 is the count of values, and `kX` has slots 0 to 5.
    const TransformResult r = TransformValues(c.kind, kColumn, kX, 5, c.constant, c.constantB);
    ASSERT_EQ(r.outcome, TransformOutcome::Done) << c.label << ": " << r.message;
    EXPECT_TRUE(r.message.empty());
    // Six slots: slot 0 plus the five values.
    ASSERT_EQ(r.y.size(), 6u);
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(r.y[i], c.expected[i - 1]) << c.label << " value " << i;
}

// These ln values are shared by the Log case, the LogPlusConstant case with an empty box, and the
// Power case with constant 0.
const std::vector<double> kLn = {-0.69314718055994529, 0, 0.74193734472937733, 1.3862943611198906,
                                 2.3025850929940459};

// The Power cases follow (x^p - 1) / p: for p = 2 and x = 2.1, (4.41 - 1) / 2 = 1.705. The
// Exponential case follows (e^(c x) - 1) / c: for c = 0.1 and x = 10, (e - 1) / 0.1 = 17.18.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransformValuesTest,
    ::testing::Values(
        Case{"ln x", TransformKind::Log, std::nullopt, 0, kLn},
        Case{"ln(x + 1.5)", TransformKind::LogPlusConstant, 1.5, 0,
             {0.69314718055994529, 0.91629073187415511, 1.2809338454620642, 1.7047480922384253,
              2.4423470353692043}},
        // An empty constant box is taken as 0: the plain logarithm.
        Case{"ln(x + empty)", TransformKind::LogPlusConstant, std::nullopt, 0, kLn},
        Case{"sqrt x", TransformKind::SquareRoot, std::nullopt, 0,
             {0.70710678118654757, 1, 1.4491376746189439, 2, 3.1622776601683795}},
        Case{"power 0 is ln x", TransformKind::Power, 0, 0, kLn},
        Case{"power 1 is x - 1", TransformKind::Power, 1, 0, {-0.5, 0, 1.1, 3, 9}},
        Case{"power 0.5 is 2 (sqrt x - 1)", TransformKind::Power, 0.5, 0,
             {-0.58578643762690485, 0, 0.89827534923788788, 2, 4.324555320336759}},
        Case{"power -1 is 1 - 1/x", TransformKind::Power, -1, 0,
             {-1, 0, 0.52380952380952384, 0.75, 0.90000000000000002}},
        Case{"power 2", TransformKind::Power, 2, 0, {-0.375, 0, 1.7050000000000001, 7.5, 49.5}},
        Case{"exp 0.1", TransformKind::Exponential, 0.1, 0,
             {0.51271096376024117, 1.0517091807564771, 2.3367805995674318, 4.9182469764127035,
              17.18281828459045}},
        Case{"3 x", TransformKind::Multiply, 3, 0, {1.5, 3, 6.3000000000000007, 12, 30}},
        Case{"1.5 - 2 x", TransformKind::Linear, 1.5, -2,
             {0.5, -0.5, -2.7000000000000002, -6.5, -18.5}}));

// This uses exact equality: 2.1 - 1 and the other differences must come back bit for bit.
TEST(TransformValues, PowerOneGivesExactlyXMinusOne)
{
    // x - 1 of these values is exact in binary: no rounding from the power.
    const TransformResult r = TransformValues(TransformKind::Power, kColumn, kX, 5, 1.0);
    ASSERT_EQ(r.outcome, TransformOutcome::Done);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(r.y[i], kX[i] - 1);
}

TEST(TransformValues, MultiplyByOneKeepsEveryDigit)
{
    // A cell holding 2.1 multiplied by 1 stays 2.1 (not the single-precision
    // 2.0999999046325684).
    const std::vector<double> x = OneBased<double>({2.1, 0.1, 123456.789012345});
    // n = 3 is the number of values; slot 0 is not counted.
    const TransformResult r = TransformValues(TransformKind::Multiply, kColumn, x, 3, 1.0);
    ASSERT_EQ(r.outcome, TransformOutcome::Done);
    EXPECT_EQ(r.y[1], 2.1);
    EXPECT_EQ(r.y[2], 0.1);
    EXPECT_EQ(r.y[3], 123456.789012345);
}

struct RefusalCase {
    const char* label;
    TransformKind kind;
    std::vector<double> x; // 1-based
    std::optional<double> constant;
    TransformOutcome outcome;
    std::string message;
};

class TransformRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TransformRefusalTest, WritesNothingAndNamesTheReason)
{
    // One fixture checks both refusals and failures. `Refused` cases are rejected by a check on
    // the input or the constant, while `Failed` cases overflow while computing.
    const RefusalCase& c = GetParam();
    const int n = static_cast<int>(c.x.size()) - 1;
    // `constantB` is fixed at 1, and no refusal case uses Linear.
    const TransformResult r = TransformValues(c.kind, kColumn, c.x, n, c.constant, 1);
    EXPECT_EQ(r.outcome, c.outcome) << c.label;
    EXPECT_EQ(r.message, c.message) << c.label;
    // A refused or failed run returns an empty `y`, without even slot 0.
    EXPECT_TRUE(r.y.empty()) << c.label;
}

// The second line of each message names the column label and number from `kColumn`, the row, and
// the value as held. In the case exp(1000 x), the values 1 and 2 both overflow, but only the
// earlier one, row 2, is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformRefusalTest,
    ::testing::Values(
        RefusalCase{"log of zero", TransformKind::Log, OneBased<double>({1, 0, 2}), std::nullopt, TransformOutcome::Refused,
                    "Non-positive value(s): No log-transformation\n"
                    "Select Data Column: column 3, row 2 holds 0, not above 0."},
        RefusalCase{"log of a negative", TransformKind::Log, OneBased<double>({-1}), std::nullopt, TransformOutcome::Refused,
                    "Non-positive value(s): No log-transformation\n"
                    "Select Data Column: column 3, row 1 holds -1, not above 0."},
        RefusalCase{"x + c reaching zero", TransformKind::LogPlusConstant, OneBased<double>({0.5, 3}), -0.5,
                    TransformOutcome::Refused,
                    "Non-positive value(s): No log(x+c)-transformation\n"
                    "Select Data Column: column 3, row 1 holds 0.5, with the constant added it is 0, not above 0."},
        RefusalCase{"log(x + empty) of zero", TransformKind::LogPlusConstant, OneBased<double>({0}), std::nullopt,
                    TransformOutcome::Refused,
                    "Non-positive value(s): No log(x+c)-transformation\n"
                    "Select Data Column: column 3, row 1 holds 0, not above 0."},
        RefusalCase{"square root of zero", TransformKind::SquareRoot, OneBased<double>({4, 0}), std::nullopt,
                    TransformOutcome::Refused, "Non-positive value(s): No transformation\n"
                    "Select Data Column: column 3, row 2 holds 0, not above 0."},
        RefusalCase{"power of a negative", TransformKind::Power, OneBased<double>({-2, 3}), 2,
                    TransformOutcome::Refused,
                    "Non-positive value(s): No power-transformation\n"
                    "Select Data Column: column 3, row 1 holds -2, not above 0."},
        RefusalCase{"exponential constant 0", TransformKind::Exponential, OneBased<double>({1}), 0,
                    TransformOutcome::Refused,
                    "The transformation constant cannot be zero: No exponential transformation"},
        // Overflows (the row is the worksheet's: value i stands in row i + 1):
        // no infinity ever comes back, whatever value overflows.
        RefusalCase{"exp(1000 x) overflows", TransformKind::Exponential, OneBased<double>({0.1, 1, 2}), 1000,
                    TransformOutcome::Failed,
                    "Error concerning exponential transformation\nSelect Data Column: column 3, row 2 holds 1; its "
                    "transformation overflows (beyond about 1.8E+308)."},
        RefusalCase{"x^2 of 1e200 overflows", TransformKind::Power, OneBased<double>({3, 1e200}), 2,
                    TransformOutcome::Failed,
                    "Error concerning power-transformation\nSelect Data Column: column 3, row 2 holds 1E+200; its "
                    "transformation overflows (beyond about 1.8E+308)."},
        RefusalCase{"x^-2 of 1e-200 overflows", TransformKind::Power, OneBased<double>({1e-200}), -2,
                    TransformOutcome::Failed,
                    "Error concerning power-transformation\nSelect Data Column: column 3, row 1 holds 1E-200; its "
                    "transformation overflows (beyond about 1.8E+308)."},
        RefusalCase{"10 x of 1e308 overflows", TransformKind::Multiply, OneBased<double>({1e308}), 10,
                    TransformOutcome::Failed,
                    "Error concerning multiplication-transformation\nSelect Data Column: column 3, row 1 holds 1E+308; "
                    "its transformation overflows (beyond about 1.8E+308)."},
        RefusalCase{"ln(x + c) of x + c = inf", TransformKind::LogPlusConstant, OneBased<double>({1.7e308}),
                    1.7e308, TransformOutcome::Failed,
                    "Error concerning log(x+c)-transformation\nSelect Data Column: column 3, row 1 holds 1.7E+308; "
                    "its transformation overflows (beyond about 1.8E+308)."}));

TEST(TransformValues, MultiplyAndLinearRefuseNothing)
{
    // An empty message marks a kind that refuses no input value.
    EXPECT_EQ(TransformRefusalMessage(TransformKind::Multiply), "");
    EXPECT_EQ(TransformRefusalMessage(TransformKind::Linear), "");
    const std::vector<double> x = OneBased<double>({-3, 0});
    // -2 * 0 gives -0.0, which compares equal to 0.0 under `==`. This therefore checks the value
    // but not its sign.
    EXPECT_EQ(TransformValues(TransformKind::Multiply, kColumn, x, 2, -2.0).y, OneBased<double>({6, -0.0}));
}

TEST(TransformValues, EmptyColumnGivesNoValues)
{
    // With no values the vector holds only slot 0, and n = 0.
    const std::vector<double> x = OneBased<double>({});
    const TransformResult r = TransformValues(TransformKind::Log, kColumn, x, 0);
    // An empty column counts as `Done` even for Log, because there is no non-positive value to
    // refuse. The result still holds slot 0.
    EXPECT_EQ(r.outcome, TransformOutcome::Done);
    EXPECT_EQ(r.y.size(), 1u);
}

} // namespace
} // namespace vq
