#include "methodeval/calc/PrecisionProfileCurve.h"

#include "platform/basic/VbError.h"
#include "stats/Spline.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace vq {

std::vector<ProfilePoint> SortedProfilePoints(int n, const std::vector<double>& level,
                                              const std::vector<double>& value)
{
    std::vector<ProfilePoint> p;
    p.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 1; i <= n; ++i)
        p.push_back({level[i], value[i]});
    for (int k = n - 1; k >= 1; --k) {
        for (int i = 0; i < k; ++i) {
            if (p[i].x > p[i + 1].x)
                std::swap(p[i], p[i + 1]);
        }
    }
    return p;
}

namespace {

bool SplinePoints(const std::vector<ProfilePoint>& sorted, std::vector<ProfilePoint>& points)
{
    const int n = static_cast<int>(sorted.size());
    std::vector<double> x(1, 0.0), y(1, 0.0), y2;
    std::vector<int> order;
    for (const ProfilePoint& p : sorted) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    SplineSetup(n, x, y, y2, order);
    const double lo = sorted.front().x, hi = sorted.back().x;
    const double step = (hi - lo) / (kProfileSplinePoints - 1);
    if (!std::isfinite(step))
        return false;
    for (int j = 1; j <= kProfileSplinePoints; ++j) {
        const double xj = j == kProfileSplinePoints ? hi : lo + (j - 1) * step;
        double yj = 0;
        SplineValue(n, x, y, y2, order, xj, yj);
        if (!std::isfinite(yj))
            return false;
        points.push_back({xj, yj});
    }
    return true;
}

} // namespace

bool ProfileCurvePoints(int n, const std::vector<double>& level, const std::vector<double>& value,
                        ProfileCurve curve, std::vector<ProfilePoint>& points)
{
    points.clear();
    if (n < 1 || level.size() < static_cast<std::size_t>(n) + 1 || value.size() < static_cast<std::size_t>(n) + 1)
        return false;
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(level[i]) || !std::isfinite(value[i]))
            return false;
    }
    const std::vector<ProfilePoint> sorted = SortedProfilePoints(n, level, value);
    if (curve == ProfileCurve::kStraightLines) {
        points = sorted;
        return true;
    }
    bool ok = false;
    try {
        ok = SplinePoints(sorted, points);
    } catch (const VbError&) {
        ok = false;
    }
    if (!ok)
        points.clear();
    return ok;
}

} // namespace vq
