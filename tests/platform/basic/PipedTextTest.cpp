/*
 * Tests PipedText, which calls a Make function for each piece of a text, passes each piece through
 * a turn function, and hands the pieces to a reader one Next call at a time in the order they were
 * made. Each case runs with the shared WorkThreads free, and again with them held by another
 * WorkThreads. The tests check several things: the text and the share reached match a hand-built
 * count, making runs only a few pieces ahead of the reader, and destroying the reader ends the
 * making and frees the threads. An exception from making or turning reaches the reader only after
 * the pieces made before it.
 */
#include "platform/basic/PipedText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq {
namespace {

// Pieces "0,", "1,", ... up to `count`, each `width` times its number; how
// far the text has come is the share of pieces made.
PipedText::Make CountingPieces(int count, int width, std::atomic<int>& made)
{
    // `made` is atomic because the test reads it while pieces may still be made. The return value
    // says whether another piece follows: with count 7, call n=6 sets reached to 7/7 = 1.0 and
    // returns false, so exactly 7 pieces exist.
    return [count, width, &made](std::string& piece, double& reached) {
        const int n = made++;
        for (int i = 0; i < width; ++i)
            piece += std::to_string(n) + ",";
        reached = double(n + 1) / count;
        return n + 1 < count;
    };
}

// A turn that leaves the pieces as made.
void KeepAsMade(std::string&, bool) {}

// Builds the expected text independently of PipedText: count 2 and width 2 give "0,0,1,1,".
std::string CountingText(int count, int width)
{
    std::string text;
    for (int n = 0; n < count; ++n)
        for (int i = 0; i < width; ++i)
            text += std::to_string(n) + ",";
    return text;
}

// The whole text, with the share reached after each piece.
std::string ReadEveryPiece(PipedText& piped, std::vector<double>& reached)
{
    std::string text, piece;
    double r = -1;
    // Next returning false marks the end of the text; each true result adds one piece and one
    // share.
    while (piped.Next(piece, r)) {
        text += piece;
        reached.push_back(r);
    }
    return text;
}

TEST(PipedText, GivesThePiecesInOrderOnTheSharedThreadsOrWithout)
{
    struct Case {
        int count, width;
        size_t ahead;
        bool threadsBusy;
    };
    // The cases are a single piece, a reader kept to one piece ahead, and many pieces made with
    // the threads free and then busy.
    for (const Case& c : {Case{1, 1, 4, false}, Case{7, 1000, 1, false}, Case{50, 300, 3, false},
                          Case{50, 300, 3, true}, Case{1, 5, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.count) + " pieces, busy " + std::to_string(c.threadsBusy));
        // Threads held by another user: the pieces are made as they are read.
        std::optional<WorkThreads> other;
        if (c.threadsBusy)
            other.emplace();
        std::atomic<int> made{0};
        PipedText piped(CountingPieces(c.count, c.width, made), KeepAsMade, c.ahead);
        std::vector<double> reached;
        EXPECT_EQ(ReadEveryPiece(piped, reached), CountingText(c.count, c.width));
        ASSERT_EQ(reached.size(), size_t(c.count));
        EXPECT_DOUBLE_EQ(reached.back(), 1.0);
        // No extra piece is made past the last, since Make returned false there.
        EXPECT_EQ(made.load(), c.count);
        std::string piece = "kept";
        double r = 0;
        // Once the text has ended, asking again still yields false.
        EXPECT_FALSE(piped.Next(piece, r));
    }
}

TEST(PipedText, MakesAtMostAFewPiecesAheadOfTheReader)
{
    std::atomic<int> made{0};
    const size_t ahead = 2;
    PipedText piped(CountingPieces(1000, 10, made), KeepAsMade, ahead);
    std::string piece;
    double r = 0;
    // The bound counts the pieces read, `ahead` waiting, and one being made: after reading 1 piece
    // with ahead 2, at most 4 are made.
    for (int read = 1; read <= 20; ++read) {
        ASSERT_TRUE(piped.Next(piece, r));
        // The pieces waiting, and the one being made.
        EXPECT_LE(made.load(), read + int(ahead) + 1);
    }
}

// Does nothing on the threads lent to it.
class NoWork final : public SharedWork {
public:
    void Work() override {}
};

TEST(PipedText, AReaderThatStopsEndsTheMaking)
{
    std::atomic<int> made{0};
    std::atomic<bool> ended{false};
    std::atomic<int> madeAfterTheEnd{0};
    const PipedText::Make counting = CountingPieces(1000000, 1, made);
    {
        // Wraps the counter so that any call made after the reader is gone is counted separately.
        PipedText piped(
            [&](std::string& piece, double& reached) {
                if (ended)
                    ++madeAfterTheEnd;
                return counting(piece, reached);
            },
            KeepAsMade, 3);
        std::string piece;
        double r = 0;
        // Only piece "0," is read; the PipedText is destroyed at the closing brace with most of
        // its million pieces unmade.
        ASSERT_TRUE(piped.Next(piece, r));
        EXPECT_EQ(piece, "0,");
    }
    ended = true;
    const int after = made.load();
    // At most the piece read, 3 waiting and 1 in making: 5.
    EXPECT_LE(after, 1 + 3 + 1);
    // The making has ended, not paused: the shared threads it was lent are
    // free for the next user at once, and work run on every one of them
    // meanwhile makes no piece.
    WorkThreads next;
    ASSERT_TRUE(next.Taken());
    NoWork nothing;
    // NoWork is lent to every shared thread and then joined, so any making still pending would
    // have had time to run.
    next.Lend(nothing, kMostSharedThreads);
    next.Join();
    EXPECT_EQ(made.load(), after);
    EXPECT_EQ(madeAfterTheEnd.load(), 0);
}

TEST(PipedText, WhatTheMakingThrowsReachesTheReaderAfterThePiecesBefore)
{
    for (const bool threadsBusy : {false, true}) {
        std::optional<WorkThreads> other;
        if (threadsBusy)
            other.emplace();
        int made = 0;
        PipedText piped(
            [&made](std::string& piece, double& reached) -> bool {
                // The fourth call throws, after pieces "0", "1" and "2" have been given out.
                if (made == 3)
                    throw std::runtime_error("cell 3");
                piece = std::to_string(made++);
                reached = 0.1 * made;
                return true;
            },
            KeepAsMade, 4);
        std::string piece, text;
        double r = 0;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(piped.Next(piece, r));
            text += piece;
        }
        EXPECT_EQ(text, "012");
        EXPECT_THROW(piped.Next(piece, r), std::runtime_error);
        // After the rethrow the text counts as ended.
        EXPECT_FALSE(piped.Next(piece, r));
    }
}

