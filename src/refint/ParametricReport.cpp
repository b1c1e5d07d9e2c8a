#include "refint/ParametricReport.h"

#include "platform/basic/Convert.h"
#include "refint/RefIntervalReport.h"
#include "windows/ResultsGrid.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// The texts of a transformed procedure.
struct TransformedTexts {
    QString variableLabel; // row 5
    QString title;         // row 7
    QString parameter;     // row 11
    QString normality;     // row 19
    QString heading;       // row 32
    QString mean, sd, skewness, kurtosis; // rows 34 to 37
};

TransformedTexts Measures(const QString& label, const QString& title, const QString& parameter,
                          const QString& values)
{
    const QString n = QStringLiteral("  Result of Normality test on %1 (Anderson-Darling): ").arg(values);
    return {label,
            title,
            parameter,
            n,
            QString(),
            QString(),
            QString(),
            QString(),
            QString()};
}

TransformedTexts TextsOf(RefProcedure p)
{
    const QString analyte = QStringLiteral("  Analyte: ");
    const QString variable = QStringLiteral(" Variable:");
    auto named = [](TransformedTexts t, const QString& kind) {
        t.heading = QStringLiteral("  Display of measures on %1-transformed data ").arg(kind);
        t.mean = QStringLiteral("  Mean of %1-transformed values: ").arg(kind);
        t.sd = QStringLiteral("  SD of %1-transformed-values: ").arg(kind);
        t.skewness = QStringLiteral("  Skewness of %1-transformed-values: ").arg(kind);
        t.kurtosis = QStringLiteral("  Kurtosis of %1-transformed-values: ").arg(kind);
        return t;
    };
    switch (p) {
    case RefProcedure::kLog: {
        TransformedTexts t = Measures(analyte, QStringLiteral("  Parametric procedure on log-transformed values"),
                                      QStringLiteral("  Geometric mean: "), QStringLiteral("log-transformed values"));
        t.heading = QStringLiteral("  Display of measures on log-transformed data ");
        t.mean = QStringLiteral("  Mean of log-values: ");
        t.sd = QStringLiteral("  SD of log-values: ");
        t.skewness = QStringLiteral("  Skewness of log-values: ");
        t.kurtosis = QStringLiteral("  Kurtosis of log-values: ");
        return t;
    }
    case RefProcedure::kPower:
        return named(Measures(variable, QStringLiteral("  Parametric procedure on basis of power-transformed values"),
                              QStringLiteral("  Power exponent: "), QStringLiteral("power-transformed values")),
                     QStringLiteral("power"));
    case RefProcedure::kExponential:
        return named(
            Measures(analyte, QStringLiteral("  Parametric procedure on basis of exponential-transformed values"),
                     QStringLiteral("  Exponential transformation constant: "),
                     QStringLiteral("exponential-transformed values")),
            QStringLiteral("exponential"));
    case RefProcedure::kPowerModulus:
        return named(
            Measures(variable, QStringLiteral("  Parametric procedure on basis of power-modulus-transformed values"),
                     QStringLiteral("  Power exponent: "), QStringLiteral("power-modulus-transformed values")),
            QStringLiteral("power-modulus"));
    case RefProcedure::kExpoModulus:
    default:
        return named(
            Measures(analyte, QStringLiteral("  Parametric procedure on basis of expo-modulus-transformed values"),
                     QStringLiteral("  Transformation constant: "), QStringLiteral("expo-modulus-transformed values")),
            QStringLiteral("expo-modulus"));
    }
}

// The units of the figures: the values and those worked on (transformed
// or not), the computed figures in double from values held in single
// precision.
struct ParametricUnits {
    FigureUnit data, computed;       // the values' unit
    FigureUnit workedData, worked;   // the values worked on
};

ParametricUnits UnitsOf(int n, const std::vector<float>& x, const ParametricResult& r, bool transformed)
{
    ParametricUnits u;
    const double size = n >= 1 ? std::max(std::fabs(double(x[1])), std::fabs(double(x[size_t(n)]))) : 0.0;
    u.data = DataUnit(size);
    u.computed = DataUnit(size);
    double workedSize = size;
    if (transformed && n >= 1 && r.transformed.size() > size_t(n))
        workedSize = std::max(std::fabs(r.transformed[1]), std::fabs(r.transformed[size_t(n)]));
    u.workedData = DataUnit(workedSize);
    u.worked = DataUnit(workedSize);
    return u;
}

