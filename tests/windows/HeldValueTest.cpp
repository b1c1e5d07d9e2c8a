// A value listed as a value of the data is one a column reader read from
// its cell: no double the analysis holds otherwise (a figure it computed, a
// value it rounded to single precision) can be listed as typed. The texts
// expected are the values typed, at up to 15 significant digits, written
// out by hand.
#include "platform/grid/VaSpread.h"
#include "stats/Readers.h"
#include "support/DataValues.h"
#include "windows/HeldValue.h"
#include "windows/ResultsGrid.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace vq {
namespace {

// Nothing but a value read makes a value of the data: neither a double, a
// single nor a whole number, by name or unnamed.
using OfDataFn = decltype(&HeldValue::OfData);
static_assert(!std::is_invocable_v<OfDataFn, double>, "a double listed as a value of the data");
static_assert(!std::is_invocable_v<OfDataFn, float>, "a single listed as a value of the data");
static_assert(!std::is_invocable_v<OfDataFn, int>, "a whole number listed as a value of the data");
static_assert(!std::is_constructible_v<DataValue, double>, "a double made a value of the data");
static_assert(!std::is_convertible_v<double, DataValue>, "a double made a value of the data");
static_assert(std::is_invocable_v<OfDataFn, const DataValue&>, "a value read is listed");

// Each value lists as typed, also where single precision holds it as
// another number (16777217 is 16777216 there, 45678901 is 45678900).
TEST(HeldValue, AValueReadListsAsTyped)
{
    const struct {
        const char* typed;
        const char* listed;
    } cases[] = {
        {"10.5", "10.5"},
        {"-1", "-1"},
        {"0.1", "0.1"},
        {"1954.94", "1954.94"},
        {"16777217", "16777217"},
        {"45678901", "45678901"},
        {"405217.64", "405217.64"},
        {"123456789012.345", "123456789012.345"},
        {"0.3333333333333333", "0.333333333333333"},
    };
    std::vector<std::string> typed;
    for (const auto& c : cases)
        typed.push_back(c.typed);
    const std::vector<DataValue> values = test::ReadDataValues(typed);
    VaSpread grid;
    ClearResultsGrid(grid);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int row = static_cast<int>(i) + 2;
        WriteResultValue(grid, 2, row, HeldValue::OfData(values[i + 1]));
        EXPECT_EQ(grid.CellText(2, row).toStdString(), cases[i].listed) << cases[i].typed;
    }
}

// A column read both ways lists the value its cell holds, not its single.
TEST(HeldValue, AReadBothWaysListsTheValueHeld)
{
    test::TypedTexts sheet({"16777217", "405217.64"});
    std::vector<HeldSingle> read;
    std::string name;
    int16_t n = 0, errorFlag = 0;
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 1, name, read, n, errorFlag));
    ASSERT_EQ(n, 2);
    VaSpread grid;
    ClearResultsGrid(grid);
    WriteResultValue(grid, 2, 2, HeldValue::OfData(read[1].held));
    WriteResultValue(grid, 2, 3, HeldValue::OfData(read[2].held));
    EXPECT_EQ(grid.CellText(2, 2).toStdString(), "16777217");
    EXPECT_EQ(grid.CellText(2, 3).toStdString(), "405217.64");
}

// An entry no read reached (index 0 of a values array, a slot of an array
// sized ahead) holds no value and lists nothing.
TEST(HeldValue, AnEntryNotReadListsNothing)
{
    const std::vector<DataValue> values = test::ReadDataValues({"7"});
    VaSpread grid;
    ClearResultsGrid(grid);
    WriteResultValue(grid, 2, 2, HeldValue::OfData(values[0]));
    WriteResultValue(grid, 2, 3, HeldValue::OfData(DataValue()));
    WriteResultValue(grid, 2, 4, HeldValue::OfData(values[1]));
    EXPECT_EQ(grid.CellText(2, 2).toStdString(), "");
    EXPECT_EQ(grid.CellText(2, 3).toStdString(), "");
    EXPECT_EQ(grid.CellText(2, 4).toStdString(), "7");
}

} // namespace
} // namespace vq
