#pragma once
// The acceptance-limits dialog of the difference plots. Its use by the
// analysis is still to come: for now the window holds the boxes that the
// analysis reads by name; OK hides it, Cancel unloads it.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmBASupplOpt : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmBASupplOpt();
    // Sets the caption and puts the difference-plot dialog's top edge at 500.
    void Form_Load() override;
    void OkClick() override { Hide(); }
};

} // namespace vq
