#pragma once
// The options dialog of the weighted Deming method comparison, ZelmarF4so:
// single or duplicate data, the worksheet columns, the weighting (lower
// truncation limit and exponent), the ratio of the analytical standard
// deviations (single data only), the outlier limit, two optional critical x
// values and three display choices. OK checks the columns and the options,
// runs the analysis into a fresh results window ZelmarF4s and hides the
// dialog, which stays loaded: the readers take the columns from its boxes.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "regression/RegressionRun.h"
#include "regression/calc/WeightedDemingAnalysis.h"

#include <string>

namespace vq {

struct WeightedDemingOptions : RegressionDialogOptions {
    float ratio = 1; // SDax/SDay (single data)
    WeightingOptions weighting;
};

class WeightedDemingDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "ZelmarF4so";
    // The boxes the run reads besides the shared ones, by what they hold,
    // and the label that names the truncation limit.
    static constexpr const char* kTruncationBox = "Text2";
    static constexpr const char* kTruncationLabel = "Label2";
    static constexpr const char* kExponentBox = "Text6";
    static constexpr const char* kExponentLabel = "Label9";
    static constexpr const char* kSdRatioBox = "Text1";
    static constexpr const char* kSdRatioLabel = "Label1";

    // The boxes OK checks, in screen order: the columns; the truncation
    // limit from 0, the exponent from 0 to 2, the SD ratio (single data)
    // and the outlier limit above 0; the critical values.
    static BoxDeclaration Boxes();

    WeightedDemingDialog();

    // Load: 500 twips below the top of the screen, the caption.
    void Form_Load() override;
    // Option1: single data, the ratio shown. Option2: duplicate data, the
    // y1 and y2 boxes shown, the ratio hidden.
    void Option1_Click();
    void Option2_Click();
    // OK: the checks in their fixed order, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    WeightedDemingOptions Options() const;

};

} // namespace vq
