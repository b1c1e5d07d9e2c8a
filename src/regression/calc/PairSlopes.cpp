#include "regression/calc/PairSlopes.h"

#include "platform/basic/Sanitizers.h"
#include "stats/Checkpoint.h"
#include "stats/ParallelBlocks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace vq {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Questions one round may leave to windows; the rest wait for the next round.
constexpr size_t kNeedsPerRound = 16;
// Approximate counts one search for a value may make; it ends sooner when
// so many steps in a row narrowed the values but not the counts (a value
// that many slopes share lies between: a pass counts it as one block).
constexpr int kSearchSteps = 24;
constexpr int kStuckSteps = 4;

constexpr int kBlock = 256; // slopes computed at a time (a multiple of 4)

// Where the progress of the pass that follows `passes` passes begins, of
// kSlopeListProgress, and what each of its `runs` runs of rows adds (the
// shares of the passes: PairSlopes.h). The progress never steps back however
// many passes the estimation makes.
long long PassProgressLeft(int passes)
{
    return passes == 0 ? kSlopeListProgress : (kSlopeListProgress >> 2) >> std::min(passes - 1, 37);
}
long long PassProgressStart(int passes) { return kSlopeListProgress - PassProgressLeft(passes); }
long long PassProgressStep(int passes, int runs)
{
    return (PassProgressLeft(passes) - PassProgressLeft(passes + 1)) / std::max(runs, 1);
}

// A pass takes the rows in at most kMostRuns runs, and counts for at most
// kMostWindows windows.
constexpr int64_t kMostRuns = 64;
constexpr size_t kMostWindows = 64;

struct WindowBounds {
    double lo, hi;
};

// The scans in an AVX2 version beside the default one, picked when the
// program loads. The pick runs before ThreadSanitizer has started, and
// fails under it: there, the default version alone.
#ifdef VQ_THREAD_SANITIZER
#define VORQEL_AVX2_CLONES
#else
#define VORQEL_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif

typedef double Double4 __attribute__((vector_size(32)));
typedef int64_t Int4 __attribute__((vector_size(32)));

// The slopes of point (xi, yi) with the points xs[0..m), written to out
// (rounded up to a multiple of 4 with NaN: the point arrays are padded with
// NaN, and NaN is never below, in or above a window). Adds to below[w] the
// slopes under bounds[w].lo, updates the extremes, and returns a bit for
// each window that holds a slope of the block. The slope of each pair is
// computed by one subtraction of x, one of y and one division, exactly as
// one at a time.
VORQEL_AVX2_CLONES
uint64_t ScanSlopes(double xi, double yi, const double* xs, const double* ys, int m, double* out,
                    const WindowBounds* bounds, int windows, int64_t* below, double& mn, double& mx)
{
    const int m4 = (m + 3) & ~3;
    const Double4 vx = {xi, xi, xi, xi}, vy = {yi, yi, yi, yi};
    Double4 vmn = {mn, mn, mn, mn}, vmx = {mx, mx, mx, mx};
    for (int k = 0; k < m4; k += 4) {
        Double4 px, py;
        std::memcpy(&px, xs + k, sizeof px);
        std::memcpy(&py, ys + k, sizeof py);
        const Double4 s = (vy - py) / (vx - px);
        std::memcpy(out + k, &s, sizeof s);
        vmn = s < vmn ? s : vmn;
        vmx = s > vmx ? s : vmx;
    }
    for (int l = 0; l < 4; ++l) {
        mn = vmn[l] < mn ? vmn[l] : mn;
        mx = vmx[l] > mx ? vmx[l] : mx;
    }
    uint64_t hits = 0;
    for (int w = 0; w < windows; ++w) {
        const double lo = bounds[w].lo, hi = bounds[w].hi;
        const Double4 vlo = {lo, lo, lo, lo}, vhi = {hi, hi, hi, hi};
        Int4 count = {0, 0, 0, 0}, in = {0, 0, 0, 0};
        for (int k = 0; k < m4; k += 4) {
            Double4 s;
            std::memcpy(&s, out + k, sizeof s);
            const Int4 under = s < vlo;
            count -= under;
            in |= ~under & (s <= vhi);
        }
        below[w] += count[0] + count[1] + count[2] + count[3];
        if (in[0] | in[1] | in[2] | in[3])
            hits |= uint64_t{1} << w;
    }
    return hits;
}

// The slopes out[0..m4) of a block that reaches the window [lo, hi]: adds
// those equal to lo, equal to hi (when hi differs from lo) and strictly
// between, lowers `least` and raises `most` to the extremes of those
// between, and returns whether any lies strictly between.
VORQEL_AVX2_CLONES
bool CountInWindow(const double* out, int m4, double lo, double hi, int64_t& atLo, int64_t& atHi, int64_t& inside,
                   double& least, double& most)
{
    const Double4 vlo = {lo, lo, lo, lo}, vhi = {hi, hi, hi, hi};
    const Double4 up = {kInf, kInf, kInf, kInf}, down = {-kInf, -kInf, -kInf, -kInf};
    Int4 eqLo = {0, 0, 0, 0}, eqHi = {0, 0, 0, 0}, in = {0, 0, 0, 0};
    Double4 vleast = up, vmost = down;
    for (int k = 0; k < m4; k += 4) {
        Double4 s;
        std::memcpy(&s, out + k, sizeof s);
        const Int4 isLo = s == vlo;
        eqLo -= isLo;
        eqHi -= (s == vhi) & ~isLo;
        const Int4 between = (s > vlo) & (s < vhi);
        in -= between;
        const Double4 low = between ? s : up, high = between ? s : down;
        vleast = low < vleast ? low : vleast;
        vmost = high > vmost ? high : vmost;
    }
    atLo += eqLo[0] + eqLo[1] + eqLo[2] + eqLo[3];
    atHi += eqHi[0] + eqHi[1] + eqHi[2] + eqHi[3];
    for (int l = 0; l < 4; ++l) {
        least = vleast[l] < least ? vleast[l] : least;
        most = vmost[l] > most ? vmost[l] : most;
    }
    const int64_t between = in[0] + in[1] + in[2] + in[3];
    inside += between;
    return between > 0;
}

// The points in x order as a pass reads them.
struct PointRows {
    const double* x;       // x(0..n), then 4 NaN
    const double* y;       // likewise
    const int* groupEnd;   // first point of a larger x than point k's
    int n;
};

// Where a pass keeps the slopes strictly inside one window: `cap` slopes
// at most in `room`, each block of a run writing those it found where its
// claim on the room begins (a window with more keeps none); or, with
// `whole`, every slope, each run writing from the position of its first
// pair on.
struct WindowKeep {
    int64_t cap = 0;
    std::atomic<int64_t> reserved{0};
    double* room = nullptr;
    double* whole = nullptr;
};

// What a pass finds in one run of rows.
struct RunCounts {
    std::vector<int64_t> below, atLo, atHi, inside; // by window
    std::vector<double> least, most;                 // by window: extremes of the slopes inside
    double mn = kInf, mx = -kInf;
};

