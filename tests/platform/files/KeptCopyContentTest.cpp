// What settles the copy a stopped save left beside a file: what the file
// holds, page by page, against the copy (old content, the save's new
// content, a mix of the two, or anything else), never a stand-in such as
// the file's number, the time it was made or a length between two lengths;
// which copies are removed (only one whose header never became whole);
// and whose copies are used (a group is evidence of its maker's right only
// where the maker chose it).
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/KeptCopyContent.h"
#include "platform/files/KeptCopyTestSupport.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <vector>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vq {
namespace {

using test::Beside;
using test::CopyLength;
using test::FileBytes;
using test::Opened;
using test::SavedOver;
using test::Stays;
using test::TornProject;
using test::WithHeaderText;
using test::WriteIntoTheFile;
using test::WriteFileBytes;
using test::WriteInPlaceStoppedAt;

// The header's line naming the file the copy was made for.
QByteArray ForLine(const QByteArray& kept) { return kept.left(256).split('\n')[1]; }

// "for DEVICE INODE - -" of the file `path` as it is.
QByteArray ForFile(const QString& path)
{
    struct stat st;
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return "for " + QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + " - -";
}

// The open file of `bytes` (in memory), or -1.
int MemoryFile(const QByteArray& bytes)
{
    const int fd = ::memfd_create("kept", MFD_CLOEXEC);
    if (fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The length bound of a torn file, at it: a save writes whole pages of the
// new content from the beginning and cuts the file to the new length only
// once it wrote them all, so a torn file is never shorter than the shorter
// content nor longer than the longer, save whole pages of the old content
// alone (an open putting it back, stopped after its cut). Each row is a
// file made of pieces of the old content O and the new N, one page (P,
// 4096 bytes) or one byte from the bound, and what it is by that rule.
TEST(KeptCopyContent, ATornFilesLengthLiesBetweenTheTwoContents)
{
    constexpr qint64 P = 4096;
    using Holds = KeptFileContent::Holds;
    struct Case {
        const char* what;
        qint64 oldSize, newSize;
        // The file: pieces [from, to) of O ('o') or N ('n'), or bytes of
        // neither ('x', `to` of them).
        std::vector<std::tuple<char, qint64, qint64>> pieces;
        Holds holds;
    };
    const Case cases[] = {
        // N the longer by 400 bytes: the bound below is O's length.
        {"N's three whole pages, 100 bytes short of O's length", 3 * P + 100, 3 * P + 500, {{'n', 0, 3 * P}},
         KeptFileContent::Other},
        {"N's two whole pages, a page and 100 bytes short", 3 * P + 100, 3 * P + 500, {{'n', 0, 2 * P}},
         KeptFileContent::Other},
        {"N's three pages then O's rest: O's length", 3 * P + 100, 3 * P + 500, {{'n', 0, 3 * P}, {'o', 3 * P, 3 * P + 100}},
         KeptFileContent::Torn},
        {"the same a byte shorter", 3 * P + 100, 3 * P + 500, {{'n', 0, 3 * P}, {'o', 3 * P, 3 * P + 99}},
         KeptFileContent::Other},
        {"O's first page then N's rest: N's length", 3 * P + 100, 3 * P + 500, {{'o', 0, P}, {'n', P, 3 * P + 500}},
         KeptFileContent::Torn},
        {"N and a byte more", 3 * P + 100, 3 * P + 500, {{'n', 0, 3 * P + 500}, {'x', 0, 1}}, KeptFileContent::Other},
        // N a byte shorter.
        {"N and O's last byte behind it: O's length", 3 * P + 101, 3 * P + 100,
         {{'n', 0, 3 * P + 100}, {'o', 3 * P + 100, 3 * P + 101}}, KeptFileContent::Torn},
        {"N alone", 3 * P + 101, 3 * P + 100, {{'n', 0, 3 * P + 100}}, KeptFileContent::New},
        {"N a byte short", 3 * P + 101, 3 * P + 100, {{'n', 0, 3 * P + 99}}, KeptFileContent::Other},
        {"N's three whole pages, below both", 3 * P + 101, 3 * P + 100, {{'n', 0, 3 * P}}, KeptFileContent::Other},
        // N a byte longer.
        {"N's three pages then O's rest: O's length, a byte below N's", 3 * P + 100, 3 * P + 101,
         {{'n', 0, 3 * P}, {'o', 3 * P, 3 * P + 100}}, KeptFileContent::Torn},
        {"N's three pages then O's rest a byte short", 3 * P + 100, 3 * P + 101,
         {{'n', 0, 3 * P}, {'o', 3 * P, 3 * P + 99}}, KeptFileContent::Other},
        // N a page shorter.
        {"N and O's last page behind it", 4 * P + 100, 3 * P + 100, {{'n', 0, 3 * P + 100}, {'o', 3 * P + 100, 4 * P + 100}},
         KeptFileContent::Torn},
        {"N's three whole pages, 100 bytes below N", 4 * P + 100, 3 * P + 100, {{'n', 0, 3 * P}}, KeptFileContent::Other},
        {"O's three whole pages alone (an open putting it back, stopped after its cut)", 4 * P + 100, 3 * P + 100,
         {{'o', 0, 3 * P}}, KeptFileContent::Torn},
        {"O's three whole pages a byte short", 4 * P + 100, 3 * P + 100, {{'o', 0, 3 * P - 1}}, KeptFileContent::Other},
        // At page edges: O three pages, N two.
        {"N and O's third page", 3 * P, 2 * P, {{'n', 0, 2 * P}, {'o', 2 * P, 3 * P}}, KeptFileContent::Torn},
        {"N's first page and O's second: N's length (a power cut lost a page)", 3 * P, 2 * P,
         {{'n', 0, P}, {'o', P, 2 * P}}, KeptFileContent::Torn},
        {"N's first page alone, a page below N", 3 * P, 2 * P, {{'n', 0, P}}, KeptFileContent::Other},
        {"N and O's third page and a byte", 3 * P, 2 * P, {{'n', 0, 2 * P}, {'o', 2 * P, 3 * P}, {'x', 0, 1}},
         KeptFileContent::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray old(c.oldSize, 'o'), written(c.newSize, 'n');
        // Every page unlike every other.
        for (qint64 at = 0; at < c.oldSize; at += 97)
            old[at] = char('A' + at / P);
        for (qint64 at = 0; at < c.newSize; at += 89)
            written[at] = char('a' + at / P);
        QByteArray file;
        for (const auto& [from, begin, end] : c.pieces)
            file += from == 'o' ? old.mid(begin, end - begin) : from == 'n' ? written.mid(begin, end - begin)
                                                                            : QByteArray(end, 'x');
        QByteArray table;
        for (qint64 at = 0; at < written.size(); at += P)
            table += QCryptographicHash::hash(written.mid(at, P), QCryptographicHash::Md5);
        KeptCopyHeader header;
        header.oldSize = old.size();
        header.oldHash = QCryptographicHash::hash(old, QCryptographicHash::Sha256).toHex();
        header.newSize = written.size();
        header.newHash = QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex();
        header.paged = true;
        const int target = MemoryFile(file);
        const int copy =
            MemoryFile(QByteArray(256, ' ') + old + table + QCryptographicHash::hash(table, QCryptographicHash::Sha256));
        ASSERT_TRUE(target >= 0 && copy >= 0);
        KeptFileContent judged;
        EXPECT_TRUE(JudgeKeptFile(target, file.size(), copy, header, judged, ::pread));
        EXPECT_TRUE(judged.copyWhole);
        EXPECT_EQ(judged.holds, c.holds) << "file of " << file.size() << " bytes";
        ::close(target);
        ::close(copy);
    }
}

// What the next open does with the copy of a torn project after something
// happened to the file or its folder: puts it back, sets it aside, or
// removes it (the file whole). Each case also says what the file must hold
// then. A file torn by the copy's save is put back wherever the folder was
// carried and whatever the header says of the file's number or time; a
// file written again whole (a new file of the name given the torn file's
// number, as a file system without a time of making shows it, a backup put
// back into the same file, another program's rewrite, a file cut shorter
// than both contents) is never torn, and its copy is set aside.
TEST(KeptCopyContent, AFileIsPutRightOnlyWhereEachPageShowsItTorn)
{
    enum Outcome { PutBack, SetAside, Removed };
    struct Case {
        const char* what;
        // Changes the project `p`; returns the project file to open
        // (another where the folder was carried elsewhere) and what the
        // file must then hold.
        std::function<std::pair<QString, QByteArray>(TornProject& p)> change;
        Outcome outcome;
    };
    const QByteArray fresh = GridFileBytes(test::TextProject(3, 120), {});
    const Case cases[] = {
        {"its own torn file", [](TornProject& p) { return std::make_pair(p.path, p.old); }, PutBack},
        {"a new file given the torn file's number, where the file system keeps no time of making",
         [&](TornProject& p) {
             EXPECT_TRUE(QFile::remove(p.path));
             EXPECT_TRUE(WriteFileBytes(p.path, fresh));
             EXPECT_TRUE(fresh.size() > p.shorter.size() && fresh.size() < p.old.size());
             EXPECT_TRUE(WriteFileBytes(p.copy, WithHeaderText(p.kept, ForLine(p.kept), ForFile(p.path))));
             return std::make_pair(p.path, fresh);
         },
         SetAside},
        {"a backup put back into the same file, its first cell changed",
         [](TornProject& p) {
             // A save of its own: a file whose checksum is its content's.
             GridStore saved = test::TextProject(4, 120);
             saved.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("value 00001-001 yy")); });
             const QByteArray backup = GridFileBytes(saved, {});
             EXPECT_EQ(backup.size(), p.old.size());
             EXPECT_NE(backup, p.old);
             WriteIntoTheFile(p.path, backup);
             return std::make_pair(p.path, backup);
         },
         SetAside},
        {"the torn file with one byte of its old part changed",
         [](TornProject& p) {
             QByteArray changed = p.torn;
             changed[changed.size() - 100] = changed[changed.size() - 100] == '1' ? '2' : '1';
             WriteIntoTheFile(p.path, changed);
             return std::make_pair(p.path, changed);
         },
         SetAside},
        {"the torn file cut shorter than both contents",
         [](TornProject& p) {
             const QByteArray cut = p.torn.left(p.shorter.size() - 100);
             WriteIntoTheFile(p.path, cut);
             return std::make_pair(p.path, cut);
         },
         SetAside},
        {"the folder carried elsewhere with its copy (new files; the header names another device)",
         [](TornProject& p) {
             const QString carried = p.dir + "-carried";
             QDir(carried).removeRecursively();
             EXPECT_TRUE(QDir().mkpath(carried));
             EXPECT_TRUE(WriteFileBytes(carried + "/p.vqr", p.torn));
             EXPECT_TRUE(WriteFileBytes(carried + "/.p.vqr.vorqel-kept",
                                        WithHeaderText(p.kept, ForLine(p.kept), "for 1 1 - -")));
             p.dir = carried;
             p.path = carried + "/p.vqr";
             p.copy = carried + "/.p.vqr.vorqel-kept";
             return std::make_pair(p.path, p.old);
         },
         PutBack},
        {"a header giving a time the file was made (as earlier programs wrote it) that is not the file's",
         [](TornProject& p) {
             const QByteArray line = ForLine(p.kept);
             QByteArray timed = line;
             timed.replace(" - -", " 1700000000 123456789");
             EXPECT_TRUE(WriteFileBytes(p.copy, WithHeaderText(p.kept, line, timed)));
             return std::make_pair(p.path, p.old);
         },
         PutBack},
        {"pages of each in another order, as a power cut keeps some written pages and loses others",
         [](TornProject& p) {
             QByteArray mixed = p.old;
             mixed.replace(4096, 4096, p.shorter.mid(4096, 4096));
             EXPECT_NE(mixed.mid(4096, 4096), p.old.mid(4096, 4096));
             WriteIntoTheFile(p.path, mixed);
             return std::make_pair(p.path, p.old);
         },
         PutBack},
        {"the old content written again whole",
         [](TornProject& p) {
             WriteIntoTheFile(p.path, p.old);
             return std::make_pair(p.path, p.old);
         },
         Removed},
        {"the new content written whole",
         [](TornProject& p) {
             WriteIntoTheFile(p.path, p.shorter);
             return std::make_pair(p.path, p.shorter);
         },
         Removed},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TornProject p(QStringLiteral("content-%1").arg(index++));
        const auto [path, holds] = c.change(p);
        const QByteArray copyBefore = FileBytes(p.copy);
        const auto [error, note] = Opened(path);
        EXPECT_EQ(FileBytes(path), holds);
        switch (c.outcome) {
        case PutBack:
            EXPECT_EQ(error, QString());
            EXPECT_EQ(note, p.PutBackNote());
            EXPECT_EQ(Beside(p.dir, "p.vqr"), QStringList());
            break;
        case SetAside:
            EXPECT_EQ(note, p.SetAsideNote());
            EXPECT_EQ(Beside(p.dir, "p.vqr"), QStringList{"p.vqr.vorqel-set-aside"});
            EXPECT_EQ(FileBytes(p.dir + "/p.vqr.vorqel-set-aside"), copyBefore);
            break;
        case Removed:
            EXPECT_EQ(error, QString());
            EXPECT_EQ(note, QString());
            EXPECT_EQ(Beside(p.dir, "p.vqr"), QStringList());
            break;
        }
    }
}

// Only a header that never became whole (nothing, zeros, or the beginning
// of a header's text followed by zeros, as a save stopped before it wrote
// its header leaves it) is removed; a copy whose header is whole but of a
// later version, or damaged, stays beside the torn file, named with the
// reason, and the file is not saved over while it stays.
TEST(KeptCopyContent, OnlyAHeaderThatNeverBecameWholeIsRemoved)
{
    struct Case {
        const char* what;
        std::function<QByteArray(const QByteArray& kept)> copy;
        // Empty: removed.
        QString why;
    };
    const QByteArray zeros(256, '\0');
    const Case cases[] = {
        {"zeros", [&](const QByteArray& kept) { return zeros + kept.mid(256); }, QString()},
        {"nothing", [](const QByteArray&) { return QByteArray(); }, QString()},
        {"the first words of a header, then zeros",
         [&](const QByteArray& kept) {
             const QByteArray begun = "Vorqel kept copy 2\nfor 1";
             return begun + zeros.left(256 - begun.size()) + kept.mid(256);
         },
         QString()},
        {"a header of a later version",
         [](const QByteArray& kept) { return WithHeaderText(kept, "Vorqel kept copy 2", "Vorqel kept copy 3"); },
         "it was made by a later version of the program (its header begins \"Vorqel kept copy 3\"), which this one "
         "cannot read"},
        {"a header of a later version, padded with zeros",
         [&](const QByteArray& kept) {
             QByteArray head = kept.left(kept.indexOf("\nend\n") + 5);
             head.replace("Vorqel kept copy 2", "Vorqel kept copy 3");
             return head + zeros.left(256 - head.size()) + kept.mid(256);
         },
         "it was made by a later version of the program (its header begins \"Vorqel kept copy 3\"), which this one "
         "cannot read"},
        {"a damaged digit in the old content's length",
         [](const QByteArray& kept) {
             QByteArray copy = kept;
             copy[copy.indexOf("\nold ") + 5] = 'x';
             return copy;
         },
         "its header is damaged"},
        {"a zero byte in a whole header",
         [](const QByteArray& kept) {
             QByteArray copy = kept;
             copy[30] = '\0';
             return copy;
         },
         "its header is damaged"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TornProject p(QStringLiteral("header-%1").arg(index++));
        const QByteArray copy = c.copy(p.kept);
        ASSERT_TRUE(WriteFileBytes(p.copy, copy));
        const auto [error, note] = Opened(p.path);
        EXPECT_EQ(FileBytes(p.path), p.torn);
        if (c.why.isEmpty()) {
            EXPECT_EQ(note, QString());
            EXPECT_EQ(Beside(p.dir, "p.vqr"), QStringList());
            continue;
        }
        const QString named = Stays(p.path, p.copy, c.why, test::OpensFromCopy(p.old.size()));
        EXPECT_EQ(note, named);
        EXPECT_EQ(FileBytes(p.copy), copy);
        EXPECT_EQ(SavedOver(p.path, "mine"), named);
        EXPECT_EQ(FileBytes(p.path), p.torn);
        EXPECT_EQ(FileBytes(p.copy), copy);
    }
}

// The copy a save makes, read back: its header names the file and gives
// the old and the new content's lengths and SHA-256, and that it describes
// the new content's pages; the old content follows it, then the MD5 of each
// page of 4096 bytes of the new content, then the SHA-256 of that table.
TEST(KeptCopyContent, ASaveDescribesItsNewContentInItsCopy)
{
    const QString dir = test::TempDir() + "/described";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/p.vqr";
    const QByteArray old = GridFileBytes(test::TextProject(4, 120), {});
    const QByteArray written = GridFileBytes(test::TextProject(2, 300), {});
    ASSERT_TRUE(WriteFileBytes(path, old));
    ASSERT_TRUE(WriteInPlaceStoppedAt(dir, "p.vqr", written, int(InPlaceStep::CopyComplete) + 1));
    const QByteArray copy = FileBytes(dir + "/.p.vqr.vorqel-kept");
    ASSERT_EQ(copy.size(), CopyLength(old, written));

    const auto sha256 = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256); };
    const QList<QByteArray> lines = copy.left(256).split('\n');
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "Vorqel kept copy 2");
    EXPECT_EQ(lines[1], ForFile(path));
    EXPECT_EQ(lines[2], "old " + QByteArray::number(old.size()) + ' ' + sha256(old).toHex());
    EXPECT_EQ(lines[3], "new " + QByteArray::number(written.size()) + ' ' + sha256(written).toHex());
    EXPECT_EQ(lines[4], "end");
    EXPECT_EQ(lines[5], "pages 4096");
    EXPECT_EQ(lines[6], QByteArray(lines[6].size(), ' '));
    EXPECT_EQ(lines[7], QByteArray());
    EXPECT_EQ(copy.mid(256, old.size()), old);
    QByteArray table;
    for (qsizetype at = 0; at < written.size(); at += 4096)
        table += QCryptographicHash::hash(written.mid(at, 4096), QCryptographicHash::Md5);
    EXPECT_EQ(table.size(), (written.size() + 4095) / 4096 * 16);
    EXPECT_EQ(copy.mid(256 + old.size(), table.size()), table);
    EXPECT_EQ(copy.right(32), sha256(table));
    EXPECT_EQ(FileBytes(path), old) << "the file was written before its copy was complete";
}

