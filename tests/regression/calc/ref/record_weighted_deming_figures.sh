#!/usr/bin/env bash
# Records the figures of the weighted Deming and Deming analyses of the
# random comparison sets as the build of an earlier commit computes them,
# for the test that the current build keeps them wherever that build gave a
# result: the figures of the line bit for bit (as a digest), the jackknife's
# standard errors of slope and intercept as numbers. The commit's sources are unpacked into a temporary folder
# (the repository is not changed), its calculation library is built there
# and the program below is linked with it.
# Run from this folder: bash record_weighted_deming_figures.sh [commit] [count] > weighted_deming_earlier_build.tsv
set -euo pipefail
commit=${1:-f15d1d0e5926840e58f9bc10ab241ba501b6eb75}
count=${2:-2400}
here=$(cd "$(dirname "$0")" && pwd)
top=$(git -C "$here" rev-parse --show-toplevel)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$top" archive "$commit" | tar -x -C "$work"
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORQEL_TESTS=OFF -DVORQEL_BENCH=OFF >/dev/null
cmake --build "$work/build" --target vorqel_calc vorqel_platform_basic -j "${JOBS:-4}" >/dev/null
cat > "$work/record.cpp" <<'PROGRAM'
// Writes the figures of the weighted Deming and Deming analyses of the
// random comparison sets 0..count-1 (../RandomComparisonSets.h): id, the
// weighted Deming status, digest of the line's figures
// (../WeightedDemingFigures.h: LineDigest), slope and the standard errors
// of slope and intercept, the same of Deming, as the build it is linked with
// computes them.
#include "regression/calc/Deming.h"
#include "regression/calc/RandomComparisonSets.h"
#include "regression/calc/WeightedDemingFigures.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 2400;
    std::printf("id\tstatus\tdigest\tslope\tse_slope\tse_intercept\tdeming_status\tdeming_digest\t"
                "deming_se_slope\tdeming_se_intercept\n");
    for (int id = 0; id < count; ++id) {
        const vq::test::ComparisonSet s = vq::test::MakeComparisonSet(id);
        vq::WeightingOptions weighting;
        weighting.exponent = s.exponent;
        weighting.truncation = s.truncation;
        const vq::WeightedDemingResult w =
            s.duplicate ? vq::AnalyseWeightedDemingDuplicate(s.n, s.x1, s.x2, s.y1, s.y2, weighting, {})
                        : vq::AnalyseWeightedDemingSingle(s.n, s.x, s.y, s.ratio, weighting, {});
        const vq::RegressionResult d = s.duplicate ? vq::AnalyseDemingDuplicate(s.n, s.x1, s.x2, s.y1, s.y2, {})
                                                   : vq::AnalyseDemingSingle(s.n, s.x, s.y, s.ratio, {});
        std::printf("%d\t%d\t%016" PRIx64 "\t%a\t%a\t%a\t%d\t%016" PRIx64 "\t%a\t%a\n", id,
                    static_cast<int>(w.run.status), vq::test::LineDigest(w.run, w.sdRatio), w.run.fit.b,
                    w.run.fit.seB, w.run.fit.seA, static_cast<int>(d.status), vq::test::LineDigest(d), d.fit.seB,
                    d.fit.seA);
    }
    return 0;
}
PROGRAM
g++ -std=c++17 -O2 -ffp-contract=off -I"$work/src" -I"$top/tests" "$work/record.cpp" \
  "$work/build/libvorqel_calc.a" "$work/build/libvorqel_platform_basic.a" -pthread -o "$work/record"
echo "# build $commit"
"$work/record" "$count"
