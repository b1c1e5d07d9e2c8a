// Expected figures: R's splinefun(method = "natural") inside the knots, and
// outside them the end interval's cubic fitted through four of R's own spline
// values (tests/stats/ref/statslib2_reference.R); the three-point example by
// hand (y2 = 0, -3, 0).
#include "stats/Spline.h"

#include "platform/basic/VbError.h"

#include "OneBased.h"
#include "Tolerance.h"

#include <gtest/gtest.h>
#include <vector>

namespace vq {
namespace {

using test::OneBased;

// One check: the abscissa where the spline is evaluated and the figure it must give there.
struct Point {
    double at, value;
};

// Sets the spline up from one-based x and y, then checks each point to 1e-12. n is the knot count,
// one less than the vectors' size, because index 0 holds no knot.
void ExpectSpline(const std::vector<double>& x, const std::vector<double>& y,
                  const std::vector<Point>& points)
{
    const int n = static_cast<int>(x.size()) - 1;
    std::vector<double> y2;
    std::vector<int> order;
    SplineSetup(n, x, y, y2, order);
    for (const auto& p : points) {
        SCOPED_TRACE(p.at);
        // This starting figure is far from any expected one, so a call that leaves the output
        // unwritten fails the check.
        double value = -1e9;
        SplineValue(n, x, y, y2, order, p.at, value);
        EXPECT_NEAR(value, p.value, 1e-12);
    }
}

// The spline through (0,0), (1,1), (2,0) has y2 = 0, -3, 0. At 0.5 both weights are 0.5, giving
// 0.5 + (0.125 - 0.5)(-3)/6 = 0.6875. At -0.5 the weights are 1.5 and -0.5, giving -0.5 - 0.1875 =
// -0.6875, and 2.5 mirrors this.
const std::vector<Point> kArchPoints = {
    {0.5, 0.6875}, {1, 1}, {1.5, 0.6875}, {0, 0}, {2, 0},
    {-0.5, -0.6875}, // below the first knot: first interval's cubic
    {2.5, -0.6875},  // above the last knot: last interval's cubic
};

TEST(Spline, ThreePointArchSortedAndShuffled)
{
    const auto x = OneBased<double>({0, 1, 2});
    const auto y = OneBased<double>({0, 1, 0});
    std::vector<double> y2;
    std::vector<int> order;
    SplineSetup(3, x, y, y2, order);
    EXPECT_EQ(y2, (std::vector<double>{0, 0, -3, 0}));
    ExpectSpline(x, y, kArchPoints);

    const auto xs = OneBased<double>({2, 0, 1});
    const auto ys = OneBased<double>({0, 0, 1});
    SplineSetup(3, xs, ys, y2, order);
    // order maps sorted position to input index. Here x[2] = 0, x[3] = 1 and x[1] = 2, so it reads
    // 2, 3, 1, with slot 0 unused.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(y2, (std::vector<double>{0, 0, -3, 0})); // by sorted position
    ExpectSpline(xs, ys, kArchPoints);
}

TEST(Spline, TwoPointsGiveTheStraightLine)
{
    const auto x = OneBased<double>({3, 1});
    const auto y = OneBased<double>({7, 3});
    std::vector<double> y2;
    std::vector<int> order;
    // With two knots both ends are natural, so both second derivatives are 0. The spline is then
    // the line through (1,3) and (3,7) with slope 2, which the checks follow past both ends: 1 at
    // 0 and 9 at 4.
    SplineSetup(2, x, y, y2, order);
    EXPECT_EQ(y2[1], 0);
    EXPECT_EQ(y2[2], 0);
    ExpectSpline(x, y, {{1, 3}, {2, 5}, {3, 7}, {0, 1}, {4, 9}});
}

TEST(Spline, UnsortedKnotsAgainstR)
{
    ExpectSpline(OneBased<double>({0.5, 3, 1, 7, 4.5}), OneBased<double>({2, -1, 0.5, 3, 1}),
                 {{0.75, 1.215943439809926},
                  {2, -1.120142555438226},
                  {4, 0.278217763698228},
                  {6.9, 2.946787412882788},
                  {3, -1},
                  {8, 3.574625131995820}});
}

TEST(Spline, PointsWithoutASplineAreRunTimeErrors)
{
    struct Case {
        const char* name;
        int n;
        std::vector<double> x, y;
        int error;
    };
    // Fewer than two knots are refused as an invalid call. Repeated abscissae are refused as
    // division by zero, since some interval would have width 0. An n past the arrays' end is a
    // subscript error.
    const Case cases[] = {
        {"one point", 1, OneBased<double>({1}), OneBased<double>({2}), kErrInvalidCall},
        {"no point", 0, OneBased<double>({}), OneBased<double>({}), kErrInvalidCall},
        {"equal abscissae", 3, OneBased<double>({1, 2, 1}), OneBased<double>({1, 2, 3}), kErrDivisionByZero},
        {"two equal abscissae", 2, OneBased<double>({4, 4}), OneBased<double>({1, 2}), kErrDivisionByZero},
        {"arrays shorter than n", 4, OneBased<double>({1, 2, 3}), OneBased<double>({1, 2, 3}), kErrSubscript},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // y2 and order are filled with 8 beforehand, so the check after the call shows that a
        // refused setup leaves y2 as it was.
        std::vector<double> y2(c.n + 1, 8.0);
        std::vector<int> order(c.n + 1, 8);
        int error = 0;
        try {
            SplineSetup(c.n, c.x, c.y, y2, order);
        } catch (const VbError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(y2, std::vector<double>(c.n + 1, 8.0));
    }

    // Values of a spline whose tables were not set up for these points.
    const auto x = OneBased<double>({4, 4});
    const auto y = OneBased<double>({1, 2});
    // An all-zero y2 and an order written by hand stand for tables no setup produced, so
    // SplineValue itself meets the equal knots and the bad index.
    const std::vector<double> y2(3, 0.0);
    double value = 0.25;
    int error = 0;
    try {
        // Order 0, 1, 2 puts the equal abscissae 4 and 4 side by side, making an interval of width
        // 0.
        SplineValue(2, x, y, y2, std::vector<int>{0, 1, 2}, 4.5, value);
    } catch (const VbError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, kErrDivisionByZero);
    error = 0;
    try {
        // Index 5 in order lies past the two-knot arrays.
        SplineValue(2, x, y, y2, std::vector<int>{0, 1, 5}, 4.5, value);
    } catch (const VbError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, kErrSubscript);
    // The failed evaluation leaves the output as it was.
    EXPECT_EQ(value, 0.25);
}

} // namespace
} // namespace vq
