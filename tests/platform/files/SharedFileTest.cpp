// One file shared by several programs (Vorqels of the same or of other
// users, or any program that locks files): saves that meet on it take
// turns, an open never reads it half written, a save replaces it only where
// it is still the file the program last saw, and a lock another program
// keeps is waited for a bounded time, under a Cancel. The other program is
// played here by a descriptor of the test's own (a lock of the system
// belongs to an open file, so it stands against the program's own opens
// in the same process).
#include "platform/files/ContentDigest.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileStamp.h"
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "platform/runtime/Progress.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/KeptCopyTestSupport.h"
#include "platform/files/TextProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <grp.h>
#include <memory>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vq {
namespace {

using test::FileBytes;
using test::WriteFileBytes;

QString FreshFolder(const char* name)
{
    const QString dir = test::TempDir() + "/" + name;
    QDir(dir).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(dir));
    return dir;
}

// Until the file system's clock has moved past the times of `path` (a
// probe beside it written again until its time is later; a second at
// most), so that a change made now gets another time.
void PastTheTimesOf(const QString& path)
{
    const auto later = [](const timespec& a, const timespec& b) {
        return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
    };
    struct stat seen;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &seen), 0);
    const QString probe = path + ".clock";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        ASSERT_TRUE(WriteFileBytes(probe, "tick"));
        struct stat now;
        ASSERT_EQ(::stat(QFile::encodeName(probe).constData(), &now), 0);
        if ((later(now.st_mtim, seen.st_mtim) && later(now.st_mtim, seen.st_ctim)) ||
            std::chrono::steady_clock::now() > until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(QFile::remove(probe));
}

// Another program's hold on a file: the file opened, and locked.
class Holder {
public:
    Holder(const QString& path, int operation)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC))
    {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, operation), 0);
    }
    ~Holder() { Release(); }
    int Fd() const { return fd_; }
    void Release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The bound set for one test.
class WaitBound {
public:
    explicit WaitBound(int ms) : was_(FileLockWaitMs()) { SetFileLockWaitMs(ms); }
    ~WaitBound() { SetFileLockWaitMs(was_); }

private:
    int was_;
};

// A progress dialog whose Cancel the user presses as the wait begins.
class CancelledWait : public WorkProgress {
public:
    bool Report(qint64, qint64) override { return true; }
    bool Waiting(const QString& why) override
    {
        if (!why.isEmpty())
            told.push_back(why);
        return why.isEmpty();
    }
    QStringList told;
};

// Hears the work say that it waits for a lock, and that it waits no more:
// the test goes on at that moment of the work, not after a time.
class WaitWatch : public WorkProgress {
public:
    bool Report(qint64, qint64) override { return true; }
    bool Waiting(const QString& why) override
    {
        if (why.isEmpty())
            waiting_ = false;
        else if (!waiting_.exchange(true))
            ++waits_;
        return true;
    }
    // Until the work has begun its `n`th wait, or `done` (ten seconds at
    // most); whether it has.
    bool AwaitWait(int n, const std::atomic<bool>& done) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waits_ < n && !done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return waits_ >= n;
    }

private:
    std::atomic<bool> waiting_{false};
    std::atomic<int> waits_{0};
};

