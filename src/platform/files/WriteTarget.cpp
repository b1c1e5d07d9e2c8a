#include "platform/files/WriteTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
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
        if (buffer.size() > PATH_MAX) {
            errno = ENAMETOOLONG;
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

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
    for (int links = 0;; ++links) {
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray folder = slash == 0 ? QByteArray("/") : current.left(slash);
        const QByteArray name = current.mid(slash + 1);
        // "name/", "." and "..": a folder, never a file to replace.
        if (name.isEmpty() || name == "." || name == "..") {
            error_ = EISDIR;
            return;
        }
        const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        char* real = fd >= 0 ? ::realpath(folder.constData(), nullptr) : nullptr;
        if (!real) {
            error_ = errno;
            folderFailed_ = true;
            folderPath_ = folder;
            if (fd >= 0)
                ::close(fd);
            return;
        }
        const QByteArray realFolder(real);
        std::free(real);
        QByteArray text;
        if (!ReadLink(fd, name, text)) {
            const int error = errno;
            // Not a link, or nothing of that name yet: the file is found.
            if (error == EINVAL || error == ENOENT) {
                folder_ = fd;
                folderPath_ = realFolder;
                name_ = name;
                return;
            }
            ::close(fd);
            error_ = error;
            return;
        }
        ::close(fd);
        throughLink_ = true;
        if (links + 1 >= kMostLinks) {
            error_ = ELOOP;
            return;
        }
        if (text.isEmpty()) {
            error_ = ENOENT;
            return;
        }
        // A relative link is read from the real folder that holds it.
        current = text.startsWith('/') ? text : (realFolder == "/" ? realFolder : realFolder + '/') + text;
    }
}

WriteTarget::~WriteTarget()
{
    if (folder_ >= 0)
        ::close(folder_);
}

QByteArray WriteTarget::Path() const
{
    return (folderPath_.endsWith('/') ? folderPath_ : folderPath_ + '/') + name_;
}

} // namespace vq
