#include "platform/files/FileAttributes.h"

#include "platform/files/WriteTarget.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vq {

namespace {

// Where the attributes are read: an open file, or a path whose last name
// is not followed.
struct AttributeSource {
    int fd = -1;
    QByteArray path;

    ssize_t List(char* list, size_t size) const
    {
        return fd >= 0 ? ::flistxattr(fd, list, size) : ::llistxattr(path.constData(), list, size);
    }
    ssize_t Get(const QByteArray& name, char* value, size_t size) const
    {
        return fd >= 0 ? ::fgetxattr(fd, name.constData(), value, size)
                       : ::lgetxattr(path.constData(), name.constData(), value, size);
    }
};

bool AttributeNamesOf(const AttributeSource& source, std::vector<QByteArray>& names)
{
    names.clear();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = source.List(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP || errno == ENOSYS;
        if (size == 0)
            return true;
        QByteArray list(size, '\0');
        const ssize_t got = source.List(list.data(), size_t(list.size()));
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return false;
        for (const QByteArray& name : list.left(got).split('\0')) {
            if (!name.isEmpty())
                names.push_back(name);
        }
        return true;
    }
    errno = ERANGE;
    return false;
}

bool AttributeValueOf(const AttributeSource& source, const QByteArray& name, QByteArray& value)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = source.Get(name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(size);
        const ssize_t got = source.Get(name, value.data(), size_t(value.size()));
        if (got >= 0) {
            value.truncate(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    errno = ERANGE;
    return false;
}

} // namespace

bool ReadFileAttributes(int folder, const QByteArray& name, const QByteArray& path,
                        std::vector<FileAttribute>& attributes)
{
    attributes.clear();
    AttributeSource source;
    // The system's short name of the folder held open; without /proc, the
    // file opened for reading (never through a link), or else its path.
    if (ProcessFilesNamed())
        source.path = "/proc/self/fd/" + QByteArray::number(folder) + '/' + name;
    else
        source.fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (source.path.isEmpty() && source.fd < 0)
        source.path = path;
    std::vector<QByteArray> names;
    bool ok = AttributeNamesOf(source, names);
    for (size_t i = 0; ok && i < names.size(); ++i) {
        FileAttribute attribute{names[i], QByteArray()};
        ok = AttributeValueOf(source, names[i], attribute.value);
        if (ok)
            attributes.push_back(attribute);
    }
    const int error = errno;
    if (source.fd >= 0)
        ::close(source.fd);
    errno = error;
    return ok;
}

bool OpenFileAttribute(int fd, const QByteArray& name, QByteArray& value)
{
    AttributeSource source;
    source.fd = fd;
    return AttributeValueOf(source, name, value);
}

bool UserInGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

} // namespace vq
