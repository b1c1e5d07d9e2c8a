#pragma once
#include <vector>
// The unit a results figure is shown in, for its form. Which figures are 0
// each analysis decides (DecidedFigure.h).
namespace vq {

// The unit of a results figure, for its form: the size of the values in
// that unit (the largest of them); 0 for a figure without a unit (a t, an
// r, a P, an F). A small figure of a unit's data shows 3 digits at least
// in every unit (FigureShowsScientific).
struct FigureUnit {
    double size = 0;
};

// The largest |value| of values 1..n of a 1-based array (0 for none).
double LargestSize(const double* values, int n);

// Figures in the unit of values of `size`.
FigureUnit DataUnit(double size);
// A figure in the square of `unit` (a variance, a mean square).
FigureUnit Squared(const FigureUnit& unit);
// A figure in the unit of y over that of x (a slope). Of data of like size
// (their ratio 0.1 or more) it is a figure without a unit, as an r is: its
// figures lie about 1 in every unit of the data, and a slope's SE of 0.0048
// keeps "0.0048". Of y in a unit far below that of x (mmol/L against
// mg/dL) it is the unit of that ratio, whose figures are small.
FigureUnit PerUnit(const FigureUnit& y, const FigureUnit& x);
// A polynomial's coefficient of x^power, in y over x^power: y's unit (0),
// a slope's (1), else the size of y over that of x to the power (b2 of
// 0.00044 of data of about 1 is as much a figure of its data as a slope of
// 1 is).
FigureUnit PowerUnit(const FigureUnit& y, const FigureUnit& x, int power);

} // namespace vq
