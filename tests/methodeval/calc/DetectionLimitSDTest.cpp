// The detection limit and LOQ as multiples of the SD. Expected figures from
// ref/detection_limit.R (sd() of each sample).
#include "methodeval/calc/DetectionLimitSD.h"
#include "stats/MessageLog.h"
#include "stats/OneBased.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

// A section's multiple and outlier limit.
DetectionLimitChoice SdBoxes(float multiple, float limit) { return {multiple, "k:", limit, {}}; }

// limit is expected to equal multiple times sd, checked to 1e-8.
struct SectionCase {
    const char* what;
    std::vector<double> values;
    float multiple;
    double mean, sd, limit;
};

TEST(DetectionLimitSD, MeanSdAndMultiple)
{
    // Worked example for the first case: 0.3146426545 = 3 x 0.1048808848. The last two cases show
    // that a multiple of 0 gives a limit of 0 and a multiple of -1 gives the negated SD.
    const SectionCase cases[] = {
        {"DL sample, k 3", OneBased({0.1, 0.3, 0.2, 0.4, 0.2, 0.3}), 3, 0.25, 0.1048808848, 0.3146426545},
        {"LOQ sample, k 5", OneBased({1.0, 1.2, 0.9, 1.1, 1.3, 1.0}), 5, 1.0833333333, 0.1471960144,
         0.7359800722},
        {"demonstration S1, k 3", OneBased({15.47, 15.08, 10.26, 18.96}), 3, 14.9425, 3.57599753, 10.72799259},
        {"demonstration S2, k 5", OneBased({16.02, 17.78, 10.35, 17.97}), 5, 15.53, 3.563172743, 17.815863717},
        // k 0 and below are taken as they are.
        {"k 0", OneBased({1.0, 2.0}), 0, 1.5, 0.7071067812, 0},
        {"k -1", OneBased({1.0, 2.0}), -1, 1.5, 0.7071067812, -0.7071067812},
    };
    for (const SectionCase& c : cases) {
        OutlierState o;
        DetectionLimitSection s;
        std::string refusal;
        const int n = static_cast<int>(c.values.size()) - 1;
        // The outlier limit 4 flags none of these small samples, so outlierCount is 0.
        ASSERT_TRUE(ComputeDetectionLimitSD(n, c.values, SdBoxes(c.multiple, 4), o, s, refusal)) << c.what;
        EXPECT_NEAR(s.mean, c.mean, 1e-9) << c.what;
        EXPECT_NEAR(s.sd, c.sd, 1e-9) << c.what;
        EXPECT_NEAR(s.limit, c.limit, 1e-8) << c.what;
        EXPECT_TRUE(s.described && s.limited && s.screened) << c.what;
        EXPECT_EQ(s.outlierCount, 0) << c.what;
        // The outlier state is expected to hold the whole screened sample, all n values.
        EXPECT_EQ(o.valueCount, n) << c.what;
    }
}

TEST(DetectionLimitSD, OutliersAreListedNotRemoved)
{
    // Ninety-five 10s and five 30s: 30 lies 4.337 SDs from the mean 11.
    std::vector<double> x(1, 0.0);
    // i % 20 == 7 puts a 30 at positions 7, 27, 47, 67 and 87. The mean is (95 x 10 + 5 x 30) /
    // 100 = 11, and the squared deviations 95 x 1 + 5 x 361 = 1900 over 99 give SD 4.3809, so (30
    // - 11) / 4.3809 = 4.337 SDs.
    for (int i = 1; i <= 100; ++i)
        x.push_back(i % 20 == 7 ? 30 : 10);
    OutlierState o;
    DetectionLimitSection s;
    std::string refusal;
    ASSERT_TRUE(ComputeDetectionLimitSD(100, x, SdBoxes(3, 4), o, s, refusal));
    EXPECT_EQ(s.outlierCount, 5);
    // All five are counted, but only the first three positions and values are expected in the
    // lists.
    EXPECT_EQ(s.listedPositions, (std::vector<int>{7, 27, 47}));
    EXPECT_EQ(s.listedValues, (std::vector<double>{30, 30, 30}));
    // The mean still includes the 30s: flagged values stay in the figures.
    EXPECT_DOUBLE_EQ(s.mean, 11);
    EXPECT_NEAR(s.sd, 4.380858271, 1e-9);
    EXPECT_NEAR(s.limit, 3 * 4.380858271, 1e-8);
    EXPECT_FLOAT_EQ(s.outlierLimit, 4);

    // A limit above 4.337: none.
    ASSERT_TRUE(ComputeDetectionLimitSD(100, x, SdBoxes(3, 4.4f), o, s, refusal));
    // s and o are reused; the call is expected to reset the count and empty the list rather than
    // keep the earlier five.
    EXPECT_EQ(s.outlierCount, 0);
    EXPECT_TRUE(s.listedPositions.empty());

    // Three 30s among 97 10s: all three listed.
    std::vector<double> y(1, 0.0);
    // Three 30s at positions 1 to 3, each flagged at limit 4 and all listed.
    for (int i = 1; i <= 100; ++i)
        y.push_back(i <= 3 ? 30 : 10);
    ASSERT_TRUE(ComputeDetectionLimitSD(100, y, SdBoxes(3, 4), o, s, refusal));
    EXPECT_EQ(s.outlierCount, 3);
    EXPECT_EQ(s.listedPositions, (std::vector<int>{1, 2, 3}));
}

struct SdRefusalCase {
    const char* what;
    std::vector<double> values;
    float multiple;
    float limit;
    const char* message;
    bool described, limited;
};

TEST(DetectionLimitSD, Refusals)
{
    // -huge / 2 and huge / 2 sum to 0 without trouble, but their squares exceed the double range,
    // which gives the error refusal.
    const double huge = std::numeric_limits<double>::max();
    const SdRefusalCase cases[] = {
        {"one value", OneBased({1.0}), 3, 4, " Sample size < 2: No analysis ", false, false},
        {"no value", std::vector<double>{0.0}, 3, 4, " Sample size < 2: No analysis ", false, false},
        {"identical values", OneBased({2.0, 2.0, 2.0}), 3, 4, " No dispersion in variables: No analysis ",
         false, false},
        // The library shows "Error occurred" and the run stops.
        {"squares overflow", OneBased({-huge / 2, huge / 2}), 3, 4, "Error occurred in DL/LOQ analysis", false,
         false},
    };
    test::MessageLog log;
    for (const SdRefusalCase& c : cases) {
        OutlierState o;
        DetectionLimitSection s;
        std::string refusal;
        const int n = static_cast<int>(c.values.size()) - 1;
        // On every refusal the flags described, limited and screened are expected to stay false,
        // so no partial section is reported.
        EXPECT_FALSE(ComputeDetectionLimitSD(n, c.values, SdBoxes(c.multiple, c.limit), o, s, refusal)) << c.what;
        EXPECT_EQ(refusal, c.message) << c.what;
        EXPECT_EQ(s.described, c.described) << c.what;
        EXPECT_EQ(s.limited, c.limited) << c.what;
        EXPECT_FALSE(s.screened) << c.what;
    }
}

} // namespace
} // namespace vq
