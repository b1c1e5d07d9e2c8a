#include "platform/basic/FigureForms.h"

#include "platform/basic/Convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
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

namespace {

// The fewest decimals, from `decimals` on (up to 15), at which `value`
// shows apart from `tested` (a whole number, which every count of decimals
// shows exactly) in fixed form: -0.0000012 shows as 0.0000 at four.
int DecimalsShowingApart(double value, double tested, int decimals)
{
    int d = std::max(decimals, 0);
    while (d < kMostDecimals && std::fabs(value - tested) < 0.5 * std::pow(10.0, -d))
        ++d;
    return d;
}

// A limit's form: a limit in scientific form shows its digits apart
// already.
FigureForm LimitForm(double limit, int decimals, double unitSize, double tested, bool excludes)
{
    if (excludes && std::isfinite(limit) && limit != tested && !FigureShowsScientific(limit, decimals, unitSize))
        return FigureFormOf(limit, DecimalsShowingApart(limit, tested, decimals), unitSize);
    return FigureFormOf(limit, decimals, unitSize);
}

// The number a figure's text shows.
double Shown(double value, const FigureForm& form)
{
    double shown = value;
    return TryParseDouble(FigureText(value, form.decimals, form.scientific), shown) ? shown : value;
}

// The decimals of the last digit a form shows of the value: a scientific
// form's mantissa decimals less its exponent.
int LastDigitDecimals(double value, const FigureForm& form)
{
    if (!form.scientific || value == 0)
        return form.decimals;
    const std::string text = FigureText(value, form.decimals, true);
    const size_t e = text.find('E');
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    return form.decimals - exponent;
}

} // namespace

IntervalForms IntervalFormsOf(double estimate, double lower, double upper, int decimals, double unitSize,
                              double tested, bool excludes)
{
    decimals = std::clamp(decimals, 0, kMostDecimals);
    IntervalForms f;
    f.lower = LimitForm(lower, decimals, unitSize, tested, excludes);
    f.upper = LimitForm(upper, decimals, unitSize, tested, excludes);
    if (!std::isfinite(estimate)) {
        f.estimate = FigureFormOf(estimate, decimals, unitSize);
        return f;
    }
    int at = decimals;
    for (const FigureForm& limit : {f.lower, f.upper}) {
        if (!limit.scientific)
            at = std::max(at, limit.decimals);
    }
    f.estimate = FigureFormOf(estimate, at, unitSize);
    if (!std::isfinite(lower) || !std::isfinite(upper) || lower > estimate || estimate > upper)
        return f;
    const double shown = Shown(estimate, f.estimate);
    if (Shown(lower, f.lower) <= shown && shown <= Shown(upper, f.upper))
        return f;
    const int finest = std::clamp(std::max({LastDigitDecimals(estimate, f.estimate), LastDigitDecimals(lower, f.lower),
                                            LastDigitDecimals(upper, f.upper)}),
                                  0, kMostDecimals);
    f.estimate = f.lower = f.upper = FigureForm{false, finest};
    return f;
}

} // namespace vq
