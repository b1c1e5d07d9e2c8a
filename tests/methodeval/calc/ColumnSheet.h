#pragma once
// A worksheet of texts for the profile tests: a name in row 1 of each
// column, the cells from row 2 down.
#include "stats/Readers.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

class ColumnSheet : public CellSource {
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

} // namespace vq::test
