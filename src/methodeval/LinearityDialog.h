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
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

#include <string>

namespace vq {

class LinearityDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethLinearityOpt";
    // The controls the run reads, by what they hold.
    static constexpr const char* kFirstColumnBox = "Text4";
    static constexpr const char* kLastColumnBox = "Text2";
    static constexpr const char* kOrdinaryOption = "Option1";
    static constexpr const char* kWeightedOption = "Option2";
    static constexpr const char* kSecondDegreeOption = "Option3";
    static constexpr const char* kThirdDegreeOption = "Option4";
    static constexpr const char* kPercentGoalOption = "Option5";
    static constexpr const char* kAbsoluteGoalOption = "Option6";
    static constexpr const char* kPercentGoalBox = "Text1";
    static constexpr const char* kAbsoluteGoalBox = "Text5";
    static constexpr const char* kTruncationBox = "Text8";
    static constexpr const char* kExponentBox = "Text9";
    static constexpr const char* kOutlierLimitBox = "Text3";

    // The boxes OK checks, in screen order: the first and the last column,
    // from 1 to 30 (the columns the methods read; "Selected column no. < 1
    // or > 30!"), the first before the last; for the polynomial fits the goal
    // of the option chosen, an optional number ("Error" for a text that is
    // none); for the weighted method the truncation limit and the exponent,
    // numbers (any value is used as it is; the analysis's "Error occurred in
    // Linearity analysis" for a text that is none); the outlier limit above
    // 0 ("Incompatible option value(s)", as for a text that is no number).
    static BoxDeclaration Boxes();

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

    // The entries, as the check of the boxes read them.
    LinearityOptions Options() const;

private:
    // Stops with `text` shown, the pointer back to the default first.
    void Tell(const std::string& text);
    // The lack-of-fit methods; true when the run wrote its results
    // (ShowRunResults).
    bool RunLinearityLackOfFit(const LinearityOptions& o);
    // The polynomial method; it shows its windows once it has read the data.
    void RunPolynomialLinearity(const LinearityOptions& o);
};

} // namespace vq
