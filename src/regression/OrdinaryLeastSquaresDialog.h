#pragma once
// The options dialog of the ordinary least-squares method comparison: single
// (x, y) or duplicate (x1, x2, y1, y2) data, the worksheet columns, the
// outlier limit, two optional critical x values and three output switches.
// OK checks the column numbers and the limit and runs the analysis into a
// fresh results window; the dialog then hides itself and stays loaded, since
// the readers take the columns from its boxes.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "regression/RegressionRun.h"

namespace vq {

class OrdinaryLeastSquaresDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "ZelmarF1so";

    // The boxes OK checks, in screen order: the columns (the ID column
    // below 1 names none), the outlier limit above 0, the critical values.
    static BoxDeclaration Boxes();

    OrdinaryLeastSquaresDialog();

    void Form_Load() override;

    // Single data: x and y columns only.
    void Option1_Click();
    // Duplicate data: x1, x2 and the y1, y2 boxes.
    void Option2_Click();
    // OK: checks, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options as the analysis takes them.
    RegressionDialogOptions Options() const;
};

} // namespace vq
