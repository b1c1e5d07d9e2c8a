#pragma once
// When the rounds of an iterative fit held in single precision have
// settled: the one rule of the weighted Deming fits, on all points and in
// every leave-one-out refit.
//
// After each round the new slope (in double, before it is stored) is
// compared with the slope stored in single precision:
//  1. it moved by less than 1e-6: settled. This test comes first, so every
//     fit it ends ends in the same round with the same figures.
//  2. it rounds to the stored slope, or the round ends exactly where the
//     round before the last ended (slope, means and lambda: the rounds then
//     alternate between two ends for ever): settled.
//  3. when the last round allowed has ended: settled when the slope has
//     settled to the precision it is held in, that is the slopes of the
//     last kSettleRounds rounds lie within kSettleUnits units of the slope
//     (a unit: the single-precision epsilon times the slope, so slopes of
//     0.01 and of 100 are treated alike; the single-precision sums of a few
//     hundred points move a settled slope by a few units, of thousands by
//     up to ten), or the slope came back to a value it held after an
//     earlier round and every slope since lies within kCycleUnits units (a
//     slope that cycles through a few neighbouring singles); otherwise the
//     fit has not converged.
// Test 3 is kept for the end: made after every round it would end, a round
// or more early and so with other figures, fits that tests 1 and 2 end.
//
//
// A fit started from a line near its own (a leave-one-out refit started
// from the line on all points) moves from its start by a little only:
// stopped by test 1 it would keep a share of that little move unmade, the
// same share in every refit, and the jackknife's spread would shrink with
// it. Such a fit takes tests 1 and 2 only when the round moved the slope by
// at most kCloseUnits units, where the rounds have come to the precision
// the slope is held in.
#include <vector>

namespace vq {

// Where a round leaves a fit: the stored slope, the weighted means and
// lambda. The next round is formed from these alone.
struct RoundEnd {
    float slope = 0, meanX = 0, meanY = 0, lambda = 0;
    bool operator==(const RoundEnd& o) const
    {
        return slope == o.slope && meanX == o.meanX && meanY == o.meanY && lambda == o.lambda;
    }
};

class SlopeSettling {
public:
    static constexpr int kMoreRounds = 10;    // rounds after the first
    static constexpr double kTolerance = 1e-6; // test 1
    static constexpr int kSettleRounds = 6;
    static constexpr int kSettleUnits = 16;
    static constexpr int kCycleUnits = 64;
    static constexpr int kCloseUnits = 2;

    enum class Verdict { kGoOn, kSettled, kNotConverged };

    // The end of the first round.
    explicit SlopeSettling(const RoundEnd& first);
    // The same for a fit started from a line near its own.
    SlopeSettling(const RoundEnd& first, bool nearby);

    // After more round `count` (1..kMoreRounds): `next` the round's new slope
    // before it is stored, `now` where the round left the fit (its slope the
    // stored `next`).
    Verdict After(int count, double next, const RoundEnd& now);

    // A move from a to b within `units` single-precision units of the slope.
    static bool WithinUnits(float a, float b, int units);

private:
    bool Settled(float slope) const;
    bool CameBack(float slope) const;

    bool CloseEnough(double next, float previous) const;

    std::vector<RoundEnd> ends_; // the ends of the rounds so far, the first round's first
    bool nearby_ = false;        // started from a line near its own
};

} // namespace vq