// A save holding the file (written into it, as a colleague's save is, and
// held half-way) and a second save of the same file: the second waits
// until the first has ended, then replaces the whole file.
TEST(SharedFile, TwoSavesOfOneFileTakeTurns)
{
    const QString dir = FreshFolder("turns");
    const QString path = dir + "/p.vqr";
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray first = GridFileBytes(test::TextProject(2, 50), {});
    const QByteArray second = GridFileBytes(test::TextProject(3, 20), {});
    ASSERT_TRUE(WriteFileBytes(path, old));

    std::mutex m;
    std::condition_variable changed;
    bool halfWay = false, goOn = false;
    SetInPlaceStepHook([&](InPlaceStep step) {
        if (step != InPlaceStep::NewHalfWritten)
            return;
        std::unique_lock<std::mutex> lock(m);
        halfWay = true;
        changed.notify_all();
        changed.wait(lock, [&] { return goOn; });
    });
    std::thread firstSave([&] {
        const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int target = ::openat(folder, "p.vqr", O_RDWR | O_CLOEXEC);
        const int from = ::memfd_create("new", MFD_CLOEXEC);
        ::write(from, first.constData(), size_t(first.size()));
        EXPECT_EQ(LockOpenFile(target, true, nullptr, path), FileLockResult::Taken);
        QString reason;
        EXPECT_TRUE(WriteInPlace(folder, "p.vqr", target, from, first.size(), ReplacingFileSystemCalls(), reason));
        ::close(from);
        ::close(target);
        ::close(folder);
    });
    {
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return halfWay; });
    }
    std::atomic<bool> secondDone{false};
    WaitWatch watch;
    std::thread secondSave([&] {
        ReplacingFile file(path);
        file.SetProgress(&watch);
        EXPECT_TRUE(file.Open() && file.Write(second.constData(), second.size()) && file.Commit())
            << file.Reason().toStdString();
        secondDone = true;
    });
    EXPECT_TRUE(watch.AwaitWait(1, secondDone));
    EXPECT_FALSE(secondDone) << "the second save did not wait for the first";
    {
        const std::lock_guard<std::mutex> lock(m);
        goOn = true;
    }
    changed.notify_all();
    firstSave.join();
    secondSave.join();
    SetInPlaceStepHook(nullptr);
    EXPECT_EQ(FileBytes(path), second);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"p.vqr"});
}

// Another program that keeps its lock: the save waits its bound, then
// fails saying so, and nothing changes; Cancel in the progress dialog ends
// the wait at once, the dialog having said why it waits.
TEST(SharedFile, ALockKeptByAnotherProgramIsWaitedForABoundedTimeUnderCancel)
{
    const QString dir = FreshFolder("kept-lock");
    const QString path = dir + "/p.vqr";
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    Holder reader(path, LOCK_SH);
    {
        const WaitBound bound(300);
        const auto start = std::chrono::steady_clock::now();
        QString reason;
        EXPECT_FALSE(WriteWholeFile(path, "new", &reason));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(300));
        EXPECT_LT(waited, std::chrono::seconds(5));
        EXPECT_EQ(reason,
                  QStringLiteral("Another program holds it (a lock on it) and did not let it go within 0.3 seconds"));
    }
    CancelledWait progress;
    ReplacingFile file(path);
    file.SetProgress(&progress);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(file.Cancelled());
    EXPECT_TRUE(file.Reason().isEmpty());
    EXPECT_EQ(progress.told, QStringList{"Another program holds the file p.vqr: waiting until it lets it go."});
    EXPECT_EQ(FileBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"p.vqr"});
    // Let go: the save goes through.
    reader.Release();
    EXPECT_TRUE(WriteWholeFile(path, "new"));
    EXPECT_EQ(FileBytes(path), QByteArray("new"));
}

// An open while a program writes into the file (holding its lock) waits
// for it and reads the whole new project; one that waits past its bound
// says that another program holds the file.
TEST(SharedFile, AnOpenWaitsForTheWriterAndNeverReadsAHalfWrittenFile)
{
    const QString dir = FreshFolder("open-waits");
    const QString path = dir + "/p.vqr";
    const QByteArray old = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray written = GridFileBytes(test::TextProject(2, 50), {});
    ASSERT_TRUE(WriteFileBytes(path, old));
    Holder writer(path, LOCK_EX);
    // Half of the new content over the old: torn, for now.
    ASSERT_EQ(::pwrite(writer.Fd(), written.constData(), size_t(written.size() / 2), 0), written.size() / 2);
    {
        const WaitBound bound(200);
        GridStore read(500, 10000);
        QString error;
        EXPECT_FALSE(GridReadFile(path, read, nullptr, &error));
        EXPECT_EQ(error, QStringLiteral("The file %1 could not be opened: Another program holds it (a lock on it) and "
                                        "did not let it go within 0.2 seconds")
                             .arg(path));
    }
    std::atomic<bool> done{false};
    GridStore read(500, 10000);
    QString error;
    bool ok = false;
    WaitWatch watch;
    std::thread open([&] {
        ok = GridReadFile(path, read, nullptr, &error, &watch);
        done = true;
    });
    EXPECT_TRUE(watch.AwaitWait(1, done));
    EXPECT_FALSE(done) << "the open did not wait for the writer";
    ASSERT_EQ(::pwrite(writer.Fd(), written.constData() + written.size() / 2,
                       size_t(written.size() - written.size() / 2), written.size() / 2),
              written.size() - written.size() / 2);
    ASSERT_EQ(::ftruncate(writer.Fd(), written.size()), 0);
    writer.Release();
    open.join();
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(GridFileBytes(read, {}), written);
}

