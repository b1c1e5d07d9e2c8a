#pragma once
// Value conversions with the semantics of the old language, in one place.
// Every parser here uses the C locale ("." decimal point) whatever the
// user's locale is. Failures throw VbError with the old error number.
#include <cstdint>
#include <string>

namespace vq {

// Text to a 16-bit whole number: blanks around are ignored, the number is
// rounded to the nearest whole number, an exact half to the even neighbour.
// Empty or non-numeric text: type mismatch (13); outside -32768..32767:
// overflow (6).
int16_t CInt(const std::string& text);
int16_t CInt(double value);
// Text to a 32-bit whole number with the same rules (range of a Long).
int32_t CLng(const std::string& text);
int32_t CLng(double value);

// Text to single / double precision. Empty or non-numeric: 13; beyond the
// range of the type: 6.
float CSng(const std::string& text);
double CDbl(const std::string& text);
float CSng(double value);
// True when single precision cannot hold x: x is no finite number, or its
// size rounds beyond the largest single (about 3.4E+38). A number that
// rounds to the largest single ("3.4028235e38", which is it) is held.
bool BeyondSingle(double x);
// CInt and CSng of a text that answer false where those would fail (and
// leave `out` as it was).
bool TryCInt(const std::string& text, int16_t& out);
bool TryCSng(const std::string& text, float& out);

// True when the whole text (blanks around allowed) is a number.
bool IsNumeric(const std::string& text);
// Parses the whole text as a double; false when it is not a number.
bool TryParseDouble(const std::string& text, double& out);

// The old Val: the number at the start of the text (blanks skipped), 0 when
// there is none. Never fails.
double Val(const std::string& text);

// The shortest text that reads back as exactly the same double, in plain
// notation for 1e-5 <= |x| < 1e15 and as "1.5E+20" / "1E-300" beyond.
std::string ShortestText(double x);
// A single-precision value as the old runtime showed it: at most seven
// significant digits, trailing zeros dropped (2.1f shows "2.1").
std::string SingleText(float x);
// A double as the old runtime's default conversion showed it: at most 15
// significant digits, trailing zeros dropped; a number below the normal
// doubles (about 2.2E-308) by its shortest text where that has fewer
// ("1E-310", not "9.99999999999997E-311").
std::string DoubleText(double x);
// x to `digits` significant digits as DoubleText shows them, rounded up
// (toward +infinity) or down rather than to the nearest: a bound shown on
// its inner side ("16.66667" for 50/3 up, "83.33333" for 100 - 50/3 down).
std::string DirectedText(double x, int digits, bool up);
// Fixed number of decimals, by the one rounding rule of shown figures
// (RoundedDecimalText: 15 significant digits at most, then half away from
// zero, zeros for the decimals beyond them), as the old runtime and the
// spreadsheet programs do, so that a value shows as typed (9.454 at 15
// decimals "9.454000000000000", 0.1 + 0.2 "0.300000000000000", 41.035 -
// 37.439 "3.596000000000000", 4.345 at 2 "4.35"); a number of 1e15 or
// more in size, whose whole digits alone are more than a double carries, or
// one not 0 below 2^-53 (about 1.1E-16), in scientific form with as many
// decimals ("3.6056E+300", "2.1300E-29", "%.*E", its mantissa alike). Which
// form a number takes does not depend on the decimals: more decimals never
// show fewer of its digits.
std::string FixedText(double x, int decimals);
// Whether FixedText shows x in scientific form.
bool FixedTextIsScientific(double x, int decimals);
// The decimals of a fixed form below which a smaller figure shows in
// scientific form at more decimals too.
constexpr int kFigureFixedDecimals = 4;
// The significant digits a figure below kFigureSmallSize of a unit's data
// shows at least, where it is not below the data's largest value over
// 10^kFigureFixedDecimals (below that, a figure is as nothing beside its
// data: a residual 0.0024 of data up to 150 keeps "0.0024").
constexpr int kFigureFewestDigits = 3;
constexpr double kFigureSmallSize = 0.1;
// Whether a results figure shown with `decimals` takes the scientific form
// by itself: from 1e15 on, as FixedText; where it is not 0 but a fixed
// form of its decimals shows no digit of it; where a fixed form of
// kFigureFixedDecimals shows none and its decimals show no more digits than
// the scientific form of kFigureFixedDecimals ("8.5471E-15" at 4 decimals
// and at 15 alike, not "0.000000000000009"; "0.0000435749" at 10); and
// where it is below kFigureSmallSize, not below the largest value of its
// unit's data (`unitSize`; 0: a figure without a unit, a t, an r, a P)
// over 10^kFigureFixedDecimals, and the fixed form shows fewer than
// kFigureFewestDigits digits: the same in every unit ("0.0008" of data up
// to 1.5, which show "0.7884" in a unit a thousand times smaller, and
// "0.0010" of data of 0.0003 to 0.035 take it). The digits of the last two
// are the figure's own (FixedFormDigits): "0.0100" shows 2 of 0.00996. A
// figure that is 0 in exact arithmetic is written as 0 (ResultsGrid.h);
// here every figure that is not 0 shows digits. Reckoned from the number, not from its text. How
// many digits the scientific form shows is its column's to decide
// (ColumnFigureForms), so that more decimals never show fewer.
bool FigureShowsScientific(double x, int decimals, double unitSize = 0);
// The significant digits of x the fixed form shows at `decimals` (0 to 15;
// at most 15, as FixedText shows them); 0 for 0 and from 1e15 on. A digit
// the rounding carries in is none of x's: "0.0100" shows 2 of 0.00996.
int FixedFormDigits(double x, int decimals);
// Whether a number cell shows x in scientific form: as its attributes ask
// (`asked`: a figure's form, FigureShowsScientific or its column's), but 0
// as 0 in every form ("0.0000"); otherwise as FixedText shows it.
bool CellShowsScientific(double x, int decimals, bool asked);
// The figure with `decimals` in the form asked for (scientific or fixed,
// rounded as FixedText rounds; "-0.0000" shows as "0.0000"), 0
// always in fixed form; a number that is not finite as FixedText shows it.
std::string FigureText(double x, int decimals, bool scientific);

// printf's formatting of `format` in the C locale ("." decimal point),
// whatever locale the process runs in: the one way a number is written with
// a printf format for the program's own reading or for a message.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Trims blanks at both ends: spaces, tabs, line ends and the other Unicode
// space separators (in UTF-8: the no-break space U+00A0, the narrow one
// U+202F, the thin space U+2009 ...), which a number copied from a web page
// or a sheet of another locale brings with it. The one blank rule of
// worksheet cells and number boxes alike.
std::string Trim(const std::string& text);
// Whether Trim takes the character (a code point) for a blank: space, tab,
// CR, LF and the Unicode space separators beyond ASCII (U+00A0, U+1680,
// U+2000 to U+200A, U+202F, U+205F, U+3000).
bool TrimmedBlank(char32_t c);

} // namespace vq
