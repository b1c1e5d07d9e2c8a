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
//  1. it moved by at most kTolerance of itself: settled;
//  2. the rounds close in (this move at most half the move before) and what
//     is left to move, as far as the ratio of the two moves tells it
//     (move * ratio / (1 - ratio)), is at most kTolerance of the slope:
//     settled;
//  3. it moved by at most kRoundingFloor of itself, as did the round before,
//     and by no less than half that move: the rounds no longer close in but
//     wander in the rounding of their sums. Settled;
//  4. otherwise, after kMoreRounds rounds beyond the first: not converged.
namespace vq {

class SlopeSettling {
public:
    static constexpr int kMoreRounds = 30;            // rounds after the first
    static constexpr double kTolerance = 0x1p-40;     // about 9.1e-13
    static constexpr double kRoundingFloor = 0x1p-34; // about 5.8e-11

    enum class Verdict { kGoOn, kSettled, kNotConverged };

    // The slope the fit started from and the slope its first round ended with.
    SlopeSettling(double start, double first);

    // After more round `count` (1..kMoreRounds) that ended with `next`.
    Verdict After(int count, double next);

private:
    double slope_;
    double lastMove_; // the move of the round before
};

} // namespace vq
