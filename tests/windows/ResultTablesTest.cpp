// Each figure of a results table shows in its own form, decided from its
// value, its unit's data and the decimals, never from the figures that
// share its column: the scientific one only where it shows more of the
// figure than the fixed form of those decimals; 0 shows as 0. The expected
// texts are written by hand ("%.*f" or "%.*E" of each figure, the digits
// the decimals give; the three-digit rule of a small figure of a unit's
// data worked out on paper).
#include "app/AppState.h"
#include "platform/grid/VaSpread.h"
#include "support/DataValues.h"
#include "support/ShownFigure.h"
#include "windows/ResultsGrid.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vq {
namespace {

// A row of the column: a figure (of data up to `unit`; 0: none), a plain
// value (a value of the data, typed as `typed`: no number cell) or nothing.
struct TableRow {
    enum Kind { kFigure, kPlain, kGap } kind = kFigure;
    double value = 0;
    const char* text = "";
    double unit = 0;
    const char* typed = "";
};

TableRow Figure(double value, const char* text, double unit = 0) { return {TableRow::kFigure, value, text, unit}; }
TableRow Plain(const char* typed, const char* text) { return {TableRow::kPlain, 0, text, 0, typed}; }
TableRow Gap() { return {TableRow::kGap, 0, "", 0}; }

TEST(ResultTables, EachFigureOfAColumnShowsItsOwnForm)
{
    const struct {
        const char* name;
        int decimals;
        std::vector<TableRow> cells;
    } cases[] = {
        {"a figure without digits at 4 decimals takes no other with it", 4,
         {Figure(0.25, "0.2500"), Figure(3e-5, "3.0000E-05"), Figure(81.8314, "81.8314")}},
        {"figures of every size beside one in scientific form", 4,
         {Figure(3.4641e-6, "3.4641E-06"), Figure(0.999, "0.9990"), Figure(1.0, "1.0000"), Figure(9.99, "9.9900"),
          Figure(10.0, "10.0000"), Figure(-2.0, "-2.0000"), Figure(-0.5, "-0.5000")}},
        {"0 shows as 0", 4, {Figure(0.0, "0.0000"), Figure(0.0450, "0.0450"), Figure(1.25, "1.2500")}},
        {"0 beside a scientific figure", 4,
         {Figure(1e-9, "1.0000E-09"), Figure(0.0, "0.0000"), Figure(0.5, "0.5000")}},
        {"a gap between", 4, {Figure(0.0500, "0.0500"), Gap(), Figure(2e-17, "2.0000E-17")}},
        {"a plain value between", 4,
         {Figure(0.0500, "0.0500"), Plain("7", "7"), Figure(2e-17, "2.0000E-17"), Figure(0.6217, "0.6217")}},
        {"from 1e15 on, at any decimals", 4,
         {Figure(1.2642e15, "1.2642E+15"), Figure(1.806e13, "18060000000000.0000")}},
        {"below 1e15 fixed", 4, {Figure(3478617241.3793, "3478617241.3793"), Figure(1.806e13, "18060000000000.0000")}},
        // One sample of 400 sodium values at 0 decimals: minimum, maximum,
        // median, mean, SD, SEM; the SEM shows no digit in fixed form.
        {"sodium at 0 decimals", 0,
         {Figure(140.2, "140", 156.8), Figure(156.8, "157", 156.8), Figure(149.8, "150", 156.8),
          Figure(149.7, "150", 156.8), Figure(2.84, "3", 156.8), Figure(0.142, "1E-01", 156.8)}},
        // Chloride at 1 decimal: the mean 98.2 and maximum 104.9 above an
        // SEM of 0.046 ("0.0" at 1 decimal; its fixed form shows 3 digits
        // from 4 decimals on: two at 1).
        {"chloride at 1 decimal", 1,
         {Figure(98.2, "98.2", 104.9), Figure(104.9, "104.9", 104.9), Figure(2.5, "2.5", 104.9),
          Figure(0.0456, "4.6E-02", 104.9)}},
        // A slope of data of like size (no unit), its SE and its interval.
        {"a slope at 2 decimals", 2,
         {Figure(0.95, "0.95"), Figure(0.0048, "5E-03"), Figure(0.9405, "0.94")}},
        {"a slope at 0 decimals", 0, {Figure(0.95, "1"), Figure(0.0048, "5E-03"), Figure(0.9405, "1")}},
        // Two groups' SDs and SEMs about 0.37 and 0.12 above a mean
        // difference of 0.002 of data up to 5.44 (three digits from 2
        // decimals on: "0.0020" shows two).
        {"a mean difference below the SDs", 4,
         {Figure(4.931, "4.9310", 5.44), Figure(0.368858, "0.3689", 5.44), Figure(0.116643, "0.1166", 5.44),
          Figure(0.002, "2.00E-03", 5.44), Figure(0.166511, "0.1665", 5.44)}},
        // A column of figures of a unit's data: those as nothing beside
        // the data keep their fixed form.
        {"percentiles of CRP in g/L", 4,
         {Figure(0.0123, "0.0123", 0.03515), Figure(0.00096866, "9.69E-04", 0.03515),
          Figure(0.0024, "2.40E-03", 0.03515)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State().decimalsText = QString::number(c.decimals);
        VaSpread grid;
        ClearResultsGrid(grid);
        int row = 2;
        for (const TableRow& cell : c.cells) {
            if (cell.kind == TableRow::kFigure)
                WriteResultNumber(grid, 2, row, ResultFigure::AsHeld(cell.value), FigureUnit{cell.unit});
            else if (cell.kind == TableRow::kPlain)
                WriteResultValue(grid, 2, row, HeldValue::OfData(test::ReadDataValues({cell.typed})[1]));
            ++row;
        }
        row = 2;
        for (const TableRow& cell : c.cells) {
            EXPECT_EQ(grid.CellText(2, row).toStdString(), cell.text) << "row " << row;
            ++row;
        }
    }
    State().decimalsText = "4";
}

// A figure written over an earlier run's shows in its own form: the
// scientific form of the earlier figure does not stay with the cell.
TEST(ResultTables, ACellWrittenAgainShowsTheNewFiguresForm)
{
    State().decimalsText = "4";
    VaSpread grid;
    const auto run = [&grid](double a2, double a3) {
        ClearResultsGrid(grid);
        WriteResultNumber(grid, 2, 2, ResultFigure::AsHeld(a2));
        WriteResultNumber(grid, 2, 3, ResultFigure::AsHeld(a3));
    };
    run(3e-5, 0.25);
    EXPECT_EQ(grid.CellText(2, 2), "3.0000E-05");
    EXPECT_EQ(grid.CellText(2, 3), "0.2500");
    run(0.0125, 3e-5);
    EXPECT_EQ(grid.CellText(2, 2), "0.0125");
    EXPECT_EQ(grid.CellText(2, 3), "3.0000E-05");
    // Without a clear between.
    WriteResultNumber(grid, 2, 3, ResultFigure::AsHeld(0.5));
    EXPECT_EQ(grid.CellText(2, 3), "0.5000");
}

// Columns of two to five figures of mixed sizes and units, as a run's
// tables mix a mean, its SD, its limits and a t, at 0 to 15 decimals: each
// figure shows the text it shows alone, no fewer digits at more decimals,
// and the scientific form only where its last digit lies below the fixed
// form's.
TEST(ResultTables, AFiguresTextIsItsOwnWhateverItsColumn)
{
    std::vector<double> sizes;
    const double mantissas[] = {1.0, 1.5, 2.4999, 4.7956, 5.0, 9.4999, 9.5, 9.96, 9.9996};
    for (int e = -20; e <= 16; ++e) {
        for (double m : mantissas)
            sizes.push_back(m * std::pow(10.0, e));
    }
    const double units[] = {0.0, 1e-4, 4.58e-4, 0.03515, 0.1, 1.0, 1.04, 1.548, 6.478, 25.0, 150.0, 1485.0, 1e6};
    std::mt19937 random(20261216);
    std::uniform_int_distribution<size_t> pick(0, sizes.size() - 1);
    std::uniform_int_distribution<size_t> pickUnit(0, std::size(units) - 1);
    std::uniform_int_distribution<int> count(2, 5);
    VaSpread column, alone;
    for (int n = 0; n < 4000; ++n) {
        std::vector<double> values, valueUnits;
        const int figures = count(random);
        for (int k = 0; k < figures; ++k) {
            values.push_back((random() % 2 ? 1 : -1) * sizes[pick(random)]);
            valueUnits.push_back(units[pickUnit(random)]);
        }
        std::vector<std::string> before(values.size());
        for (int d = 0; d <= 15; ++d) {
            State().decimalsText = QString::number(d);
            ClearResultsGrid(column);
            for (size_t k = 0; k < values.size(); ++k)
                WriteResultNumber(column, 2, 2 + int(k), ResultFigure::AsHeld(values[k]), FigureUnit{valueUnits[k]});
            for (size_t k = 0; k < values.size(); ++k) {
                ClearResultsGrid(alone);
                WriteResultNumber(alone, 2, 2, ResultFigure::AsHeld(values[k]), FigureUnit{valueUnits[k]});
                const std::string text = column.CellText(2, 2 + int(k)).toStdString();
                const std::string own = alone.CellText(2, 2).toStdString();
                SCOPED_TRACE(testing::Message() << values[k] << " of data up to " << valueUnits[k] << " in a column of "
                                                << figures << " at " << d << " decimals: \"" << text << "\"");
                ASSERT_EQ(text, own);
                if (d > 0) {
                    ASSERT_GE(test::ShownDigits(text), test::ShownDigits(before[k]))
                        << "\"" << before[k] << "\" before";
                }
                if (text.find('E') != std::string::npos && std::fabs(values[k]) < 1e15) {
                    ASSERT_LT(test::LastPlace(text), -d);
                }
                before[k] = text;
            }
        }
    }
    State().decimalsText = "4";
}

} // namespace
} // namespace vq
