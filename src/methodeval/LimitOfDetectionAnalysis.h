#pragma once
// Procedure B of the detection limit (CLSI EP17), run by the load of its
// results window frmMethDetLim17: the limit of blank from the blank column
// with its bootstrap SE, the pooled SD of the low-sample columns, cbeta, the
// limit of detection with its SE, the outlier marks of the low samples, and
// the dot plot of blanks and low samples in frmDotDetplot. False (after its
// messages) when it stopped; the rows written before stay.
namespace vq {

class ResultsWindow;

bool AnalyseLimitOfDetection(ResultsWindow& window);

} // namespace vq
