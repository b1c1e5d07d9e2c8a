#pragma once
// The one-sample options dialog frmGenStatS and its run: the column, the
// optional percentiles (10 to 90, and two of the user's with bootstrap
// standard errors), the outlier limit and the number of histogram classes.
// OK reads and sorts the column, writes the results into frmGenSDisplay,
// draws the dot plot, both histograms and the cumulative plot, shows the
// set and hides the dialog, which keeps its entries.
#include "genstat/calc/OneSampleOptions.h"
#include "platform/runtime/Forms.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

class OneSampleDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmGenStatS";

    OneSampleDialog();

    // Load: top edge 300 twips, the caption.
    void Form_Load() override;
    // OK: the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The choices, read from the controls.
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
