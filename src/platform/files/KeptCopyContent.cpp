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
    KeptFileJudge judge(copy, h, size, copyRead);
    bool copyReadable = true;
    if (!ReadRange(target, 0, size, [&](const char* data, qint64 n, qint64) {
            copyReadable = judge.Add(data, n);
            return copyReadable;
        })) {
        if (copyReadable) {
            judged.error = errno;
            return false;
        }
    }
    return judge.Finish(target, judged);
}

KeptFileJudge::KeptFileJudge(int copy, const KeptCopyHeader& header, qint64 size, ReadCall copyRead)
    : copy_(copy), header_(header), size_(size), copyRead_(copyRead), page_(header.pageBytes)
{
    QByteArray tableSum;
    if (!ReadBytes(copy_, kKeptCopyHeaderBytes + header_.oldSize, header_.TableBytes(), table_, copyRead_) ||
        !ReadBytes(copy_, kKeptCopyHeaderBytes + header_.oldSize + header_.TableBytes(), header_.TableSumBytes(),
                   tableSum, copyRead_)) {
        failed_ = true;
        judged_.copyFailed = true;
        judged_.error = errno;
        return;
    }
    tableWhole_ = QCryptographicHash::hash(table_, QCryptographicHash::Sha256) == tableSum;
    // A file longer than the new content, up to the old one's length: a
    // save stopped before it cut the file leaves the new content whole
    // with the old content's rest after it. Where that rest is only blanks
    // and line breaks (the new content a line break or a few blanks
    // shorter), the file holds the new content as a JSON text reads it.
    newThenRest_ = size_ > header_.newSize && size_ <= header_.oldSize;
}

// The copy's old content read (and summed, whole) through `end`, in pieces
// of whole pages, so that each page lies in one.
bool KeptFileJudge::OldThrough(qint64 end)
{
    const qint64 piece = page_ * std::max<qint64>(1, (qint64(1) << 20) / page_);
    while (!failed_ && oldRead_ < std::min(end, header_.oldSize)) {
        const qint64 n = std::min(piece, header_.oldSize - oldRead_);
        if (!ReadBytes(copy_, kKeptCopyHeaderBytes + oldRead_, n, old_, copyRead_)) {
            failed_ = true;
            judged_.copyFailed = true;
            judged_.error = errno;
            return false;
        }
        oldSum_.Add(old_.constData(), size_t(old_.size()));
        oldAt_ = oldRead_;
        oldRead_ += n;
    }
    return !failed_;
}

// The file's page at judgedTo_, `length` bytes (a whole page but at its
// end): the old content's, the new content's, or neither.
bool KeptFileJudge::Page(const char* f, qint64 length)
{
    const qint64 o = judgedTo_;
    judgedTo_ += length;
    const qint64 oldLength = std::clamp<qint64>(header_.oldSize - o, 0, page_);
    if (oldLength > 0 && !OldThrough(o + oldLength))
        return false;
    const char* d = oldLength > 0 ? old_.constData() + (o - oldAt_) : nullptr;
    const bool isOld = length == oldLength && std::memcmp(f, d, size_t(length)) == 0;
    // The new content's page, and where it is its shorter last page, the
    // rest of the old page after it.
    const qint64 newLength = std::clamp<qint64>(header_.newSize - o, 0, page_);
    bool isNew = false;
    if (newLength > 0 && length >= newLength && (!isOld || (allNew_ && size_ == header_.newSize) || newThenRest_) &&
        tableWhole_) {
        const qint64 index = o / page_;
        isNew = PageSum(f, newLength) ==
                    QByteArrayView(table_.constData() + index * kKeptPageHashBytes, kKeptPageHashBytes) &&
                (length == newLength ||
                 (length <= oldLength && std::memcmp(f + newLength, d + newLength, size_t(length - newLength)) == 0));
    }
    if (newThenRest_) {
        newThenRest_ = newLength > 0 ? isNew : isOld;
        for (qint64 b = newLength; b < length && restBlank_; ++b)
            restBlank_ = IsJsonBlank(f[b]);
    }
    allOld_ = allOld_ && isOld;
    allNew_ = allNew_ && isNew && length == newLength;
    eachPage_ = eachPage_ && (isOld || isNew);
    if (isNew && !isOld)
        judged_.newBytes += newLength;
    return true;
}

bool KeptFileJudge::Add(const char* data, qint64 size)
{
    if (failed_)
        return false;
    size = std::min(size, size_ - added_);
    added_ += size;
    // A page begun in an earlier piece is made whole first; then the
    // piece's own whole pages; what is left waits for the next.
    if (!carried_.isEmpty()) {
        const qint64 take = std::min(size, page_ - qint64(carried_.size()));
        carried_.append(data, qsizetype(take));
        data += take;
        size -= take;
        if (carried_.size() < page_)
            return true;
        if (!Page(carried_.constData(), page_))
            return false;
        carried_.clear();
    }
    for (; size >= page_; data += page_, size -= page_) {
        if (!Page(data, page_))
            return false;
    }
    carried_.append(data, qsizetype(size));
    return true;
}

bool KeptFileJudge::Finish(int target, KeptFileContent& judged)
{
    if (!failed_ && !carried_.isEmpty())
        Page(carried_.constData(), carried_.size());
    carried_.clear();
    // The rest of the old content, past the file's end, for its checksum.
    OldThrough(header_.oldSize);
    judged = judged_;
    if (failed_)
        return false;
    const KeptCopyHeader& h = header_;
    const qint64 size = size_;
    judged.copyWhole = tableWhole_ && QByteArray::fromStdString(oldSum_.FinishHex()) == h.oldHash;
    if (!judged.copyWhole)
        return JudgeByChecksum(target, size, h, judged);
    const bool between = size >= std::min(h.oldSize, h.newSize) && size <= std::max(h.oldSize, h.newSize);
    // Whole pages of the old content and nothing after them: what putting
    // the old content back over a longer file leaves where it is stopped
    // once it cut the file to them (KeptCopy.cpp); putting it back writes
    // over none of the file's bytes.
    const bool oldBeginning = allOld_ && size > 0 && size < h.oldSize && size % page_ == 0;
    const bool newWhole = (allNew_ && size == h.newSize) || (newThenRest_ && restBlank_);
    judged.holds = allOld_ && size == h.oldSize             ? KeptFileContent::Old
                 : newWhole                                ? KeptFileContent::New
                 : (eachPage_ && between) || oldBeginning ? KeptFileContent::Torn
                                                          : KeptFileContent::Other;
    return true;
}

} // namespace vq
