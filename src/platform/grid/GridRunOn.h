#pragma once
// How far a text label runs on: where a grid lets it, a label that does not
// fit its cell runs on into the empty cells to its right, up to the next
// cell that holds something. The grid's printing, the fitting of a results
// grid's columns and the placing of plot windows beside the labels all
// measure it here.
namespace vq {

class VaSpread;

// The last column the label in column `col` runs on over: the columns after
// it, up to `last`, for which `empty(column)` is true; `col` itself when the
// next column holds something.
template <class Empty>
int RunOnEnd(int col, int last, const Empty& empty)
{
    int end = col;
    while (end < last && empty(end + 1))
        ++end;
    return end;
}

// The same in a row of a grid, where a cell without data is empty.
int RunOnEnd(const VaSpread& grid, int col, int row, int last);

} // namespace vq
