#pragma once
// Values of the data for a test that lists them: typed into a column and
// read by a column reader, as an analysis reads the worksheet's, since no
// value becomes one otherwise (stats/DataValue.h).
//
//   const std::vector<DataValue> v = test::ReadDataValues({"10.5", "45678901"});
//   WriteResultValue(grid, 2, 6, HeldValue::OfData(v[1]));
#include "stats/Readers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

// One worksheet column: its name in row 1, the texts typed from row 2 down
// (each cell's value the text itself).
class TypedTexts : public CellSource {
public:
    explicit TypedTexts(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    int MaxCols() const override { return 1; }
    int MaxRows() const override { return static_cast<int>(texts_.size()) + 1; }
    int DataRowCnt() const override { return MaxRows(); }
    std::string CellText(int col, int row) const override
    {
        if (col != 1 || row < 1 || row > MaxRows())
            return {};
        return row == 1 ? std::string("values") : texts_[static_cast<size_t>(row) - 2];
    }
    std::string CellValueText(int col, int row) const override { return CellText(col, row); }

private:
    std::vector<std::string> texts_;
};

// The texts `typed` as a reader reads them, 1..n (index 0 holds no value);
// a column the reader refuses is a test failure.
inline std::vector<DataValue> ReadDataValues(const std::vector<std::string>& typed)
{
    std::vector<DataValue> values;
    std::string name;
    int16_t n = 0, errorFlag = 0;
    if (!ReadWorksheetColumn(TypedTexts(typed), 1, name, values, n, errorFlag) ||
        n != static_cast<int16_t>(typed.size()))
        ADD_FAILURE() << "the typed values did not read";
    values.resize(typed.size() + 1);
    return values;
}

} // namespace vq::test
