#pragma once
// The several-samples options dialog. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmGenstatSev : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmGenstatSev();
};

} // namespace vq
