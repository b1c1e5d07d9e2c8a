// The jackknife's leave-one-out refits on all threads give every figure of
// the Deming and weighted Deming analyses bit for bit as on one thread:
// single and duplicate data, steep sets whose refits cycle, odd and even n,
// sets whose refits do not converge.
#include "regression/calc/Deming.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include "regression/calc/RandomComparisonSets.h"
#include "regression/calc/WeightedDemingFigures.h"
#include "stats/Checkpoint.h"
#include "stats/ParallelBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace vq {
namespace {

// Each analysis of a set, as digests of every figure.
std::vector<uint64_t> ThreadDigests(const test::ComparisonSet& s)
{
    WeightingOptions weighting;
    weighting.exponent = s.exponent;
    weighting.truncation = s.truncation;
    RegressionOptions options;
    options.criticalX1 = 20;
    std::vector<uint64_t> out;
    if (s.duplicate) {
        out.push_back(test::WeightedDemingDigest(
            AnalyseWeightedDemingDuplicate(s.n, s.x1, s.x2, s.y1, s.y2, weighting, options)));
        out.push_back(test::RegressionDigest(AnalyseDemingDuplicate(s.n, s.x1, s.x2, s.y1, s.y2, options)).Value());
    } else {
        out.push_back(test::WeightedDemingDigest(AnalyseWeightedDemingSingle(s.n, s.x, s.y, s.ratio, weighting, options)));
        out.push_back(test::RegressionDigest(AnalyseDemingSingle(s.n, s.x, s.y, s.ratio, options)).Value());
    }
    return out;
}

std::vector<uint64_t> ThreadDigestsOn(int threads, const test::ComparisonSet& s)
{
    const int before = SetCalculationThreads(threads);
    std::vector<uint64_t> out = ThreadDigests(s);
    SetCalculationThreads(before);
    return out;
}

TEST(JackknifeOnAllThreads, EveryFigureAsOnOneThread)
{
    // Random sets (RandomComparisonSets.h): the first six (each kind, single
    // and duplicate, n from 17 to 411), 11 (9 samples, a truncation limit),
    // 47 (exponent 1), 249 (steep duplicates whose refits swing by 5
    // singles), 369 (x pairs that agree: no fit), 570 (441 steep pairs) and
    // 1659 (493 steep duplicates).
    for (int id : {0, 1, 2, 3, 4, 5, 11, 47, 249, 369, 570, 1659}) {
        const test::ComparisonSet s = test::MakeComparisonSet(id);
        SCOPED_TRACE("set " + std::to_string(id) + ", n " + std::to_string(s.n));
        const std::vector<uint64_t> one = ThreadDigestsOn(1, s);
        for (int threads : {2, 3, 8})
            EXPECT_EQ(ThreadDigestsOn(threads, s), one) << threads << " threads";
    }
}

TEST(JackknifeOnAllThreads, RefitsThatFailStopTheAnalysisAlike)
{
    // Points on y = x with SD ratio 1: every refit gives slope 1 exactly, a
    // jackknife SE of 0; and a point below zero for the weighted fit.
    std::vector<double> x{0}, y{0};
    for (int i = 1; i <= 101; ++i) {
        x.push_back(i);
        y.push_back(i);
    }
    std::vector<double> yBelow = y;
    yBelow[50] = -3;
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        const int before = SetCalculationThreads(threads);
        const RegressionResult exact = AnalyseDemingSingle(101, x, y, 1, {});
        EXPECT_EQ(exact.status, RegressionStatus::kErrorOccurred);
        const RegressionResult below = AnalyseWeightedDemingSingle(101, x, yBelow, 1, {}, {}).run;
        EXPECT_EQ(below.status, RegressionStatus::kNonPositive);
        SetCalculationThreads(before);
    }
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// Watches a computation: counts its reports and asks it to stop from the
// report `stopAt` on (never with 0).
class CountingWatcher : public ComputationWatcher {
public:
    explicit CountingWatcher(long long stopAt) : stopAt_(stopAt) {}
    bool Progress(long long done, long long total) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++reports;
        largest = std::max(largest, done);
        totals.insert(total);
        return stopAt_ == 0 || reports < stopAt_;
    }
    long long reports = 0, largest = 0;
    std::set<long long> totals;

private:
    long long stopAt_;
    std::mutex mutex_;
};

// A watched run reports each of its leave-one-out refits and keeps every
// figure; a run asked to stop throws ComputationStopped, on one thread and
// on all; a run after it, unwatched, goes through as before.
TEST(JackknifeOnAllThreads, AWatchedRunReportsItsRefitsAndStopsWhenAsked)
{
    for (int id : {0, 1}) {
        const test::ComparisonSet s = test::MakeComparisonSet(id);
        SCOPED_TRACE("set " + std::to_string(id) + ", n " + std::to_string(s.n));
        const std::vector<uint64_t> unwatched = ThreadDigestsOn(8, s);
        for (int threads : {1, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            {
                CountingWatcher watcher(0);
                const ComputationWatch watch(watcher);
                EXPECT_EQ(ThreadDigestsOn(threads, s), unwatched);
                // Both analyses refit every pair left out.
                EXPECT_EQ(watcher.reports, 2 * s.n);
                EXPECT_EQ(watcher.largest, s.n);
                EXPECT_EQ(watcher.totals, std::set<long long>{s.n});
            }
            {
                CountingWatcher watcher(3);
                const ComputationWatch watch(watcher);
                EXPECT_THROW(ThreadDigestsOn(threads, s), ComputationStopped);
            }
            EXPECT_EQ(ThreadDigestsOn(threads, s), unwatched);
        }
    }
}

} // namespace
} // namespace vq
