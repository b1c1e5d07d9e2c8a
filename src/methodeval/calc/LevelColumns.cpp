#include "methodeval/calc/LevelColumns.h"

#include "stats/TypedFigures.h"

#include "stats/OutlierScreening.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"

#include "platform/basic/Convert.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <cstdint>
#include <string>

namespace vq {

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

std::string SameValuesLine(const std::vector<SameValuesColumn>& columns)
{
    if (columns.empty())
        return {};
    if (columns.size() == 1)
        return "Col. no. " + std::to_string(columns[0].column) + ": all " + std::to_string(columns[0].n) +
               " values are equal" + (columns[0].singleOnly ? " in single precision" : "") + ", so their SD is 0.";
    std::string numbers, counts, singles;
    int singleCount = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string joint = i == 0 ? "" : i + 1 == columns.size() ? " and " : ", ";
        numbers += joint + std::to_string(columns[i].column);
        counts += joint + std::to_string(columns[i].n);
        if (columns[i].singleOnly)
            singles += (singleCount++ == 0 ? "" : ", ") + std::to_string(columns[i].column);
    }
    const bool allSingle = singleCount == static_cast<int>(columns.size());
    const std::string some = singleCount == 0 || allSingle ? std::string()
                             : "; in single precision in column" + std::string(singleCount == 1 ? " " : "s ") + singles;
    return "Col. no. " + numbers + ": all values of each are equal" + (allSingle ? " in single precision" : "") +
           " (" + counts + " values" + some + "), so their SDs are 0.";
}

LevelColumnsStatus DescribeLevelColumns(const LevelColumnValues& read, const LevelColumnsOptions& options,
                                        OutlierState& outliers, std::vector<LevelColumn>& levels,
                                        std::string* screenMessage)
{
    levels.clear();
    if (screenMessage)
        screenMessage->clear();
    const int lead = options.leadingValues;
    // The screens' messages are told once, when every column is described:
    // the columns whose values are all equal together, else the first
    // screen that failed with its cause.
    std::vector<SameValuesColumn> same;
    std::string failed; // the note of the first screen that failed on values that vary
    std::optional<HeldLibraryMessages> held(std::in_place);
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
        double mean = 0, sd = 0, minimum = 0, maximum = 0;
        if (!DescriptiveStats(level.N, measured, mean, sd, minimum, maximum))
            return LevelColumnsStatus::ComputeFailed;
        level.typedMean = ReckonedMean(level.N, TypedValues(level.N, measured));
        level.mean = DecideFigure(mean, level.typedMean);
        level.sd = DecideSpread(sd, minimum != maximum);
        const std::size_t before = held->Messages().size();
        ScreenOutliers(outliers, level.N, measured, options.outlierLimit);
        // The screen works in single precision: values equal as it holds
        // them have no spread for it.
        if (AllValuesEqual(level.N, outliers.values))
            same.push_back({level.column, level.N, !AllValuesEqual(level.N, measured)});
        else if (held->Messages().size() > before && failed.empty()) {
            // Values too large for the screen's single-precision sums.
            ColumnValue farthest;
            KeepFarthestFromZero({{}, level.column}, level.N, measured, farthest, lead);
            failed = RunNote("the outlier test of column " + std::to_string(level.column),
                             OverflowLine(farthest, "the outlier screening's sum", true));
        }
        level.hasOutliers = outliers.outlierCount > 0;
        levels.push_back(std::move(level));
    }
    if (read.readFailed)
        return LevelColumnsStatus::ReadFailed;
    held.reset();
    const std::string message =
        !same.empty() ? RunNote(same.size() == 1 ? "the outlier test of this column" : "the outlier test of these columns",
                                SameValuesLine(same))
                      : failed;
    if (screenMessage)
        *screenMessage = message;
    else if (!message.empty())
        LibraryMessage(message);
    return LevelColumnsStatus::Done;
}

std::string LevelFailureLine(const LevelColumnValues& read, const LevelColumnsOptions& options)
{
    const int lead = options.leadingValues;
    for (std::size_t k = 0; k < read.columns.size(); ++k) {
        const std::vector<double>& values = read.columns[k];
        const int measured = static_cast<int>(values.size()) - 1 - lead;
        if (measured < 2)
            break;
        const std::vector<double> figures(values.begin() + lead, values.end()); // measured values at 1..
        const std::string step = DescriptiveOverflowStep(measured, figures);
        if (!step.empty()) {
            ColumnValue farthest;
            KeepFarthestFromZero({{}, read.firstColumn + static_cast<int>(k)}, measured, figures, farthest, lead);
            return OverflowLine(farthest, step);
        }
    }
    return read.readFailed ? ReadFailureLine(read.failure) : std::string();
}

std::string TooFewLevelLine(const LevelColumnValues& read, const LevelColumnsOptions& options)
{
    const int needed = options.leadingValues + 2;
    for (std::size_t k = 0; k < read.columns.size(); ++k) {
        const int n = static_cast<int>(read.columns[k].size()) - 1;
        if (n < needed)
            return TooFewValuesLine(NamedColumn{{}, read.firstColumn + static_cast<int>(k)}, n, needed);
    }
    return {};
}

} // namespace vq
