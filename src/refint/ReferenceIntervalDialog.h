#pragma once
// The reference-interval options dialog frmRefO and its run: the column of
// reference values, one of seven procedures (nonparametric, with its
// variants in frmRefNonParO, parametric on the values, or after a log,
// power, exponential, power-modulus or exponential-modulus transformation),
// the Gauss curves, the outlier limit and the number of histogram classes.
// OK reads, checks and sorts the values, runs the procedure into the
// results window frmRefDisplay, fills the plot windows and shows the set;
// a successful run hides the dialog, which keeps its settings.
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

    ReferenceIntervalDialog();

    // Load: top edge 2000 twips, the caption.
    void Form_Load() override;
    // OK: the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();
    // "Options": the nonparametric options dialog, modal, with Option1 only.
    void Command3_Click();

    // The options, read from the controls.
    RefOptions Options() const;

    // The state of the last run.
    int RefCount = 0;
    std::vector<float> RefValues; // 1..RefCount, ascending
    int RefColumn = 0;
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
