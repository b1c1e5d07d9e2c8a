#pragma once
// The import's work off the windows' thread: a workbook's first sheet read,
// and its cells put into a copy of the worksheet's store with its used area
// cleared. The worksheet itself changes only when its caller gives it the
// copy (VaSpread::TakeStore), after the boxes that tell the outcome.
#include "platform/files/ExcelRead.h"
#include "platform/grid/GridStore.h"

#include <QString>

#include <optional>

namespace vq {

class ProgressScope;

struct WorkbookImport {
    ExcelSheet sheet;
    ExcelReadError error;
    bool read = false;
    // The worksheet's cells as the import leaves them; none when the reading
    // failed or was cancelled.
    std::optional<GridStore> imported;
};

// Reads the workbook `name` and fills `out`, under `progress` (the reading
// its first 80%, the cells the rest); run it inside `progress.Run`. A first
// sheet without a cell that holds a value is refused as holding no cells
// (EmptySheetText), so that the worksheet stays.
void ReadWorkbookIntoCopy(const QString& name, const GridStore& worksheet, WorkbookImport& out,
                          ProgressScope& progress);

} // namespace vq
