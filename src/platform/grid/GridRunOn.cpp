/*
 * Applies the run-on search to a grid row, treating cells without data as empty.
 */
#include "platform/grid/GridRunOn.h"

#include "platform/grid/VaSpread.h"

namespace vq {

int RunOnEnd(const VaSpread& grid, int col, int row, int last)
{
    return RunOnEnd(col, last, [&](int c) { return !grid.CellHasData(c, row); });
}

} // namespace vq
