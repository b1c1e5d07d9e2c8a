// A sweep of saves into a colleague's project stopped at every step, with
// contents at page edges and new content a byte or a page shorter or
// longer than the old, made by each kind of colleague (the project's owner,
// a member of the group that may write it, a user its ACL lets write it),
// and the right to write changed between the stop and the owner's open in
// each way a lab changes it (taken away by the mode or the ACL, masked, the
// account deleted or in another group now, the copy shown as nobody's). At
// each open: no content is lost, a torn project gets its earlier content
// back or the box names where it lies (a file Open reads it from), and
// every file a box names exists when the box shows.
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopyTestSupport.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/TextProject.h"
#include "platform/grid/GridStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>

#include <fcntl.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::FileBytes;

constexpr qint64 kPage = 4096;

// A project of exactly `size` bytes, `cols` columns wide, its first cell
// `marker` padded with letters to that length.
QByteArray ProjectOf(qint64 size, int cols, const QString& marker)
{
    const auto bytes = [&](int rows, int pad) {
        GridStore store = test::TextProject(cols, rows);
        store.Modify(1, 1, [&](GridCell& c) { GridAssignText(c, 0, marker + QString(pad, QLatin1Char('p'))); });
        return GridFileBytes(store, {});
    };
    // The most rows that fit (a project grows with its rows).
    int rows = 1, over = 2;
    while (bytes(over, 0).size() <= size)
        over *= 2;
    while (over - rows > 1) {
        const int mid = (rows + over) / 2;
        (bytes(mid, 0).size() <= size ? rows : over) = mid;
    }
    const QByteArray made = bytes(rows, int(size - bytes(rows, 0).size()));
    EXPECT_EQ(made.size(), size);
    return made;
}

// A process of its own that runs saves as the user `uid` (groups `gid`
// only), one at a time as they are asked for: made once for many saves,
// as a fork of the whole test program for each costs more than the save.
// After each save every file it opened is closed, as the end of a process
// that made it alone would close them (a save stopped at a step leaves the
// copy it made open).
class SavesAsUser {
public:
    // `save(dir, size, step)`: the save of the `size`-byte content into
    // `dir`, stopped at `step`; true where it went as it should.
    SavesAsUser(uid_t uid, gid_t gid, const std::function<bool(const QString&, qint64, int)>& save)
    {
        int ask[2], answer[2];
        if (::pipe2(ask, O_CLOEXEC) != 0 || ::pipe2(answer, O_CLOEXEC) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ask[1]);
            ::close(answer[0]);
            if (::setgroups(1, &gid) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
                ::_exit(99);
            Serve(ask[0], answer[1], save);
            ::_exit(0);
        }
        ::close(ask[0]);
        ::close(answer[1]);
        ask_ = ask[1];
        answer_ = answer[0];
    }
    ~SavesAsUser()
    {
        if (ask_ >= 0)
            ::close(ask_);
        if (answer_ >= 0)
            ::close(answer_);
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
    }
    SavesAsUser(const SavesAsUser&) = delete;
    SavesAsUser& operator=(const SavesAsUser&) = delete;

    // As the exit code of a process that made the save alone: 0 where it
    // went as it should, 1 where not, 99 where the user could not be taken
    // on, 100 where the process ended.
    int Run(const QString& dir, qint64 size, int step)
    {
        const QByteArray path = QFile::encodeName(dir);
        const Asked asked{size, step, int(path.size())};
        char told = 0;
        if (child_ <= 0 || !WriteAll(ask_, &asked, sizeof asked) || !WriteAll(ask_, path.constData(), path.size()) ||
            ::read(answer_, &told, 1) != 1) {
            int status = 0;
            if (child_ > 0 && ::waitpid(child_, &status, 0) == child_) {
                child_ = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 99 ? 99 : 100;
            }
            return 100;
        }
        return told;
    }

private:
    struct Asked {
        qint64 size;
        int step;
        int pathBytes;
    };
    static bool WriteAll(int fd, const void* data, size_t size)
    {
        return ::write(fd, data, size) == ssize_t(size);
    }
    static bool ReadAll(int fd, void* data, size_t size)
    {
        auto* at = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = ::read(fd, at, size);
            if (n <= 0)
                return false;
            at += n;
            size -= size_t(n);
        }
        return true;
    }
    // The descriptors open now.
    static std::set<int> OpenFiles()
    {
        std::set<int> open;
        for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            open.insert(fd.toInt());
        return open;
    }
    static void Serve(int ask, int answer, const std::function<bool(const QString&, qint64, int)>& save)
    {
        const std::set<int> before = OpenFiles();
        Asked asked{};
        while (ReadAll(ask, &asked, sizeof asked)) {
            QByteArray path(asked.pathBytes, Qt::Uninitialized);
            if (!ReadAll(ask, path.data(), size_t(path.size())))
                break;
            const char told = save(QFile::decodeName(path), asked.size, asked.step) ? 0 : 1;
            for (const int fd : OpenFiles())
                if (!before.count(fd))
                    ::close(fd);
            if (!WriteAll(answer, &told, 1))
                break;
        }
    }

    pid_t child_ = -1;
    int ask_ = -1;
    int answer_ = -1;
};

