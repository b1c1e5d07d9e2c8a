// How far a label runs on into the empty cells to its right.
#include "platform/grid/GridRunOn.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(GridRunOn, UpToTheNextCellThatHoldsSomething)
{
    VaSpread grid;
    grid.SetCellText(1, 1, QStringLiteral("A label that runs on"));
    grid.SetCellValue(4, 1, 2.5);
    grid.SetCellText(2, 2, QStringLiteral("x"));
    grid.SetCellText(3, 2, QStringLiteral("y"));
    grid.SetCellText(1, 3, QStringLiteral("last row"));
    struct Case {
        int col, row, last, end;
    } const cases[] = {
        {1, 1, 10, 3}, // stops before the number in column 4
        {1, 1, 2, 2},  // or at the last column looked at
        {4, 1, 10, 10}, // nothing after it up to the last
        {2, 2, 10, 2}, // the next cell holds a text
        {3, 2, 3, 3},  // at the last column already
        {1, 3, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " up to " << c.last);
        EXPECT_EQ(RunOnEnd(grid, c.col, c.row, c.last), c.end);
    }
}

TEST(GridRunOn, ThePredicateSaysWhatIsEmpty)
{
    const bool empty[] = {false, false, true, true, false, true};
    const auto isEmpty = [&](int c) { return empty[c]; };
    EXPECT_EQ(RunOnEnd(1, 5, isEmpty), 3);
    EXPECT_EQ(RunOnEnd(3, 5, isEmpty), 3);
    EXPECT_EQ(RunOnEnd(4, 5, isEmpty), 5);
    EXPECT_EQ(RunOnEnd(4, 4, isEmpty), 4);
    EXPECT_EQ(RunOnEnd(5, 5, isEmpty), 5);
}

} // namespace
} // namespace vq
