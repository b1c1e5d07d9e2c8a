#pragma once
#include <vector>
// The forms the figures of one column of a results table show in.
//
// A column shows one form: the scientific one where any of its figures
// asks it (FigureShowsScientific); a figure of 1 to 10 in size keeps its
// fixed form there, which shows the very digits of the scientific one
// ("2.0000" above "3.4641E-06"), and 0 shows as 0 in either form.
//
// A scientific figure shows as many significant digits as its decimals
// give it (4 decimals: "8.5471E-15"), but no more than its fixed form shows
// at the first decimals at which its column takes the fixed form: more
// decimals never show fewer digits of a figure (an SE of 0.0048 of a
// column that is fixed from 5 decimals on shows "4.80E-03" at 2, 3 and 4
// decimals and "0.00480" at 5; one fixed from 3 decimals on "5E-03" at 2,
// as "0.005" at 3). A column that keeps the scientific form up to 15
// decimals shows every digit its decimals give.
namespace vq {

// A figure of a column as it was written: its value, the size of its
// unit's data (FigureShowsScientific), and the decimals of its cell.
struct ColumnFigure {
    double value = 0;
    double unitSize = 0;
    int decimals = 0;
};

// How a figure shows: in scientific form or fixed, with `decimals` (of
// the scientific form's mantissa).
struct FigureForm {
    bool scientific = false;
    int decimals = 0;
};

// The forms of a column's figures written at the table's `decimals` (a
// cell written with more shows a limit apart from what it is tested
// against; it keeps them at more decimals of the table, up to its own).
// Figures that are not finite take no part (they leave their cells empty).
std::vector<FigureForm> ColumnFigureForms(const std::vector<ColumnFigure>& column, int decimals);

} // namespace vq
