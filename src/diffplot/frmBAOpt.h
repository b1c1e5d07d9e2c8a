#pragma once
// The difference-plot options dialog. Its analysis is still to come: for now
// the window holds the boxes that other code reads by name and the button
// that shows the acceptance-limits dialog.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmBAOpt : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmBAOpt();
    void Form_Load() override;
    void cmdSupplOpt_Click();
};

} // namespace vq
