#pragma once
// When the rounds of an iterative fit have settled: the one rule of the
// weighted Deming fits, on all points and in every leave-one-out refit.
//
// The rounds are made in double precision and close in on the line fast:
// on ordinary data each moves the slope by about a thousandth of the move
// before it. A jackknife refit differs from the fit on all points by as
// little as 1e-9 of the slope (near-exact data); what a refit leaves unmade
// must stay far below that, or every refit keeps the same share of its
// difference and the jackknife's spread shrinks with it. After each round
// the slope is compared with the slope before it:
//  1. it moved by at most kTolerance of itself: settled. What is left to
//     move is then at most about that, unless the rounds close in more
//     slowly than by half a round.
//  2. it moved by at most kRoundingFloor of itself, as did the round before,
//     and by no less than half that move: the rounds no longer close in but
//     wander in the rounding of their sums. Settled;
//  3. the round ended exactly where the round before the last ended (slope,
//     means and lambda), the slope within kCycleFloor of itself of where
//     the last round left it: the rounds alternate between two ends for
//     ever, apart by the rounding of sums that some points dominate.
//     Settled;
//  4. otherwise, after kMoreRounds rounds beyond the first: not converged.
// The ratio of two moves does not tell what is left: the slope moves with
// the means and, in duplicate data, lambda, and a move can be small by
// chance where the line is still far off.
namespace vq {

// Where a round ends: the slope, the weighted means (the line goes through
// them) and lambda. The next round is formed from these alone.
struct RoundEnd {
    double slope = 0, meanX = 0, meanY = 0, lambda = 0;
    bool operator==(const RoundEnd& o) const
    {
        return slope == o.slope && meanX == o.meanX && meanY == o.meanY && lambda == o.lambda;
    }
};

class SlopeSettling {
public:
    static constexpr int kMoreRounds = 30;            // rounds after the first
    static constexpr double kTolerance = 0x1p-40;     // about 9.1e-13
    static constexpr double kRoundingFloor = 0x1p-34; // about 5.8e-11
    static constexpr double kCycleFloor = 0x1p-24;    // about 6e-8

    enum class Verdict { kGoOn, kSettled, kNotConverged };

    // The slope the fit started from and where its first round ended.
    SlopeSettling(double start, const RoundEnd& first);

    // After more round `count` (1..kMoreRounds) that ended at `next`.
    Verdict After(int count, const RoundEnd& next);

private:
    RoundEnd last_;        // where the round before ended
    RoundEnd beforeLast_;  // and the one before it
    bool twoEnds_ = false; // beforeLast_ holds a round's end
    double lastMove_;      // the move of the round before
};

} // namespace vq
