#include "methodeval/calc/LimitOfDetection.h"

#include "stats/OutlierScreening.h"
#include "methodeval/calc/DetectionLimitSD.h"
#include "methodeval/calc/LevelColumns.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"

#include <cmath>

namespace vq {

namespace {
bool RefuseLimit(std::string& refusal, const char* message)
{
    refusal = message;
    return false;
}
} // namespace

double CBeta(double z, int df) { return z / (1 - 1 / (4.0 * df)); }

bool ComputeLimitOfDetection(const std::vector<LowSample>& samples, double lob, double seLob, bool betaOnePercent,
                             float outlierLimit, OutlierState& outliers, LimitOfDetectionFigures& out,
                             std::string& refusal)
{
    out = LimitOfDetectionFigures{};
    const int k = static_cast<int>(samples.size());
    if (k < 1)
        return RefuseLimit(refusal, kDetLimError);
    out.counts.assign(static_cast<std::size_t>(k) + 1, 0);
    out.means.assign(static_cast<std::size_t>(k) + 1, 0.0);
    out.sds.assign(static_cast<std::size_t>(k) + 1, 0.0);
    out.hasOutliers.assign(static_cast<std::size_t>(k) + 1, false);
    out.allValues.assign(1, 0.0);

    double weighted = 0;
    long long total = 0;
    std::vector<SameValuesColumn> same; // samples whose values are all equal
    for (int j = 1; j <= k; ++j) {
        const LowSample& s = samples[j - 1];
        if (s.readFailed)
            return RefuseLimit(refusal, kDetLimError);
        if (s.n < 2)
            return RefuseLimit(refusal, kDetLimSampleSize);
        if (s.values.size() < static_cast<std::size_t>(s.n) + 1)
            return RefuseLimit(refusal, kDetLimError);
        out.allValues.insert(out.allValues.end(), s.values.begin() + 1, s.values.begin() + s.n + 1);
        double mean = 0, sd = 0, lo = 0, hi = 0;
        if (!DescriptiveStatsNamingOverflow(s.n, s.values, mean, sd, lo, hi, out.overflow)) {
            out.overflowSample = j;
            return RefuseLimit(refusal, kDetLimError);
        }
        if (k == 1 && lo == hi)
            return RefuseLimit(refusal, kDetLimNoDispersion);
        out.counts[j] = s.n;
        out.means[j] = mean;
        out.sds[j] = sd;
        const NamedColumn column{{}, s.column};
        if (lo == hi) {
            const HeldLibraryMessages held; // the screen's own message: told once below
            ScreenOutliers(outliers, s.n, s.values, outlierLimit, {}, &column);
            same.push_back({s.column, s.n});
        } else {
            ScreenOutliers(outliers, s.n, s.values, outlierLimit, {}, &column);
        }
        out.hasOutliers[j] = outliers.outlierCount > 0;
        weighted += (s.n - 1) * (sd * sd);
        total += s.n;
    }
    if (k == 1) {
        out.pooledSd = out.sds[1];
        out.df = out.counts[1] - 1;
    } else {
        out.df = static_cast<int>(total - k);
        out.pooledSd = std::sqrt(weighted / out.df);
    }
    if (!std::isfinite(out.pooledSd)) {
        out.overflow = {"the pooled SD of the samples", false};
        return RefuseLimit(refusal, kDetLimError);
    }
    if (out.pooledSd == 0)
        return RefuseLimit(refusal, kDetLimNoDispersion);
    if (!same.empty())
        out.note = RunNote(same.size() == 1 ? "the outlier test of this low sample" : "the outlier test of these low samples",
                           SameValuesLine(same));
    out.z = betaOnePercent ? 2.327 : 1.645;
    out.cbeta = CBeta(out.z, out.df);
    out.lod = lob + out.cbeta * out.pooledSd;
    out.seLod = std::sqrt(seLob * seLob + out.cbeta * out.cbeta * out.pooledSd * out.pooledSd / (2.0 * out.df));
    if (!std::isfinite(out.lod) || !std::isfinite(out.seLod)) {
        out.overflow = {"the limit of detection", false};
        return RefuseLimit(refusal, kDetLimError);
    }
    return true;
}

} // namespace vq
