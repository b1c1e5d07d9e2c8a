#pragma once
// The figure a spreadsheet shows for a number in a cell of a number format
// with fixed decimals ("0.0", "0.00E+00"): the worksheet's number cells show
// their numbers as the workbook they came from showed them.
#include <string>

namespace vq {

// x with `decimals` decimals, rounded as a spreadsheet rounds it
// (RoundedDecimalText: its 15 significant digits, then half away from zero:
// 5.25 at 1 decimal "5.3", 2.5 at 0 "3", 5.05 at 1 "5.1", 1.0499999999999998
// at 1 "1.1"), and a whole number with every digit, however large
// ("9007199254740992", not "9E+15"). In scientific form ("%.*E": "2.0678E-10") where `scientific`
// asks it, and, as FixedText shows them, for numbers not 0 too small for
// any fixed form to show a digit of (below 2^-53). "-0.00" shows as "0.00";
// 0 is always fixed. A number that is not finite shows as FixedText shows
// it.
std::string SpreadsheetFigureText(double x, int decimals, bool scientific);
// Whether SpreadsheetFigureText shows x in scientific form.
bool SpreadsheetFigureIsScientific(double x, int decimals, bool scientific);

} // namespace vq
