// Parametric reference limits of one sample in other units and far from 0:
// the direct procedure and the exponential-modulus procedure. Expected
// figures: ref/units.R (R on the same single-precision values).
#include "refint/calc/ParametricInterval.h"

#include "stats/MessageLog.h"
#include "stats/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

// The 40 values of the sample in its base unit. Each case below scales them by `factor` and shifts
// them by `offset`; at factor 1 and offset 0 the table's mean is about 28.935.
const double kRefUnitAlt[] = {25.6, 33.5, 25.9, 25.1, 20.2, 26.0, 41.3, 32.5, 40.3, 30.5, 32.1, 29.9, 15.6, 37.8,
                       33.4, 33.3, 15.5, 15.2, 20.5, 23.8, 31.2, 27.6, 33.6, 22.4, 31.2, 32.1, 22.2, 51.1,
                       34.0, 42.6, 22.5, 21.6, 24.8, 27.0, 34.9, 30.5, 23.9, 20.0, 23.3, 42.9};
// The n passed to RefIntervalParametric. It must equal the 40 entries of kRefUnitAlt, since the
// vector built from them has n + 1 slots.
constexpr int kRefUnitN = 40;

// The values in a unit, as the reader holds them, ascending (1-based).
std::vector<float> RefInUnit(double factor, double offset)
{
    // Slot 0 is a placeholder so that the values sit at 1..n, the indexing the procedure reads.
    std::vector<float> x{0.0f};
    for (double v : kRefUnitAlt)
        x.push_back(static_cast<float>(v * factor + offset));
    // Only slots 1..n are sorted; the placeholder stays in front.
    std::sort(x.begin() + 1, x.end());
    return x;
}

// One unit from units.R: the transform, then R's figures for both procedures on the same float
// values.
struct RefUnitCase {
    double factor, offset;
    // Ordered as RefUnitLimits returns them, so index i of got matches index i here.
    double direct[6]; // lower limit, its interval, upper limit, its interval
    // Mean and SD are in the unit of the case. Skewness and kurtosis have no unit and stay near
    // 0.4858 and 0.0758 until the offset costs the floats their digits.
    double mean, sd, skewness, kurtosis;
    // The six limits of the exponential-modulus procedure, in the same order as `direct`.
    double expoModulus[6];
    // The expected `parameter` of the exponential-modulus run. It goes roughly inversely with the
    // factor: -23616 at 1e-6 and -2.36e-5 at 1000.
    double constant;
};

