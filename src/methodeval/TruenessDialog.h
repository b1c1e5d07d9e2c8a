#pragma once
// The trueness options dialog frmMethTruenessOpt: a range of worksheet
// columns, one level each (the true value in the first row, the measured
// values below it), and the outlier limit. OK checks the entries, runs the
// trueness profile into frmMethTrueness (TruenessProfileRun.h), shows it
// with the trueness charts and hides the dialog, which keeps its entries.
#include "methodeval/calc/TruenessProfile.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

class TruenessDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethTruenessOpt";
    // The boxes the run reads, by what they hold.
    static constexpr const char* kFirstColumnBox = "Text4";
    static constexpr const char* kLastColumnBox = "Text5";
    static constexpr const char* kOutlierLimitBox = "Text6";

    // The boxes OK checks, in screen order: the first and the last column,
    // from 1 to 30 (the columns the profile reads; "Selected column no. < 1
    // or > 30!"), the last not before the first, then the outlier limit
    // above 0 ("Incompatible option value(s)", as for a text that is no
    // number).
    static BoxDeclaration Boxes();

    TruenessDialog();

    // Load: top edge 2000 twips, the caption, the frame shown.
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // The options, as the check of the boxes read them.
    TruenessOptions Options() const;

private:
    // OK's checks and run; the message it stops with (empty: none).
    QString Run();
};

} // namespace vq
