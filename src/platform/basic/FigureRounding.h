#pragma once
#include <vector>
// Which figures of a run are 0, and the unit a figure is shown in.
//
// A figure is 0 only where exact arithmetic on the values as typed makes it
// 0, or where it lies within the rounding those values carry as the
// analysis holds them, plus what the arithmetic the analysis does adds to
// it. An analysis decides that of its own figures (Decided, EqualWithin)
// before it derives anything from them (a t, an interval, a class); the
// results writer shows what the analysis decided and zeroes nothing.
//
// The rounding a value carries is measured from the value itself: a value
// held in double carries none from being held; one held in single carries
// its distance from the cell's value (or, where only the single is at
// hand, from the shortest text that reads as it: a whole number below 2^24
// carries none, 13.6 carries 3.8E-07). The arithmetic adds a unit
// roundoff of its precision at the size of what it works on, per step.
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

// The rounding a value read into single precision carries, where the cell
// is not at hand: its distance from the shortest text that reads as it
// (what was typed), at most half a step of single precision.
double HeldRounding(float held);
// The same of values computed in double from singles (their pair means):
// a value that is a single is measured as one, another carries half a
// step of single precision at its size.
double HeldRoundingOfSingles(double value);

// What arithmetic in single (else double) precision adds over `steps`
// steps on values of `size`: a unit roundoff of the precision at that size
// per step.
double ArithmeticRounding(double size, int steps, bool single);

// `value`, or 0 where it lies within `rounding` (and for -0): the figure as
// the analysis decides it.
double Decided(double value, double rounding);

// A polynomial's coefficient of x^power fitted to y values read in single
// precision, up to `ySize`, over x values up to `xSize`: 0 where its whole
// part in y over the x values lies within two steps of single precision
// of y (a coefficient an exact fit of lower degree leaves as rounding).
double DecidedCoefficient(double coefficient, double ySize, double xSize, int power);
// Each coefficient of x^k at k + 1 of a 1-based array decided as
// DecidedCoefficient decides it.
std::vector<double> DecidedCoefficients(const std::vector<double>& coef, double ySize, double xSize);

// Whether values v(1..n) of a 1-based array, each within `rounding(i)` of
// what it stands for, may all stand for one value: the intervals
// v(i) -/+ rounding(i) share a point. A spread (an SD, an SE, a variance)
// of them is then 0.
template <class T, class Rounding>
bool EqualWithin(const T* v, int n, Rounding rounding)
{
    if (n < 1)
        return true;
    double highestLow = 0, lowestHigh = 0;
    for (int i = 1; i <= n; ++i) {
        const double value = static_cast<double>(v[i]), r = rounding(i);
        if (!(value == value))
            return false;
        if (i == 1 || value - r > highestLow)
            highestLow = value - r;
        if (i == 1 || value + r < lowestHigh)
            lowestHigh = value + r;
    }
    return highestLow <= lowestHigh;
}

} // namespace vq