// The checksums of the new content's pages taken as a save writes it (in
// pieces of any length, a piece written again over bytes already written,
// as the writer fills in what it reserved) are those of the pages it holds
// at the end: a page written again after it was summed is summed again, and
// what passed with a gap is not used at all. Each row: the pieces written
// (offset, or -1 after what was written, and length), over a content of
// three and a half pages; the page checksums (MD5) are Python's hashlib
// over the content the pieces leave.
TEST(KeptCopyContent, PageChecksumsTakenAsTheContentPassesAreThoseOfItsLastBytes)
{
    struct Piece {
        qint64 offset;
        qint64 size;
    };
    struct Row {
        const char* what;
        std::vector<Piece> pieces;
    };
    constexpr qint64 P = 4096;
    constexpr qint64 kSize = 3 * P + P / 2;
    const Row rows[] = {
        {"in one piece", {{-1, kSize}}},
        {"in pieces across page edges", {{-1, 100}, {-1, P}, {-1, 2 * P - 100}, {-1, P / 2}}},
        {"a byte at a time at the edges", {{-1, P - 1}, {-1, 1}, {-1, 1}, {-1, 2 * P - 1}, {-1, P / 2}}},
        {"the mark filled in at the end", {{-1, kSize}, {51, 32}}},
        {"the mark filled in before its page passed", {{-1, 100}, {51, 32}, {-1, kSize - 100}}},
        {"written again across two summed pages", {{-1, kSize}, {P - 10, 20}}},
        {"written again in the page not yet summed", {{-1, 3 * P + 10}, {3 * P + 2, 5}, {-1, P / 2 - 10}}},
        {"written again past its end", {{-1, 2 * P}, {2 * P - 8, P + 8}, {-1, P / 2}}},
        {"a gap", {{-1, P}, {P + 10, kSize - P - 10}}},
    };
    // The content the pieces leave: page k's bytes the letter 'a' + k, the
    // bytes written again '#'; the checksums of its four pages.
    QByteArray last(kSize, '\0');
    for (qint64 i = 0; i < kSize; ++i)
        last[qsizetype(i)] = char('a' + i / P);
    const auto bytesAt = [&](qint64 at, qint64 size, bool again) {
        QByteArray b = last.mid(qsizetype(at), qsizetype(size));
        if (again)
            b.fill('#');
        return b;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QByteArray content;
        KeptPageSums sums;
        for (const Piece& piece : row.pieces) {
            const qint64 at = piece.offset < 0 ? content.size() : piece.offset;
            const QByteArray b = bytesAt(at, piece.size, piece.offset >= 0);
            if (at > content.size())
                content.append(QByteArray(qsizetype(at - content.size()), 'z'));
            content = content.left(qsizetype(at)) + b + content.mid(qsizetype(at + piece.size));
            sums.AddAt(piece.offset, b.constData(), b.size());
        }
        ASSERT_EQ(content.size(), kSize);
        const int fd = MemoryFile(content);
        ASSERT_GE(fd, 0);
        KeptNewContent described;
        ASSERT_TRUE(DescribeNewContent(fd, kSize, described, ::pread, &sums));
        ::close(fd);
        QByteArray table;
        for (qsizetype at = 0; at < content.size(); at += P)
            table += QCryptographicHash::hash(content.mid(at, P), QCryptographicHash::Md5);
        EXPECT_EQ(described.pages.toHex(), table.toHex());
    }
    // Python's hashlib.md5 of a page of 4096 'a' and of the last 2048 'd'.
    EXPECT_EQ(QCryptographicHash::hash(last.left(P), QCryptographicHash::Md5).toHex(),
              "21a199c53f422a380e20b162fb6ebe9c");
    EXPECT_EQ(QCryptographicHash::hash(last.mid(3 * P), QCryptographicHash::Md5).toHex(),
              "fcbfa2dfcc3bc113a2ed5086f3486307");
}

