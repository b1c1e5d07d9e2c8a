#pragma once
// The extended attributes of a file (its ACL among them) as a save reads
// them from the file it replaces, and whether the user belongs to a group.
#include <QByteArray>

#include <sys/types.h>
#include <vector>

namespace vq {

struct FileAttribute {
    QByteArray name;
    QByteArray value;
};

// The attributes of the file `name` in the open `folder` (whose path,
// with the name, is `path`). A link in the name's place is never followed,
// so that another file's ACL is never taken for this one's. The file is
// read by its name in the folder held open, so that a path near the
// system's limit reads them as well as a short one. False with errno; true
// with none where the file system keeps none.
bool ReadFileAttributes(int folder, const QByteArray& name, const QByteArray& path,
                        std::vector<FileAttribute>& attributes);

// The value of the attribute `name` of the open file `fd`; false with errno.
bool OpenFileAttribute(int fd, const QByteArray& name, QByteArray& value);

// Whether the user belongs to `group` (as its group or one of its others).
bool UserInGroup(gid_t group);

} // namespace vq
