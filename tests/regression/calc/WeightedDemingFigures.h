#pragma once
// The figures of a regression run as one digest (FNV-1a over the bits
// of every figure the fit gives and the run derives from it: the status, the
// line, its correlation and lambda, every jackknife standard error, the
// weights, SDyx and the standardized residuals), so that runs of two builds
// can be compared bit for bit; and one of those figures without the
// jackknife's standard errors. The runs test's verdict is left out.
#include "regression/calc/WeightedDemingAnalysis.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace vq::test {

class FigureDigest {
public:
    void Add(const void* bytes, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t k = 0; k < size; ++k)
            hash_ = (hash_ ^ p[k]) * 1099511628211ULL;
    }
    void Add(double v) { Add(&v, sizeof v); }
    void Add(const std::vector<double>& v)
    {
        for (double d : v)
            Add(d);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ULL;
};

// The digest of a regression run; `sdRatio` the weighted Deming run's.
// Without `standardErrors`, of the figures that do not come from the
// jackknife's refits: all but the standard errors of the line.
inline FigureDigest RegressionDigest(const RegressionResult& r, double sdRatio = 0, bool standardErrors = true)
{
    FigureDigest d;
    const int status = static_cast<int>(r.status);
    d.Add(&status, sizeof status);
    d.Add(r.message.data(), r.message.size());
    const LineFit& f = r.fit;
    for (double v : {f.b, f.a, f.r, f.lambda})
        d.Add(v);
    if (standardErrors) {
        for (double v : {f.seB, f.seA, f.seXc1, f.seXc2})
            d.Add(v);
    }
    d.Add(r.sdyx);
    d.Add(sdRatio);
    if (standardErrors)
        d.Add(f.seBand);
    d.Add(f.w);
    d.Add(r.z);
    return d;
}

inline uint64_t WeightedDemingDigest(const WeightedDemingResult& w)
{
    return RegressionDigest(w.run, w.sdRatio).Value();
}

inline uint64_t LineDigest(const RegressionResult& r, double sdRatio = 0)
{
    return RegressionDigest(r, sdRatio, false).Value();
}

} // namespace vq::test
