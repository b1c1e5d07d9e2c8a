#include "diagnostic/calc/CutoffSelection.h"

#include "diagnostic/calc/Classification.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/LibMessage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <iterator>

namespace vq {

const char* const kPercentileTooExtreme =
    "Specified percentile as cut-off could not be computed because too extreme in relation to sample size";

namespace {

bool HoldsGroup(int n, const std::vector<float>& x)
{
    return n >= 1 && x.size() >= static_cast<std::size_t>(n) + 1;
}

// Score of a candidate from the negatives among the non-diseased (neg1) and
// the negatives among the diseased (neg2).
using Score = std::function<float(int neg1, int neg2)>;

bool BestCandidate(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2, const Score& score,
                   const char* message, float& cutoff)
{
    if (!HoldsGroup(n1, x1) || !HoldsGroup(n2, x2)) {
        LibraryMessage(message);
        return false;
    }
    const std::vector<float> p = PoolSorted(n1, x1, n2, x2);
    const int m = n1 + n2;
    // Candidate 1 lies below every value; its counts use the double cut.
    const double below = CutBelow(p[1]);
    float best = static_cast<float>(below);
    float maximum = score(CountAtOrBelow(x1, n1, below), CountAtOrBelow(x2, n2, below));
    for (int j = 2; j <= m + 1; ++j) {
        const float c = j <= m ? CutBetween(p[j - 1], p[j]) : p[m];
        const float s = score(CountAtOrBelow(x1, n1, c), CountAtOrBelow(x2, n2, c));
        if (s > maximum) {
            maximum = s;
            best = c;
        }
    }
    cutoff = best;
    return true;
}

} // namespace

std::vector<float> PoolSorted(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2)
{
    std::vector<float> p(static_cast<std::size_t>(n1) + n2 + 1, 0.0f);
    std::copy(x1.begin() + 1, x1.begin() + 1 + n1, p.begin() + 1);
    std::copy(x2.begin() + 1, x2.begin() + 1 + n2, p.begin() + 1 + n1);
    const auto a = p.begin() + 1, mid = a + n1, e = p.end();
    if (std::is_sorted(a, mid) && std::is_sorted(mid, e))
        std::inplace_merge(a, mid, e);
    else
        std::sort(a, e);
    return p;
}

bool PercentileCutoff(double p, int n1, const std::vector<float>& x1, double& cutoff)
{
    if (!HoldsGroup(n1, x1))
        return false;
    const double r = p / 100 * n1 + 0.5;
    if (!(r >= 1) || r > n1)
        return false;
    const int k = static_cast<int>(std::floor(r));
    const double f = r - k;
    if (f == 0) {
        cutoff = x1[k];
        return true;
    }
    const float d = x1[k + 1] - x1[k];
    cutoff = x1[k] + static_cast<double>(d) * f;
    return true;
}

bool CutoffMaxSensitivityPlusSpecificity(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2, float& cutoff)
{
    const Score score = [n1, n2](int neg1, int neg2) { return SingleShare(neg1, n1) + SingleShare(n2 - neg2, n2); };
    return BestCandidate(n1, x1, n2, x2, score, "Error in Cut-off sub for max Spec+Sens", cutoff);
}

bool CutoffMaxCorrect(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2, float& cutoff)
{
    const Score score = [n1, n2](int neg1, int neg2) { return SingleShare(neg1 + (n2 - neg2), n1 + n2); };
    return BestCandidate(n1, x1, n2, x2, score, "Error in Cut-off sub for max no of classifications", cutoff);
}

bool SelectCutoff(const CutoffOptions& options, int n1, const std::vector<float>& x1, int n2,
                  const std::vector<float>& x2, CutoffChoice& choice)
{
    const char* const failed = "Error in Cut-off sub";
    try {
        switch (options.rule) {
        case CutoffRule::kValue:
            choice.cutoff = options.value;
            choice.label = "(User-selected cut-off)";
            return true;
        case CutoffRule::kPercentile: {
            const float p = options.percentile;
            double cutoff = 0;
            if (!PercentileCutoff(p, n1, x1, cutoff)) {
                LibraryMessage(kPercentileTooExtreme);
                return false;
            }
            choice.cutoff = cutoff;
            choice.label = "(User-specified percentile as cut-off)";
            return true;
        }
        case CutoffRule::kMaxSensitivityPlusSpecificity:
        case CutoffRule::kMaxCorrect: {
            const bool sensitivityPlusSpecificity = options.rule == CutoffRule::kMaxSensitivityPlusSpecificity;
            float cutoff = 0;
            const bool found = sensitivityPlusSpecificity ? CutoffMaxSensitivityPlusSpecificity(n1, x1, n2, x2, cutoff)
                                        : CutoffMaxCorrect(n1, x1, n2, x2, cutoff);
            if (!found) {
                LibraryMessage(failed);
                return false;
            }
            choice.cutoff = cutoff;
            choice.label = sensitivityPlusSpecificity ? "(Cut-off corresponding to max Spec+Sens)"
                                    : "(Cut-off corr. to max no classifications)";
            return true;
        }
        }
    } catch (const VbError&) {
        // A box that holds no number.
    }
    LibraryMessage(failed);
    return false;
}

} // namespace vq
