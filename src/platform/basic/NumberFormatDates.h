#pragma once
// Whether a spreadsheet number format shows a date or a time of day: the
// one rule for both workbook formats (the .xlsx reading in the program, the
// .xls reading in its reader process), so that a column comes in named as
// dates from either by its cells' formats alone. Free of Qt: the reader
// process includes it too.
#include <string_view>

namespace vq {

// The built-in formats 14 to 22 and 45 to 47 (whatever code a workbook
// gives them), or a format code (UTF-8) with a day, month, year, hour,
// minute or second ("yyyy-mm-dd hh:mm:ss", "[h]:mm", "AM/PM") outside its
// quoted texts ('0.0 "mg/dL"'), its brackets ("[Red]", "[$-409]") and the
// characters it shows as they are ("\m\g\/\d\L", "_)", "*-"). An empty code
// is none: the id alone decides. A quote or a bracket left open shows no
// date.
bool NumberFormatShowsDate(int id, std::string_view code);

} // namespace vq
