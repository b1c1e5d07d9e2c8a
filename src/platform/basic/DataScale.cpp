/*
 * Keeps one process-wide running maximum of noted magnitudes: a reset sets it to 0, each note can
 * only raise it, and reads return it.
 */
#include "platform/basic/DataScale.h"

#include <atomic>
#include <cmath>

namespace vq {

namespace {
std::atomic<double>& LargestRead()
{
    static std::atomic<double> largest{0.0};
    return largest;
}
} // namespace

void ResetReadDataScale() { LargestRead().store(0.0, std::memory_order_relaxed); }

void NoteReadValue(double value)
{
    const double size = std::fabs(value);
    if (!std::isfinite(size))
        return;
    std::atomic<double>& largest = LargestRead();
    double known = largest.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads known, so the loop retries until a value at least
    // as large is stored.
    while (size > known && !largest.compare_exchange_weak(known, size, std::memory_order_relaxed)) {
    }
}

double ReadDataScale() { return LargestRead().load(std::memory_order_relaxed); }

} // namespace vq
