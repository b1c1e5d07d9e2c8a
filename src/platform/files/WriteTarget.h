#pragma once
// Where a write to a path lands, found as the system finds it: the folder
// part is resolved by the system (each symbolic link in it read relative
// to the real folder that holds it, ".." taken physically), and a link in
// the last place is read and followed the same way, link by link, to the
// file it finally names, which may not exist yet. The names stay the bytes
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
    int folder_ = -1;
    int error_ = 0;
    bool folderFailed_ = false;
    bool throughLink_ = false;
    QByteArray folderPath_;
    QByteArray name_;
};

} // namespace vq
