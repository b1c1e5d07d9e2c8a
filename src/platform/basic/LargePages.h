#pragma once
// Large memory pages for large buffers. Touching a fresh page of memory
// costs a fault in the kernel; a buffer of hundreds of megabytes filled
// once (an unpacked part of a workbook, millions of cells) spends much of
// its time there with pages of 4 KiB. Where the system offers pages of
// 2 MiB to a process that asks for them, a buffer that asks takes one fault
// for 512 of the small ones.
#include <cstddef>

namespace vq {

// Asks for large pages for the whole 2 MiB pages inside `bytes` bytes at
// `data` (memory the caller owns and has not yet touched there). Nothing
// happens for buffers of a few megabytes or less, or where the system has
// no such pages; what the memory holds never changes.
void AdviseLargePages(void* data, size_t bytes);

// The same for the room a vector has reserved beyond its elements.
template <class Vector>
void AdviseLargePagesForRoom(Vector& v)
{
    AdviseLargePages(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(*v.data()));
}

// Gives back the whole pages inside `bytes` bytes at `data`, memory the
// caller owns and whose contents it no longer needs (a buffer read through,
// the room of a table taken elsewhere): they read as zeros afterwards and
// take room again only when written. Nothing happens for less than a few
// pages.
void ReleasePages(void* data, size_t bytes);

} // namespace vq
