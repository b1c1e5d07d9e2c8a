#include "platform/files/KeptCopyContent.h"

#include "platform/basic/Sha256.h"
#include "platform/files/GridFileMarks.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vq {

namespace {

QByteArray PageSum(const char* data, qint64 size)
{
    return QCryptographicHash::hash(QByteArrayView(data, qsizetype(size)), QCryptographicHash::Md5);
}

// Where the copy cannot vouch for its old content: the file told whole by
// its own checksum, or not at all.
bool JudgeByChecksum(int target, qint64 size, const KeptCopyHeader& h, KeptFileContent& judged)
{
    QByteArray hash;
    if (!HashRange(target, 0, size, hash)) {
        judged.error = errno;
        return false;
    }
    judged.holds = size == h.oldSize && hash == h.oldHash   ? KeptFileContent::Old
                 : size == h.newSize && hash == h.newHash ? KeptFileContent::New
                                                          : KeptFileContent::Other;
    return true;
}

} // namespace

void KeptPageSums::AddAt(qint64 offset, const char* data, qint64 size)
{
    if (size <= 0 || unknown_)
        return;
    if (offset < 0)
        offset = size_;
    if (offset > size_) {
        unknown_ = true;
        return;
    }
    // Over what was added: pages summed are summed again at the end, the
    // page not yet summed takes the bytes.
    const qint64 over = std::min(size, size_ - offset);
    const qint64 summedEnd = qint64(again_.size()) * kKeptPageBytes;
    for (qint64 at = offset; at < std::min(offset + over, summedEnd); at += kKeptPageBytes - at % kKeptPageBytes)
        again_[size_t(at / kKeptPageBytes)] = true;
    if (offset + over > summedEnd) {
        const qint64 from = std::max(offset, summedEnd);
        std::memcpy(partial_.data() + (from - summedEnd), data + (from - offset), size_t(offset + over - from));
    }
    // The rest after it, a page summed as it fills.
    for (qint64 at = over; at < size;) {
        const qint64 take = std::min(size - at, kKeptPageBytes - qint64(partial_.size()));
        partial_.append(data + at, qsizetype(take));
        at += take;
        if (partial_.size() == kKeptPageBytes) {
            sums_ += PageSum(partial_.constData(), kKeptPageBytes);
            again_.push_back(false);
            partial_.clear();
        }
    }
    size_ += size - over;
}

QByteArrayView KeptPageSums::Page(qint64 index) const
{
    if (unknown_ || index < 0 || index >= qint64(again_.size()) || again_[size_t(index)])
        return QByteArrayView();
    return QByteArrayView(sums_.constData() + index * kKeptPageHashBytes, kKeptPageHashBytes);
}

bool DescribeNewContent(int from, qint64 size, KeptNewContent& described, ReadCall read, const KeptPageSums* summed)
{
    if (summed && summed->Size() != size)
        summed = nullptr;
    Sha256 whole;
    QByteArray pages;
    pages.reserve(qsizetype((size + kKeptPageBytes - 1) / kKeptPageBytes * kKeptPageHashBytes));
    // Pieces of whole pages, so that each page is summed from one piece.
    constexpr qint64 kPiece = qint64(256) * kKeptPageBytes;
    QByteArray piece;
    for (qint64 at = 0; at < size; at += kPiece) {
        const qint64 n = std::min(kPiece, size - at);
        if (!ReadBytes(from, at, n, piece, read))
            return false;
        whole.Add(piece.constData(), size_t(piece.size()));
        for (qint64 page = 0; page < n; page += kKeptPageBytes) {
            const QByteArrayView passed = summed ? summed->Page((at + page) / kKeptPageBytes) : QByteArrayView();
            if (passed.isEmpty())
                pages += PageSum(piece.constData() + page, std::min(kKeptPageBytes, n - page));
            else
                pages += passed;
        }
    }
    described.size = size;
    described.hash = QByteArray::fromStdString(whole.FinishHex());
    described.pages = pages;
    return true;
}

