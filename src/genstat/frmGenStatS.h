#pragma once
// The one-sample options dialog. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmGenStatS : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmGenStatS();
};

} // namespace vq
