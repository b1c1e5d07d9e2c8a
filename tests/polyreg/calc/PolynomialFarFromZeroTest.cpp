// Polynomial regression with x far from zero, offsets 10 to 1e6 and degrees
// 1 to 5. Measured data: R's figures (ref/far_from_zero.R, its output
// far_from_zero.tsv; R agrees with exact rational arithmetic to 2e-7, checked
// by ref/far_from_zero_exact.py --check). Exact data, and exact polynomials
// fitted one degree too low: ref/far_from_zero_exact.py (exact rational
// least squares), its output far_from_zero_exact.tsv.
#include "polyreg/calc/PolynomialRegression.h"

#include "TestPaths.h"
#include "stats/MessageLog.h"
#include "stats/Tolerance.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MessageLog;

// One row of a reference table: the set and its figures (NaN for NA).
struct FarSet {
    std::string kind;
    double offset = 0;
    int degree = 0;
    std::vector<double> x{0}, y{0}; // 1..n
    std::vector<double> figures;    // the columns after y

    int n() const { return static_cast<int>(x.size()) - 1; }
    std::string Name() const { return kind + " at " + std::to_string(offset) + ", degree " + std::to_string(degree); }
};

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        parts.push_back(part);
    return parts;
}

double Number(const std::string& text)
{
    return text == "NA" ? std::nan("") : std::strtod(text.c_str(), nullptr);
}

std::vector<FarSet> ReadSets(const char* name)
{
    std::ifstream file(std::string(VORQEL_TEST_SOURCE) + "/polyreg/calc/ref/" + name);
    std::vector<FarSet> sets;
    std::string line;
    std::getline(file, line); // the header
    while (std::getline(file, line)) {
        const std::vector<std::string> cells = Split(line, '\t');
        FarSet s;
        s.kind = cells.at(0);
        s.offset = Number(cells.at(1));
        s.degree = std::atoi(cells.at(2).c_str());
        for (const std::string& v : Split(cells.at(3), ','))
            s.x.push_back(Number(v));
        for (const std::string& v : Split(cells.at(4), ','))
            s.y.push_back(Number(v));
        for (size_t c = 5; c < cells.size(); ++c)
            s.figures.push_back(Number(cells[c]));
        sets.push_back(s);
    }
    return sets;
}

PolynomialRegressionOptions Degree(int degree)
{
    PolynomialRegressionOptions o;
    o.degree = degree;
    return o;
}

TEST(PolynomialFarFromZero, MeasuredDataGetTheirFTestsAtAnyOffset)
{
    const std::vector<FarSet> sets = ReadSets("far_from_zero.tsv");
    ASSERT_EQ(sets.size(), 60u);
    for (const FarSet& s : sets) {
        SCOPED_TRACE(s.Name());
        // F, P, SSres, R2, Flast, b0 and b1 (first degree).
        const double F = s.figures.at(0), P = s.figures.at(1), SSres = s.figures.at(2), R2 = s.figures.at(3);
        const double Flast = s.figures.at(4), b0 = s.figures.at(5), b1 = s.figures.at(6);
        MessageLog log;
        const PolynomialRegressionResult r = AnalysePolynomialRegression(s.n(), s.x, s.y, Degree(s.degree));
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(r.status, PolynomialStatus::kOk);
        ASSERT_TRUE(r.tests.generalTestRan);
        EXPECT_REL_NEAR(r.tests.F, F, 1e-6);
        EXPECT_REL_NEAR(r.tests.P, P, 1e-5);
        EXPECT_REL_NEAR(r.tests.SSres, SSres, 1e-6);
        EXPECT_NEAR(r.tests.R2, R2, 1e-11);
        if (s.degree >= 2) {
            // The extra sum of squares of a last coefficient that adds next
            // to nothing is the difference of two sums of squares that agree
            // to many figures: it keeps those of the sums (to 1e-6 of the
            // residual mean square, the rounding of the data far from zero).
            ASSERT_TRUE(r.tests.supplementaryTestRan);
            EXPECT_NEAR(r.tests.Flast, Flast, 1e-6 * (Flast + s.n() - s.degree - 1));
        } else {
            EXPECT_REL_NEAR(r.coef[2], b1, 1e-9);
            EXPECT_NEAR(r.coef[1], b0, 1e-9 * std::fabs(b1) * s.offset + 1e-9);
        }
    }
}

TEST(PolynomialFarFromZero, ExactDataTakeTheExactPathAtAnyOffset)
{
    int exact = 0;
    for (const FarSet& s : ReadSets("far_from_zero_exact.tsv")) {
        if (s.kind == "low")
            continue;
        SCOPED_TRACE(s.Name());
        ++exact;
        MessageLog log;
        const PolynomialRegressionResult r = AnalysePolynomialRegression(s.n(), s.x, s.y, Degree(s.degree));
        const std::vector<std::string> expected{std::string("Error in outlier evaluation\n") + kExactFitCause};
        EXPECT_EQ(log.Messages(), expected);
        EXPECT_EQ(r.tests.SSres, 0.0);
        EXPECT_FALSE(r.tests.generalTestRan);
        EXPECT_EQ(r.r, 1.0);
        EXPECT_EQ(r.stage, PolynomialStage::kCurve);
        EXPECT_TRUE(r.curveOk);
    }
    EXPECT_EQ(exact, 60);
}

TEST(PolynomialFarFromZero, ExactPolynomialsFittedOneDegreeTooLowKeepTheirCurvature)
{
    int low = 0;
    for (const FarSet& s : ReadSets("far_from_zero_exact.tsv")) {
        if (s.kind != "low")
            continue;
        SCOPED_TRACE(s.Name());
        ++low;
        // F, SSres, R2 and Flast, exact.
        const double F = s.figures.at(0), SSres = s.figures.at(1), R2 = s.figures.at(2), Flast = s.figures.at(3);
        MessageLog log;
        const PolynomialRegressionResult r = AnalysePolynomialRegression(s.n(), s.x, s.y, Degree(s.degree));
        EXPECT_TRUE(log.Messages().empty());
        ASSERT_TRUE(r.tests.generalTestRan);
        EXPECT_REL_NEAR(r.tests.F, F, 1e-7);
        EXPECT_REL_NEAR(r.tests.SSres, SSres, 1e-7);
        EXPECT_NEAR(r.tests.R2, R2, 1e-11);
        if (s.degree >= 2) {
            ASSERT_TRUE(r.tests.supplementaryTestRan);
            EXPECT_REL_NEAR(r.tests.Flast, Flast, 1e-7);
        }
    }
    EXPECT_EQ(low, 24);
}

} // namespace
} // namespace vq
