#pragma once
// A column-number box of the method-evaluation dialogs: its text as a
// 16-bit whole number (rounded, halves to even) tested against 1 to 500.
#include <string>

namespace vq {

// True when the number lies outside 1 to 500. A text that is empty, no
// number or beyond the 16-bit range throws VbError (13 or 6), which the
// dialogs report as "Incompatible option value(s)".
bool ColumnBoxOutside(const std::string& text);

} // namespace vq
