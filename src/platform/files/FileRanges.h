#pragma once
// Reading, writing and copying a range of bytes of open files, every call
// checked (a short read or write too) and tried again when a signal cut it.
#include <QByteArray>
#include <QCryptographicHash>
#include <QtGlobal>

#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace vq {

// The system's pwrite, or one a test puts in its place.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size, off_t offset);
// The system's pread, or one a test puts in its place.
using ReadCall = ssize_t (*)(int fd, void* data, size_t size, off_t offset);

// Reads `size` bytes of `fd` from `offset` on, a piece of at most a
// megabyte at a time, handing each with its place in the range to `each`
// (false stops: errno set by it). False with errno; EIO where the file is
// shorter.
bool ReadRange(int fd, qint64 offset, qint64 size, const std::function<bool(const char*, qint64, qint64)>& each,
               ReadCall read = ::pread);

// Reads exactly `size` bytes of `fd` at `offset` into `into`. False with
// errno (EIO where the file is shorter).
bool ReadBytes(int fd, qint64 offset, qint64 size, QByteArray& into, ReadCall read = ::pread);

// The checksum (`algorithm`: SHA-256 unless told) of `size` bytes of `fd`
// from `offset` on, in hexadecimal digits in `hash`. False with errno.
// SHA-256 is taken a block at a time (platform/basic/Sha256.h).
bool HashRange(int fd, qint64 offset, qint64 size, QByteArray& hash, ReadCall read = ::pread,
               QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha256);

// Writes all `size` bytes at `offset` through `write`; false with errno
// (ENOSPC where it writes nothing without an error).
bool WriteRange(int fd, const char* data, qint64 size, qint64 offset, WriteCall write);

// Copies `size` bytes of `from`, from `fromOffset` on, to `to` at
// `toOffset`.
bool CopyRange(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size, WriteCall write);

} // namespace vq
