#pragma once
// The options dialog of Deming regression. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class ZelmarF3so : public PendingOptionsDialog {
    Q_OBJECT
public:
    ZelmarF3so();
};

} // namespace vq
