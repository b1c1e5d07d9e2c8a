#pragma once
// What is wrong with a column box of a dialog, as the line that names the
// box by its caption (the label beside it) under the dialog's message.
#include <string>

namespace vq {

// A column box: "" when its text is a whole number from 1 to `highest` (a
// 16-bit integer, rounded as CInt rounds); otherwise the line that names it:
// not a number (an empty box included), or outside 1 to `highest` (a number
// beyond the 16-bit range included).
std::string ColumnBoxCause(const std::string& caption, const std::string& text, int highest);

} // namespace vq
