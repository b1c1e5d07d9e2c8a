#include "platform/basic/ProcessorCount.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace vq {

namespace {

// The whole text of a small file; empty when it cannot be read.
std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

// The first whole number of `text` after blanks; false when it starts with
// none.
bool LeadingNumber(std::string_view text, long long& value)
{
    const size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos)
        return false;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    return std::from_chars(first, last, value).ec == std::errc();
}

// The folders of a control group and of every group above it, up to the
// hierarchy's own folder: "/a/b" under `base` gives base/a/b, base/a, base.
std::vector<std::string> GroupAndAbove(const std::string& base, std::string_view path)
{
    std::vector<std::string> folders;
    std::string at(path);
    while (!at.empty() && at.back() == '/')
        at.pop_back();
    for (;;) {
        folders.push_back(base + at);
        if (at.empty())
            break;
        const size_t slash = at.rfind('/');
        at.erase(slash == std::string::npos ? 0 : slash);
    }
    return folders;
}

// The quota of one folder of the older hierarchies (0: none).
int CfsQuotaProcessors(const std::string& folder)
{
    long long quota = 0, period = 0;
    if (!LeadingNumber(FileText(folder + "/cpu.cfs_quota_us"), quota) ||
        !LeadingNumber(FileText(folder + "/cpu.cfs_period_us"), period))
        return 0;
    return QuotaProcessors(quota, period);
}

// The least of two quotas, 0 being none.
int LeastQuota(int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

int AffinityProcessors()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
#endif
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(std::min<unsigned>(count, std::numeric_limits<int>::max()));
}

} // namespace

int QuotaProcessors(long long quota, long long period)
{
    if (quota <= 0 || period <= 0)
        return 0;
    const long long processors = quota / period + (quota % period != 0 ? 1 : 0);
    return static_cast<int>(std::min<long long>(processors, std::numeric_limits<int>::max()));
}

int CpuMaxProcessors(std::string_view text)
{
    long long quota = 0, period = 0;
    if (!LeadingNumber(text, quota))
        return 0;
    const size_t blank = text.find_first_of(" \t", text.find_first_not_of(" \t"));
    if (blank == std::string_view::npos || !LeadingNumber(text.substr(blank), period))
        return 0;
    return QuotaProcessors(quota, period);
}

int CgroupQuotaProcessors(std::string_view procSelfCgroup, const std::string& root)
{
    int least = 0;
    std::istringstream lines{std::string(procSelfCgroup)};
    std::string line;
    while (std::getline(lines, line)) {
        // "hierarchy:controllers:path"
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? std::string::npos : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const std::string_view path = std::string_view(line).substr(second + 1);
        if (controllers == ",,") {
            for (const std::string& folder : GroupAndAbove(root, path))
                least = LeastQuota(least, CpuMaxProcessors(FileText(folder + "/cpu.max")));
        } else if (controllers.find(",cpu,") != std::string::npos) {
            for (const std::string& folder : GroupAndAbove(root + "/cpu", path))
                least = LeastQuota(least, CfsQuotaProcessors(folder));
        }
    }
    return least;
}

int UsableProcessors()
{
    static const int quota = CgroupQuotaProcessors(FileText("/proc/self/cgroup"), "/sys/fs/cgroup");
    const int processors = AffinityProcessors();
    return quota > 0 ? std::min(processors, quota) : processors;
}

} // namespace vq
