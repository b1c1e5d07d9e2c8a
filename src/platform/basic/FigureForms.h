#pragma once
// The form a results figure shows in: decided from the figure alone.
//
// A figure takes the scientific form where FigureShowsScientific asks it
// of its value in its unit at its decimals, and only where it shows more
// of the figure there than the fixed form of those decimals, its last digit
// at a smaller power of ten ("1E-01" of an SEM of 0.142 at 0 decimals, but
// "0.100" of 0.09996 at 3, which "1.00E-01" shows no more exactly). A mean
// of 149.7 beside that SEM shows "150", never "1E+02": a figure's digits
// follow from its value, its unit's data and the decimals, never from the
// figures that share its column.
//
// A scientific figure shows as many significant digits as its decimals
// give it (4 decimals: "8.5471E-15"), but no more than its fixed form
// shows at the first decimals at which it takes the fixed form: more
// decimals never show fewer digits of a figure (an SE of 0.0048 of data up
// to 1.04, fixed from 5 decimals on, shows "4.80E-03" at 2, 3 and 4
// decimals and "0.00480" at 5; one without a unit, fixed from 3 decimals
// on, "5E-03" at 2, as "0.005" at 3). A figure that keeps the scientific
// form up to 15 decimals shows every digit its decimals give.
namespace vq {

// How a figure shows: in scientific form or fixed, with `decimals` (of the
// fixed form, or of the scientific form's mantissa).
struct FigureForm {
    bool scientific = false;
    int decimals = 0;
};

// The form of a figure written with `decimals` (0 to 15), of data whose
// largest value is `unitSize` (0: a figure without a unit, a t, an r, a
// P). A figure that is 0 or not finite shows in fixed form.
FigureForm FigureFormOf(double value, int decimals, double unitSize = 0);

// The forms of an estimate and its interval's limits, written with
// `decimals` in the unit `unitSize`, beside a test of whether the interval
// holds `tested` (1 for a slope, 0 for an intercept or a difference):
// - where the test finds it does not (`excludes`), a limit in fixed form that
//   its decimals would show as `tested` shows with the fewest decimals that
//   show it apart (1.00003 beside a verdict "different from 1", never
//   1.0000);
// - the estimate shows at least the decimals of its limits' fixed forms
//   (1.0722 beside "1.06" .. "1.09" at 0 decimals shows "1.07", not "1");
// - where the texts so formed would still put the estimate outside its
//   limits (a limit rounded at fewer decimals than the estimate, or the
//   scientific form of one beside the fixed form of another), all three
//   show in fixed form at the decimals of the finest of them, whose one
//   rounding keeps their order.
// So what is printed of an estimate lies within what is printed of its
// interval wherever its value lies within the interval. A figure that is
// not finite takes its own form; no estimate (NaN) decides the limits
// alone.
struct IntervalForms {
    FigureForm estimate, lower, upper;
};
IntervalForms IntervalFormsOf(double estimate, double lower, double upper, int decimals, double unitSize,
                              double tested, bool excludes);

} // namespace vq
