#pragma once
// The points of a precision profile plot: SD or CV% against level, as
// straight lines between the measured points or as a natural cubic spline
// through them.
#include <vector>

namespace vq {

enum class ProfileCurve {
    kStraightLines,
    kSpline,
};

struct ProfilePoint {
    double x, y;
};

// The spline curve's number of points.
constexpr int kProfileSplinePoints = 100;

// The pairs (level(i), value(i)), i = 1..n (1-based arrays, index 0
// unused), sorted by level ascending by exchange of neighbours: pairs with
// equal levels keep their order.
std::vector<ProfilePoint> SortedProfilePoints(int n, const std::vector<double>& level,
                                              const std::vector<double>& value);

// The points to draw. Straight lines: the sorted pairs. Spline: 100 points
// of the natural cubic spline through the sorted pairs, evenly spaced from
// the lowest to the highest level (both included). False, with `points`
// emptied, when n is below 1 or beyond an array, a figure is not finite, or
// the spline cannot be made (fewer than two levels, two equal levels, a
// value beyond the double range).
[[nodiscard]] bool ProfileCurvePoints(int n, const std::vector<double>& level, const std::vector<double>& value,
                                      ProfileCurve curve, std::vector<ProfilePoint>& points);

} // namespace vq
