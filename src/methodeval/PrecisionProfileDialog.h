#pragma once
// The precision profile options dialog (frmMethPrecProfOpt): the profile
// from worksheet columns of levels and their SDs (Option1, Frame1), or from
// raw data, one column of replicates per level (Option2, Frame2); the curve
// through the points as straight lines (Option3) or a spline (Option4). OK
// checks the entries, computes into the results window frmMethPrecProf and
// the plot windows frmPrecPlot1 (SD) and frmPrecPlot2 (CV%), shows them and
// hides the dialog, which stays loaded with its entries.
#include "methodeval/calc/PrecisionProfileCurve.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

// Everything a precision profile run takes from the dialog, as the check of
// its boxes read it: for (level, SD) pairs the two columns, for raw data the
// first and the last column and the outlier limit.
struct PrecisionProfileOptions {
    bool fromPairs = false;
    int levelsColumn = 0, sdColumn = 0;
    int firstColumn = 0, lastColumn = 0;
    float outlierLimit = 4;
    ProfileCurve curve = ProfileCurve::kStraightLines;
};

class PrecisionProfileDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethPrecProfOpt";
    // The controls the run reads, by what they hold.
    static constexpr const char* kPairsOption = "Option1";
    static constexpr const char* kRawDataOption = "Option2";
    static constexpr const char* kLevelsColumnBox = "Text1";
    static constexpr const char* kSdColumnBox = "Text4";
    static constexpr const char* kFirstColumnBox = "Text6";
    static constexpr const char* kLastColumnBox = "Text7";
    static constexpr const char* kOutlierLimitBox = "Text3";
    static constexpr const char* kStraightLinesOption = "Option3";
    static constexpr const char* kSplineOption = "Option4";

    // The boxes OK checks, in screen order: for (level, SD) pairs the two
    // columns; for raw data the first and the last column, the last not
    // before the first, and the outlier limit. Every column lies in 1 to 30,
    // the columns the profile reads.
    static BoxDeclaration Boxes();

    PrecisionProfileDialog();

    // Load: top edge 2000 twips, the caption, the frame of the chosen data
    // source, "4" as the outlier limit.
    void Form_Load() override;
    // Option1: Frame1 shown, Frame2 hidden.
    void Option1_Click();
    // Option2: Frame1 hidden, Frame2 shown at 960 twips from the top.
    void Option2_Click();
    // OK: checks the chosen source's boxes, runs, shows the results.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    PrecisionProfileOptions Options() const;
};

} // namespace vq