// What another program may do to the file after this one stamped it, and
// whether the file then counts as changed. The times are compared, the
// change time too, which no program can put back.
TEST(SharedFile, AFileCountsAsChangedWhateverWasChangedOfIt)
{
    const QString dir = FreshFolder("changed");
    const QString path = dir + "/p.vqr";
    const QByteArray bytes = "0123456789";
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changed;
    };
    const std::function<void()> rewriteSameBytes = [&] {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(bytes);
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the same bytes written again in place", rewriteSameBytes, true},
        {"rewritten in place at the same size, its modification time put back",
         [&] {
             struct stat before;
             ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write("ABCDEFGHIJ");
             f.close();
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
         },
         true},
        {"replaced by another file of the same bytes",
         [&] {
             ASSERT_TRUE(WriteFileBytes(path + ".new", bytes));
             ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()),
                       0);
         },
         true},
        {"grown", [&] { QFile f(path); ASSERT_TRUE(f.open(QIODevice::Append)); f.write("+"); }, true},
        {"removed", [&] { QFile::remove(path); }, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        const FileStamp stamp = FileStamp::OfPath(path);
        ASSERT_TRUE(stamp.known);
        PastTheTimesOf(path);
        c.change();
        EXPECT_EQ(FileChangedSince(path, stamp), c.changed) << c.what;
    }
    EXPECT_FALSE(FileChangedSince(path, FileStamp())) << "no stamp";
}

