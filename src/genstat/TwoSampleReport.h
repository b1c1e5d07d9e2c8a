#pragma once
// The results blocks of the two-sample tests in frmGenDDisplay's grid.
#include "genstat/calc/TwoSamples.h"

#include <QString>

namespace vq {

class VaSpread;

// The columns' numbers and names, as the header shows them.
struct TwoSampleColumns {
    int col1 = 0, col2 = 0;
    QString name1, name2;
    // The size of each sample's values (the largest): their unit.
    double size1 = 0, size2 = 0;
};

void WriteUnpairedTTest(VaSpread& grid, const TwoSampleColumns& c, int n1, int n2, const UnpairedTResult& r);
void WritePairedTTest(VaSpread& grid, const TwoSampleColumns& c, int n, const PairedTResult& r);
void WriteFTest(VaSpread& grid, const TwoSampleColumns& c, int n1, int n2, const FTestResult& r);
void WriteMannWhitney(VaSpread& grid, const TwoSampleColumns& c, int n1, int n2, const MannWhitneyResult& r);
void WriteWilcoxon(VaSpread& grid, const TwoSampleColumns& c, int n, const WilcoxonResult& r);

} // namespace vq
