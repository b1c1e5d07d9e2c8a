#pragma once
// The cut-off of a diagnostic test, by one of four rules: a value typed by
// the user, a percentile of the non-diseased group, or the candidate that
// gives the best classification of the pooled values (the largest
// specificity + sensitivity, or the most correct classifications).
//
// The groups are 1-based and sorted ascending (Classification.h). Failures
// show their messages through LibraryMessage (stats/LibMessage.h), in the
// order the user sees them, and return false.
#include <string>
#include <vector>

namespace vq {

enum class CutoffRule { kValue, kPercentile, kMaxSensitivityPlusSpecificity, kMaxCorrect };

struct CutoffOptions {
    CutoffRule rule = CutoffRule::kPercentile;
    float value = 0;       // the cut-off (kValue)
    float percentile = 90; // the percentile (kPercentile)
};

struct CutoffChoice {
    // Single precision from the typed value and the two optimum rules,
    // double precision from the percentile rule.
    double cutoff = 0;
    std::string label;
};

// The message of a percentile that gives no cut-off.
extern const char* const kPercentileTooExtreme;

// The cut-off and the label that names its rule. Failures:
// - the percentile box empty, or a rank outside 1..N1: "Specified
//   percentile as cut-off could not be computed because too extreme in
//   relation to sample size";
// - a box that holds no number: "Error in Cut-off sub";
// - an optimum rule that failed: its own message, then "Error in Cut-off sub".
[[nodiscard]] bool SelectCutoff(const CutoffOptions& options, int n1, const std::vector<float>& x1, int n2,
                                const std::vector<float>& x2, CutoffChoice& choice);

// The percentile rule: rank r = p / 100 N1 + 0.5, k = Int(r), f = r - k,
// cut-off = x1(k) + (x1(k+1) - x1(k)) f, the difference in single
// precision; at f = 0 the cut-off is x1(k) itself. False (no message) for a
// rank outside 1..N1.
[[nodiscard]] bool PercentileCutoff(double p, int n1, const std::vector<float>& x1, double& cutoff);

// The optimum rules. Candidates from the pooled values p(1..m), ascending:
// CutBelow(p(1)), CutBetween each two neighbours and p(m);
// the first candidate with the largest score wins. Score: specificity +
// sensitivity, or the share of correct classifications. False after the
// rule's message ("Error in Cut-off sub for max Spec+Sens", "Error in
// Cut-off sub for max no of classifications") when a group is empty.
[[nodiscard]] bool CutoffMaxSensitivityPlusSpecificity(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                     float& cutoff);
[[nodiscard]] bool CutoffMaxCorrect(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                    float& cutoff);

// The pooled values of two groups, ascending (1-based, m = n1 + n2).
std::vector<float> PoolSorted(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2);

} // namespace vq