// A save given the file it may replace: replaced where it is still that
// file, unchanged; refused, saying so, where another program wrote it in
// the meantime, also just before the replacing (the check is made under
// the lock, after the new content is written). The file written is stamped
// as it is on the disk.
TEST(SharedFile, ASaveReplacesOnlyTheFileItExpects)
{
    const QString dir = FreshFolder("expected");
    const QString path = dir + "/p.vqr";
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    FileStamp seen = FileStamp::OfPath(path);
    {
        ReplacingFile file(path);
        file.ExpectTarget(seen);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("mine", 4));
        ASSERT_TRUE(file.Commit()) << file.Reason().toStdString();
        EXPECT_EQ(file.Written(), FileStamp::OfPath(path));
        seen = file.Written();
    }
    EXPECT_EQ(FileBytes(path), QByteArray("mine"));
    PastTheTimesOf(path);
    ReplacingFile file(path);
    file.ExpectTarget(seen);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("again", 5));
    // Another program's save lands while this one writes.
    ASSERT_TRUE(WriteFileBytes(path + ".theirs", "theirs"));
    ASSERT_EQ(std::rename(QFile::encodeName(path + ".theirs").constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(file.TargetChanged());
    EXPECT_EQ(file.Reason(), QStringLiteral("It has changed on disk since it was opened or saved here"));
    EXPECT_EQ(FileBytes(path), QByteArray("theirs"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"p.vqr"});
}

// A save waiting for the lock on a file that another program's save then
// replaces (its new file in the file's place, locked until it is done):
// the save waits for that file in turn, and replaces it only then.
TEST(SharedFile, ASaveThatWaitedForAReplacedFileWaitsForTheFileInItsPlace)
{
    const QString dir = FreshFolder("replaced-while-waiting");
    const QString path = dir + "/p.vqr";
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    auto first = std::make_unique<Holder>(path, LOCK_EX);
    std::atomic<bool> done{false};
    bool saved = false;
    WaitWatch watch;
    std::thread save([&] {
        ReplacingFile file(path);
        file.SetProgress(&watch);
        saved = file.Open() && file.Write("mine", 4) && file.Commit();
        done = true;
    });
    EXPECT_TRUE(watch.AwaitWait(1, done));
    if (done) {
        save.join();
        FAIL() << "the save did not wait for the lock";
    }
    // The other program's file takes the name, held by it, and the old
    // file's lock goes.
    ASSERT_TRUE(WriteFileBytes(path + ".theirs", "theirs"));
    Holder theirs(path + ".theirs", LOCK_EX);
    ASSERT_EQ(std::rename(QFile::encodeName(path + ".theirs").constData(), QFile::encodeName(path).constData()), 0);
    first.reset();
    // It takes the old file's lock, finds another file in its place, and
    // waits for that file's: heard as a wait that begins again (or, where
    // the wait goes on unbroken, after the bound of AwaitWait).
    watch.AwaitWait(2, done);
    EXPECT_FALSE(done) << "the save replaced a file another program still held";
    EXPECT_EQ(FileBytes(path), QByteArray("theirs"));
    theirs.Release();
    save.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(FileBytes(path), QByteArray("mine"));
}

// Users of a shared folder, played by child processes that take their ids
// (a superuser's own saves never write into a file: they replace it).
constexpr uid_t kOwner = 4751, kColleague = 4752, kOtherColleague = 4753;
constexpr gid_t kLab = 4850;

// A folder under /tmp that the users may reach, removed at the end.
struct LabFolder {
    LabFolder() : dir(QStringLiteral("/tmp/vorqel-lab-XXXXXX"))
    {
        path = dir.path();
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kLab), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 02775), 0);
    }
    QTemporaryDir dir;
    QString path;
};

// The owner's file `path` holding `bytes`, which the group may write.
void OwnersFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kLab), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
}

// Runs `work` in a child process as the user `uid` of the lab group; its
// result (0 for success) is the child's exit status.
class AsUser {
public:
    AsUser(uid_t uid, const std::function<int()>& work)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            const gid_t groups[] = {kLab};
            if (::setgroups(1, groups) != 0 || ::setresgid(kLab, kLab, kLab) != 0 || ::setresuid(uid, uid, uid) != 0)
                ::_exit(99);
            ::_exit(work());
        }
    }
    ~AsUser() { Wait(); }
    bool Running()
    {
        if (pid_ <= 0 || status_ >= 0)
            return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_)
            return true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return false;
    }
    int Wait()
    {
        if (pid_ > 0 && status_ < 0) {
            int status = 0;
            status_ = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// A save of `bytes` over `path` in a child: 0 saved, 3 refused (its
// reason on the standard error). `progress`, where given, hears its waits.
int ChildSave(const QString& path, const QByteArray& bytes, WorkProgress* progress = nullptr)
{
    ReplacingFile file(path);
    file.SetProgress(progress);
    if (file.Open() && file.Write(bytes.constData(), bytes.size()) && file.Commit())
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(file.Reason()));
    return 3;
}

// Two colleagues' saves into the owner's file (each written into the file,
// its old content kept aside), the first held half-way: the second waits
// until the first has ended, then writes the whole file.
TEST(SharedFile, TwoColleaguesSavesIntoTheOwnersFileTakeTurns)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing the owner and two colleagues needs a superuser";
    LabFolder lab;
    const QString path = lab.path + "/p.vqr";
    const QByteArray first = GridFileBytes(test::TextProject(2, 50), {});
    const QByteArray second = GridFileBytes(test::TextProject(3, 20), {});
    OwnersFile(path, GridFileBytes(test::TextProject(4, 60), {}));
    int halfWay[2], goOn[2];
    ASSERT_EQ(::pipe(halfWay), 0);
    ASSERT_EQ(::pipe(goOn), 0);
    AsUser one(kColleague, [&] {
        SetInPlaceStepHook([&](InPlaceStep step) {
            char c = 0;
            if (step == InPlaceStep::NewHalfWritten && (::write(halfWay[1], "h", 1) != 1 || ::read(goOn[0], &c, 1) != 1))
                ::_exit(98);
        });
        return ChildSave(path, first);
    });
    char c = 0;
    ASSERT_EQ(::read(halfWay[0], &c, 1), 1) << "the first save did not write into the file";
    // The second save tells the test as it begins to wait for the lock
    // (through a pipe the first save's process does not hold).
    int waits[2];
    ASSERT_EQ(::pipe(waits), 0);
    class ToldWait : public WorkProgress {
    public:
        explicit ToldWait(int fd) : fd_(fd) {}
        bool Report(qint64, qint64) override { return true; }
        bool Waiting(const QString& why) override
        {
            if (!why.isEmpty() && !told_)
                told_ = ::write(fd_, "w", 1) == 1;
            return true;
        }

    private:
        int fd_;
        bool told_ = false;
    };
    AsUser two(kOtherColleague, [&] {
        ToldWait told(waits[1]);
        return ChildSave(path, second, &told);
    });
    // Nothing read: the second save ended without waiting.
    ::close(waits[1]);
    EXPECT_EQ(::read(waits[0], &c, 1), 1);
    EXPECT_TRUE(two.Running()) << "the second save did not wait for the first";
    ASSERT_EQ(::write(goOn[1], "g", 1), 1);
    EXPECT_EQ(one.Wait(), 0);
    EXPECT_EQ(two.Wait(), 0);
    for (const int fd : {halfWay[0], halfWay[1], goOn[0], goOn[1], waits[0]})
        ::close(fd);
    EXPECT_EQ(FileBytes(path), second);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, kOwner) << "the file was replaced, not written into";
    EXPECT_EQ(QDir(lab.path).entryList(QDir::Files | QDir::Hidden), QStringList{"p.vqr"});
}

