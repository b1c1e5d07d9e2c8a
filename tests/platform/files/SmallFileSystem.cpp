/*
 * Reruns the current test in a child process under `unshare -rm`, so it gets a user and mount
 * namespace of its own, and mounts a sized tmpfs in which tests can run out of space.
 * RunInOwnMountNamespace marks the child through an environment variable, narrows the child to the
 * current test with a gtest filter, and reads the child's merged output to tell whether it passed
 * or was skipped. SmallFileSystem mounts on a new numbered folder and detaches the mount when
 * destroyed. If mounting fails, Path stays empty and SkipReason holds the system error. Fill,
 * FreeBytes and RemoveAllBut work on that folder, so they expect Path to be set.
 */
#include "platform/files/SmallFileSystem.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace vq::test {

namespace {

// The child sees this variable and runs the test itself rather than starting yet another child.
const char* const kInside = "VORQEL_OWN_MOUNT_NAMESPACE";

QString CurrentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QLatin1String(info->name())
                : QString();
}

bool UnshareWorks()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return false;
    QProcess probe;
    // Runs `true` under `unshare -rm`: a zero exit within ten seconds shows that namespaces can be
    // made here.
    probe.start(unshare, {QStringLiteral("-rm"), QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

} // namespace

NamespaceRun RunInOwnMountNamespace()
{
    NamespaceRun run;
    if (qEnvironmentVariableIsSet(kInside) || !UnshareWorks())
        return run;
    run.ran = true;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kInside), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The one test named runs whatever shard of the program this one runs in.
    for (const char* sharding : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(sharding));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QCoreApplication::applicationFilePath(),
                                            QStringLiteral("--gtest_filter=") + CurrentTestName()});
    // After ten minutes the child is killed; its exit is then not normal, so both passed and
    // skipped stay false.
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
    }
    run.output = QString::fromUtf8(child.readAll());
    const bool exited = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // Both outcomes are read from gtest's summary lines in the merged output, and only after a
    // normal zero exit.
    run.skipped = exited && run.output.contains(QStringLiteral("[  SKIPPED ]"));
    run.passed = exited && run.output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    return run;
}

SmallFileSystem::SmallFileSystem(qint64 bytes)
{
    // Each instance in the process gets its own folder, such as small-fs-1, then small-fs-2.
    static int count = 0;
    const QString folder = TempDir() + QStringLiteral("/small-fs-%1").arg(++count);
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) == 0) {
        path_ = folder;
        return;
    }
    // errno is saved before building the message, since later calls may change it.
    const int error = errno;
    skipReason_ = QStringLiteral("no small file system can be made here: mounting a tmpfs needs a superuser or a "
                                 "user and mount namespace (`unshare -rm`), and both failed (%1)")
                      .arg(QString::fromLocal8Bit(std::strerror(error)));
}

SmallFileSystem::~SmallFileSystem()
{
    // MNT_DETACH unmounts even while files there are still open.
    if (!path_.isEmpty())
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

bool SmallFileSystem::Fill(qint64 freeBytes)
{
    const QByteArray filler = QFile::encodeName(path_ + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'f');
    off_t size = 0;
    // Writes 4096-byte blocks until a write fails.
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n <= 0)
            break;
        size += n;
    }
    const bool full = errno == ENOSPC;
    // Only a write that stopped on ENOSPC counts as full. Then freeBytes are given back: with
    // 1048576 bytes written and freeBytes 8192, the file is cut to 1040384 bytes, and never below
    // 0.
    const bool ok = full && ::ftruncate(fd, std::max<off_t>(0, size - off_t(freeBytes))) == 0;
    ::close(fd);
    return ok;
}

qint64 SmallFileSystem::FreeBytes() const
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(path_).constData(), &st) != 0)
        return -1;
    // The free blocks an unprivileged user may use, times the fragment size.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

void SmallFileSystem::RemoveAllBut(const QStringList& keep)
{
    const QDir dir(path_);
    // Hidden and system entries are listed too, so dot files are also removed unless they are
    // named in keep.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!keep.contains(name))
            QFile::remove(dir.filePath(name));
    }
}

} // namespace vq::test
