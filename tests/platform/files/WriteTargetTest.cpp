// Where a save lands is where the system would open the path: links read
// relative to the real folder that holds them ("..", taken physically, is
// the parent of that real folder, not of the folder as named), chains and
// dangling links followed to their end, names kept byte for byte; and a
// folder that is missing or no folder, links that loop, are failures that
// say which. Each case builds its folders and links in a fresh folder W.
#include "platform/files/WriteTarget.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vq {
namespace {

struct TargetLayout {
    const char* what;
    // Made in order: "d NAME" a folder, "f NAME" a file, "l NAME TARGET" a
    // link (TARGET "/..." is taken from W).
    std::vector<QByteArray> make;
    QByteArray path; // the path written to, below W
    QByteArray lands; // where it lands, below W; empty: it fails
    int error = 0;
    bool folderFailed = false;
    bool throughLink = false;
};

const TargetLayout kTargetLayouts[] = {
    {"a plain file", {"f a.vqr"}, "a.vqr", "a.vqr"},
    {"a new file", {}, "new.vqr", "new.vqr"},
    {"a link with \"..\" in a linked folder: the parent of the real folder",
     {"d real", "d real/sub", "f real/data.vqr", "f data.vqr", "l real/sub/f.vqr ../data.vqr", "l alias real/sub"},
     "alias/f.vqr", "real/data.vqr", 0, false, true},
    {"\"..\" in the path itself after a linked folder",
     {"d real", "d real/sub", "f real/x.vqr", "f x.vqr", "l alias real/sub"}, "alias/../x.vqr", "real/x.vqr"},
    {"a chain of relative links, each read from its own real folder",
     {"d a", "d b", "d b/c", "l a/one ../b/c/two", "l b/c/two ../three", "f b/three"}, "a/one", "b/three", 0, false,
     true},
    {"an absolute link", {"d far", "f far/t.vqr", "l abs.vqr /far/t.vqr"}, "abs.vqr", "far/t.vqr", 0, false, true},
    {"a dangling link: the file it names, made", {"d real", "l real/l.vqr ../made.vqr"}, "real/l.vqr", "made.vqr", 0,
     false, true},
    {"a name that is not UTF-8, kept byte for byte", {"f caf\xe9.vqr", "l l.vqr caf\xe9.vqr"}, "l.vqr",
     "caf\xe9.vqr", 0, false, true},
    {"a link to a folder: found, refused by the writer", {"d dir", "l d.vqr dir"}, "d.vqr", "dir", 0, false, true},
    {"links that loop", {"l l1 l2", "l l2 l1"}, "l1", "", ELOOP, false, true},
    {"a link into a folder that is missing", {"l l.vqr nowhere/x.vqr"}, "l.vqr", "", ENOENT, true, true},
    {"a folder that is missing", {}, "nowhere/x.vqr", "", ENOENT, true},
    {"a file taken for a folder", {"f file"}, "file/x.vqr", "", ENOTDIR, true},
    {"a name that is a folder's", {"d dir"}, "dir/.", "", EISDIR},
    {"a path ending in a slash", {"d dir"}, "dir/", "", EISDIR},
};

class WriteTargetLayouts : public ::testing::TestWithParam<TargetLayout> {};

TEST_P(WriteTargetLayouts, LandWhereTheSystemWouldOpenThePath)
{
    const TargetLayout& c = GetParam();
    const QByteArray w = QFile::encodeName(test::TempDir()) + "/w" + QByteArray::number(::getpid()) + "-" +
                         QByteArray::number(qintptr(&c));
    ASSERT_EQ(::mkdir(w.constData(), 0700), 0);
    for (const QByteArray& line : c.make) {
        const QList<QByteArray> w3 = line.split(' ');
        const QByteArray path = w + "/" + w3[1];
        if (w3[0] == "d") {
            ASSERT_EQ(::mkdir(path.constData(), 0700), 0) << line.constData();
        } else if (w3[0] == "f") {
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
            ASSERT_GE(fd, 0) << line.constData();
            ::close(fd);
        } else {
            const QByteArray target = w3[2].startsWith('/') ? w + w3[2] : w3[2];
            ASSERT_EQ(::symlink(target.constData(), path.constData()), 0) << line.constData();
        }
    }
    const QByteArray path = c.path.isEmpty() ? w + "/" : w + "/" + c.path;
    WriteTarget target(path);
    if (c.lands.isEmpty()) {
        EXPECT_FALSE(target.Resolved());
        EXPECT_EQ(target.Error(), c.error) << std::strerror(target.Error());
        EXPECT_EQ(target.FolderFailed(), c.folderFailed);
    } else {
        ASSERT_TRUE(target.Resolved()) << std::strerror(target.Error());
        char* real = ::realpath(w.constData(), nullptr);
        ASSERT_NE(real, nullptr);
        const QByteArray realW(real);
        std::free(real);
        EXPECT_EQ(target.Path(), realW + "/" + c.lands);
        const qsizetype slash = target.Path().lastIndexOf('/');
        EXPECT_EQ(target.FolderPath(), target.Path().left(slash));
        EXPECT_EQ(target.Name(), target.Path().mid(slash + 1));
        // The folder held open is that folder.
        struct stat held, named;
        ASSERT_EQ(::fstat(target.Folder(), &held), 0);
        ASSERT_EQ(::stat(target.FolderPath().constData(), &named), 0);
        EXPECT_EQ(held.st_ino, named.st_ino);
    }
    EXPECT_EQ(target.ThroughLink(), c.throughLink);
    // Removed by the bytes of their names, which Qt's removal would not
    // find where they are not UTF-8.
    for (auto line = c.make.rbegin(); line != c.make.rend(); ++line) {
        const QByteArray made = w + "/" + line->split(' ')[1];
        if (line->startsWith('d'))
            ::rmdir(made.constData());
        else
            ::unlink(made.constData());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WriteTargetLayouts, ::testing::ValuesIn(kTargetLayouts),
                         [](const ::testing::TestParamInfo<TargetLayout>& info) {
                             return "Layout" + std::to_string(info.index);
                         });

} // namespace
} // namespace vq
