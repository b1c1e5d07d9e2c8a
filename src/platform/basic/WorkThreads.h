#pragma once
// The threads the program keeps for work that splits: started when first
// needed, kept for the life of the program, and lent to one user at a time
// (the calculations' loops, the reading of a workbook's parts in chunks).
// A user that does not get them does its work on its own thread.
#include <atomic>

namespace vq {

// What lent threads run: each calls Work() once; Work() returns when there
// is nothing left for the thread to do. Work() must not throw.
class SharedWork {
public:
    virtual void Work() = 0;

protected:
    ~SharedWork() = default;
};

// How many threads a user of the shared threads keeps busy at most, its own
// among them: the processors the program may use (platform/basic/
// ProcessorCount.h: its affinity mask and CPU quota), at most
// kMostSharedThreads. Every pool of the program counts so.
constexpr int kMostSharedThreads = 8;
int SharedThreadCount();

// The program's threads, held while this object lives.
class WorkThreads {
public:
    // Takes the threads when no other user holds them.
    WorkThreads();
    // Waits for the lent threads (Join) and gives the threads back.
    ~WorkThreads();
    WorkThreads(const WorkThreads&) = delete;
    WorkThreads& operator=(const WorkThreads&) = delete;

    // Whether this user holds the threads.
    bool Taken() const { return taken_; }

    // Lends `helpers` threads (started as needed) to `work`, each of which
    // calls work.Work() once; returns at once. Once per holding at most;
    // nothing when the threads were not taken or `helpers` is below 1.
    void Lend(SharedWork& work, int helpers);

    // Returns when every thread lent has returned from Work().
    void Join();

private:
    bool taken_ = false;
    bool lent_ = false;
};

} // namespace vq
