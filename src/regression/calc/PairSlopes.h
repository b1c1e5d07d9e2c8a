#pragma once
// The slope list of n points without storing it: every pair (i < j) with
// x(i) != x(j) gives the slope (y(i) - y(j)) / (x(i) - x(j)); a pair with
// equal x and rising y (in input order) gives smin - 1, with falling y
// smax + 1; a pair of identical points gives nothing.
//
// For 10000 points the list has 50 million slopes; storing and sorting them
// costs 400 MB and seconds. This list answers rank and count questions
// exactly (the very values a sorted list would give) from a few windows of
// slope values: for each window [lo, hi] one pass over all pairs computes
// every slope as the sorted list would, counts those below lo, equal to lo
// and to hi, and keeps only those strictly between. A pass takes the rows in
// runs on the calculation threads (stats/ParallelBlocks.h) and adds up what
// the runs found in the order of the rows, so its counts, its extremes and
// the slopes it keeps do not depend on the threads. Where the windows go is
// guessed beforehand from approximate counts: in x order, x(i) < x(j), the
// slope of (i, j) is below t exactly when y(j) - t x(j) < y(i) - t x(i), so a
// merge-sort inversion count of y - t x counts the slopes below t in
// O(n log n).
//
// Whole numbers, as laboratories report them, give slopes that a great many
// pairs share (the estimate and its limits are often such a slope): a slope
// many pairs share is one block of the list. The approximate counts tell
// the slopes below t from those up to t (the pairs whose keys are equal), a
// search that meets such a jump takes the shared slope itself, exactly as a
// pass computes it, as a window's edge, and a window whose slopes inside are
// all one value counts them as one block, however many: the list answers
// within the block exactly without keeping it, so tied data take as few
// passes as untied data.
//
// The counts the estimation itself takes where no window answers (the
// shift at -1 and at -b, where data with few decimals tie many slopes) are
// settled beyond that: the pairs whose keys lie within rounding of each
// other are counted by their slopes as a pass computes them, so that the
// first windows already hold the ranks the exact round asks for.
//
// Most windows need no pass over the pairs at all (PassByKeys): the count
// below a window's edge t is the keys' inversion count, with the pairs
// whose keys lie within the bound of their rounding settled by their slopes
// as a pass computes them, which makes it exact; the slopes strictly
// between two edges are the pairs whose keys change order between them,
// listed by a merge sort of the keys at hi in the order of the keys at lo,
// and the pairs within the rounding at either edge settled by their
// slopes. The extremes are those of neighbouring x values where no slope
// lies beyond. The key orders of a few values counted are kept (their
// memory written once and reused), spread over the list, so that a count
// near one of them is an insertion sort of the few pairs between.
// Where the values leave the range that bound holds for, too many pairs lie
// within it, or a window's slopes do not fit its room, a pass computes every
// slope as before; the answers are the same either way.
//
// The estimation is run against the list in rounds. A question that no
// window answers gets an approximate answer and is noted as missed; after the
// round the list places windows around the missed questions and makes one
// pass for all of them, and the estimation runs again. A round without a miss
// used exact answers only. When the rounds are used up the whole list is
// kept (exact, but with the memory of the full list).
#include "regression/calc/OrderedSlopes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vq {

// The whole of the progress the list's passes tell the computation's
// watcher (stats/Checkpoint.h): each run of rows of a pass ends at a
// checkpoint. Most estimations make one pass, and the first pass fills three
// quarters of the whole; a pass after it fills half of what is left (most
// that need more make two), so that the bar keeps room for a few more.
constexpr long long kSlopeListProgress = 1LL << 40;

// Slopes held in a vector whose growth leaves the new elements unwritten:
// the memory of a window's room is taken only where slopes are written.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using SlopeValues = std::vector<double, UnfilledAllocator<double>>;

