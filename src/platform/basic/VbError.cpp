/*
 * Gives VbError a default message for each error number and turns figures that are not finite, or
 * out of range for single precision, into the matching error. The plain checks tell a figure that
 * is no number (invalid call) from an infinity (overflow). The overloads that take a step report
 * any such failure as an overflow of that step.
 */
#include "platform/basic/VbError.h"

#include "platform/basic/Convert.h"

#include <cmath>

namespace vq {

namespace {
std::string DefaultText(int number)
{
    switch (number) {
    case kErrInvalidCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrSubscript: return "Subscript out of range";
    case kErrDivisionByZero: return "Division by zero";
    case kErrTypeMismatch: return "Type mismatch";
    default: return "Application-defined or object-defined error";
    }
}
} // namespace

// An empty `what` takes DefaultText; a number it does not list gets the application-defined text.
VbError::VbError(int number, const std::string& what)
    : std::runtime_error(what.empty() ? DefaultText(number) : what), number_(number)
{
}

VbError VbError::Overflow(const std::string& step, bool single)
{
    VbError e(kErrOverflow);
    e.step_ = step;
    e.single_ = single;
    return e;
}

VbError VbError::Underflow(const std::string& step)
{
    // An underflow is built as a single-precision overflow of the step with underflow_ set, so
    // number() still gives kErrOverflow (6).
    VbError e = Overflow(step, true);
    e.underflow_ = true;
    return e;
}

double CheckedDivide(double a, double b)
{
    // The zero test comes before the division, so 1 / 0 gives division by zero and not the
    // overflow an infinite quotient would raise; -0.0 counts as zero too.
    if (b == 0.0)
        throw VbError(kErrDivisionByZero);
    return CheckFinite(a / b);
}

double CheckFinite(double x)
{
    if (std::isnan(x))
        throw VbError(kErrInvalidCall);
    if (std::isinf(x))
        throw VbError(kErrOverflow);
    return x;
}

float CheckFiniteSingle(double x)
{
    // The finite check comes first, so NaN and infinity keep their own error numbers before the
    // range of single precision is tested.
    CheckFinite(x);
    if (BeyondSingle(x))
        throw VbError(kErrOverflow);
    return static_cast<float>(x);
}

double CheckFinite(double x, const char* step)
{
    if (!std::isfinite(x))
        throw VbError::Overflow(step);
    return x;
}

float CheckFiniteSingle(double x, const char* step)
{
    if (BeyondSingle(x))
        throw VbError::Overflow(step, true);
    return static_cast<float>(x);
}

} // namespace vq
