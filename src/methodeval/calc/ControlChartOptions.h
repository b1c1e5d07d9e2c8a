#pragma once
// The options of the control chart as its dialog frmControlChartOpt holds
// them (texts as typed): the columns of the values, of the assigned mean and
// SD (their first value each) and, optionally, of the dates.
#include <string>

namespace vq {

struct ControlChartOptions {
    std::string valuesColumn; // Text2
    std::string meanColumn;   // Text4
    std::string sdColumn;     // Text3
    std::string datesColumn;  // Text1, may be empty
};

// The captions of the boxes Text2, Text4 and Text3 in the dialog.
extern const char* const kControlValuesCaption;
extern const char* const kControlMeanCaption;
extern const char* const kControlSdCaption;

// The OK check: Text2, Text4, then Text3 as column numbers 1 to 500; the
// dates box is not examined. Returns "Selected column no. < 1 or > 500!",
// "Incompatible option value(s)" for a box that is empty, no number or
// beyond the 16-bit range, each with the line naming the box
// (ColumnBoxRefusal), or "" when the boxes are accepted.
std::string ControlChartOptionsRefusal(const ControlChartOptions& options);

} // namespace vq
