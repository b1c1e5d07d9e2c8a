// Weak placeholders for the grid members the main window uses, so that the
// program links while the grid control is still being written. The grid's
// own definitions replace them as soon as they exist; this file then goes.
#include "platform/VaSpread.h"

#define VQ_PENDING __attribute__((weak))

namespace vq {

VQ_PENDING void VaSpread::SetMaxCols(int) {}
VQ_PENDING void VaSpread::SetMaxRows(int) {}
VQ_PENDING void VaSpread::SetCol(int) {}
VQ_PENDING void VaSpread::SetRow(int) {}
VQ_PENDING void VaSpread::SetCellType(int) {}
VQ_PENDING void VaSpread::SetBackColor(const QColor&) {}
VQ_PENDING void VaSpread::SetGridBlockMode(bool) {}
VQ_PENDING void VaSpread::SetGridRowEnd(int) {}
VQ_PENDING int VaSpread::DataColCnt() const { return 0; }
VQ_PENDING int VaSpread::DataRowCnt() const { return 0; }
VQ_PENDING void VaSpread::ClearRange(int, int, int, int, bool) {}
VQ_PENDING bool VaSpread::GridCut() { return false; }
VQ_PENDING bool VaSpread::GridCopy() { return false; }
VQ_PENDING bool VaSpread::GridPaste() { return false; }

} // namespace vq
