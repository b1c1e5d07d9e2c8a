#pragma once
// The method-evaluation window: one "Enter" button for each evaluation,
// which opens that evaluation's options dialog beside it.
#include "platform/runtime/Forms.h"

namespace vq {

class MethodEvaluationWindow : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethodEval";

    MethodEvaluationWindow();
    // Caption, top and left edge.
    void Form_Load() override;
    void Command4_Click() { Forms::Unload(this); }
};

} // namespace vq
