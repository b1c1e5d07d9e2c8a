#pragma once
// The polynomial regression of y on x (degree 1 to 5): the fit, its F-tests
// (PolynomialFTests.h), the outlier screen of the residuals, y estimated at
// an optional x, the optional tables, the curve and the standardized
// residuals, without any window. The window writes the rows of every stage
// the run reached (frmPolynRegO).
//
// Qt-free; arrays 1-based with index 0 unused (stats/Descriptive.h). The
// messages of the library routines (the F-tests, the outlier screen) are
// shown through LibraryMessage while the run goes on; the analysis's own
// outcome is the status.
#include "platform/basic/DecidedFigure.h"
#include "stats/ColumnCause.h"
#include "stats/FittedPolynomial.h"
#include "stats/PolynomialFTests.h"
#include "stats/Outlier.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

// The choices of a run as the dialog holds them.
struct PolynomialRegressionOptions {
    int degree = 2;                 // 1..5
    float outlierLimit = 4;         // k, in SDs
    std::optional<double> xValue;   // where y is estimated; none when not given
    bool valueTable = false;        // x, y, Yest and y - Yest
    bool band = false;              // Yest -/+ t95 SDy.x (columns and curve plot)
};

// How far a run got; each stage includes those before it.
enum class PolynomialStage : int {
    kNone = 0, // refused or the fit failed: nothing to write
    kFitted,   // header and coefficients
    kTested,   // sums of squares, F-tests, correlation coefficient
    kScreened, // the outlier line
    kValueAtX, // y estimated at the x typed (when one is typed)
    kTables,   // the value table, the band columns, "Outliers in bold"
    kCurve,    // the curve plot
    kComplete, // the standardized residuals and their plot
};

enum class PolynomialStatus {
    kOk,
    kDegreeTooHigh, // degree above n - 2
    kError,         // a run-time failure ended the run ("Error")
    kXValueOutOfReach, // y at the x typed overflows: nothing past the outlier line
};

extern const char* const kDegreeTooHighMessage;
// The line under the outlier screen's message when every point lies on the
// fitted polynomial (SDy.x = 0); where every y is one value, it names the y
// column first.
extern const char* const kExactFitCause;

// Points of the curve plot.
constexpr int kCurvePoints = 100;

struct PolynomialRegressionResult {
    PolynomialStatus status = PolynomialStatus::kOk;
    PolynomialStage stage = PolynomialStage::kNone;
    // The F-tests or the curve failed: the run reports "Error" at its end,
    // once (the F-tests' own "Error" is not shown besides).
    bool errorFlag = false;
    // With status kError, the line that names the cause where one is known
    // (the X value box that holds no number).
    std::string cause;
    // With status kError, the cause has already been named in a box of the
    // run (an exact fit, in the outlier screen's): no other box follows.
    bool causeShown = false;
    // The step that overflowed, when one ended the run or failed the
    // F-tests or the curve (for the window to name with the value).
    OverflowStep overflow;
    // The fit does not exist: fewer than degree + 1 of the x values differ
    // by more than rounding (PolynomialFit).
    bool noFit = false;

    int n = 0;
    int degree = 0;
    std::vector<double> x, y;  // the pairs, 1..n
    std::vector<double> coef;  // b0..bd at 1..d + 1, as fitted (the F-tests take these)
    FittedPolynomial curve;    // the same polynomial, as evaluated at any x
    PolynomialFTestsResult tests;
    double sdyx = 0;           // sqrt(m1sq)
    double r = 0;              // sqrt(R2)

    // Outlier screen: values (residuals, single precision), n and count in
    // the outlier state, the limit there the user's k; the flags are the
    // analysis's own.
    OutlierState outliers;
    std::vector<int16_t> flags; // 1..n
    float k = 0;
    double limitPassed = 0;     // k sqrt(n - 1) / sqrt(n - d - 1)

    bool hasXValue = false;
    double xValue = 0;
    double yestAtX = 0;

    double t95 = 0;
    std::vector<double> bandLow, bandHigh; // Yest -/+ t95 SDy.x, 1..n (with the band)

    bool curveOk = false;
    std::vector<double> curveX, curveY;                  // 1..kCurvePoints
    std::vector<double> curveBandLow, curveBandHigh;     // with the band
    std::vector<double> stdres;                          // 1..n

    // The figures as shown, as the run decided them (DecidedFigure.h):
    // the coefficients, each fitted value and residual against those of the
    // polynomial fitted to the values as typed; the residual sum of squares
    // and SDy.x 0 only for an exact fit, the regression's only where the
    // fitted values do not vary; the rest formed from them.
    struct Shown {
        std::vector<ResultFigure> coef; // 1..d + 1
        ResultFigure SSreg, m2sq, SSres, m1sq, sdyx, F, P, Flast, Plast, r, yestAtX, t95;
        std::vector<ResultFigure> yest, residual, bandLow, bandHigh; // 1..n
    } shown;
};

// The analysis of (x(i), y(i)), i = 1..n, n >= 3, x ascending. `yColumn`,
// where given, names the y column in the cause of an exact fit whose y are
// all one value.
PolynomialRegressionResult AnalysePolynomialRegression(int n, const std::vector<double>& x,
                                                       const std::vector<double>& y,
                                                       const PolynomialRegressionOptions& options,
                                                       const NamedColumn* yColumn = nullptr);

} // namespace vq
