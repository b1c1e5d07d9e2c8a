#pragma once
// What tells one state of a file on the disk from another, so that a save
// does not replace, without a word, what another program (or a second
// Vorqel on the same file) wrote there since this program read or wrote
// it: the file itself (its device and number), its size, the time of the
// last change of its content and the time of the last change of anything
// of it, which the system sets and no program can put back, and, where
// the program read or wrote the file, the checksum of its content: a file
// whose permissions, ACL or times of access alone changed (the time of the
// last change of anything moved, the rest as it was) still holds what it
// held, and has not changed for the program (FileStillAsSeen).
#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>
#include <ctime>

namespace vq {

struct FileStamp {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};
    // The checksum of the content (ContentDigest.h), where known.
    QByteArray content;

    static FileStamp Of(const struct stat& st);
    // The file open as `fd`; unknown where the system cannot tell.
    static FileStamp OfOpenFile(int fd);
    // The file `path` names (a link followed); unknown where there is none.
    static FileStamp OfPath(const QString& path);

    bool SameFile(const FileStamp& other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
    // The same state of the file: all but the content's checksum.
    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// Whether the file open as `fd` is still as stamped `seen`: the same file
// of the same size and time of the last change of its content, and the
// same time of the last change of anything of it, or, where only that
// moved, the same content (where `seen` knows it: a rewrite that put the
// times back changed the content). An unknown stamp: true. Where the
// content had to be read to tell, `still` (where given) gets the file's
// stamp as it was then, with that checksum, so that a later look at the
// file need not read it again.
bool FileStillAsSeen(int fd, const FileStamp& seen, FileStamp* still = nullptr);

// Whether the file `path` names is no longer the one stamped `seen`
// (FileStillAsSeen, `still` as there). A file that is gone, or a stamp
// that is unknown, has nothing to lose: false.
bool FileChangedSince(const QString& path, const FileStamp& seen, FileStamp* still = nullptr);

// What a save checks and learns: it replaces the file only where it is
// still `expected` (an unknown stamp: whatever is there), looked at just
// before it is replaced; else nothing is written and `changed` is set.
// `written`: the file as the save left it; `note`: what the user is to
// know of a copy of a stopped save found beside it (KeptCopy.h).
struct SaveCheck {
    FileStamp expected;
    FileStamp written;
    bool changed = false;
    QString note;
};

// What an open learns beside the content: the file it read, as it was
// while it was read, and a note for the user where the file had to be put
// right first (a save that was stopped before it ended).
struct ReadCheck {
    FileStamp read;
    QString note;
    // The file read was itself the copy of a file's old content that a
    // stopped save kept (KeptCopy.h): what was read is that content, and
    // the copy is not the project's file.
    bool keptCopy = false;
};

} // namespace vq
