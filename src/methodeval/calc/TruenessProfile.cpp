#include "methodeval/calc/TruenessProfile.h"

#include "stats/Descriptive.h"
#include "stats/LibMessage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vq {

bool TruenessProfile::anyUndetermined() const
{
    for (const TruenessLevel& l : levels)
        if (!l.percentDetermined)
            return true;
    return false;
}

std::string TruenessStopMessage(TruenessStatus status)
{
    switch (status) {
    case TruenessStatus::Done:
        return "";
    case TruenessStatus::TooFewValues:
        return " Sample size for measured values at given level < 2: No analysis ";
    case TruenessStatus::Failed:
        break;
    }
    return "Error occurred in Trueness Profile analysis";
}

TruenessStatus ComputeTruenessProfile(const LevelColumnValues& read, float outlierLimit, OutlierState& outliers,
                                      TruenessProfile& profile)
{
    profile.levels.clear();
    std::vector<LevelColumn> columns;
    std::string screenMessage;
    switch (DescribeLevelColumns(read, {1, outlierLimit}, outliers, columns, &screenMessage)) {
    case LevelColumnsStatus::Done:
        break;
    case LevelColumnsStatus::TooFewValues:
        return TruenessStatus::TooFewValues;
    case LevelColumnsStatus::ReadFailed:
    case LevelColumnsStatus::ComputeFailed:
        return TruenessStatus::Failed;
    }
    TruenessProfile out;
    out.screenMessage = screenMessage;
    for (const LevelColumn& c : columns) {
        TruenessLevel l;
        l.column = c.column;
        l.trueValue = c.values[1];
        l.N = c.N;
        for (std::size_t i = 2; i < c.values.size(); ++i) {
            if (std::isfinite(c.values[i]))
                l.size = std::max(l.size, std::fabs(c.values[i]));
        }
        l.mean = c.mean;
        l.sem = ResultFigure::Derived(c.sd / std::sqrt(static_cast<double>(c.N)));
        l.hasOutliers = c.hasOutliers;
        if (l.trueValue != 0) {
            l.percentDetermined = true;
            l.percentMean = ResultFigure::Derived(l.mean / l.trueValue * 100);
            // Of the true value's size: a negative true value gives a
            // positive SEM percentage, as a CV% does.
            l.percentSem = ResultFigure::Derived(l.sem / std::fabs(l.trueValue) * 100);
            // A tiny true value can carry a percentage beyond the doubles.
            if (!std::isfinite(l.percentMean) || !std::isfinite(l.percentSem) ||
                !std::isfinite(l.percentMean + l.percentSem))
                return TruenessStatus::Failed;
        }
        if (!std::isfinite(l.mean + l.sem))
            return TruenessStatus::Failed;
        out.levels.push_back(l);
    }
    profile = std::move(out);
    return TruenessStatus::Done;
}

namespace {

// The larger of the largest columns + dots and the largest bar, each
// maximum taken over 1-based arrays with MinMax.
bool ChartTop(const std::vector<double>& bars, const std::vector<double>& dots, double& top)
{
    const int n = static_cast<int>(bars.size()) - 1;
    double low = 0, barMax = 0, dotMax = 0;
    if (n < 1 || !MinMax(n, dots, low, dotMax) || !MinMax(n, bars, low, barMax))
        return false;
    const double t = dotMax > barMax ? dotMax : barMax;
    if (!(t > 0))
        return false;
    top = t;
    return true;
}

} // namespace

bool TruenessChartTop(const TruenessProfile& profile, double& top)
{
    std::vector<double> bars(1, 0.0), dots(1, 0.0);
    for (const TruenessLevel& l : profile.levels) {
        bars.push_back(l.trueValue);
        dots.push_back(l.mean + l.sem);
    }
    return ChartTop(bars, dots, top);
}

bool TruenessPercentChartTop(const TruenessProfile& profile, double& top)
{
    std::vector<double> bars(1, 0.0), dots(1, 0.0);
    for (const TruenessLevel& l : profile.levels) {
        bars.push_back(100);
        dots.push_back(l.percentMean + l.percentSem);
    }
    return ChartTop(bars, dots, top);
}

} // namespace vq
