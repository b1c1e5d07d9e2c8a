#pragma once
// The results tables of the diagnostic tests, written row by row into the
// grid of frmDiaDisplay: specificity and sensitivity at a cut-off, the ROC
// area of one test, and the comparison of two tests.
#include "diagnostic/DiagnosticGroup.h"

#include <optional>

namespace vq {

class VaSpread;
struct SensitivitySpecificityFigures;
struct RocComparison;

// The bootstrap standard error of an ROC area with its t and limits.
struct RocAreaSe {
    double se = 0, t = 0, lower = 0, upper = 0;
};

void WriteSensitivitySpecificityResults(VaSpread& grid, const DiagnosticGroup& healthy, const DiagnosticGroup& diseased,
                          const SensitivitySpecificityFigures& figures);
void WriteRocResults(VaSpread& grid, const DiagnosticGroup& healthy, const DiagnosticGroup& diseased, float area,
                     const std::optional<RocAreaSe>& se);
// groups: test 1 non-diseased, test 1 diseased, test 2 non-diseased, test 2
// diseased.
void WriteComparisonResults(VaSpread& grid, const DiagnosticGroup (&groups)[4], const RocComparison& comparison);

} // namespace vq
