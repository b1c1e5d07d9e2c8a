/*
 * Computes the content checksum a piece at a time. Add keeps the newest kContentTailBytes bytes in
 * held_ and passes older ones to Hash, which feeds '0' digits to MD5 in place of the mark while
 * keeping the mark's real bytes in mark_. Seal and Result finish the MD5 and combine it with the
 * mark and the tail. PassingDigest sends pieces to one ContentDigest, directly or, past a size
 * threshold, through Aside, a queue drained on a shared thread; each call that answers first waits
 * for that queue to empty.
 */
#include "platform/files/ContentDigest.h"

#include "platform/basic/WorkThreads.h"
#include "platform/files/FileRanges.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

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
    // A piece wholly before or wholly after the mark goes straight into MD5.
    if (end <= kContentMarkAt || start >= markEnd) {
        md5_.addData(Piece(data, size));
        return;
    }
    static const QByteArray zeros(int(kContentMarkBytes), '0');
    // With hashed_ 40 and size 100: before is 11 bytes hashed as they are, markTo is 43 so 32
    // bytes go to mark_ and 32 zeros to MD5, and the last 57 bytes are hashed.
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
    // Seal emptied held_, so it now collects the writer's tail; more than kContentTailBytes makes
    // the checksum unknown.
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
    // Offset where held_ begins; bytes below it were already hashed and can only be replaced
    // inside mark_.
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
    // The part past the current end, if any, is appended as Add does.
    Add(data + over, size - over);
}

QByteArray ContentDigest::Seal()
{
    // Seal answers once; a second call gets an empty result.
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
    // Reuses the MD5 part Seal took, which already covered held_; otherwise the tail stays
    // unhashed and only the older bytes form the body.
    if (body_.isEmpty())
        body_ = md5_.result().toHex();
    // The checksum is the MD5 of the body's hex digits followed by the mark bytes and the tail
    // bytes.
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
    // The callback returns true to keep reading; on a failed read the digest is left as it was.
    if (!ReadRange(fd, 0, size, [&](const char* data, qint64 n, qint64) {
            content.Add(data, n);
            return true;
        }))
        return false;
    digest = content.Result();
    return true;
}

} // namespace vq

namespace vq {

namespace {

// How much passes before a thread of its own takes the checksum, and how
// much may wait for it.
constexpr qint64 kDigestAsideFrom = qint64(4) << 20;
// 4 MiB must pass before a thread is used; at most 32 MiB of copies may wait in the queue.
constexpr qint64 kDigestAsideMost = qint64(32) << 20;

} // namespace

// The thread that takes the pieces, in the order they were handed over.
class PassingDigest::Aside : public SharedWork {
public:
    explicit Aside(PassingDigest& passing) : passing_(passing) {}
    // What was handed over and not yet taken is dropped: a digest no one
    // asks for (a cancelled open or save) does not hold the work up.
    ~Aside()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
            // Dropping the pieces lets Work see ending_ with an empty queue and return, so Join
            // does not wait for hashing nobody will read.
            pieces_.clear();
        }
        changed_.notify_all();
        threads_.Join();
    }
    bool Start()
    {
        // Only when threads_.Taken() holds does the work get a thread; otherwise the caller takes
        // pieces itself.
        if (!threads_.Taken())
            return false;
        threads_.Lend(*this, 1);
        return true;
    }
    void Hand(qint64 offset, const char* data, qint64 size)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Blocks the caller while 32 MiB are queued. The piece is copied, so the caller's buffer
        // may be reused once Hand returns.
        changed_.wait(lock, [&] { return waiting_ < kDigestAsideMost; });
        pieces_.push_back({offset, QByteArray(data, qsizetype(size))});
        waiting_ += size;
        changed_.notify_all();
    }
    // Returns once every piece was taken.
    void Settle()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // taking_ covers a piece already popped but still being hashed, when pieces_ is already
        // empty.
        changed_.wait(lock, [&] { return pieces_.empty() && !taking_; });
    }
    void Work() override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return ending_ || !pieces_.empty(); });
            if (pieces_.empty())
                return;
            Piece piece = std::move(pieces_.front());
            pieces_.pop_front();
            taking_ = true;
            // The lock is released during Take so that Hand can queue more while a piece is
            // hashed.
            lock.unlock();
            passing_.Take(piece.offset, piece.bytes.constData(), piece.bytes.size());
            lock.lock();
            taking_ = false;
            waiting_ -= piece.bytes.size();
            changed_.notify_all();
        }
    }

private:
    struct Piece {
        qint64 offset;
        QByteArray bytes;
    };
    PassingDigest& passing_;
    WorkThreads threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> pieces_;
    qint64 waiting_ = 0;
    bool taking_ = false;
    bool ending_ = false;
};

PassingDigest::PassingDigest() = default;

PassingDigest::~PassingDigest() = default;

void PassingDigest::Reset()
{
    // The Aside goes first, dropping its queued pieces before digest_ is cleared.
    aside_.reset();
    digest_.Reset();
    passed_ = 0;
}

void PassingDigest::AddAt(qint64 offset, const char* data, qint64 size)
{
    if (size <= 0)
        return;
    passed_ += size;
    // Pieces before the threshold were taken directly and later ones are queued in order, so
    // digest_ sees every byte in sequence.
    if (!aside_ && passed_ > kDigestAsideFrom && SharedThreadCount() > 1) {
        aside_ = std::make_unique<Aside>(*this);
        if (!aside_->Start())
            aside_.reset();
    }
    if (aside_)
        aside_->Hand(offset, data, size);
    else
        Take(offset, data, size);
}

void PassingDigest::Take(qint64 offset, const char* data, qint64 size)
{
    // Offset -1 means append after what was added.
    if (offset < 0)
        digest_.Add(data, size);
    else
        digest_.AddAt(offset, data, size);
    if (also_)
        also_(offset, data, size);
}

void PassingDigest::Settle()
{
    if (aside_)
        aside_->Settle();
}

QByteArray PassingDigest::Seal()
{
    Settle();
    return digest_.Seal();
}

QByteArray PassingDigest::Result()
{
    Settle();
    // After settling, the Aside is destroyed so its thread returns before the result is read.
    aside_.reset();
    return digest_.Result();
}

} // namespace vq
