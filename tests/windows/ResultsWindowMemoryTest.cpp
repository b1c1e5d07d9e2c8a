// What a run's results window leaves behind once a later run has made it
// anew: nothing that stays. Every run makes its results window anew, its
// grid's headers and scroll bars drawn by the style in the window's own
// colours; a program that runs for a lab's day makes thousands. The memory
// held is the C library's count of the bytes in use (mallinfo2).
#include "platform/basic/Sanitizers.h"
#include "windows/ResultsMenusTestSupport.h"

#include <QCoreApplication>
#include <malloc.h>

namespace vq {
namespace {

using test::StubRun;

class ResultsWindowMemoryTest : public test::ResultsMenusFixture {};

size_t BytesInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// 40 runs after a few to settle: the memory in use grows by less than a
// tenth of what Qt's picture cache kept of them (the names of each closed
// window's pictures, about 30 kB a window: 1.2 MB).
TEST_F(ResultsWindowMemoryTest, ResultsWindowsMadeAnewRunAfterRunLeaveNothingBehind)
{
#if defined(VQ_ADDRESS_SANITIZER) || defined(VQ_THREAD_SANITIZER)
    GTEST_SKIP() << "the sanitizers keep freed memory aside: the C library's count says nothing";
#endif
    test::NoAnalysis off("ZelmarF1s");
    const auto run = [] {
        ResultsWindow* w = StubRun("ZelmarF1s", {});
        ASSERT_NE(w, nullptr);
        // Drawn as the screen shows it: the grid, its headers, its scroll bars.
        w->resize(900, 600);
        (void)w->grab();
        QCoreApplication::processEvents();
        // The window the run replaced, deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (int i = 0; i < 8; ++i)
        run();
    const size_t settled = BytesInUse();
    constexpr int kRuns = 40;
    for (int i = 0; i < kRuns; ++i)
        run();
    const size_t after = BytesInUse();
    const double grownKb = (double(after) - double(settled)) / 1024;
    EXPECT_LT(grownKb, 120.0) << "grown by " << grownKb << " kB over " << kRuns << " runs";
}

} // namespace
} // namespace vq
