#pragma once
// Texts that read as figures though they are no numbers of the program's
// ("29,379,388.17" with thousands separators, "−17460.428" with the
// Unicode minus, "<0.5", "15.9%", "1.2e-3"): on paper such a text stays
// whole on one line as a number does, shrunk to its room, or cut with a
// mark where even small print does not hold it; never broken inside itself
// ("29,379,38" over "8.17" would read as two figures).
#include <QStringView>

namespace vq {

// True for a text the analyses read as a number (ReadCellNumber: blanks
// around it, "1e309" beyond double), and for a text of one piece (no blank inside) that holds a digit and
// nothing but what figures are written with: digits, signs (+, -, the
// Unicode minus), decimal and group separators (".", ",", "'", the thin and
// no-break spaces), an exponent ("e"/"E" with its sign), a leading
// comparison ("<", ">", "≤", "≥") and a trailing "%".
bool LooksLikeNumber(QStringView text);

} // namespace vq
