#include "platform/basic/PipedText.h"

#include <utility>

namespace vq {

PipedText::PipedText(Make make, size_t ahead) : make_(std::move(make)), ahead_(ahead < 1 ? 1 : ahead)
{
    threads_.Lend(*this, 1);
}

PipedText::~PipedText()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    taken_.notify_all();
    threads_.Join();
}

PipedText::Piece PipedText::MakeOne()
{
    Piece piece;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!spare_.empty()) {
            piece.text = std::move(spare_.front());
            spare_.pop_front();
        }
    }
    piece.text.clear();
    try {
        piece.last = !make_(piece.text, piece.reached);
    } catch (...) {
        piece.failure = std::current_exception();
        piece.last = true;
    }
    return piece;
}

void PipedText::Work()
{
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            taken_.wait(lock, [this] { return stopped_ || pieces_.size() < ahead_; });
            if (stopped_)
                return;
        }
        Piece piece = MakeOne();
        const bool last = piece.last;
        bool handed = true;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            try {
                pieces_.push_back(std::move(piece));
            } catch (...) {
                lost_ = std::current_exception();
                handed = false;
            }
        }
        made_.notify_one();
        if (last || !handed)
            return;
    }
}

bool PipedText::Next(std::string& piece, double& reached)
{
    if (ended_)
        return false;
    Piece next;
    if (threads_.Taken()) {
        std::unique_lock<std::mutex> lock(mutex_);
        made_.wait(lock, [this] { return !pieces_.empty() || lost_; });
        if (pieces_.empty()) {
            ended_ = true;
            std::rethrow_exception(lost_);
        }
        next = std::move(pieces_.front());
        pieces_.pop_front();
        if (piece.capacity() > 0 && spare_.size() < ahead_)
            spare_.push_back(std::move(piece));
    } else {
        next = MakeOne();
    }
    taken_.notify_one();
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
