#pragma once
// The one rounding rule of the figures the program shows: the worksheet's
// number cells, the results windows, their print, their Excel export (as a
// spreadsheet shows it) and a results file opened again all show a number
// at its decimals by this rule, so that each shows the same text.
#include <string>

namespace vq {

// The significant digits a figure shows at most, those of the old runtime's
// conversion (DoubleText) and of the spreadsheet programs: the decimals
// beyond them show as zeros.
constexpr int kShownDigits = 15;

// x (finite) with `decimals` decimals (0 to 400), in fixed form ("4.35") or in
// scientific form ("%.*E": "2.0678E-10"). The digits are those of x's
// decimal value: x taken to kShownDigits significant digits, nearest first
// (every whole digit kept in fixed form: "9007199254740992"), then rounded
// half away from zero at the decimals: a median of 4.34 and 4.35 held as
// 4.34499999999999975 shows "4.35" at 2 decimals, 1.0499999999999998 (0.35 * 3
// in binary) "1.1" at 1, 2.4999999999999996 "3" at 0. A negative number
// that shows as 0 shows without its sign ("0.00").
std::string RoundedDecimalText(double x, int decimals, bool scientific);

// The value a single-precision number stands for: the double of its
// shortest decimal text (5.35f, held as 5.34999990463..., is 5.35), the
// number an export writes and a spreadsheet then shows.
double SingleDecimalValue(float f);

} // namespace vq
