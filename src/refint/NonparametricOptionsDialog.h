#pragma once
// The nonparametric options dialog frmRefNonParO: the four nonparametric
// variants (two simple, two bootstrap rank rules) and the number of
// bootstrap replications. Shown modally by frmRefO's "Options"; OK hides it
// with its choices, Cancel unloads it (the next use starts from the
// defaults); every successful run unloads it.
#include "platform/runtime/Forms.h"
#include "refint/calc/RefIntervalOptions.h"

namespace vq {

class NonparametricOptionsDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmRefNonParO";

    NonparametricOptionsDialog();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // The choices, read from the controls.
    NonparOptions Options() const;
};

} // namespace vq
