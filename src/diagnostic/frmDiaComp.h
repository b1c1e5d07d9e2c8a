#pragma once
// The dialog comparing two diagnostic tests. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmDiaComp : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmDiaComp();
};

} // namespace vq
