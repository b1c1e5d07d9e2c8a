#pragma once
// The several-samples analysis, run by the load of frmGenStatSevDisplay:
// reads the range of columns and the limit from frmGenstatSev, writes each
// group's count, mean and SD and the groups with outliers, and draws the
// groups into frmDotDetplot. False (after its message) when it stopped.
namespace vq {

class ResultsWindow;

bool SeveralGroupsAnalysis(ResultsWindow& window);

} // namespace vq
