#pragma once
// Method-comparison data sets made from a seed, the same in C++ and in R
// (ref/random_comparison_sets.R makes them with the same draws and the same
// operations, in double precision, so both sides read the same values):
// steep lines (unit conversions such as mmol/L to mg/dL), shallow lines
// (the reverse) and lines near 1; single and duplicate data; 8 to 500
// samples; now and then another SD ratio, weighting exponent or truncation
// limit. The draws: the minimal standard generator (multiplier 48271,
// modulus 2^31 - 1), exact in double precision.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::test {

class MinimalStandardDraws {
public:
    explicit MinimalStandardDraws(int64_t seed) : state_(seed) {}
    // The next draw in (0, 1).
    double Next()
    {
        state_ = (kMultiplier * state_) % kModulus;
        return static_cast<double>(state_) / static_cast<double>(kModulus);
    }

private:
    static constexpr int64_t kMultiplier = 48271;
    static constexpr int64_t kModulus = 2147483647;
    int64_t state_;
};

enum class LineKind { kSteep = 0, kShallow = 1, kNearOne = 2 };

struct ComparisonSet {
    int id = 0;
    LineKind kind = LineKind::kSteep;
    bool duplicate = false;
    int n = 0;
    float ratio = 1, exponent = 2, truncation = 0;
    // 1..n (index 0 unused); single data in x and y, duplicate data in
    // x1, x2, y1, y2.
    std::vector<double> x, y, x1, x2, y1, y2;
};

namespace random_sets_detail {

inline double Pick(const std::vector<double>& table, double u)
{
    return table[static_cast<size_t>(std::floor(static_cast<double>(table.size()) * u))];
}

// A measurement of m with the coefficient of variation cv, rounded to 1/d.
inline double Measure(MinimalStandardDraws& draws, double m, double cv, double d)
{
    double z = 0;
    for (int k = 0; k < 12; ++k)
        z = z + draws.Next();
    z = z - 6;
    const double v = m * (1 + cv * z);
    const double r = std::floor(v * d + 0.5) / d;
    return r <= 0 ? 1 / d : r;
}

} // namespace random_sets_detail

inline ComparisonSet MakeComparisonSet(int id)
{
    using random_sets_detail::Measure;
    using random_sets_detail::Pick;
    constexpr int64_t kModulus = 2147483647;
    MinimalStandardDraws draws(1 + (static_cast<int64_t>(id) * 2654435761LL) % (kModulus - 1));
    for (int k = 0; k < 3; ++k)
        draws.Next();
    ComparisonSet s;
    s.id = id;
    s.kind = static_cast<LineKind>(id % 3);
    s.duplicate = (id / 3) % 2 == 1;
    const double un = draws.Next();
    s.n = 8 + static_cast<int>(std::floor(493 * un * un));
    double slope = 0, lo = 0, hi = 0, dx = 1, dy = 1;
    switch (s.kind) {
    case LineKind::kSteep:
        slope = Pick({18.016, 88.4, 55.51, 38.67}, draws.Next());
        lo = 1 + 3 * draws.Next();
        hi = lo * (3 + 10 * draws.Next());
        dx = Pick({1, 10, 100}, draws.Next());
        dy = Pick({1, 10}, draws.Next());
        break;
    case LineKind::kShallow:
        slope = Pick({0.0555, 0.0113, 0.0259, 0.018}, draws.Next());
        lo = 20 + 50 * draws.Next();
        hi = lo * (3 + 10 * draws.Next());
        dx = Pick({1, 10}, draws.Next());
        dy = Pick({100, 1000, 10000}, draws.Next());
        break;
    case LineKind::kNearOne:
        slope = 0.9 + 0.2 * draws.Next();
        lo = 1 + 50 * draws.Next();
        hi = lo * (2 + 20 * draws.Next());
        dx = Pick({1, 10, 100}, draws.Next());
        dy = dx;
        break;
    }
    const double cvx = 0.01 + 0.04 * draws.Next();
    const double cvy = 0.01 + 0.04 * draws.Next();
    const double intercept = (draws.Next() - 0.5) * 0.05 * slope * lo;
    switch (static_cast<int>(std::floor(8 * draws.Next()))) {
    case 4:
        s.ratio = 0.5f;
        break;
    case 5:
        s.ratio = 2;
        break;
    case 6:
        s.exponent = 1;
        break;
    case 7:
        s.truncation = static_cast<float>(static_cast<int>(std::floor(1.5 * lo)));
        break;
    default:
        break;
    }
    const size_t size = static_cast<size_t>(s.n) + 1;
    auto& first = s.duplicate ? s.x1 : s.x;
    auto& second = s.duplicate ? s.y1 : s.y;
    first.assign(size, 0.0);
    second.assign(size, 0.0);
    if (s.duplicate) {
        s.x2.assign(size, 0.0);
        s.y2.assign(size, 0.0);
    }
    for (int i = 1; i <= s.n; ++i) {
        const double u = draws.Next();
        const double t = lo + (hi - lo) * u * u;
        const double level = slope * t + intercept;
        if (!s.duplicate) {
            s.x[i] = Measure(draws, t, cvx, dx);
            s.y[i] = Measure(draws, level, cvy, dy);
        } else {
            s.x1[i] = Measure(draws, t, cvx, dx);
            s.x2[i] = Measure(draws, t, cvx, dx);
            s.y1[i] = Measure(draws, level, cvy, dy);
            s.y2[i] = Measure(draws, level, cvy, dy);
        }
    }
    return s;
}

} // namespace vq::test