// A turn that takes a while and leaves a mark of the piece's own: the piece
// upper-cased with "|" after it, "$" after the last.
void SlowUpperTurn(std::string& piece, bool last)
{
    // The volatile spin makes a turn take longer for longer pieces, so turns of unequal length
    // still have to reach the reader in the order the pieces were made.
    volatile unsigned spin = 0;
    for (size_t i = 0; i < piece.size() * 20; ++i)
        spin = spin + 1;
    for (char& ch : piece)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    piece += last ? "$" : "|";
}

TEST(PipedText, TurnedPiecesComeInTheirOrderOnTheSharedThreadsOrWithout)
{
    struct Case {
        int count;
        size_t ahead;
        bool threadsBusy;
    };
    for (const Case& c : {Case{1, 4, false}, Case{200, 16, false}, Case{200, 1, false}, Case{200, 16, true}}) {
        SCOPED_TRACE(std::to_string(c.count) + " pieces, " + std::to_string(c.ahead) + " ahead, busy "
                     + std::to_string(c.threadsBusy));
        std::optional<WorkThreads> other;
        if (c.threadsBusy)
            other.emplace();
        std::atomic<int> made{0};
        int n = 0;
        PipedText piped(
            [&made, &n, count = c.count](std::string& piece, double& reached) {
                ++made;
                // Piece lengths vary with (n + 1) % 7: n = 0 carries 100 'x's, n = 6 none.
                piece = "p" + std::to_string(n) + std::string(size_t((n + 1) % 7) * 100, 'x');
                ++n;
                reached = double(n) / count;
                return n < count;
            },
            SlowUpperTurn, c.ahead);
        std::string expected;
        for (int i = 0; i < c.count; ++i)
            expected += "P" + std::to_string(i) + std::string(size_t((i + 1) % 7) * 100, 'X')
                        + (i + 1 == c.count ? "$" : "|");
        std::vector<double> reached;
        EXPECT_EQ(ReadEveryPiece(piped, reached), expected);
        EXPECT_EQ(made.load(), c.count);
        ASSERT_EQ(reached.size(), size_t(c.count));
        EXPECT_DOUBLE_EQ(reached.back(), 1.0);
    }
}

TEST(PipedText, WhatATurnThrowsReachesTheReaderAfterThePiecesBefore)
{
    for (const bool threadsBusy : {false, true}) {
        SCOPED_TRACE(threadsBusy ? "threads busy" : "threads free");
        std::optional<WorkThreads> other;
        if (threadsBusy)
            other.emplace();
        int n = 0;
        PipedText piped(
            [&n](std::string& piece, double& reached) {
                piece = std::to_string(n++);
                reached = 0;
                return true;
            },
            [](std::string& piece, bool) {
                if (piece == "5")
                    throw std::runtime_error("piece 5");
            },
            8);
        std::string piece, text;
        double r = 0;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(piped.Next(piece, r));
            text += piece;
        }
        EXPECT_EQ(text, "01234");
        EXPECT_THROW(piped.Next(piece, r), std::runtime_error);
        EXPECT_FALSE(piped.Next(piece, r));
    }
}

} // namespace
} // namespace vq
