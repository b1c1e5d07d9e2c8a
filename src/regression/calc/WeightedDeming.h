#pragma once
// Weighted Deming regression: the iteratively reweighted Deming line for
// single data with a given ratio of the error variances, and for duplicate
// data with that ratio estimated again in every round. Each point is
// projected onto the current line and weighted by 1 / z^e, z its estimated
// true concentration (truncated at the limit L when L is not 0).
//
// Widths: the measurements are taken as the worksheet holds them (single
// precision); everything the fit forms from them (projections, weights,
// sums, means, lambda of duplicate data, the slope and the intercept) is
// double precision, so that the jackknife's refits, which differ from the
// fit on all points by little, keep that little to many digits. The sums
// of a round are formed in one pass about the means the round starts from,
// and again about the round's weighted means where the first keeps too few
// digits of the spread about them.
// Arrays are 1-based (index 0 unused).
//
// Reference: Linnet, K. (1990). Estimation of the linear relationship between the measurements of two methods with
//   proportional errors. Stat. Med. 9, 1463-1473.
#include "regression/calc/Deming.h"
#include "regression/calc/SlopeSettling.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vq {

struct WeightedDemingColumns;

// The points of a fit: single data (x, y) or the replicates of duplicate
// data (x1, x2, y1, y2), each 1..n, and a sample left out (0: none), whose
// weight is 0 and which no round reads. `columns`, when given, holds the
// same points as the rounds read them (formed once for a fit and its
// refits); without it a fit forms them for its rounds, and a round called
// on its own for itself.
struct WeightedDemingPoints {
    int n = 0;
    const std::vector<float>* x1 = nullptr;
    const std::vector<float>* y1 = nullptr;
    const std::vector<float>* x2 = nullptr; // duplicate data only
    const std::vector<float>* y2 = nullptr;
    int without = 0;
    const WeightedDemingColumns* columns = nullptr;
    bool Duplicate() const { return x2 != nullptr; }
    bool Hold() const;
};

// The points as the rounds read them, in double precision: x and y (the
// pair means of duplicate data) and the replicate differences, sample i at
// i - 1, padded to whole blocks of kParts (the padding weighs 0): a round
// forms the terms of kLanes points at a time, a refit's pass (where the
// processor has the instructions) of kParts.
struct WeightedDemingColumns {
    static constexpr int kLanes = 2;
    static constexpr int kParts = 4;
    int n = 0, padded = 0;
    bool duplicate = false;
    std::vector<double> x, y, dx, dy;
    explicit WeightedDemingColumns(const WeightedDemingPoints& p); // p must Hold
};

// Where a round starts and ends: the line (slope through the weighted
// means) and lambda (of duplicate data: estimated again by every round).
using WeightedDemingLine = RoundEnd;

// One round: projects every point onto `line`, weights it, and replaces
// `line` by the weighted Deming line of the weighted points (and, for
// duplicate data, lambda by sum w (x1 - x2)^2 / sum w (y1 - y2)^2 first);
// writes the weighted correlation coefficient and the weights w (1..n, 0
// for the sample left out). Returns false when a projection is 0 or below
// (the point, 1..n, its coordinate and value to `failure`, when given, its
// round left 0), or otherwise fails: the weights sum to 0, D < 0, lambda
// Sxy = 0, Sxx Syy <= 0, lambda cannot be estimated or a figure is not
// finite; what failed to `why`, when given ("the sum of the weights
// overflows"). On failure `line` is untouched.
[[nodiscard]] bool WeightedDemingRound(const WeightedDemingPoints& p, float truncationLimit, float exponent,
                                       WeightedDemingLine& line, double& r, std::vector<double>& w,
                                       ProjectedPoint* failure = nullptr, std::string* why = nullptr);

// What a fit gives: the line (slope, intercept, the weighted means of the
// last round), lambda (of duplicate data: that of the last round), the
// weighted correlation coefficient and the weights of the last round.
struct WeightedDemingFit {
    double slope = 0, intercept = 0, meanX = 0, meanY = 0, lambda = 0, r = 0;
    std::vector<double> weights;
};

