#pragma once
// The control-chart options dialog frmControlChartOpt: the worksheet columns
// of the control values, of the assigned mean and SD (their first value)
// and of the optional dates. OK checks the three column boxes and runs the
// chart into a fresh results window frmControlChart, whose load reads the
// options from this dialog; the dialog then hides itself and stays loaded.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

// The options of the control chart, as the dialog's check read them: the
// columns of the values, of the assigned mean and SD (their first value
// each) and of the dates (0: none).
struct ControlChartOptions {
    int valuesColumn = 0;
    int meanColumn = 0;
    int sdColumn = 0;
    int datesColumn = 0;
};

// The captions of the column boxes, which name a column in a message.
inline constexpr const char* kControlValuesCaption = "x values from col no.:";
inline constexpr const char* kControlMeanCaption = "Assigned mean of control from col no (row 1):";
inline constexpr const char* kControlSdCaption = "Assigned SD of control from col no. (row 1):";

class ControlChartDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmControlChartOpt";
    // The boxes the run reads, by what they hold.
    static constexpr const char* kValuesColumnBox = "Text2";
    static constexpr const char* kValuesColumnLabel = "Label1";
    static constexpr const char* kMeanColumnBox = "Text4";
    static constexpr const char* kMeanColumnLabel = "Label3";
    static constexpr const char* kSdColumnBox = "Text3";
    static constexpr const char* kSdColumnLabel = "Label4";
    static constexpr const char* kDatesColumnBox = "Text1";
    static constexpr const char* kDatesColumnLabel = "Label6";

    // The boxes OK checks, in screen order: the columns of the values, the
    // mean and the SD, from 1 to 500 ("Selected column no. < 1 or > 500!",
    // "Incompatible option value(s)" for a text that is no 16-bit whole
    // number); then the optional dates column (below 1 it names none; a
    // text that is no number the analysis's message).
    static BoxDeclaration Boxes();

    ControlChartDialog();

    // Load: top edge and caption.
    void Form_Load() override;
    // OK: the checks, then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options, as the check of the boxes read them.
    ControlChartOptions Options() const;
};

} // namespace vq
