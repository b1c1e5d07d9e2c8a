#pragma once
// The control-chart options dialog. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmControlChartOpt : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmControlChartOpt();
};

} // namespace vq
