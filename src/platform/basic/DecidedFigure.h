#pragma once
// A results figure as its analysis decided it: the only kind of number the
// results writer takes (WriteResultNumber, WriteResultLimits in
// windows/ResultsGrid.h), so that no figure reaches a results grid without
// its analysis having decided whether it is 0.
//
// A figure is 0 only within the error its arithmetic really made. The
// figure shown is the one the analysis computes (in single precision where
// it computes in single: its figures depend on it); what decides whether it
// is 0 is the same figure formed again from the values as typed, in about
// twice double's precision and with a bound of its own distance from the
// exact figure (Reckoned.h). The error the analysis's arithmetic made is
// its figure's distance from that exact figure; the figure is 0 where the
// exact figure lies within that error of 0 (within its own bound), where
// 0 is no farther from the exact figure than the computed one: a figure
// that is 0 in exact arithmetic on the values as typed shows 0 (the
// skewness of 2.31 2.35 2.36 2.37 2.41, the intercept of points whose
// exact line passes through the origin), and so does one whose
// computation made an error larger than the figure itself (an intercept
// of 6E-11 computed as 5.5E-07 from single-precision sums); a figure
// above the error its computation made keeps every digit (a mean
// difference of 0.005 of 3,000 pairs up to 400).
//
// A spread (an SD, an SE, a residual sum of squares) is 0 exactly where
// what it spreads is one value as typed (all values equal, every point on
// the line or curve fitted): DecideSpread.
//
// Figures that need no decision come in by a named way: a count, a value
// as held (no arithmetic made it), a figure formed without rounding, and a
// figure derived from decided ones by a product, a quotient, a root, a
// logarithm or a distribution function, which is 0 exactly where what it
// is formed from is, and an interval's limit. An interval lies about the
// figure shown: where that shows 0, 0 lies no farther from the exact
// figure than the computed one, so the interval about it lies no farther
// from the exact interval either. A value that goes into a mean or a sum
// of many (each difference of a difference plot) goes in as computed, or
// as 0 where it is 0 as typed (OnwardValue): values shown as 0 because
// their rounding outweighs them would otherwise all pull the mean the same
// way. No double becomes a figure but by these ways.
#include "platform/basic/Reckoned.h"

namespace vq {

class ResultFigure {
public:
    // 0: a figure the analysis has not formed yet.
    ResultFigure() = default;
    // A count: a number of values, of degrees of freedom, of ranks.
    static ResultFigure Count(double n) { return ResultFigure(n); }
    // A value as the analysis holds it, shown without arithmetic on it: a
    // value of the data (a minimum, a listed outlier, a percentile that
    // falls on a value), or a setting typed in a dialog (an outlier limit,
    // a critical value, a weighting exponent).
    static ResultFigure AsHeld(double value) { return ResultFigure(value); }
    // A value held in single precision: the number it stands for, the one
    // typed (SingleDecimalValue: 1954.94f, held as 1954.93994..., is
    // 1954.94), as the worksheet, Copy and Export show it.
    static ResultFigure AsHeld(float value);
    static ResultFigure AsHeld(int value) { return ResultFigure(value); }
    // A figure formed without rounding: binary steps of a search (a power
    // exponent of 0.5 - 0.25 - 0.25), a whole multiple of a value.
    static ResultFigure Exact(double value) { return ResultFigure(value); }
    // A figure formed from figures the analysis decided, by a product, a
    // quotient, a root, a logarithm or a distribution function (a t of a
    // decided difference over its SE, an SEM, a CV, an F, a P, a z, a value
    // transformed), or an interval's limit, the figure shown -/+ a multiple
    // of its positive SE: it is 0 exactly where what it is formed from is
    // (a limit is not 0).
    static ResultFigure Derived(double value) { return ResultFigure(value); }

    double Value() const { return value_; }
    operator double() const { return value_; }

private:
    explicit ResultFigure(double value) : value_(value) {}
    friend ResultFigure DecideFigure(double computed, const Reckoned& exact);
    friend ResultFigure DecideSpread(double computed, bool spreads);
    friend ResultFigure DecideHeld(float held, const Reckoned& exact);

    double value_ = 0;
};

// The figure the analysis computed, or 0 where the figure formed again
// from the values as typed (`exact`) lies, within its bound, no farther
// from 0 than from the computed figure: within the error the arithmetic
// made. A figure whose exact counterpart is not known (its computation
// divided by a number that may be 0) stays as computed.
ResultFigure DecideFigure(double computed, const Reckoned& exact);

// A value of the data that a computation of the analysis's own may have
// made (a mean of replicates), decided against its figure as typed: one
// held in single precision as the number it stands for (as AsHeld), and
// one formed in single precision as its figure of the values as typed
// where it lies within the rounding of its few steps (two units in its
// last place): the mean of replicates 8.7 and 8.9, computed as
// 8.79999923706, is 8.8.
ResultFigure DecideHeld(double held, const Reckoned& exact);
ResultFigure DecideHeld(float held, const Reckoned& exact);

// A spread: 0 where what it spreads does not vary as typed (`spreads`
// false), else as computed.
ResultFigure DecideSpread(double computed, bool spreads);

// The value a value takes into a mean or a sum of many: 0 where the exact
// figure is 0 as typed (within its bound), else the value as computed,
// also where it is shown as 0 because its rounding outweighs it; so the
// mean is what the analysis computes from its own values.
double OnwardValue(double computed, const Reckoned& exact);

} // namespace vq
