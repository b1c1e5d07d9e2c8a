#include "platform/basic/SpreadsheetFigure.h"

#include "platform/basic/Convert.h"
#include "platform/basic/DecimalRounding.h"

#include <algorithm>
#include <cmath>

namespace vq {

bool SpreadsheetFigureIsScientific(double x, int decimals, bool scientific)
{
    if (!std::isfinite(x) || x == 0)
        return false;
    // FixedText's scientific form below 1 is that of the numbers too small
    // for a fixed form; above 1, where a spreadsheet shows every digit,
    // this shows them too.
    return scientific || (std::fabs(x) < 1 && FixedTextIsScientific(x, std::max(decimals, 0)));
}

std::string SpreadsheetFigureText(double x, int decimals, bool scientific)
{
    decimals = std::max(decimals, 0);
    if (!std::isfinite(x))
        return FixedText(x, decimals);
    return RoundedDecimalText(x, decimals, SpreadsheetFigureIsScientific(x, decimals, scientific));
}

} // namespace vq
