// One file shared by several programs (Vorqels of the same or of other
// users, or any program that locks files): saves that meet on it take
// turns, an open never reads it half written, a save replaces it only where
// it is still the file the program last saw, and a lock another program
// keeps is waited for a bounded time, under a Cancel. The other program is
// played here by a descriptor of the test's own (a lock of the system
// belongs to an open file, so it stands against the program's own opens
// in the same process).
#include "platform/files/FileLock.h"
#include "platform/files/FileStamp.h"
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "platform/runtime/Progress.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/TextProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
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
    std::thread secondSave([&] {
        EXPECT_TRUE(WriteWholeFile(path, second));
        secondDone = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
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
    std::thread open([&] {
        ok = GridReadFile(path, read, nullptr, &error);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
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
        // Past the system clock's step, so that a change gets another time.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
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
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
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

} // namespace
} // namespace vq