// The first row of each run, then n: about eight runs a thread at the
// largest lists, none of fewer than `least` pairs; the runs do not depend on
// the number of threads.
std::vector<int> RowRuns(const PointRows& rows, int64_t least)
{
    const int n = rows.n;
    const int64_t pairs = int64_t{n} * (n - 1) / 2;
    const int64_t target = std::max<int64_t>({int64_t{1}, least, pairs / kMostRuns});
    std::vector<int> runs{0};
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += n - rows.groupEnd[i];
        if (sum >= target && i + 1 < n) {
            runs.push_back(i + 1);
            sum = 0;
        }
    }
    runs.push_back(n);
    return runs;
}

// The pairs of rows first .. last - 1 with the points after their x.
int64_t PairsOf(const PointRows& rows, int first, int last)
{
    int64_t count = 0;
    for (int i = first; i < last; ++i)
        count += rows.n - rows.groupEnd[i];
    return count;
}

// Counts the slopes of rows first .. last - 1 with the points after their
// x, and keeps those inside the windows that have room.
void CountRun(const PointRows& rows, int first, int last, const std::vector<WindowBounds>& bounds,
              std::vector<WindowKeep>& keeps, int64_t wholeFrom, RunCounts& run)
{
    // Counted here, and written to `run` at the end: the runs of other
    // threads lie close by.
    const size_t windows = bounds.size();
    int64_t below[kMostWindows] = {}, atLo[kMostWindows] = {}, atHi[kMostWindows] = {}, inside[kMostWindows] = {};
    double least[kMostWindows], most[kMostWindows];
    std::fill(least, least + kMostWindows, kInf);
    std::fill(most, most + kMostWindows, -kInf);
    double mn = kInf, mx = -kInf;
    alignas(32) double slopes[kBlock];
    double picked[kBlock];
    for (int i = first; i < last; ++i) {
        for (int j0 = rows.groupEnd[i]; j0 < rows.n; j0 += kBlock) {
            const int m = std::min(kBlock, rows.n - j0);
            const uint64_t hits = ScanSlopes(rows.x[i], rows.y[i], rows.x + j0, rows.y + j0, m, slopes, bounds.data(),
                                             static_cast<int>(windows), below, mn, mx);
            if (hits == 0)
                continue;
            const int m4 = (m + 3) & ~3;
            for (size_t wi = 0; wi < windows; ++wi) {
                if (!(hits >> wi & 1))
                    continue;
                const int64_t before = inside[wi];
                if (!CountInWindow(slopes, m4, bounds[wi].lo, bounds[wi].hi, atLo[wi], atHi[wi], inside[wi], least[wi],
                                   most[wi]))
                    continue;
                const double lo = bounds[wi].lo, hi = bounds[wi].hi;
                WindowKeep& keep = keeps[wi];
                if (keep.whole != nullptr) {
                    double* out = keep.whole + wholeFrom + before;
                    for (int k = 0; k < m; ++k)
                        if (slopes[k] > lo && slopes[k] < hi)
                            *out++ = slopes[k];
                    continue;
                }
                const int64_t count = inside[wi] - before;
                if (keep.reserved.load(std::memory_order_relaxed) > keep.cap)
                    continue;
                const int64_t at = keep.reserved.fetch_add(count, std::memory_order_relaxed);
                if (at + count > keep.cap)
                    continue;
                // Each slope written, the position moved on past those inside.
                size_t k = 0;
                for (int c = 0; c < m; ++c) {
                    const double slope = slopes[c];
                    picked[k] = slope;
                    k += static_cast<size_t>((slope > lo) & (slope < hi));
                }
                std::memcpy(keep.room + at, picked, static_cast<size_t>(count) * sizeof(double));
            }
        }
    }
    run.below.assign(below, below + windows);
    run.atLo.assign(atLo, atLo + windows);
    run.atHi.assign(atHi, atHi + windows);
    run.inside.assign(inside, inside + windows);
    run.least.assign(least, least + windows);
    run.most.assign(most, most + windows);
    run.mn = mn;
    run.mx = mx;
}

// Pairs within the bound of their keys one count by key order may settle
// by their slopes, and the pairs it may look at to find them.
constexpr size_t kMostNearPairs = size_t{1} << 19;
constexpr size_t kMostNearLooks = size_t{1} << 21;

// Doubles mapped to unsigned integers in the same order (for bisection over
// all doubles between two values).
uint64_t OrderKey(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    constexpr uint64_t sign = uint64_t{1} << 63;
    return (u & sign) ? ~u : (u | sign);
}

double FromOrderKey(uint64_t key)
{
    constexpr uint64_t sign = uint64_t{1} << 63;
    const uint64_t u = (key & sign) ? (key & ~sign) : ~key;
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

} // namespace

PairSlopes::PairSlopes(int n, const std::vector<double>& x, const std::vector<double>& y, PairSlopesTuning tuning)
    : tuning_(tuning), n_(std::max(n, 0))
{
    std::vector<int> order(static_cast<size_t>(n_));
    std::iota(order.begin(), order.end(), 1);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (x[a] != x[b])
            return x[a] < x[b];
        if (y[a] != y[b])
            return y[a] < y[b];
        return a < b;
    });
    xs_.resize(order.size());
    ys_.resize(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        xs_[k] = x[order[k]];
        ys_[k] = y[order[k]];
    }
    paddedX_ = xs_;
    paddedY_ = ys_;
    paddedX_.resize(xs_.size() + 4, std::numeric_limits<double>::quiet_NaN());
    paddedY_.resize(ys_.size() + 4, std::numeric_limits<double>::quiet_NaN());
    groupEnd_.assign(order.size(), n_);
    int64_t sameX = 0;
    bool haveApprox = false;
    double prevMinY = 0, prevMaxY = 0, prevX = 0;
    for (int g = 0; g < n_;) {
        int e = g + 1;
        while (e < n_ && xs_[e] == xs_[g])
            ++e;
        for (int k = g; k < e; ++k)
            groupEnd_[k] = e;
        // Pairs of equal x, taken in input order.
        for (int p = g; p < e; ++p)
            for (int q = p + 1; q < e; ++q) {
                const int first = std::min(order[p], order[q]);
                const int second = std::max(order[p], order[q]);
                if (y[first] < y[second])
                    ++low_;
                else if (y[first] > y[second])
                    ++high_;
                else
                    ++identical_;
            }
        sameX += int64_t{e - g} * (e - g - 1) / 2;
        // The extreme slopes join neighbouring x values (a first guess; the
        // first pass gives them exactly).
        const double minY = ys_[g], maxY = ys_[e - 1];
        if (g > 0) {
            const double dx = xs_[g] - prevX;
            const double lo = (minY - prevMaxY) / dx, hi = (maxY - prevMinY) / dx;
            approxMin_ = haveApprox ? std::min(approxMin_, lo) : lo;
            approxMax_ = haveApprox ? std::max(approxMax_, hi) : hi;
            haveApprox = true;
        }
        prevMinY = minY, prevMaxY = maxY, prevX = xs_[g];
        g = e;
    }
    regular_ = int64_t{n_} * (n_ - 1) / 2 - sameX;
    for (int k = 0; k < n_; ++k) {
        const double ax = std::fabs(xs_[static_cast<size_t>(k)]), ay = std::fabs(ys_[static_cast<size_t>(k)]);
        largestX_ = std::max(largestX_, ax);
        largestY_ = std::max(largestY_, ay);
        if (ax > 0)
            smallestX_ = smallestX_ > 0 ? std::min(smallestX_, ax) : ax;
        if (ay > 0)
            smallestY_ = smallestY_ > 0 ? std::min(smallestY_, ay) : ay;
    }
    if (n_ > 0) {
        const auto [ymin, ymax] = std::minmax_element(ys_.begin(), ys_.end());
        overflow_ = !std::isfinite(xs_.back() - xs_.front()) || !std::isfinite(*ymax - *ymin) ||
                    !std::isfinite(approxMin_) || !std::isfinite(approxMax_);
    }
    if (regular_ == 0 || overflow_)
        return;
    if (regular_ <= tuning_.wholeListUpTo) {
        KeepWholeList();
        return;
    }
    // A sample of the slopes of pairs with different x (a fixed sequence of
    // pseudo-random pairs), for first guesses of where a rank lies.
    uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state](int bound) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(bound));
    };
    const int64_t want = std::min<int64_t>(regular_, 16384);
    for (int64_t tries = 0; static_cast<int64_t>(sample_.size()) < want && tries < 64 * want; ++tries) {
        const int i = next(n_), j = next(n_);
        if (xs_[i] != xs_[j])
            sample_.push_back((ys_[i] - ys_[j]) / (xs_[i] - xs_[j]));
    }
    std::sort(sample_.begin(), sample_.end());
}

