#pragma once
// A long text made in pieces ahead of its reader: the pieces are made on
// one of the program's shared threads (platform/basic/WorkThreads.h) while
// the reader works on those made before, a few pieces ahead at most. When
// the shared threads are busy with other work, each piece is made when the
// reader asks for it. The reader sees the same pieces either way.
#include "platform/basic/WorkThreads.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

namespace vq {

class PipedText final : public SharedWork {
public:
    // Appends the next piece to `piece` and sets how far the text has come
    // (0 to 1); returns false when that piece was the last.
    using Make = std::function<bool(std::string& piece, double& reached)>;

    // Starts making pieces; at most `ahead` wait for the reader.
    explicit PipedText(Make make, size_t ahead = 4);
    // Stops the making (a piece being made is finished first) and waits for it.
    ~PipedText();
    PipedText(const PipedText&) = delete;
    PipedText& operator=(const PipedText&) = delete;

    // The next piece, in place of `piece`'s text, with how far the text has
    // come; false after the last. What the making threw is thrown here, in
    // its place among the pieces.
    bool Next(std::string& piece, double& reached);

    void Work() override;

private:
    struct Piece {
        std::string text;
        double reached = 0;
        bool last = false;
        std::exception_ptr failure;
    };
    // Makes one piece.
    Piece MakeOne();

    Make make_;
    size_t ahead_;
    std::mutex mutex_;
    std::condition_variable made_, taken_;
    std::deque<Piece> pieces_;
    std::deque<std::string> spare_; // room of pieces read, for the next
    bool stopped_ = false;
    std::exception_ptr lost_; // the making could not hand a piece over
    bool ended_ = false; // the reader has had the last piece
    WorkThreads threads_;
};

} // namespace vq
