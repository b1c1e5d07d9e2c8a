#pragma once
// Loops whose steps are independent of each other, run on the processors
// the program may use: the calling thread and the program's shared ones
// (platform/basic/WorkThreads.h). Each step computes what it computes on
// one thread with its own operations in their own order, so the figures do
// not depend on the number of threads or on which thread made them.
#include <functional>

namespace vq {

// The number of threads the loops use: as many as the program's shared
// threads keep busy (SharedThreadCount: the processors the program may use,
// at most 8), or the number set below.
int CalculationThreads();

// Sets that number: 1 runs every loop on the calling thread alone; 0 (or
// below) returns to the shared count. Returns the setting it replaces (0:
// the shared count).
int SetCalculationThreads(int count);

// Runs body(from, to) for the blocks [first, first + block - 1],
// [first + block, ...], ..., up to `last`, each block on one thread, the
// calling thread among them, and returns when every block is done. A block
// that throws is not run again; after all have ended, the exception of the
// lowest block that threw is thrown to the caller. A loop started from
// inside a block, or while other work holds the shared threads, runs on
// the calling thread.
void ParallelBlocks(int first, int last, int block, const std::function<void(int from, int to)>& body);

} // namespace vq
