// What stops a regression's run becomes its status, the cause under its
// message and the step that overflowed, the same way for the pipeline's
// analyses and for Passing-Bablok; anything else is no stop of the run.
#include "regression/calc/RegressionPipeline.h"

#include "platform/basic/VbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace vq {
namespace {

// One case: a body to run, and the status, cause, overflowed step, its single flag, the flag for a
// step of x and the sample that the stop `RunUntilStopped` returns should carry; empty strings,
// false and 0 stand for "none".
struct RegressionStopCase {
    const char* name;
    std::function<void()> run;
    RegressionStatus status;
    std::string cause;
    std::string step;
    bool single;
    bool inX;
    int sample;
};

// Every case's thrown kind (a `RegressionStop`, a `RegressionErrorCause`, a `VbError`) or no throw
// at all must come back as one `RegressionStop`, with each field set as the case lists.
TEST(RegressionStops, EachStopBecomesTheRunsStatus)
{
    // Built outside the table so its sample can be set to 4 before the lambda, which captures it
    // by reference, throws it; the case then checks that 4 reaches `stop.sample`.
    RegressionStop nonPositive{RegressionStatus::kNonPositive};
    nonPositive.sample = 4;
    const RegressionStopCase cases[] = {
        {"ran to its end", [] {}, RegressionStatus::kOk, "", "", false, false, 0},
        {"too few pairs", [] { throw RegressionStop{RegressionStatus::kTooFewPairs}; }, RegressionStatus::kTooFewPairs,
         "", "", false, false, 0},
        {"a sample refused", [&] { throw nonPositive; }, RegressionStatus::kNonPositive, "", "", false, false, 4},
        {"a stop with its cause",
         [] { throw RegressionStop{RegressionStatus::kErrorOccurred, "The slope is 0."}; },
         RegressionStatus::kErrorOccurred, "The slope is 0.", "", false, false, 0},
        {"a step of x that overflowed",
         [] {
             // The trailing `true` is expected back as `overflowInX`, while the `false` inside
             // `OverflowStep` comes back as `overflow.single`.
             throw RegressionStop{RegressionStatus::kErrorOccurred, "", OverflowStep{"the sum of x", false}, true};
         },
         RegressionStatus::kErrorOccurred, "", "the sum of x", false, true, 0},
        {"a fit that was not computed",
         [] { throw RegressionStop{RegressionStatus::kNotComputed, "", OverflowStep{"the slope", true}}; },
         RegressionStatus::kNotComputed, "", "the slope", true, false, 0},
        {"a step's plain cause", [] { throw RegressionErrorCause{"SD ratio: \"0\" is not above 0."}; },
         RegressionStatus::kErrorOccurred, "SD ratio: \"0\" is not above 0.", "", false, false, 0},
        {"an overflow the steps named", [] { throw VbError::Overflow("a fitted value", true); },
         RegressionStatus::kErrorOccurred, "", "a fitted value", true, false, 0},
        {"a division by zero", [] { throw VbError(kErrDivisionByZero); }, RegressionStatus::kErrorOccurred, "", "",
         false, false, 0},
    };
    for (const RegressionStopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A body that throws nothing must give status `kOk` with every other field empty or 0.
        const RegressionStop stop = RunUntilStopped(c.run);
        EXPECT_EQ(stop.status, c.status);
        EXPECT_EQ(stop.cause, c.cause);
        EXPECT_EQ(stop.overflow.step, c.step);
        EXPECT_EQ(stop.overflow.single, c.single);
        EXPECT_EQ(stop.overflowInX, c.inX);
        EXPECT_EQ(stop.sample, c.sample);
    }
}

TEST(RegressionStops, AFaultOfTheProgramIsNoStop)
{
    // An exception outside the regression's own stops must pass through `RunUntilStopped`
    // unchanged rather than become a status.
    EXPECT_THROW(RunUntilStopped([] { throw std::out_of_range("subscript"); }), std::out_of_range);
}

} // namespace
} // namespace vq
