#pragma once
// The options dialog of Passing-Bablok regression. Its analysis is still to come: for now the
// window holds the boxes that other code reads by name.
#include "app/PendingOptionsDialog.h"

namespace vq {

class ZelmarF5so : public PendingOptionsDialog {
    Q_OBJECT
public:
    ZelmarF5so();
};

} // namespace vq
