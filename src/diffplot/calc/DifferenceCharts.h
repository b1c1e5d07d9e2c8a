#pragma once
// The series of the difference plots, as points, without any window: the
// plot windows' fillers write them into their charts.
//
// Estimated limits: series 1 the samples (difference against average), 2 the
// mean line, 3 and 4 the lower and upper limit (mean -/+ t95 * SD), and with
// outliers shown apart series 1 the samples not flagged and 5 the flagged
// ones. The lines run from the smallest to the largest average of all
// samples.
// Acceptance limits: series 1 the samples, 2 and 3 the lower and upper limit
// line (2 points across the averages, or 50 points u_k = min + k (max -
// min) / 50, k = 1..50, where the limit depends on the average).
#include "diffplot/calc/DifferenceScale.h"

#include <cstdint>
#include <vector>

namespace vq {

struct ChartPoint {
    double x = 0, y = 0;
};
using ChartPoints = std::vector<ChartPoint>;

// The series of a chart group, series 1 first.
struct DiffChart {
    std::vector<ChartPoints> series;
};

// Four series (flags == nullptr) or five (flags(1..n): 1 = flagged).
template <class T>
DiffChart EstimatedLimitsChart(int n, const std::vector<T>& averages, const std::vector<T>& differences,
                               const std::vector<int16_t>* flags, double minAverage, double maxAverage,
                               double meanDifference, double sdDifference, double t95);

// One series: the samples alone.
template <class T>
DiffChart PointsChart(int n, const std::vector<T>& averages, const std::vector<T>& differences);

// The acceptance limits as the user typed them (single precision).
enum class LimitKind { kConstant, kPercentage, kMixed }; // options A, B, C
struct AcceptanceLimits {
    LimitKind kind = LimitKind::kConstant;
    float constant = 0;      // A and C
    float percentage = 0;    // B and C
    float divisionPoint = 0; // C
};

// The limit L_k of the lower (-L_k) and upper (+L_k) lines at the positions
// u_k on the scale: 2 points (constant limit, or percentage limits on a
// relative scale) or 50. T is the precision of the extent: double on the
// absolute scale, single on the relative ones.
template <class T>
ChartPoints UpperLimitLine(const AcceptanceLimits& limits, DiffScale scale, T minAverage, T maxAverage);

// The message of the relative chart that cannot be drawn.
extern const char* const kRelativePlotError; // "error in rel BA plot"

// True when the limit lines of both charts of acceptance limits on `scale`
// can be formed: the relative chart forms its positions across the
// averages in single precision, where they can overflow.
bool AcceptanceLinesHeld(const AcceptanceLimits& limits, DiffScale scale, double minAverage, double maxAverage);

// Samples plus the two limit lines (series 2 = -L, series 3 = +L); the
// lines are formed in the extent's precision T.
template <class T>
DiffChart AcceptanceLimitsChart(int n, const std::vector<double>& averages, const std::vector<double>& differences,
                                const AcceptanceLimits& limits, DiffScale scale, T minAverage, T maxAverage);

} // namespace vq
