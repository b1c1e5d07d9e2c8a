#pragma once
// The boxes of the method-evaluation options dialogs that OK tests before
// anything runs: a column number (a 16-bit whole number, rounded, halves to
// even, from 1 to 500) and an outlier limit (a number above 0). A refusal is
// the dialog's message with the line that names the box by its caption.
#include <string>

namespace vq {

// The dialogs' message for a box they cannot use.
extern const char* const kOptionValueRefusal; // "Incompatible option value(s)"

// "" when the column box is accepted. A whole number below 1 or above 500
// gives "Selected column no. < 1 or > 500!"; a text that is empty, not a number or beyond the
// 16-bit range gives kOptionValueRefusal; each with the line naming the box.
std::string ColumnBoxRefusal(const std::string& caption, const std::string& text);

// "" when the limit box holds a number above 0; otherwise
// kOptionValueRefusal with the line naming the box.
std::string LimitBoxRefusal(const std::string& caption, const std::string& text);

} // namespace vq
