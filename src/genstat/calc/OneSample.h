#pragma once
// The figures of the one-sample statistics: the descriptive table with its
// outlier screening and normality test, and the percentile block with the
// user's percentiles and their bootstrap standard errors. Values are 1-based
// (index 0 unused) and sorted ascending by the caller.
#include "platform/basic/DecidedFigure.h"
#include "stats/Descriptive.h"
#include "stats/ColumnCause.h"
#include "stats/Outlier.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

// Each figure as the analysis decided it (DecidedFigure.h).
struct OneSampleFigures {
    ResultFigure minimum, maximum, median;
    ResultFigure mean, sd, sem;
    std::optional<ResultFigure> skewness; // empty: the values have no spread
    std::optional<ResultFigure> kurtosis;
    ResultFigure skewnessSd, kurtosisSd;
    std::string normality; // the Anderson-Darling P text, empty when the test failed
};

// The descriptive figures of x(1..n) (n >= 3), and the outlier screening at
// `outlierLimit` SDs into `outliers` (its values are x in single precision).
// The library routines show their own messages when they fail (values all
// equal) and the figures then hold what they left; skewness and kurtosis
// stay empty. A screen that fails on values too large for it names the
// value farthest from 0 by its cell of `column`, whose values as read are
// `asRead` (x is sorted), when they are given.
void DescribeOneSample(int n, const std::vector<double>& x, float outlierLimit, OutlierState& outliers,
                       OneSampleFigures& figures, const NamedColumn* column = nullptr,
                       const std::vector<double>* asRead = nullptr);

// One user percentile as asked for in the dialog.
struct PercentileRequest {
    std::optional<float> percent; // none asked for when empty
    bool bootstrap = false;       // with its bootstrap standard error
};

// True when the percentile p (percent) of n values has its rank n (p / 100)
// + 0.5, the product in single precision, within 1..n: p from 50 / n to
// 100 - 50 / n (stats/PercentileRange.h), each bound as single precision
// holds it included (its rank then counts as 1 or n).
bool UserPercentileInRange(int n, float p);

struct UserPercentile {
    bool valid = false;
    ResultFigure value;
    ResultFigure se;
};

// The fewest values whose ranks give every one of the 10- to 90-percentiles
// (the 90-percentile's rank 0.9 n + 0.5 is n at n = 5).
constexpr int kFewestForPercentiles = 5;

struct PercentileBlock {
    ResultFigure fixed[9];  // the 10- to 90-percentiles
    UserPercentile first, second;
};

// The nine fixed percentiles at ranks q n + 0.5 (q = 0.1 .. 0.9), then the
// two user percentiles: p (percent) in single precision, rank n (p / 100)
// + 0.5 with the product in single precision; a rank outside 1..n
// (UserPercentileInRange; the caller refuses it first) skips the
// percentile; the bootstrap standard error is taken at that same rank.
// False when a fixed rank lies outside 1..n (n below 5) or a bootstrap
// fails; `block` then holds the user percentiles computed before the
// failure.
[[nodiscard]] bool ComputePercentiles(int n, const std::vector<double>& x, const PercentileRequest& first,
                                      const PercentileRequest& second, PercentileBlock& block);

} // namespace vq
