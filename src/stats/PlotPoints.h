#pragma once
// The points of one chart series, as a computation hands them to a window.

#include <vector>

namespace vq {

struct PlotPoints {
    std::vector<double> x, y;
    void Add(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
    int Count() const { return static_cast<int>(x.size()); }
};

} // namespace vq