// A colleague's save into the owner's file, the file replaced by another
// (the owner's save) while the colleague's is written: the other file is
// not written into, and the save says why.
TEST(SharedFile, AColleaguesSaveRefusesAFileReplacedWhileItWasSaved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing the owner and a colleague needs a superuser";
    LabFolder lab;
    const QString path = lab.path + "/p.vqr";
    const QByteArray replacing = GridFileBytes(test::TextProject(3, 20), {});
    OwnersFile(path, GridFileBytes(test::TextProject(4, 60), {}));
    int written[2], goOn[2];
    ASSERT_EQ(::pipe(written), 0);
    ASSERT_EQ(::pipe(goOn), 0);
    AsUser colleague(kColleague, [&] {
        ReplacingFile file(path);
        const QByteArray mine = "mine";
        char c = 0;
        if (!file.Open() || !file.Write(mine.constData(), mine.size()) || ::write(written[1], "w", 1) != 1 ||
            ::read(goOn[0], &c, 1) != 1)
            return 2;
        if (file.Commit())
            return 4;
        return file.Reason() == QStringLiteral("It was replaced by another file while it was saved") ? 0 : 3;
    });
    char c = 0;
    ASSERT_EQ(::read(written[0], &c, 1), 1);
    OwnersFile(path + ".new", replacing);
    ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_EQ(::write(goOn[1], "g", 1), 1);
    EXPECT_EQ(colleague.Wait(), 0);
    for (const int fd : {written[0], written[1], goOn[0], goOn[1]})
        ::close(fd);
    EXPECT_EQ(FileBytes(path), replacing);
    EXPECT_EQ(QDir(lab.path).entryList(QDir::Files | QDir::Hidden), QStringList{"p.vqr"});
}

