// The checksum a project file carries at its beginning ("check") and at its
// end ("checkAtEnd"), and its content's checksum as a file stamp takes it
// (ContentDigest.h): the figures come from content_digest.py beside this
// file, which computes them from the definition with Python's own MD5. A
// file whose two ends two saves wrote, or whose content is not the one its
// checksum was made for, is named when it is opened, with a word where its
// old content is; one of an earlier version, one another program laid out
// anew (re-indented), one whose last line break an editor dropped, or
// after whose end it left line breaks of any style or blanks, or one with
// a byte-order mark before it, is not.
#include "platform/files/ContentDigest.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/GridFile.h"
#include "platform/files/InPlaceWrite.h"
#include "platform/files/KeptCopyTestSupport.h"
#include "platform/files/ReplacingFile.h"
#include "platform/grid/GridStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <functional>
#include <random>

namespace vq {
namespace {

using test::FileBytes;
using test::Opened;
using test::WriteFileBytes;

// The digests of content_digest.py.
TEST(ContentDigest, IsTheChecksumItsDefinitionGives)
{
    QByteArray counting;
    for (int i = 0; i < 200; ++i)
        counting += char(i);
    const std::pair<QByteArray, QByteArray> cases[] = {
        {QByteArray(), "74be16979710d4c4e7c6647856088456"},
        {"abc", "1606f8325d4f4fd10bf8fc797134d59e"},
        {counting, "51cc1f3c45df787f4d0c4d3a8aaaf063"},
        {QByteArray(300, 'x'), "eaa7ca007e4d036e858895089df8893c"},
    };
    for (const auto& [bytes, digest] : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(ContentDigest::Of(bytes), digest);
        // In pieces of every length from one byte on, the same.
        std::mt19937 random(7);
        for (int round = 0; round < 20; ++round) {
            ContentDigest pieces;
            for (qsizetype at = 0; at < bytes.size();) {
                const qsizetype n = std::min<qsizetype>(bytes.size() - at, qsizetype(1 + random() % 90));
                pieces.Add(bytes.constData() + at, n);
                at += n;
            }
            EXPECT_EQ(pieces.Result(), digest);
        }
        const QString path = test::TempDir() + "/digest";
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray read;
        EXPECT_TRUE(ContentDigestOfFile(f.handle(), bytes.size(), read));
        EXPECT_EQ(read, digest);
    }
}

// A writer that fills in what it reserved (the mark, bytes not yet read
// through MD5) gets the checksum of the content as it ends; one that
// writes again over bytes already read through MD5 gets none, and a save
// then takes it by reading the file.
TEST(ContentDigest, BytesWrittenAgainAreTakenWhereTheyCanBe)
{
    QByteArray final(300, 'x');
    final.replace(51, 32, QByteArray(32, 'm'));
    final.replace(280, 5, "tail!");
    QByteArray first = final;
    first.replace(51, 32, QByteArray(32, '0'));
    first.replace(280, 5, "-----");
    ContentDigest filled;
    filled.Add(first.constData(), first.size());
    filled.AddAt(51, final.constData() + 51, 32);
    filled.AddAt(280, "tail!", 5);
    EXPECT_EQ(filled.Result(), "47bfc4a5fe1bec7479c8f191d3934980");
    EXPECT_EQ(ContentDigest::Of(final), "47bfc4a5fe1bec7479c8f191d3934980");
    ContentDigest elsewhere;
    elsewhere.Add(first.constData(), first.size());
    elsewhere.AddAt(10, "y", 1);
    EXPECT_EQ(elsewhere.Result(), QByteArray());

    // A save whose bytes were written again where the checksum cannot
    // follow still stamps the file it wrote by its content.
    const QString path = test::TempDir() + "/written-again";
    ReplacingFile file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write(first.constData(), first.size()));
    ASSERT_TRUE(file.WriteAt(10, "y", 1));
    ASSERT_TRUE(file.Commit()) << file.Reason().toStdString();
    QByteArray written = first;
    written[10] = 'y';
    EXPECT_EQ(file.Written().content, ContentDigest::Of(written));
}

// Past a few megabytes the checksum is taken on a thread of its own as the
// bytes pass: the same figures, the mark filled in last and the MD5 part
// learned before the tail, as a save takes them.
TEST(ContentDigest, TakenBesideTheWorkItIsTheSame)
{
    QByteArray large(10000000, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    PassingDigest whole;
    for (qsizetype at = 0; at < large.size(); at += 1 << 20)
        whole.Add(large.constData() + at, std::min<qsizetype>(1 << 20, large.size() - at));
    EXPECT_EQ(whole.Result(), "5e50693323cd91e66a5a289d848ed90c");

    QByteArray handed = large;
    handed.replace(51, 32, QByteArray(32, '0'));
    PassingDigest written;
    const qsizetype body = handed.size() - 51;
    for (qsizetype at = 0; at < body; at += 3 << 20)
        written.AddAt(at, handed.constData() + at, std::min<qsizetype>(3 << 20, body - at));
    EXPECT_EQ(written.Seal(), "6a18f8ae1bc3b4d8b4d367ebf81e1be8");
    written.AddAt(body, handed.constData() + body, 51);
    written.AddAt(51, QByteArray(32, 'm').constData(), 32);
    EXPECT_EQ(written.Result(), "840d5c85db25c1b8a7c47644f625c21b");
}

// The project file a save writes carries the MD5 of all but its last 51
// bytes (the place of "check" read as zeros) at both ends, as
// content_digest.py writes it; an open reads it back.
TEST(GridFile, AProjectCarriesItsChecksumAtBothEnds)
{
    GridStore store(10, 10);
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("x")); });
    store.Modify(2, 3, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("y")); });
    const QByteArray expected = "{\n\"format\": \"Vorqel grid\",\n\"version\": 1,\n\"check\": "
                                "\"c8835d08f9ec166ff6e567e0058a50cf\",\n\"maxCols\": 10,\n\"maxRows\": 10,\n"
                                "\"extra\": {},\n\"sheet\": {},\n\"columns\": [],\n\"rows\": [],\n\"colWidths\": [],\n"
                                "\"rowHeights\": [],\n\"cells\": [\n[1,1,\"s\",\"x\"],\n[2,3,\"s\",\"y\"]\n],\n"
                                "\"checkAtEnd\": \"c8835d08f9ec166ff6e567e0058a50cf\"\n}\n";
    EXPECT_EQ(GridFileBytes(store, {}), expected);
    const QString path = test::TempDir() + "/checked.vqr";
    QString error;
    ASSERT_TRUE(GridWriteFile(store, path, {}, &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(path), expected);
    GridStore read(10, 10);
    ReadCheck check;
    ASSERT_TRUE(GridReadFile(path, read, nullptr, &error, nullptr, &check)) << error.toStdString();
    EXPECT_EQ(check.note, QString());
    EXPECT_EQ(check.read.content, "a275f4490f8e11dc6410aca4985deb5f");
}

