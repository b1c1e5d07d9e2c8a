// The slope list keeps at most its room of slopes (PairSlopesTuning's
// storeLimit, 64 MB), and a pass over the pairs takes no more memory than
// the slopes its windows keep: the threads write them where they claimed
// room, nothing is gathered twice. Measured by the process's peak resident
// memory, reset before the pass (Linux's /proc/self/clear_refs).
#include "regression/calc/PairSlopes.h"

#include "platform/basic/Sanitizers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vq {
namespace {

// A field of /proc/self/status in kB ("VmRSS:"); -1 when it cannot be read.
long StatusKb(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, field.size(), field) == 0) {
            std::istringstream value(line.substr(field.size()));
            long kb = -1;
            value >> kb;
            return kb;
        }
    }
    return -1;
}

// Sets the peak resident memory to what is resident now.
bool ResetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

TEST(PairSlopesRoom, APassTakesNoMoreMemoryThanTheSlopesItKeeps)
{
#if defined(VQ_ADDRESS_SANITIZER) || defined(VQ_THREAD_SANITIZER)
    GTEST_SKIP() << "the sanitizers keep memory of their own";
#endif
    // 9,999 pairs about the line 1.02 x + 0.1 with a scatter of 2.5 %.
    const int n = 9999;
    std::vector<double> x{0}, y{0};
    for (int i = 1; i <= n; ++i) {
        const auto value = [&](int salt, double slope, double offset) {
            const double level = 1 + 100.0 * i / n;
            const double scatter = 0.05 * (((i * 7919LL + salt * 104729LL) % 1000) / 1000.0 - 0.5);
            return offset + slope * level * (1 + scatter);
        };
        x.push_back(value(1, 1, 0));
        y.push_back(value(2, 1.02, 0.1));
    }
    // One window about the median wide enough to keep almost the whole
    // room: 7.8 million slopes, 62 MB.
    PairSlopesTuning tuning;
    tuning.wholeListUpTo = 0;
    tuning.windowLimit = tuning.storeLimit;
    tuning.margin = 3900000;
    PairSlopes slopes(n, x, y, tuning);
    slopes.StartRound();
    (void)slopes.At(slopes.Size() / 2);
    ASSERT_TRUE(slopes.Missed());
    const long before = StatusKb("VmRSS:");
    if (before < 0 || !ResetPeak())
        GTEST_SKIP() << "no peak resident memory to reset here";
    slopes.Refine();
    const long peak = StatusKb("VmHWM:");
    const double kept = static_cast<double>(slopes.Stored()) * sizeof(double);
    ASSERT_GT(kept, 50e6);
    EXPECT_LE(kept, static_cast<double>(tuning.storeLimit) * sizeof(double));
    // Beside the slopes kept, a few megabytes (the threads' counts and
    // stacks).
    EXPECT_LE(static_cast<double>(peak - before) * 1024, kept + 8e6)
        << "kept " << kept / 1e6 << " MB, the peak grew by " << (peak - before) / 1024.0 << " MB";
}

} // namespace
} // namespace vq
