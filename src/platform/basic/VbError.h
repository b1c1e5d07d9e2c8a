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

private:
    int number_;
};

// Throws VbError(kErrDivisionByZero) when divisor is zero, else returns a / b.
double CheckedDivide(double a, double b);
// Throws VbError(kErrOverflow) unless x is finite; returns x.
double CheckFinite(double x);
float CheckFiniteSingle(double x);

} // namespace vq
