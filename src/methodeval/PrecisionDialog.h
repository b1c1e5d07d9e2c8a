#pragma once
// The precision options dialog frmMethPrecisionOpt: precision from a single
// run (one column, an outlier limit) or from several runs (a block of
// columns, an outlier limit, whether to show the means), each variant in a
// frame of its own that the option buttons show. OK tests the chosen
// variant's boxes and runs the evaluation into a fresh results window
// frmMethPrecision; the dialog then hides itself and stays loaded, since the
// evaluation reads its options from it.
#include "methodeval/calc/PrecisionOptions.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

class PrecisionDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethPrecisionOpt";
    // The controls the run reads, by what they hold.
    static constexpr const char* kSingleRunOption = "Option1";
    static constexpr const char* kSeveralRunsOption = "Option2";
    static constexpr const char* kColumnBox = "Text1";
    static constexpr const char* kLimitBox = "Text2";
    static constexpr const char* kFirstColumnBox = "Text6";
    static constexpr const char* kLastColumnBox = "Text7";
    static constexpr const char* kRunsLimitBox = "Text3";
    static constexpr const char* kShowMeansCheck = "Check1";

    // The boxes OK checks, in screen order: for a single run the column, a
    // whole number from 1 to 500 as the single-run precision reads it, then
    // the outlier limit, a number above 0; for several runs the first and
    // the last column, from 1 to 30 (the runs read), the last not before the
    // first, then the limit. A column outside its range gives "Selected
    // column no. < 1 or > 500!" (or "> 30!"), every other refusal
    // "Incompatible option value(s)".
    static BoxDeclaration Boxes();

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

    // The options, as the check of the boxes read them.
    PrecisionOptions Options() const;
};

} // namespace vq
