#pragma once
// The options dialog of ordinary least-squares regression. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class ZelmarF1so : public PendingOptionsDialog {
    Q_OBJECT
public:
    ZelmarF1so();
};

} // namespace vq
