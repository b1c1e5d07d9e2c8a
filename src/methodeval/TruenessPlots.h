#pragma once
// The trueness charts: per level the true value (red column) beside the
// mean of the measured values (blue column), and the mean plus its SEM as a
// dot to the right of the level. PlotTruenessProfile fills
// frmMethTruenessPlot1a, PlotTruenessProfilePercent the same picture in
// percent of the true value (which stands at 100) in frmMethTruenessPlot2.
// The windows are loaded hidden when needed; the dialog shows them.
// A filler that fails sets the error flag to 1, without a message.
#include "methodeval/calc/TruenessProfile.h"

#include <cstdint>

namespace vq {

void PlotTruenessProfile(const TruenessProfile& profile, int16_t& errorFlag);
// Only for a profile whose every percentage is determined.
void PlotTruenessProfilePercent(const TruenessProfile& profile, int16_t& errorFlag);

} // namespace vq
