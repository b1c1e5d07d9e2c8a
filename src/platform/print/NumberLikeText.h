#pragma once
// Texts that read as figures though they are no numbers of the program's
// ("29,379,388.17" with thousands separators, "12 345.678" with blanks
// between the groups of digits, "−17460.428" with the Unicode minus,
// "<0.5", "15.9%", "12.345678 mg", "(1234.5678)"): on paper such a text
// stays whole on one line as a number does, shrunk to its room, or cut
// with a mark where even small print does not hold it; never broken inside
// itself ("29,379,38" over "8.17", or "12" over "345.678", would read as
// two figures).
#include <QStringView>
#include <vector>

namespace vq {

// True for a text the analyses read as a number (ReadCellNumber: blanks
// around it, "1e309" beyond double), and for a text that holds a figure
// and nothing but what figures are written with:
// - a leading comparison ("<", ">", "≤", "≥", "="), then a sign (+, -, the
//   Unicode minus), each may be followed by a blank;
// - digits with decimal and group separators (".", ",", "'") and with
//   blanks between groups of digits (a plain space, the no-break, narrow
//   no-break and thin spaces) where they group it in thousands: one to
//   three digits, then groups of three ("1 234 567,89"); "4.4 4.6 4.5" is a
//   list of figures, not one;
// - an exponent ("e"/"E", its sign, its digits), or a power of ten
//   written out ("x 10^3", "× 10⁻³");
// - a unit after it, directly or after a blank: "%" or "‰", or one word
//   without blanks that begins with a letter, "°" or "×" ("mg", "mmol/L");
// - the whole in parentheses.
bool LooksLikeNumber(QStringView text);

// A figure within a running text: [begin, end), and where its unit begins
// (numberEnd == end: it has none).
struct FigureSpan {
    qsizetype begin = 0;
    qsizetype numberEnd = 0;
    qsizetype end = 0;
};

// The figures within a running text, in order: "7.5 × 10^9/L" in "WBC 7.5 ×
// 10^9/L", "1 234,5 mg" in "Café 1 234,5 mg". A figure begins at the start
// of the text or after anything but a letter, a digit or a decimal mark
// (the "1" of "HbA1c" belongs to a word); it holds its leading comparison
// and sign, its digits with the decimal and group marks and the blanks
// between groups of thousands ("5.1 5.3" is two figures), a power of ten ("× 10^9", "E+05"), a second figure joined
// on ("0.25-0.75", "12.3±0.5", "15-3"), and the unit right after it,
// directly or after a blank ("mg", "/L", "%").
std::vector<FigureSpan> FigureSpans(QStringView text);

// Whether `c` joins two figures into one ("0.25-0.75", "12.3±0.5",
// "2024-01-05", "12:30", "1/2").
bool IsFigureJoin(QChar c);

} // namespace vq
