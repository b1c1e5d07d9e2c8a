#pragma once
// What the tests of the copies a save into a file keeps (KeptCopy.h) share:
// saves stopped at a step, a torn project beside its copy, an open and a
// save as the program makes them, and the boxes they show.
#include "platform/files/GridFile.h"
#include "platform/files/TextProject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <utility>
#include <vector>

namespace vq::test {

// The accounts the tests of who made a copy save as: the owner, two users
// the system knows (daemon 1 and bin 2, each in its own group only), one it
// does not know, and nobody; their groups and the lab's.
constexpr uid_t kOwner = 4771, kDaemon = 1, kBin = 2, kGone = 4799, kNobody = 65534;
constexpr gid_t kDaemonGroup = 1, kLab = 4871, kNoGroup = 65534;
// Whether the system knows daemon and bin and does not know kGone, as the
// accounts above take it; otherwise what differs.
QString AccountsAsTaken();

// The files of a folder but `name`.
QStringList Beside(const QString& dir, const QString& name);

// Writes `bytes` into `dir`/`name` in place, as a save of a colleague's
// file does (the file locked as the save locks it), stopped at step
// `stop` (1 to kInPlaceSteps; 0: not stopped), as a kill stops it: a step
// hook throws out of the write, and the files stay as they were at that
// step. True when it was stopped.
bool WriteInPlaceStoppedAt(const QString& dir, const QByteArray& name, const QByteArray& bytes, int stop);

// Writes `bytes` into the file `path` itself (the same file, cut to them),
// as cp over an existing file does.
void WriteIntoTheFile(const QString& path, const QByteArray& bytes);

// A torn file: the first half of `old` overwritten, its length kept.
QByteArray Torn(const QByteArray& old);

// Opens `path` as a project: the error (empty where it was read) and the
// note.
std::pair<QString, QString> Opened(const QString& path);

// Saves `bytes` over `path` as Save does (the file expected as it is):
// the reason where the save was refused, empty where it was made.
QString SavedOver(const QString& path, const QByteArray& bytes);

// How long a complete copy is: its 256 bytes of header, the old content,
// 16 bytes for each page of 4096 (or part of one) of the new content, and
// the 32 of that table's SHA-256.
qint64 CopyLength(const QByteArray& old, const QByteArray& written);

// The box of a copy that cannot be used: `why`, and where its old content
// lies.
QString Stays(const QString& path, const QString& copy, const QString& why, const QString& where);

// Where the box of a copy that stays says its old content of `size` bytes
// lies, which an open of the copy reads as a project.
QString OpensFromCopy(qint64 size);

// A project torn by a save stopped half-way through its new (shorter)
// content, beside the complete copy of its old content, in a fresh folder
// `name` of the tests' folder (or of `under`). The new content takes two
// or three pages of 4096 bytes: the half-way point, at a page, is after its
// first page.
struct TornProject {
    explicit TornProject(const QString& name, const QString& under = QString());
    // What a note says of the torn file, as the copy shows it: its first
    // page is the new content's.
    QString TornLine() const;
    // The box of the copy set aside where the file holds other content.
    QString SetAsideNote() const;
    // The box of the copy put back.
    QString PutBackNote() const;
    // The box of a copy not used (`why`) that stays beside the torn
    // project, its maker not one who may write the file now.
    QString NotUsedNote(const QString& why) const;

    const QByteArray old = GridFileBytes(TextProject(4, 120), {});
    const QByteArray shorter = GridFileBytes(TextProject(2, 150), {});
    QString dir, path, copy;
    QByteArray torn, kept;
};

// The copy `kept` with `from` in its header's text replaced by `to`, the
// header padded again to its 256 bytes.
QByteArray WithHeaderText(const QByteArray& kept, const QByteArray& from, const QByteArray& to);

// `text` (the lines of a header, through its "end") as the header's 256
// bytes.
QByteArray PaddedHeader(QByteArray text);

// Gives the file `path` an ACL: its owner's, named users' (id and
// permissions), its group's, the mask's and everyone's permissions. False
// with errno.
bool SetAcl(const QString& path, int owner, const std::vector<std::pair<quint32, int>>& users, int group, int mask,
            int other);

} // namespace vq::test
