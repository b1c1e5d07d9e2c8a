#pragma once
// The decimals an XML workbook's cell formats show, so that a number comes
// in showing what it showed there ("0.50" stays "0.50").
#include "platform/files/ExcelXlsxPackage.h"

#include <QString>
#include <vector>

namespace vq::excel {

// The decimals each cell format (a cell's style index `s`, into the
// styles part's <cellXfs>) shows of a number: those of a plain fixed
// format ("0", "0.00", built in as 1 and 2, or one of the workbook's own),
// -1 for any other (general, a percentage, a date, E form, thousands) and
// for those beyond `mostDecimals`. Empty where the workbook has no styles
// part or it cannot be read: every number then shows as general.
std::vector<int> ReadCellFormatDecimals(Package& package, const QString& workbookPart, int mostDecimals);

// The decimals a number format code shows when it is a plain fixed one:
// "0" 0, "0.000" 3; -1 for any other.
int FixedFormatDecimals(const QString& code);

} // namespace vq::excel
