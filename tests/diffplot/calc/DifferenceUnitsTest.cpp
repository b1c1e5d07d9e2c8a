// The difference plot of single data in other units and far from 0.
// Expected figures: ref/diffplot_units.R (R on the same double values); the
// differences that are all equal, y = x + 2 (single data) and y = x + 1.25
// (duplicate data) in any unit, by hand.
#include "diffplot/calc/DuplicateDifferences.h"
#include "diffplot/calc/SingleDifferences.h"

#include "stats/OneBased.h"
#include "stats/Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

const double kDiffUnitX[] = {10.2, 12.5, 15.1, 18.0, 20.3, 24.7, 30.1, 35.6};
const double kDiffUnitY[] = {10.9, 12.1, 16.0, 18.9, 21.8, 25.2, 31.9, 36.8};

std::vector<double> DiffInUnit(const double (&v)[8], double factor, double offset)
{
    std::vector<double> out{0.0};
    for (double x : v)
        out.push_back(x * factor + offset);
    return out;
}

SingleDiffAnalysis AnalyseInUnit(const std::vector<double>& x, const std::vector<double>& y)
{
    DiffOptions o;
    o.relativeScale = DiffScale::kFraction;
    return AnalyseSingleDifferences(static_cast<int>(x.size()) - 1, x, y, o, {});
}

struct DiffUnitCase {
    double factor, offset;
    double absolute[4], relative[4]; // mean, SD, t, r
};

// diffplot_units.R
const DiffUnitCase kDiffUnitCases[] = {
    {9.9999999999999995e-07, 0, {8.8749999999999955e-07, 6.7068728075864624e-07, 3.7427712515627301, 0.59744964660350752}, {0.040375170241301842, 0.034012440958076165, 3.3575428125698004, -0.30382989646794434}},
    {0.001, 0, {0.00088749999999999897, 0.00067068728075864647, 3.7427712515627261, 0.59744964660350985}, {0.040375170241301786, 0.034012440958076158, 3.3575428125697964, -0.30382989646794434}},
    {1, 0, {0.88749999999999907, 0.67068728075864648, 3.7427712515627269, 0.59744964660350752}, {0.040375170241301807, 0.034012440958076165, 3.3575428125697973, -0.30382989646794467}},
    {18, 0, {15.974999999999969, 12.072371053655623, 3.7427712515627283, 0.59744964660350708}, {0.040375170241301779, 0.034012440958076172, 3.3575428125697941, -0.30382989646794678}},
    {100, 0, {88.749999999999929, 67.068728075864698, 3.7427712515627252, 0.59744964660350763}, {0.040375170241301814, 0.034012440958076165, 3.3575428125697981, -0.30382989646794339}},
    {1000, 0, {887.5, 670.68728075864726, 3.7427712515627265, 0.59744964660350974}, {0.040375170241301835, 0.034012440958076151, 3.3575428125698008, -0.30382989646794162}},
    {1000000, 0, {887500, 670687.28075864725, 3.7427712515627265, 0.59744964660350963}, {0.040375170241301835, 0.034012440958076151, 3.3575428125698008, -0.30382989646794162}},
    {100000000000, 0, {88749999999.999924, 67068728075.864693, 3.7427712515627247, 0.59744964660350741}, {0.040375170241301814, 0.034012440958076165, 3.3575428125697981, -0.30382989646794356}},
    {1, 100, {0.88750000000000462, 0.67068728075865214, 3.7427712515627185, 0.59744964660351463}, {0.0071376590539091759, 0.0053398713176958301, 3.7806807082344216, 0.49282442819590017}},
    {1, 1000, {0.88750000000001705, 0.670687280758682, 3.7427712515626048, 0.59744964660355648}, {0.00086604092818977276, 0.0006532817724695469, 3.7495821185589673, 0.58606521239803577}},
    {1, 10000, {0.88749999999959073, 0.67068728075837514, 3.7427712515625187, 0.59744964660338873}, {8.8530156939307342e-05, 6.6889677469479715e-05, 3.7434938650949028, 0.59630152743412834}},
    {1, 100000, {0.88749999999708962, 0.67068728075467987, 3.7427712515725928, 0.59744964660442557}, {8.8727961647458397e-06, 6.7050771357231461e-06, 3.7428439429883569, 0.59733473755874444}},
    {1, 1000000, {0.88750000002619345, 0.67068728077606687, 3.7427712515759795, 0.59744964661124433}, {8.8747795625362671e-07, 6.7066931887444725e-07, 3.7427785250334176, 0.59743815473502992}},
    {1, 10000000, {0.88750000041909516, 0.67068728103736097, 3.7427712517747751, 0.59744964672726686}, {8.8749779598761863e-08, 6.7068548479534671e-08, 3.7427719791636935, 0.59744849752992812}},
};