int64_t PairSlopes::Size() const { return low_ + regular_ + high_; }

double PairSlopes::Smin() const
{
    if (!passed_)
        missed_ = true;
    return passed_ ? smin_ : approxMin_;
}

double PairSlopes::Smax() const
{
    if (!passed_)
        missed_ = true;
    return passed_ ? smax_ : approxMax_;
}

double PairSlopes::At(int64_t rank) const
{
    if (rank <= low_)
        return Smin() - 1;
    if (rank > low_ + regular_)
        return Smax() + 1;
    return RegularAt(rank - low_);
}

int64_t PairSlopes::CountBelow(double t) const
{
    int64_t count = RegularBelow(t);
    if (low_ > 0 && Smin() - 1 < t)
        count += low_;
    if (high_ > 0 && Smax() + 1 < t)
        count += high_;
    return count;
}

int64_t PairSlopes::CountEqual(double t) const
{
    int64_t count = RegularEqual(t);
    if (low_ > 0 && Smin() - 1 == t)
        count += low_;
    if (high_ > 0 && Smax() + 1 == t)
        count += high_;
    return count;
}

void PairSlopes::Note(const Need& need) const
{
    // An estimation that goes round a cycle asks the same questions again:
    // each is noted once.
    for (const Need& noted : needs_)
        if (noted.rank == need.rank && noted.r == need.r && (need.rank || noted.t == need.t))
            return;
    if (needs_.size() < kNeedsPerRound)
        needs_.push_back(need);
}

double PairSlopes::RegularAt(int64_t r) const
{
    double v = 0;
    if (ExactAt(r, v))
        return v;
    missed_ = true;
    Note({true, r, 0});
    return ValueNearCount(static_cast<double>(r) - 0.5, static_cast<double>(tuning_.margin), false);
}

int64_t PairSlopes::RegularBelow(double t) const
{
    int64_t c = 0;
    if (ExactBelow(t, c))
        return c;
    missed_ = true;
    Note({false, 0, t});
    return SettledCounts(t).below;
}

int64_t PairSlopes::RegularEqual(double t) const
{
    int64_t c = 0;
    if (ExactEqual(t, c))
        return c;
    missed_ = true;
    Note({false, 0, t});
    // Tied data share a slope among many pairs: counted half, they move the
    // shift by half their number.
    const ApproxCount counts = SettledCounts(t);
    return counts.upTo - counts.below;
}

bool PairSlopes::ExactBelow(double t, int64_t& out) const
{
    if (!passed_)
        return false;
    if (t <= smin_) {
        out = 0;
        return true;
    }
    if (t > smax_) {
        out = regular_;
        return true;
    }
    for (const Window& w : windows_) {
        if (t == w.lo) {
            out = w.below;
            return true;
        }
        if (t == w.hi) {
            out = w.below + w.atLo + w.inside;
            return true;
        }
        if (w.complete && w.lo < t && t < w.hi) {
            out = w.below + w.atLo + (std::lower_bound(w.values.begin(), w.values.end(), t) - w.values.begin());
            return true;
        }
    }
    return false;
}

bool PairSlopes::ExactEqual(double t, int64_t& out) const
{
    if (!passed_)
        return false;
    if (t < smin_ || t > smax_) {
        out = 0;
        return true;
    }
    for (const Window& w : windows_) {
        if (t == w.lo) {
            out = w.atLo;
            return true;
        }
        if (t == w.hi) {
            out = w.atHi;
            return true;
        }
        if (w.complete && w.lo < t && t < w.hi) {
            const auto range = std::equal_range(w.values.begin(), w.values.end(), t);
            out = range.second - range.first;
            return true;
        }
    }
    return false;
}

bool PairSlopes::ExactAt(int64_t r, double& out) const
{
    if (!passed_)
        return false;
    if (r == 1 || r == regular_) {
        out = r == 1 ? smin_ : smax_;
        return true;
    }
    for (const Window& w : windows_) {
        if (r <= w.below)
            continue;
        int64_t k = r - w.below;
        if (k <= w.atLo) {
            out = w.lo;
            return true;
        }
        k -= w.atLo;
        if (k <= w.inside) {
            if (!w.complete)
                continue;
            out = w.values[static_cast<size_t>(k - 1)];
            return true;
        }
        k -= w.inside;
        if (k <= w.atHi) {
            out = w.hi;
            return true;
        }
    }
    return false;
}

int64_t PairSlopes::ApproxBelow(double t) const { return ApproxCounts(t).below; }

int64_t PairSlopes::ApproxUpTo(double t) const { return ApproxCounts(t).upTo; }

PairSlopes::ApproxCount PairSlopes::ApproxCounts(double t) const
{
    const auto cached = approxCache_.find(t);
    if (cached != approxCache_.end())
        return cached->second;
    const int64_t inversions = SortByKey(t);
    const std::vector<KeyedPoint>& a = sorted_;
    const size_t n = a.size();
    // Pairs of equal keys are the slopes equal to t (identical points aside,
    // whose keys are equal too): a slope that many pairs share is one jump
    // of the count, from the slopes below t to those up to it.
    int64_t equal = 0;
    for (size_t k = 0; k < n;) {
        size_t e = k + 1;
        while (e < n && a[e].key == a[k].key)
            ++e;
        equal += static_cast<int64_t>(e - k) * static_cast<int64_t>(e - k - 1) / 2;
        k = e;
    }
    const ApproxCount counts{inversions, std::min(regular_, inversions + std::max<int64_t>(0, equal - identical_))};
    approxCache_.emplace(t, counts);
    return counts;
}

