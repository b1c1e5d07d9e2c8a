#pragma once
// The options dialog of weighted least-squares regression. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class ZelmarF2so : public PendingOptionsDialog {
    Q_OBJECT
public:
    ZelmarF2so();
};

} // namespace vq
