#include "app/WorksheetTools.h"

#include "app/MainCommands.h"
#include "platform/runtime/Controls.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/Convert.h"

#include <QVariant>

namespace vq {

void WriteWorksheetColumn(int col, const std::vector<double>& values, int n, int decimals)
{
    VaSpread* grid = Worksheet();
    if (!grid)
        return;
    grid->SetCol(col);
    for (int i = 1; i <= n; ++i) {
        grid->SetRow(i + 1);
        if (decimals >= 0) {
            grid->SetCellType(kCellNumber);
            grid->SetTypeNumberDecPlaces(decimals);
            // Fixed decimals, also where the cell showed its number in
            // scientific form (as imported from a "0.00E+00" format).
            grid->SetTypeNumberScientific(false);
        }
        grid->SetValue(QVariant(values.at(static_cast<size_t>(i))));
    }
}

void ReorderWorksheetColumn(int col, const std::vector<int>& order)
{
    VaSpread* grid = Worksheet();
    if (!grid)
        return;
    std::vector<int> fromRows;
    fromRows.reserve(order.size());
    for (const int position : order)
        fromRows.push_back(position + 1);
    grid->MoveColumnCells(col, 2, fromRows);
}

} // namespace vq
