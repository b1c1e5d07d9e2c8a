#pragma once
// Transformations of a worksheet column: natural logarithm, logarithm after
// adding a constant, square root, power (Box and Cox), exponential with a
// constant (Manly), multiplication by a constant, linear a + b x.
//
// Values are 1-based (index 0 unused) with the count beside them, in double
// precision: a transformation loses no digit of the cells it reads. The
// constants come as the dialog's check read them, in double precision.
//
// Every result is computed before anything is written; a transformation
// that is refused (a value outside its domain, a zero constant) or that
// fails (a result that is not a finite number, such as an overflow of exp
// or of a power) returns no values.
//
// Reference: Box, G. E. P. and Cox, D. R. (1964). An analysis of transformations. J. R. Statist. Soc. B 26, 211-252.
#include "stats/ColumnCause.h"

#include <optional>
#include <string>
#include <vector>

namespace vq {

enum class TransformKind {
    Log,             // ln x
    LogPlusConstant, // ln(x + c)
    SquareRoot,      // sqrt x
    Power,           // (x^lambda - 1) / lambda; ln x when lambda = 0
    Exponential,     // (exp(c x) - 1) / c
    Multiply,        // c x
    Linear,          // a + b x
};

enum class TransformOutcome {
    Done,    // y holds the n results
    Refused, // the check before computing refused the values or constant
    Failed,  // a result is not finite
};

struct TransformResult {
    TransformOutcome outcome = TransformOutcome::Failed;
    // The refusal or failure message to show; empty when done. A failure
    // has the line that names its cause under the message: the column and
    // row of the value refused or whose result is not a finite number.
    std::string message;
    // y(1..n) when done (index 0 unused); empty otherwise.
    std::vector<double> y;
};

// Transforms x(1..n), the values of `column` (its box's caption and number,
// which the cause lines name). `constant` is the kind's constant (c, lambda,
// or a of the linear transformation), `constantB` b of the linear
// transformation; kinds without constants ignore them. The logarithm plus
// constant takes none (an empty box) as 0.
TransformResult TransformValues(TransformKind kind, const NamedColumn& column, const std::vector<double>& x, int n,
                                std::optional<double> constant = std::nullopt, double constantB = 0);

// The messages of each kind.
std::string TransformRefusalMessage(TransformKind kind); // empty: the kind refuses nothing
std::string TransformFailureMessage(TransformKind kind);

} // namespace vq
