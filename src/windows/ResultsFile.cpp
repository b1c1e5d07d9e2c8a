#include "windows/ResultsFile.h"

#include "windows/ProjectFields.h"

#include "platform/files/ExcelGrid.h"
#include "platform/files/ExcelWrite.h"
#include "platform/files/GridFile.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "windows/ResultsGrid.h"

#include "platform/basic/Convert.h"

#include <QVariantMap>
#include <algorithm>
#include <utility>
#include <vector>

namespace vq {

QString ResultsMarker() { return QStringLiteral("Results"); }

bool SaveResultsFile(const VaSpread& grid, const QString& path, QString* error)
{
    // A copy of the grid's cells takes the markers; the grid shown keeps
    // its content whatever the save does.
    GridStore copy = grid.Store();
    const int n = copy.LastRow();
    if (n + 2 > copy.MaxRows())
        copy.Resize(copy.MaxCols(), n + 2);
    for (int row = n + 1; row <= n + 2; ++row) {
        copy.Modify(1, row, [](GridCell& cell) { GridAssignText(cell, kGridCellTextType, ResultsMarker()); });
    }
    QVariantMap fields;
    fields.insert(ProjectTitleField(), ResultsMarker());
    fields.insert(ProjectNoteField(), ResultsMarker());
    return GridWriteFile(copy, path, fields, error);
}

bool IsResultsFile(const QVariantMap& fields)
{
    return fields.value(ProjectTitleField()).toString() == ResultsMarker()
        && fields.value(ProjectNoteField()).toString() == ResultsMarker();
}

void ShowResultsFigures(VaSpread& grid)
{
    // A file that keeps no form was written before figures kept theirs.
    const bool older = !grid.Store().UsesStyle(GridStyle::kScientific);
    std::vector<std::pair<int, int>> asking;
    grid.Store().ForEach([&](int col, int row, const GridCell& cell) {
        const GridStyle style = grid.Store().EffectiveWith(col, row, cell.style);
        if (style.type == kGridCellNumberType && GridShowsNumber(&cell, style) && !style.scientific
            && FigureShowsScientific(cell.number, style.decimals))
            asking.emplace_back(col, row);
    });
    for (const auto& [col, row] : asking) {
        grid.SetCol(col);
        grid.SetRow(row);
        grid.SetTypeNumberScientific(true);
    }
    // Its columns take one form each, as a run's do.
    if (older)
        FinishResultTables(grid);
}

bool ExportResultsFile(const VaSpread& grid, const QString& path, const QString& sheetName, QString* error)
{
    GridExcelCells cells(grid);
    return WriteExcelCells(path, cells, sheetName, error);
}

} // namespace vq
