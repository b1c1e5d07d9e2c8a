#pragma once
// The trueness options dialog frmMethTruenessOpt: a range of worksheet
// columns, one level each (the true value in the first row, the measured
// values below it), and the outlier limit. OK checks the entries, runs the
// trueness profile into frmMethTrueness (TruenessProfileRun.h), shows it
// with the trueness charts and hides the dialog, which keeps its entries.
#include "platform/runtime/Forms.h"

#include <string>

namespace vq {

struct TruenessDialogOptions {
    std::string firstColumn, lastColumn; // as typed
    std::string outlierLimit = "4";
};

class TruenessDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethTruenessOpt";

    TruenessDialog();

    // Load: top edge 2000 twips, the caption, the frame shown.
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    TruenessDialogOptions Options() const;

private:
    // OK's checks and run; the message it stops with (empty: none).
    QString Run();
};

} // namespace vq
