#pragma once
// What a worksheet cell's text is as a number: the one rule that the
// analyses' column readers, the worksheet's display and the Excel export
// ask. Blanks around the number are no part of it (Trim); a number is
// plain decimal notation with an optional sign, point and exponent ("5",
// "-.25", "5.", "+5", "2.5e-3", "6.02E23").
#include <string>

namespace vq {

enum class CellNumberKind {
    kNumber,       // a number a double holds
    kNotANumber,   // no number (the empty text included)
    kBeyondDouble, // a number beyond the range of a double ("1e309")
    kVanishes,     // a number not 0 that becomes 0 even in double ("1e-400")
};

struct CellNumber {
    CellNumberKind kind = CellNumberKind::kNotANumber;
    double value = 0; // kNumber: the number
    bool IsNumber() const { return kind == CellNumberKind::kNumber; }
};

// The cell's text as a number.
CellNumber ReadCellNumber(const std::string& text);

// Whether a text that reads as a number is written as that number (its
// double) where it goes to another program: every number with a point or
// an exponent ("70.72000000000001", "00.5"), and a whole number but one
// that is an identifier: with leading zeros ("05", "000500") or of more
// than the 15 digits a spreadsheet keeps (a 20-digit barcode).
bool NumberKeepsTypedText(const std::string& text);

// The decimals a number's text shows: the digits after its point ("0.50":
// 2, "5." and "12": 0); -1 (none fixed) for a text with an exponent.
int TypedDecimals(const std::string& text);

} // namespace vq
