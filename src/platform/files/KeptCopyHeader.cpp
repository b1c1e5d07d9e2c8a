#include "platform/files/KeptCopyHeader.h"

#include <QList>

#include <algorithm>
#include <cerrno>

namespace vq {

namespace {

const QByteArray kHeaderFirstWords = QByteArrayLiteral("Vorqel kept copy ");
const QByteArray kHeaderNamed = QByteArrayLiteral("Vorqel kept copy 2");
const QByteArray kHeaderUnnamed = QByteArrayLiteral("Vorqel kept copy 1");

bool HeaderSizeAndHash(const QByteArray& line, const char* what, qint64& size, QByteArray& hash)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 3 || words[0] != what || words[2].size() != 64)
        return false;
    bool ok = false;
    size = words[1].toLongLong(&ok);
    hash = words[2];
    return ok && size >= 0;
}

// "for DEVICE INODE SECONDS NANOSECONDS", or "- -" in place of the time.
bool HeaderIdentity(const QByteArray& line, KeptCopyHeader& h)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 5 || words[0] != "for")
        return false;
    bool device = false, inode = false;
    h.device = words[1].toULongLong(&device);
    h.inode = words[2].toULongLong(&inode);
    if (!device || !inode)
        return false;
    if (words[3] == "-" && words[4] == "-")
        return true;
    bool seconds = false, nanoseconds = false;
    words[3].toLongLong(&seconds);
    words[4].toLongLong(&nanoseconds);
    return seconds && nanoseconds;
}

// "pages LENGTH".
bool HeaderPages(const QByteArray& line, KeptCopyHeader& h)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 2 || words[0] != "pages")
        return false;
    bool length = false;
    h.pageBytes = words[1].toLongLong(&length);
    h.paged = length && h.pageBytes > 0 && h.pageBytes <= (qint64(1) << 20);
    return h.paged;
}

bool HeaderCharacter(char c) { return c == '\n' || (c >= 0x20 && c < 0x7f); }

bool ParseHeaderText(const QByteArray& bytes, KeptCopyHeader& h)
{
    // Text alone: a byte of anything else is damage.
    if (!std::all_of(bytes.begin(), bytes.end(), HeaderCharacter))
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() >= 5 && lines[0] == kHeaderUnnamed) {
        h.version = 1;
        return HeaderSizeAndHash(lines[1], "old", h.oldSize, h.oldHash) &&
               HeaderSizeAndHash(lines[2], "new", h.newSize, h.newHash) && lines[3] == "end";
    }
    h.version = 2;
    if (lines.size() < 6 || lines[0] != kHeaderNamed || !HeaderIdentity(lines[1], h) ||
        !HeaderSizeAndHash(lines[2], "old", h.oldSize, h.oldHash) ||
        !HeaderSizeAndHash(lines[3], "new", h.newSize, h.newHash) || lines[4] != "end")
        return false;
    // After "end": the pages, where the copy describes them, then the
    // padding alone.
    if (lines[5].startsWith("pages"))
        return lines.size() >= 7 && HeaderPages(lines[5], h);
    return true;
}

// Whether `bytes` (a header's first bytes, all the copy holds where it is
// shorter) are a header that never became whole: the beginning of a
// header's text as this program writes it, then zeros or nothing. (A
// header of another version, whole or not, is not taken for one.)
bool NeverWholeHeader(const QByteArray& bytes)
{
    static const QByteArray ours = kHeaderNamed + '\n';
    const qsizetype text = std::min(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'), bytes.size());
    if (text == kKeptCopyHeaderBytes)
        return false;
    for (qsizetype i = text; i < bytes.size(); ++i) {
        if (bytes[i] != '\0')
            return false;
    }
    const QByteArray begun = bytes.left(text);
    const qsizetype common = std::min(begun.size(), ours.size());
    return begun.left(common) == ours.left(common) &&
           std::all_of(begun.begin(), begun.end(), HeaderCharacter);
}

} // namespace

QByteArray KeptCopyHeaderText(const KeptCopyHeader& h)
{
    // At most 19 + 50 + 2 x 80 + 4 + 11 bytes: the numbers of a file and
    // lengths up to ten digits fit.
    QByteArray text = kHeaderNamed + "\nfor " + QByteArray::number(h.device) + ' ' + QByteArray::number(h.inode) +
                      " - -\nold " + QByteArray::number(h.oldSize) + ' ' + h.oldHash + "\nnew " +
                      QByteArray::number(h.newSize) + ' ' + h.newHash + "\nend\npages " +
                      QByteArray::number(h.pageBytes) + '\n';
    if (text.size() > kKeptCopyHeaderBytes - 1)
        return QByteArray();
    text.append(kKeptCopyHeaderBytes - 1 - text.size(), ' ');
    return text + '\n';
}

bool KeptCopyOldLine(const QByteArray& head, qint64& size, QByteArray& hash)
{
    const QList<QByteArray> lines = head.split('\n');
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QByteArray& line) { return HeaderSizeAndHash(line, "old", size, hash); });
}

KeptHeaderRead ReadKeptCopyHeader(int copy, KeptCopyHeader& header, QString& why, ReadCall read)
{
    QByteArray head(int(kKeptCopyHeaderBytes), Qt::Uninitialized);
    qint64 got = 0;
    while (got < kKeptCopyHeaderBytes) {
        const ssize_t n = read(copy, head.data() + got, size_t(head.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return KeptHeaderRead::Failed;
        if (n == 0)
            break;
        got += n;
    }
    head.truncate(int(got));
    if (NeverWholeHeader(head))
        return KeptHeaderRead::NeverWhole;
    if (got == kKeptCopyHeaderBytes && ParseHeaderText(head, header))
        return KeptHeaderRead::Whole;
    // A later version's copy names its version where this one names its
    // own.
    const QByteArray first = head.left(int(std::max<qsizetype>(head.indexOf('\n'), 0)));
    bool number = false;
    const int version = first.startsWith(kHeaderFirstWords) ? first.mid(kHeaderFirstWords.size()).toInt(&number) : 0;
    why = number && version > 2
              ? QStringLiteral("it was made by a later version of the program (its header begins \"%1\"), which "
                               "this one cannot read")
                    .arg(QString::fromLatin1(first))
              : QStringLiteral("its header is damaged");
    return KeptHeaderRead::Unknown;
}

} // namespace vq
