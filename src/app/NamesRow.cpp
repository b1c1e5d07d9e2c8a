/*
 * Greys row 1 and makes it text cells through one block selection, which is switched off again
 * afterwards; a null grid does nothing.
 */
#include "app/NamesRow.h"

#include "platform/grid/VaSpread.h"

#include <QColor>

namespace vq {

void ShadeNamesRow(VaSpread* grid)
{
    if (!grid)
        return;
    grid->SetGridBlockMode(true);
    grid->SetCol(-1);
    grid->SetRow(1);
    grid->SetGridRowEnd(1);
    grid->SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    grid->SetCellType(kCellText);
    grid->SetGridBlockMode(false);
}

} // namespace vq
