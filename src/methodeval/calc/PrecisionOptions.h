#pragma once
// The options of the precision evaluation as its dialog frmMethPrecisionOpt
// holds them: the variant (one run in one column, or several runs in a block
// of columns) and each variant's boxes, as typed. The dialog's OK tests the
// boxes of the chosen variant only.
#include <string>

namespace vq {

struct PrecisionOptions {
    // Option1: precision from a single run; otherwise from several runs.
    bool singleRun = true;
    // Single run: the column (Text1) and the outlier limit in SD units (Text2).
    std::string column;
    std::string limit;
    // Several runs: first and last column (Text6, Text7), the outlier limit
    // (Text3) and whether the means are shown (Check1).
    std::string firstColumn;
    std::string lastColumn;
    std::string runsLimit;
    bool showMeans = true;
};

// The boxes' captions in the dialog.
extern const char* const kPrecisionColumnCaption;      // Text1
extern const char* const kPrecisionLimitCaption;       // Text2 and Text3
extern const char* const kPrecisionFirstColumnCaption; // Text6
extern const char* const kPrecisionLastColumnCaption;  // Text7

// The OK check, in the dialog's order: for a single run the column, then the
// limit; for several runs the first column, the last column, then the limit.
// A column is a 16-bit whole number (rounded, halves to even) from 1 to 500;
// a limit a single-precision number above 0. Returns the message of the
// first box refused with the line naming the box (ColumnBoxRefusal,
// LimitBoxRefusal), or "" when every box is accepted.
std::string PrecisionOptionsRefusal(const PrecisionOptions& options);

} // namespace vq
