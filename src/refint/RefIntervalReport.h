#pragma once
// The rows the reference-interval procedures write into the results grid
// of frmRefDisplay: the common header (rows 2 to 5) and the nonparametric
// block (rows 7 to 16).
#include "stats/RefLimits.h"

#include <QString>

namespace vq {

class VaSpread;

// Clears the grid and writes rows 2 to 5: title, project, analyst and date,
// and the variable line with its label ("  Analyte: " or " Variable:") and
// the column's name (" " when it has none).
void WriteRefHeader(VaSpread& grid, const QString& variableLabel, const QString& variableName);

// The texts of a nonparametric block.
struct NonparReportTexts {
    QString variableLabel; // row 5
    QString title;         // row 7 (bold)
    QString rule;          // row 8
};

// Rows 2 to 16 of a nonparametric procedure: header, title and rule, N,
// total range x(1) and x(N) as typed, median, and both percentiles with
// their confidence intervals (or that they cannot be estimated).
void WriteNonparReport(VaSpread& grid, const NonparReportTexts& texts, const QString& variableName, int n,
                       double first, double last, const ResultFigure& median, const RefLimits& limits);

} // namespace vq
