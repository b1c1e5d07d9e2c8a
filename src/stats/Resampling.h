#pragma once
// Reproducible resampling: the Wichmann-Hill generator drawing indexes, and
// the bootstrap standard error of a percentile.
//
// Reference: Wichmann, B. A. and Hill, I. D. (1982). Algorithm AS 183: An efficient and portable pseudo-random number
//   generator. Appl. Statist. 31, 188-190; Efron, B. and Tibshirani, R. J. (1993). An Introduction to the Bootstrap.
//   Chapman & Hall.
#include "stats/Checkpoint.h"
#include "stats/ParallelBlocks.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace vq {

// Draws a whole number from 1 to N with the Wichmann-Hill generator (three
// multiplicative congruential generators 171/30269, 172/30307 and 170/30323
// whose scaled outputs are added modulo 1). The caller owns the seeds s1, s2,
// s3: it sets them before the first draw of a run and passes the same three
// variables to every later draw. Each call makes two steps of the generator;
// the first step's uniform number u gives index = floor(N u + 1) (at most N),
// the second only advances the seeds. From 4, 4, 4 and N = 10 the first ten
// draws are 1, 5, 6, 2, 3, 6, 6, 3, 8, 1.
// N < 1 (no index to draw) shows "Error" and returns false with the seeds and
// index untouched.
[[nodiscard]] bool RandomIndex(int N, std::int32_t& s1, std::int32_t& s2, std::int32_t& s3, int& index);

// Advances the seeds as `draws` calls of RandomIndex would (two steps of
// the generator each), whatever N those calls draw up to: each of the three
// generators multiplies its seed by its multiplier modulo its modulus at a
// step, so many steps are one power. The resamples of a bootstrap can so
// start each where the draws of the ones before it leave the seeds, and be
// drawn side by side with the very numbers drawn one after another.
void SkipDraws(std::int64_t draws, std::int32_t& s1, std::int32_t& s2, std::int32_t& s3);

// The resamples of n draws each that one block of a parallel loop takes:
// enough for a block to outweigh handing it to a thread.
inline int ResamplesPerBlock(int n) { return n >= 20000 ? 1 : 20000 / (n < 1 ? 1 : n); }

// Resamples 1..resamples of `draws` draws each, from the seeds 4, 4, 4, in
// blocks on the calculation threads: block(from, to, s1, s2, s3) draws
// resamples from..to, its seeds where the draws of the resamples before
// `from` leave them, so each resample has the numbers it would have drawn
// one after another.
// Each block ends at a checkpoint (stats/Checkpoint.h) with the resamples
// drawn so far of all of them; once the watcher has asked to stop, no
// block begins and ComputationStopped reaches the caller, whatever else a
// block threw.
template <class Block> void ParallelResamples(int resamples, int draws, const Block& block)
{
    std::atomic<long long> drawn{0};
    try {
        ParallelBlocks(1, resamples, ResamplesPerBlock(draws), [&](int from, int to) {
            ThrowIfComputationStopped();
            std::int32_t s1 = 4, s2 = 4, s3 = 4;
            SkipDraws(static_cast<std::int64_t>(from - 1) * draws, s1, s2, s3);
            block(from, to, s1, s2, s3);
            ComputationCheckpointAdding(drawn, to - from + 1, resamples);
        });
    } catch (...) {
        ThrowIfComputationStopped();
        throw;
    }
}

// The bootstrap standard error of the p-th percentile (p in percent, 2.5 for
// the 2.5th) of values(1..n): 200 resamples drawn with RandomIndex from the
// seeds 4, 4, 4 (so the same sample always gives the same result), each
// sorted, its percentile taken at rank r = n (p / 100) + 0.5 with linear
// interpolation between neighbours; se is the standard deviation (divisor
// 199) of the 200 percentiles, 0 exactly where they are all one value.
// A rank outside 1..n (p outside 50/n .. 100 - 50/n, or n < 1), an array
// shorter than n + 1 or a value that is not a finite number shows "Error",
// sets errorFlag to 1 and returns false with se untouched. errorFlag is
// never set to 0.
// Instantiated for float and double values.
template <typename T>
[[nodiscard]] bool BootstrapSePercentile(int n, const std::vector<T>& values, double p,
                                         double& se, std::int16_t& errorFlag);

// The same at a rank the caller has formed (a percentile whose rank was
// computed in single precision keeps that rank), with the same failures.
template <typename T>
[[nodiscard]] bool BootstrapSeAtRank(int n, const std::vector<T>& values, double rank, double& se,
                                     std::int16_t& errorFlag);

} // namespace vq
