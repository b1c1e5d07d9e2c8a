#pragma once
// What is wrong with an option box of a dialog, as the line that names the
// box by its caption (the label beside it) under the dialog's message.
#include <functional>
#include <string>

namespace vq {

// A column box: "" when its text is a whole number from 1 to `highest` (a
// 16-bit integer, rounded as CInt rounds); otherwise the line that names it:
// not a number (an empty box included), or outside 1 to `highest` (a number
// beyond the 16-bit range included).
std::string ColumnBoxCause(const std::string& caption, const std::string& text, int highest);

// True when the box's text is a number but not a 16-bit whole number:
// dialogs that take such a text as unreadable (the old run-time overflow)
// and a number below 1 or above the bound as out of range tell the two apart
// by it, while the line names the bound for both.
bool BeyondSixteenBits(const std::string& text);

// A box that must hold a number (single precision) that `accepted` takes:
// "" when it does; otherwise the line that names it: not a number, beyond
// the single-precision range, or what `wrong` says ("is not above 0.").
std::string NumberBoxCause(const std::string& caption, const std::string& text,
                           const std::function<bool(float)>& accepted, const std::string& wrong);

// A box that must hold a number above 0 (single precision): "" when it
// does; otherwise the line that names it (not a number, or not above 0).
std::string PositiveBoxCause(const std::string& caption, const std::string& text);

} // namespace vq
