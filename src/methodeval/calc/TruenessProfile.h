#pragma once
// The trueness profile: per level (one worksheet column each) the true
// value, read as the column's first value, and the measured values below
// it: their number, mean and standard error of the mean (SEM = SD / sqrt N),
// mean and SEM in percent of the true value, and the outlier mark.
// Percentages of a true value of 0 are not determinable ("n.d."); a profile
// with such a level draws no percent chart.
//
// Reference: ISO 5725-1 (1994). Accuracy (trueness and precision) of measurement methods and results - Part 1:
//   General principles and definitions; ISO 5725-4 (1994). Part 4: Basic methods for the determination of the
//   trueness of a standard measurement method.
#include "methodeval/calc/LevelColumns.h"

#include <string>
#include <vector>

namespace vq {

struct TruenessLevel {
    int column = 0;        // worksheet column number
    double trueValue = 0;  // the column's first value
    int N = 0;             // measured values
    double size = 0;       // the largest |value| of the measured values
    // As decided (DecidedFigure.h).
    ResultFigure mean;     // of the measured values
    ResultFigure sem;      // SD / sqrt(N)
    bool percentDetermined = false; // false when the true value is 0 ("n.d.")
    ResultFigure percentMean; // 100 mean / t
    ResultFigure percentSem;  // 100 SEM / |t|
    bool hasOutliers = false;
};

struct TruenessProfile {
    std::vector<TruenessLevel> levels; // level k + 1 at levels[k]
    std::string screenMessage;         // the levels' outlier screens, told once ("" for none)
    // Some level's percentages are "n.d.".
    bool anyUndetermined() const;
};

enum class TruenessStatus {
    Done,
    TooFewValues,  // " Sample size for measured values at given level < 2: No analysis "
    Failed,        // "Error occurred in Trueness Profile analysis"
};

// The message of a stop (empty for Done).
std::string TruenessStopMessage(TruenessStatus status);

// The dialog's entries, as its check read them.
struct TruenessOptions {
    int firstColumn = 0;
    int lastColumn = 0;
    float outlierLimit = 4; // in SDs
};

// The profile of the columns read (ReadLevelColumns of the columns first to
// last). Each level's measured
// values are screened at `outlierLimit` SDs through `outliers` (left with
// the last screened level). A stop leaves `profile` empty; the levels
// screened before it stay in `outliers`.
[[nodiscard]] TruenessStatus ComputeTruenessProfile(const LevelColumnValues& read, float outlierLimit,
                                                    OutlierState& outliers, TruenessProfile& profile);

// The y range of the trueness chart: 0 to the larger of the largest mean +
// SEM and the largest true value. The percent chart: 0 to the larger of the
// largest %Mean + %SEM and 100. A range whose top is not above 0 (every
// level below zero) is not set: `top` is left alone and the result is false.
[[nodiscard]] bool TruenessChartTop(const TruenessProfile& profile, double& top);
[[nodiscard]] bool TruenessPercentChartTop(const TruenessProfile& profile, double& top);

} // namespace vq