// Where only the time of the last change of anything of the file moved
// (its permissions, its ACL, its time of access), the file still holds what
// the program wrote: no change; a rewrite that put the times back is one.
TEST(SharedFile, APermissionOrAccessTimeChangeAloneIsNoChange)
{
    const QString dir = FreshFolder("attributes");
    const QString path = dir + "/p.vqr";
    const QByteArray name = QFile::encodeName(path);
    struct Case {
        const char* what;
        std::function<bool()> change; // false: the system cannot make it
        bool changed;
    };
    const Case cases[] = {
        {"permissions", [&] { return ::chmod(name.constData(), 0664) == 0; }, false},
        {"an ACL", [&] { return test::SetAcl(path, 6, {{65534, 4}}, 4, 4, 4); }, false},
        {"the time of access",
         [&] {
             const struct timespec times[2] = {{1000, 0}, {0, UTIME_OMIT}};
             return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
         },
         false},
        {"rewritten at the same size, its times put back",
         [&] {
             struct stat before;
             if (::stat(name.constData(), &before) != 0 || !WriteFileBytes(path, "theirs!"))
                 return false;
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        FileStamp seen;
        {
            ReplacingFile file(path);
            ASSERT_TRUE(file.Open());
            ASSERT_TRUE(file.Write("mine!!!", 7));
            ASSERT_TRUE(file.Commit());
            seen = file.Written();
        }
        ASSERT_FALSE(seen.content.isEmpty());
        PastTheTimesOf(path);
        if (!c.change()) {
            std::printf("skipped: %s (the system refused it: %s)\n", c.what, std::strerror(errno));
            continue;
        }
        EXPECT_EQ(FileChangedSince(path, seen), c.changed);
        // A file found as it was is stamped as it is now, its checksum kept.
        FileStamp still = seen;
        EXPECT_EQ(FileChangedSince(path, seen, &still), c.changed);
        if (!c.changed) {
            EXPECT_EQ(still, FileStamp::OfPath(path));
            EXPECT_EQ(still.content, seen.content);
        }
        // A save expecting the file goes through where it did not change.
        ReplacingFile file(path);
        file.ExpectTarget(seen);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("again", 5));
        EXPECT_EQ(file.Commit(), !c.changed);
        EXPECT_EQ(file.TargetChanged(), c.changed);
    }
}

// Another program (one that takes no lock) rewrites the file while it is
// read: it is read again, and what is read is the file as it is then; one
// that rewrites it at every reading makes the open fail saying so.
TEST(SharedFile, AFileRewrittenWhileItIsReadIsReadAgain)
{
    const QString dir = FreshFolder("rewritten");
    const QString path = dir + "/p.vqr";
    const QByteArray before = GridFileBytes(test::TextProject(4, 60), {});
    const QByteArray after = GridFileBytes(test::TextProject(2, 50), {});
    // Rewrites the file as each block is read: the first time only, or
    // every time.
    class Rewriting : public WorkProgress {
    public:
        Rewriting(const QString& path, const QByteArray& a, const QByteArray& b, bool always)
            : path_(path), a_(a), b_(b), always_(always)
        {
        }
        bool Report(qint64, qint64) override
        {
            if (always_ || reports_ == 0) {
                const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CLOEXEC);
                const QByteArray& bytes = reports_ % 2 == 0 ? b_ : a_;
                EXPECT_EQ(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), bytes.size());
                EXPECT_EQ(::ftruncate(fd, bytes.size()), 0);
                ::close(fd);
            }
            ++reports_;
            return true;
        }
        int reports_ = 0;

    private:
        QString path_;
        QByteArray a_, b_;
        bool always_;
    };
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "at every reading" : "once");
        ASSERT_TRUE(WriteFileBytes(path, before));
        Rewriting progress(path, before, after, always);
        GridStore read(500, 10000);
        QString error;
        ReadCheck check;
        const bool ok = GridReadFile(path, read, nullptr, &error, &progress, &check);
        if (!always) {
            ASSERT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(GridFileBytes(read, {}), after);
            EXPECT_EQ(check.read, FileStamp::OfPath(path));
            EXPECT_EQ(check.read.content, ContentDigest::Of(after));
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, QStringLiteral("%1 was not loaded. Another program changed the file each time it was read "
                                            "(4 times); open it again when that program has ended.")
                                 .arg(path));
        }
    }
}

} // namespace
} // namespace vq
