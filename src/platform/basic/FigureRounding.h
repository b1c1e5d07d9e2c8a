#pragma once
// The rounding a figure's computation may carry, by which a figure that is
// 0 in exact arithmetic (an exact fit's residual, the difference of two
// equal values) is told from one that is not: the figure is judged against
// the size of its own inputs, in their own unit, never against the data of
// another column. A figure no larger than its rounding is written as 0
// (WriteResultNumber), so that it shows as 0 in every unit and every view.
namespace vq {

// The rounding of a figure computed in single precision from inputs of
// `inputs` in size (the largest of them): two steps of single precision at
// that size. The difference of two means of single-precision values that
// are equal in exact arithmetic differs from 0 by one step at most.
double SingleRounding(double inputs);

// The rounding of a figure computed in double precision from `count`
// inputs of `inputs` in size: a step of double precision per input, at
// least 16 of them.
double DoubleRounding(double inputs, int count = 1);

// The largest |value| of values 1..n of a 1-based array (0 for none).
double LargestSize(const double* values, int n);

// The rounding of a polynomial's coefficient of x^power fitted to y values
// whose rounding is `yRounding`, over x values up to `xSize` in size: a
// coefficient whose whole part in y, over the x values, is no more than
// y's rounding.
double CoefficientRounding(double yRounding, double xSize, int power);

// `value`, or 0 where it is no larger than `rounding` in size (and for
// -0): the figure as it is shown and kept.
double ExactOrZero(double value, double rounding);

} // namespace vq
