#include "windows/ResultsFile.h"

#include "windows/ProjectFields.h"

#include "platform/files/ExcelGrid.h"
#include "platform/files/ExcelWrite.h"
#include "platform/files/GridFile.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"

#include "platform/basic/Convert.h"
#include "platform/basic/FigureForms.h"

#include <QVariantMap>
#include <cmath>
#include <vector>

namespace vq {

QString ResultsMarker() { return QStringLiteral("Results"); }

bool SaveResultsFile(const VaSpread& grid, const QString& path, QString* error)
{
    // A copy of the grid's cells takes the markers; the grid shown keeps
    // its content whatever the save does.
    GridStore copy = grid.Store();
    const int n = copy.LastRow();
    // The file opens in the worksheet, markers and all: what it cannot
    // take is not written.
    const auto refused = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1 was not written: %2, so that the file would not open again.").arg(path, why);
        return false;
    };
    if (n + 2 > VaSpread::kMaxRows)
        return refused(QStringLiteral("the results reach row %1, and the two rows a results file adds below them "
                                      "lie beyond the worksheet's %2 rows")
                           .arg(n)
                           .arg(VaSpread::kMaxRows));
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
    struct Shown {
        int col, row;
        double number;
        FigureForm form;
    };
    std::vector<Shown> changed;
    grid.Store().ForEach([&](int col, int row, const GridCell& cell) {
        const GridStyle style = grid.Store().EffectiveWith(col, row, cell.style);
        if (style.type != kGridCellNumberType || !GridShowsNumber(&cell, style) || cell.number == 0)
            return;
        if (!style.scientific) {
            // A file written before figures kept their form: the form the
            // figure takes by itself, as one without a unit.
            const FigureForm own = FigureFormOf(cell.number, style.decimals);
            if (own.scientific)
                changed.push_back({col, row, cell.number, own});
        } else if (!FigureShowsScientific(cell.number, style.decimals, std::fabs(cell.number))) {
            // A figure that takes the scientific form in no unit at its
            // decimals took it from the figures of its column (an earlier
            // version gave a column one form: a mean of 140.2 showed
            // "1E+02" above an SEM of 0.15): its fixed form at them.
            changed.push_back({col, row, cell.number, {false, style.decimals}});
        }
    });
    for (const Shown& s : changed)
        grid.SetCellNumber(s.col, s.row, s.number, s.form.decimals, s.form.scientific);
}

bool ExportResultsFile(const VaSpread& grid, const QString& path, const QString& sheetName, QString* error)
{
    GridExcelCells cells(grid);
    return WriteExcelCells(path, cells, sheetName, error);
}

} // namespace vq
