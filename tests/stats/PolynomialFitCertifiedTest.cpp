// The polynomial fit on the certified data sets of the NIST Statistical
// Reference Datasets for linear least squares: Norris (a straight line) and
// Wampler1 to Wampler5 (degree 5 on x = 0..20, growing noise). The certified
// coefficients and residual SDs are NIST's; tests/stats/ref/nist_polynomial.R
// reproduces them from the data as typed here (output beside it). The fit's
// residual SD has divisor n - 1, so the certified SD (divisor n - p) is
// converted. Accuracy is counted as NIST does, in correct digits (the log
// relative error, or the log absolute error where the certified value is 0).
#include "stats/PolynomialFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vq {
namespace {

struct CertifiedSet {
    std::string name;
    int degree;
    std::vector<double> x, y; // 0-based here
    std::vector<double> coef; // constant term first
    double sd;                // residual SD, divisor n - p
    double minDigits;         // correct digits asked of every figure
};

std::vector<double> Range0To20()
{
    std::vector<double> x;
    for (int i = 0; i <= 20; ++i)
        x.push_back(i);
    return x;
}

std::vector<double> PolynomialValues(const std::vector<double>& coef)
{
    std::vector<double> y;
    for (double x : Range0To20()) {
        double value = 0, power = 1;
        for (double c : coef) {
            value += c * power;
            power *= x;
        }
        y.push_back(value);
    }
    return y;
}

const std::vector<double> kOnes(6, 1.0);
const std::vector<double> kWampler2Coef = {1, 0.1, 0.01, 0.001, 1e-4, 1e-5};

std::vector<CertifiedSet> CertifiedSets()
{
    return {
        {"Norris", 1,
         {0.2,   337.4, 118.2, 884.6, 10.1,  226.5, 666.3, 996.3, 448.6, 777.0, 558.2, 0.4,
          0.6,   775.5, 666.9, 338.0, 447.5, 11.6,  556.0, 228.1, 995.8, 887.6, 120.2, 0.3,
          0.3,   556.8, 339.1, 887.2, 999.0, 779.0, 11.1,  118.3, 229.2, 669.1, 448.9, 0.5},
         {0.1,   338.8, 118.1, 888.0, 9.2,   228.1, 668.5, 998.5, 449.1, 778.9, 559.2, 0.3,
          0.1,   778.1, 668.8, 339.3, 448.9, 10.8,  557.7, 228.3, 998.0, 888.8, 119.6, 0.3,
          0.6,   557.6, 339.3, 888.0, 998.5, 778.9, 10.2,  117.6, 228.9, 668.4, 449.2, 0.2},
         {-0.262323073774029, 1.00211681802045}, 0.884796396144373, 12},
        {"Wampler1", 5, Range0To20(), PolynomialValues(kOnes), kOnes, 0, 9},
        {"Wampler2", 5, Range0To20(), PolynomialValues(kWampler2Coef), kWampler2Coef, 0, 12},
        {"Wampler3", 5, Range0To20(),
         {760,    -2042,  2111,   -1684,   3888,    1858,    11379,   17560,   39287,   64382,  113159,
          175108, 273291, 400186, 581243, 811568, 1121004, 1506550, 2002767, 2611612, 3369180},
         kOnes, 2360.14502379268, 9},
        {"Wampler4", 5, Range0To20(),
         {75901,  -204794, 204863, -204436, 253665,  -200894, 214131,  -185192, 221249,  -138370, 315911,
          -27644, 455253,  197434, 783995,  608816,  1370781, 1303798, 2205519, 2408860, 3444321},
         kOnes, 236014.502379268, 7},
        {"Wampler5", 5, Range0To20(),
         {7590001,   -20479994, 20480063,  -20479636, 25231365,  -20476094, 20489331,
          -20460392, 18417449,  -20413570, 20591111,  -20302844, 18651453,  -20077766,
          21059195,  -19666384, 26348481,  -18971402, 22480719,  -17866340, 10958421},
         kOnes, 23601450.2379268, 5},
    };
}

// Correct digits of `actual` against the certified value, capped at 15.
double CorrectDigits(double actual, double certified)
{
    const double error = certified == 0 ? std::fabs(actual) : std::fabs(actual - certified) / std::fabs(certified);
    return error == 0 ? 15 : std::min(15.0, -std::log10(error));
}

std::vector<double> CertifiedOneBased(const std::vector<double>& values)
{
    std::vector<double> out{0};
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

TEST(PolynomialFitCertified, CoefficientsAndResidualSdOfTheNistSets)
{
    for (const CertifiedSet& set : CertifiedSets()) {
        SCOPED_TRACE(set.name);
        const int n = static_cast<int>(set.x.size());
        ASSERT_EQ(set.y.size(), set.x.size());
        std::vector<double> coef(set.degree + 2, 0.0);
        double sdRes = -1;
        PolynomialFit(n, CertifiedOneBased(set.x), CertifiedOneBased(set.y), set.degree, sdRes, coef);
        for (int k = 0; k <= set.degree; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GE(CorrectDigits(coef[k + 1], set.coef[k]), set.minDigits) << coef[k + 1];
        }
        // The certified SD with divisor n - 1 instead of n - p.
        const double sd = set.sd * std::sqrt(double(n - set.degree - 1) / (n - 1));
        if (sd == 0)
            EXPECT_LT(sdRes, 1e-6 * std::fabs(set.y.back())) << sdRes; // exact data: rounding alone
        else
            EXPECT_GE(CorrectDigits(sdRes, sd), set.minDigits) << sdRes;
    }
}

} // namespace
} // namespace vq
