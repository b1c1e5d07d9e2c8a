#include "platform/basic/PipedText.h"

#include <algorithm>
#include <utility>

namespace vq {

PipedText::PipedText(Make make, Turn turn, size_t ahead)
    : make_(std::move(make)), turn_(std::move(turn)), ahead_(ahead < 1 ? 1 : ahead)
{
    // One makes, the others turn, beside the reader's own thread; at least
    // one, to make.
    threads_.Lend(*this, std::max(1, SharedThreadCount() - 1));
}

PipedText::~PipedText()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
    threads_.Join();
}

PipedText::Piece PipedText::MakeOne(std::string room)
{
    Piece piece;
    piece.text = std::move(room);
    piece.text.clear();
    try {
        piece.last = !make_(piece.text, piece.reached);
    } catch (...) {
        piece.failure = std::current_exception();
        piece.last = true;
        piece.state = State::Ready;
        return piece;
    }
    return piece;
}

void PipedText::TurnOne(Piece& piece)
{
    if (piece.failure)
        return;
    try {
        turn_(piece.text, piece.last);
    } catch (...) {
        piece.failure = std::current_exception();
    }
}

PipedText::Piece* PipedText::Turnable()
{
    for (Piece& piece : pieces_)
        if (piece.state == State::Made)
            return &piece;
    return nullptr;
}

bool PipedText::CanMake() const
{
    return !making_ && !madeLast_ && !lost_ && pieces_.size() < ahead_;
}

bool PipedText::Done()
{
    return stopped_ || lost_ || (madeLast_ && !Turnable());
}

void PipedText::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The first thread makes every piece (it keeps what the making reads
    // close at hand) and turns pieces while it cannot make; the others turn.
    const bool maker = !makerLent_;
    makerLent_ = true;
    while (true) {
        changed_.wait(lock, [this, maker] { return Done() || (maker && CanMake()) || Turnable(); });
        if (Done())
            return;
        if (maker && CanMake()) {
            making_ = true;
            std::string room;
            if (!spare_.empty()) {
                room = std::move(spare_.front());
                spare_.pop_front();
            }
            lock.unlock();
            Piece piece = MakeOne(std::move(room));
            lock.lock();
            making_ = false;
            const bool last = piece.last;
            try {
                pieces_.push_back(std::move(piece));
            } catch (...) {
                lost_ = std::current_exception();
            }
            madeLast_ = madeLast_ || last;
        } else {
            // A piece in the deque keeps its place in memory while others
            // are added behind it, and the reader takes it only once turned.
            Piece& piece = *Turnable();
            piece.state = State::Turning;
            lock.unlock();
            TurnOne(piece);
            lock.lock();
            piece.state = State::Ready;
        }
        changed_.notify_all();
    }
}

bool PipedText::Next(std::string& piece, double& reached)
{
    if (ended_)
        return false;
    Piece next;
    if (threads_.Taken()) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (pieces_.empty() || pieces_.front().state != State::Ready) {
            if (lost_) {
                ended_ = true;
                std::rethrow_exception(lost_);
            }
            // Rather than wait, turn a piece that waits for a thread.
            if (Piece* waiting = Turnable()) {
                waiting->state = State::Turning;
                lock.unlock();
                TurnOne(*waiting);
                lock.lock();
                waiting->state = State::Ready;
                changed_.notify_all();
                continue;
            }
            changed_.wait(lock);
        }
        next = std::move(pieces_.front());
        pieces_.pop_front();
        if (piece.capacity() > 0 && spare_.size() < ahead_)
            spare_.push_back(std::move(piece));
        lock.unlock();
        changed_.notify_all();
    } else {
        next = MakeOne(std::move(piece));
        TurnOne(next);
    }
    if (next.failure) {
        ended_ = true;
        std::rethrow_exception(next.failure);
    }
    piece = std::move(next.text);
    reached = next.reached;
    ended_ = next.last;
    return true;
}

} // namespace vq
