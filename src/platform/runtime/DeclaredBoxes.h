#pragma once
// The check of a dialog's declared boxes at OK (platform/runtime/BoxRules.h)
// on the dialog's controls, the numbers it gives the run, and OK's frame
// around a run.
#include "platform/runtime/BoxRules.h"

#include <QString>
#include <functional>

namespace vq {

class VbForm;

// The dialog's controls as the check sees them: a text box's text as typed,
// the shown caption of a label, frame, option button or check box; whether
// an option button or check box is set. A name the dialog does not have is
// a program fault.
class FormState : public DialogState {
public:
    explicit FormState(const VbForm* form) : form_(form) {}
    std::string Text(const std::string& control) const override;
    bool IsSet(const std::string& control) const override;

private:
    const VbForm* form_;
};

// The message of the first box refused, of the dialog's own boxes and then
// of the loaded windows it links to (their boxes checked on theirs); ""
// when every box the run reads passes.
QString DeclaredBoxesRefusal(const VbForm* form);

// The numbers of the dialog's own boxes as its run uses them: what the
// check of its declared boxes read. A box the check refuses is a fault of
// the program (ProgramFault): OK refuses it before any run, and a sub-dialog
// refuses it at its own OK.
BoxValues CheckedBoxes(const VbForm* form);

// OK of a dialog of more options whose boxes another dialog's run reads:
// its declared boxes checked, a refusal shown with the dialog kept as it
// is; otherwise `accepted` (which hides it).
void RunOptionsDialogOk(VbForm* form, const std::function<void()>& accepted);

// OK of a dialog: the hourglass; the declared boxes checked, a refusal
// shown with the dialog kept as it is; otherwise `run`. Then the default
// pointer and the message `run` returned (none when empty); a run that
// throws ends with "Error".
void RunDialogOk(VbForm* form, const std::function<QString()>& run);

} // namespace vq
