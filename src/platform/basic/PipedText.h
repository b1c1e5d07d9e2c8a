#pragma once
// A long text made in pieces ahead of its reader: the pieces are made one
// after another on one of the program's shared threads
// (platform/basic/WorkThreads.h) while the reader works on those made
// before, a few pieces ahead at most. A turn (a compression, say) is done
// to each piece on the other shared threads, several pieces side by side,
// and by the reader while it waits; the reader gets the turned pieces in
// their order. When the shared threads are busy with other work, each piece
// is made and turned when the reader asks for it. The reader sees the same
// pieces either way.
#include "platform/basic/WorkThreads.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

namespace vq {

class PipedText final : public SharedWork
{
public:
    // Appends the next piece to `piece` and sets how far the text has come
    // (0 to 1); returns false when that piece was the last.
    using Make = std::function<bool(std::string& piece, double& reached)>;
    // Turns a made piece, in place, into what the reader gets; `last` whether
    // the piece is the last. Turns run side by side: one may depend on
    // nothing but its arguments.
    using Turn = std::function<void(std::string& piece, bool last)>;

    // Starts making pieces, each turned by `turn`; at most `ahead` wait for
    // the reader.
    PipedText(Make make, Turn turn, size_t ahead);
    // Stops the making (pieces being made or turned are finished first) and
    // waits for it.
    ~PipedText();
    PipedText(const PipedText&) = delete;
    PipedText& operator=(const PipedText&) = delete;

    // The next piece, in place of `piece`'s text, with how far the text has
    // come; false after the last. What the making or a turn threw is thrown
    // here, in its place among the pieces.
    bool Next(std::string& piece, double& reached);

    void Work() override;

private:
    enum class State { Made, Turning, Ready };
    struct Piece {
        std::string text;
        double reached = 0;
        bool last = false;
        State state = State::Made;
        std::exception_ptr failure;
    };
    // Makes one piece into `room`'s storage. Called by one thread at a time.
    Piece MakeOne(std::string room);
    // Turns `piece` (nothing after a failure).
    void TurnOne(Piece& piece);
    // A piece made and not yet taken to be turned, or null. Under the lock.
    Piece* Turnable();
    // Whether a thread may make the next piece now. Under the lock.
    bool CanMake() const;
    // Whether a lent thread has nothing more to do. Under the lock.
    bool Done();

    Make make_;
    Turn turn_;
    size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> pieces_;      // in their order; taken from the front
    std::deque<std::string> spare_; // room of pieces read, for the next
    bool makerLent_ = false;        // a lent thread makes the pieces
    bool making_ = false;           // a piece is being made
    bool madeLast_ = false;         // the last piece (or a failure) was made
    bool stopped_ = false;
    std::exception_ptr lost_; // the making could not hand a piece over
    bool ended_ = false;      // the reader has had the last piece
    WorkThreads threads_;
};

} // namespace vq
