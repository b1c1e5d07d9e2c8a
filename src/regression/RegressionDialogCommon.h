#pragma once
// What the regression options dialogs share: fonts of their captions, the
// switch between single and duplicate data, and the boxes every regression
// dialog declares.
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/BoxRules.h"
#include "windows/ControlFont.h"

#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vq {

class VbForm;

// The controls every regression dialog has, by what they hold.
inline constexpr const char* kSingleDataOption = "Option1";
inline constexpr const char* kDuplicateDataOption = "Option2";
inline constexpr const char* kIdColumnBox = "Text9";
inline constexpr const char* kIdColumnLabel = "Label8";
// x and y, for duplicate data x1, x2, y1 and y2.
inline constexpr const char* kDataColumnBoxes[4] = {"Text10", "Text11", "Text12", "Text13"};
inline constexpr const char* kDataColumnLabels[4] = {"Label12", "Label13", "Label14", "Label15"};
// The least-squares and Deming dialogs' outlier limit and critical values.
inline constexpr const char* kOutlierLimitBox = "Text3";
inline constexpr const char* kOutlierLimitLabel = "Label3";
inline constexpr const char* kCriticalX1Box = "Text7";
inline constexpr const char* kCriticalX1Label = "Label10";
inline constexpr const char* kCriticalX2Box = "Text8";
inline constexpr const char* kCriticalX2Label = "Label11";
// Their display choices: the band in the plot, the band's coordinates, the
// table of residuals.
inline constexpr const char* kBandInPlotCheck = "Check1";
inline constexpr const char* kBandTableCheck = "CheckConfPoints";
inline constexpr const char* kResidualTableCheck = "CheckResiduals";

// The column labels read "x:" and "y:" (single data) or "x1:" and "x2:"
// (duplicate data); the y1 and y2 labels and boxes are shown for duplicate
// data only. Hiding a box leaves its text.
void ShowDataKind(VbForm* form, bool duplicate);

// The data controls of the least-squares and nonparametric dialogs, at their
// common place: Frame1 "Select:" with Option1 "Single (x, y)" (selected) and
// Option2 "Duplicate (x, y)", whose clicks (also when set by code) run
// onSingle and onDuplicate; Frame2 "Select data columns:" with the ID box
// Text9 ("1") and the column boxes Text10 to Text13 ("2" to "5") with their
// labels Label8 and Label12 to Label15.
struct DataColumnControls {
    QRadioButton* singleData;    // Option1
    QRadioButton* duplicateData; // Option2
    QLineEdit* idColumn;         // Text9
    QLineEdit* columns[4];       // Text10 to Text13: x, y (x1, x2), y1, y2

    // The controls in their Tab order: the options, the ID box, the columns.
    QList<QWidget*> TabOrder() const;
};
// Where the dialogs differ: the width of Frame1 and its option buttons, the
// left edge of Frame2 and the ID label's caption (twips).
struct DataColumnLayout {
    int frame1Width = 2055;
    int optionWidth = 1695;
    int frame2Left = 2640;
    const char* idCaption = "(Optional:) ID.:";
};
DataColumnControls AddDataColumnControls(VbForm* form, QWidget* area, const std::function<void()>& onSingle,
                                         const std::function<void()>& onDuplicate,
                                         const DataColumnLayout& layout = DataColumnLayout());

// The tab order of the controls, in the order given.
void ChainTabOrder(VbForm* form, const QList<QWidget*>& order);

// The boxes of the data columns, in screen order: the ID box (optional;
// `idFromOne`: a number below 1 is refused, otherwise it names no column),
// x, then y1 beside it for duplicate data, y (x2), then y2; each a column
// from 1 to 500, named by the label beside it. A text that is no 16-bit whole number gives "Incompatible option
// value(s)", a number outside the range "Selected column no. not allowed!".
std::vector<BoxRule> DataColumnBoxes(bool idFromOne);
// The optional critical values Xc1 (Text7) and Xc2 (Text8): numbers
// (single precision), read by the analysis, whose message "Error occurred"
// refuses one that is no number.
std::vector<BoxRule> CriticalValueBoxes();
// A box of an option value: a number refused with "Incompatible option
// value(s)" when it is no number and with `outside` outside its range.
BoxRule OptionValueBox(const char* box, const char* label, const char* outside = nullptr);

// The OK command of a regression dialog: its declared boxes checked (a
// refusal shown, the dialog kept as it is); else the run into a fresh
// results window `resultsWindow`, shown with the plot windows it filled, and
// the dialog hidden. A run-time error shows "Incompatible option value(s)".
void RunRegressionDialogOk(VbForm* dialog, const char* resultsWindow);

// The message of a refused column box.
extern const char* const kColumnRefused; // "Selected column no. not allowed!"
// The message of a refused option value and of any run-time error of OK.
extern const char* const kIncompatibleOptions; // "Incompatible option value(s)"

} // namespace vq
