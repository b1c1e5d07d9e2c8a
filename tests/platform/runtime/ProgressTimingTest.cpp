// When a progress dialog shows and how long it stays: shown only where the
// rest of the work, judged from its rate so far, takes long enough to read
// the dialog; shown anyway to work that tells no share after half a second
// and to any work after two seconds; once shown, kept a second unless the
// work was cancelled.
#include "platform/runtime/ProgressTiming.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(ProgressTiming, ShowsWhereTheRestTakesLongEnoughToRead)
{
    struct Case {
        long long elapsedMs;
        double fraction; // below 0: none told
        bool show;
    };
    const Case cases[] = {
        {0, 0.0001, false},   // too early to judge a rate
        {149, 0.001, false},
        {150, 0.05, true},    // rest 150 * 0.95 / 0.05 = 2850 ms
        {200, 0.5, false},    // rest 200 ms: the dialog would flash
        {570, 0.95, false},   // rest 30 ms
        {400, 0.3, false},    // rest 933 ms
        {400, 0.25, true},    // rest 1200 ms
        {1000, 0.5, true},    // rest 1000 ms
        {300, 1.0, false},    // all done
        {499, -1, false},     // no share told: half a second
        {500, -1, true},
        {499, 0.0, false},    // nothing done yet is no rate either
        {500, 0.0, true},
        {1999, 0.99, false},  // a rate that promises a quick end ...
        {2000, 0.99, true},   // ... for two seconds at most
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressTiming::ShowNow(c.elapsedMs, c.fraction), c.show)
            << c.elapsedMs << " ms, " << c.fraction;
}

TEST(ProgressTiming, AShownDialogStaysASecondUnlessCancelled)
{
    EXPECT_FALSE(ProgressTiming::MayClose(0, false));
    EXPECT_FALSE(ProgressTiming::MayClose(999, false));
    EXPECT_TRUE(ProgressTiming::MayClose(1000, false));
    EXPECT_TRUE(ProgressTiming::MayClose(10, true));
}

} // namespace
} // namespace vq
