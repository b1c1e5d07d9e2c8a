// Reading two columns of 9,999 results the way the analyses that compute in
// single precision read them: each cell's text parsed once for both its
// single and its value as held (argument 1), against the single-precision
// read alone (0), and against a second read of the same texts for the
// values as held (2), which is what the single read beside it would cost.
// Argument 1 should stay close to 0 and well below 2.
#include "ComparisonValues.h"
#include "platform/basic/Convert.h"
#include "stats/Readers.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Two columns of results with two decimals, names in row 1.
class TextColumns : public vq::CellSource {
public:
    explicit TextColumns(int rows)
    {
        for (int c = 0; c < 2; ++c) {
            const std::vector<double> v = vq::bench::ComparisonValues(rows, c + 1, 100.0 + c, 0.1);
            texts_[c].push_back(c == 0 ? "x" : "y");
            for (int i = 1; i <= rows; ++i)
                texts_[c].push_back(vq::CFormat("%.2f", v[static_cast<size_t>(i)]));
        }
    }
    int MaxCols() const override { return 2; }
    int MaxRows() const override { return static_cast<int>(texts_[0].size()); }
    int DataRowCnt() const override { return MaxRows(); }
    std::string CellText(int col, int row) const override { return texts_[col - 1][static_cast<size_t>(row - 1)]; }
    std::string CellValueText(int col, int row) const override { return CellText(col, row); }

private:
    std::vector<std::string> texts_[2];
};

void ReadBothWays(benchmark::State& state)
{
    const TextColumns sheet(9999);
    const int how = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::string> ids;
        int16_t n = 0, flag = 0;
        bool read = false;
        if (how == 1) {
            std::vector<vq::HeldSingle> x, y;
            read = vq::ReadSingleXY(sheet, 1, 2, 0, ids, x, y, n, flag);
            benchmark::DoNotOptimize(x.data());
        } else {
            std::vector<float> x, y;
            read = vq::ReadSingleXY(sheet, 1, 2, 0, ids, x, y, n, flag);
            benchmark::DoNotOptimize(x.data());
            if (how == 2) {
                std::vector<double> hx, hy;
                read = read && vq::ReadSingleXY(sheet, 1, 2, 0, ids, hx, hy, n, flag);
                benchmark::DoNotOptimize(hx.data());
            }
        }
        if (!read)
            state.SkipWithError("the columns did not read");
    }
}
BENCHMARK(ReadBothWays)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