TEST(KeptCopyTrustSweep, EveryStoppedSaveLeavesItsEarlierContentPutBackOrNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "saves of other users need a superuser";
    using test::kBin, test::kDaemon, test::kDaemonGroup, test::kGone, test::kLab, test::kNobody, test::kNoGroup,
        test::kOwner;
    ASSERT_EQ(test::AccountsAsTaken(), QString());
    enum Maker { Owner, GroupMember, AclEntry };
    enum Change { Nothing, ModeRevoked, AclRemoved, AclMasked, AccountGone, OtherGroup, Squashed };
    struct Kind {
        const char* what;
        Maker maker;
        Change change;
        // Whether the maker may write the project at the open.
        bool mayWrite;
    };
    const Kind kinds[] = {
        {"the owner", Owner, Nothing, true},
        {"a group member", GroupMember, Nothing, true},
        {"a group member, chmod 644 since", GroupMember, ModeRevoked, false},
        {"a group member, the account deleted since", GroupMember, AccountGone, false},
        {"a group member, in another group now", GroupMember, OtherGroup, false},
        {"a group member, the copy shown as nobody's", GroupMember, Squashed, false},
        {"an ACL entry", AclEntry, Nothing, true},
        {"an ACL entry, removed since", AclEntry, AclRemoved, false},
        {"an ACL entry, masked to reading since", AclEntry, AclMasked, false},
    };
    // The old content at a page edge and a byte past it; the new a byte
    // or a page either side of it.
    const qint64 olds[] = {3 * kPage, 3 * kPage + 1};
    const qint64 changes[] = {-kPage, -1, 1, kPage};
    // A folder the colleagues may reach (in memory where there is one: a
    // save syncs each step).
    QTemporaryDir shared(QStringLiteral("%1/vorqel-trust-XXXXXX").arg(QDir("/dev/shm").exists() ? "/dev/shm" : "/tmp"));
    ASSERT_TRUE(shared.isValid());
    const QString root = shared.path();
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    std::map<qint64, QByteArray> olders, newers;
    for (const qint64 oldSize : olds) {
        olders[oldSize] = ProjectOf(oldSize, 2, QStringLiteral("OLD"));
        for (const qint64 change : changes)
            newers[oldSize + change] = ProjectOf(oldSize + change, 3, QStringLiteral("NEW"));
    }
    // A save into `dir`, stopped at `step`, as its maker makes it.
    const auto saveInto = [&](const QString& dir, qint64 size, int step) {
        return test::WriteInPlaceStoppedAt(dir, "p.vqr", newers[size], step) == (step != 0);
    };
    SavesAsUser asDaemon(kDaemon, kDaemonGroup, saveInto), asBin(kBin, kBin, saveInto);
    int index = 0;
    for (const Kind& k : kinds) {
        for (const qint64 oldSize : olds) {
            for (const qint64 change : changes) {
                const QByteArray& old = olders[oldSize];
                const QByteArray& written = newers[oldSize + change];
                for (int step = 0; step <= kInPlaceSteps; ++step) {
                    SCOPED_TRACE(testing::Message() << k.what << ", old " << oldSize << " bytes, new " << change
                                                    << ", stopped at " << step);
                    const QString dir = root + QStringLiteral("/%1").arg(index++);
                    const QString path = dir + "/p.vqr", copy = dir + "/.p.vqr.vorqel-kept";
                    const QByteArray dirName = QFile::encodeName(dir), pathName = QFile::encodeName(path);
                    ASSERT_TRUE(QDir().mkpath(dir));
                    // A lab's folder: its group given to every file made in it.
                    ASSERT_EQ(::chown(dirName.constData(), kOwner, kDaemonGroup), 0);
                    ASSERT_EQ(::chmod(dirName.constData(), 02777), 0);
                    ASSERT_TRUE(test::WriteFileBytes(path, old));
                    ASSERT_EQ(::chown(pathName.constData(), kOwner, k.maker == AclEntry ? kLab : kDaemonGroup), 0);
                    ASSERT_EQ(::chmod(pathName.constData(), k.maker == AclEntry ? 0644 : 0664), 0);
                    if (k.maker == AclEntry) {
                        ASSERT_TRUE(test::SetAcl(path, 6, {{quint32(kBin), 6}}, 4, 6, 4));
                    }
                    if (k.maker == Owner) {
                        ASSERT_TRUE(saveInto(dir, written.size(), step));
                    } else {
                        ASSERT_EQ((k.maker == GroupMember ? asDaemon : asBin).Run(dir, written.size(), step), 0);
                    }
                    // What changed before the owner's open.
                    const QByteArray copyName = QFile::encodeName(copy);
                    const bool copied = QFile::exists(copy);
                    switch (k.change) {
                    case Nothing: break;
                    case ModeRevoked: ASSERT_EQ(::chmod(pathName.constData(), 0644), 0); break;
                    case AclRemoved: ASSERT_TRUE(test::SetAcl(path, 6, {}, 4, 4, 4)); break;
                    case AclMasked: ASSERT_TRUE(test::SetAcl(path, 6, {{quint32(kBin), 6}}, 4, 4, 4)); break;
                    case AccountGone:
                        if (copied) {
                            ASSERT_EQ(::chown(copyName.constData(), kGone, uid_t(-1)), 0);
                        }
                        break;
                    case OtherGroup:
                        if (copied) {
                            ASSERT_EQ(::chown(copyName.constData(), kBin, uid_t(-1)), 0);
                        }
                        break;
                    case Squashed:
                        if (copied) {
                            ASSERT_EQ(::chown(copyName.constData(), kNobody, kNoGroup), 0);
                        }
                        break;
                    }
                    const QByteArray before = FileBytes(path);
                    // The new content followed by nothing but blanks and
                    // line breaks (a save a line break shorter, stopped
                    // before the cut) is that save whole.
                    const auto blanksOnly = [](const QByteArray& rest) {
                        return std::all_of(rest.begin(), rest.end(),
                                           [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
                    };
                    const bool whole =
                        before == written || (before.startsWith(written) && blanksOnly(before.mid(written.size())));
                    const bool torn = before != old && !whole;

                    const auto [error, note] = test::Opened(path);
                    const QString told = error + '\n' + note;
                    // Every file the box names exists now, but the name a
                    // copy had before the box says it was set aside under
                    // another.
                    static const QRegularExpression named(QStringLiteral("/[^ ,\\n]*[^ ,.\\n]"));
                    QStringList paths;
                    for (qsizetype at = told.indexOf(dir + '/'); at >= 0; at = told.indexOf(dir + '/', at + 1)) {
                        const QRegularExpressionMatch m = named.match(told, at + dir.size());
                        ASSERT_TRUE(m.hasMatch() && m.capturedStart() == at + dir.size());
                        paths << dir + m.captured();
                    }
                    const bool setAside = told.contains(" set aside as " + dir + "/p.vqr.vorqel-set-aside");
                    for (const QString& p : paths)
                        EXPECT_TRUE(QFile::exists(p) || (setAside && p.endsWith(".vorqel-kept")))
                            << p.toStdString() << " named in: " << told.toStdString();
                    // No content lost: the project is the old one or the new
                    // one (a save whole), or the box names a file Open reads
                    // the old content from.
                    const QByteArray after = FileBytes(path);
                    if (!torn) {
                        EXPECT_EQ(after, before);
                        continue;
                    }
                    // A copy whose maker may not write the project now is
                    // never put back.
                    if (!k.mayWrite) {
                        EXPECT_EQ(after, before);
                    }
                    if (after == old)
                        continue;
                    bool found = false;
                    for (const QString& p : paths) {
                        GridStore read(500, 10000);
                        QString readError;
                        if (p != path && GridReadFile(p, read, nullptr, &readError, nullptr, nullptr) &&
                            GridFileBytes(read, {}) == old)
                            found = true;
                    }
                    EXPECT_TRUE(found) << "the earlier content is named nowhere: " << told.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace vq