// units.R
const RefUnitCase kRefUnitCases[] = {
    {9.9999999999999995e-07, 0, {1.3038459033614199e-05, 9.4563361364075933e-06, 1.6620581930820805e-05, 4.4831541194307791e-05, 4.1249418297101185e-05, 4.8413664091514397e-05}, 2.8935000113960995e-05, 8.0584898857069393e-06, 0.485756566127794, 0.075752352759851149, {1.5578696286340643e-05, 1.3058708770603493e-05, 1.8352925587776755e-05, 4.6276396983462869e-05, 4.0970102326893428e-05, 5.1893847555474791e-05}, -23616.397451531284},
    {0.001, 0, {0.013038459371714519, 0.0094563366031203758, 0.016620582140308662, 0.044831540390909988, 0.041249417622315841, 0.048413663159504135}, 0.028934999881312252, 0.0080584895963750937, 0.48575660806860016, 0.075752834226068266, {0.015578696454851392, 0.013058709020496672, 0.018352925667308742, 0.046276396247449475, 0.040970101736331865, 0.051893846669960914}, -23.616398299453937},
    {1, 0, {13.038459530595222, 9.4563368000697512, 16.620582261120695, 44.83154021191271, 41.249417481387241, 48.413662942438179}, 28.934999871253968, 8.0584895107342547, 0.48575653470830082, 0.075752411578668077, {15.562009075293869, 13.032434803646632, 18.345547045290118, 46.240495428036738, 40.961123067097915, 51.818812606263457}, -0.023320312499999996},
    {18, 0, {234.6922631954435, 170.21405157223325, 299.17047481865376, 806.96773741490802, 742.48952579169782, 871.44594903811821}, 520.83000030517576, 145.05281675826956, 0.48575658303158892, 0.075752381416039238, {280.416533172345, 235.05675821227629, 330.35266024762404, 832.97514217093408, 737.46183893484249, 934.08925187171485}, -0.0013120220913541837},
    {100, 0, {1303.845926576121, 945.6336446546502, 1662.0582084975917, 4483.1540734238788, 4124.9417915024078, 4841.3663553453498}, 2893.5, 805.84897102531818, 0.48575658844486808, 0.075752578542030768, {1557.8696425487253, 1305.8708960024912, 1835.2925671905223, 4627.6396553480772, 4097.0101990013191, 5189.384702917172}, -0.00023616397965720148},
    {1000, 0, {13038.45926576121, 9456.336446546502, 16620.582084975918, 44831.540734238792, 41249.417915024082, 48413.663553453502}, 28935, 8058.4897102531813, 0.48575658844486808, 0.075752578542031213, {15578.696425487255, 13058.708960024911, 18352.925671905221, 46276.396553480765, 40970.101990013194, 51893.847029171731}, -2.3616397965720151e-05},
    {1000000, 0, {13038459.265761208, 9456336.4465464987, 16620582.084975917, 44831540.734238788, 41249417.915024079, 48413663.553453498}, 28935000, 8058489.7102531819, 0.48575658844486808, 0.075752578542031213, {15578696.425487254, 13058708.960024912, 18352925.671905223, 46276396.553480774, 40970101.99001319, 51893847.029171728}, -2.3616397965720149e-08},
    {100000000000, 0, {1303845901026.1541, 945633612643.47852, 1662058189408.8296, 4483154105220.2461, 4124941816837.5703, 4841366393602.9219}, 2893500003123.2002, 805848985560.70825, 0.48575672946535914, 0.075752955736048566, {1557869633917.0034, 1305870884529.4216, 1835292561605.8132, 4627639670329.6924, 4097010211915.7705, 5189384719237.9697}, -2.3616397539742625e-13},
    {1, 100, {113.03845763766614, 109.45633440000069, 116.6205808753316, 144.83154282009755, 141.2494195824321, 148.41366605776301}, 128.93500022888185, 8.0584906516170651, 0.48575677715868409, 0.075753343887894342, {115.56200780155181, 113.03243328805424, 118.34554605168024, 146.24049857099592, 140.96112520106669, 151.81881692840477}, -0.023320312499999996},
    {1, 1000, {1013.0384551991546, 1009.456330982194, 1016.6205794161151, 1044.8315490733064, 1041.2494248563457, 1048.4136732902671}, 1028.9350021362304, 8.0584928546793613, 0.48575611885911119, 0.075746227785098874, {1015.5786935433914, 1013.0587050658945, 1018.3529239083398, 1046.2764059884935, 1040.9701093064011, 1051.8938587173477}, -0.023616388750595019},
    {1, 10000, {10013.03849438649, 10009.456388283706, 10016.620600489274, 10044.831427488511, 10041.249321385727, 10048.413533591294}, 10028.9349609375, 8.0584521042858981, 0.48573639431465754, 0.075704559703381857, {10015.578702613806, 10013.058724497843, 10018.352921680904, 10046.276303949717, 10040.970023634563, 10051.893740541735}, -0.0236165081751596},
    {1, 100000, {100013.03926869949, 100009.45733708022, 100016.62120031875, 100044.83065317552, 100041.24872155626, 100048.41258479479}, 100028.93496093751, 8.0580595790565415, 0.48593789483928601, 0.076168513881262445, {100015.57960566031, 100013.05978713384, 100018.35364691024, 100046.27501066928, 100040.96915078539, 100051.89198413123}, -0.023617658585527893},
    {1, 1000000, {1000013.0361732253, 1000009.4529719207, 1000016.6193745298, 1000044.8388267747, 1000041.2556254702, 1000048.4220280793}, 1000028.9375, 8.0609159147466229, 0.48704623130912295, 0.078823536557453888, {1000015.5782644512, 1000013.0576720776, 1000018.3531523985, 1000046.2823705431, 1000040.9751490995, 1000051.9007256897}, -0.023609289814305431},
    {1, 10000000, {10000013.025540307, 10000009.448393224, 10000016.602687391, 10000044.774459694, 10000041.19731261, 10000048.351606777}, 10000028.9, 8.0472960899282402, 0.5042566549007832, 0.066642233418426677, {10000015.755336769, 10000013.379016861, 10000018.391933216, 10000046.280098537, 10000040.971425664, 10000051.912688462}, -0.025590893847903189},
};

