#pragma once
// The method-evaluation window: one "Enter" button for each evaluation,
// which opens that evaluation's options dialog beside it.
#include "platform/runtime/Forms.h"

namespace vq {

class frmMethodEval : public VbForm {
    Q_OBJECT
public:
    frmMethodEval();
    // Caption, top and left edge.
    void Form_Load() override;
    void Command4_Click() { Forms::Unload(this); }
};

} // namespace vq
