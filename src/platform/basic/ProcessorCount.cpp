#include "platform/basic/ProcessorCount.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <thread>
#include <utility>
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

// Whether a group's path climbs out of where it starts ("/../..").
bool ClimbsOut(std::string_view path)
{
    size_t at = 0;
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        if (path.substr(at, end - at) == "..")
            return true;
        at = end + 1;
    }
    return false;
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

// A hierarchy as it is mounted: the folder it is mounted on and the group
// of the hierarchy that folder shows ("/" for the whole hierarchy).
struct MountedHierarchy {
    std::string folder;
    std::string group;
};

// A path field of mountinfo with its escapes ("\040" a blank) read.
std::string MountPath(std::string_view field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            field.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The mounts of the unified hierarchy (`cpuController` false) or of the
// older hierarchy that holds the cpu controller, from the text of
// /proc/self/mountinfo: "36 25 0:31 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu,cpuacct".
std::vector<MountedHierarchy> CgroupMounts(std::string_view mountinfo, bool cpuController)
{
    std::vector<MountedHierarchy> mounts;
    std::istringstream lines{std::string(mountinfo)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field;)
            f.push_back(field);
        // Before " - ": id, parent, device, group shown, folder, options,
        // optional fields; after it: type, source, the type's options.
        const auto dash = std::find(f.begin(), f.end(), "-");
        if (dash == f.end() || dash - f.begin() < 5 || f.end() - dash < 4)
            continue;
        const std::string& type = dash[1];
        const std::string options = "," + dash[3] + ",";
        const bool wanted = cpuController ? type == "cgroup" && options.find(",cpu,") != std::string::npos
                                          : type == "cgroup2";
        if (wanted)
            mounts.push_back({MountPath(f[4]), MountPath(f[3])});
    }
    return mounts;
}

// The folder of `path` of a hierarchy mounted as `mount`, and the part of
// the path below that folder; false when the mount does not show it.
bool FolderOf(const MountedHierarchy& mount, std::string_view path, std::string& base, std::string_view& below)
{
    std::string_view shown = mount.group;
    while (!shown.empty() && shown.back() == '/')
        shown.remove_suffix(1);
    if (path.substr(0, shown.size()) != shown ||
        (path.size() > shown.size() && path[shown.size()] != '/'))
        return false;
    base = mount.folder;
    below = path.substr(shown.size());
    return true;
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

int CgroupQuotaProcessors(std::string_view procSelfCgroup, const std::string& root,
                          std::string_view procSelfMountinfo)
{
    int least = 0;
    std::istringstream lines{std::string(procSelfCgroup)};
    std::string line;
    while (std::getline(lines, line)) {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "hierarchy:controllers:path"
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? std::string::npos : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string listed = line.substr(first + 1, second - first - 1);
        const std::string controllers = "," + listed + ",";
        const std::string_view path = std::string_view(line).substr(second + 1);
        const bool unified = controllers == ",,";
        if ((!unified && controllers.find(",cpu,") == std::string::npos) || ClimbsOut(path))
            continue;
        // Where the hierarchy is mounted: as mountinfo says, else the usual
        // folders under root.
        std::vector<std::pair<std::string, std::string_view>> places;
        const std::vector<MountedHierarchy> mounts = CgroupMounts(procSelfMountinfo, !unified);
        for (const MountedHierarchy& mount : mounts) {
            std::string base;
            std::string_view below;
            if (FolderOf(mount, path, base, below))
                places.emplace_back(base, below);
        }
        if (mounts.empty()) {
            if (unified) {
                places.emplace_back(root, path);
            } else {
                places.emplace_back(root + "/cpu", path);
                places.emplace_back(root + "/" + listed, path);
            }
        }
        for (const auto& [base, below] : places)
            for (const std::string& folder : GroupAndAbove(base, below))
                least = LeastQuota(least, unified ? CpuMaxProcessors(FileText(folder + "/cpu.max"))
                                                  : CfsQuotaProcessors(folder));
    }
    return least;
}

int UsableProcessors()
{
    static const int quota =
        CgroupQuotaProcessors(FileText("/proc/self/cgroup"), "/sys/fs/cgroup", FileText("/proc/self/mountinfo"));
    const int processors = AffinityProcessors();
    return quota > 0 ? std::min(processors, quota) : processors;
}

} // namespace vq
