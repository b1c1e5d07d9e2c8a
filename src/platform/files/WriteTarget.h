#pragma once
// Where a write to a path lands, found by the system itself: the path is
// opened as the system opens it (every link followed by the system, with
// its protections, such as its refusal to follow another user's link in a
// sticky world-writable folder, and its limit of links in one path), and
// the real place of what it opened is taken from the opened file. A link
// to a file that does not exist yet is followed to the name it gives (the
// system follows it there when the file is made). The names stay the bytes
// the system gave (a name need not be UTF-8), and the folder is held open,
// so that the file is written and renamed relative to it: a path close to
// the system's limit needs no longer name beside it.
#include <QByteArray>

namespace vq {

class WriteTarget {
public:
    // Resolves `path` (absolute, or relative to the working folder).
    explicit WriteTarget(const QByteArray& path);
    ~WriteTarget();
    WriteTarget(const WriteTarget&) = delete;
    WriteTarget& operator=(const WriteTarget&) = delete;

    // Whether the file was found (it may not exist); else Error() says why.
    bool Resolved() const { return folder_ >= 0; }
    // The system's error number when it was not resolved.
    int Error() const { return error_; }
    // Whether that error concerns the folder that would hold the file (it
    // is missing or cannot be entered) rather than the file or its links.
    bool FolderFailed() const { return folderFailed_; }
    // Whether a symbolic link was followed to reach the file.
    bool ThroughLink() const { return throughLink_; }

    // The real folder, held open (a descriptor that only names it).
    int Folder() const { return folder_; }
    // Its path without links, and the file's name in it; where the folder
    // failed, the folder as it was looked for.
    const QByteArray& FolderPath() const { return folderPath_; }
    const QByteArray& Name() const { return name_; }
    // The two joined.
    QByteArray Path() const;

private:
    bool Found(int folder, const QByteArray& name, const QByteArray& folderAsGiven);
    bool Failed(int error, const QByteArray& folder);

    int folder_ = -1;
    int error_ = 0;
    bool folderFailed_ = false;
    bool throughLink_ = false;
    QByteArray folderPath_;
    QByteArray name_;
};

// The path of the folder open as `folder`, as the system knows it (without
// links); without /proc, found by walking up its parents. Empty where it
// cannot be told.
QByteArray PathOfOpenFolder(int folder);

// Whether the system names open files under /proc/self/fd (a system
// without /proc mounted, as in a small container, does not).
bool ProcessFilesNamed();

} // namespace vq