void ExpectScaleInUnit(const ScaleFigures<double>& f, const double (&expected)[4])
{
    EXPECT_FALSE(f.noSpread);
    EXPECT_REL_NEAR(f.mean, expected[0], 1e-9);
    EXPECT_REL_NEAR(f.sd, expected[1], 1e-9);
    EXPECT_REL_NEAR(f.t, expected[2], 1e-9);
    ASSERT_TRUE(f.rComputed);
    EXPECT_REL_NEAR(f.r, expected[3], 1e-9);
    EXPECT_REL_NEAR(f.upper - f.lower, 2 * f.t95 * expected[1], 1e-9);
}

TEST(DifferenceUnits, FiguresFollowTheUnitAndTheOffset)
{
    for (const DiffUnitCase& c : kDiffUnitCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.factor << " + " << c.offset);
        const SingleDiffAnalysis r = AnalyseInUnit(DiffInUnit(kDiffUnitX, c.factor, c.offset), DiffInUnit(kDiffUnitY, c.factor, c.offset));
        ASSERT_EQ(r.reached, SingleStage::kComplete);
        EXPECT_EQ(r.note, "");
        ExpectScaleInUnit(r.absolute, c.absolute);
        ExpectScaleInUnit(r.relative, c.relative);
    }
}

// The note of differences without spread; their t-test and correlation
// left out, their mean `mean`, an SD of 0 and the rest standing; the
// relative differences, which vary, complete.
template <class T>
void ExpectEqualDifferencesLeftOut(const std::string& note, const ScaleFigures<T>& f,
                                   const ScaleFigures<T>& relative, double mean, double tolerance)
{
    EXPECT_EQ(note, "Left out: the t-test and the correlation of the differences.\n"
                    "All differences are equal: their SD is 0.");
    EXPECT_TRUE(f.noSpread);
    EXPECT_REL_NEAR(f.mean, mean, tolerance);
    EXPECT_EQ(f.sd, T(0));
    EXPECT_EQ(f.se, 0.0);
    EXPECT_EQ(f.lower, static_cast<double>(f.mean));
    EXPECT_EQ(f.upper, static_cast<double>(f.mean));
    EXPECT_TRUE(f.tClass.empty());
    EXPECT_FALSE(f.rComputed);
    EXPECT_EQ(f.outliers.outlierCount, 0);
    EXPECT_FALSE(relative.noSpread);
    EXPECT_GT(relative.sd, T(0));
    EXPECT_TRUE(relative.rComputed);
}

