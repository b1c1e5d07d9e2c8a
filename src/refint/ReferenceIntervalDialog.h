#pragma once
// The reference-interval options dialog frmRefO and its run: the column of
// reference values, one of seven procedures (nonparametric, with its
// variants in frmRefNonParO, parametric on the values, or after a log,
// power, exponential, power-modulus or exponential-modulus transformation),
// the Gauss curves, the outlier limit and the number of histogram classes.
// OK reads, checks and sorts the values, runs the procedure into the
// results window frmRefDisplay, fills the plot windows and shows the set;
// a successful run hides the dialog, which keeps its settings.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "refint/calc/RefIntervalOptions.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

class ResultsWindow;

class ReferenceIntervalDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmRefO";
    // The controls the run reads, by what they hold.
    static constexpr const char* kColumnBox = "Text1";
    static constexpr const char* kIdColumnBox = "Text2";
    static constexpr const char* kIdColumnLabel = "Label1";
    static constexpr const char* kGaussCheck = "Check1";
    static constexpr const char* kOutlierLimitBox = "Text5";
    static constexpr const char* kDefaultClassesOption = "Option5";
    static constexpr const char* kUserClassesOption = "Option6";
    static constexpr const char* kClassesBox = "Text6";
    // The procedure options, by the procedure they choose.
    static constexpr const char* kNonparametricOption = "Option1";
    static constexpr const char* kDirectOption = "Option2";
    static constexpr const char* kLogOption = "Option3";
    static constexpr const char* kPowerOption = "Option4";
    static constexpr const char* kExponentialOption = "Option7";
    static constexpr const char* kPowerModulusOption = "Option8";
    static constexpr const char* kExpoModulusOption = "Option9";

    // The boxes OK checks, in screen order: the column (the count's message
    // for one that is no number, the readers' for one outside 1 to 500),
    // the optional ID column (below 1 none), the outlier limit of the
    // parametric procedures above 0, the user's number of classes (at least
    // 1); for the nonparametric procedure the bootstrap replications behind
    // "Options".
    static BoxDeclaration Boxes();

    ReferenceIntervalDialog();

    // Load: top edge 2000 twips, the caption.
    void Form_Load() override;
    // OK: the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();
    // "Options": the nonparametric options dialog, modal, with the
    // nonparametric procedure only.
    void Command3_Click();

    // The options, as the check of the boxes read them.
    RefOptions Options() const;

    // The state of the last run.
    int RefCount = 0;
    std::vector<float> RefValues; // 1..RefCount, ascending
    // The same values as the worksheet holds them (as typed), ascending: the
    // report lists these (a range, an order statistic, an outlier), as
    // RefValues(i) stands for RefTyped(i) in single precision.
    std::vector<double> RefTyped;
    int RefColumn = 0;
    int RefSmallestRow = 0; // the row (as shown) of the first of the smallest values
    QString RefVariableName;
    QString RefNormalityText;

private:
    // The run; returns the message to stop with, or "" when it showed its
    // window set.
    QString Run();
    // Reads the column; returns the message to stop with (empty: stop
    // without one), or nothing when the values were read.
    std::optional<QString> ReadReferenceValues();
};

} // namespace vq
