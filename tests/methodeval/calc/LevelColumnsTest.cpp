// The levels of a profile. Expected figures: ref/level_columns.R (its
// output in ref/level_columns.out).
#include "methodeval/calc/LevelColumns.h"

#include "stats/MessageLog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

// A worksheet of texts: names in row 1, values from row 2 down.
class Sheet : public CellSource {
public:
    void Column(int col, const std::vector<std::string>& cells)
    {
        cells_[{col, 1}] = "Level";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int row = static_cast<int>(i) + 2;
            cells_[{col, row}] = cells[i];
            rows_ = std::max(rows_, row);
        }
    }
    int MaxCols() const override { return 500; }
    int MaxRows() const override { return 1000; }
    int DataRowCnt() const override { return rows_; }
    std::string CellText(int col, int row) const override
    {
        const auto it = cells_.find({col, row});
        return it == cells_.end() ? std::string() : it->second;
    }
    std::string CellValueText(int col, int row) const override { return CellText(col, row); }

private:
    std::map<std::pair<int, int>, std::string> cells_;
    int rows_ = 1;
};

LevelColumnValues Read(const Sheet& sheet, int first, int last) { return ReadLevelColumns(sheet, first, last); }

TEST(LevelColumns, MeansSdsAndCountsWithoutLeadingValue)
{
    Sheet sheet;
    sheet.Column(3, {"10", "11", "9"});
    sheet.Column(4, {"100", "104", "96", "100"});
    sheet.Column(5, {"0.5", "0.5", "0.7"});
    OutlierState o;
    std::vector<LevelColumn> levels;
    ASSERT_EQ(DescribeLevelColumns(Read(sheet, 3, 5), {0, 4.0f}, o, levels), LevelColumnsStatus::Done);
    ASSERT_EQ(levels.size(), 3u);
    const int n[] = {3, 4, 3};
    const double mean[] = {10, 100, 0.566666666667}, sd[] = {1, 3.26598632371, 0.115470053838};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(levels[k].column, 3 + k);
        EXPECT_EQ(levels[k].N, n[k]);
        EXPECT_NEAR(levels[k].mean, mean[k], 1e-11);
        EXPECT_NEAR(levels[k].sd, sd[k], 1e-11);
        EXPECT_FALSE(levels[k].hasOutliers);
        EXPECT_EQ(levels[k].values.size(), static_cast<std::size_t>(n[k]) + 1);
    }
    // The state holds the last column's screen.
    EXPECT_EQ(o.valueCount, 3);
    EXPECT_FLOAT_EQ(o.values[3], 0.7f);
}

TEST(LevelColumns, LeadingValueIsNeitherMeasuredNorScreened)
{
    Sheet sheet;
    sheet.Column(1, {"100", "98", "102", "100"});
    // The true value 1000 lies far from 10, 11, 9, which are 1 SD at most
    // from their mean: not flagged at limit 1.
    sheet.Column(2, {"1000", "10", "11", "9"});
    OutlierState o;
    std::vector<LevelColumn> levels;
    ASSERT_EQ(DescribeLevelColumns(Read(sheet, 1, 2), {1, 1.0f}, o, levels), LevelColumnsStatus::Done);
    EXPECT_EQ(levels[0].N, 3);
    EXPECT_DOUBLE_EQ(levels[0].mean, 100);
    EXPECT_DOUBLE_EQ(levels[0].sd, 2);
    EXPECT_DOUBLE_EQ(levels[0].values[1], 100);
    EXPECT_EQ(levels[1].N, 3);
    EXPECT_DOUBLE_EQ(levels[1].mean, 10);
    EXPECT_FALSE(levels[1].hasOutliers);
    EXPECT_EQ(o.valueCount, 3);
}

TEST(LevelColumns, FlaggedValueStaysInTheFigures)
{
    // Eight 10 and one 50: 50 lies 2.67 SDs from the mean.
    for (int lead : {0, 1}) {
        Sheet sheet;
        std::vector<std::string> cells;
        if (lead)
            cells.push_back("12");
        cells.insert(cells.end(), 8, "10");
        cells.push_back("50");
        sheet.Column(6, cells);
        OutlierState o;
        std::vector<LevelColumn> levels;
        ASSERT_EQ(DescribeLevelColumns(Read(sheet, 6, 6), {lead, 2.0f}, o, levels), LevelColumnsStatus::Done);
        EXPECT_TRUE(levels[0].hasOutliers);
        EXPECT_EQ(levels[0].N, 9);
        EXPECT_NEAR(levels[0].mean, 14.4444444444, 1e-10);
        EXPECT_NEAR(levels[0].sd, 13.3333333333, 1e-10);
        EXPECT_EQ(o.outlierCount, 1);
        EXPECT_EQ(o.flags[9], 1);
        EXPECT_FLOAT_EQ(o.limit, 2.0f);
        // At 2.7 SDs nothing is flagged.
        ASSERT_EQ(DescribeLevelColumns(Read(sheet, 6, 6), {lead, 2.7f}, o, levels), LevelColumnsStatus::Done);
        EXPECT_FALSE(levels[0].hasOutliers);
    }
}

TEST(LevelColumns, EqualValuesGiveSdZeroAndGoOn)
{
    test::MessageLog log;
    Sheet sheet;
    sheet.Column(1, {"5", "5", "5"});
    sheet.Column(2, {"1", "2", "3"});
    OutlierState o;
    std::vector<LevelColumn> levels;
    ASSERT_EQ(DescribeLevelColumns(Read(sheet, 1, 2), {0, 4.0f}, o, levels), LevelColumnsStatus::Done);
    EXPECT_DOUBLE_EQ(levels[0].sd, 0);
    EXPECT_FALSE(levels[0].hasOutliers);
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Left out: the outlier test of this column.\nCol. no. 1: all 3 "
                                                       "values are equal, so their SD is 0."});
}

