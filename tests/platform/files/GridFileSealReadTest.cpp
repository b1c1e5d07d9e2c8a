// Whether a project is whole by its own checksum is read through the read
// call it is given, every read of it: the end read again where another
// editor's line breaks follow the closing brace, and the content before
// them, as well as the first pass. A read that fails there tells that the
// file could not be read, never that two saves wrote it nor that it is
// whole.
#include "platform/files/GridFile.h"
#include "platform/files/TextProject.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vq {
namespace {

// Reads as the system does, up to `gReadsLeft` calls, then fails with EIO.
int gReadsLeft = 0;

ssize_t FailingLater(int fd, void* data, size_t size, off_t offset)
{
    if (gReadsLeft-- <= 0) {
        errno = EIO;
        return -1;
    }
    return ::pread(fd, data, size, offset);
}

TEST(GridFileSeal, EveryReadGoesThroughTheCallItIsGiven)
{
    struct Case {
        const char* what;
        QByteArray after;
        // The reads that succeed before the failing one.
        int reads;
        GridFileSeal seal;
    };
    const Case cases[] = {
        {"as a save writes it, every read made", "", 1000, GridFileSeal::Matches},
        {"as a save writes it, its only read failing", "", 0, GridFileSeal::Unread},
        {"a line break more, every read made", "\n", 1000, GridFileSeal::Matches},
        {"a line break more, its end read again failing", "\n", 1, GridFileSeal::Unread},
        {"two line breaks more, the content before them read again failing", "\n\n", 2, GridFileSeal::Unread},
    };
    const QByteArray project = GridFileBytes(test::TextProject(3, 40), {});
    ASSERT_LT(project.size(), 1 << 20) << "read in one piece";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = project + c.after;
        const int fd = ::memfd_create("seal", MFD_CLOEXEC);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        gReadsLeft = c.reads;
        EXPECT_EQ(GridFileSealOf(fd, 0, bytes.size(), FailingLater), c.seal);
        ::close(fd);
    }
}

} // namespace
} // namespace vq
