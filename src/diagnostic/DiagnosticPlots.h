#pragma once
#include <QString>
// The charts of frmDiaPlot: the frequency polygons of the two groups with
// the cut-off, the ROC curve of one test, and the ROC curves of two tests.
// Series 1 is drawn blue and series 2 red by the window's design.
namespace vq {

struct FrequencyPolygonPair;
struct RocCurve;

// Series 1 and 2 the polygons, series 3 the cut-off as a dotted line from 0
// to 0.25; the legend names them as the results grid does: "Non-diseased
// group", "Diseased group", "Cut-Off value". Puts back the window's own
// caption and the design's axis titles (an ROC plot may have changed them).
void PlotFrequencyPolygons(const FrequencyPolygonPair& polygons, double cutoff);

// Points 1..N of the curve, (1 - specificity, sensitivity); the last point, (0, 0), is not
// drawn. Caption "ROC-curve", axes "1-Specificity" and "Sensitivity".
void PlotRocCurve(const RocCurve& curve);

// Test 1's curve as series 1, test 2's as series 2, caption "Comparison of
// ROC-curves", the legend "Diagnostic test 1" and "Diagnostic test 2" as
// the results grid names them.
void PlotRocComparison(const RocCurve& first, const RocCurve& second);

} // namespace vq
