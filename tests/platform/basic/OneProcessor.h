#pragma once
// Confines the calling thread to one processor of those it may use (as
// `taskset -c N` does for a program) while it lives, and gives it back its
// processors after.
#include <gtest/gtest.h>

#include <sched.h>

namespace vq::test {

class OneProcessor {
public:
    OneProcessor()
    {
        CPU_ZERO(&before_);
        confined_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; confined_ && cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        confined_ = confined_ && sched_setaffinity(0, sizeof one, &one) == 0;
        EXPECT_TRUE(confined_) << "the thread could not be confined to one processor";
    }
    ~OneProcessor()
    {
        if (confined_)
            sched_setaffinity(0, sizeof before_, &before_);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    bool Confined() const { return confined_; }

private:
    cpu_set_t before_;
    bool confined_ = false;
};

} // namespace vq::test