// `file` as a JSON formatter lays it out again, the fields in their order:
// each line inside the outer braces indented by two blanks.
QByteArray Reindented(const QByteArray& file)
{
    QByteArray out = QByteArray(file).replace("\n", "\n  ");
    out.chop(5); // "\n  }\n  "
    return out + "\n}\n";
}

// Files opened as they are: which the open names as written by two saves
// (each end of another save, or a checksum at one end only), which as a
// content its checksum was not made for (the same checksum at both ends: a
// power cut kept a save's first and last pages and lost one between them,
// or another program changed it), and which not (line breaks of any style
// and blanks an editor added or dropped after the last line, or a
// byte-order mark it put before the first, change no content; a file a
// formatter laid out anew carries no checksum where a save puts it).
TEST(GridFile, AFileTwoSavesWroteIsNamedWhenOpened)
{
    // Two saves of a project, which differ in their first and last cells
    // (texts of the same length): their halves fit together.
    GridStore store = test::TextProject(4, 120);
    const QByteArray first = GridFileBytes(store, {});
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("value 00001-001 S2")); });
    store.Modify(4, 120, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("value 00120-004 S2")); });
    const QByteArray second = GridFileBytes(store, {});
    ASSERT_EQ(first.size(), second.size());
    // A third save, which differs from the first in a cell of a middle page
    // only.
    GridStore middle = test::TextProject(4, 120);
    middle.Modify(1, 60, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("value 00060-001 S3")); });
    const QByteArray third = GridFileBytes(middle, {});
    ASSERT_EQ(third.size(), first.size());
    const qsizetype page = first.indexOf("value 00060-001 xx") / 4096 * 4096;
    ASSERT_GE(page, 4096);
    ASSERT_LT(page + 4096, first.size() - 4096);
    ASSERT_NE(third.mid(page, 4096), first.mid(page, 4096));
    enum Named { Not, TwoSaves, NotItsContent };
    struct Case {
        const char* what;
        QByteArray bytes;
        Named named;
    };
    QByteArray edited = first;
    edited.replace(edited.indexOf("value 00060-001 xx"), 18, "value 00060-001 ed");
    const Case cases[] = {
        {"one save's file", first, Not},
        {"the second save's first page over the first's file", second.left(4096) + first.mid(4096), TwoSaves},
        {"the first save's last page over the second's file",
         second.left(second.size() - 4096) + first.right(4096), TwoSaves},
        {"a checksum at its beginning only (its end not the save's)",
         QByteArray(first).replace("\"checkAtEnd\": ", "\"checkAtEnX\": "), TwoSaves},
        {"a checksum at its end only (its beginning not the save's)",
         QByteArray(first).replace("\"check\": ", "\"chekk\": "), TwoSaves},
        {"a save's file with one middle page of an earlier save's (a power cut)",
         third.left(page) + first.mid(page, 4096) + third.mid(page + 4096), NotItsContent},
        {"a file another program edited in its middle", edited, NotItsContent},
        {"one save's file, its last line break dropped (an editor's save)", first.chopped(1), Not},
        {"one save's file, a line break added at its end", first + "\n", Not},
        {"one save's file, two line breaks added at its end", first + "\n\n", Not},
        {"a file another program edited in its middle, a line break added at its end", edited + "\n",
         NotItsContent},
        {"the second save's first page over the first's file, a line break added at its end",
         second.left(4096) + first.mid(4096) + "\n", TwoSaves},
        {"one save's file, a CR LF added at its end", first + "\r\n", Not},
        {"one save's file, a lone CR added at its end", first + "\r", Not},
        {"one save's file, a blank before its last line break", first.chopped(1) + " \n", Not},
        {"one save's file, a tab added at its end", first + "\t", Not},
        {"one save's file, its last line break made CR LF", first.chopped(1) + "\r\n", Not},
        {"one save's file, a page and more of blanks and line breaks after its end",
         first + QByteArray(3000, ' ') + QByteArray(3000, '\n') + "\r\n\t", Not},
        {"the second save's first page over the first's file, a CR LF and a blank added at its end",
         second.left(4096) + first.mid(4096) + "\r\n ", TwoSaves},
        {"a file another program edited in its middle, a tab added at its end", edited + "\t", NotItsContent},
        {"one save's file, a UTF-8 byte-order mark before it (an editor's)", "\xEF\xBB\xBF" + first, Not},
        {"one save's file, a byte-order mark before it and a CR LF after it", "\xEF\xBB\xBF" + first + "\r\n",
         Not},
        {"a file another program edited in its middle, a byte-order mark before it", "\xEF\xBB\xBF" + edited,
         NotItsContent},
        {"the second save's first page over the first's file, a byte-order mark before it",
         "\xEF\xBB\xBF" + second.left(4096) + first.mid(4096), TwoSaves},
        {"one save's file re-indented by a formatter that keeps the fields' order", Reindented(first), Not},
        {"one save's file, its line ends made CR LF (the checksums in other lines than a save's)",
         QByteArray(first).replace("\n", "\r\n"), Not},
        {"a file another program wrote again, laid out its own way",
         QJsonDocument::fromJson(first).toJson(QJsonDocument::Indented), Not},
        {"a file of an earlier version, which carries no checksum",
         "{\"format\": \"Vorqel grid\", \"version\": 1, \"cells\": [[1, 1, \"s\", \"x\"]]}\n", Not},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = test::TempDir() + QStringLiteral("/two-saves-%1").arg(index++);
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/p.vqr";
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        GridStore read(500, 10000);
        QString error;
        ReadCheck check;
        ASSERT_TRUE(GridReadFile(path, read, nullptr, &error, nullptr, &check)) << error.toStdString();
        const QString twoSaves = QStringLiteral("%1 may be incomplete: its beginning and its end were written by "
                                                "different saves.\nA save that was stopped while it wrote into the "
                                                "file leaves it so; the content from before that save may be in a "
                                                "hidden file ending in .vorqel-kept in the folder where the project "
                                                "was saved. Check the project before you save it.")
                                     .arg(path);
        const QString notItsContent =
            QStringLiteral("%1 may be incomplete: its content is not the one the checksum at its beginning and its "
                           "end was made for.\nA save that was stopped while it wrote into the file, or a power cut "
                           "during one, may leave it so, and so does another program that changed the file; the "
                           "content from before such a save may be in a hidden file ending in .vorqel-kept in the "
                           "folder where the project was saved. Check the project before you save it.")
                .arg(path);
        EXPECT_EQ(check.note, c.named == TwoSaves ? twoSaves : c.named == NotItsContent ? notItsContent : QString());
        EXPECT_EQ(FileBytes(path), c.bytes);
        // What a save's file gives, whatever was done around it.
        if (c.named == Not && c.bytes.contains("checkAtEnd")) {
            GridStore saved(500, 10000);
            ASSERT_TRUE(GridParseBytes(first, saved, nullptr, nullptr));
            EXPECT_EQ(GridFileBytes(read, {}), GridFileBytes(saved, {}));
        }
    }
}

