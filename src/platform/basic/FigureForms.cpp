#include "platform/basic/FigureForms.h"

#include "platform/basic/Convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vq {

namespace {
constexpr int kMostDecimals = 15;
} // namespace

FigureForm FigureFormOf(double value, int decimals, double unitSize)
{
    decimals = std::clamp(decimals, 0, kMostDecimals);
    const FigureForm fixed{false, decimals};
    if (!std::isfinite(value) || value == 0 || !FigureShowsScientific(value, decimals, unitSize))
        return fixed;
    // The digits its decimals give, but no more than the fixed form shows at
    // the first decimals at which the figure takes it (FigureShowsScientific
    // asks the scientific form up to some decimals and never after them).
    int digits = decimals + 1;
    for (int d = decimals + 1; d <= kMostDecimals; ++d) {
        if (!FigureShowsScientific(value, d, unitSize)) {
            digits = std::min(digits, FixedFormDigits(value, d));
            break;
        }
    }
    const FigureForm scientific{true, std::max(digits - 1, 0)};
    // The scientific form only where its last digit lies below the fixed
    // form's (10^-decimals): "1.00E-01" of 0.09996 at 3 decimals shows it
    // to 0.001, as "0.100" does. A fixed form that is itself scientific
    // (from 1E+15 on) has no other.
    if (FixedTextIsScientific(value, decimals))
        return scientific;
    const std::string text = FigureText(value, scientific.decimals, true);
    const size_t e = text.find('E');
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    return exponent - scientific.decimals < -decimals ? scientific : fixed;
}

} // namespace vq
