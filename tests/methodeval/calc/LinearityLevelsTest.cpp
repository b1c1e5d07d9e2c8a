// Reading a dilution series from worksheet columns.
#include "methodeval/calc/LinearityLevels.h"

#include <gtest/gtest.h>

#include <map>

namespace vq {
namespace {

// A worksheet of whole columns: row 1 the name, the cells from row 2 down.
class Columns : public CellSource {
public:
    Columns& Put(int col, std::vector<std::string> cells)
    {
        cells.insert(cells.begin(), "L" + std::to_string(col));
        cols_[col] = std::move(cells);
        return *this;
    }
    int MaxCols() const override { return 500; }
    int MaxRows() const override { return 10000; }
    int DataRowCnt() const override
    {
        size_t rows = 0;
        for (const auto& [col, cells] : cols_)
            rows = std::max(rows, cells.size());
        return static_cast<int>(rows);
    }
    std::string CellText(int col, int row) const override
    {
        auto it = cols_.find(col);
        return it == cols_.end() || row > static_cast<int>(it->second.size()) ? std::string() : it->second[row - 1];
    }
    std::string CellValueText(int col, int row) const override { return CellText(col, row); }

private:
    std::map<int, std::vector<std::string>> cols_;
};

Columns ThreeLevels(int from)
{
    Columns sheet;
    sheet.Put(from, {"1", "1.0", "1.2"}).Put(from + 1, {"2", "2.1", "1.9", "2.0"}).Put(from + 2, {"3", "3.0", "3.2"});
    return sheet;
}

TEST(LinearityLevelsTest, ReadsEachColumnAsALevel)
{
    Columns sheet = ThreeLevels(2);
    // An empty cell ends a column: the value below it is not read.
    sheet.Put(4, {"3", "3.0", "3.2", "", "9"});
    LinearityLevels lv;
    std::string refusal;
    ASSERT_TRUE(ReadLinearityLevels(sheet, 2, 4, lv, refusal)) << refusal;
    EXPECT_EQ(lv.k, 3);
    EXPECT_EQ(lv.first, 2);
    EXPECT_EQ(lv.last, 4);
    EXPECT_EQ(lv.x, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(lv.n, (std::vector<int>{0, 2, 3, 2}));
    EXPECT_EQ(lv.y[2], (std::vector<double>{0, 2.1, 1.9, 2.0}));
    EXPECT_EQ(lv.y[3], (std::vector<double>{0, 3.0, 3.2}));
    EXPECT_EQ(lv.Total(), 7);
    EXPECT_EQ(lv.MaxReplicates(), 3);
}

struct Refusal {
    const char* name;
    Columns sheet;
    int first, last;
    const char* message;
};

class LinearityLevelsRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LinearityLevelsRefusal, StopsWithItsMessage)
{
    const Refusal& r = GetParam();
    LinearityLevels lv;
    lv.k = 99;
    std::string refusal;
    EXPECT_FALSE(ReadLinearityLevels(r.sheet, r.first, r.last, lv, refusal));
    EXPECT_EQ(refusal, r.message);
    EXPECT_EQ(lv.k, 99); // untouched
}

#define VQ_LEVELS " Less than three x levels: No analysis \n"
#define VQ_REPLICATES " Less than two y values at each x level: No analysis \n"

Columns WithShortColumn()
{
    Columns sheet = ThreeLevels(1);
    sheet.Put(2, {"2", "2.1"});
    return sheet;
}

Columns WithText()
{
    Columns sheet = ThreeLevels(1);
    sheet.Put(3, {"3", "abc", "3.2"});
    return sheet;
}

Columns HighColumns(bool shortFirst)
{
    Columns sheet = ThreeLevels(28);
    if (shortFirst)
        sheet.Put(28, {"1"});
    return sheet;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinearityLevelsRefusal,
    ::testing::Values(Refusal{"TwoLevels", ThreeLevels(1), 1, 2,
                              VQ_LEVELS "Columns 1 to 2 give 2 levels (a column each); at least 3 are needed."},
                      Refusal{"SameColumn", ThreeLevels(1), 3, 3,
                              VQ_LEVELS "Column 3 gives 1 level (a column each); at least 3 are needed."},
                      Refusal{"ShortColumnFirst", HighColumns(true), 28, 30,
                              VQ_REPLICATES "Column 28 has 1 value; at least 3 are needed."},
                      Refusal{"OneYValue", WithShortColumn(), 1, 3,
                              VQ_REPLICATES "Column 2 has 2 values; at least 3 are needed."},
                      Refusal{"EmptyColumn", ThreeLevels(1), 1, 4, VQ_REPLICATES "Column 4 holds no values."},
                      Refusal{"TextInACell", WithText(), 1, 3,
                              "Error occurred in Linearity analysis\nColumn 3, row 2: \"abc\" is not a number."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });
#undef VQ_LEVELS
#undef VQ_REPLICATES

} // namespace
} // namespace vq
