#pragma once
// The reference-interval options dialog. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmRefO : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmRefO();
};

} // namespace vq
