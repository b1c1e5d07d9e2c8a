// Normal draws from a fixed seed (the minimal standard generator and the
// Box-Muller transform), the same on every machine: the data of the
// benchmarks that stand for a laboratory's results.
#pragma once

#include <cmath>
#include <cstdint>

namespace vq::bench {

class LabDraws {
public:
    explicit LabDraws(int64_t seed = 21310) : state_(seed) {}

    double Normal()
    {
        const double u = Uniform(), v = Uniform();
        return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    double Uniform()
    {
        state_ = state_ * 48271 % 2147483647;
        return static_cast<double>(state_) / 2147483647.0;
    }
    int64_t state_;
};

} // namespace vq::bench
