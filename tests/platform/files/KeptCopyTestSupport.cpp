/*
 * Test helpers for saves that are stopped midway: they check the assumed user accounts, run an
 * in-place write that throws out at a chosen step, and build the byte layouts and message texts
 * that tests compare against. TornProject ties these together. It writes its old content, stops an
 * in-place write of its shorter content after the first half-block, and keeps the resulting torn
 * file and its kept copy for later checks. The remaining helpers pad or edit the kept copy's
 * 256-byte header, read or save over a path and report the outcome, and write a POSIX ACL as an
 * extended attribute.
 */
#include "platform/files/KeptCopyTestSupport.h"

#include "platform/files/ExcelTestSupport.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <pwd.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vq::test {

namespace {

// Thrown from the step hook to unwind out of WriteInPlace at the chosen step;
// WriteInPlaceStoppedAt catches it and reports the stop.
struct StoppedThere {};

} // namespace

// Returns an empty string when kDaemon and kBin both resolve to accounts and kGone resolves to
// none; otherwise it returns each mismatch, joined by "; ".
QString AccountsAsTaken()
{
    QStringList differ;
    if (::getpwuid(kDaemon) == nullptr)
        differ << QStringLiteral("the system does not know the user 1 (daemon)");
    if (::getpwuid(kBin) == nullptr)
        differ << QStringLiteral("the system does not know the user 2 (bin)");
    if (::getpwuid(kGone) != nullptr)
        differ << QStringLiteral("the system knows the user %1").arg(kGone);
    return differ.join(QStringLiteral("; "));
}

QStringList Beside(const QString& dir, const QString& name)
{
    // Hidden and System are included so dot-files such as the kept copy are listed too.
    QStringList all = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    all.removeAll(name);
    return all;
}

bool WriteInPlaceStoppedAt(const QString& dir, const QByteArray& name, const QByteArray& bytes, int stop)
{
    const int folder = ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int target = ::openat(folder, name.constData(), O_RDWR | O_CLOEXEC);
    const int from = ::memfd_create("new", MFD_CLOEXEC);
    // EXPECT rather than ASSERT, so a failed open still reaches the cleanup below.
    EXPECT_TRUE(folder >= 0 && target >= 0 && from >= 0);
    EXPECT_EQ(::write(from, bytes.constData(), size_t(bytes.size())), bytes.size());
    // The exclusive lock is held on target until it is closed below.
    EXPECT_EQ(::flock(target, LOCK_EX), 0);
    SetInPlaceStepHook([stop](InPlaceStep step) {
        // stop is one more than the step number, so the hook throws when it is called with step
        // stop - 1. A stop that matches no step lets the write finish, and the function then
        // returns false.
        if (int(step) + 1 == stop)
            throw StoppedThere{};
    });
    bool stopped = false;
    QString reason;
    try {
        // When the hook throws, this expectation is never evaluated, so the return value alone
        // tells a stopped write from a finished one.
        EXPECT_TRUE(WriteInPlace(folder, name, target, from, bytes.size(), ReplacingFileSystemCalls(), reason))
            << reason.toStdString();
    } catch (const StoppedThere&) {
        stopped = true;
    }
    // The hook is cleared before returning so later writes in the same process run to completion.
    SetInPlaceStepHook(nullptr);
    ::close(from);
    ::close(target);
    ::close(folder);
    return stopped;
}

void WriteIntoTheFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT returns from this void function on failure, leaving the file possibly truncated but
    // unwritten.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Torn(const QByteArray& old)
{
    QByteArray torn = old;
    // Overwrites the first size/2 bytes (rounded down): for 5 bytes, indexes 0 and 1 become 'x'.
    for (qsizetype i = 0; i < torn.size() / 2; ++i)
        torn[i] = 'x';
    return torn;
}

std::pair<QString, QString> Opened(const QString& path)
{
    GridStore read(500, 10000);
    QString error;
    ReadCheck check;
    // The first element is an error only on a failed read, and the second is the read check's note
    // either way.
    if (GridReadFile(path, read, nullptr, &error, nullptr, &check))
        error.clear();
    return {error, check.note};
}

QString SavedOver(const QString& path, const QByteArray& bytes)
{
    ReplacingFile file(path);
    // Commit can refuse if the file no longer matches the stamp taken here.
    file.ExpectTarget(FileStamp::OfPath(path));
    if (file.Open() && file.Write(bytes.constData(), bytes.size()) && file.Commit())
        return QString();
    // An empty string means success, so a failure with no reason is reported as "refused".
    return file.Reason().isEmpty() ? QStringLiteral("refused") : file.Reason();
}

qint64 CopyLength(const QByteArray& old, const QByteArray& written)
{
    // The expected kept-copy size is a 256-byte header, the old content, 16 bytes per started
    // 4096-byte block of the new content, then 32 bytes. For old 10000 and written 9000 it is 256
    // + 10000 + 3*16 + 32 = 10336.
    return 256 + old.size() + (written.size() + 4095) / 4096 * 16 + 32;
}

QString Stays(const QString& path, const QString& copy, const QString& why, const QString& where)
{
    return QStringLiteral("%1 may have been left incomplete by a save that was stopped before it ended, but the copy "
                          "of its old content, %2, cannot be used: %3. The copy stays there.\nSaves over %1 wait "
                          "until that copy is removed or renamed; %4; meanwhile Save As keeps your work under another "
                          "name.")
        .arg(path, copy, why, where);
}

