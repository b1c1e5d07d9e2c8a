#include "platform/basic/ProcessorCount.h"
#include "platform/basic/WorkThreads.h"
#include "platform/basic/OneProcessor.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace vq {
namespace {

TEST(ProcessorCount, OneProcessorInTheAffinityMaskIsOneThreadForEveryPool)
{
    const test::OneProcessor one;
    ASSERT_TRUE(one.Confined());
    EXPECT_EQ(UsableProcessors(), 1);
    EXPECT_EQ(SharedThreadCount(), 1);
}

TEST(ProcessorCount, TheSharedCountIsTheUsableProcessorsAtMostEight)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    const int allowed = CPU_COUNT(&mask);
    EXPECT_GE(UsableProcessors(), 1);
    EXPECT_LE(UsableProcessors(), allowed);
    EXPECT_EQ(SharedThreadCount(), std::min(UsableProcessors(), kMostSharedThreads));
}

TEST(ProcessorCount, AQuotaGrantsItsProcessorsRoundedUp)
{
    struct Case {
        long long quota, period;
        int processors;
    };
    const Case cases[] = {
        {100000, 100000, 1}, {150000, 100000, 2}, {50000, 100000, 1}, {800000, 100000, 8},
        {1, 100000, 1},      {-1, 100000, 0},     {0, 100000, 0},     {100000, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotaProcessors(c.quota, c.period), c.processors) << c.quota << " in " << c.period;
}

TEST(ProcessorCount, TheTextOfCpuMax)
{
    const std::pair<const char*, int> cases[] = {
        {"max 100000\n", 0}, {"200000 100000\n", 2}, {"250000 100000", 3}, {"  50000 100000\n", 1},
        {"", 0},             {"200000\n", 0},        {"max", 0},           {"x 100000", 0},
    };
    for (const auto& [text, processors] : cases)
        EXPECT_EQ(CpuMaxProcessors(text), processors) << text;
}

// A folder of control groups of its own, removed after.
class CgroupFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::filesystem::temp_directory_path() /
                ("vorqel-cgroup-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& path, const std::string& text)
    {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string Root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

TEST_F(CgroupFolder, TheLeastQuotaAlongTheGroupAndItsParents)
{
    Write("cpu.max", "max 100000\n");
    Write("a/cpu.max", "300000 100000\n");
    Write("a/b/cpu.max", "max 100000\n");
    EXPECT_EQ(CgroupQuotaProcessors("0::/a/b\n", Root()), 3);
    Write("a/b/cpu.max", "150000 100000\n");
    EXPECT_EQ(CgroupQuotaProcessors("0::/a/b\n", Root()), 2);
    EXPECT_EQ(CgroupQuotaProcessors("0::/\n", Root()), 0);
    // A group whose folder is not there (another namespace's path): the
    // folders above it that are.
    EXPECT_EQ(CgroupQuotaProcessors("0::/a/elsewhere\n", Root()), 3);
}

TEST_F(CgroupFolder, TheOlderHierarchiesQuota)
{
    Write("cpu/cpu.cfs_quota_us", "-1\n");
    Write("cpu/cpu.cfs_period_us", "100000\n");
    Write("cpu/job/cpu.cfs_quota_us", "120000\n");
    Write("cpu/job/cpu.cfs_period_us", "100000\n");
    const std::string self = "12:memory:/job\n4:cpu,cpuacct:/job\n0::/\n";
    EXPECT_EQ(CgroupQuotaProcessors(self, Root()), 2);
    EXPECT_EQ(CgroupQuotaProcessors("4:cpu,cpuacct:/\n", Root()), 0);
    // Only the cpu controller's groups count.
    EXPECT_EQ(CgroupQuotaProcessors("3:cpuacct:/job\n", Root()), 0);
    EXPECT_EQ(CgroupQuotaProcessors("", Root()), 0);
}

// Some systems mount the cpu controller only as "cpu,cpuacct", with no
// "cpu" link beside it: the folder its line names.
TEST_F(CgroupFolder, TheCpuControllersFolderAsItsLineNamesIt)
{
    Write("cpu,cpuacct/job/cpu.cfs_quota_us", "50000\n");
    Write("cpu,cpuacct/job/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(CgroupQuotaProcessors("4:cpu,cpuacct:/job\n", Root()), 1);
}

// A process outside its cgroup namespace sees its group as "/../..": no
// file above the hierarchy's folder is read as a quota.
TEST_F(CgroupFolder, NothingAboveTheHierarchyIsRead)
{
    Write("sys/fs/cgroup/cpu.max", "max 100000\n");
    Write("sys/fs/cpu.max", "100000 100000\n");
    Write("cpu.max", "100000 100000\n");
    EXPECT_EQ(CgroupQuotaProcessors("0::/../..\n", Root() + "/sys/fs/cgroup"), 0);
    EXPECT_EQ(CgroupQuotaProcessors("0::/a/../../..\n", Root() + "/sys/fs/cgroup"), 0);
}

// Where mountinfo names the hierarchies, they are read where they are
// mounted (the unified one beside the older ones, a container's view of a
// part of a hierarchy, a folder with a blank written as "\040"), and only
// up to the folder the mount shows.
TEST_F(CgroupFolder, TheHierarchiesWhereMountinfoSaysTheyAreMounted)
{
    Write("unified/job/cpu.max", "200000 100000\n");
    Write("cpu.max", "100000 100000\n"); // the usual folder: not where it is mounted here
    const std::string unified =
        "41 31 0:38 / " + Root() + "/unified rw,relatime - cgroup2 cgroup2 rw\n";
    EXPECT_EQ(CgroupQuotaProcessors("0::/job\n", Root(), unified), 2);

    Write("cpu here/job/cpu.cfs_quota_us", "300000\n");
    Write("cpu here/job/cpu.cfs_period_us", "100000\n");
    Write("cpu here/cpu.cfs_quota_us", "150000\n");
    Write("cpu here/cpu.cfs_period_us", "100000\n");
    Write("cpu/cpu.cfs_quota_us", "100000\n"); // not mounted so: not read
    Write("cpu/cpu.cfs_period_us", "100000\n");
    const std::string older = "32 31 0:29 /docker/abc " + Root() +
                              "/cpu\\040here rw,relatime shared:9 - cgroup cgroup rw,cpuacct,cpu\n"
                              "33 31 0:30 / " + Root() + "/memory rw,relatime - cgroup cgroup rw,memory\n";
    EXPECT_EQ(CgroupQuotaProcessors("4:cpu,cpuacct:/docker/abc/job\n", Root(), older), 2);
    // A group the mount does not show.
    EXPECT_EQ(CgroupQuotaProcessors("4:cpu,cpuacct:/elsewhere\n", Root(), older), 0);
    EXPECT_EQ(CgroupQuotaProcessors("4:cpu,cpuacct:/docker/abcd\n", Root(), older), 0);
}

} // namespace
} // namespace vq
