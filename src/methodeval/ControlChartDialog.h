#pragma once
// The control-chart options dialog frmControlChartOpt: the worksheet columns
// of the control values, of the assigned mean and SD (their first value)
// and of the optional dates. OK checks the three column boxes and runs the
// chart into a fresh results window frmControlChart, whose load reads the
// options from this dialog; the dialog then hides itself and stays loaded.
#include "methodeval/calc/ControlChartOptions.h"
#include "platform/runtime/Forms.h"

namespace vq {

class ControlChartDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmControlChartOpt";

    ControlChartDialog();

    // Load: top edge and caption.
    void Form_Load() override;
    // OK: the checks, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options, read from the controls.
    ControlChartOptions Options() const;
};

} // namespace vq