int64_t PairSlopes::SortByKey(double t) const
{
    // In x order (and y order within equal x, so that pairs of equal x never
    // count), slope(i, j) < t exactly when key(j) < key(i): count the
    // inversions of the keys. The points are put in the order of their keys
    // (equal keys by index), and that order is kept: from the order at a
    // value near t, few pairs change places, and an insertion sort that
    // counts them is quicker than a merge sort of all.
    const size_t n = xs_.size();
    keys_.resize(n);
    for (size_t k = 0; k < n; ++k)
        keys_[k] = ys_[k] - t * xs_[k];
    std::vector<KeyedPoint>& a = sorted_;
    a.resize(n);
    int64_t inversions = 0;
    bool counted = false;
    double nearestAt = 0;
    const auto nearest = [&]() -> KeyOrder* {
        const auto above = keyOrders_.lower_bound(t);
        KeyOrder* best = nullptr;
        if (above != keyOrders_.end())
            best = &above->second, nearestAt = above->first;
        if (above != keyOrders_.begin()) {
            const auto below = std::prev(above);
            if (!best || t - below->first < above->first - t)
                best = &below->second, nearestAt = below->first;
        }
        if (best != nullptr)
            best->used = ++orderUses_;
        return best;
    }();
    const int64_t most = 8 * static_cast<int64_t>(n);
    // The slopes between that value and t each take a move: where values
    // counted between them (whose orders gave way) show more of them than
    // an insertion sort may make, or the sample of slopes puts more there,
    // the keys are merge-sorted at once.
    const auto changesAtLeast = [&]() -> int64_t {
        const auto from = approxCache_.find(nearestAt);
        if (from == approxCache_.end())
            return 0;
        const auto above = approxCache_.upper_bound(t);
        if (nearestAt < t) {
            const auto under = std::prev(approxCache_.lower_bound(t));
            return under->first > nearestAt ? under->second.below - from->second.upTo : 0;
        }
        return above != approxCache_.end() && above->first < nearestAt ? from->second.below - above->second.upTo : 0;
    };
    const auto sampledChanges = [&]() -> double {
        const auto from = std::upper_bound(sample_.begin(), sample_.end(), std::min(nearestAt, t));
        const auto to = std::lower_bound(sample_.begin(), sample_.end(), std::max(nearestAt, t));
        return to > from ? static_cast<double>(to - from) / static_cast<double>(sample_.size()) *
                               static_cast<double>(regular_)
                         : 0;
    };
    if (nearest != nullptr && changesAtLeast() <= most && sampledChanges() <= static_cast<double>(most)) {
        // Each exchange of neighbours puts right a pair the order at the
        // other value had the other way round: a pair in x order that
        // changes places is a slope between the two values.
        for (size_t k = 0; k < n; ++k) {
            const int at = nearest->order[k];
            a[k] = {keys_[static_cast<size_t>(at)], at};
        }
        int64_t gained = 0, lost = 0, moves = 0;
        counted = true;
        for (size_t k = 1; k < n && counted; ++k) {
            const KeyedPoint v = a[k];
            size_t q = k;
            while (q > 0 && (v.key < a[q - 1].key || (v.key == a[q - 1].key && v.index < a[q - 1].index))) {
                if (a[q - 1].index < v.index)
                    ++gained;
                else
                    ++lost;
                a[q] = a[q - 1];
                --q;
            }
            a[q] = v;
            moves += static_cast<int64_t>(k - q);
            counted = moves <= most;
        }
        inversions = nearest->inversions + gained - lost;
    }
    if (!counted) {
        // A merge sort of the keys in x order: stable, so equal keys keep
        // the order of their indices.
        for (size_t k = 0; k < n; ++k)
            a[k] = {keys_[k], static_cast<int>(k)};
        std::vector<KeyedPoint>& spare = sortedSpare_;
        spare.resize(n);
        KeyedPoint* from = a.data();
        KeyedPoint* to = spare.data();
        inversions = 0;
        for (size_t width = 1; width < n; width *= 2) {
            for (size_t lo = 0; lo < n; lo += 2 * width) {
                const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                size_t i = lo, j = mid, k = lo;
                // Without branches: which side goes next is as good as random.
                while (i < mid && j < hi) {
                    const size_t right = static_cast<size_t>(from[j].key < from[i].key);
                    const size_t mask = size_t{0} - right;
                    to[k++] = from[i + ((j - i) & mask)];
                    inversions += static_cast<int64_t>((mid - i) & mask);
                    j += right;
                    i += 1 - right;
                }
                while (i < mid)
                    to[k++] = from[i++];
                while (j < hi)
                    to[k++] = from[j++];
            }
            std::swap(from, to);
        }
        if (from != a.data())
            std::copy(from, from + n, a.begin());
    }
    // Once as many orders are kept as may be, this one takes the room of
    // one of the two kept values fewest slopes part (the one used less
    // lately): a search's steps crowd near its answer, and the orders
    // spread over the list serve the next searches' first counts.
    std::vector<int> order;
    if (keyOrders_.size() >= std::max<size_t>(tuning_.keptKeyOrders, 1)) {
        auto leaving = keyOrders_.begin();
        int64_t least = std::numeric_limits<int64_t>::max();
        for (auto p = keyOrders_.begin(), q = std::next(p); q != keyOrders_.end(); ++p, ++q) {
            const int64_t apart = approxCache_.at(q->first).below - approxCache_.at(p->first).upTo;
            if (apart < least) {
                least = apart;
                leaving = p->second.used < q->second.used ? p : q;
            }
        }
        order = std::move(leaving->second.order);
        keyOrders_.erase(leaving);
    }
    order.resize(n);
    for (size_t k = 0; k < n; ++k)
        order[k] = a[k].index;
    KeyOrder& kept = keyOrders_[t];
    kept.order = std::move(order);
    kept.inversions = inversions;
    kept.used = ++orderUses_;
    return inversions;
}

PairSlopes::ApproxCount PairSlopes::SettledCounts(double t) const
{
    const auto cached = settledCache_.find(t);
    if (cached != settledCache_.end())
        return cached->second;
    const ApproxCount rough = ApproxCounts(t);
    // A key is y - t x rounded twice, a slope one division of differences
    // each rounded once: when the keys of a pair differ by more than the
    // bound of those roundings, the slope lies on the keys' side of t. The
    // pairs within the bound (ties of the data among them, often many) are
    // counted by their slopes, where they are not too many to compute.
    const size_t n = xs_.size();
    const double bound = 8 * std::numeric_limits<double>::epsilon() * (largestY_ + std::fabs(t) * largestX_);
    const std::vector<int> order = OrderedByKey(t);
    int64_t near = 0;
    for (size_t k = 0, e = 0; k < n; ++k) {
        e = std::max(e, k + 1);
        while (e < n && keys_[static_cast<size_t>(order[e])] - keys_[static_cast<size_t>(order[k])] <= bound)
            ++e;
        near += static_cast<int64_t>(e - k - 1);
    }
    ApproxCount counts = rough;
    if (near <= static_cast<int64_t>(64 * n)) {
        int64_t below = rough.below, equal = 0;
        for (size_t k = 0, e = 0; k < n; ++k) {
            e = std::max(e, k + 1);
            while (e < n && keys_[static_cast<size_t>(order[e])] - keys_[static_cast<size_t>(order[k])] <= bound)
                ++e;
            for (size_t l = k + 1; l < e; ++l) {
                // In x order, as a pass computes the slope; pairs of equal
                // x are no inversion and no slope of this list.
                const size_t i = static_cast<size_t>(std::min(order[k], order[l]));
                const size_t j = static_cast<size_t>(std::max(order[k], order[l]));
                if (xs_[i] == xs_[j])
                    continue;
                const double slope = (ys_[i] - ys_[j]) / (xs_[i] - xs_[j]);
                below += (slope < t ? 1 : 0) - (keys_[j] < keys_[i] ? 1 : 0);
                equal += slope == t ? 1 : 0;
            }
        }
        counts.below = std::min(regular_, std::max<int64_t>(0, below));
        counts.upTo = std::min(regular_, counts.below + equal);
    }
    settledCache_.emplace(t, counts);
    return counts;
}

