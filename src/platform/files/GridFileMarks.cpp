#include "platform/files/GridFileMarks.h"

#include "platform/files/FileRanges.h"
#include "platform/files/GridFile.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace vq {

namespace {

// How many line breaks after the closing brace are still taken for an
// editor's.
constexpr qint64 kBlankAfterEnd = 64;

QByteArray MarkAtBeginning(const QByteArray& start)
{
    static const QRegularExpression head(QStringLiteral("^\\{\\n\"format\": \"") +
                                         QRegularExpression::escape(QString::fromLatin1(kGridFileFormat)) +
                                         QStringLiteral("\",\\n\"version\": [0-9],\\n\"check\": \"([0-9a-f]{32})$"));
    const QRegularExpressionMatch m =
        head.match(QString::fromLatin1(start.left(int(kContentMarkAt + kContentMarkBytes))));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// The checksum of the "checkAtEnd" line that ends the file (its closing
// brace with no line break after it, or more than one), and where that line
// begins; an empty one where the file does not end so (`unread` where its
// end cannot be read).
struct EndMark {
    QByteArray mark;
    qint64 at = 0;
    bool unread = false;
};

EndMark MarkAtEnd(const QByteArray& readTail, int fd, qint64 offset, qint64 size, ReadCall read)
{
    // As a save writes it: its last bytes, as the read took them.
    if (const QByteArray written = GridFileEndMark(readTail); !written.isEmpty())
        return EndMark{written, size - kContentTailBytes};
    static const QRegularExpression end(
        QStringLiteral("\\n\"checkAtEnd\": \"([0-9a-f]{32})\"\\n\\}\\n*\\z"));
    const qint64 look = std::min(size, kContentTailBytes + kBlankAfterEnd + 1);
    QByteArray tail;
    if (!ReadBytes(fd, offset + size - look, look, tail, read))
        return EndMark{QByteArray(), 0, true};
    const QRegularExpressionMatch m = end.match(QString::fromLatin1(tail));
    if (!m.hasMatch())
        return EndMark();
    return EndMark{m.captured(1).toLatin1(), size - look + m.capturedStart() + 1};
}

// The MD5 part of the checksum of the first `size` bytes of the file (the
// mark's place read as zeros), read again; empty where they cannot be.
QByteArray BodyBefore(int fd, qint64 offset, qint64 size, ReadCall read)
{
    ContentDigest digest;
    if (!ReadRange(
            fd, offset, size,
            [&](const char* data, qint64 n, qint64) {
                digest.Add(data, n);
                return true;
            },
            read))
        return QByteArray();
    // The tail the checksum leaves out, of its length.
    digest.Add(QByteArray(int(kContentTailBytes), ' ').constData(), kContentTailBytes);
    digest.Result();
    return digest.Body();
}

} // namespace

QByteArray GridFileEndMark(const QByteArray& tail)
{
    static const QRegularExpression written(QStringLiteral("^\"checkAtEnd\": \"([0-9a-f]{32})\"\\n\\}\\n$"));
    const QRegularExpressionMatch m = written.match(QString::fromLatin1(tail));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

GridFileMarks JudgeGridFileMarks(int fd, qint64 offset, qint64 size, const QByteArray& start,
                                 const ContentDigest& read, ReadCall pread)
{
    const QByteArray first = MarkAtBeginning(start);
    const EndMark last = MarkAtEnd(read.Tail(), fd, offset, size, pread);
    if (last.unread)
        return GridFileMarks::Unread;
    if (first.isEmpty() && last.mark.isEmpty())
        return GridFileMarks::None;
    if (first != last.mark)
        return GridFileMarks::TwoSaves;
    if (last.at == size - kContentTailBytes)
        return read.Body() == first ? GridFileMarks::Whole : GridFileMarks::ContentDiffers;
    const QByteArray body = BodyBefore(fd, offset, last.at, pread);
    if (body.isEmpty())
        return GridFileMarks::Unread;
    return body == first ? GridFileMarks::Whole : GridFileMarks::ContentDiffers;
}

} // namespace vq
