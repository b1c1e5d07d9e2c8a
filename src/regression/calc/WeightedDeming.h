#pragma once
// Weighted Deming regression: the iteratively reweighted Deming line for
// single data with a given ratio of the error variances, and for duplicate
// data with that ratio estimated again in every round. Each point is
// projected onto the current line and weighted by 1 / z^e, z its estimated
// true concentration (truncated at the limit L when L is not 0).
//
// Widths: the measurements, the weights, lambda, the limit, the exponent,
// the slope and the intercept are single precision; the sums of the data and
// weights, the means, the differences and the cross-product sum are formed in
// single precision, the squares, the other sums of squares, the projections,
// D and the new slope in double. Arrays are 1-based (index 0 unused).
//
// Reference: Linnet, K. (1990). Estimation of the linear relationship between the measurements of two methods with
//   proportional errors. Stat. Med. 9, 1463-1473.
#include "regression/calc/Deming.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vq {

// One round of the single-data fit: projects every point onto the line of
// slope b through (meanX, meanY), writes its weight to w (resized to 1..n,
// cleared), then replaces meanX and meanY by the weighted means and writes
// the new slope and the weighted correlation coefficient. Returns false when
// a projection is 0 or below (the weights from that point on stay 0), the
// sum of the weights is 0, D < 0, lambda Sxy = 0, Sxx Syy <= 0 or a figure
// is not finite.
// A round that fails at a point's projection writes the point (1..n), the
// coordinate and its value to `failure`, when given (its round left 0).
// A round that fails otherwise writes what failed to `why`, when given
// ("the sum of the weights overflows", "the weights of the points sum to
// 0"); a point's projection is named by `failure` alone.
[[nodiscard]] bool WeightedDemingRound(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                                       float truncationLimit, float exponent, float b, float& meanX, float& meanY,
                                       double& newSlope, double& r, std::vector<float>& w,
                                       ProjectedPoint* failure = nullptr, std::string* why = nullptr);

// One round of the duplicate fit: the points are the pair means, weighted
// with the current lambda; the sums run over every replicate with its
// sample's weight; lambda is replaced by sum w (x1 - x2)^2 / sum w (y1 - y2)^2
// before the slope is formed with it. Fails also when that denominator is 0.
[[nodiscard]] bool WeightedDemingRoundDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                                const std::vector<float>& y1, const std::vector<float>& y2,
                                                float& lambda, float truncationLimit, float exponent, float b,
                                                float& meanX, float& meanY, double& newSlope, double& r,
                                                std::vector<float>& w, std::string* why = nullptr);

// The two rounds above with every operation checked as it is made (a
// figure that is not finite fails the round where it arises): slower, and
// the same figures and failures bit for bit. The rounds above compute
// without those checks and fall back on these when a figure fails.
[[nodiscard]] bool WeightedDemingRoundChecked(int n, const std::vector<float>& x, const std::vector<float>& y,
                                              float lambda, float truncationLimit, float exponent, float b,
                                              float& meanX, float& meanY, double& newSlope, double& r,
                                              std::vector<float>& w, ProjectedPoint* failure = nullptr,
                                              std::string* why = nullptr);
[[nodiscard]] bool WeightedDemingRoundDuplicateChecked(int n, const std::vector<float>& x1,
                                                       const std::vector<float>& x2, const std::vector<float>& y1,
                                                       const std::vector<float>& y2, float& lambda,
                                                       float truncationLimit, float exponent, float b, float& meanX,
                                                       float& meanY, double& newSlope, double& r,
                                                       std::vector<float>& w, std::string* why = nullptr);

// The weighted Deming line of (x(i), y(i)), i = 1..n. Starts from the
// unweighted Deming line, makes one round, then at most ten more until the
// slope settles (SlopeSettling.h: the same rule for every fit).
// On success returns true and writes slope, intercept, r and the weights of
// the last round; the flag is not touched. On failure returns false and
// sets errorFlag to 1: the start fails, a round fails (intercept unwritten),
// ten more rounds without convergence (that round's figures written), n of
// 32767 or more. A start that fails in a step it names (a sum that
// overflows or vanishes in single precision) writes that step to
// `startStep` when given. A round that fails at a point's projection
// writes that point and the round to `failure`, when given (untouched
// otherwise). Rounds that end without a line otherwise write why to
// `cause`, when given: the round and what failed in it ("round 2 of the
// weighting: the sum of the weights overflows"), or "the slope did not
// settle within 11 rounds of the weighting".
[[nodiscard]] bool FitWeightedDeming(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                                     float truncationLimit, float exponent, float& slope, float& intercept, double& r,
                                     std::vector<float>& weights, int16_t& errorFlag,
                                     OverflowStep* startStep = nullptr, ProjectedPoint* failure = nullptr,
                                     std::string* cause = nullptr);

