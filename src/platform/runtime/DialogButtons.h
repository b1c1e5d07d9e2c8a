#pragma once
// The OK and Cancel buttons of an options dialog: OK is the default button
// and answers Return and Enter, Cancel answers Escape.
#include <QString>
#include <functional>

class QPushButton;

namespace vq {

class VbForm;

void WireOkCancel(VbForm* form, QPushButton* ok, QPushButton* cancel, const std::function<void()>& onOk,
                  const std::function<void()>& onCancel);

// OK's usual frame around a run: the hourglass while `run` lasts, then the
// default pointer and the message `run` returned (none when empty); a run
// that throws ends with "Error".
void RunWithHourglass(VbForm* form, const std::function<QString()>& run);

// Cancel's usual command: unloads the dialog; a failed unload shows "Error".
void UnloadDialog(VbForm* form);

} // namespace vq
