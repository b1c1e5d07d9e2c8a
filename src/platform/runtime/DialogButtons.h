#pragma once
// The OK and Cancel buttons of an options dialog: OK is the default button
// and answers Return and Enter, Cancel answers Escape.
#include <functional>

class QPushButton;

namespace vq {

class VbForm;

void WireOkCancel(VbForm* form, QPushButton* ok, QPushButton* cancel, const std::function<void()>& onOk,
                  const std::function<void()>& onCancel);

// Cancel's usual command: unloads the dialog; a failed unload shows "Error".
void UnloadDialog(VbForm* form);

} // namespace vq
