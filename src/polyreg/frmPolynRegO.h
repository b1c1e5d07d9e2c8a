#pragma once
// The polynomial-regression options dialog. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class frmPolynRegO : public PendingOptionsDialog {
    Q_OBJECT
public:
    frmPolynRegO();
};

} // namespace vq
