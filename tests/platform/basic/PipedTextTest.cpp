#include "platform/basic/PipedText.h"

#include <gtest/gtest.h>

#include <atomic>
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
    return [count, width, &made](std::string& piece, double& reached) {
        const int n = made++;
        for (int i = 0; i < width; ++i)
            piece += std::to_string(n) + ",";
        reached = double(n + 1) / count;
        return n + 1 < count;
    };
}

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
    for (const Case& c : {Case{1, 1, 4, false}, Case{7, 1000, 1, false}, Case{50, 300, 3, false},
                          Case{50, 300, 3, true}, Case{1, 5, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.count) + " pieces, busy " + std::to_string(c.threadsBusy));
        // Threads held by another user: the pieces are made as they are read.
        std::optional<WorkThreads> other;
        if (c.threadsBusy)
            other.emplace();
        std::atomic<int> made{0};
        PipedText piped(CountingPieces(c.count, c.width, made), c.ahead);
        std::vector<double> reached;
        EXPECT_EQ(ReadEveryPiece(piped, reached), CountingText(c.count, c.width));
        ASSERT_EQ(reached.size(), size_t(c.count));
        EXPECT_DOUBLE_EQ(reached.back(), 1.0);
        EXPECT_EQ(made.load(), c.count);
        std::string piece = "kept";
        double r = 0;
        EXPECT_FALSE(piped.Next(piece, r));
    }
}

TEST(PipedText, MakesAtMostAFewPiecesAheadOfTheReader)
{
    std::atomic<int> made{0};
    const size_t ahead = 2;
    PipedText piped(CountingPieces(1000, 10, made), ahead);
    std::string piece;
    double r = 0;
    for (int read = 1; read <= 20; ++read) {
        ASSERT_TRUE(piped.Next(piece, r));
        // The pieces waiting, and the one being made.
        EXPECT_LE(made.load(), read + int(ahead) + 1);
    }
}

TEST(PipedText, AReaderThatStopsEndsTheMaking)
{
    std::atomic<int> made{0};
    {
        PipedText piped(CountingPieces(1000000, 1, made), 3);
        std::string piece;
        double r = 0;
        ASSERT_TRUE(piped.Next(piece, r));
        EXPECT_EQ(piece, "0,");
    }
    const int after = made.load();
    EXPECT_LE(after, 1 + 3 + 1);
    EXPECT_EQ(made.load(), after);
}

TEST(PipedText, WhatTheMakingThrowsReachesTheReaderAfterThePiecesBefore)
{
    for (const bool threadsBusy : {false, true}) {
        std::optional<WorkThreads> other;
        if (threadsBusy)
            other.emplace();
        int made = 0;
        PipedText piped([&made](std::string& piece, double& reached) -> bool {
            if (made == 3)
                throw std::runtime_error("cell 3");
            piece = std::to_string(made++);
            reached = 0.1 * made;
            return true;
        });
        std::string piece, text;
        double r = 0;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(piped.Next(piece, r));
            text += piece;
        }
        EXPECT_EQ(text, "012");
        EXPECT_THROW(piped.Next(piece, r), std::runtime_error);
        EXPECT_FALSE(piped.Next(piece, r));
    }
}

} // namespace
} // namespace vq
