#include "methodeval/calc/LinearityLevels.h"

#include "stats/LibMessage.h"

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {
const char* const kLevelsRefusal = " Less than three x levels: No analysis ";
const char* const kReplicatesRefusal = " Less than two y values at each x level: No analysis ";
const char* const kReadFailure = "Error occurred in Linearity analysis";
} // namespace

int LinearityLevels::Total() const
{
    int total = 0;
    for (int i = 1; i <= k; ++i)
        total += n[i];
    return total;
}

int LinearityLevels::MaxReplicates() const
{
    int most = 0;
    for (int i = 1; i <= k; ++i)
        most = std::max(most, n[i]);
    return most;
}

LinearityLevels MakeLinearityLevels(const std::vector<double>& x, const std::vector<std::vector<double>>& replicates,
                                    int first)
{
    LinearityLevels levels;
    levels.k = static_cast<int>(x.size());
    levels.first = first;
    levels.last = first + levels.k - 1;
    levels.x.assign(1, 0.0);
    levels.n.assign(1, 0);
    levels.y.assign(1, {});
    for (int i = 0; i < levels.k; ++i) {
        levels.x.push_back(x[i]);
        levels.n.push_back(static_cast<int>(replicates[i].size()));
        std::vector<double> values(1, 0.0);
        values.insert(values.end(), replicates[i].begin(), replicates[i].end());
        levels.y.push_back(std::move(values));
    }
    return levels;
}

namespace {
// The columns of first..last that hold no values, for a line about them:
// "; column 9 holds no values", "; columns 9 and 10 hold no values"; "" when
// each holds some.
std::string EmptyAmong(const CellSource& sheet, int first, int last)
{
    std::vector<std::string> empty;
    for (int col = first; col <= last; ++col) {
        std::string name;
        std::vector<double> values;
        int16_t m = 0, err = 0;
        if (ReadWorksheetColumn(sheet, static_cast<int16_t>(col), name, values, m, err) && m == 0)
            empty.push_back(std::to_string(col));
    }
    if (empty.empty())
        return {};
    if (empty.size() == 1)
        return "; column " + empty[0] + " holds no values";
    std::string joined = empty[0];
    for (std::size_t i = 1; i < empty.size(); ++i)
        joined += (i + 1 == empty.size() ? " and " : ", ") + empty[i];
    return "; columns " + joined + " hold no values";
}
} // namespace

bool ReadLinearityLevels(const CellSource& sheet, int first, int last, LinearityLevels& levels,
                         std::string& refusal)
{
    const int k = last - first + 1;
    if (k < 3) {
        const std::string columns = k == 1 ? "Column " + std::to_string(first) + " gives 1 level"
                                           : "Columns " + std::to_string(first) + " to " + std::to_string(last) +
                                                 " give " + std::to_string(k) + " levels";
        refusal = WithCause(kLevelsRefusal, columns + " (a column each" + EmptyAmong(sheet, first, last) +
                                                "); at least 3 are needed.");
        return false;
    }
    LinearityLevels read;
    read.k = k;
    read.first = first;
    read.last = last;
    read.x.assign(static_cast<size_t>(k) + 1, 0.0);
    read.n.assign(static_cast<size_t>(k) + 1, 0);
    read.y.assign(static_cast<size_t>(k) + 1, {});
    for (int i = 1; i <= k; ++i) {
        const int col = first + i - 1;
        std::string name;
        std::vector<double> values;
        int16_t m = 0, err = 0;
        ReadFailure failure;
        if (!ReadWorksheetColumn(sheet, static_cast<int16_t>(col), name, values, m, err, &failure) || err == 1) {
            refusal = WithCause(kReadFailure, ReadFailureLine(failure));
            return false;
        }
        // The x value and two y values at least.
        if (m < 3) {
            refusal = WithCause(kReplicatesRefusal, TooFewValuesLine(NamedColumn{{}, col}, m, 3));
            return false;
        }
        read.x[i] = values[1];
        read.n[i] = m - 1;
        read.y[i].assign(values.begin() + 1, values.begin() + m + 1);
        read.y[i][0] = 0; // values(2..m) become y(1..m - 1)
    }
    levels = std::move(read);
    return true;
}

ColumnValue FarthestLevelValue(const LinearityLevels& levels)
{
    ColumnValue farthest;
    for (int i = 1; i <= levels.k; ++i) {
        std::vector<double> column(1, 0.0);
        column.push_back(levels.x[static_cast<std::size_t>(i)]);
        const std::vector<double>& y = levels.y[static_cast<std::size_t>(i)];
        column.insert(column.end(), y.begin() + 1, y.end());
        KeepFarthestFromZero({{}, levels.first + i - 1}, static_cast<int>(column.size()) - 1, column, farthest);
    }
    return farthest;
}

} // namespace vq