// A copy set aside (or opened by its own name) opens as the project it
// kept: its old content, with a box saying what it is; the project has
// no file of its own then. A copy whose content fails its checksum does
// not.
TEST(KeptCopyContent, ACopyOpensAsTheContentItKept)
{
    TornProject p("opens");
    // Another program's file takes the name.
    ASSERT_TRUE(QFile::remove(p.path));
    ASSERT_TRUE(WriteFileBytes(p.path, GridFileBytes(test::TextProject(3, 120), {})));
    ASSERT_EQ(Opened(p.path).second, p.SetAsideNote());
    const QString aside = p.dir + "/p.vqr.vorqel-set-aside";
    GridStore read(500, 10000);
    QString error;
    ReadCheck check;
    ASSERT_TRUE(GridReadFile(aside, read, nullptr, &error, nullptr, &check)) << error.toStdString();
    EXPECT_EQ(GridFileBytes(read, {}), p.old);
    EXPECT_TRUE(check.keptCopy);
    EXPECT_EQ(check.note, QStringLiteral("%1 is the copy of a project's content from before a save that was stopped "
                                         "before it ended.\nWhat was opened is that content; Save As keeps it as a "
                                         "project.")
                              .arg(aside));
    EXPECT_EQ(FileBytes(aside), p.kept);

    QByteArray damaged = p.kept;
    damaged[256 + 5000] = damaged[256 + 5000] == '1' ? '2' : '1';
    ASSERT_TRUE(WriteFileBytes(aside, damaged));
    const auto [refused, note] = Opened(aside);
    EXPECT_EQ(refused, aside + " was not loaded. The file is not a Vorqel grid file.");
    EXPECT_EQ(note, QString());
}

