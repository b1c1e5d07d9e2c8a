#pragma once
// Showing a window modally. With the real dialogs the call returns when the
// window is hidden or unloaded (its OK hides it, its Cancel unloads it);
// with the scripted dialogs of tests and vorqel-drive the window is shown
// and the call returns at once, so that a script sets its controls and
// clicks its buttons as a user would, and nothing blocks.
namespace vq {

class VbForm;

namespace Forms {
void ShowModal(VbForm* form);
} // namespace Forms

} // namespace vq
