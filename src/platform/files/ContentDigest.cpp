#include "platform/files/ContentDigest.h"

#include "platform/files/FileRanges.h"

#include <algorithm>

namespace vq {

namespace {

QByteArrayView Piece(const char* data, qint64 size) { return QByteArrayView(data, qsizetype(size)); }

} // namespace

ContentDigest::ContentDigest() : md5_(QCryptographicHash::Md5) {}

void ContentDigest::Reset()
{
    md5_.reset();
    held_.clear();
    mark_.clear();
    body_.clear();
    hashed_ = 0;
    size_ = 0;
    sealed_ = false;
    unknown_ = false;
}

void ContentDigest::Hash(const char* data, qint64 size)
{
    const qint64 start = hashed_;
    const qint64 end = hashed_ + size;
    constexpr qint64 markEnd = kContentMarkAt + kContentMarkBytes;
    hashed_ = end;
    if (end <= kContentMarkAt || start >= markEnd) {
        md5_.addData(Piece(data, size));
        return;
    }
    static const QByteArray zeros(int(kContentMarkBytes), '0');
    const qint64 before = std::max(start, kContentMarkAt) - start;
    const qint64 markTo = std::min(end, markEnd) - start;
    if (before > 0)
        md5_.addData(Piece(data, before));
    mark_.append(data + before, qsizetype(markTo - before));
    md5_.addData(Piece(zeros.constData(), markTo - before));
    if (size > markTo)
        md5_.addData(Piece(data + markTo, size - markTo));
}

void ContentDigest::Add(const char* data, qint64 size)
{
    if (size <= 0)
        return;
    size_ += size;
    if (unknown_)
        return;
    if (sealed_) {
        held_.append(data, qsizetype(size));
        unknown_ = held_.size() > kContentTailBytes;
        return;
    }
    // All but the last kContentTailBytes bytes go through MD5.
    const qint64 toHash = held_.size() + size - kContentTailBytes;
    if (toHash <= 0) {
        held_.append(data, qsizetype(size));
        return;
    }
    const qint64 fromHeld = std::min<qint64>(held_.size(), toHash);
    Hash(held_.constData(), fromHeld);
    const qint64 fromData = toHash - fromHeld;
    Hash(data, fromData);
    held_.remove(0, qsizetype(fromHeld));
    held_.append(data + fromData, qsizetype(size - fromData));
}

void ContentDigest::AddAt(qint64 offset, const char* data, qint64 size)
{
    if (size <= 0 || unknown_)
        return;
    if (offset < 0 || offset > size_) {
        unknown_ = true;
        return;
    }
    // Over what was added first (before the rest moves it on), then the
    // rest after it.
    const qint64 over = std::min(size, size_ - offset);
    const qint64 heldFrom = size_ - held_.size();
    for (qint64 i = 0; i < over; ++i) {
        const qint64 at = offset + i;
        if (at >= heldFrom)
            held_[qsizetype(at - heldFrom)] = data[i];
        else if (at >= kContentMarkAt && at - kContentMarkAt < mark_.size())
            mark_[qsizetype(at - kContentMarkAt)] = data[i];
        else
            unknown_ = true;
    }
    Add(data + over, size - over);
}

QByteArray ContentDigest::Seal()
{
    if (unknown_ || sealed_)
        return QByteArray();
    Hash(held_.constData(), held_.size());
    held_.clear();
    body_ = md5_.result().toHex();
    sealed_ = true;
    return body_;
}

QByteArray ContentDigest::Result()
{
    // A writer's tail is what it announced, as a reader takes it.
    if (unknown_ || (sealed_ && held_.size() != kContentTailBytes))
        return QByteArray();
    if (body_.isEmpty())
        body_ = md5_.result().toHex();
    QCryptographicHash all(QCryptographicHash::Md5);
    all.addData(body_);
    all.addData(mark_);
    all.addData(held_);
    return all.result().toHex();
}

QByteArray ContentDigest::Of(const QByteArray& bytes)
{
    ContentDigest digest;
    digest.Add(bytes.constData(), bytes.size());
    return digest.Result();
}

bool ContentDigestOfFile(int fd, qint64 size, QByteArray& digest)
{
    ContentDigest content;
    if (!ReadRange(fd, 0, size, [&](const char* data, qint64 n, qint64) {
            content.Add(data, n);
            return true;
        }))
        return false;
    digest = content.Result();
    return true;
}

} // namespace vq
