#pragma once
// The several-samples options dialog frmGenstatSev: a range of worksheet
// columns, each a group, and the outlier limit. OK checks the entries and
// runs the analysis into frmGenStatSevDisplay (SeveralSamplesAnalysis.h),
// shows it with the dot plot and hides the dialog, which keeps its entries.
#include "platform/runtime/Forms.h"

#include <string>

namespace vq {

struct SeveralSamplesOptions {
    std::string startColumn, lastColumn; // as typed
    std::string outlierLimit = "4";
};

class SeveralSamplesDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmGenstatSev";

    SeveralSamplesDialog();

    // Load: top edge 2000 twips, the caption, the limit "4".
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    SeveralSamplesOptions Options() const;
};

} // namespace vq
