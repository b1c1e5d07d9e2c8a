// The head of the results grids: title, project line and the Analyst and
// Date labels where each layout puts them (rows 2 to 4, columns 1 to 6).
#include "windows/ProjectHeader.h"

#include "app/AppState.h"
#include "platform/grid/VaSpread.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(ProjectHeader, EachLayoutPutsItsLabelsInRowFour)
{
    struct Case {
        ProjectHeaderLayout layout;
        // Row 4, columns 1 to 6.
        std::vector<const char*> row4;
    };
    const Case cases[] = {
        {ProjectHeaderLayout::kAnalystAndDate, {"  Analyst: ", "", "  Date: ", "", "", ""}},
        {ProjectHeaderLayout::kAnalystBesideAnalyte, {"", "", "  Analyst: ", "", "  Date: ", ""}},
        {ProjectHeaderLayout::kProjectOnly, {"", "", "", "", "", ""}},
    };
    const QString keep = State().projectTitle;
    State().projectTitle = QStringLiteral("Lipids 2024");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        VaSpread grid;
        WriteProjectHeader(grid, QStringLiteral("  Results of a test"), c.layout);
        EXPECT_EQ(grid.CellText(1, 2), "  Results of a test");
        EXPECT_TRUE(grid.CellFontBold(1, 2));
        EXPECT_EQ(grid.CellText(1, 3), "  Project:");
        EXPECT_FALSE(grid.CellFontBold(1, 3));
        EXPECT_EQ(grid.CellText(2, 3), "Lipids 2024");
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(grid.CellText(col, 4), c.row4[static_cast<size_t>(col - 1)]) << "column " << col;
        EXPECT_EQ(grid.CellText(1, 5), "");
    }
    State().projectTitle = keep;
}

} // namespace
} // namespace vq
