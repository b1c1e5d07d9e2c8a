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

#include <grp.h>
#include <pwd.h>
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

// Runs `write` as the user `uid` (groups `gid` only) in a process of its
// own: its exit code (0 where it returned true).
int RunAsUser(uid_t uid, gid_t gid, const std::function<bool()>& write)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(1, &gid) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(99);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(KeptCopyTrustSweep, EveryStoppedSaveLeavesItsEarlierContentPutBackOrNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "saves of other users need a superuser";
    constexpr uid_t kOwner = 4771, kDaemon = 1, kBin = 2, kGone = 4799, kNobody = 65534;
    constexpr gid_t kDaemonGroup = 1, kLab = 4871, kNoGroup = 65534;
    ASSERT_NE(::getpwuid(kDaemon), nullptr);
    ASSERT_NE(::getpwuid(kBin), nullptr);
    ASSERT_EQ(::getpwuid(kGone), nullptr);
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
                    const auto save = [&] {
                        return test::WriteInPlaceStoppedAt(dir, "p.vqr", written, step) == (step != 0);
                    };
                    if (k.maker == Owner) {
                        ASSERT_TRUE(save());
                    } else {
                        ASSERT_EQ(k.maker == GroupMember ? RunAsUser(kDaemon, kDaemonGroup, save)
                                                         : RunAsUser(kBin, kBin, save),
                                  0);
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
