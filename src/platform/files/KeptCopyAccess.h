#pragma once
// Who may read the copy of a file's old content that a save writing into
// the file keeps beside it (KeptCopy.h): everyone who could read the file;
// and whose copy may be taken for one.
#include <QString>

#include <sys/stat.h>

namespace vq {

// Gives the open file `copy` (a new file of the user's) the access to read
// it that the open file `target` gives: its group where the user belongs to
// it, its permissions, and an ACL with the target's named users and groups
// as far as they could read it, the target's own group where the copy
// cannot have it, and the target's owner. The user who made the copy may
// read and write it. False with errno where the system refused a step; a
// file system without ACLs keeps what the permissions give.
bool GiveReadersOf(int copy, int target);

// Whether the owner of a copy (`copy`, the copy's status) could have
// written the open file `target`: the user, the target's owner, a user its
// ACL lets write, anyone where everyone may write it, or a member of a
// group that may write it. Which groups a user belongs to is asked of the
// system; of a user the system does not know, the copy's own group is
// taken (a save gives the copy the target's group where its maker is in
// it), and only where that group may write the target and its maker chose
// it: the group of the copy's folder (`folder`, open) may be the folder's
// gift to every file made in it (a set-group-ID folder, or a file system
// that gives new files their folder's group) and says nothing of who made
// the copy, so a copy of that group is not taken for its maker's.
bool CopyOwnerCouldWrite(const struct stat& copy, int target, int folder);

// The user `uid` as a note names it: "name (uid)", or the number alone
// where the system does not know the user.
QString UserShown(uid_t uid);

} // namespace vq
