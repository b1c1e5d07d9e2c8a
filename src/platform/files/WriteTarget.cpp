#include "platform/files/WriteTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

// As many links as the system follows in one path before it says the
// links loop.
constexpr int kMostLinks = 40;

// The text of the link `name` in `folder`: true with it in `text`, false
// with errno (EINVAL: `name` is no link; ENOENT: nothing has that name).
bool ReadLink(int folder, const QByteArray& name, QByteArray& text)
{
    QByteArray buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.constData(), buffer.data(), size_t(buffer.size()));
        if (n < 0)
            return false;
        if (n < buffer.size()) {
            text = buffer.left(n);
            return true;
        }
        if (buffer.size() > 2 * PATH_MAX) {
            errno = ENAMETOOLONG;
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// `path` cut at its last slash: the folder ("/" for a file in the root)
// and the name.
void SplitPath(const QByteArray& path, QByteArray& folder, QByteArray& name)
{
    const qsizetype slash = path.lastIndexOf('/');
    folder = slash == 0 ? QByteArray("/") : path.left(slash);
    name = path.mid(slash + 1);
}

QByteArray JoinedPath(const QByteArray& folder, const QByteArray& name)
{
    return (folder.endsWith('/') ? folder : folder + '/') + name;
}

// The path the system gives the open file `fd` under /proc; empty where
// there is none (no /proc, a path longer than a page, a removed file).
QByteArray ProcPathOf(int fd)
{
    QByteArray text;
    if (!ReadLink(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(fd), text) || !text.startsWith('/'))
        return QByteArray();
    return text;
}

// The name under which the folder `parent` holds the file `child`; empty
// where none does (or `parent` cannot be read).
QByteArray NameInParent(int parent, const struct stat& child)
{
    const int listed = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return QByteArray();
    }
    QByteArray found;
    // A folder on which another file system is mounted is listed with the
    // number of what lies beneath: each entry is looked at where the
    // numbers do not tell.
    for (int pass = 0; pass < 2 && found.isEmpty(); ++pass) {
        ::rewinddir(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == ".." || (pass == 0 && entry->d_ino != child.st_ino))
                continue;
            struct stat st;
            if (::fstatat(parent, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(st, child)) {
                found = name;
                break;
            }
        }
    }
    ::closedir(dir);
    return found;
}

// The path of the open folder found by walking up its parents to the
// root, as getcwd does.
QByteArray WalkedPathOf(int folder)
{
    int current = ::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat here;
    if (current < 0 || ::fstat(current, &here) != 0) {
        if (current >= 0)
            ::close(current);
        return QByteArray();
    }
    QByteArray path;
    for (int depth = 0; depth < PATH_MAX; ++depth) {
        const int parent = ::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(current);
        struct stat up;
        if (parent < 0 || ::fstat(parent, &up) != 0) {
            if (parent >= 0)
                ::close(parent);
            return QByteArray();
        }
        if (SameFile(up, here)) {
            ::close(parent);
            return path.isEmpty() ? QByteArray("/") : path;
        }
        const QByteArray name = NameInParent(parent, here);
        if (name.isEmpty()) {
            ::close(parent);
            return QByteArray();
        }
        path = '/' + name + path;
        current = parent;
        here = up;
    }
    ::close(current);
    return QByteArray();
}

} // namespace

bool ProcessFilesNamed() { return ::access("/proc/self/fd", F_OK) == 0; }

QByteArray PathOfOpenFolder(int folder)
{
    const QByteArray named = ProcPathOf(folder);
    struct stat held, there;
    if (!named.isEmpty() && ::fstat(folder, &held) == 0 && ::stat(named.constData(), &there) == 0 &&
        SameFile(held, there))
        return named;
    return WalkedPathOf(folder);
}

// The system opens the path: what it refuses (another user's link in a
// sticky folder, more links than it follows) is refused with its reason,
// and where it followed links, the real place of what it opened is where
// the file is written.
WriteTarget::WriteTarget(const QByteArray& path)
{
    QByteArray current = path;
    if (!current.startsWith('/')) {
        char* here = ::getcwd(nullptr, 0);
        if (!here) {
            error_ = errno;
            folderFailed_ = true;
            return;
        }
        current = QByteArray(here) + '/' + current;
        std::free(here);
    }
    for (int links = 0;;) {
        QByteArray folder, name;
        SplitPath(current, folder, name);
        // "name/", "." and "..": a folder, never a file to replace.
        if (name.isEmpty() || name == "." || name == "..") {
            error_ = EISDIR;
            return;
        }
        const int file = ::open(current.constData(), O_PATH | O_CLOEXEC);
        const int openError = file < 0 ? errno : 0;
        const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            Failed(errno, folder);
            if (file >= 0)
                ::close(file);
            return;
        }
        struct stat entry;
        const bool named = ::fstatat(fd, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        const bool link = named && S_ISLNK(entry.st_mode);
        throughLink_ = throughLink_ || link;
        struct stat opened;
        if (file >= 0 && ::fstat(file, &opened) != 0) {
            error_ = errno;
            ::close(file);
            ::close(fd);
            return;
        }
        if (file >= 0)
            ::close(file);
        if (!link) {
            // The name itself, or nothing of that name yet.
            if (file < 0 && openError != ENOENT) {
                ::close(fd);
                error_ = openError;
                return;
            }
            Found(fd, name, folder);
            return;
        }
        if (file < 0 && openError != ENOENT) {
            ::close(fd);
            error_ = openError;
            return;
        }
        if (file >= 0 && ProcessFilesNamed()) {
            // The system's own name for what it opened.
            QByteArray realFolder, realName;
            SplitPath(ProcPathOf(file), realFolder, realName);
            // ProcPathOf is the file's path at the time of the call: the
            // file is looked for there again.
            const int there = realName.isEmpty()
                                  ? -1
                                  : ::open(realFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            struct stat st;
            if (there >= 0 && ::fstatat(there, realName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                SameFile(st, opened)) {
                ::close(fd);
                folder_ = there;
                folderPath_ = realFolder;
                name_ = realName;
                return;
            }
            if (there >= 0)
                ::close(there);
        }
        // A link to a file not made yet (the system follows it to the name
        // it gives when the file is made), or no /proc to tell where the
        // file lies: the link's text is followed from the real folder that
        // holds it, as the system followed it.
        QByteArray text;
        if (!ReadLink(fd, name, text)) {
            error_ = errno;
            ::close(fd);
            return;
        }
        QByteArray realFolder = PathOfOpenFolder(fd);
        ::close(fd);
        if (realFolder.isEmpty())
            realFolder = folder;
        if (++links > kMostLinks) {
            error_ = ELOOP;
            return;
        }
        if (text.isEmpty()) {
            error_ = ENOENT;
            return;
        }
        current = text.startsWith('/') ? text : JoinedPath(realFolder, text);
    }
}

bool WriteTarget::Found(int folder, const QByteArray& name, const QByteArray& folderAsGiven)
{
    folder_ = folder;
    name_ = name;
    folderPath_ = PathOfOpenFolder(folder);
    if (folderPath_.isEmpty())
        folderPath_ = folderAsGiven;
    return true;
}

bool WriteTarget::Failed(int error, const QByteArray& folder)
{
    error_ = error;
    folderFailed_ = true;
    folderPath_ = folder;
    return false;
}

WriteTarget::~WriteTarget()
{
    if (folder_ >= 0)
        ::close(folder_);
}

QByteArray WriteTarget::Path() const { return JoinedPath(folderPath_, name_); }

} // namespace vq