void WriteLimitRows(VaSpread& grid, const RefLimits& l, const FigureUnit& unit)
{
    WriteResultText(grid, 1, 15, QStringLiteral("  2.5-Percentile:   "));
    WriteResultNumber(grid, 2, 15, l.lowerLimit, unit);
    WriteResultText(grid, 1, 16, QStringLiteral("  90%-confidence interval:"));
    WriteResultNumber(grid, 2, 16, l.lowerCiLow, unit);
    WriteResultNumber(grid, 3, 16, l.lowerCiHigh, unit);
    WriteResultText(grid, 1, 17, QStringLiteral("  97.5-Percentile:   "));
    WriteResultNumber(grid, 2, 17, l.upperLimit, unit);
    WriteResultText(grid, 1, 18, QStringLiteral("  90%-confidence interval:"));
    WriteResultNumber(grid, 2, 18, l.upperCiLow, unit);
    WriteResultNumber(grid, 3, 18, l.upperCiHigh, unit);
}

// An outlier block from `top` (22 or 39): the count, the limit and at most
// five of the flagged values. With outliers the limit goes one row lower
// in the first block (row 24), not in the second (row 40).
// The values listed are values as typed, or transformed (formed from them
// by the transformation).
void WriteOutlierBlock(VaSpread& grid, int top, bool transformedBlock, const ParametricResult& r, int n,
                       const std::vector<double>& values, const FigureUnit& data)
{
    const QString limitLabel = QStringLiteral("  Number of SDs as outlier limit: ");
    const QString limitText = QString::fromStdString(SingleText(r.outlierLimit));
    if (r.outlierCount == 0) {
        WriteResultText(grid, 1, top, QStringLiteral("  No outliers  "));
        WriteResultText(grid, 1, top + 1, limitLabel);
        WriteResultText(grid, 2, top + 1, limitText);
        return;
    }
    WriteResultText(grid, 1, top, QStringLiteral("  Number of outlier(s) detected: "));
    WriteResultText(grid, 2, top, QString::number(r.outlierCount));
    const int limitRow = transformedBlock ? top + 1 : top + 2;
    WriteResultText(grid, 1, limitRow, limitLabel);
    WriteResultText(grid, 2, limitRow, limitText);
    const int listRow = transformedBlock ? top + 2 : top + 3;
    WriteResultText(grid, 1, listRow,
                    transformedBlock ? QStringLiteral("  Outliers (transformed): ") : QStringLiteral("  Outliers: "));
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        if (r.outlierFlags[i] != 1)
            continue;
        ++k;
        if (k <= 5) {
            WriteResultNumber(grid, 1, listRow + k,
                              transformedBlock ? ResultFigure::Derived(values[i]) : ResultFigure::AsHeld(values[i]),
                              data);
        }
    }
    if (k > 5)
        WriteResultText(grid, 1, listRow + 6, QStringLiteral("  More than 5 outliers that are not displayed "));
}

void WriteCommonRows(VaSpread& grid, const QString& label, const QString& title, const QString& name, int n,
                     const std::vector<double>& typed, const FigureUnit& data)
{
    WriteRefHeader(grid, label, name);
    WriteResultText(grid, 1, 7, title, true);
    WriteResultText(grid, 1, 9, QStringLiteral("  Number of observations: "));
    WriteResultText(grid, 2, 9, QString::number(n));
    WriteResultText(grid, 1, 10, QStringLiteral("  Total range: "));
    WriteResultNumber(grid, 2, 10, ResultFigure::AsHeld(typed[1]), data);
    WriteResultNumber(grid, 3, 10, ResultFigure::AsHeld(typed[n]), data);
}

} // namespace

