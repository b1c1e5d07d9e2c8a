#pragma once
// Data > Format: turns the value cells of one worksheet column into number
// cells with a chosen number of decimal places.
#include "platform/runtime/Forms.h"

namespace vq {

class NumberFormatDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmFormat";

    NumberFormatDialog();
    void Form_Load() override;

    // OK: formats the column, then the dialog closes whatever the outcome.
    void Command1_Click();

private:
    void SetColumnDecimals();
};

} // namespace vq