double PairSlopes::ValueNearCount(double target, double tolerance, bool above) const
{
    double lo = passed_ ? smin_ : approxMin_;
    double hi = std::nextafter(passed_ ? smax_ : approxMax_, kInf);
    double countLo = static_cast<double>(ApproxBelow(lo)), countHi = static_cast<double>(ApproxBelow(hi));
    if (target <= countLo)
        return lo;
    if (target >= countHi)
        return hi;
    // A first bracket from the sample of slopes: the target's quantile four
    // standard errors each side.
    if (!sample_.empty()) {
        const double m = static_cast<double>(sample_.size());
        const double p = target / static_cast<double>(regular_);
        const double spread = 4 * std::sqrt(m * p * (1 - p)) + 2;
        const double qLo = p * m - spread, qHi = p * m + spread;
        if (qLo >= 0) {
            const double t = sample_[static_cast<size_t>(qLo)];
            const double c = static_cast<double>(ApproxUpTo(t));
            if (t > lo && c <= target)
                lo = t, countLo = c;
        }
        if (qHi < m - 1) {
            const double t = sample_[static_cast<size_t>(qHi) + 1];
            const double c = static_cast<double>(ApproxBelow(t));
            if (t < hi && c > target)
                hi = t, countHi = c;
        }
    }
    // A value that many slopes share makes the count jump: when the sample
    // shares a value near the target's quantile (its own sampling error
    // each side: a target near a block's end may fall just outside it in
    // the sample), try it.
    if (sample_.size() > 1) {
        const size_t m = sample_.size();
        const double md = static_cast<double>(m), p = std::min(1.0, std::max(0.0, target / static_cast<double>(regular_)));
        const double reach = 4 * std::sqrt(md * p * (1 - p)) + 2;
        const size_t q = std::min(m - 1, static_cast<size_t>(p * md));
        const size_t from = static_cast<size_t>(std::max(0.0, p * md - reach));
        const size_t to = std::min(m - 1, static_cast<size_t>(p * md + reach));
        // The tie at the quantile first, then the others in order.
        std::vector<double> tied;
        if ((q > 0 && sample_[q - 1] == sample_[q]) || (q + 1 < m && sample_[q + 1] == sample_[q]))
            tied.push_back(sample_[q]);
        for (size_t k = from; k < to && tied.size() < 4; ++k)
            if (sample_[k + 1] == sample_[k] && (k == from || sample_[k - 1] != sample_[k]) && sample_[k] != sample_[q])
                tied.push_back(sample_[k]);
        for (double v : tied) {
            const double under = static_cast<double>(ApproxBelow(v));
            const double upTo = static_cast<double>(ApproxUpTo(v));
            if (under <= target + tolerance && target - tolerance < upTo)
                return v;
        }
    }
    // Then the closest values already counted (not those whose slopes
    // within rounding reach from below the target to above it: which side
    // they lie on, the counts cannot tell).
    for (auto it = approxCache_.upper_bound(lo); it != approxCache_.end() && it->first < hi; ++it) {
        if (static_cast<double>(it->second.upTo) <= target)
            lo = it->first, countLo = static_cast<double>(it->second.upTo);
        else if (static_cast<double>(it->second.below) > target) {
            hi = it->first, countHi = static_cast<double>(it->second.below);
            break;
        }
    }
    // Interpolation between the counts, bisection of the doubles between
    // them when interpolation does not halve the bracket. Many equal slopes
    // make the count jump past the target: once the steps narrow only the
    // values, the bracket's end on the side asked for is good enough.
    bool interpolate = true;
    int stuck = 0; // steps that narrowed the values but not the counts
    for (int step = 0; step < kSearchSteps && stuck < kStuckSteps; ++step) {
        const uint64_t kl = OrderKey(lo), kh = OrderKey(hi);
        if (kh <= kl + 1)
            break;
        double mid = lo + (hi - lo) * ((target - countLo) / (countHi - countLo));
        if (!interpolate || !(mid > lo && mid < hi))
            mid = FromOrderKey(kl + (kh - kl) / 2);
        const ApproxCount counts = ApproxCounts(mid);
        // The count jumps at mid: many pairs share a slope there, up to the
        // rounding of the counts. That slope, exactly, is one block of the
        // list: when its jump holds the target, it is the value.
        if (static_cast<double>(counts.upTo - counts.below) > tolerance) {
            const double v = SharedSlopeNear(mid);
            if (!std::isnan(v)) {
                const ApproxCount at = ApproxCounts(v);
                if (static_cast<double>(at.below) <= target + tolerance &&
                    target - tolerance < static_cast<double>(at.upTo))
                    return v;
            }
        }
        const double c = static_cast<double>(counts.below);
        if (std::fabs(c - target) <= tolerance)
            return mid;
        const double before = countHi - countLo;
        if (c <= target)
            lo = mid, countLo = c;
        else
            hi = mid, countHi = c;
        stuck = countHi - countLo < before ? 0 : stuck + 1;
        interpolate = (countHi - countLo) <= before / 2;
    }
    return above ? hi : lo;
}

std::vector<int> PairSlopes::OrderedByKey(double t) const
{
    // The counts put the points in this order and keep it, as long as it
    // is among the latest.
    (void)ApproxCounts(t);
    auto kept = keyOrders_.find(t);
    if (kept == keyOrders_.end()) {
        SortByKey(t);
        kept = keyOrders_.find(t);
    }
    kept->second.used = ++orderUses_;
    const size_t n = xs_.size();
    keys_.resize(n);
    for (size_t k = 0; k < n; ++k)
        keys_[k] = ys_[k] - t * xs_[k];
    return kept->second.order;
}

