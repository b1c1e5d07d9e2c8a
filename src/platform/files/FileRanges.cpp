#include "platform/files/FileRanges.h"

#include "platform/basic/Sha256.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vq {

bool ReadRange(int fd, qint64 offset, qint64 size, const std::function<bool(const char*, qint64, qint64)>& each,
               ReadCall read)
{
    QByteArray piece(int(std::clamp<qint64>(size, 1, qint64(1) << 20)), Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const ssize_t got =
            read(fd, piece.data(), size_t(std::min<qint64>(piece.size(), size - at)), off_t(offset + at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;
            return false;
        }
        if (!each(piece.constData(), qint64(got), at))
            return false;
        at += got;
    }
    return true;
}

bool ReadBytes(int fd, qint64 offset, qint64 size, QByteArray& into, ReadCall read)
{
    into.resize(qsizetype(size));
    return ReadRange(
        fd, offset, size,
        [&](const char* data, qint64 n, qint64 at) {
            std::copy(data, data + n, into.data() + at);
            return true;
        },
        read);
}

bool HashRange(int fd, qint64 offset, qint64 size, QByteArray& hash, ReadCall read,
               QCryptographicHash::Algorithm algorithm)
{
    if (algorithm == QCryptographicHash::Sha256) {
        Sha256 sum;
        if (!ReadRange(
                fd, offset, size,
                [&](const char* data, qint64 n, qint64) {
                    sum.Add(data, size_t(n));
                    return true;
                },
                read))
            return false;
        hash = QByteArray::fromStdString(sum.FinishHex());
        return true;
    }
    QCryptographicHash sum(algorithm);
    if (!ReadRange(
            fd, offset, size,
            [&](const char* data, qint64 n, qint64) {
                sum.addData(QByteArrayView(data, n));
                return true;
            },
            read))
        return false;
    hash = sum.result().toHex();
    return true;
}

bool WriteRange(int fd, const char* data, qint64 size, qint64 offset, WriteCall write)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool CopyRange(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size, WriteCall write)
{
    return ReadRange(from, fromOffset, size, [&](const char* data, qint64 n, qint64 at) {
        return WriteRange(to, data, n, toOffset + at, write);
    });
}

} // namespace vq
