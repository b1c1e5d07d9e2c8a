#include "methodeval/calc/PrecisionProfile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vq {

bool CvPercent(double sd, double level, double& cv)
{
    if (level == 0)
        return false;
    cv = 100 * sd / std::fabs(level);
    return true;
}

ProfileStatus CompleteProfileCv(PrecisionProfile& p, int* failedLevel)
{
    const auto failed = [failedLevel](int i) {
        if (failedLevel)
            *failedLevel = i;
        return ProfileStatus::kFailure;
    };
    const std::size_t size = static_cast<std::size_t>(p.levels) + 1;
    if (p.levels < 0 || p.level.size() < size || p.sd.size() < size)
        return ProfileStatus::kFailure;
    p.cv.assign(size, 0.0);
    p.shownCv.assign(size, ResultFigure());
    p.cvDefined.assign(size, false);
    p.notDetermined = 0;
    for (int i = 1; i <= p.levels; ++i) {
        if (!std::isfinite(p.level[i]) || !std::isfinite(p.sd[i]))
            return failed(i);
        double cv = 0;
        p.cvDefined[i] = CvPercent(p.sd[i], p.level[i], cv);
        if (!p.cvDefined[i]) {
            ++p.notDetermined;
            continue;
        }
        if (!std::isfinite(cv))
            return failed(i);
        p.cv[i] = cv;
        p.shownCv[i] = ResultFigure::Derived(cv);
    }
    return ProfileStatus::kOk;
}

ProfileStatus ComputePrecisionProfilePairs(int nLevels, const std::vector<double>& level, int nSd,
                                           const std::vector<double>& sd, PrecisionProfile& out, int* failedPair)
{
    PrecisionProfile p;
    p.levels = std::min(nLevels, nSd);
    const std::size_t size = static_cast<std::size_t>(std::max(p.levels, 0)) + 1;
    if (p.levels < 1 || level.size() < size || sd.size() < size)
        return ProfileStatus::kFailure;
    p.level.assign(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(size));
    p.sd.assign(sd.begin(), sd.begin() + static_cast<std::ptrdiff_t>(size));
    p.shownLevel.assign(size, ResultFigure());
    p.shownSd.assign(size, ResultFigure());
    for (std::size_t i = 1; i < size; ++i) {
        p.shownLevel[i] = ResultFigure::AsHeld(p.level[i]);
        p.shownSd[i] = ResultFigure::AsHeld(p.sd[i]);
    }
    for (int i = 1; i <= p.levels; ++i) {
        if (p.sd[i] < 0) {
            if (failedPair)
                *failedPair = i;
            return ProfileStatus::kNegativeSd;
        }
    }
    const ProfileStatus status = CompleteProfileCv(p, failedPair);
    if (status == ProfileStatus::kOk)
        out = std::move(p);
    return status;
}

ProfileStatus ComputePrecisionProfileRaw(const LevelColumnValues& read, float outlierLimit, OutlierState& outliers,
                                         PrecisionProfile& out)
{
    PrecisionProfile p;
    switch (DescribeLevelColumns(read, LevelColumnsOptions{0, outlierLimit}, outliers, p.columns, &p.screenMessage)) {
    case LevelColumnsStatus::Done:
        break;
    case LevelColumnsStatus::TooFewValues:
        return ProfileStatus::kTooFewValues;
    case LevelColumnsStatus::ReadFailed:
    case LevelColumnsStatus::ComputeFailed:
        return ProfileStatus::kFailure;
    }
    p.levels = static_cast<int>(p.columns.size());
    if (p.levels < 1)
        return ProfileStatus::kFailure;
    p.level.assign(1, 0.0);
    p.sd.assign(1, 0.0);
    p.shownLevel.assign(1, ResultFigure());
    p.shownSd.assign(1, ResultFigure());
    for (const LevelColumn& c : p.columns) {
        p.level.push_back(c.mean);
        p.sd.push_back(c.sd);
        p.shownLevel.push_back(c.mean);
        p.shownSd.push_back(c.sd);
    }
    const ProfileStatus status = CompleteProfileCv(p);
    if (status == ProfileStatus::kOk)
        out = std::move(p);
    return status;
}

} // namespace vq