bool JudgeKeptFile(int target, qint64 size, int copy, const KeptCopyHeader& h, KeptFileContent& judged,
                   ReadCall copyRead)
{
    judged = KeptFileContent();
    if (!h.paged)
        return JudgeByChecksum(target, size, h, judged);
    const auto copyFailed = [&] {
        judged.copyFailed = true;
        judged.error = errno;
        return false;
    };
    QByteArray table, tableSum;
    if (!ReadBytes(copy, kKeptCopyHeaderBytes + h.oldSize, h.TableBytes(), table, copyRead) ||
        !ReadBytes(copy, kKeptCopyHeaderBytes + h.oldSize + h.TableBytes(), h.TableSumBytes(), tableSum, copyRead))
        return copyFailed();
    const bool tableWhole = QCryptographicHash::hash(table, QCryptographicHash::Sha256) == tableSum;

    // The file and the copy's old content side by side, whole pages at a
    // time; the old content is summed whole.
    Sha256 oldSum;
    const qint64 page = h.pageBytes;
    const qint64 piece = page * std::max<qint64>(1, (qint64(1) << 20) / page);
    bool allOld = true, allNew = true, eachPage = true;
    // A file longer than the new content, up to the old one's length: a
    // save stopped before it cut the file leaves the new content whole
    // with the old content's rest after it. Where that rest is only blanks
    // and line breaks (the new content a line break or a few blanks
    // shorter), the file holds the new content as a JSON text reads it.
    const bool beforeCut = size > h.newSize && size <= h.oldSize;
    bool newThenRest = beforeCut, restBlank = true;
    QByteArray file, old;
    for (qint64 at = 0; at < std::max(size, h.oldSize); at += piece) {
        const qint64 fileBytes = std::clamp<qint64>(size - at, 0, piece);
        const qint64 oldBytes = std::clamp<qint64>(h.oldSize - at, 0, piece);
        if (!ReadBytes(target, at, fileBytes, file, ::pread)) {
            judged.error = errno;
            return false;
        }
        if (!ReadBytes(copy, kKeptCopyHeaderBytes + at, oldBytes, old, copyRead))
            return copyFailed();
        oldSum.Add(old.constData(), size_t(old.size()));
        for (qint64 in = 0; in < fileBytes; in += page) {
            const qint64 o = at + in;
            const qint64 length = std::min(page, fileBytes - in);
            const qint64 oldLength = std::clamp<qint64>(oldBytes - in, 0, page);
            const char* f = file.constData() + in;
            const char* d = old.constData() + in;
            const bool isOld = length == oldLength && std::memcmp(f, d, size_t(length)) == 0;
            // The new content's page, and where it is its shorter last
            // page, the rest of the old page after it.
            const qint64 newLength = std::clamp<qint64>(h.newSize - o, 0, page);
            bool isNew = false;
            if (newLength > 0 && length >= newLength && (!isOld || (allNew && size == h.newSize) || newThenRest) &&
                tableWhole) {
                const qint64 index = o / page;
                isNew = PageSum(f, newLength) ==
                            QByteArrayView(table.constData() + index * kKeptPageHashBytes, kKeptPageHashBytes) &&
                        (length == newLength ||
                         (length <= oldLength && std::memcmp(f + newLength, d + newLength, size_t(length - newLength)) == 0));
            }
            if (newThenRest) {
                newThenRest = newLength > 0 ? isNew : isOld;
                for (qint64 b = newLength; b < length && restBlank; ++b)
                    restBlank = IsJsonBlank(f[b]);
            }
            allOld = allOld && isOld;
            allNew = allNew && isNew && length == newLength;
            eachPage = eachPage && (isOld || isNew);
            if (isNew && !isOld)
                judged.newBytes += newLength;
        }
    }
    judged.copyWhole = tableWhole && QByteArray::fromStdString(oldSum.FinishHex()) == h.oldHash;
    if (!judged.copyWhole)
        return JudgeByChecksum(target, size, h, judged);
    const bool between = size >= std::min(h.oldSize, h.newSize) && size <= std::max(h.oldSize, h.newSize);
    // Whole pages of the old content and nothing after them: what putting
    // the old content back over a longer file leaves where it is stopped
    // once it cut the file to them (KeptCopy.cpp); putting it back writes
    // over none of the file's bytes.
    const bool oldBeginning = allOld && size > 0 && size < h.oldSize && size % page == 0;
    const bool newWhole = (allNew && size == h.newSize) || (newThenRest && restBlank);
    judged.holds = allOld && size == h.oldSize           ? KeptFileContent::Old
                 : newWhole                              ? KeptFileContent::New
                 : (eachPage && between) || oldBeginning ? KeptFileContent::Torn
                                                         : KeptFileContent::Other;
    return true;
}

} // namespace vq
