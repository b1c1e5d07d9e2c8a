#pragma once
// How many processors the program may keep busy: those of its affinity mask
// (taskset, a container's cpuset), fewer where a control group's CPU quota
// grants less time than that many processors have. Every pool of threads
// the program keeps takes its count from here.
#include <string>
#include <string_view>

namespace vq {

// The processors the calling thread may run on, at most what a CPU quota
// of its control group allows; at least 1. The mask is asked at each call
// (it may change while the program runs); the quota is read once.
int UsableProcessors();

// The processors a quota of `quota` microseconds of CPU time in every
// `period` grants, rounded up: 150000 in 100000 is 2. 0 when there is no
// quota (a quota or period of 0 or below).
int QuotaProcessors(long long quota, long long period);

// The same from the text of a control group's `cpu.max` ("150000 100000";
// "max 100000" for none). 0 when it sets no quota or is not such a text.
int CpuMaxProcessors(std::string_view text);

// The least quota (in processors) of the control groups a process belongs
// to, from the text of its `/proc/self/cgroup`: along the process's group
// and every group above it up to its hierarchy's root, `cpu.max` (the
// unified hierarchy) or `cpu.cfs_quota_us` with `cpu.cfs_period_us` (the
// older hierarchies' cpu controller). Each hierarchy is found where the
// text of `/proc/self/mountinfo` says it is mounted (a cgroup2 mount; a
// cgroup mount whose options name the cpu controller); where it names
// none, under `root` (`/sys/fs/cgroup`): the unified hierarchy there, the
// cpu controller's in `cpu` or in the folder its line names ("cpu,cpuacct").
// A group outside the part of its hierarchy that is mounted (a path with
// "..", as a process outside its cgroup namespace sees it) is not read.
// 0 when none sets one.
int CgroupQuotaProcessors(std::string_view procSelfCgroup, const std::string& root,
                          std::string_view procSelfMountinfo = {});

} // namespace vq
