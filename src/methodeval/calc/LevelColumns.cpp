#include "methodeval/calc/LevelColumns.h"

#include "stats/OutlierScreening.h"
#include "stats/Descriptive.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vq {

bool LevelColumnRangeOk(int first, int last)
{
    return first >= 1 && first <= kLevelColumnsMax && last >= 1 && last <= kLevelColumnsMax && last >= first;
}

LevelColumnValues ReadLevelColumns(const CellSource& sheet, int first, int last)
{
    LevelColumnValues read;
    read.firstColumn = first;
    for (int c = first; c <= last; ++c) {
        std::string name;
        std::vector<double> values(1, 0.0);
        int16_t n = 0;
        int16_t errorFlag = 0;
        if (!ReadWorksheetColumn(sheet, static_cast<int16_t>(c), name, values, n, errorFlag, &read.failure)) {
            read.readFailed = true;
            return read;
        }
        values.resize(static_cast<std::size_t>(n) + 1);
        read.columns.push_back(std::move(values));
    }
    return read;
}

std::string SameValuesLine(int column, int n)
{
    return "Col. no. " + std::to_string(column) + ": all " + std::to_string(n) +
           " values are equal, so their SD is 0.";
}

LevelColumnsStatus DescribeLevelColumns(const LevelColumnValues& read, const LevelColumnsOptions& options,
                                        OutlierState& outliers, std::vector<LevelColumn>& levels)
{
    levels.clear();
    const int lead = options.leadingValues;
    for (std::size_t k = 0; k < read.columns.size(); ++k) {
        const std::vector<double>& values = read.columns[k];
        const int n = static_cast<int>(values.size()) - 1;
        if (n - lead < 2)
            return LevelColumnsStatus::TooFewValues;
        LevelColumn level;
        level.column = read.firstColumn + static_cast<int>(k);
        level.values = values;
        level.N = n - lead;
        std::vector<double> measured(1, 0.0);
        measured.insert(measured.end(), values.begin() + 1 + lead, values.end());
        double minimum = 0, maximum = 0;
        if (!DescriptiveStats(level.N, measured, level.mean, level.sd, minimum, maximum))
            return LevelColumnsStatus::ComputeFailed;
        ScreenOutliers(outliers, level.N, measured, options.outlierLimit, SameValuesLine(level.column, level.N));
        level.hasOutliers = outliers.gOutlierCount > 0;
        levels.push_back(std::move(level));
    }
    return read.readFailed ? LevelColumnsStatus::ReadFailed : LevelColumnsStatus::Done;
}

} // namespace vq
