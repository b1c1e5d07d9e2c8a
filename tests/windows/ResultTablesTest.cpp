// The figures of one column of a table show one form, decided once the
// results are complete (FinishResultTables): the scientific one where any
// figure of the column asks it, a figure of 1 to 10 keeping the fixed form,
// which shows the very digits of the scientific one, and 0 showing as 0; a
// table that begins, a gap or a cell that is no figure ends a column. The
// expected texts are written by hand ("%.4E" of each figure).
#include "app/AppState.h"
#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace vq {
namespace {

// A row of the column: a figure, a plain value (no number cell) or nothing.
struct TableRow {
    enum Kind { kFigure, kPlain, kGap } kind = kFigure;
    double value = 0;
    const char* text = "";
    bool beginsTable = false;
};

TableRow Figure(double value, const char* text, bool beginsTable = false)
{
    return {TableRow::kFigure, value, text, beginsTable};
}
TableRow Plain(double value, const char* text) { return {TableRow::kPlain, value, text, false}; }
TableRow Gap() { return {TableRow::kGap, 0, "", false}; }

TEST(ResultTables, EachColumnOfATableShowsOneForm)
{
    State().decimalsText = "4";
    const struct {
        const char* name;
        std::vector<TableRow> cells;
    } cases[] = {
        {"a figure without digits at 4 decimals takes its column",
         {Figure(0.25, "2.5000E-01"), Figure(3e-5, "3.0000E-05"), Figure(81.8314, "8.1831E+01")}},
        {"only 1 to 10 keep the fixed form",
         {Figure(3.4641e-6, "3.4641E-06"), Figure(0.999, "9.9900E-01"), Figure(1.0, "1.0000"), Figure(9.99, "9.9900"),
          Figure(10.0, "1.0000E+01"), Figure(-2.0, "-2.0000"), Figure(-0.5, "-5.0000E-01")}},
        {"0 shows as 0, and pulls nothing",
         {Figure(0.0, "0.0000"), Figure(0.0450, "0.0450"), Figure(1.25, "1.2500")}},
        {"0 in a scientific column", {Figure(1e-9, "1.0000E-09"), Figure(0.0, "0.0000"), Figure(0.5, "5.0000E-01")}},
        {"a table that begins ends the column",
         {Figure(0.6217, "0.6217"), Figure(2e-17, "2.0000E-17", true), Figure(0.1875, "1.8750E-01")}},
        {"a gap ends the column", {Figure(0.0500, "0.0500"), Gap(), Figure(2e-17, "2.0000E-17")}},
        {"a plain value ends the column",
         {Figure(0.0500, "0.0500"), Plain(7, "7"), Figure(2e-17, "2.0000E-17"), Figure(0.6217, "6.2170E-01")}},
        {"from 1e15 on, at any decimals", {Figure(1.2642e15, "1.2642E+15"), Figure(1.806e13, "1.8060E+13")}},
        {"below 1e15 fixed", {Figure(3478617241.3793, "3478617241.3793"), Figure(1.806e13, "18060000000000.0000")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VaSpread grid;
        ClearResultsGrid(grid);
        int row = 2;
        for (const TableRow& cell : c.cells) {
            if (cell.beginsTable)
                BeginResultTable(grid, row);
            if (cell.kind == TableRow::kFigure)
                WriteResultNumber(grid, 2, row, ResultFigure::AsHeld(cell.value));
            else if (cell.kind == TableRow::kPlain)
                WriteResultValue(grid, 2, row, cell.value);
            ++row;
        }
        FinishResultTables(grid);
        row = 2;
        for (const TableRow& cell : c.cells) {
            EXPECT_EQ(grid.CellText(2, row).toStdString(), cell.text) << "row " << row;
            ++row;
        }
    }
}

// Other columns, and the tables of a grid written again, keep their own
// forms: the decision is the column's, once per run.
TEST(ResultTables, ColumnsAndRunsDecideApart)
{
    State().decimalsText = "4";
    VaSpread grid;
    // A run: the figures of columns 2 and 3 in rows 2 and 3, then finished.
    const auto run = [&grid](double a2, double a3, double b2, double b3) {
        ClearResultsGrid(grid);
        WriteResultNumber(grid, 2, 2, ResultFigure::AsHeld(a2));
        WriteResultNumber(grid, 2, 3, ResultFigure::AsHeld(a3));
        WriteResultNumber(grid, 3, 2, ResultFigure::AsHeld(b2));
        WriteResultNumber(grid, 3, 3, ResultFigure::AsHeld(b3));
        FinishResultTables(grid);
    };
    run(3e-5, 0.25, 0.25, 0.75);
    EXPECT_EQ(grid.CellText(2, 3), "2.5000E-01");
    EXPECT_EQ(grid.CellText(3, 2), "0.2500");
    // The next run's figures in the same cells: fixed again.
    run(0.0125, 0.25, 0.5, 3e-5);
    EXPECT_EQ(grid.CellText(2, 2), "0.0125");
    EXPECT_EQ(grid.CellText(2, 3), "0.2500");
    EXPECT_EQ(grid.CellText(3, 2), "5.0000E-01");
    // Finished twice, the forms stay.
    FinishResultTables(grid);
    EXPECT_EQ(grid.CellText(2, 3), "0.2500");
    EXPECT_EQ(grid.CellText(3, 2), "5.0000E-01");
}

} // namespace
} // namespace vq
