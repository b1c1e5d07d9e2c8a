// The leave-one-out jackknife: the standard error of the mean by hand, and
// which leave-one-out failure decides when several fail.
#include "regression/calc/Jackknife.h"

#include "platform/basic/VbError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq {
namespace {

TEST(JackknifeStandardErrors, OfTheMeanIsTheStandardErrorOfTheMean)
{
    // For the mean the pseudo-values are the values themselves: SE = SD/sqrt(n).
    const std::vector<double> v = {0, 2, 4, 4, 5, 7, 9};
    // v[0] is a placeholder. The samples are v[1] to v[6], indexed by the same one-based sample
    // number j that each refit receives.
    const int n = 6;
    double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += v[i];
    std::vector<double> se;
    ASSERT_TRUE(JackknifeStandardErrors(
        n, {sum / n},
        [&]() -> LeaveOneOut {
            return [&](int j, std::vector<double>& values) {
                // Leaving sample j out of the running total gives the mean of the other five. Its
                // pseudo-value, 6 * (31/6) - 5 * ((31 - v[j]) / 5), equals v[j], so the jackknife
                // SE matches the plain SE of the mean.
                values = {(sum - v[j]) / (n - 1)};
                return true;
            };
        },
        false, se));
    // 2, 4, 4, 5, 7, 9: mean 31/6, squared deviations 185/6, SD^2 = 37/6
    // (by hand), over sqrt(6).
    EXPECT_NEAR(se.at(0), std::sqrt(37.0 / 6) / std::sqrt(6.0), 1e-12);
    // A statistic that cannot be formed without a sample fails the jackknife.
    EXPECT_FALSE(JackknifeStandardErrors(
        n, {0.0}, []() -> LeaveOneOut { return [](int j, std::vector<double>&) { return j != 3; }; }, false, se));
}

TEST(JackknifeStandardErrors, TheFirstSampleThatFailsDecidesAsIfTheyRanInOrder)
{
    const int n = 40;
    // kNotFormed stands for a refit that returns false, and kThrows for one that throws VbError.
    // kFormed means every refit succeeded.
    enum Outcome { kFormed, kNotFormed, kThrows };
    struct Case {
        const char* what;
        std::vector<std::pair<int, Outcome>> failures; // by sample
        Outcome expected;
    };
    // The mixed cases check that the lower sample number decides, whichever kind of failure it is.
    // Sample 40 checks that the refits reach sample n itself.
    const Case cases[] = {
        {"none fails", {}, kFormed},
        {"one not formed", {{17, kNotFormed}}, kNotFormed},
        {"one throws", {{33, kThrows}}, kThrows},
        {"a throw before a failure", {{5, kThrows}, {30, kNotFormed}}, kThrows},
        {"a failure before a throw", {{5, kNotFormed}, {30, kThrows}}, kNotFormed},
        {"the last sample", {{40, kNotFormed}}, kNotFormed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each call yields a refit that looks its sample up in the case's list. It throws, returns
        // false, or gives the sample number as its single value.
        const auto make = [&c]() -> LeaveOneOut {
            return [&c](int j, std::vector<double>& values) {
                for (const auto& [sample, outcome] : c.failures) {
                    if (sample == j && outcome == kThrows)
                        throw VbError(kErrOverflow, "refit");
                    if (sample == j && outcome == kNotFormed)
                        return false;
                }
                values = {static_cast<double>(j)};
                return true;
            };
        };
        // The -1 sentinel shows whether a failed run wrote to se. Whenever a refit failed or
        // threw, se must be left exactly as it was.
        std::vector<double> se = {-1.0};
        Outcome got = kFormed;
        try {
            // 20.5 is the mean of 1 to 40, the values the formed refits return. A false return
            // maps to kNotFormed, and a VbError that escapes maps to kThrows.
            if (!JackknifeStandardErrors(n, {20.5}, make, false, se))
                got = kNotFormed;
        } catch (const VbError&) {
            got = kThrows;
        }
        EXPECT_EQ(got, c.expected);
        if (got != kFormed) {
            EXPECT_EQ(se, std::vector<double>{-1.0}) << "left untouched";
        }
    }
}

TEST(JackknifeStandardErrors, FewerThanTwoSamplesHaveNone)
{
    std::vector<double> se;
    const auto make = []() -> LeaveOneOut {
        return [](int, std::vector<double>& values) {
            values = {1.0};
            return true;
        };
    };
    // With n of 1 or 0 the call returns false. se must still be empty after both calls.
    EXPECT_FALSE(JackknifeStandardErrors(1, {1.0}, make, false, se));
    EXPECT_FALSE(JackknifeStandardErrors(0, {1.0}, make, false, se));
    EXPECT_TRUE(se.empty());
}

} // namespace
} // namespace vq