struct PairSlopesTuning {
    int64_t margin = 2048;                // ranks each side of a question a first window spans
    int64_t storeLimit = int64_t{1} << 23; // slopes all windows may keep (64 MB, also while a pass counts)
    // Slopes one window may keep; a pass's windows also share the room left
    // equally, so while it counts they hold at most that room together.
    int64_t windowLimit = int64_t{1} << 20;
    int64_t wholeListUpTo = int64_t{1} << 17; // lists up to this size are kept whole at once
    int maxRounds = 10;                   // passes with windows before the whole list is kept
    int64_t runPairs = int64_t{1} << 16;  // pairs a pass gives one thread at a time, at least
    bool byKeys = true;                   // windows from the order of the keys where it can (PassByKeys)
    size_t keptKeyOrders = 16;            // key orders kept for the counts near them (at least 1)
};

class PairSlopes final : public OrderedSlopes {
public:
    // x(1..n), y(1..n), 1-based, finite.
    PairSlopes(int n, const std::vector<double>& x, const std::vector<double>& y, PairSlopesTuning tuning = {});

    int64_t Size() const override;
    double At(int64_t rank) const override;
    int64_t CountBelow(double t) const override;
    int64_t CountEqual(double t) const override;

    int64_t DistinctXPairs() const { return regular_; }
    int64_t IdenticalPairs() const { return identical_; }
    // A difference of x or y values, or a slope, that is not finite.
    bool Overflow() const { return overflow_; }

    // Clears the misses for a new round.
    void StartRound() const { needs_.clear(), missed_ = false; }
    // True when a question of this round was answered approximately.
    bool Missed() const { return missed_; }
    // Places windows for the misses of the round and makes a pass (or keeps
    // the whole list when the rounds are used up).
    void Refine();
    int Passes() const { return passes_; }
    int PassesByKeys() const { return passesByKeys_; } // of them, those made from the keys' order
    int64_t Stored() const; // slopes held in the windows

private:
    struct Window {
        double lo = 0, hi = 0;
        int64_t below = 0, atLo = 0, atHi = 0, inside = 0; // counts of slopes < lo, == lo, == hi, in (lo, hi)
        SlopeValues values;                                  // the slopes in (lo, hi), sorted
        bool complete = true;                                // every slope in (lo, hi) is kept
    };
    struct Need {
        bool rank = false;
        int64_t r = 0; // regular rank 1..regular_
        double t = 0;
    };

    // A question answered approximately, for the windows of the next pass.
    void Note(const Need& need) const;
    // Questions about the slopes of the pairs whose x differ (ranks 1..regular_).
    double RegularAt(int64_t r) const;
    int64_t RegularBelow(double t) const;
    int64_t RegularEqual(double t) const;
    double Smin() const;
    double Smax() const;

    bool ExactBelow(double t, int64_t& out) const;
    bool ExactEqual(double t, int64_t& out) const;
    bool ExactAt(int64_t r, double& out) const;

    struct ApproxCount {
        int64_t below = 0, upTo = 0; // slopes < t, <= t
    };
    ApproxCount ApproxCounts(double t) const;
    // The same, with the pairs whose keys lie within rounding of each other
    // (whose side of t the keys cannot tell) counted by their slopes as a
    // pass computes them: the counts the estimation takes where no window
    // answers.
    ApproxCount SettledCounts(double t) const;
    int64_t ApproxBelow(double t) const;
    int64_t ApproxUpTo(double t) const;
    // The slope that the most pairs share among those equal to t up to the
    // rounding of the approximate counts; NaN when no two pairs do.
    double SharedSlopeNear(double t) const;
    // The points' indices ordered by their keys y - t x (kept in keys_),
    // equal keys by index.
    std::vector<int> OrderedByKey(double t) const;
    // Puts the points in that order (in sorted_, the keys at t in keys_),
    // keeps it, and returns the inversions of the keys in x order.
    int64_t SortByKey(double t) const;
    // A value whose approximate count of slopes below is near the target;
    // failing that, the end of the last bracket below (or above) it.
    double ValueNearCount(double target, double tolerance, bool above) const;

