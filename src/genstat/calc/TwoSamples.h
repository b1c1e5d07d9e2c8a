#pragma once
// The two-sample tests: unpaired and paired t-test, F-test of two variances
// and the Mann-Whitney and Wilcoxon rank tests. The samples x1, x2 are held
// in single precision (widened); the rank tests order and tie the values as
// read (read1, read2: the same samples in the same order, in the precision
// the worksheet holds them), so that their ranks, and the P class, are the
// same in every unit (ties as stats/RankTies.h decides them: the
// Mann-Whitney test ties equal values; the Wilcoxon test ranks the
// differences tied at seven significant digits). Their medians are those
// of x1, x2; the Wilcoxon test's median difference is that of the
// differences as read. Samples are 1-based (index 0 unused);
// the unpaired tests take them sorted ascending, the paired ones in
// worksheet order. A test that cannot be computed returns false with the
// message to show (with the line that names the cause where it is known:
// samples or differences without spread).
//
// Reference: Mann, H. B. and Whitney, D. R. (1947). On a test of whether one of two random variables is stochastically
//   larger than the other. Ann. Math. Statist. 18, 50-60.
#include "platform/basic/DecidedFigure.h"
#include "stats/RankTies.h"

#include <string>
#include <vector>

namespace vq {

// The figures as each test decided them (DecidedFigure.h): a mean, a mean
// difference and a median against the same figure of the values as typed,
// an SD 0 where the values (the differences) are all one as typed.
struct SampleSummary {
    ResultFigure mean, variance, sd, sem;
};

struct UnpairedTResult {
    SampleSummary first, second;
    ResultFigure difference, se, t;
    double t975 = 0;
    ResultFigure lower, upper;
    int df = 0;
    std::string significance;
};

struct PairedTResult {
    std::vector<double> differences; // 1..n, second minus first, worksheet order
    ResultFigure mean, sd, sem, t;
    double t975 = 0;
    ResultFigure lower, upper;
    int df = 0;
    std::string significance;
};

struct FTestResult {
    SampleSummary first, second;
    ResultFigure f;
    double upperTail = 0;
    ResultFigure p;
    int dfNumerator = 0, dfDenominator = 0;
};

struct MannWhitneyResult {
    ResultFigure median1, median2;
    ResultFigure meanRank1, meanRank2;
    double t = 0, tMirror = 0, tMin = 0;
    std::string band;
};

struct WilcoxonResult {
    std::vector<double> differences; // 1..n, single precision, ascending
    ResultFigure median;             // of the differences as read
    double sMinus = 0, sPlus = 0, t = 0;
    std::string band; // empty when no band could be given (below 7 pairs)
};

[[nodiscard]] bool UnpairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                                 UnpairedTResult& r, std::string& message);
[[nodiscard]] bool PairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                               PairedTResult& r, std::string& message);
[[nodiscard]] bool FTestTwoSamples(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                                   FTestResult& r, std::string& message);
// The same tests given the samples also as the worksheet holds them
// (held1, held2: 1..n, in the order of x1, x2). Where single precision
// holds every value of both samples as typed (the shortest text of its
// single is the value typed), the tests compute in single precision as
// above; where it holds any value otherwise (16777217 as 16777216), they
// give the figures of the values as typed: the means, variances and
// differences formed from the values as typed (Reckoned.h), not from their
// singles, nor with the rounding of double arithmetic on the values held.
// The Mann-Whitney test takes its medians from the same values (read1,
// read2) by the same rule.
[[nodiscard]] bool UnpairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                                 const std::vector<double>& held1, const std::vector<double>& held2,
                                 UnpairedTResult& r, std::string& message);
[[nodiscard]] bool PairedTTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                               const std::vector<double>& held1, const std::vector<double>& held2, PairedTResult& r,
                               std::string& message);
[[nodiscard]] bool FTestTwoSamples(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                                   const std::vector<double>& held1, const std::vector<double>& held2, FTestResult& r,
                                   std::string& message);
// The Mann-Whitney test needs this many values in each group at least.
inline constexpr int kMannWhitneyLeast = 5;
[[nodiscard]] bool MannWhitneyTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                                   const std::vector<double>& read1, const std::vector<double>& read2,
                                   MannWhitneyResult& r, std::string& message);

// The fewest pairs the paired Wilcoxon test gives a band for, and the
// message of fewer (the dialog refuses them before any figure).
constexpr int kFewestWilcoxonPairs = 7;
extern const char* const kTooFewWilcoxonPairs;

// False with the message for unequal sizes. Below 7 pairs the figures are
// given without a band and `message` holds why.
[[nodiscard]] bool WilcoxonPairedTest(int n1, const std::vector<double>& x1, int n2, const std::vector<double>& x2,
                                      const std::vector<double>& read1, const std::vector<double>& read2,
                                      WilcoxonResult& r, std::string& message);

// The band of T for n >= 7 pairs: from the exact critical values of the
// signed-rank distribution for 7 to 16 pairs ("n.s.", " 0.01 < P < 0.05",
// "P < 0.01"), beyond them the normal deviate with continuity correction
// classified as a t with 1001 degrees of freedom.
std::string WilcoxonPBand(int n, double t);

// The band of the smaller rank sum: from the critical-value table for
// 5 <= m <= 15 and m + M <= 30 ("n.s.", "0.01 < P < 0.05", "P < 0.01"),
// beyond it the normal deviate with continuity correction classified as a
// t with 1001 degrees of freedom.
std::string MannWhitneyPBand(int count1, int count2, double tMin);

} // namespace vq
