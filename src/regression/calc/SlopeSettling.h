#pragma once
// When the rounds of an iterative fit have settled: the rule of the weighted
// Deming fits on all points and of the leave-one-out refits made as fits of
// their own (SlopeSettling); and when a refit made in steps from the line on
// all points has settled (RefitSettling).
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
#include <array>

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

// A refit of the jackknife made in steps from the line on all points
// (WeightedJackknifeRefits, WeightedDeming.h) goes through positions of its
// line: the slope, the line's height at one x and, for duplicate data,
// lambda. Each step is the move of one round made from the position,
// scaled by the inverse of (I - J), J the derivative of a round at the line
// on all points; the refit's own rounds differ from those by little, so
// that each step is about as long as what the position it was made from had
// left to move, and what it leaves is about c times the step, c the ratio
// of the step to the step before it (a small fraction, 1e-6 to 1e-3 on
// ordinary data). A length is measured in each coordinate in a unit of its
// own, the larger of the refits' spread in it (the root mean square of their
// first steps) and 2^-11 of its value on all points; a step's length is the
// largest over the coordinates.
//
// What a refit leaves unmade moves the jackknife's standard error of a
// figure by at most the root of the sum of its squares over the refits (the
// SD of the pseudo-values n T - (n - 1) T(-j) moves by no more than the SD
// of their change): with every refit within kTolerance of the spread, a
// standard error moves by at most about kTolerance of itself, far inside the
// digits any figure shows; where 2^-11 of a value is the larger unit, within
// 2^-44 of the value, the rounding a round's sums leave in its line. A refit
// has settled after a step when
//  1. the step is at most kTolerance / 4 long: what the position before it
//     had left is within that, and what it leaves smaller still, unless the
//     steps shrink by less than half; or
//  2. c < 1/2 and 4 c times the step is at most kTolerance: what it leaves,
//     at most c / (1 - c) times the step, with room for c to grow from one
//     step to the next.
// Otherwise, after kMostPasses steps, the steps have not settled: the refit
// is made by rounds (SlopeSettling above).
class RefitSettling {
public:
    static constexpr int kCoordinates = 3;         // slope, height, lambda
    static constexpr int kMostPasses = 4;          // steps, one pass over the points each
    static constexpr double kTolerance = 0x1p-33;  // about 1.2e-10
    static constexpr double kValueShare = 0x1p-11; // a unit is at least this share of the value

    using Position = std::array<double, kCoordinates>;
    enum class Verdict { kGoOn, kSettled, kNotSettled };

    // The units of the coordinates: the spread of the refits in each and
    // the value on all points (a unit of 0, a coordinate the refits do not
    // move, is left out).
    static Position Units(const Position& spread, const Position& value, int coordinates);

    // The units, and the first step (from the line on all points).
    RefitSettling(const Position& units, const Position& firstStep);

    // After step `count` (1..kMostPasses).
    Verdict After(int count, const Position& step);

    // A step's length in the units.
    double Length(const Position& step) const;

private:
    Position units_;
    double lastLength_;
};

} // namespace vq
