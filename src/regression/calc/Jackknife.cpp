#include "regression/calc/Jackknife.h"

#include "platform/basic/VbError.h"
#include "stats/Checkpoint.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/ParallelBlocks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

namespace vq {

namespace {

// Blocks of consecutive leave-one-out fits: about eight for each thread, so
// that threads that finish early take more.
int JackknifeBlock(int n)
{
    const int blocks = 8 * CalculationThreads();
    return std::max(1, (n + blocks - 1) / blocks);
}

// The steps of the jackknife, as the line naming one that overflows tells
// them.
constexpr const char* kPseudoValueStep = "a jackknife pseudo-value n T - (n - 1) T(-j) of the line's figures";
constexpr const char* kJackknifeSeStep = "a jackknife standard error of the line's figures";

// What became of one leave-one-out statistic.
enum class LeaveOutOutcome : char { kFormed, kNotFormed, kThrew };

} // namespace

bool JackknifeStandardErrors(int n, const std::vector<double>& full, const LeaveOneOutMaker& make, bool single,
                             std::vector<double>& se)
{
    if (n < 2)
        return false;
    const size_t m = full.size();
    std::vector<std::vector<double>> pseudo(m, std::vector<double>(static_cast<size_t>(n) + 1, 0.0));
    std::vector<LeaveOutOutcome> outcome(static_cast<size_t>(n) + 1, LeaveOutOutcome::kFormed);
    std::vector<std::exception_ptr> thrown(static_cast<size_t>(n) + 1);
    std::atomic<long long> formed{0};
    ParallelBlocks(1, n, JackknifeBlock(n), [&](int from, int to) {
        const LeaveOneOut leaveOut = make();
        std::vector<double> values(m, 0.0);
        // A block ends at its first j that fails: no later j can decide.
        for (int j = from; j <= to; ++j) {
            const size_t at = static_cast<size_t>(j);
            try {
                if (!leaveOut(j, values) || values.size() != m) {
                    outcome[at] = LeaveOutOutcome::kNotFormed;
                    return;
                }
                for (size_t s = 0; s < m; ++s) {
                    const double p = static_cast<double>(n) * full[s] - static_cast<double>(n - 1) * values[s];
                    pseudo[s][at] = single ? static_cast<double>(CheckFiniteSingle(p, kPseudoValueStep))
                                           : CheckFinite(p, kPseudoValueStep);
                }
                ComputationCheckpointAdding(formed, 1, n);
            } catch (...) {
                outcome[at] = LeaveOutOutcome::kThrew;
                thrown[at] = std::current_exception();
                return;
            }
        }
    });
    // A stop asked for ends the run, whatever the leave-one-out fits left.
    ThrowIfComputationStopped();
    for (int j = 1; j <= n; ++j) {
        const size_t at = static_cast<size_t>(j);
        if (outcome[at] == LeaveOutOutcome::kNotFormed)
            return false;
        if (outcome[at] == LeaveOutOutcome::kThrew)
            std::rethrow_exception(thrown[at]);
    }
    std::vector<double> out(m, 0.0);
    const double root = std::sqrt(static_cast<double>(n));
    for (size_t s = 0; s < m; ++s) {
        // A failed SD (shown by the library) leaves 0, which the tests stop on.
        if (single) {
            const std::vector<float> p(pseudo[s].begin(), pseudo[s].end());
            float mean = 0, sd = 0, minimum = 0, maximum = 0;
            GoOnAfterShownFailure(DescriptiveStats(n, p, mean, sd, minimum, maximum));
            out[s] = CheckFiniteSingle(static_cast<double>(sd) / root, kJackknifeSeStep);
        } else {
            double mean = 0, sd = 0, minimum = 0, maximum = 0;
            GoOnAfterShownFailure(DescriptiveStats(n, pseudo[s], mean, sd, minimum, maximum));
            out[s] = CheckFinite(sd / root, kJackknifeSeStep);
        }
    }
    se = std::move(out);
    return true;
}

namespace {

// The statistics of a line whose standard errors the jackknife gives: slope,
// intercept, the line at the two critical values and at the band positions.
std::vector<double> LineStatistics(double a, double b, const LinePoints& at, bool single)
{
    const auto held = [single](double v) {
        constexpr const char* step = "the line at a critical value or a position of the confidence band";
        return single ? static_cast<double>(CheckFiniteSingle(v, step)) : CheckFinite(v, step);
    };
    std::vector<double> s;
    s.reserve(4 + kBandPositions);
    s.push_back(b);
    s.push_back(a);
    s.push_back(held(a + b * at.xc1));
    s.push_back(held(a + b * at.xc2));
    for (int k = 1; k <= kBandPositions; ++k)
        s.push_back(held(a + b * at.positions.at(k)));
    return s;
}

} // namespace

bool JackknifeLine(int n, const LinePoints& at, const LineRefitMaker& make, bool single, LineFit& fit)
{
    const std::vector<double> full = LineStatistics(fit.a, fit.b, at, single);
    std::vector<double> se;
    const bool done = JackknifeStandardErrors(
        n, full,
        [&]() -> LeaveOneOut {
            return [&at, single, refit = make()](int j, std::vector<double>& values) {
                double a = 0, b = 0;
                if (!refit(j, a, b))
                    return false;
                values = LineStatistics(a, b, at, single);
                return true;
            };
        },
        single, se);
    if (!done)
        return false;
    fit.seB = se[0];
    fit.seA = se[1];
    fit.seXc1 = se[2];
    fit.seXc2 = se[3];
    fit.seBand.assign(kBandPositions + 1, 0.0);
    for (int k = 1; k <= kBandPositions; ++k)
        fit.seBand[k] = se[3 + k];
    return true;
}

} // namespace vq
