#pragma once
// How the column boxes of a dialog were typed, for the lines that name a
// column while its run is under way: a box whose text reads otherwise than
// the column's number (a fraction rounded: "2.5" names column 2) has the
// column named with that text, "x: column 2 (typed "2.5") holds no values."
#include <functional>
#include <string>

namespace vq {

// The text a column was typed as, where that reads otherwise than its
// number; "" where it was typed as its number or is not known. `caption`
// (that of the box that named it, its closing colon aside; "" for none)
// tells two boxes that name one column apart.
using TypedColumnSource = std::function<std::string(int column, const std::string& caption)>;
// Returns the previous source.
TypedColumnSource SetTypedColumnSource(TypedColumnSource source);
// The source's text for the column ("" without a source).
std::string TypedColumnText(int column, const std::string& caption = std::string());

} // namespace vq
