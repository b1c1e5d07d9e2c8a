#include "platform/basic/MemoryRelease.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vq {
namespace {

size_t PageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? size_t(size) : 4096;
}

// A buffer of 64 pages filled with 'x'; released from `from` for `bytes`
// bytes: the bytes of whole pages inside read as zeros, all others keep
// their 'x', and every byte takes a write again.
TEST(MemoryRelease, WholePagesInsideReadAsZerosTheRestStays)
{
    const size_t page = PageSize();
    const size_t size = 64 * page;
    struct Case {
        const char* name;
        size_t from, bytes;
        bool released;
    };
    const Case cases[] = {
        {"page-aligned, 40 pages", page, 40 * page, true},
        {"unaligned on both ends", page + 100, 40 * page - 300, true},
        {"too short to bother", page, 4 * page, false},
        {"nothing", page, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Aligned room, so that the pages of each case are known.
        void* raw = nullptr;
        ASSERT_EQ(posix_memalign(&raw, page, size), 0);
        const std::unique_ptr<char, decltype(&free)> hold(static_cast<char*>(raw), &free);
        char* data = hold.get();
        std::memset(data, 'x', size);
        ReleasePages(data + c.from, c.bytes);
        const size_t firstWhole = (c.from + page - 1) / page * page;
        const size_t endWhole = (c.from + c.bytes) / page * page;
        size_t zeros = 0;
        for (size_t i = 0; i < size; ++i) {
            const bool inside = c.released && i >= firstWhole && i < endWhole;
            ASSERT_EQ(data[i], inside ? '\0' : 'x') << "byte " << i;
            zeros += data[i] == '\0';
        }
        EXPECT_EQ(zeros, c.released ? endWhole - firstWhole : 0u);
        std::memset(data, 'y', size);
        EXPECT_EQ(std::string(data + c.from, 3), "yyy");
    }
}

TEST(MemoryRelease, ReleasedVectorIsEmptyWithoutRoom)
{
    std::vector<std::string> texts(100000, std::string(40, 'a'));
    ReleaseVector(texts);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(texts.capacity(), 0u);
    texts.push_back("again");
    EXPECT_EQ(texts.front(), "again");

    std::vector<int> none;
    ReleaseVector(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace vq
