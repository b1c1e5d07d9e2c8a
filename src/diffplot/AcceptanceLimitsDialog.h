#pragma once
// The acceptance-limits dialog of the difference plots (frmBASupplOpt): one
// of three kinds of limits for single data, A constant (Text1), B
// percentage (Text2), C constant (Text4) up to the division point (Text3)
// and percentage (Text5) above it; none chosen means estimated limits. It
// checks nothing itself. OK hides it with the choice kept; Cancel unloads
// it, and the choice is lost.
#include "diffplot/calc/SingleDifferences.h"
#include "platform/runtime/Forms.h"

namespace vq {

class AcceptanceLimitsDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmBASupplOpt";

    AcceptanceLimitsDialog();

    // Sets the caption and puts the difference-plot dialog's top edge at 500.
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // The choice and its boxes as the controls hold them.
    AcceptanceChoice Choice() const;
};

} // namespace vq