// y = x + 2 in every row: the differences carry only the rounding of the
// decimals, in any unit and at any offset. The t-test and the correlation
// of the differences are left out; their mean, an SD of 0 and the rest
// stand.
TEST(DifferenceUnits, EqualDifferencesLeaveOutTheirTestInAnyUnit)
{
    const std::vector<double> factors = {1e-6, 1e-3, 0.1, 1, 18, 100, 1e3, 1e6, 1e11};
    const std::vector<double> offsets = {0, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    const double x[] = {10.3, 10.6, 10.9, 11.2, 11.5, 11.8, 12.1, 12.4};
    double y[8];
    for (int i = 0; i < 8; ++i)
        y[i] = x[i] + 2;
    for (const double factor : factors) {
        for (const double offset : offsets) {
            if (factor != 1 && offset != 0)
                continue;
            SCOPED_TRACE(testing::Message() << "x " << factor << " + " << offset);
            const SingleDiffAnalysis r = AnalyseInUnit(DiffInUnit(x, factor, offset), DiffInUnit(y, factor, offset));
            ASSERT_EQ(r.reached, SingleStage::kComplete);
            EXPECT_EQ(r.message, "");
            ExpectEqualDifferencesLeftOut(r.note, r.absolute, r.relative, 2 * factor, 1e-9);
        }
    }
}

// Differences that differ in their last digits only where the values carry
// them are not taken as equal: 1e-9 apart at values of about 10.
TEST(DifferenceUnits, SmallButRealSpreadKeepsTheTest)
{
    const std::vector<double> x = OneBased<double>({10.3, 10.6, 10.9, 11.2});
    const std::vector<double> y = OneBased<double>({12.3, 12.6 + 1e-9, 12.9, 13.2 - 1e-9});
    const SingleDiffAnalysis r = AnalyseInUnit(x, y);
    ASSERT_EQ(r.reached, SingleStage::kComplete);
    EXPECT_FALSE(r.absolute.noSpread);
    EXPECT_EQ(r.note, "");
}

// Duplicate data with Y1 = X1 + 1.25 and Y2 = X2 + 1.25, typed in any unit
// and held in single precision: the differences carry only the rounding of
// the replicates. Their t-test and correlation are left out with the single
// plot's note; the mean (1.25 in the unit), the relative differences and
// both charts stand.
TEST(DifferenceUnits, DuplicateEqualDifferencesLeaveOutTheirTestInAnyUnit)
{
    const double x1[] = {5.1, 7.3, 9.8, 12.4, 15.6, 18.2, 21.7, 25.3};
    const double x2[] = {5.3, 7.1, 10.1, 12.2, 15.9, 18.0, 21.5, 25.6};
    const std::vector<double> factors = {1e-12, 3.7e-9, 2.5e-5, 0.0555, 1, 88.4, 1e9, 6.02e12, 1e15};
    for (const double factor : factors) {
        SCOPED_TRACE(testing::Message() << "x " << factor);
        std::vector<float> X1{0}, X2{0}, Y1{0}, Y2{0};
        for (int i = 0; i < 8; ++i) {
            X1.push_back(static_cast<float>(x1[i] * factor));
            X2.push_back(static_cast<float>(x2[i] * factor));
            Y1.push_back(static_cast<float>((x1[i] + 1.25) * factor));
            Y2.push_back(static_cast<float>((x2[i] + 1.25) * factor));
        }
        DiffOptions o;
        o.relativeScale = DiffScale::kPercent;
        const DuplicateDiffAnalysis r =
            AnalyseDuplicateDifferences(8, std::vector<std::string>(9, "S"), X1, X2, Y1, Y2, o);
        ASSERT_EQ(r.reached, DuplicateStage::kComplete);
        EXPECT_EQ(r.message, "");
        ExpectEqualDifferencesLeftOut(r.note, r.absolute, r.relative, 1.25 * factor, 1e-6);
    }
}

// Duplicate differences that really vary, by a thousandth of the values,
// keep their test in every unit.
TEST(DifferenceUnits, DuplicateSmallButRealSpreadKeepsTheTest)
{
    for (const double factor : {1e-12, 1.0, 6.02e12}) {
        SCOPED_TRACE(testing::Message() << "x " << factor);
        const auto in = [factor](std::initializer_list<double> v) {
            std::vector<float> out{0};
            for (double x : v)
                out.push_back(static_cast<float>(x * factor));
            return out;
        };
        const std::vector<float> x = in({10.3, 10.6, 10.9, 11.2});
        const std::vector<float> y = in({12.3, 12.61, 12.9, 13.19});
        const DuplicateDiffAnalysis r =
            AnalyseDuplicateDifferences(4, std::vector<std::string>(5, "S"), x, x, y, y, DiffOptions{});
        ASSERT_EQ(r.reached, DuplicateStage::kComplete);
        EXPECT_FALSE(r.absolute.noSpread);
        EXPECT_EQ(r.note, "");
    }
}

} // namespace
} // namespace vq