// The same for duplicate data (replicates 1..n); lambda is an output: the
// start ratio sum (x1 - x2)^2 / sum (y1 - y2)^2, then that of every round.
// Note the order: exponent before truncation limit.
[[nodiscard]] bool FitWeightedDemingDuplicate(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                                              const std::vector<float>& y1, const std::vector<float>& y2,
                                              float& lambda, float exponent, float truncationLimit, float& slope,
                                              float& intercept, double& r, std::vector<float>& weights,
                                              int16_t& errorFlag, OverflowStep* startStep = nullptr,
                                              std::string* cause = nullptr);

// Where a fit starts: the line (null: the start failed, and the fit fails
// with it), for duplicate data the lambda it starts from, and whether the
// line lies near the fit's own (a leave-one-out refit started from the line
// on all points: SlopeSettling.h then asks more of a settled slope).
struct WeightedDemingStart {
    const DemingLine<float>* line = nullptr;
    float lambda = 0;
    bool nearby = false;
    // The fit's first round is made: `line` is where it ended (its slope
    // and weighted means; its intercept unused), `lambda` the lambda it
    // left (WeightedFirstRounds).
    bool firstRoundMade = false;
};

// The first rounds of the leave-one-out refits of n points (single data) or
// samples (duplicate data) started from one line, the line on all of them:
// the points' weights on that line are the same in every refit, so the
// round's weighted sums without point j follow in O(1) from those of all
// points (formed once, in double precision, about the weighted means; the
// sums without j by the updating formulas), and the round ends as
// WeightedDemingRound (...Duplicate) ends it on the points left, but for
// rounding. Without fails (the refit then makes its rounds from its points)
// where a weight cannot be formed on the common line, where the points lie
// on a line but for rounding, where the update would lose what is left of a
// sum, or where the round fails. The arrays
// must outlive the object; Without may be called from several threads.
class WeightedFirstRounds {
public:
    WeightedFirstRounds(int n, const std::vector<float>& x, const std::vector<float>& y, float lambda,
                        float truncationLimit, float exponent, const DemingLine<float>& line);
    WeightedFirstRounds(int n, const std::vector<float>& x1, const std::vector<float>& x2,
                        const std::vector<float>& y1, const std::vector<float>& y2, float lambda,
                        float truncationLimit, float exponent, const DemingLine<float>& line);
    ~WeightedFirstRounds();
    WeightedFirstRounds(const WeightedFirstRounds&) = delete;
    WeightedFirstRounds& operator=(const WeightedFirstRounds&) = delete;

    // The end of the first round without point j (1..n): its slope and
    // weighted means in `end`, its lambda.
    bool Without(int j, DemingLine<float>& end, float& lambda) const;

private:
    struct Moments;
    void Prepare(int n, const std::vector<float>* x1, const std::vector<float>* y1, const std::vector<float>* x2,
                 const std::vector<float>* y2, float truncationLimit, float exponent, const DemingLine<float>& line);

    int n_;
    float lambda_;
    bool duplicate_;
    std::unique_ptr<const Moments> moments_; // null when the weights on the line cannot be formed
};

// The two fits from their start, for callers that form the starts of
// several fits together: from the unweighted Deming line of the same points
// as DemingEstimate and DemingEstimateDuplicate form it (and the lambda that
// start wrote), the same results as the fits above.
[[nodiscard]] bool FitWeightedDemingFromStart(int n, const std::vector<float>& x, const std::vector<float>& y,
                                              float lambda, float truncationLimit, float exponent,
                                              const WeightedDemingStart& start, float& slope, float& intercept,
                                              double& r, std::vector<float>& weights, int16_t& errorFlag,
                                              ProjectedPoint* failure = nullptr, std::string* cause = nullptr);
[[nodiscard]] bool FitWeightedDemingDuplicateFromStart(int n, const std::vector<float>& x1,
                                                       const std::vector<float>& x2, const std::vector<float>& y1,
                                                       const std::vector<float>& y2, float& lambda, float exponent,
                                                       float truncationLimit, const WeightedDemingStart& start,
                                                       float& slope, float& intercept, double& r,
                                                       std::vector<float>& weights, int16_t& errorFlag,
                                                       std::string* cause = nullptr);

} // namespace vq
