#pragma once
// The linearity options dialog frmMethLinearityOpt: the columns of the
// dilution series, the outlier limit and one of four methods: the lack-of-fit
// F-test after ordinary (Option1) or weighted (Option2) least squares, with
// the weighting in Frame2, or a second- or third-degree polynomial fit
// (Option3, Option4) judged against the goal in FrameLinGoal. OK tests the
// columns and the limit, runs the method into frmMethLinearity or
// frmLinPolynReg with their plot windows, and hides the dialog, which keeps
// its entries.
#include "methodeval/calc/LinearityOptions.h"
#include "platform/runtime/Forms.h"

#include <string>

namespace vq {

class LinearityDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethLinearityOpt";

    LinearityDialog();

    // Load: top edge 2000 twips, the caption, the goal frame shown and the
    // absolute goal box disabled (the design's Option3 and Option5).
    void Form_Load() override;
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel: unloads the dialog
    // The frames and goal boxes that go with the chosen options.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();

    // The entries, read from the controls.
    LinearityOptions Options() const;

private:
    // Stops with `text` shown, the pointer back to the default first.
    void Tell(const std::string& text);
    // The lack-of-fit methods; true when the run wrote its results
    // (ShowRunResults).
    bool RunLinearityLackOfFit(const LinearityOptions& o, const LinearityChoices& c);
    // The polynomial method; it shows its windows once it has read the data.
    void RunPolynomialLinearity(const LinearityOptions& o, const LinearityChoices& c);
};

} // namespace vq
