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

// The dialog's own box that a refusal names: the box its declared check
// refuses with that very message, else the box whose cause line (caption,
// then its text in quotes) opens the refusal's second line, as a run's
// stop names a box its data refuse, else the column box by whose caption
// and column a stop names the data read through it ("x: column 9 holds no
// values."). "" when the refusal names none of them (a column by its number
// alone, a box of a linked window).
QString RefusedBox(const VbForm* form, const QString& refusal);
// After a refusal has been shown: the focus on the box it names, in view,
// its text selected, so that what is typed next replaces it; a box of a
// window the dialog links to (BoxDeclaration::linked, named behind the
// link's prefix) in that window, shown, raised and made active. A refusal
// that names no box of the dialog or of its linked windows leaves the
// focus where it is.
void FocusRefusedBox(VbForm* form, const QString& refusal);

// The numbers of the dialog's own boxes as its run uses them: what the
// check of its declared boxes read. A box the check refuses is a fault of
// the program (ProgramFault): OK refuses it before any run, and a sub-dialog
// refuses it at its own OK.
BoxValues CheckedBoxes(const VbForm* form);

// OK of a dialog of more options whose boxes another dialog's run reads:
// its declared boxes checked, a refusal shown with the dialog kept as it
// is (the focus on the box refused); otherwise `accepted` (which hides it).
void RunOptionsDialogOk(VbForm* form, const std::function<void()>& accepted);

// OK of a dialog: the hourglass; the declared boxes checked, a refusal
// shown with the dialog kept as it is; otherwise `run`. Then the default
// pointer and the message `run` returned (none when empty); a run that
// throws ends with "Error". A stop that names a box of the dialog puts the
// focus on it (FocusRefusedBox).
void RunDialogOk(VbForm* form, const std::function<QString()>& run);

} // namespace vq
