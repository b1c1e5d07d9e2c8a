#pragma once
// The several-samples options dialog frmGenstatSev: a range of worksheet
// columns, each a group, and the outlier limit. OK checks the entries and
// runs the analysis into frmGenStatSevDisplay (SeveralSamplesAnalysis.h),
// shows it with the dot plot and hides the dialog, which keeps its entries.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

// The options, as the dialog's check read them.
struct SeveralSamplesOptions {
    int startColumn = 0, lastColumn = 0;
    float outlierLimit = 4;
};

class SeveralSamplesDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmGenstatSev";
    // The boxes the run reads, by what they hold.
    static constexpr const char* kFirstColumnBox = "Text6";
    static constexpr const char* kFirstColumnLabel = "Label4";
    static constexpr const char* kLastColumnBox = "Text7";
    static constexpr const char* kLastColumnLabel = "Label7";
    static constexpr const char* kOutlierLimitBox = "Text3";
    static constexpr const char* kOutlierLimitLabel = "Label9";

    // The boxes OK checks, in screen order: the first and the last column
    // of the groups, from 1 to 500, the last not before the first, and the
    // outlier limit above 0.
    static BoxDeclaration Boxes();

    SeveralSamplesDialog();

    // Load: top edge 2000 twips, the caption, the limit "4".
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // The options, as the check of the boxes read them.
    SeveralSamplesOptions Options() const;
};

} // namespace vq
