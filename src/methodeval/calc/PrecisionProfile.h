#pragma once
// The precision profile: one SD and one CV% per level, the CV% not
// determinable ("n.d.") where the level is 0. From worksheet columns of
// levels and SDs (pairs), or from raw data, one column of replicates per
// level whose mean is the level.
//
// Reference: Ekins, R. P. (1981). The "precision profile": its use in RIA assessment and design. Ligand Quarterly 4,
//   33-37.
#include "methodeval/calc/LevelColumns.h"

#include <vector>

namespace vq {

// Arrays 1..levels (index 0 unused).
struct PrecisionProfile {
    int levels = 0;
    std::vector<double> level, sd, cv;
    // The same as shown (DecidedFigure.h): typed pairs as held; from raw
    // data each column's decided mean and SD; each CV% formed from them.
    std::vector<ResultFigure> shownLevel, shownSd, shownCv;
    std::vector<bool> cvDefined; // false: "n.d." (level 0)
    int notDetermined = 0;       // levels whose CV% is "n.d."
    // From raw data: the columns (level k + 1 at columns[k]) with N and
    // outlier mark.
    std::vector<LevelColumn> columns;
    std::string screenMessage; // from raw data: the outlier screens, told once ("" for none)
    bool AllCvDefined() const { return notDetermined == 0; }
};

enum class ProfileStatus {
    kOk,
    kNegativeSd,   // an SD below 0 among the pairs
    kTooFewValues, // a raw data column with fewer than two values
    kFailure,      // a column not read, a figure beyond the double range, counts beyond the arrays
};

// 100 sd / |level|; false for level 0 ("n.d."). Throws nothing; `cv` is
// written only when defined (it may then be infinite: the caller checks).
bool CvPercent(double sd, double level, double& cv);

// Levels from level(1..nLevels) and SDs from sd(1..nSd): the first
// min(nLevels, nSd) pairs in worksheet order (the surplus of the longer
// column is ignored). `failedPair`, when given, gets the pair a stop is
// for: the first SD below 0 (kNegativeSd), or the pair whose CV% overflows
// (kFailure).
[[nodiscard]] ProfileStatus ComputePrecisionProfilePairs(int nLevels, const std::vector<double>& level, int nSd,
                                                         const std::vector<double>& sd, PrecisionProfile& out,
                                                         int* failedPair = nullptr);

// From raw data: `read` holds the columns (ReadLevelColumns), each a level
// whose mean is the level; each column is screened for outliers through
// `outliers` at `outlierLimit` (left with the last column's screen). The
// first column that fails decides the status.
[[nodiscard]] ProfileStatus ComputePrecisionProfileRaw(const LevelColumnValues& read, float outlierLimit,
                                                       OutlierState& outliers, PrecisionProfile& out);

// Adds the CV% of each level of a profile whose levels and SDs are set;
// `failedLevel` as ComputePrecisionProfilePairs gives it.
[[nodiscard]] ProfileStatus CompleteProfileCv(PrecisionProfile& profile, int* failedLevel = nullptr);

} // namespace vq