    // A need inside a window that could not keep all its slopes.
    bool InsideIncomplete(const Need& need) const;
    // The closest values with exact counts each side of a need; returns the
    // number of slopes between them.
    int64_t ExactBracket(const Need& need, double& lo, double& hi) const;
    // Windows of one value each, spread over the doubles between lo and hi.
    void SplitBracket(double lo, double hi, std::vector<Window>& fresh) const;
    void Pass(std::vector<Window> fresh, bool unlimited);

    // The same windows from the order of the keys y - t x at their edges,
    // without computing every slope: in x order a pair's slope lies on the
    // side of t its keys tell, unless the keys lie within the bound of
    // their rounding (`KeyBound`), where the slope itself, computed as a
    // pass computes it, tells. The slopes between two edges are the pairs
    // whose keys change order between them (an inversion count by merge
    // sort that lists its inversions). False, with nothing changed, where
    // the values lie outside the range the bound holds for, too many pairs
    // lie within it, a window's slopes do not fit its room, or the extreme
    // slopes are not those of neighbouring x values: a pass then computes
    // every slope.
    bool PassByKeys(std::vector<Window>& fresh, int64_t windowRoom);
    bool KeyBound(double t, double& bound) const;
    // The pairs (i < j, x order, x(i) != x(j)) whose keys at t lie within
    // the bound of each other, with the keys `key` at t and the points in
    // key order `order`; false where there are more than `most`.
    bool NearPairs(double t, std::vector<double>& key, std::vector<int>& order,
                   std::vector<std::pair<int, int>>& near, size_t most) const;
    // Slopes below t and equal to t, exactly; false as PassByKeys.
    bool KeyCounts(double t, int64_t& below, int64_t& equal, std::vector<double>& key, std::vector<int>& order,
                   std::vector<std::pair<int, int>>& near) const;
    double PairSlope(int i, int j) const { return (ys_[static_cast<size_t>(i)] - ys_[static_cast<size_t>(j)]) /
                                                  (xs_[static_cast<size_t>(i)] - xs_[static_cast<size_t>(j)]); }
    void KeepWholeList();

    PairSlopesTuning tuning_;
    int n_ = 0;
    std::vector<double> xs_, ys_;  // points in order of x, then y
    std::vector<double> paddedX_, paddedY_; // the same with 4 NaN after the last
    std::vector<int> groupEnd_;    // first point of a larger x than point k's
    int64_t regular_ = 0, low_ = 0, high_ = 0, identical_ = 0;
    double approxMin_ = 0, approxMax_ = 0;
    double largestX_ = 0, largestY_ = 0; // largest magnitudes
    double smallestX_ = 0, smallestY_ = 0; // smallest magnitudes other than 0
    bool overflow_ = false;
    bool passed_ = false;
    double smin_ = 0, smax_ = 0;
    int passes_ = 0, rounds_ = 0, passesByKeys_ = 0;
    std::vector<Window> windows_;
    std::vector<double> sample_; // sorted slopes of pseudo-random pairs with different x

    mutable std::vector<Need> needs_;
    mutable bool missed_ = false;
    mutable std::map<double, ApproxCount> approxCache_, settledCache_;
    // The points in the order of their keys at a few values counted (equal
    // keys by index), with the inversions of the keys in x order there; an
    // order made again where it is asked for after it gave way.
    struct KeyOrder {
        std::vector<int> order;
        int64_t inversions = 0;
        uint64_t used = 0; // when it was last made or read
    };
    struct KeyedPoint {
        double key;
        int index;
    };
    mutable std::map<double, KeyOrder> keyOrders_;
    mutable uint64_t orderUses_ = 0;
    mutable std::vector<KeyedPoint> sorted_, sortedSpare_;
    mutable std::vector<double> keys_;
};

} // namespace vq