// A copy not used (of another name too: a hard link) beside a file that
// holds nothing of its save is set aside once, and named once; beside its
// torn file it stays, and the box says that the file itself may be
// incomplete.
TEST(KeptCopyContent, ACopyNotUsedIsSetAsideWhereItHasNothingToGive)
{
    TornProject p("not-used");
    ASSERT_TRUE(QFile::rename(p.copy, p.dir + "/q.vqr"));
    ASSERT_EQ(::link(QFile::encodeName(p.dir + "/q.vqr").constData(), QFile::encodeName(p.copy).constData()), 0);
    const QString first = QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would "
                                         "leave, but was not used: it has 1 other hard link.")
                              .arg(p.copy, p.path);
    EXPECT_EQ(Opened(p.path).second, first + '\n' + p.TornLine());
    EXPECT_TRUE(QFile::exists(p.copy));

    const QByteArray fresh = GridFileBytes(test::TextProject(3, 120), {});
    ASSERT_TRUE(WriteWholeFile(p.path, fresh));
    EXPECT_EQ(Opened(p.path).second, first + QStringLiteral("\nIt was set aside as %1/p.vqr.vorqel-set-aside.").arg(p.dir));
    EXPECT_EQ(Opened(p.path).second, QString());
    EXPECT_EQ(SavedOver(p.path, fresh), QString());
    EXPECT_EQ(Beside(p.dir, "p.vqr"), (QStringList{"p.vqr.vorqel-set-aside", "q.vqr"}));
    EXPECT_EQ(FileBytes(p.path), fresh);
}

