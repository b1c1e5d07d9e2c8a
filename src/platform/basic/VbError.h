#pragma once
// Run-time errors of the old language. A procedure whose failure path relies
// on one of these throws VbError; its handler catches it and takes the path.
#include <stdexcept>
#include <string>

namespace vq {

enum VbErrorNumber : int {
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrSubscript = 9,
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
};

class VbError : public std::runtime_error {
public:
    explicit VbError(int number, const std::string& what = std::string());
    int number() const noexcept { return number_; }
    // The step of a computation whose figure overflowed, as the line under
    // a message names it ("the sum of squares about the mean"); empty when
    // the thrower names none.
    const std::string& Step() const noexcept { return step_; }
    bool Single() const noexcept { return single_; } // the step holds its figure in single precision
    bool Underflow() const noexcept { return underflow_; } // the figure vanished below single precision

    // An overflow of `step`.
    static VbError Overflow(const std::string& step, bool single = false);
    // A single-precision figure of `step` that is not 0 but lies below the
    // smallest normal single (about 1.2E-38): it has lost its value.
    static VbError Underflow(const std::string& step);

private:
    int number_;
    std::string step_;
    bool single_ = false;
    bool underflow_ = false;
};

// Throws VbError(kErrDivisionByZero) when divisor is zero, else returns a / b.
double CheckedDivide(double a, double b);
// Throws VbError(kErrOverflow) unless x is finite; returns x.
double CheckFinite(double x);
float CheckFiniteSingle(double x);
// The same, naming the step whose figure x is (a figure that is no number,
// the sum of infinities of both signs, overflowed too).
double CheckFinite(double x, const char* step);
float CheckFiniteSingle(double x, const char* step);

} // namespace vq