// A torn project renamed without its copy (a file manager shows no
// dot-file): the open names the copy in its folder whose content shows
// the file torn, and where the old content lies in it.
TEST(GridFile, ATornFileRenamedAwayFromItsCopyIsNamedWithIt)
{
    // A project whose two halves parse: a cell of the first page changed,
    // the rest as it was.
    const QString dir = test::TempDir() + "/renamed-away";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    GridStore store = test::TextProject(4, 120);
    const QByteArray old = GridFileBytes(store, {});
    store.Modify(1, 1, [](GridCell& c) { GridAssignText(c, 0, QStringLiteral("value 00001-001 NN")); });
    const QByteArray next = GridFileBytes(store, {});
    ASSERT_EQ(next.size(), old.size());
    const QString path = dir + "/p.vqr";
    ASSERT_TRUE(WriteFileBytes(path, old));
    ASSERT_TRUE(test::WriteInPlaceStoppedAt(dir, "p.vqr", next, int(InPlaceStep::NewHalfWritten) + 1));
    ASSERT_TRUE(QFile::rename(path, dir + "/p-final.vqr"));
    const auto [error, note] = Opened(dir + "/p-final.vqr");
    EXPECT_EQ(error, QString());
    EXPECT_EQ(note, QStringLiteral("%1/p-final.vqr may be incomplete: its beginning and its end were written by "
                                   "different saves.\nA save that was stopped while it wrote into the file left it "
                                   "so; the content from before that save is in %1/.p.vqr.vorqel-kept, the %2 bytes "
                                   "that follow its first 256. Check the project before you save it.")
                        .arg(dir)
                        .arg(old.size()));
    // Moved to another folder, it is named all the same, the copy not.
    ASSERT_TRUE(QDir().mkpath(dir + "/done"));
    ASSERT_TRUE(QFile::rename(dir + "/p-final.vqr", dir + "/done/p.vqr"));
    EXPECT_TRUE(Opened(dir + "/done/p.vqr").second.startsWith(dir + "/done/p.vqr may be incomplete"));
}

} // namespace
} // namespace vq
