#include "platform/files/KeptCopyAccess.h"

#include "platform/files/FileAttributes.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace vq {

namespace {

// The system's ACL as an extended attribute: a version, then entries of a
// tag, permissions and an id, ordered by tag and id.
const char* const kAccessAcl = "system.posix_acl_access";
constexpr quint32 kAclVersion = 2;
constexpr quint16 kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20;
constexpr quint16 kRead = 4;

struct Access {
    quint16 owner = 0; // the target's owner
    std::map<quint32, quint16> users, groups;
    quint16 other = 0;
};

// What the target gives to whom, its mask applied (what each can do).
Access AccessOf(int target, const struct stat& st)
{
    Access access;
    access.owner = quint16((st.st_mode >> 6) & 7);
    access.other = quint16(st.st_mode & 7);
    QByteArray acl;
    if (!OpenFileAttribute(target, kAccessAcl, acl) || acl.size() < 4 || (acl.size() - 4) % 8 != 0 ||
        qFromLittleEndian<quint32>(acl.constData()) != kAclVersion) {
        access.groups[quint32(st.st_gid)] = quint16((st.st_mode >> 3) & 7);
        return access;
    }
    quint16 mask = 7;
    std::map<quint32, quint16> users, groups;
    for (qsizetype at = 4; at + 8 <= acl.size(); at += 8) {
        const quint16 tag = qFromLittleEndian<quint16>(acl.constData() + at);
        const quint16 perm = qFromLittleEndian<quint16>(acl.constData() + at + 2) & 7;
        const quint32 id = qFromLittleEndian<quint32>(acl.constData() + at + 4);
        switch (tag) {
        case kUserObj: access.owner = perm; break;
        case kUser: users[id] |= perm; break;
        case kGroupObj: groups[quint32(st.st_gid)] |= perm; break;
        case kGroup: groups[id] |= perm; break;
        case kMask: mask = perm; break;
        case kOther: access.other = perm; break;
        default: break;
        }
    }
    for (auto& [id, perm] : users)
        access.users[id] = perm & mask;
    for (auto& [id, perm] : groups)
        access.groups[id] = perm & mask;
    return access;
}

// What the system knows of the user `uid`: the name and the first group;
// false where it does not know the user.
bool UserEntry(uid_t uid, QByteArray& name, gid_t& group)
{
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(bufferSize > 0 ? bufferSize : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    name = found->pw_name;
    group = found->pw_gid;
    return true;
}

// The groups the system says `uid` belongs to; false where it does not
// know the user.
bool GroupsOfUser(uid_t uid, std::vector<gid_t>& groups)
{
    QByteArray name;
    gid_t first = 0;
    if (!UserEntry(uid, name, first))
        return false;
    int count = 64;
    for (int attempt = 0; attempt < 4; ++attempt) {
        groups.resize(size_t(count));
        const int wanted = count;
        if (::getgrouplist(name.constData(), first, groups.data(), &count) >= 0) {
            groups.resize(size_t(count));
            return true;
        }
        if (count <= wanted)
            count = wanted * 4;
    }
    return false;
}

void Append(QByteArray& acl, quint16 tag, quint16 perm, quint32 id)
{
    char entry[8];
    qToLittleEndian<quint16>(tag, entry);
    qToLittleEndian<quint16>(perm, entry + 2);
    qToLittleEndian<quint32>(id, entry + 4);
    acl.append(entry, 8);
}

} // namespace

bool CopyOwnerCouldWrite(const struct stat& copy, int target, int folder)
{
    constexpr quint16 kWrite = 2;
    struct stat st;
    if (::fstat(target, &st) != 0)
        return false;
    if (copy.st_uid == ::geteuid() || copy.st_uid == st.st_uid)
        return true;
    Access access = AccessOf(target, st);
    if (access.other & kWrite)
        return true;
    const auto user = access.users.find(quint32(copy.st_uid));
    if (user != access.users.end() && (user->second & kWrite))
        return true;
    std::vector<gid_t> groups;
    if (!GroupsOfUser(copy.st_uid, groups)) {
        // The copy's group, where its maker chose it: not its folder's
        // (nor any, where the folder cannot be looked at).
        struct stat held;
        if (::fstat(folder, &held) != 0 || held.st_gid == copy.st_gid)
            return false;
        groups = {copy.st_gid};
    }
    return std::any_of(groups.begin(), groups.end(), [&](gid_t g) {
        const auto group = access.groups.find(quint32(g));
        return group != access.groups.end() && (group->second & kWrite);
    });
}

QString UserShown(uid_t uid)
{
    QByteArray name;
    gid_t group = 0;
    if (!UserEntry(uid, name, group))
        return QString::number(uid);
    return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(name)).arg(uid);
}

bool GiveReadersOf(int copy, int target)
{
    struct stat st, mine;
    if (::fstat(target, &st) != 0)
        return false;
    // The target's group, where the user may give it (a superuser: its
    // owner too).
    const bool superuser = ::geteuid() == 0;
    if ((superuser || UserInGroup(st.st_gid)) &&
        ::fchown(copy, superuser ? st.st_uid : uid_t(-1), st.st_gid) != 0)
        return false;
    if (::fstat(copy, &mine) != 0)
        return false;
    Access access = AccessOf(target, st);
    // The copy's owner reads and writes it; the target's owner reads it.
    std::map<quint32, quint16> users = access.users;
    if (st.st_uid != mine.st_uid)
        users[quint32(st.st_uid)] |= kRead | access.owner;
    users.erase(quint32(mine.st_uid));
    std::map<quint32, quint16> groups = access.groups;
    quint16 ownGroup = 0;
    if (const auto it = groups.find(quint32(mine.st_gid)); it != groups.end()) {
        ownGroup = it->second;
        groups.erase(it);
    }
    const mode_t mode = mode_t(06 << 6) | mode_t(ownGroup << 3) | mode_t(access.other);
    if (::fchmod(copy, mode) != 0)
        return false;
    if (users.empty() && groups.empty())
        return true;
    QByteArray acl;
    char version[4];
    qToLittleEndian<quint32>(kAclVersion, version);
    acl.append(version, 4);
    Append(acl, kUserObj, 6, quint32(-1));
    quint16 mask = ownGroup;
    for (const auto& [id, perm] : users) {
        Append(acl, kUser, perm, id);
        mask |= perm;
    }
    Append(acl, kGroupObj, ownGroup, quint32(-1));
    for (const auto& [id, perm] : groups) {
        Append(acl, kGroup, perm, id);
        mask |= perm;
    }
    Append(acl, kMask, mask, quint32(-1));
    Append(acl, kOther, access.other, quint32(-1));
    if (::fsetxattr(copy, kAccessAcl, acl.constData(), size_t(acl.size()), 0) != 0)
        return errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS;
    return true;
}

} // namespace vq
