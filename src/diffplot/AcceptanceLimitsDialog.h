#pragma once
// The acceptance-limits dialog of the difference plots (frmBASupplOpt): one
// of three kinds of limits for single data, A constant (Text1), B
// percentage (Text2), C constant (Text4) up to the division point (Text3)
// and percentage (Text5) above it; none chosen means estimated limits. OK
// checks the limits of the kind chosen and hides it with the choice kept;
// Cancel unloads it, and the choice is lost. It opens beside the
// difference-plot dialog, never over its buttons where the screen has room.
#include "diffplot/calc/SingleDifferences.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

class AcceptanceLimitsDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmBASupplOpt";
    // The controls the run reads, by what they hold.
    static constexpr const char* kConstantOption = "Option1";
    static constexpr const char* kConstantBox = "Text1";
    static constexpr const char* kPercentageOption = "Option2";
    static constexpr const char* kPercentageBox = "Text2";
    static constexpr const char* kMixedOption = "Option3";
    static constexpr const char* kMixedConstantBox = "Text4";
    static constexpr const char* kMixedConstantLabel = "Label7";
    static constexpr const char* kMixedPercentageBox = "Text5";
    static constexpr const char* kMixedPercentageLabel = "Label8";
    static constexpr const char* kDivisionPointBox = "Text3";
    static constexpr const char* kDivisionPointLabel = "Label6";

    // The boxes its OK and the difference plot's check, in screen order:
    // the limits of the kind chosen, as the single-data analysis reads them,
    // the limits from 0, the division point any number; a limit typed
    // while no kind is chosen is refused, never dropped; the boxes of the
    // kinds not chosen are left as they are.
    static BoxDeclaration Boxes();

    AcceptanceLimitsDialog();

    // Sets the caption and puts the difference-plot dialog's top edge at 500.
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // The choice, as the check of its boxes read it.
    AcceptanceChoice Choice() const;
};

} // namespace vq
