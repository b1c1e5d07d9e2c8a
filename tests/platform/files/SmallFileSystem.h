#pragma once
// A small file system of a test's own, to fill up: a tmpfs mounted on a new
// folder. Mounting needs a mount namespace of the test's own or a
// superuser, tried in this order:
//   1. where `unshare -rm` works, the test runs again in a child process
//      under it (a user and mount namespace that end with the child, so
//      nothing stays mounted whatever happens): VQ_IN_OWN_MOUNT_NAMESPACE;
//   2. otherwise, as a superuser, the tmpfs is mounted here and unmounted
//      at the end of the test;
//   3. otherwise the test is skipped, saying why.
#include <QString>

namespace vq::test {

class SmallFileSystem {
public:
    // A tmpfs of `bytes` (a multiple of the page size) on a new folder.
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when it could not be mounted; SkipReason() then says why.
    const QString& Path() const { return path_; }
    const QString& SkipReason() const { return skipReason_; }

    // Fills the file system with a file "filler" until no byte is left,
    // then gives back `freeBytes` of it.
    bool Fill(qint64 freeBytes = 0);
    // The bytes still free.
    qint64 FreeBytes() const;
    // Removes every file but those named.
    void RemoveAllBut(const QStringList& keep);

private:
    QString path_;
    QString skipReason_;
};

// The outcome of running the current test again in its own namespace.
struct NamespaceRun {
    bool ran = false;     // false: go on here (already inside, or no way to)
    bool passed = false;
    bool skipped = false;
    QString output;
};
NamespaceRun RunInOwnMountNamespace();

} // namespace vq::test

// In a test that needs a SmallFileSystem, first: runs the test again under
// `unshare -rm` where that works and ends here with its outcome.
#define VQ_IN_OWN_MOUNT_NAMESPACE()                                                                                  \
    do {                                                                                                             \
        const ::vq::test::NamespaceRun vqRun = ::vq::test::RunInOwnMountNamespace();                                 \
        if (vqRun.ran) {                                                                                             \
            if (vqRun.skipped)                                                                                       \
                GTEST_SKIP() << vqRun.output.toStdString();                                                          \
            EXPECT_TRUE(vqRun.passed) << vqRun.output.toStdString();                                                 \
            return;                                                                                                  \
        }                                                                                                            \
    } while (0)

// The first line of a test on a small file system: `name`, a
// SmallFileSystem of `bytes`, made in the test's own namespace where one
// can be had (VQ_IN_OWN_MOUNT_NAMESPACE); the test is skipped, saying why,
// where none can be made.
#define VQ_SMALL_FILE_SYSTEM(name, bytes)                                                                            \
    VQ_IN_OWN_MOUNT_NAMESPACE();                                                                                     \
    ::vq::test::SmallFileSystem name(bytes);                                                                         \
    if (name.Path().isEmpty())                                                                                       \
    GTEST_SKIP() << name.SkipReason().toStdString()
