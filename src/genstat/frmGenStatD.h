#pragma once
// The two-sample options dialog. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmGenStatD : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmGenStatD();
};

} // namespace vq
