/*
 * Under glibc, returns the allocator's kept free memory; elsewhere does nothing.
 */
#include "platform/basic/MemoryRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vq {

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
}

} // namespace vq
