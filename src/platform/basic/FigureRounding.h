#pragma once
// The unit a results figure is in, by the values it is computed from: the
// size of those values, and the rounding their computation may leave in
// the figure. By the rounding a figure that is 0 in exact arithmetic (an
// exact fit's residual, the difference of two equal values, a mean of
// values that sum to 0) is told from one that is not: a figure no larger
// than it is written as 0 (WriteResultNumber), so that it shows as 0 in
// every unit and every view. Both are in the figure's own unit, never
// another column's: a figure in y's unit against y, a weighted SD against
// the weighted values, a t against the rounding of its difference over its
// SE. By the size a figure of data far below 1 shows its leading digits
// (FigureShowsScientific).
namespace vq {

struct FigureUnit {
    // The size of the values in the figure's unit (the largest of them);
    // 0 for a figure without a unit (a t, an r, a P, an F).
    double size = 0;
    // A figure no larger is 0 in exact arithmetic; 0: every figure that is
    // not 0 shows its digits.
    double rounding = 0;
};

// The rounding a figure computed in single precision, or from values held
// in it, from inputs of `inputs` in size (the largest of them) may carry:
// two steps of single precision at that size. The difference of two means
// of single-precision values that are equal in exact arithmetic differs
// from 0 by one step at most.
double SingleRounding(double inputs);

// The rounding of a figure computed in double precision from `count`
// inputs of `inputs` in size: a step of double precision per input, at
// least 16 of them.
double DoubleRounding(double inputs, int count = 1);

// The largest |value| of values 1..n of a 1-based array (0 for none).
double LargestSize(const double* values, int n);

// Figures in the unit of values of `size`: computed in single precision
// (or from values held in it), or in double precision from `count` of them.
FigureUnit SingleUnit(double size);
FigureUnit DoubleUnit(double size, int count);

// Figures taken from data of `size` as they are (a value, a minimum, a
// percentile): no rounding, for a value of the data is never rounding.
FigureUnit DataUnit(double size);

// A figure without a unit whose rounding is `rounding`.
FigureUnit Unitless(double rounding = 0);

// A figure of `unit` divided by `divisor` (not 0) that has no unit: a t,
// a difference over its SE, whose rounding is the difference's over it.
FigureUnit Over(const FigureUnit& unit, double divisor);

// A figure of `unit` times `factor` (a percentage: a difference over a
// value of the data, times 100, has the rounding of the difference over
// that value, times 100).
FigureUnit Scaled(const FigureUnit& unit, double factor);

// A figure in the square of `unit`, a square or mean square of figures of
// it (a variance, a mean square of residuals): its rounding the square of
// theirs, times `count` for a sum of `count` squares.
FigureUnit Squared(const FigureUnit& unit, int count = 1);

// A figure in the unit of y over that of x (a slope): its size, and no
// rounding (a slope is not 0 in the data a comparison takes).
FigureUnit PerUnit(const FigureUnit& y, const FigureUnit& x);

// The rounding of a polynomial's coefficient of x^power fitted to y values
// whose rounding is `yRounding`, over x values up to `xSize` in size: a
// coefficient whose whole part in y, over the x values, is no more than
// y's rounding.
double CoefficientRounding(double yRounding, double xSize, int power);

// `value`, or 0 where it is no larger than `rounding` in size (and for
// -0): the figure as it is shown and kept.
double ExactOrZero(double value, double rounding);

} // namespace vq
