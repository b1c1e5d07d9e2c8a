#include "platform/basic/Reckoned.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace vq {

namespace {

// A number as the unevaluated sum hi + lo, |lo| at most half a step of hi.
struct Pair {
    double hi, lo;
};

// a + b exactly, as a pair.
Pair TwoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly where |a| >= |b| (or a is 0).
Pair QuickTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// a b exactly.
Pair TwoProduct(double a, double b)
{
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

Pair Add(const Pair& a, const Pair& b)
{
    Pair s = TwoSum(a.hi, b.hi);
    const Pair t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

Pair Negated(const Pair& a) { return {-a.hi, -a.lo}; }

Pair Multiply(const Pair& a, const Pair& b)
{
    Pair p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

Pair MultiplyByDouble(const Pair& a, double b)
{
    Pair p = TwoProduct(a.hi, b);
    p.lo += a.lo * b;
    return QuickTwoSum(p.hi, p.lo);
}

// b.hi is not 0.
Pair Divide(const Pair& a, const Pair& b)
{
    const double q1 = a.hi / b.hi;
    Pair r = Add(a, Negated(MultiplyByDouble(b, q1)));
    const double q2 = r.hi / b.hi;
    r = Add(r, Negated(MultiplyByDouble(b, q2)));
    const double q3 = r.hi / b.hi;
    return Add(QuickTwoSum(q1, q2), Pair{q3, 0});
}

// a.hi above 0.
Pair SquareRoot(const Pair& a)
{
    const double x = std::sqrt(a.hi);
    const Pair r = Add(a, Negated(TwoProduct(x, x)));
    return QuickTwoSum(x, r.hi / (2 * x));
}

// What one operation's rounding adds to the bound of a result of size
// `size`: the pair's operations are within a few units of 2^-106 of their
// result (2^-100 leaves room to spare), and a floor below which a pair
// holds no digits.
double OwnRounding(double size) { return std::fabs(size) * 0x1p-100 + 0x1p-1020; }

// A bound formed in double, made safe against the rounding of its own few
// operations.
double Bound(double b) { return b * (1 + 0x1p-48); }

// |a| of a pair, a hair above (its low part).
double Size(const Pair& a) { return std::fabs(a.hi) * (1 + 0x1p-50); }

// 10^k, k = 0..22, each exact in double.
double ExactPowerOfTen(int k)
{
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return kPowers[k];
}

// 10^k as a pair, k >= 0, and the count of roundings in it.
Pair PowerOfTen(int k, int& roundings)
{
    Pair p{1, 0};
    roundings = 0;
    while (k > 22) {
        p = MultiplyByDouble(p, 1e22);
        ++roundings;
        k -= 22;
    }
    if (k > 0) {
        p = MultiplyByDouble(p, ExactPowerOfTen(k));
        ++roundings;
    }
    return p;
}

} // namespace

Reckoned Reckoned::Exact(double value)
{
    if (!std::isfinite(value))
        return Unknown();
    return {value == 0 ? 0.0 : value, 0, 0};
}

Reckoned Reckoned::Within(double value, double error)
{
    if (!std::isfinite(value) || !(error >= 0))
        return Unknown();
    return {value == 0 ? 0.0 : value, 0, error};
}

Reckoned Reckoned::Unknown() { return {0, 0, std::numeric_limits<double>::infinity()}; }

namespace {

// The number the shortest decimal text that reads as `held` stands for
// (written in scientific form: "-1.25e-05"; of a double at most 15
// significant digits), with a bound of the rounding its pair carries;
// false where the text is not of that form.
template <class Holder>
bool FromShortestText(Holder held, Pair& value, double& error)
{
    char text[48];
    auto written = std::to_chars(text, text + sizeof text, held, std::chars_format::scientific);
    if (written.ec != std::errc())
        return false;
    // A double whose shortest text has more than 15 significant digits
    // (10.3 x 1e-6 is 1.0300000000000001e-05) stands for the 15 the
    // worksheet shows of it.
    if constexpr (std::is_same_v<Holder, double>) {
        const auto digits = std::count_if(text, std::find(text, written.ptr, 'e'), [](char c) { return c >= '0' && c <= '9'; });
        if (digits > 15)
            written = std::to_chars(text, text + sizeof text, held, std::chars_format::scientific, 14);
        if (written.ec != std::errc())
            return false;
    }
    const char* p = text;
    const char* const end = written.ptr;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    bool afterPoint = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (*p < '0' || *p > '9' || ++count > 19)
            return false;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (afterPoint)
            ++fraction;
    }
    int exponent = 0;
    if (p < end) {
        const auto parsed = std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
        if (parsed.ec != std::errc())
            return false;
    }
    exponent -= fraction;
    // The digits as a pair: a whole number below 2^64 in two doubles, exactly.
    const double high = static_cast<double>(digits);
    const std::uint64_t highWhole = static_cast<std::uint64_t>(high);
    const double low = digits >= highWhole ? static_cast<double>(digits - highWhole)
                                           : -static_cast<double>(highWhole - digits);
    Pair v = QuickTwoSum(high, low);
    int roundings = 0;
    if (exponent != 0) {
        const Pair scale = PowerOfTen(std::abs(exponent), roundings);
        v = exponent > 0 ? Multiply(v, scale) : Divide(v, scale);
        roundings = 2 * roundings + 4;
    }
    if (negative)
        v = Negated(v);
    value = v;
    error = roundings == 0 ? 0.0 : Bound(roundings * OwnRounding(v.hi));
    return std::isfinite(v.hi) && std::isfinite(v.lo);
}

// How a held value is read: exactly (a whole number), from its shortest
// text, or as the double itself to half a step (far out in the exponent
// range, where a pair holds no more than the double).
template <class Holder>
bool TypedPair(Holder held, Pair& pair, double& error)
{
    const double v = static_cast<double>(held);
    pair = {v, 0};
    error = 0;
    // A whole number that the precision holds with every whole number
    // beside it is what was typed (a single above 2^24 is not: 5.1e9 is
    // held as 5100000256).
    const double wholes = std::is_same_v<Holder, float> ? 0x1p24 : 0x1p53;
    if (std::fabs(v) <= wholes && v == std::floor(v))
        return true;
    const double size = std::fabs(v);
    if (size < 1e-280 || size > 1e280 || !FromShortestText(held, pair, error)) {
        pair = {v, 0};
        error = size * 0x1p-52;
    }
    return true;
}

} // namespace

template <class Holder>
Reckoned Reckoned::TypedOf(Holder held)
{
    Pair pair{};
    double error = 0;
    if (!std::isfinite(held) || !TypedPair(held, pair, error))
        return Unknown();
    return {pair.hi == 0 ? 0.0 : pair.hi, pair.lo, error};
}

Reckoned Reckoned::Typed(double held) { return TypedOf(held); }

Reckoned Reckoned::Typed(float held) { return TypedOf(held); }

bool Reckoned::Known() const { return std::isfinite(error_); }

bool Reckoned::MayBeZero() const { return Known() && std::fabs(hi_) <= error_ + std::fabs(lo_); }

Reckoned Reckoned::operator-() const { return {-hi_, -lo_, error_}; }

Reckoned& Reckoned::operator+=(const Reckoned& b)
{
    const Pair s = Add({hi_, lo_}, {b.hi_, b.lo_});
    // The sum of two doubles is exact in a pair.
    const double own = lo_ == 0 && b.lo_ == 0 ? 0.0 : OwnRounding(s.hi);
    const double error = Bound(error_ + b.error_ + own);
    *this = std::isfinite(s.hi) ? Reckoned{s.hi, s.lo, error} : Unknown();
    return *this;
}

Reckoned& Reckoned::operator-=(const Reckoned& b) { return *this += -b; }

Reckoned& Reckoned::operator*=(const Reckoned& b)
{
    const Pair a{hi_, lo_}, c{b.hi_, b.lo_};
    const Pair p = Multiply(a, c);
    // The product of two doubles is exact in a pair, unless it nears the
    // bottom of the exponent range.
    const double own = lo_ == 0 && b.lo_ == 0 && std::fabs(p.hi) > 0x1p-900 ? 0.0 : OwnRounding(p.hi);
    const double error = Bound(Size(a) * b.error_ + Size(c) * error_ + error_ * b.error_ + own);
    *this = std::isfinite(p.hi) && Known() && b.Known() ? Reckoned{p.hi, p.lo, error} : Unknown();
    return *this;
}

Reckoned& Reckoned::operator/=(const Reckoned& b)
{
    const Pair a{hi_, lo_}, c{b.hi_, b.lo_};
    const double divisor = Size(c) * (1 - 0x1p-49);
    if (!Known() || !b.Known() || !(divisor > b.error_)) {
        *this = Unknown();
        return *this;
    }
    const Pair q = Divide(a, c);
    const double carried = (Size(a) * b.error_ + Size(c) * error_) / (divisor * (divisor - b.error_));
    const double error = Bound(carried + OwnRounding(q.hi));
    *this = std::isfinite(q.hi) && std::isfinite(error) ? Reckoned{q.hi, q.lo, error} : Unknown();
    return *this;
}

Reckoned Sqrt(const Reckoned& a)
{
    if (!a.Known())
        return Reckoned::Unknown();
    const double highest = a.hi_ + a.lo_ + a.error_;
    if (highest < 0)
        return Reckoned::Unknown();
    if (!(a.hi_ > 0)) {
        // 0, or a number whose bound reaches 0: its root lies from 0 to
        // the root of the highest number it may stand for.
        return Reckoned{0, 0, Bound(std::sqrt(std::max(highest, 0.0)))};
    }
    const Pair r = SquareRoot({a.hi_, a.lo_});
    const double root = std::sqrt(a.hi_);
    const double lowest = std::max(a.hi_ - a.error_, 0.0);
    // |sqrt(A) - sqrt(a)| = |A - a| / (sqrt(A) + sqrt(a)), and at most
    // sqrt(|A - a|).
    const double carried = std::min(a.error_ / (root + std::sqrt(lowest)) * (1 + 0x1p-48), std::sqrt(a.error_));
    return Reckoned{r.hi, r.lo, Bound(carried + OwnRounding(r.hi))};
}

Reckoned Abs(const Reckoned& a) { return a.hi_ < 0 ? -a : a; }

} // namespace vq
