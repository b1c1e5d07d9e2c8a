#pragma once
// The options of the precision evaluation: the variant (one run in one
// column, or several runs in a block of columns) and each variant's numbers,
// as its dialog's check read them.

namespace vq {

struct PrecisionOptions {
    // Precision from a single run; otherwise from several runs.
    bool singleRun = true;
    // Single run: the column and the outlier limit in SD units.
    int column = 2;
    float limit = 4;
    // Several runs: the first and the last column, the outlier limit and
    // whether the means are shown.
    int firstColumn = 0;
    int lastColumn = 0;
    float runsLimit = 4;
    bool showMeans = true;
};

} // namespace vq
