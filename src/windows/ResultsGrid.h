#pragma once
// Writing results into a results grid (the grid `vaSpread1` of a results
// window). Every analysis writes its figures through these operations, row
// by row: a label in column 1, the figures to its right.
//
//   ClearResultsGrid(grid);                          // once, before the first write
//   WriteResultText(grid, 1, 2, title, true);        // bold title
//   WriteResultText(grid, 1, 3, "  Project:");
//   WriteResultText(grid, 2, 3, Application().ProjectTitle());
//   WriteResultText(grid, 1, 5, "  Slope:");
//   WriteResultNumber(grid, 2, 5, b);                // a decided figure (DecidedFigure.h), the decimals of the main window
//   WriteResultValue(grid, 2, 6, HeldValue::Count(n)); // a value as held, no fixed decimals
//
// No figure that is not finite ever reaches a grid: WriteResultNumber and
// WriteResultValue leave the cell empty for NaN or infinity. An analysis is
// expected to detect such a figure first and take its own failure path; the
// empty cell is the last guard, never a result.
#include "platform/basic/DecidedFigure.h"
#include "platform/basic/FigureRounding.h"
#include "windows/HeldValue.h"

#include <QString>

namespace vq {

class VaSpread;

// The grey of the header row (and of most results windows): &HC0C0C0.
constexpr int kResultsGrey = 0xC0C0C0;

// Row 1 grey across every column (block mode over Col -1, rows 1 to 1).
void ShadeHeaderRow(VaSpread& grid);

// Empties the used block (column 1, row 1 to DataColCnt, DataRowCnt): values
// and formats (bold, cell type, decimals). The header row stays grey. A grid
// that holds nothing is left as it is.
void ClearResultsGrid(VaSpread& grid);

// A text cell (the grid's default cell type). Bold sets the cell bold; a
// non-bold write leaves an earlier bold in place until the next clear.
void WriteResultText(VaSpread& grid, int col, int row, const QString& text, bool bold = false);

// A number cell: CellType 13 with the number of decimal places of the main
// window's box (Application().ResultDecimals(), fixed when the cell is
// written) and the value. The figure's form is decided with the cell and
// kept with it, so that the window, its print, its export and its saved
// file show it alike: the figure's own (FigureFormOf), from its value,
// its unit and its decimals, whatever the figures beside it in its column.
// `unit` is the unit of the values the figure is computed from
// (FigureRounding.h): a small figure of a unit's data shows 3 digits at
// least in every unit. A figure without a unit (a t, an r, a
// P) needs none. The figure is shown as the analysis decided it: which
// figures are 0 is the analysis's to decide, before it derives anything
// from them, and the writer takes nothing else (ResultFigure). `decimals`,
// where not below 0, replaces the main window's for this figure (a limit
// shown with the digits that tell it from 1).
void WriteResultNumber(VaSpread& grid, int col, int row, const ResultFigure& figure, const FigureUnit& unit = {},
                       int decimals = -1);

// The limits of an interval into (col, row) and (col + 1, row), as
// WriteResultNumber writes them in `unit`, beside a test of whether the
// interval holds `tested` (1 for a slope, 0 for an intercept or a
// difference): where the test finds it does not (`excludes`), a limit that
// the results' decimals would show as `tested` shows with the decimals that
// show it apart (1.00003 beside a verdict "different from 1", never 1.0000).
void WriteResultLimits(VaSpread& grid, int col, int row, const ResultFigure& lower, const ResultFigure& upper,
                       double tested, bool excludes, const FigureUnit& unit = {});

// A cell of a results grid.
struct ResultCell {
    int col, row;
};

// An estimate and, in `limitsCell` and the cell to its right, the limits of
// its interval, as WriteResultLimits writes them; the estimate shows at
// least the digits its limits show, so that what is printed of it lies
// within what is printed of its interval (IntervalFormsOf): a slope of
// 1.0035 beside "1.003" .. "1.004" shows "1.004", never "1.00".
void WriteResultEstimateAndLimits(VaSpread& grid, const ResultCell& estimateCell, const ResultFigure& estimate,
                                  const ResultCell& limitsCell, const ResultFigure& lower, const ResultFigure& upper,
                                  double tested, bool excludes, const FigureUnit& unit = {});

// A plain value as held (HeldValue.h) in a cell of the default type, shown
// without fixed decimals: a double with up to 15 significant digits, a
// single in its short form (2.1f shows "2.1"), a whole number as it is.
void WriteResultValue(VaSpread& grid, int col, int row, const HeldValue& value);

// Widens the columns of a filled results grid so that every figure shows
// whole, and every label whole or running on (where the grid lets it) over
// the empty cells to its right; a column widens only by what those cells
// lack, never narrows, and stops widening at 60 characters.
void FitResultsColumns(VaSpread& grid);

} // namespace vq
