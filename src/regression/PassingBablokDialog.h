#pragma once
// Options dialog of the nonparametric (Passing-Bablok) method comparison
// ("ZelmarF5so"): single or duplicate data, the worksheet columns, two
// optional critical x values and the residual table. OK checks the column
// numbers, runs the analysis in the results window ZelmarF5s, shows it with
// the x-y and the residual plot windows and hides the dialog, which stays
// loaded: the readers take the columns from its boxes.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "regression/calc/PassingBablokAnalysis.h"

namespace vq {

// The options as the analysis takes them, as the dialog's check read them.
struct PassingBablokDialogOptions {
    bool duplicate = false;        // duplicate (x1, x2, y1, y2) data
    bool residualTable = false;    // the table of residuals
    PassingBablokOptions analysis; // the critical values
};

class PassingBablokDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "ZelmarF5so";

    // The boxes OK checks, in screen order: the columns (the ID column
    // below 1 names none), the critical values.
    static BoxDeclaration Boxes();

    PassingBablokDialog();

    void Form_Load() override;
    // Single data: x and y columns only.
    void Option1_Click();
    // Duplicate data: x1, x2 and the y1, y2 boxes.
    void Option2_Click();
    // OK: the column checks, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    PassingBablokDialogOptions Options() const;
};

} // namespace vq
