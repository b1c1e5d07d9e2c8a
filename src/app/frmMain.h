#pragma once
#include "platform/Forms.h"

namespace vq {

// The start-up window: the worksheet, menus, toolbar and status bar.
class frmMain : public VbForm {
    Q_OBJECT
public:
    frmMain();
    void Form_Load() override;
};

} // namespace vq
