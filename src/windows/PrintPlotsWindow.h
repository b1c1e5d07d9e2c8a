#pragma once
// The print grid of the plots: a window that holds one grid and is never
// shown. A plot print loads it, puts one chart picture per row into column 1
// of its grid, prints the grid and unloads it again.
#include "platform/runtime/Forms.h"

namespace vq {

class VaSpread;

class PrintPlotsWindow : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmPrintPlots";

    PrintPlotsWindow();

    VaSpread* vaSpread1 = nullptr;
};

} // namespace vq
