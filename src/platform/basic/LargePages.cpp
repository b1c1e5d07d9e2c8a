#include "platform/basic/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vq {

namespace {

// Gives `advice` for the whole pages of `unit` bytes (a power of two)
// inside `bytes` bytes at `data`, when there are at least `least` of them.
// A refusal leaves the memory as it was: nothing to do.
void AdviseWholePages(void* data, size_t bytes, uintptr_t unit, size_t least, int advice)
{
#if defined(__linux__)
    if (!data || bytes < least * unit)
        return;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(data) + unit - 1) & ~(unit - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(unit - 1);
    if (to > from)
        (void)madvise(reinterpret_cast<void*>(from), size_t(to - from), advice);
#else
    (void)data;
    (void)bytes;
    (void)unit;
    (void)least;
    (void)advice;
#endif
}

} // namespace

void AdviseLargePages(void* data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // No large pages here: the small ones stay.
    AdviseWholePages(data, bytes, uintptr_t(2) << 20, 2, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void ReleasePages(void* data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    static const uintptr_t page = [] {
        const long size = sysconf(_SC_PAGESIZE);
        return size > 0 ? uintptr_t(size) : uintptr_t(4096);
    }();
    AdviseWholePages(data, bytes, page, 16, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace vq
