#pragma once
// The Passing-Bablok slope list S(1..N) in ascending order, as the estimation
// reads it: by rank, and by counting the slopes below or equal to a value.
#include <cstdint>
#include <vector>

namespace vq {

class OrderedSlopes {
public:
    virtual ~OrderedSlopes() = default;
    // N, the number of slopes in the list.
    virtual int64_t Size() const = 0;
    // S(rank), rank 1..N.
    virtual double At(int64_t rank) const = 0;
    // Number of slopes strictly below t, and equal to t.
    virtual int64_t CountBelow(double t) const = 0;
    virtual int64_t CountEqual(double t) const = 0;
};

// A list held in full (small lists, and tests of the estimation's steps).
class SortedSlopes final : public OrderedSlopes {
public:
    explicit SortedSlopes(std::vector<double> values); // any order; sorted here
    int64_t Size() const override;
    double At(int64_t rank) const override;
    int64_t CountBelow(double t) const override;
    int64_t CountEqual(double t) const override;

private:
    std::vector<double> values_;
};

} // namespace vq
