/*
 * Computes a diagnostic test's specificity and sensitivity at a cut-off.
 * EvaluateSensitivitySpecificityFigures checks both groups and lets SelectCutoff choose the
 * cut-off. SensitivitySpecificityAtCutoff then counts each group's values at or below it and turns
 * the counts into proportion estimates with 95 % limits.
 */
#include "diagnostic/calc/SensitivitySpecificity.h"

#include "stats/LibMessage.h"
#include "stats/TQuantile.h"

namespace vq {

SensitivitySpecificityFigures SensitivitySpecificityAtCutoff(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                 const CutoffChoice& cutoff)
{
    // t starts at 1.96, and TQuantile975 is then asked for the point at 1001 degrees of freedom;
    // the header treats the two as equal.
    double t = 1.96;
    GoOnAfterShownFailure(TQuantile975(1001, t));
    SensitivitySpecificityFigures f;
    f.cutoff = cutoff;
    f.specificity = EstimateProportion(CountAtOrBelow(x1, n1, cutoff.cutoff), n1, t);
    // Diseased values above the cut-off are positives: n2 minus those at or below it.
    f.sensitivity = EstimateProportion(n2 - CountAtOrBelow(x2, n2, cutoff.cutoff), n2, t);
    return f;
}

bool EvaluateSensitivitySpecificityFigures(const CutoffOptions& options, int n1, const std::vector<float>& x1, int n2,
                             const std::vector<float>& x2, SensitivitySpecificityFigures& out)
{
    CutoffChoice choice;
    // The groups are 1-based, so each vector must hold more elements than its count.
    const bool groups = n1 >= 1 && n2 >= 1 && x1.size() > static_cast<std::size_t>(n1) &&
                        x2.size() > static_cast<std::size_t>(n2);
    if (!groups) {
        LibraryMessage("Error in Specificity/Sensitivity routine");
        return false;
    }
    if (!SelectCutoff(options, n1, x1, n2, x2, choice))
        return false; // it has shown its message: one box
    out = SensitivitySpecificityAtCutoff(n1, x1, n2, x2, choice);
    return true;
}

} // namespace vq
