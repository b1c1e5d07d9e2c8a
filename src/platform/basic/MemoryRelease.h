#pragma once
// Memory given back to the system as soon as what it held is no longer
// needed. A large reading (a workbook of millions of cells) goes through
// buffers and intermediate tables far larger than what it leaves behind;
// freed in the ordinary way, much of that stays with the process (the
// allocator keeps it for later), and what is read next comes on top.
#include "platform/basic/LargePages.h"

#include <vector>

namespace vq {

// Empties `v` and frees its room, its pages given back first (room the
// allocator would otherwise keep).
template <class T>
void ReleaseVector(std::vector<T>& v)
{
    v.clear();
    ReleasePages(v.data(), v.capacity() * sizeof(T));
    std::vector<T>().swap(v);
}

// Gives back what the allocator keeps of the memory freed so far, on every
// thread's heap: after a large reading, the room its intermediates took.
void ReturnFreedMemory();

} // namespace vq