// Flattens the limits into the table's fixed order so that both tests can compare them in one loop
// over 0..5.
std::vector<double> RefUnitLimits(const RefLimits& l)
{
    return {l.lowerLimit, l.lowerCiLow, l.lowerCiHigh, l.upperLimit, l.upperCiLow, l.upperCiHigh};
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function that
// returns a value. The log is opened before the run so that any message it writes is caught by the
// emptiness check.
ParametricResult RunInUnit(RefProcedure procedure, const std::vector<float>& x)
{
    test::MessageLog log;
    ParametricResult r;
    EXPECT_TRUE(RefIntervalParametric(procedure, kRefUnitN, x, 4.0f, r));
    EXPECT_TRUE(log.Messages().empty());
    return r;
}

TEST(ParametricUnits, DirectProcedureInAnyUnitAndAtAnyOffset)
{
    // The base-unit run, kept as the reference for the verdicts and, in the second test, for the
    // limits.
    const ParametricResult base = RunInUnit(RefProcedure::kDirect, RefInUnit(1, 0));
    for (const RefUnitCase& c : kRefUnitCases) {
        // Names the case in every failure message, because all cases share one loop.
        SCOPED_TRACE(testing::Message() << "x " << c.factor << " + " << c.offset);
        const ParametricResult r = RunInUnit(RefProcedure::kDirect, RefInUnit(c.factor, c.offset));
        // Sums of values far from 0 keep their digits: the figures are
        // those of the values, to a ten-millionth of their SD.
        const double tol = 1e-7 * c.sd;
        EXPECT_NEAR(r.mean, c.mean, tol);
        EXPECT_NEAR(r.sd, c.sd, tol);
        const std::vector<double> got = RefUnitLimits(r.limits);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], c.direct[i], tol) << i;
        // These figures have no unit, so a fixed absolute tolerance serves every case.
        EXPECT_NEAR(r.skewness, c.skewness, 1e-6);
        EXPECT_NEAR(r.kurtosis, c.kurtosis, 1e-6);
        // Only pure scaling is held to the base verdicts. With an offset, rounding to float
        // changes the values themselves, as at 1e7 where they become whole numbers.
        if (c.offset == 0) {
            // The same values in another unit: the same verdicts.
            EXPECT_EQ(r.normalityText, base.normalityText);
            EXPECT_EQ(r.outlierCount, base.outlierCount);
        }
    }
}

TEST(ParametricUnits, ExponentialModulusProcedureInAnyUnitAndAtAnyOffset)
{
    const ParametricResult base = RunInUnit(RefProcedure::kExpoModulus, RefInUnit(1, 0));
    const std::vector<double> baseLimits = RefUnitLimits(base.limits);
    for (const RefUnitCase& c : kRefUnitCases) {
        SCOPED_TRACE(testing::Message() << "x " << c.factor << " + " << c.offset);
        const ParametricResult r = RunInUnit(RefProcedure::kExpoModulus, RefInUnit(c.factor, c.offset));
        // A relative check, because the constant ranges over about 17 orders of magnitude across
        // the cases.
        EXPECT_REL_NEAR(r.parameter, c.constant, 1e-6);
        const std::vector<double> got = RefUnitLimits(r.limits);
        for (int i = 0; i < 6; ++i) {
            // Against R on the same floats, within a millionth of the SD.
            EXPECT_NEAR(got[i], c.expoModulus[i], 1e-6 * c.sd) << i;
            // The base limits in the unit, within 0.5 %, as long as single
            // precision keeps the values' digits at the offset.
            if (c.offset <= 1e6) {
                EXPECT_NEAR(got[i], baseLimits[i] * c.factor + c.offset, 0.005 * std::fabs(baseLimits[i]) * c.factor)
                    << i;
            }
        }
    }
}

// One value far out among values 1e6 above 0: the screening of their
// logarithms, which differ in the sixth decimal, still finds it (by hand:
// ln(1e6 + x) is 13.8155... + x / 1e6 to a millionth of the spread, so the
// flags are those of x: 170 lies 5.7 SDs above the mean, 140.6, of the 40
// values).
TEST(ParametricUnits, LogProcedureFindsTheOutlierFarFromZero)
{
    // The same sample at 0 and shifted by 1e6, where the logarithms differ only in the sixth
    // decimal.
    for (const double offset : {0.0, 1e6}) {
        SCOPED_TRACE(offset);
        std::vector<float> x{0.0f};
        // 39 values cycling through 137..143, since i % 7 - 3 runs from -3 to 3.
        for (int i = 0; i < 39; ++i)
            x.push_back(static_cast<float>(offset + 140 + (i % 7 - 3)));
        x.push_back(static_cast<float>(offset + 170));
        // 170 is the largest value, so after sorting it ends up at slot 40.
        std::sort(x.begin() + 1, x.end());
        // Each procedure must flag the same single value at both offsets.
        for (const RefProcedure procedure : {RefProcedure::kDirect, RefProcedure::kLog}) {
            const ParametricResult r = RunInUnit(procedure, x);
            EXPECT_EQ(r.outlierCount, 1);
            // The flags are 1-based like the values, hence 41 entries. ASSERT stops the test
            // before slot 40 would be read from a shorter vector.
            ASSERT_EQ(r.outlierFlags.size(), 41u);
            // Slot 40 holds 170 after the sort, so this is the only flag expected to be 1.
            EXPECT_EQ(r.outlierFlags[40], 1);
        }
    }
}

} // namespace
} // namespace vq
