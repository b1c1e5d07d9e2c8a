#pragma once
// The dialog of one diagnostic test. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmDia : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmDia();
};

} // namespace vq
