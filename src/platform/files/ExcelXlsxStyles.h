#pragma once
// The decimals an XML workbook's cell formats show, so that a number comes
// in showing what it showed there ("0.50" stays "0.50", "2.0678E-10" stays
// "2.0678E-10").
#include "platform/files/ExcelXlsxPackage.h"

#include <QString>
#include <vector>

namespace vq::excel {

// How a cell format shows a number: with `decimals` decimals (-1: as the
// spreadsheet program chooses), in scientific form or fixed.
struct ShownDecimals {
    int decimals = -1;
    bool scientific = false;
    // The format shows a date or a time of day (NumberFormatShowsDate).
    bool date = false;
};

// The decimals each cell format (a cell's style index `s`, into the
// styles part's <cellXfs>) shows of a number: those of a plain fixed
// format ("0", "0.00", built in as 1 and 2) or a plain scientific one
// ("0.00E+00", built in as 11), its own or one of the workbook's; -1 for
// any other (general, a percentage, a date, thousands, an exponent of one
// digit) and for those beyond `mostDecimals`. Empty where the workbook has
// no styles part or it cannot be read: every number then shows as general.
std::vector<ShownDecimals> ReadCellFormatDecimals(Package& package, const QString& workbookPart, int mostDecimals);

// The decimals a number format code shows when it is a plain fixed or
// scientific one: "0" 0, "0.000" 3, "0.0000E+00" 4 in scientific form;
// -1 for any other.
ShownDecimals FormatCodeDecimals(const QString& code);

} // namespace vq::excel
