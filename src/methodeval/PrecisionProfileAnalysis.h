#pragma once
// The precision profile runs of frmMethPrecProfOpt's OK: from columns of
// levels and SDs (EvaluatePrecisionProfilePairs) or from raw data columns
// (EvaluatePrecisionProfileRaw). Each writes the results window's grid,
// draws the SD plot and, when every level has a CV%, the CV% plot, and
// names the plot windows it drew in `drawn`. False (after its message) when
// it stopped before the results were complete.
#include <QStringList>

namespace vq {

class ResultsWindow;
struct PrecisionProfileOptions;

bool EvaluatePrecisionProfilePairs(ResultsWindow& window, const PrecisionProfileOptions& options,
                                   QStringList& drawn);
bool EvaluatePrecisionProfileRaw(ResultsWindow& window, const PrecisionProfileOptions& options,
                                 QStringList& drawn);

} // namespace vq
