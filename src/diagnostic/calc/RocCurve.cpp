#include "diagnostic/calc/RocCurve.h"

#include "diagnostic/calc/Classification.h"
#include "diagnostic/calc/CutoffSelection.h"
#include "stats/LibMessage.h"
#include "stats/Resampling.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

constexpr int kResamples = 100;

bool RocHoldsGroup(int n, const std::vector<float>& x)
{
    return n >= 1 && x.size() >= static_cast<std::size_t>(n) + 1;
}

std::vector<float> SortedCopy(int n, const std::vector<float>& x)
{
    std::vector<float> s(x.begin(), x.begin() + n + 1);
    if (!std::is_sorted(s.begin() + 1, s.end()))
        std::sort(s.begin() + 1, s.end());
    return s;
}

// Walks the N + 1 cut-offs of the sorted groups, counting with two pointers
// (the cut-offs never decrease), and sums the area; `curve`, when given,
// keeps the points.
float TraceCurve(int n1, const std::vector<float>& s1, int n2, const std::vector<float>& s2, RocCurve* curve)
{
    const std::vector<float> p = PoolSorted(n1, s1, n2, s2);
    const int n = n1 + n2;
    if (curve) {
        curve->n = n;
        curve->cut.assign(static_cast<std::size_t>(n) + 2, 0.0);
        curve->specificity.assign(static_cast<std::size_t>(n) + 2, 0.0f);
        curve->sensitivity.assign(static_cast<std::size_t>(n) + 2, 0.0f);
    }
    int neg1 = 0, neg2 = 0, lastNeg1 = 0, lastNeg2 = 0;
    float area = 0, lastSpecificity = 0, lastSensitivity = 0;
    std::int64_t counted = 0; // the area times 2 N1 N2
    for (int k = 1; k <= n + 1; ++k) {
        double c;
        if (k == 1)
            c = CutBelow(p[1]);
        else if (k <= n)
            c = CutBetween(p[k - 1], p[k]);
        else
            c = p[n];
        while (neg1 < n1 && static_cast<double>(s1[neg1 + 1]) <= c)
            ++neg1;
        while (neg2 < n2 && static_cast<double>(s2[neg2 + 1]) <= c)
            ++neg2;
        const float specificity = SingleShare(neg1, n1);
        const float sensitivity = SingleShare(n2 - neg2, n2);
        if (k > 1) {
            const float width = (1.0f - lastSpecificity) - (1.0f - specificity);
            const float height = (lastSensitivity + sensitivity) / 2.0f;
            const float product = width * height;
            area = area + product;
            counted += static_cast<std::int64_t>(neg1 - lastNeg1) * ((n2 - lastNeg2) + (n2 - neg2));
        }
        lastSpecificity = specificity;
        lastSensitivity = sensitivity;
        lastNeg1 = neg1;
        lastNeg2 = neg2;
        if (curve) {
            curve->cut[k] = c;
            curve->specificity[k] = specificity;
            curve->sensitivity[k] = sensitivity;
        }
    }
    if (curve) {
        curve->area = area;
        curve->exactArea =
            Reckoned::Exact(static_cast<double>(counted)) / Reckoned::Exact(2.0 * static_cast<double>(n1) * n2);
    }
    return area;
}

// Draws resamples of a group in ascending order without sorting them: a
// draw counts the place of the value drawn in the group's own ascending
// order, and the resample is the group's values in that order, each as
// often as it was drawn.
class SortedResampler {
public:
    SortedResampler(int n, const std::vector<float>& x)
        : n_(n), place_(static_cast<std::size_t>(n) + 1), sorted_(x.begin(), x.begin() + n + 1),
          drawn_(static_cast<std::size_t>(n) + 1)
    {
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            order[static_cast<std::size_t>(i)] = i + 1;
        std::stable_sort(order.begin(), order.end(), [&x](int a, int b) { return x[a] < x[b]; });
        for (int k = 1; k <= n; ++k) {
            place_[static_cast<std::size_t>(order[static_cast<std::size_t>(k - 1)])] = k;
            sorted_[static_cast<std::size_t>(k)] = x[order[static_cast<std::size_t>(k - 1)]];
        }
    }