QString OpensFromCopy(qint64 size)
{
    return QStringLiteral("the content from before that save is the %1 bytes that follow the copy's first 256, which "
                          "Open Project reads from the copy as a project when the copy's name is typed into its "
                          "\"File name\" box (its list does not show the copy)")
        .arg(size);
}

TornProject::TornProject(const QString& name, const QString& under)
    : dir((under.isEmpty() ? TempDir() : under) + "/" + name), path(dir + "/p.vqr"), copy(dir + "/.p.vqr.vorqel-kept")
{
    QDir(dir).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(WriteFileBytes(path, old));
    // Passing NewHalfWritten + 1 makes the hook throw when it reports NewHalfWritten.
    EXPECT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", shorter, int(InPlaceStep::NewHalfWritten) + 1));
    torn = FileBytes(path);
    kept = FileBytes(copy);
    EXPECT_EQ(kept.size(), CopyLength(old, shorter));
    // This size range guarantees that the stopped write leaves a torn file, mixing new and old
    // blocks.
    EXPECT_TRUE(shorter.size() > 4096 && shorter.size() < 3 * 4096);
    EXPECT_EQ(torn.left(4096), shorter.left(4096));
    // The tail still matches old, so the torn file keeps old's length rather than shorter's.
    EXPECT_EQ(torn.mid(4096), old.mid(4096));
}

QString TornProject::TornLine() const
{
    return QStringLiteral("%1 itself may be incomplete: 4096 of its %2 bytes are that save's new content and the "
                          "rest its old content, as the copy's checksums show. The content from before that save is "
                          "the %3 bytes that follow the copy's first 256, which Open Project reads from the copy as a "
                          "project when the copy's name is typed into its \"File name\" box (its list does not show "
                          "the copy).")
        .arg(path)
        .arg(torn.size())
        .arg(old.size());
}

QString TornProject::SetAsideNote() const
{
    return QStringLiteral("%1 is the copy of the old content of a file named p.vqr, left by a save that was stopped "
                          "before it ended; it was not used, and was set aside as %2/p.vqr.vorqel-set-aside.\n%3 "
                          "holds neither that content, nor that save's new content, nor a part of each: it was "
                          "written again since (by another program, from a backup, or as a new file of that name).")
        .arg(copy, dir, path);
}

QString TornProject::PutBackNote() const
{
    return QStringLiteral("%1 was left incomplete by a save that was stopped before it ended. Its content from "
                          "before that save, which that save had kept aside, has been put back.")
        .arg(path);
}

QString TornProject::NotUsedNote(const QString& why) const
{
    return QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would leave, but was not "
                          "used: %3.\n%4\nThe copy stays there. Its maker may not write the file now, so check that "
                          "content before you keep it as the project.")
        .arg(copy, path, why, TornLine());
}

QByteArray WithHeaderText(const QByteArray& kept, const QByteArray& from, const QByteArray& to)
{
    QByteArray text = kept.left(256);
    // The text is cut after the last newline at or before index 254. The replaced text is then
    // padded with spaces to 255 bytes, so with a newline the header stays 256 bytes and
    // kept.mid(256) still lines up.
    text = text.left(text.lastIndexOf('\n', 254) + 1);
    EXPECT_GE(text.indexOf(from), 0) << from.toStdString();
    text.replace(text.indexOf(from), from.size(), to);
    text.append(255 - text.size(), ' ');
    return text + '\n' + kept.mid(256);
}

QByteArray PaddedHeader(QByteArray text)
{
    // The result is a 256-byte header only when text is at most 255 bytes long.
    text.append(255 - text.size(), ' ');
    return text + '\n';
}

// The system's ACL of a file as the extended attribute holds it: a version
// (2), then entries of a tag, permissions and an id, by tag and id: the
// owner's (1), named users' (2), the owning group's (4), the mask (0x10)
// and everyone's (0x20).
bool SetAcl(const QString& path, int owner, const std::vector<std::pair<quint32, int>>& users, int group, int mask,
            int other)
{
    QByteArray acl;
    // Each entry is 8 little-endian bytes: a 16-bit tag, 16-bit permissions and a 32-bit id.
    const auto entry = [&acl](quint16 tag, quint16 perm, quint32 id) {
        char bytes[8];
        qToLittleEndian<quint16>(tag, bytes);
        qToLittleEndian<quint16>(perm, bytes + 2);
        qToLittleEndian<quint32>(id, bytes + 4);
        acl.append(bytes, 8);
    };
    char version[4];
    qToLittleEndian<quint32>(2, version);
    acl.append(version, 4);
    // quint32(-1) marks the entries that carry no id; only named users' entries carry one.
    entry(0x01, quint16(owner), quint32(-1));
    // Named users are written in the order given, between the owner and group entries.
    for (const auto& [id, perm] : users)
        entry(0x02, quint16(perm), id);
    entry(0x04, quint16(group), quint32(-1));
    entry(0x10, quint16(mask), quint32(-1));
    entry(0x20, quint16(other), quint32(-1));
    // Returns false when setxattr fails, for example when the file system does not accept ACLs.
    return ::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl.constData(),
                      size_t(acl.size()), 0) == 0;
}

} // namespace vq::test