// The weighted Deming line of the points, from `start` (its slope, means
// and lambda): one round, then more until the slope settles
// (SlopeSettling.h). With `firstRound`, the first round is taken as made
// from `start`, ending there (WeightedFirstRounds), and the rounds go on
// from it. On success returns true and writes `fit`; the flag is not
// touched. On failure returns false and sets errorFlag to 1: a round
// fails, the slope does not settle (that round's figures written), n of
// 32767 or more. A round that fails at a point's projection writes that
// point and the round to `failure`, when given (untouched otherwise). Rounds
// that end without a line otherwise write why to `cause`, when given: the
// round and what failed in it ("round 2 of the weighting: the sum of the
// weights overflows"), or "the slope did not settle within 31 rounds of the
// weighting".
[[nodiscard]] bool FitWeightedDemingFrom(const WeightedDemingPoints& p, float truncationLimit, float exponent,
                                         const WeightedDemingLine& start, WeightedDemingFit& fit,
                                         int16_t& errorFlag, ProjectedPoint* failure = nullptr,
                                         std::string* cause = nullptr,
                                         const WeightedDemingLine* firstRound = nullptr);

// The same from the unweighted Deming line of the same points
// (DemingEstimate on the points widened to double, which still sums Sxx in
// single precision; for duplicate data with the lambda of their replicates).
// A start that fails in a step it names (a sum that overflows) writes that
// step to `startStep` when given; a failed start fails the fit. `lambda` is
// that of single data; for duplicate data it is estimated.
[[nodiscard]] bool FitWeightedDeming(const WeightedDemingPoints& p, float lambda, float truncationLimit,
                                     float exponent, WeightedDemingFit& fit, int16_t& errorFlag,
                                     OverflowStep* startStep = nullptr, ProjectedPoint* failure = nullptr,
                                     std::string* cause = nullptr);

// The first rounds of the leave-one-out refits of n samples started from
// one line, the line on all of them: the samples' weights on that line are
// the same in every refit, so the round's weighted sums without sample j
// are those of all samples less sample j's terms, in O(1), and the round
// ends as WeightedDemingRound ends it on the samples left, but for
// rounding. Without fails (the refit then makes its rounds from its
// samples) where a weight cannot be formed on the common line, where taking
// sample j's terms away would lose what is left of a sum to its rounding,
// or where the round fails. The arrays (and the columns, when given) must
// outlive the object; Without may be called from several threads.
class WeightedFirstRounds {
public:
    WeightedFirstRounds(const WeightedDemingPoints& all, float truncationLimit, float exponent,
                        const WeightedDemingLine& line);
    ~WeightedFirstRounds();
    WeightedFirstRounds(const WeightedFirstRounds&) = delete;
    WeightedFirstRounds& operator=(const WeightedFirstRounds&) = delete;

    // Where the first round without sample j (1..n) ends.
    bool Without(int j, WeightedDemingLine& end) const;

private:
    struct Whole;
    std::unique_ptr<const Whole> whole_; // null when the round on all samples cannot be made
};

// The leave-one-out refits of n samples made in steps from the line on all
// of them: each from its first round (WeightedFirstRounds), then one pass
// over its samples a step, each step the move of the round scaled by the
// inverse of (I - J), J the derivative of a round at the line on all
// samples (formed once, from rounds about that line), so that the steps
// close in on the refit's line far faster than its rounds do; a step on
// ordinary data leaves some 1e-6 of what the one before it left. The steps
// settle by RefitSettling (SlopeSettling.h): what they leave can move the
// jackknife's standard errors by no more than about 1e-10 of themselves.
// Without fails where the refit cannot be made so (its first round cannot
// be taken from the sums of all samples, a round fails, the steps do not
// settle within RefitSettling::kMostPasses): the caller then makes it by
// rounds. The arrays (and the columns, when given) must outlive the object;
// Without may be called from several threads.
class WeightedJackknifeRefits {
public:
    WeightedJackknifeRefits(const WeightedDemingPoints& all, float truncationLimit, float exponent,
                            const WeightedDemingLine& line);
    ~WeightedJackknifeRefits();
    WeightedJackknifeRefits(const WeightedJackknifeRefits&) = delete;
    WeightedJackknifeRefits& operator=(const WeightedJackknifeRefits&) = delete;

    // The refits' first rounds.
    const WeightedFirstRounds& FirstRounds() const { return firsts_; }

    // The line without sample j (1..n), its intercept and slope, and the
    // steps it took to `steps`, when given.
    bool Without(int j, double& intercept, double& slope, int* steps = nullptr) const;

private:
    struct Steps;
    WeightedFirstRounds firsts_;
    std::unique_ptr<const Steps> steps_; // null where J or the refits' spread cannot be formed
};

// Whether a refit's passes take four points a vector where the processor
// has AVX2 (on unless set off); their sums are formed in the same parts
// either way, so every figure is the same bit for bit. Returns the setting
// before. The tests compare the two.
bool UseWideRefitPasses(bool use);

} // namespace vq
