#include "platform/files/GridFileMarks.h"

#include "platform/files/FileRanges.h"
#include "platform/files/GridFile.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

QByteArray MarkAtBeginning(const QByteArray& start)
{
    static const QRegularExpression head(QStringLiteral("^\\{\\n\"format\": \"") +
                                         QRegularExpression::escape(QString::fromLatin1(kGridFileFormat)) +
                                         QStringLiteral("\",\\n\"version\": [0-9],\\n\"check\": \"([0-9a-f]{32})$"));
    const QRegularExpressionMatch m =
        head.match(QString::fromLatin1(start.left(int(kContentMarkAt + kContentMarkBytes))));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// The checksum of the "checkAtEnd" line that ends the file (on a line of
// its own, as a save writes it, the closing brace after it and nothing but
// blanks and line breaks after that), and where that line begins; an empty
// one where the file does not end so (`unread` where its end cannot be
// read). A file another program laid out its own way (its last field
// indented, say) ends otherwise.
struct EndMark {
    QByteArray mark;
    qint64 at = 0;
    bool unread = false;
};

EndMark MarkAtEnd(int fd, qint64 offset, qint64 size, ReadCall read)
{
    // The line break before the line, the line and the closing brace.
    constexpr qint64 kLine = kContentTailBytes;
    static const QRegularExpression end(QStringLiteral("^\\n\"checkAtEnd\": \"([0-9a-f]{32})\"\\n\\}\\z"));
    // Back from the end, past the blanks, a page at a time.
    constexpr qint64 kPiece = 4096;
    qint64 to = size;
    QByteArray piece;
    qint64 pieceAt = size;
    while (to > 0) {
        pieceAt = std::max<qint64>(0, to - kPiece);
        if (!ReadBytes(fd, offset + pieceAt, to - pieceAt, piece, read))
            return EndMark{QByteArray(), 0, true};
        qsizetype kept = piece.size();
        while (kept > 0 && IsJsonBlank(piece[kept - 1]))
            --kept;
        to = pieceAt + kept;
        if (kept > 0)
            break;
    }
    if (to < kLine)
        return EndMark();
    QByteArray line;
    if (to - kLine >= pieceAt)
        line = piece.mid(qsizetype(to - kLine - pieceAt), qsizetype(kLine));
    else if (!ReadBytes(fd, offset + to - kLine, kLine, line, read))
        return EndMark{QByteArray(), 0, true};
    const QRegularExpressionMatch m = end.match(QString::fromLatin1(line));
    if (!m.hasMatch())
        return EndMark();
    return EndMark{m.captured(1).toLatin1(), to - kLine + 1};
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

bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

qint64 ByteOrderMarkBytes(const char* data, qint64 size)
{
    return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

GridFileMarks JudgeGridFileMarks(int fd, qint64 offset, qint64 size, const QByteArray& start,
                                 const ContentDigest& read, ReadCall pread)
{
    const QByteArray first = MarkAtBeginning(start);
    const EndMark last = MarkAtEnd(fd, offset, size, pread);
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
