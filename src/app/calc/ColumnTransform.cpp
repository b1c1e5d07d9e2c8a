#include "app/calc/ColumnTransform.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"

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

// The number of values x(i) + shift that are zero or below.
int CountNonPositive(const std::vector<double>& x, int n, double shift)
{
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        if (x[i] + shift <= 0)
            ++count;
    }
    return count;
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

TransformResult Refused(TransformKind kind)
{
    TransformResult r;
    r.outcome = TransformOutcome::Refused;
    r.message = TransformRefusalMessage(kind);
    return r;
}

TransformResult Failed(TransformKind kind)
{
    TransformResult r;
    r.outcome = TransformOutcome::Failed;
    r.message = TransformFailureMessage(kind);
    return r;
}

} // namespace

TransformResult TransformValues(TransformKind kind, const std::vector<double>& x, int n,
                                const std::string& constant, const std::string& constantB)
{
    if (n < 0 || static_cast<int>(x.size()) <= n)
        return Failed(kind);
    try {
        // 1. The constants: a text that is not a number fails.
        double c = 0, b = 0;
        switch (kind) {
        case TransformKind::Log:
        case TransformKind::SquareRoot: break;
        case TransformKind::LogPlusConstant: c = constant.empty() ? 0.0 : CDbl(constant); break;
        case TransformKind::Power:
        case TransformKind::Exponential:
        case TransformKind::Multiply: c = CDbl(constant); break;
        case TransformKind::Linear:
            c = CDbl(constant);
            b = CDbl(constantB);
            break;
        }

        // 2. The check before computing.
        switch (kind) {
        case TransformKind::Log:
        case TransformKind::SquareRoot:
        case TransformKind::Power:
            if (CountNonPositive(x, n, 0.0) > 0)
                return Refused(kind);
            break;
        case TransformKind::LogPlusConstant:
            if (CountNonPositive(x, n, c) > 0)
                return Refused(kind);
            break;
        case TransformKind::Exponential:
            if (c == 0)
                return Refused(kind);
            break;
        case TransformKind::Multiply:
        case TransformKind::Linear: break;
        }

        // 3. Every result, before anything is written; one that is not a
        // finite number (an overflow) fails the whole transformation.
        TransformResult r;
        r.y.assign(static_cast<size_t>(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i)
            r.y[i] = CheckFinite(Result(kind, x[i], c, b));
        r.outcome = TransformOutcome::Done;
        return r;
    } catch (const VbError&) {
        return Failed(kind);
    }
}

} // namespace vq