    // n draws of RandomIndex(n) from the seeds; the resample into xs[1..n].
    void Draw(std::int32_t& s1, std::int32_t& s2, std::int32_t& s3, std::vector<float>& xs)
    {
        std::fill(drawn_.begin(), drawn_.end(), 0);
        for (int i = 1; i <= n_; ++i) {
            int index = 1;
            (void)RandomIndex(n_, s1, s2, s3, index); // n >= 1: cannot fail
            ++drawn_[static_cast<std::size_t>(place_[static_cast<std::size_t>(index)])];
        }
        xs.resize(static_cast<std::size_t>(n_) + 1);
        std::size_t at = 1;
        for (int k = 1; k <= n_; ++k)
            for (int c = drawn_[static_cast<std::size_t>(k)]; c > 0; --c)
                xs[at++] = sorted_[static_cast<std::size_t>(k)];
    }

private:
    int n_;
    std::vector<int> place_;    // by index in the group: place in ascending order
    std::vector<float> sorted_; // the group in ascending order
    std::vector<int> drawn_;    // by place: how often drawn
};

} // namespace

bool BuildRocCurve(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2, RocCurve& curve)
{
    if (!RocHoldsGroup(n1, x1) || !RocHoldsGroup(n2, x2))
        return false;
    TraceCurve(n1, SortedCopy(n1, x1), n2, SortedCopy(n2, x2), &curve);
    return true;
}

bool RocArea(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2, float& area)
{
    if (!RocHoldsGroup(n1, x1) || !RocHoldsGroup(n2, x2))
        return false;
    area = TraceCurve(n1, SortedCopy(n1, x1), n2, SortedCopy(n2, x2), nullptr);
    return true;
}

bool DrawBootstrapSample(std::int32_t& s1, std::int32_t& s2, std::int32_t& s3, int n1, const std::vector<float>& x1,
                         int n2, const std::vector<float>& x2, std::vector<float>& x1s, std::vector<float>& x2s)
{
    if (!RocHoldsGroup(n1, x1) || !RocHoldsGroup(n2, x2)) {
        LibraryMessage("Error in Bootstrap sample sub");
        return false;
    }
    x1s.resize(static_cast<std::size_t>(n1) + 1);
    x2s.resize(static_cast<std::size_t>(n2) + 1);
    int index = 0;
    for (int i = 1; i <= n1; ++i) {
        if (!RandomIndex(n1, s1, s2, s3, index)) {
            LibraryMessage("Error in Bootstrap sample sub");
            return false;
        }
        x1s[i] = x1[index];
    }
    for (int i = 1; i <= n2; ++i) {
        if (!RandomIndex(n2, s1, s2, s3, index)) {
            LibraryMessage("Error in Bootstrap sample sub");
            return false;
        }
        x2s[i] = x2[index];
    }
    return true;
}

bool BootstrapSeRocArea(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2, double& se)
{
    if (!RocHoldsGroup(n1, x1) || !RocHoldsGroup(n2, x2)) {
        LibraryMessage("Error in Bootstrap sample sub");
        LibraryMessage("Error in resampling SEarea ROC-Curve routine");
        return false;
    }
    // Each resample on one thread, its draws from where the resamples
    // before it leave the seeds; the sums in the resamples' order.
    std::vector<float> areas(kResamples + 1, 0.0f);
    ParallelResamples(kResamples, n1 + n2, [&](int from, int to, std::int32_t& s1, std::int32_t& s2, std::int32_t& s3) {
        SortedResampler first(n1, x1), second(n2, x2);
        std::vector<float> x1s, x2s;
        for (int b = from; b <= to; ++b) {
            // The draws of DrawBootstrapSample, each group's resample in
            // ascending order as it is drawn.
            first.Draw(s1, s2, s3, x1s);
            second.Draw(s1, s2, s3, x2s);
            (void)RocArea(n1, x1s, n2, x2s, areas[b]); // both groups hold their values
        }
    });
    float mean = 0;
    for (int b = 1; b <= kResamples; ++b)
        mean = mean + areas[b];
    mean = mean / kResamples;
    double squares = 0;
    for (int b = 1; b <= kResamples; ++b) {
        const double d = areas[b] - mean;
        squares += d * d;
    }
    se = std::sqrt(squares / (kResamples - 1));
    return true;
}

} // namespace vq
