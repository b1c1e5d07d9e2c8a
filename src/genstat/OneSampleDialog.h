#pragma once
// The one-sample options dialog frmGenStatS and its run: the column, the
// optional percentiles (10 to 90, and two of the user's with bootstrap
// standard errors), the outlier limit and the number of histogram classes.
// OK reads and sorts the column, writes the results into frmGenSDisplay,
// draws the dot plot, both histograms and the cumulative plot, shows the
// set and hides the dialog, which keeps its entries.
#include "genstat/calc/OneSampleOptions.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

class OneSampleDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmGenStatS";
    // The controls the run reads, by what they hold.
    static constexpr const char* kColumnBox = "Text1";
    static constexpr const char* kOutlierLimitBox = "Text4";
    static constexpr const char* kOutlierLimitLabel = "Label4";
    static constexpr const char* kPercentilesCheck = "Check1";
    static constexpr const char* kFirstPercentileBox = "Text2";
    static constexpr const char* kFirstBootstrapCheck = "Check2";
    static constexpr const char* kSecondPercentileBox = "Text3";
    static constexpr const char* kSecondBootstrapCheck = "Check5";
    static constexpr const char* kRelativeDefaultOption = "Option1";
    static constexpr const char* kRelativeUserOption = "Option2";
    static constexpr const char* kRelativeClassesBox = "Text5";
    static constexpr const char* kAbsoluteDefaultOption = "Option3";
    static constexpr const char* kAbsoluteUserOption = "Option4";
    static constexpr const char* kAbsoluteClassesBox = "Text6";

    // The boxes OK checks, in screen order: the column (the readers' message
    // for one outside 1 to 500); the outlier limit, above 0; with the
    // percentile table the two optional percentiles, from 0 to 100 (one this
    // column's ranks cannot give is refused once it is read); the optional
    // numbers of classes of the histograms ("User specified:"), at least 1.
    // Each refusal opens with the message of the step that reads the box.
    static BoxDeclaration Boxes();

    OneSampleDialog();

    // Load: top edge 300 twips, the caption.
    void Form_Load() override;
    // OK: the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The choices, as the check of the boxes read them.
    OneSampleOptions Options() const;

    // The state of the last run.
    int16_t col = 0;
    QString colName;
    int UserPercentile1Valid = 0;
    int UserPercentile2Valid = 0;
    double UserPercentile1Value = 0;
    double UserPercentile1Se = 0;
    double UserPercentile2Value = 0;
    double UserPercentile2Se = 0;

private:
    // The run; returns the message to stop with, or "" when the set was
    // shown or the run stopped with its own message.
    QString Run();
};

} // namespace vq