double PairSlopes::SharedSlopeNear(double t) const
{
    // The points ordered by key y - t x: the longest run of equal keys holds
    // the pairs whose slopes are t up to rounding; the slope of its first
    // two points of different x, computed as a pass computes it.
    const size_t n = xs_.size();
    const std::vector<int> order = OrderedByKey(t);
    size_t bestFrom = 0, bestLength = 0;
    for (size_t k = 0; k < n;) {
        size_t e = k + 1;
        while (e < n && keys_[static_cast<size_t>(order[e])] == keys_[static_cast<size_t>(order[k])])
            ++e;
        const size_t i = static_cast<size_t>(order[k]), last = static_cast<size_t>(order[e - 1]);
        if (e - k > bestLength && xs_[i] != xs_[last])
            bestFrom = k, bestLength = e - k;
        k = e;
    }
    if (bestLength < 2)
        return std::numeric_limits<double>::quiet_NaN();
    // Within a run the points are in x order.
    const size_t i = static_cast<size_t>(order[bestFrom]);
    for (size_t k = bestFrom + 1; k < bestFrom + bestLength; ++k) {
        const size_t j = static_cast<size_t>(order[k]);
        if (xs_[j] != xs_[i])
            return (ys_[i] - ys_[j]) / (xs_[i] - xs_[j]);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

bool PairSlopes::InsideIncomplete(const Need& need) const
{
    for (const Window& w : windows_) {
        if (w.complete)
            continue;
        if (need.rank ? (need.r > w.below + w.atLo && need.r <= w.below + w.atLo + w.inside)
                      : (w.lo < need.t && need.t < w.hi))
            return true;
    }
    return false;
}

int64_t PairSlopes::ExactBracket(const Need& need, double& lo, double& hi) const
{
    // The closest values with exact counts on either side of the question.
    lo = -kInf, hi = kInf;
    int64_t upToLo = 0, belowHi = regular_;
    const auto consider = [&](double at, int64_t below, int64_t upTo) {
        const bool under = need.rank ? upTo < need.r : at < need.t;
        const bool over = need.rank ? below >= need.r : at > need.t;
        if (under && at > lo)
            lo = at, upToLo = upTo;
        if (over && at < hi)
            hi = at, belowHi = below;
    };
    for (const Window& w : windows_) {
        consider(w.lo, w.below, w.below + w.atLo);
        if (w.hi != w.lo)
            consider(w.hi, w.below + w.atLo + w.inside, w.below + w.atLo + w.inside + w.atHi);
    }
    return belowHi - upToLo;
}

void PairSlopes::SplitBracket(double lo, double hi, std::vector<Window>& fresh) const
{
    // Exact counts at values spread over the doubles between, to narrow the
    // bracket in the next pass: seven at even steps, and four near each end
    // (slopes that differ in their last digits crowd at one value).
    const uint64_t kl = OrderKey(lo), kh = OrderKey(hi);
    const uint64_t d = kh - kl;
    std::vector<uint64_t> keys;
    if (d <= 16) {
        for (uint64_t k = 1; k < d; ++k)
            keys.push_back(kl + k);
    }
    for (int k = 1; k < 8; ++k)
        keys.push_back(kl + d / 8 * k);
    for (int shift = 6; shift <= 24; shift += 6) {
        keys.push_back(kl + (d >> shift));
        keys.push_back(kh - (d >> shift));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (uint64_t key : keys) {
        if (key <= kl || key >= kh)
            continue;
        Window w;
        w.lo = w.hi = FromOrderKey(key);
        fresh.push_back(std::move(w));
    }
}

void PairSlopes::Refine()
{
    if (overflow_ || regular_ == 0)
        return;
    ++rounds_;
    if (rounds_ > tuning_.maxRounds) {
        KeepWholeList();
        return;
    }
    const int shift = std::min(rounds_ - 1, 40);
    const int64_t margin = std::max<int64_t>(1, std::min(regular_, tuning_.margin << shift));
    const double m = static_cast<double>(margin), tol = m / 2;
    std::vector<Window> fresh, exact;
    int exactNeeds = 0;
    for (const Need& need : needs_) {
        // Exact counts of earlier passes bracket the question: a bracket that
        // holds few slopes is kept whole; where approximate counts failed
        // (a window too full to keep, or misses round after round) the
        // bracket is split.
        if (passes_ > 0) {
            Window w;
            const int64_t between = ExactBracket(need, w.lo, w.hi);
            if (between <= tuning_.windowLimit / 2) {
                exact.push_back(std::move(w));
                continue;
            }
            if (InsideIncomplete(need) || rounds_ > 2) {
                if (exactNeeds++ < 3)
                    SplitBracket(w.lo, w.hi, exact);
                continue;
            }
        }
        Window w;
        if (need.rank) {
            const double r = static_cast<double>(need.r);
            w.lo = ValueNearCount(r - 1 - m, tol, false);
            w.hi = ValueNearCount(r + m, tol, true);
        } else {
            bool covered = false;
            for (const Window& f : fresh)
                covered = covered || (f.lo <= need.t && need.t <= f.hi);
            if (covered)
                continue;
            // Two windows that meet at t: its counts are exact however many
            // slopes share it (they become one where few do).
            const ApproxCount c = ApproxCounts(need.t);
            w.lo = std::min(need.t, ValueNearCount(static_cast<double>(c.below) - m, tol, false));
            w.hi = need.t;
            fresh.push_back(std::move(w));
            w = Window{};
            w.lo = need.t;
            w.hi = std::max(need.t, ValueNearCount(static_cast<double>(c.upTo) + m, tol, true));
        }
        if (w.lo > w.hi)
            std::swap(w.lo, w.hi);
        fresh.push_back(std::move(w));
    }
    std::sort(fresh.begin(), fresh.end(), [](const Window& a, const Window& b) { return a.lo < b.lo; });
    // Windows that overlap, or that only a few slopes part, become one: a
    // window costs a comparison of every slope in each pass. Not so where
    // the one would hold more slopes than a window keeps (a slope that many
    // pairs share, inside it): overlapping windows answer as well.
    std::vector<Window> merged;
    for (Window& w : fresh) {
        if (!merged.empty()) {
            Window& last = merged.back();
            const double hi = std::max(last.hi, w.hi);
            const bool near = w.lo <= last.hi || static_cast<double>(ApproxBelow(w.lo) - ApproxUpTo(last.hi)) < 4 * m;
            if (near && ApproxBelow(hi) - ApproxUpTo(last.lo) <= tuning_.windowLimit / 2) {
                last.hi = hi;
                continue;
            }
        }
        merged.push_back(std::move(w));
    }
    for (Window& w : exact) {
        const bool again = std::any_of(merged.begin(), merged.end(),
                                       [&w](const Window& o) { return o.lo == w.lo && o.hi == w.hi; });
        if (!again)
            merged.push_back(std::move(w));
    }
    Pass(std::move(merged), false);
}

void PairSlopes::KeepWholeList()
{
    Window all;
    all.lo = -kInf;
    all.hi = kInf;
    Pass({std::move(all)}, true);
}

int64_t PairSlopes::Stored() const
{
    int64_t count = 0;
    for (const Window& w : windows_)
        count += static_cast<int64_t>(w.values.size());
    return count;
}

bool PairSlopes::KeyBound(double t, double& bound) const
{
    // A key y - t x is rounded twice: within 2.01 u (|y| + |t x|) of its
    // value (u = 2^-53); a slope, one division of two rounded differences,
    // within 3.01 u of itself. For x(i) < x(j) the keys' values differ by
    // (x(j) - x(i)) (s - t), so where the rounded keys differ by more than
    // 4.02 u M + 6.02 u max|y| (M = max|y| + |t| max|x|), the slope as
    // computed lies on their side of t, never at t. The bound is 64 u M.
    // It holds where no value, difference, key or slope leaves the normal
    // doubles: values and t of magnitudes within 2^-200 .. 2^200, or 0.
    constexpr double kRange = 0x1p200;
    const auto outside = [](double magnitude) { return magnitude > 0 && (magnitude < 1 / kRange || magnitude > kRange); };
    if (!std::isfinite(t) || outside(std::fabs(t)) || outside(largestX_) || outside(largestY_) || outside(smallestX_) ||
        outside(smallestY_))
        return false;
    bound = 64 * 0x1p-53 * (largestY_ + std::fabs(t) * largestX_);
    return true;
}

bool PairSlopes::NearPairs(double t, std::vector<double>& key, std::vector<int>& order,
                           std::vector<std::pair<int, int>>& near, size_t most) const
{
    double bound = 0;
    if (!KeyBound(t, bound))
        return false;
    const size_t n = xs_.size();
    order = OrderedByKey(t);
    key = keys_;
    near.clear();
    size_t looks = 0;
    for (size_t k = 0, e = 0; k < n; ++k) {
        e = std::max(e, k + 1);
        const double from = key[static_cast<size_t>(order[k])];
        while (e < n && key[static_cast<size_t>(order[e])] - from <= bound)
            ++e;
        looks += e - k - 1;
        if (looks > kMostNearLooks)
            return false;
        for (size_t l = k + 1; l < e; ++l) {
            const int i = std::min(order[k], order[l]), j = std::max(order[k], order[l]);
            if (xs_[static_cast<size_t>(i)] == xs_[static_cast<size_t>(j)])
                continue;
            if (near.size() >= most)
                return false;
            near.emplace_back(i, j);
        }
    }
    return true;
}

bool PairSlopes::KeyCounts(double t, int64_t& below, int64_t& equal, std::vector<double>& key,
                           std::vector<int>& order, std::vector<std::pair<int, int>>& near) const
{
    if (!NearPairs(t, key, order, near, kMostNearPairs))
        return false;
    // The inversions of the keys, the pairs within the bound settled by
    // their slopes.
    int64_t under = ApproxCounts(t).below, at = 0;
    for (const auto& [i, j] : near) {
        const double slope = PairSlope(i, j);
        under += (slope < t ? 1 : 0) - (key[static_cast<size_t>(j)] < key[static_cast<size_t>(i)] ? 1 : 0);
        at += slope == t ? 1 : 0;
    }
    below = under;
    equal = at;
    return true;
}

bool PairSlopes::PassByKeys(std::vector<Window>& fresh, int64_t windowRoom)
{
    const size_t n = xs_.size();
    if (n < 2)
        return false;
    // A slope that more pairs share than may be settled one by one, at an
    // edge: a pass counts it at once.
    for (const Window& asked : fresh)
        for (const double t : {asked.lo, asked.hi}) {
            const ApproxCount c = ApproxCounts(t);
            if (c.upTo - c.below > static_cast<int64_t>(kMostNearPairs))
                return false;
        }
    // The extreme slopes of exact arithmetic join neighbouring x values;
    // those computed there are the extremes where no slope lies beyond.
    double mn = kInf, mx = -kInf;
    for (int g = 0; groupEnd_[static_cast<size_t>(g)] < n_;) {
        const int h = groupEnd_[static_cast<size_t>(g)], end = groupEnd_[static_cast<size_t>(h)];
        mn = std::min(mn, PairSlope(h - 1, h));
        mx = std::max(mx, PairSlope(g, end - 1));
        g = h;
    }
    if (!std::isfinite(mn) || !std::isfinite(mx) || mn == 0 || mx == 0)
        return false;
    std::vector<double> keyLo, keyHi;
    std::vector<int> orderLo, orderHi;
    std::vector<std::pair<int, int>> nearLo, nearHi;
    int64_t below = 0, equal = 0;
    if (!KeyCounts(mn, below, equal, keyLo, orderLo, nearLo) || below != 0)
        return false;
    if (!KeyCounts(mx, below, equal, keyLo, orderLo, nearLo) || below + equal != regular_)
        return false;
    std::vector<Window> done;
    std::vector<int> position(n), merged(n), spare(n);
    for (const Window& asked : fresh) {
        ThrowIfComputationStopped();
        Window w;
        w.lo = asked.lo;
        w.hi = asked.hi;
        int64_t belowLo = 0, atLo = 0, belowHi = 0, atHi = 0;
        if (!KeyCounts(w.lo, belowLo, atLo, keyLo, orderLo, nearLo))
            return false;
        w.below = belowLo;
        w.atLo = atLo;
        if (w.hi != w.lo) {
            if (!(w.lo < w.hi) || !KeyCounts(w.hi, belowHi, atHi, keyHi, orderHi, nearHi))
                return false;
            w.atHi = atHi;
            w.inside = belowHi - belowLo - atLo;
            if (w.inside < 0 || w.inside > windowRoom)
                return false;
            // The pairs in the order of their keys at lo whose keys at hi
            // come the other way round: by merge sort of the keys at hi,
            // each inversion listed. Pairs of keys beyond the bound at both
            // edges are the slopes inside; those within it at an edge are
            // settled by their slopes below.
            const double lo = w.lo, hi = w.hi;
            const size_t most = static_cast<size_t>(w.inside) + nearLo.size() + nearHi.size();
            w.values.reserve(static_cast<size_t>(w.inside));
            size_t listed = 0;
            const auto consider = [&](int p, int q) {
                const int i = std::min(p, q), j = std::max(p, q);
                if (xs_[static_cast<size_t>(i)] == xs_[static_cast<size_t>(j)])
                    return;
                const double slope = PairSlope(i, j);
                if (lo < slope && slope < hi)
                    w.values.push_back(slope);
            };
            for (size_t k = 0; k < n; ++k)
                position[static_cast<size_t>(orderLo[k])] = static_cast<int>(k);
            std::copy(orderLo.begin(), orderLo.end(), merged.begin());
            int* a = merged.data();
            int* b = spare.data();
            for (size_t width = 1; width < n; width *= 2) {
                for (size_t from = 0; from < n; from += 2 * width) {
                    const size_t mid = std::min(from + width, n), to = std::min(from + 2 * width, n);
                    size_t i = from, j = mid, k = from;
                    while (i < mid && j < to) {
                        if (keyHi[static_cast<size_t>(a[j])] < keyHi[static_cast<size_t>(a[i])]) {
                            listed += mid - i;
                            if (listed > most)
                                return false;
                            for (size_t m = i; m < mid; ++m)
                                consider(a[m], a[j]);
                            b[k++] = a[j++];
                        } else {
                            b[k++] = a[i++];
                        }
                    }
                    while (i < mid)
                        b[k++] = a[i++];
                    while (j < to)
                        b[k++] = a[j++];
                }
                std::swap(a, b);
            }
            const auto listedByMerge = [&](int i, int j) {
                return position[static_cast<size_t>(i)] < position[static_cast<size_t>(j)]
                           ? keyHi[static_cast<size_t>(j)] < keyHi[static_cast<size_t>(i)]
                           : keyHi[static_cast<size_t>(i)] < keyHi[static_cast<size_t>(j)];
            };
            double boundLo = 0;
            KeyBound(lo, boundLo);
            for (const auto& [i, j] : nearLo)
                if (!listedByMerge(i, j))
                    consider(i, j);
            for (const auto& [i, j] : nearHi)
                if (!listedByMerge(i, j) &&
                    !(std::fabs(keyLo[static_cast<size_t>(i)] - keyLo[static_cast<size_t>(j)]) <= boundLo))
                    consider(i, j);
            if (static_cast<int64_t>(w.values.size()) != w.inside)
                return false;
            if (!(w.lo < 0 && 0 < w.hi))
                std::sort(w.values.begin(), w.values.end());
            else
                std::sort(w.values.begin(), w.values.end(), [](double x, double y) {
                    return x < y || (x == y && std::signbit(x) && !std::signbit(y));
                });
        }
        done.push_back(std::move(w));
    }
    // The progress a pass tells, run by run.
    const PointRows rows{paddedX_.data(), paddedY_.data(), groupEnd_.data(), n_};
    const int runCount = static_cast<int>(RowRuns(rows, tuning_.runPairs).size()) - 1;
    std::atomic<long long> progress{PassProgressStart(passes_)};
    const long long step = PassProgressStep(passes_, runCount);
    for (int run = 0; run < runCount; ++run)
        ComputationCheckpointAdding(progress, step, kSlopeListProgress);
    for (Window& w : done)
        windows_.push_back(std::move(w));
    smin_ = mn;
    smax_ = mx;
    passed_ = true;
    ++passes_;
    ++passesByKeys_;
    return true;
}

void PairSlopes::Pass(std::vector<Window> fresh, bool unlimited)
{
    // One bit per window in a block's hits; a window left out is asked for
    // again in a later round.
    if (fresh.size() > kMostWindows)
        fresh.resize(kMostWindows);
    const size_t windows = fresh.size();
    std::vector<WindowBounds> bounds;
    for (const Window& w : fresh)
        bounds.push_back({w.lo, w.hi});
    // A window keeps its slopes when there are at most windowLimit of them
    // and they fit in its share of the room left (the whole list keeps every
    // slope): while the runs count, the windows together never hold more
    // than the room.
    const int64_t roomBefore = unlimited ? std::numeric_limits<int64_t>::max() : tuning_.storeLimit - Stored();
    const int64_t share = roomBefore / static_cast<int64_t>(std::max<size_t>(windows, 1));
    const int64_t windowRoom =
        unlimited ? std::numeric_limits<int64_t>::max() : std::min<int64_t>(tuning_.windowLimit, share);
    if (!unlimited && tuning_.byKeys && PassByKeys(fresh, windowRoom))
        return;
    std::vector<WindowKeep> keeps(windows);
    for (size_t wi = 0; wi < windows && !unlimited; ++wi) {
        // The room is taken as the slopes are written into it, not before.
        keeps[wi].cap = windowRoom;
        if (windowRoom > 0) {
            fresh[wi].values.resize(static_cast<size_t>(windowRoom));
            keeps[wi].room = fresh[wi].values.data();
        }
    }
    if (unlimited) {
        // Every slope of pairs with different x lies inside unless one is
        // not finite (an overflow, found below).
        for (size_t wi = 0; wi < windows; ++wi) {
            fresh[wi].values.resize(static_cast<size_t>(regular_));
            keeps[wi].whole = fresh[wi].values.data();
        }
    }
    // The rows in runs of about equal numbers of pairs, counted on the
    // calculation threads.
    const PointRows rows{paddedX_.data(), paddedY_.data(), groupEnd_.data(), n_};
    const std::vector<int> runs = RowRuns(rows, tuning_.runPairs);
    const int runCount = static_cast<int>(runs.size()) - 1;
    std::vector<int64_t> wholeFrom(static_cast<size_t>(runCount), 0); // pairs of the runs before
    for (int run = 1; run < runCount; ++run)
        wholeFrom[static_cast<size_t>(run)] = wholeFrom[static_cast<size_t>(run) - 1] +
                                              PairsOf(rows, runs[static_cast<size_t>(run) - 1],
                                                      runs[static_cast<size_t>(run)]);
    std::vector<RunCounts> found(static_cast<size_t>(runCount));
    // Each run ends at a checkpoint of the computation; once its watcher
    // has asked to stop, no run begins.
    std::atomic<long long> progress{PassProgressStart(passes_)};
    const long long step = PassProgressStep(passes_, runCount);
    try {
        ParallelBlocks(0, runCount - 1, 1, [&](int from, int to) {
            for (int run = from; run <= to; ++run) {
                ThrowIfComputationStopped();
                CountRun(rows, runs[static_cast<size_t>(run)], runs[static_cast<size_t>(run) + 1], bounds, keeps,
                         wholeFrom[static_cast<size_t>(run)], found[static_cast<size_t>(run)]);
                ComputationCheckpointAdding(progress, step, kSlopeListProgress);
            }
        });
    } catch (...) {
        ThrowIfComputationStopped();
        throw;
    }
    // Totals in the order of the rows: the extremes as one pass over all
    // rows would find them (the first of equal ones, as -0 and 0, stays).
    double mn = kInf, mx = -kInf;
    std::vector<double> least(windows, kInf), most(windows, -kInf);
    for (const RunCounts& run : found) {
        mn = run.mn < mn ? run.mn : mn;
        mx = run.mx > mx ? run.mx : mx;
        for (size_t wi = 0; wi < windows; ++wi) {
            Window& w = fresh[wi];
            w.below += run.below[wi];
            w.atLo += run.atLo[wi];
            w.atHi += run.atHi[wi];
            w.inside += run.inside[wi];
            least[wi] = std::min(least[wi], run.least[wi]);
            most[wi] = std::max(most[wi], run.most[wi]);
        }
    }
    std::vector<Window> blocks;
    for (size_t wi = 0; wi < windows; ++wi) {
        Window& w = fresh[wi];
        w.complete = w.inside <= windowRoom;
        if (!w.complete) {
            SlopeValues().swap(w.values);
            // Too many slopes to keep, all of one value (not 0, whose -0
            // goes first): one block, counted as two windows that meet at it.
            if (least[wi] == most[wi] && least[wi] != 0) {
                Window upper;
                upper.lo = least[wi];
                upper.hi = w.hi;
                upper.below = w.below + w.atLo;
                upper.atLo = w.inside;
                upper.atHi = w.atHi;
                blocks.push_back(std::move(upper));
                w.hi = least[wi];
                w.atHi = w.inside;
                w.inside = 0;
                w.complete = true;
            }
            continue;
        }
        if (unlimited) {
            // Slopes that are not finite leave gaps at the ends of runs.
            int64_t to = 0;
            for (int run = 0; run < runCount; ++run) {
                const int64_t from = wholeFrom[static_cast<size_t>(run)];
                const int64_t count = found[static_cast<size_t>(run)].inside[wi];
                if (from != to)
                    std::memmove(w.values.data() + to, w.values.data() + from,
                                 static_cast<size_t>(count) * sizeof(double));
                to += count;
            }
            w.values.resize(static_cast<size_t>(to));
            continue;
        }
        w.values.resize(static_cast<size_t>(w.inside));
    }
    for (size_t wi = 0; wi < windows; ++wi) {
        Window& w = fresh[wi];
        // The whole list is in the order of the pairs; a window's slopes
        // are in the order the threads claimed their room: of slopes that
        // compare equal, -0 goes before 0 whatever that order was.
        if (w.complete && (unlimited || !(w.lo < 0 && 0 < w.hi)))
            std::sort(w.values.begin(), w.values.end());
        else if (w.complete)
            std::sort(w.values.begin(), w.values.end(),
                      [](double a, double b) { return a < b || (a == b && std::signbit(a) && !std::signbit(b)); });
        windows_.push_back(std::move(w));
    }
    for (Window& w : blocks)
        windows_.push_back(std::move(w));
    if (!std::isfinite(mn) || !std::isfinite(mx))
        overflow_ = true;
    smin_ = mn;
    smax_ = mx;
    passed_ = true;
    ++passes_;
}

} // namespace vq
