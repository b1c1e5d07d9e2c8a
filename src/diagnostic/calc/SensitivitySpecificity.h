#pragma once
// Specificity and sensitivity of a diagnostic test at its cut-off, each with
// its standard error and 95 % limits (t of 1001 df, i.e. 1.96).
#include "diagnostic/calc/Classification.h"
#include "diagnostic/calc/CutoffSelection.h"

#include <vector>

namespace vq {

struct SensitivitySpecificityFigures {
    CutoffChoice cutoff;
    ProportionEstimate specificity, sensitivity;
};

// The figures at a given cut-off (groups 1-based, ascending).
SensitivitySpecificityFigures SensitivitySpecificityAtCutoff(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                 const CutoffChoice& cutoff);

// The cut-off by the chosen rule, then the figures. Failure: the cut-off's
// messages alone (CutoffSelection.h), or "Error in Specificity/Sensitivity
// routine" for groups that cannot be used; false.
[[nodiscard]] bool EvaluateSensitivitySpecificityFigures(const CutoffOptions& options, int n1, const std::vector<float>& x1,
                                           int n2, const std::vector<float>& x2, SensitivitySpecificityFigures& out);

} // namespace vq
