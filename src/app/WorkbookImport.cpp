#include "app/WorkbookImport.h"

#include "platform/basic/MemoryRelease.h"
#include "platform/files/ExcelGrid.h"
#include "platform/runtime/Progress.h"

namespace vq {

namespace {

// The share of an import's progress its reading takes; putting the cells
// into the worksheet takes the rest.
constexpr double kReadShare = 0.8;

// Empties the used area of a worksheet's store, values and attributes, as
// Clear Worksheet does before its names row is shaded again.
void ClearUsedArea(GridStore& store)
{
    if (store.LastCol() >= 1 && store.LastRow() >= 1)
        store.Clear(1, 1, store.LastCol(), store.LastRow(), false);
}

} // namespace

void ReadWorkbookIntoCopy(const QString& name, const GridStore& worksheet, WorkbookImport& out,
                          ProgressScope& progress)
{
    StageProgress reading(progress, 0.0, kReadShare);
    out.read = ReadExcelFirstSheet(name, out.sheet, &out.error, ExcelLimits(), &reading);
    if (!out.read || progress.Cancelled())
        return;
    // A sheet without a value would empty the worksheet for nothing (a
    // chart that gnumeric keeps on a worksheet of its own, say): refused,
    // the worksheet kept.
    if (out.sheet.cells.empty()) {
        out.read = false;
        out.error = {ExcelReadError::NoCells, EmptySheetText(out.sheet)};
        return;
    }
    // What the reading took beside the cells (the unpacked parts, the tables
    // read in chunks on other threads) goes back before the copy takes the
    // cells.
    ReturnFreedMemory();
    out.imported.emplace(worksheet);
    ClearUsedArea(*out.imported);
    StageProgress placing(progress, kReadShare, 1.0);
    if (!ExcelSheetToStore(out.sheet, *out.imported, placing))
        out.imported.reset();
}

} // namespace vq
