#include "app/calc/ColumnTransform.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"

#include <cmath>

namespace vq {

std::string TransformRefusalMessage(TransformKind kind)
{
    switch (kind) {
    case TransformKind::Log: return "Non-positive value(s): No log-transformation";
    case TransformKind::LogPlusConstant: return "Non-positive value(s): No log(x+c)-transformation";
    case TransformKind::SquareRoot: return "Non-positive value(s): No transformation";
    case TransformKind::Power: return "Non-positive value(s): No power-transformation";
    case TransformKind::Exponential:
        return "The transformation constant cannot be zero: No exponential transformation";
    case TransformKind::Multiply:
    case TransformKind::Linear: break;
    }
    return std::string();
}

std::string TransformFailureMessage(TransformKind kind)
{
    switch (kind) {
    case TransformKind::Log: return "Error concerning log-transformation";
    case TransformKind::LogPlusConstant: return "Error concerning log(x+c)-transformation";
    case TransformKind::SquareRoot: return "Error concerning square root-transformation";
    case TransformKind::Power: return "Error concerning power-transformation";
    case TransformKind::Exponential: return "Error concerning exponential transformation";
    case TransformKind::Multiply: return "Error concerning multiplication-transformation";
    case TransformKind::Linear: return "Error concerning linear transformation";
    }
    return std::string();
}

namespace {

// The first i with x(i) + shift zero or below; 0 when there is none.
int FirstNonPositive(const std::vector<double>& x, int n, double shift)
{
    for (int i = 1; i <= n; ++i) {
        if (x[i] + shift <= 0)
            return i;
    }
    return 0;
}

// The line naming the value at or below zero by its column and by the
// worksheet row as its row headers show it (value i stands in grid row
// i + 1, whose header shows i): "Select Data Column: column 3, row 2 holds
// -5, not above 0."
std::string NonPositiveLine(const NamedColumn& column, const std::vector<double>& x, int i, double shift, bool shifted)
{
    const ColumnValue cell{column, i, x[i]};
    if (!shifted)
        return NotAboveZeroLine(cell);
    return CellValueLine(cell, "with the constant added it is " + ValueText(x[i] + shift) + ", not above 0");
}

double Result(TransformKind kind, double x, double c, double b)
{
    switch (kind) {
    case TransformKind::Log: return std::log(x);
    case TransformKind::LogPlusConstant: return std::log(x + c);
    case TransformKind::SquareRoot: return std::sqrt(x);
    case TransformKind::Power: return c == 0 ? std::log(x) : (std::pow(x, c) - 1) / c;
    case TransformKind::Exponential: return (std::exp(c * x) - 1) / c;
    case TransformKind::Multiply: return c * x;
    case TransformKind::Linear: return c + b * x;
    }
    return 0;
}

TransformResult Refused(TransformKind kind, const std::string& cause = std::string())
{
    TransformResult r;
    r.outcome = TransformOutcome::Refused;
    r.message = WithCause(TransformRefusalMessage(kind), cause);
    return r;
}

TransformResult Failed(TransformKind kind, const std::string& cause = std::string())
{
    TransformResult r;
    r.outcome = TransformOutcome::Failed;
    r.message = WithCause(TransformFailureMessage(kind), cause);
    return r;
}

} // namespace

TransformResult TransformValues(TransformKind kind, const NamedColumn& column, const std::vector<double>& x, int n,
                                std::optional<double> constant, double constantB)
{
    if (n < 0 || static_cast<int>(x.size()) <= n)
        return Failed(kind);
    try {
        // 1. The constants.
        const double c = constant.value_or(0);
        const double b = constantB;

        // 2. The check before computing.
        switch (kind) {
        case TransformKind::Log:
        case TransformKind::SquareRoot:
        case TransformKind::Power:
            if (const int i = FirstNonPositive(x, n, 0.0))
                return Refused(kind, NonPositiveLine(column, x, i, 0.0, false));
            break;
        case TransformKind::LogPlusConstant:
            if (const int i = FirstNonPositive(x, n, c))
                return Refused(kind, NonPositiveLine(column, x, i, c, constant.has_value()));
            break;
        case TransformKind::Exponential:
            if (c == 0)
                return Refused(kind);
            break;
        case TransformKind::Multiply:
        case TransformKind::Linear: break;
        }

        // 3. Every result, before anything is written; one that is not a
        // finite number (an overflow) fails the whole transformation, naming
        // the column, the worksheet row as its row headers show it (value i
        // stands in grid row i + 1, whose header shows i) and its value.
        TransformResult r;
        r.y.assign(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            r.y[i] = Result(kind, x[i], c, b);
            if (!std::isfinite(r.y[i]))
                return Failed(kind, OverflowLine(ColumnValue{column, i, x[i]}, "its transformation"));
        }
        r.outcome = TransformOutcome::Done;
        return r;
    } catch (const VbError&) {
        return Failed(kind);
    }
}

} // namespace vq
