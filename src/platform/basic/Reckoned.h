#pragma once
// A figure formed again from the values as typed, in about twice the
// precision of double (a pair of doubles whose sum is the number, 106
// bits), with a bound of its distance from the figure exact arithmetic
// gives: the measure by which an analysis decides which of its figures are
// 0 (DecidedFigure.h).
//
// Each operation carries the bounds of its operands through it, to first
// order and beyond, and adds a bound of its own rounding; the bound is thus
// that of the computation as it ran (a sum of numbers that cancel carries
// the rounding of the numbers it met, not of a worst case of its length).
// A value typed with up to 17 significant digits is known to about 1e-31 of
// itself, so a figure that is 0 in exact arithmetic on the values as typed
// comes out within its bound of 0, and a figure that is not 0 lies far
// outside it: the decimals a laboratory types never make a figure as small
// as 1e-25 of the values it is formed from.
//
// A quotient by a number whose bound reaches 0, or the root of a number
// below 0 beyond its bound, is not known: its bound is infinite (Known()
// false), and so is that of everything formed from it.
namespace vq {

class Reckoned {
public:
    // Exactly 0.
    constexpr Reckoned() = default;
    // A number known exactly (a count, a constant of the method such as
    // 1.96 or a table's t, a weight of 1).
    static Reckoned Exact(double value);
    // A number known to within `error` of what it stands for (a power or a
    // logarithm rounded to double).
    static Reckoned Within(double value, double error);
    // The number a value held in double precision stands for: the shortest
    // decimal text that reads as it, which is the text typed (13.6, not the
    // binary 13.5999999999999996447), or, where that has more than 15
    // significant digits, the 15 the worksheet shows (a value formed by
    // arithmetic, 10.3 x 1e-6, stands for 1.03E-05). A number that is not
    // finite is not known.
    static Reckoned Typed(double held);
    // The same of a value held in single precision (13.6f stands for 13.6).
    static Reckoned Typed(float held);

    // The number, rounded to double.
    double Value() const { return hi_ + lo_; }
    // The bound of its distance from the exact figure.
    double Error() const { return error_; }
    bool Known() const;
    // Whether the exact figure may be 0: 0 lies within the bound (false
    // where the figure is not known).
    bool MayBeZero() const;

    Reckoned operator-() const;
    Reckoned& operator+=(const Reckoned& b);
    Reckoned& operator-=(const Reckoned& b);
    Reckoned& operator*=(const Reckoned& b);
    Reckoned& operator/=(const Reckoned& b);
    friend Reckoned operator+(Reckoned a, const Reckoned& b) { return a += b; }
    friend Reckoned operator-(Reckoned a, const Reckoned& b) { return a -= b; }
    friend Reckoned operator*(Reckoned a, const Reckoned& b) { return a *= b; }
    friend Reckoned operator/(Reckoned a, const Reckoned& b) { return a /= b; }
    friend Reckoned Sqrt(const Reckoned& a);
    friend Reckoned Abs(const Reckoned& a);

private:
    Reckoned(double hi, double lo, double error) : hi_(hi), lo_(lo), error_(error) {}
    static Reckoned Unknown();
    template <class Holder>
    static Reckoned TypedOf(Holder held);
    double hi_ = 0, lo_ = 0, error_ = 0;
};

} // namespace vq
