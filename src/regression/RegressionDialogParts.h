#pragma once
// Parts the regression options dialogs share: fonts of their captions, the
// switch between single and duplicate data, and the check of a column box.
#include "platform/runtime/DialogButtons.h"
#include "windows/ControlFont.h"

#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vq {

class VbForm;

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
    QRadioButton *option1, *option2;
    QLineEdit *text9, *text10, *text11, *text12, *text13;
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

// The refusal of the column boxes, in their order: the ID box Text9 when it
// is checked and not empty, Text10, Text11, and for duplicate data (Option2)
// Text12 and Text13. "" when they pass; "Selected column no. not allowed!"
// for a number (rounded half to even to a 16-bit integer) below 1; for a
// text that is not such a number "Incompatible option value(s)" with the
// line naming the box by the label beside it.
QString ColumnsRefusal(const VbForm* form, bool checkId);

// An option box that OK reads as a single-precision number: "" when its
// number is `accepted`; otherwise "Incompatible option value(s)" with the
// line naming the box by the label beside it (`label`): its text is not a
// number, or, for a number refused, what `wrong` says ("is not above 0.").
QString NumberBoxRefusal(const VbForm* form, const char* box, const char* label,
                         const std::function<bool(float)>& accepted, const std::string& wrong);

// The OK command of a regression dialog: the busy pointer; the checks
// (`refusal` gives the first refusal's message, or "" when every value
// passes, and throws VbError for a box that is not a number), a refusal
// shown; else the run into a fresh results window `resultsWindow`, shown
// with the plot windows it filled, and the dialog hidden. A run-time error
// shows "Incompatible option value(s)". The default pointer on every way out.
void RunRegressionDialogOk(VbForm* dialog, const std::function<QString()>& refusal, const char* resultsWindow);

// The message of a refused column box.
extern const char* const kColumnRefused; // "Selected column no. not allowed!"
// The message of a refused option value and of any run-time error of OK.
extern const char* const kIncompatibleOptions; // "Incompatible option value(s)"

} // namespace vq
