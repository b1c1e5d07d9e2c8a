#pragma once
// Options dialog of the weighted least-squares method comparison: single or
// duplicate data, the worksheet columns, the weighting function (a lower
// truncation limit of x and an exponent), the outlier limit, two optional
// critical x values and three display choices. OK checks the column numbers
// and the three option values, then runs the analysis in the results window
// ZelmarF2s, shows it with the x-y and the residual plot windows and hides
// the dialog, which stays loaded: the readers take the columns from its
// boxes.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "regression/RegressionRun.h"
#include "regression/calc/WeightedLeastSquares.h"

namespace vq {

// The options of the weighted analysis: those of every regression dialog and
// the weighting function.
struct WeightedLeastSquaresOptions : RegressionDialogOptions {
    WeightingOptions weighting;
};

class WeightedLeastSquaresDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "ZelmarF2so";
    // The weighting's boxes, by what they hold, and the label that names
    // the truncation limit.
    static constexpr const char* kTruncationBox = "Text1";
    static constexpr const char* kTruncationLabel = "Label1";
    static constexpr const char* kExponentBox = "Text2";
    static constexpr const char* kExponentLabel = "Label2";

    // The boxes OK checks, in screen order: the columns; the truncation
    // limit from 0, the exponent from 0 to 2; the outlier limit above 0;
    // the critical values.
    static BoxDeclaration Boxes();

    WeightedLeastSquaresDialog();

    // Load: 500 twips below the top of the screen, the caption.
    void Form_Load() override;

    // Option1 "Single (x, y)": labels x and y, the y1 and y2 boxes hidden.
    void Option1_Click();
    // Option2 "Duplicate (x, y)": labels x1 and x2, the y1 and y2 boxes shown.
    void Option2_Click();
    // OK: the checks in their fixed order, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options the analysis takes, as the check of the boxes read them.
    WeightedLeastSquaresOptions Options() const;

};

} // namespace vq