// A folder under /tmp that users of the tests below may reach.
struct SharedFolder {
    SharedFolder() : dir(QStringLiteral("/tmp/vorqel-kept-XXXXXX")) { path = dir.path(); }
    QTemporaryDir dir;
    QString path;
};

// The note of an open of `path` by the user `uid` (group `gid`, no other
// groups), in a process of its own.
QString OpenedAs(uid_t uid, gid_t gid, const QString& path)
{
    int told[2];
    EXPECT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(99);
        const QByteArray note = Opened(path).second.toUtf8();
        ::_exit(::write(told[1], note.constData(), size_t(note.size())) == note.size() ? 0 : 98);
    }
    ::close(told[1]);
    QByteArray note;
    char buffer[4096];
    for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;)
        note.append(buffer, n);
    ::close(told[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return QString::fromUtf8(note);
}

// Of a user the system does not know (an account of another machine on a
// share), only a group the copy's maker chose tells its right to write the
// file: a group that a set-group-ID folder gives every file made in it
// does not, and such a copy is never put back; beside a project its own
// checksums show torn it stays, named with where the project's earlier
// content lies and a word of caution. A group of its own choosing that may
// write the file does, and so does a file everyone may write.
TEST(KeptCopyContent, AGroupVouchesForAStrangersCopyOnlyWhereItsMakerChoseIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of users the system does not know needs a superuser";
    constexpr uid_t kOwner = 4771, kStranger = 4799;
    constexpr gid_t kFolderGroup = 4871, kChosen = 4872, kOther = 4873;
    ASSERT_EQ(::getpwuid(kStranger), nullptr) << "the system knows the user 4799";
    struct Case {
        const char* what;
        gid_t fileGroup;
        mode_t fileMode;
        gid_t copyGroup;
        bool used;
    };
    const Case cases[] = {
        {"the folder's group, which it gives every file", kFolderGroup, 0664, kFolderGroup, false},
        {"a group of its own choosing that may write the file", kChosen, 0664, kChosen, true},
        {"a group that may not write the file", kFolderGroup, 0664, kOther, false},
        {"the folder's group, beside a file everyone may write", kFolderGroup, 0666, kFolderGroup, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TornProject p(QStringLiteral("group-%1").arg(index++));
        const QByteArray dir = QFile::encodeName(p.dir);
        ASSERT_EQ(::chown(dir.constData(), 0, kFolderGroup), 0);
        ASSERT_EQ(::chmod(dir.constData(), 02775), 0);
        ASSERT_EQ(::chown(QFile::encodeName(p.path).constData(), kOwner, c.fileGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(p.path).constData(), c.fileMode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(p.copy).constData(), kStranger, c.copyGroup), 0);
        const auto [error, note] = Opened(p.path);
        if (c.used) {
            EXPECT_EQ(note, p.PutBackNote());
            EXPECT_EQ(FileBytes(p.path), p.old);
            continue;
        }
        EXPECT_EQ(note, p.NotUsedNote("it belongs to the user 4799, who may not write the file"));
        EXPECT_EQ(FileBytes(p.path), p.torn);
        EXPECT_EQ(FileBytes(p.copy), p.kept);
        EXPECT_EQ(Beside(p.dir, "p.vqr"), QStringList{".p.vqr.vorqel-kept"});
    }
}

// A copy not used beside a file that holds nothing of its save, in a lab
// folder where only a file's owner (or the folder's) may rename a file (a
// sticky folder of another user): the project's owner cannot set it aside,
// and the box, which comes back at each open, says so and who can end it.
TEST(KeptCopyContent, ACopyThatCannotBeSetAsideSaysWhoMayRemoveIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of other users needs a superuser";
    constexpr uid_t kOwner = 4771, kColleague = 4772;
    constexpr gid_t kGroup = 4871, kOther = 4873;
    SharedFolder shared;
    TornProject p("sticky", shared.path);
    const QByteArray dir = QFile::encodeName(p.dir);
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path).constData(), 0755), 0);
    ASSERT_EQ(::chown(dir.constData(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(dir.constData(), 03777), 0);
    const QByteArray fresh = GridFileBytes(test::TextProject(3, 120), {});
    ASSERT_TRUE(QFile::remove(p.path));
    ASSERT_TRUE(WriteFileBytes(p.path, fresh));
    ASSERT_EQ(::chown(QFile::encodeName(p.path).constData(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(p.path).constData(), 0644), 0);
    ASSERT_EQ(::chown(QFile::encodeName(p.copy).constData(), kColleague, kOther), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(p.copy).constData(), 0644), 0);

    const QString note = QStringLiteral("%1 lies beside %2 as the copy of its old content a stopped save would leave, "
                                        "but was not used: it belongs to the user 4772, who may not write the file.\n"
                                        "It could not be set aside (Operation not permitted): it stays, and is named "
                                        "at each open and save of the file until its owner, 4772, or the folder's "
                                        "owner removes or renames it.")
                             .arg(p.copy, p.path);
    EXPECT_EQ(OpenedAs(kOwner, kGroup, p.path), note);
    EXPECT_EQ(OpenedAs(kOwner, kGroup, p.path), note);
    EXPECT_EQ(FileBytes(p.path), fresh);
    EXPECT_EQ(FileBytes(p.copy), p.kept);
}

// A copy that stays (of a later version) in a lab folder where only a
// file's owner (or the folder's) may remove or rename it, or in one the
// project's owner may not change: the box that says saves wait until it is
// removed or renamed names who may do that.
TEST(KeptCopyContent, ACopyThatStaysSaysWhoMayRemoveIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of other users needs a superuser";
    constexpr uid_t kOwner = 4771, kColleague = 4772;
    constexpr gid_t kGroup = 4871;
    struct Case {
        const char* what;
        mode_t folderMode;
        const char* who;
    };
    const Case cases[] = {
        {"a sticky folder of the administrator's", 03775,
         ", which only its owner, 4772, or the folder's owner, root (0), may do there"},
        {"a folder only the administrator may change", 0755, ", which only someone who may change the folder may do"},
    };
    const QString later = "it was made by a later version of the program (its header begins \"Vorqel kept copy 3\"), "
                          "which this one cannot read";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedFolder shared;
        TornProject p("stays", shared.path);
        const QByteArray dir = QFile::encodeName(p.dir);
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path).constData(), 0755), 0);
        const QByteArray copy = WithHeaderText(p.kept, "Vorqel kept copy 2", "Vorqel kept copy 3");
        ASSERT_TRUE(WriteFileBytes(p.copy, copy));
        ASSERT_EQ(::chown(dir.constData(), 0, kGroup), 0);
        ASSERT_EQ(::chmod(dir.constData(), c.folderMode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(p.path).constData(), kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(p.path).constData(), 0666), 0);
        ASSERT_EQ(::chown(QFile::encodeName(p.copy).constData(), kColleague, kGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(p.copy).constData(), 0644), 0);

        const QString named = Stays(p.path, p.copy, later, test::OpensFromCopy(p.old.size()));
        const QString waits = QStringLiteral("wait until that copy is removed or renamed");
        EXPECT_EQ(OpenedAs(kOwner, kGroup, p.path), QString(named).replace(waits, waits + c.who));
        EXPECT_EQ(FileBytes(p.path), p.torn);
        EXPECT_EQ(FileBytes(p.copy), copy);
        // The colleague who made it may, where the folder lets a member of
        // its group: nothing more is said of who.
        if (c.folderMode & S_ISVTX) {
            EXPECT_EQ(OpenedAs(kColleague, kGroup, p.path), named);
        }
    }
}

// A copy that cannot be opened (its permissions) is named with the reason
// its open failed, not another call's.
TEST(KeptCopyContent, ACopyThatCannotBeOpenedIsNamedWithItsOwnReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a copy of another user that its reader may not open needs a superuser to be made";
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "the system knows no user \"nobody\" to make the copy";
    constexpr uid_t kOwner = 4781;
    SharedFolder shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path).constData(), 0777), 0);
    TornProject p("p", shared.path);
    ASSERT_EQ(::chmod(QFile::encodeName(p.dir).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(p.path).constData(), kOwner, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(p.path).constData(), 0664), 0);
    ASSERT_EQ(::chown(QFile::encodeName(p.copy).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(p.copy).constData(), 0), 0);
    // The owner opens it, in a process of its own.
    EXPECT_EQ(OpenedAs(kOwner, kOwner, p.path),
              Stays(p.path, p.copy, "it cannot be read: Permission denied",
                    "the content from before that save follows the copy's first 256 bytes"));
}

} // namespace
} // namespace vq