// One box for every column whose values are all equal; none when the
// description stops at a later column (its stop is the one failure).
TEST(LevelColumns, EqualColumnsAreToldOnceTogether)
{
    Sheet sheet;
    sheet.Column(1, {"5", "5", "5"});
    sheet.Column(2, {"1", "2", "3"});
    sheet.Column(3, {"7.5", "7.5"});
    sheet.Column(4, {"1"});
    OutlierState o;
    std::vector<LevelColumn> levels;
    {
        test::MessageLog log;
        ASSERT_EQ(DescribeLevelColumns(Read(sheet, 1, 3), {0, 4.0f}, o, levels), LevelColumnsStatus::Done);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Left out: the outlier test of these columns.\nCol. no. 1 "
                                                           "and 3: all values of each are equal (3 and 2 values), "
                                                           "so their SDs are 0."});
        // The screen of the last column stands, as for any column.
        EXPECT_EQ(o.valueCount, 2);
        EXPECT_EQ(o.outlierCount, 0);
    }
    {
        test::MessageLog log;
        ASSERT_EQ(DescribeLevelColumns(Read(sheet, 1, 4), {0, 4.0f}, o, levels), LevelColumnsStatus::TooFewValues);
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(TooFewLevelLine(Read(sheet, 1, 4), {0, 4.0f}), "Column 4 has 1 value; at least 2 are needed.");
        // A true value heads each column of the trueness profile.
        EXPECT_EQ(TooFewLevelLine(Read(sheet, 1, 4), {1, 4.0f}), "Column 3 has 2 values; at least 3 are needed.");
    }
}

// Values too large for the screen's single-precision sums fail it: one
// note, naming the value farthest from 0 by its cell (the true value
// heading a trueness column is row 1).
TEST(LevelColumns, AScreenThatFailsIsToldWithItsCell)
{
    test::MessageLog log;
    Sheet sheet;
    sheet.Column(1, {"1", "2", "3"});
    sheet.Column(2, {"7", "1", "3e38", "3e38", "-3.2e38"});
    sheet.Column(3, {"1", "4", "2"});
    OutlierState o;
    std::vector<LevelColumn> levels;
    std::string message;
    ASSERT_EQ(DescribeLevelColumns(Read(sheet, 1, 3), {1, 4.0f}, o, levels, &message), LevelColumnsStatus::Done);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(message, "Left out: the outlier test of column 2.\nColumn 2, row 5 holds -3.2E+38; the outlier "
                       "screening's sum overflows the single precision it is held in (up to about 3.4E+38).");
}

TEST(LevelColumns, StopsAtTheFirstFailingColumn)
{
    struct Case {
        const char* what;
        std::vector<std::string> third; // column 3; columns 1 and 2 are good
        int lead;
        LevelColumnsStatus status;
    };
    const Case cases[] = {
        {"one value", {"7"}, 0, LevelColumnsStatus::TooFewValues},
        {"empty column", {}, 0, LevelColumnsStatus::TooFewValues},
        {"true value and one measurement", {"7", "7.1"}, 1, LevelColumnsStatus::TooFewValues},
        {"true value and two measurements", {"7", "7.1", "6.9"}, 1, LevelColumnsStatus::Done},
        {"a text cell", {"7", "abc", "6.9"}, 0, LevelColumnsStatus::ReadFailed},
        // Refused as it is read, as every value beyond single precision.
        {"a value beyond single precision", {"1e300", "-1e300", "1e300"}, 0, LevelColumnsStatus::ReadFailed},
    };
    for (const Case& c : cases) {
        test::MessageLog log;
        Sheet sheet;
        sheet.Column(1, {"1", "2", "3", "4"});
        sheet.Column(2, {"2", "4", "6", "8"});
        sheet.Column(3, c.third);
        sheet.Column(4, {"9"}); // never reached after a stop at column 3
        OutlierState o;
        std::vector<LevelColumn> levels;
        const int last = c.status == LevelColumnsStatus::Done ? 3 : 4;
        EXPECT_EQ(DescribeLevelColumns(Read(sheet, 1, last), {c.lead, 4.0f}, o, levels), c.status) << c.what;
        EXPECT_EQ(levels.size(), c.status == LevelColumnsStatus::Done ? 3u : 2u) << c.what;
        // The screens of the columns before the stop stand.
        EXPECT_EQ(o.valueCount, c.status == LevelColumnsStatus::Done ? 2 : 4 - c.lead) << c.what;
    }
}

TEST(LevelColumns, ReadingStopsAfterAnUnreadableColumn)
{
    Sheet sheet;
    sheet.Column(2, {"1", "2"});
    sheet.Column(3, {"1", "x"});
    sheet.Column(4, {"1", "2"});
    const LevelColumnValues read = Read(sheet, 2, 4);
    EXPECT_TRUE(read.readFailed);
    ASSERT_EQ(read.columns.size(), 1u);
    EXPECT_EQ(read.firstColumn, 2);
    EXPECT_EQ(read.columns[0], (std::vector<double>{0, 1, 2}));
    // A column beyond the worksheet's data reads as empty.
    const LevelColumnValues empty = Read(sheet, 7, 7);
    EXPECT_FALSE(empty.readFailed);
    ASSERT_EQ(empty.columns.size(), 1u);
    EXPECT_EQ(empty.columns[0].size(), 1u);
}

} // namespace
} // namespace vq