void WriteParametricReport(VaSpread& grid, RefProcedure procedure, const QString& variableName, int n,
                           const std::vector<float>& x, const std::vector<double>& typed, const ParametricResult& r)
{
    const ParametricUnits u = UnitsOf(n, x, r, procedure != RefProcedure::kDirect);
    if (procedure == RefProcedure::kDirect) {
        WriteCommonRows(grid, QStringLiteral(" Variable:"),
                        QStringLiteral("  Parametric procedure (untransformed values)"), variableName, n, typed,
                        u.data);
        WriteResultText(grid, 1, 8, QStringLiteral("  Percentiles as mean+/-1.96(1/(1-1/(4(n-1)))) SD"));
        WriteResultText(grid, 1, 11, QStringLiteral("  Mean and SD: "));
        WriteResultNumber(grid, 2, 11, r.mean, u.computed);
        WriteResultNumber(grid, 3, 11, r.sd, u.computed);
        // Skewness and kurtosis have no unit.
        WriteResultText(grid, 1, 12, QStringLiteral("  Coeff. of skewness: "));
        WriteResultNumber(grid, 2, 12, r.skewness);
        WriteResultText(grid, 1, 13, QStringLiteral("  Coeff. of kurtosis: "));
        WriteResultNumber(grid, 2, 13, r.kurtosis);
        WriteResultText(grid, 1, 14, QStringLiteral("  Parametric reference interval estimates: "));
        WriteLimitRows(grid, r.limits, u.computed);
        WriteResultText(grid, 1, 19, QStringLiteral("  Result of Normality test  (Anderson-Darling): "));
        WriteResultText(grid, 1, 20, QStringLiteral("  P "));
        WriteResultText(grid, 2, 20, QString::fromStdString(r.normalityText));
        WriteOutlierBlock(grid, 22, false, r, n, typed, u.data);
        return;
    }
    const TransformedTexts t = TextsOf(procedure);
    WriteCommonRows(grid, t.variableLabel, t.title, variableName, n, typed, u.data);
    WriteResultText(grid, 1, 11, t.parameter);
    if (procedure == RefProcedure::kLog) {
        // The geometric mean, in the values' unit.
        WriteResultNumber(grid, 2, 11, r.parameter, u.computed);
    } else {
        // An exponent (no unit) or a constant (in one over the values'
        // unit).
        WriteResultNumber(grid, 2, 11, r.parameter);
    }
    if (procedure == RefProcedure::kPowerModulus || procedure == RefProcedure::kExpoModulus) {
        WriteResultText(grid, 1, 12, QStringLiteral("  Modulus exponent: "));
        WriteResultNumber(grid, 2, 12, r.modulusExponent);
    }
    // The limits, back in the values' unit, are the data's unit's figures.
    WriteLimitRows(grid, r.limits, u.computed);
    WriteResultText(grid, 1, 19, t.normality);
    WriteResultText(grid, 1, 20, QStringLiteral("  P "));
    WriteResultText(grid, 2, 20, QString::fromStdString(r.normalityText));
    WriteOutlierBlock(grid, 22, false, r, n, typed, u.data);
    WriteResultText(grid, 1, 32, t.heading);
    WriteResultText(grid, 1, 33, QStringLiteral("  Total range "));
    WriteResultNumber(grid, 2, 33, ResultFigure::Derived(r.transformed[1]), u.workedData);
    WriteResultNumber(grid, 3, 33, ResultFigure::Derived(r.transformed[n]), u.workedData);
    WriteResultText(grid, 1, 34, t.mean);
    WriteResultNumber(grid, 2, 34, r.mean, u.worked);
    WriteResultText(grid, 1, 35, t.sd);
    WriteResultNumber(grid, 2, 35, r.sd, u.worked);
    // Skewness and kurtosis have no unit.
    WriteResultText(grid, 1, 36, t.skewness);
    WriteResultNumber(grid, 2, 36, r.skewness);
    WriteResultText(grid, 1, 37, t.kurtosis);
    WriteResultNumber(grid, 2, 37, r.kurtosis);
    WriteOutlierBlock(grid, 39, true, r, n, r.transformed, u.workedData);
}

} // namespace vq
