#pragma once
// The precision options dialog frmMethPrecisionOpt: precision from a single
// run (one column, an outlier limit) or from several runs (a block of
// columns, an outlier limit, whether to show the means), each variant in a
// frame of its own that the option buttons show. OK tests the chosen
// variant's boxes and runs the evaluation into a fresh results window
// frmMethPrecision; the dialog then hides itself and stays loaded, since the
// evaluation reads its options from it.
#include "methodeval/calc/PrecisionOptions.h"
#include "platform/runtime/Forms.h"

namespace vq {

class PrecisionDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethPrecisionOpt";

    PrecisionDialog();

    // Load: top edge, caption, the frame of the selected option shown.
    void Form_Load() override;
    // Single run: Frame1 shown, Frame2 hidden where it stands.
    void Option1_Click();
    // Several runs: Frame1 hidden, Frame2 shown at Frame1's place.
    void Option2_Click();
    // OK: the checks, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options, read from the controls.
    PrecisionOptions Options() const;
};

} // namespace vq
