#pragma once
// Keys that leave a control which keeps Tab for itself (the worksheet moves
// its current cell on Tab, a note's text types a tab character): Ctrl+Tab
// and F6 move the focus on to the window's next control, Ctrl+Shift+Tab and
// Shift+F6 back to the one before it, round the window's Tab order.
class QWidget;

namespace vq {

// Makes those keys leave `control`.
void LeaveByPaneKeys(QWidget* control);

} // namespace vq
