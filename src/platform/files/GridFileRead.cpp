// Reading the grid's own file. The JSON text is read in blocks: the cells of
// its "cells" list go to simdjson in batches as they arrive, and everything
// else (a few settings) is parsed whole at the end, with that list left
// empty. The reader builds the cells straight into the store, checking every
// value on the way; a file of millions of cells never lies in memory whole,
// nor does a document tree of it.
#include "platform/files/GridFile.h"

#include "platform/files/ContentDigest.h"
#include "platform/files/GridFileMarks.h"
#include "platform/files/KeptCopy.h"
#include "platform/files/LockedRead.h"
#include "platform/grid/GridStore.h"
#include "platform/runtime/Progress.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringDecoder>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace vq {

namespace {

namespace dom = simdjson::dom;

// A number written as its shortest exact text; finite only.
template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    const char* b = text.data();
    const char* e = b + text.size();
    const auto r = std::from_chars(b, e, out);
    return b != e && r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

bool ParseColor(std::string_view text, QRgb& out)
{
    if (text.empty()) {
        out = kGridNoColor;
        return true;
    }
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return false;
    unsigned v = 0;
    const auto r = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    out = text.size() == 7 ? (0xFF000000u | v) : v;
    return true;
}

// A whole number (no fraction, no exponent) within lo..hi.
bool Integer(dom::element e, long long lo, long long hi, long long& out)
{
    int64_t v = 0;
    if (!e.is_int64() || e.get_int64().get(v) != simdjson::SUCCESS || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// A text as the file holds it: a byte order mark at its start is one of
// its characters (the plain UTF-8 decoding would drop it).
QString Text(std::string_view s)
{
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        return utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    }
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The first reason a part of the file is refused ("bad colour"); the reader
// wraps it as "The file is damaged: ...".
class Refusal {
public:
    // A damage, said after "The file is damaged: ".
    bool Fail(const QString& why)
    {
        if (why_.isEmpty())
            why_ = why;
        return false;
    }
    // A reason of another kind, said whole.
    bool FailWhole(const QString& message)
    {
        if (why_.isEmpty()) {
            why_ = message;
            whole_ = true;
        }
        return false;
    }
    const QString& Why() const { return why_; }
    bool Whole() const { return whole_; }

private:
    QString why_;
    bool whole_ = false;
};

// A picture of a cell from its PNG bytes; false with the refusal. A valid
// picture whose pixels take more memory than a picture may is refused as too
// large, not as damaged.
bool ReadPicture(const QByteArray& png, QImage& picture, Refusal& refusal, const QString& where)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "PNG");
    const QSize size = reader.size();
    if (reader.read(&picture) && !picture.isNull())
        return true;
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
        return refusal.FailWhole(QStringLiteral("The picture in %1 is too large (%2 x %3 pixels).")
                                     .arg(where)
                                     .arg(size.width())
                                     .arg(size.height()));
    return refusal.Fail(QStringLiteral("%1: the picture is damaged").arg(where));
}

class GridReader {
public:
    // `batchBytes`: about how many bytes of cells are read at a time.
    GridReader(GridStore& out, WorkProgress& progress, size_t batchBytes = size_t(1) << 20)
        : out_(out), progress_(progress), batchBytes_(std::max<size_t>(batchBytes, 1))
    {
    }

    // The next bytes of the file; false when reading may stop (a damaged
    // batch of cells).
    bool Feed(const char* data, size_t size);
    // After the last bytes: the settings, the checks in their order, and the
    // result. False with the reason in `error`.
    bool Finish(QVariantMap* extra, QString* error);

private:
    // One attribute key of a style object; `handled` false when the key is
    // not one.
    bool StyleKey(std::string_view key, dom::element value, GridStyle& s, bool& handled, Refusal& refusal);
    bool Sheet(dom::element part);
    bool Lines(dom::element part, bool columns);
    bool Sizes(dom::element part, bool widths);
    bool Cell(dom::element value, Refusal& refusal);
    bool StoreCells();
    // Parses and reads the cells of pending_[from, to) (elements of the
    // list, separated by commas).
    void Batch(size_t from, size_t to);
    // Where in the cells of pending_ the next batch may end.
    void ScanCells();
    // Scans the next bytes: kept as the rest, or pending as cells.
    void Scan(const char* data, size_t size);

    struct PendingPicture {
        int col, row;
        QImage picture;
    };
    std::vector<PendingPicture> pictures_;
    GridStore& out_;
    WorkProgress& progress_;
    size_t batchBytes_;
    Refusal refusal_;     // of the settings, and of cells read with them
    Refusal cellRefusal_; // of the cells read in batches

    // The text outside the list of cells, and its first bytes (which tell
    // a damaged grid file from a foreign one).
    std::string rest_;
    QByteArray head_;
    bool begun_ = false;
    // The scan outside strings and lists: the depth of objects and lists,
    // and whether the last text at the top level was the key "cells"
    // followed by its colon.
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
    int keyLength_ = 0;
    bool keyMatches_ = false;
    bool afterKey_ = false;
    bool cellsKey_ = false;
    bool cellsValue_ = false;
    // Inside the list of cells: its bytes not yet read, where the next
    // batch begins, how far they are scanned, and the depth there.
    bool inCells_ = false;
    bool cellsDone_ = false;
    std::string pending_;
    size_t batchStart_ = 0;
    size_t scanned_ = 0;
    int cellDepth_ = 0;
    // The first damage of the file's text, in a batch of cells.
    simdjson::error_code damage_ = simdjson::SUCCESS;
    // The text outside the cells has passed kGridFileMaxSettingsBytes.
    bool settingsTooLarge_ = false;
    // The batch parser (one per thread, kept between loads: its buffers are
    // made once) and its padded input.
    std::string batchText_;
};

bool GridReader::StyleKey(std::string_view key, dom::element value, GridStyle& s, bool& handled, Refusal& refusal)
{
    handled = true;
    long long n = 0;
    if (key == "type") {
        if (!Integer(value, -32768, 32767, n))
            return refusal.Fail(QStringLiteral("bad cell type"));
        s.type = static_cast<int16_t>(n);
        s.set |= GridStyle::kType;
    } else if (key == "decimals") {
        if (!Integer(value, 0, kGridMaxDecimals, n))
            return refusal.Fail(QStringLiteral("bad number of decimals"));
        s.decimals = static_cast<int8_t>(n);
        s.set |= GridStyle::kDecimals;
    } else if (key == "bold" || key == "italic" || key == "scientific") {
        bool flag = false;
        if (value.get_bool().get(flag) != simdjson::SUCCESS)
            return refusal.Fail(QStringLiteral("bad %1 setting").arg(Text(key)));
        if (key == "bold") {
            s.bold = flag;
            s.set |= GridStyle::kBold;
        } else if (key == "scientific") {
            // Written only as true (version 2 on); false is no setting.
            s.scientific = flag;
            if (flag)
                s.set |= GridStyle::kScientific;
        } else {
            s.italic = flag;
            s.set |= GridStyle::kItalic;
        }
    } else if (key == "back") {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS || !ParseColor(text, s.back))
            return refusal.Fail(QStringLiteral("bad colour"));
        s.set |= GridStyle::kBack;
    } else {
        handled = false;
    }
    return true;
}

bool GridReader::Sheet(dom::element part)
{
    dom::object object;
    if (part.get_object().get(object) != simdjson::SUCCESS)
        return refusal_.Fail(QStringLiteral("the sheet's settings are no object"));
    GridStyle style;
    for (const dom::key_value_pair field : object) {
        bool handled = false;
        if (!StyleKey(field.key, field.value, style, handled, refusal_))
            return false;
        if (!handled)
            return refusal_.Fail(QStringLiteral("unknown setting \"%1\"").arg(Text(field.key)));
    }
    if (style.set)
        out_.AddSheetStyle(style);
    return true;
}

bool GridReader::Lines(dom::element part, bool columns)
{
    const int max = columns ? out_.MaxCols() : out_.MaxRows();
    const QString indexKey = columns ? QStringLiteral("col") : QStringLiteral("row");
    dom::array lines;
    if (part.get_array().get(lines) != simdjson::SUCCESS)
        return refusal_.Fail(QStringLiteral("the %1 settings are no list").arg(indexKey));
    for (const dom::element line : lines) {
        dom::object object;
        if (line.get_object().get(object) != simdjson::SUCCESS)
            return refusal_.Fail(QStringLiteral("a %1 setting is no object").arg(indexKey));
        GridStyle s;
        long long index = 0;
        for (const dom::key_value_pair field : object) {
            bool handled = false;
            if (!StyleKey(field.key, field.value, s, handled, refusal_))
                return false;
            if (handled)
                continue;
            if (Text(field.key) != indexKey)
                return refusal_.Fail(QStringLiteral("unknown setting \"%1\"").arg(Text(field.key)));
            if (!Integer(field.value, 1, 1LL << 30, index))
                return refusal_.Fail(QStringLiteral("bad %1").arg(indexKey));
        }
        if (index < 1)
            return refusal_.Fail(QStringLiteral("a %1 without its number").arg(indexKey));
        if (index > max)
            return refusal_.Fail(QStringLiteral("%1 %2 lies beyond the grid's capacity").arg(indexKey).arg(index));
        const int i = static_cast<int>(index);
        if (columns)
            out_.AddColumnStyle(i, s);
        else
            out_.AddRowStyle(i, s);
    }
    return true;
}

bool GridReader::Sizes(dom::element part, bool widths)
{
    const int max = widths ? out_.MaxCols() : out_.MaxRows();
    dom::array sizes;
    if (part.get_array().get(sizes) != simdjson::SUCCESS)
        return refusal_.Fail(QStringLiteral("the sizes are no list"));
    for (const dom::element entry : sizes) {
        dom::array pair;
        if (entry.get_array().get(pair) != simdjson::SUCCESS || pair.size() != 2)
            return refusal_.Fail(QStringLiteral("a size is no [number, \"size\"]"));
        long long index = 0;
        std::string_view text;
        double size = 0;
        if (!Integer(pair.at(0).value_unsafe(), 1, max, index))
            return refusal_.Fail(QStringLiteral("bad column or row number"));
        if (pair.at(1).get_string().get(text) != simdjson::SUCCESS || !ParseNumber(text, size) || size < 0)
            return refusal_.Fail(QStringLiteral("bad size"));
        if (widths)
            out_.SetColWidth(static_cast<int>(index), size);
        else
            out_.SetRowHeight(static_cast<int>(index), size);
    }
    return true;
}

bool GridReader::Cell(dom::element value, Refusal& refusal)
{
    dom::array parts;
    if (value.get_array().get(parts) != simdjson::SUCCESS)
        return refusal.Fail(QStringLiteral("a cell is no [column, row, kind, value]"));
    dom::element item[5];
    size_t count = 0;
    for (const dom::element e : parts) {
        if (count == 5)
            return refusal.Fail(QStringLiteral("a cell has more than five parts"));
        item[count++] = e;
    }
    long long col = 0, row = 0;
    std::string_view kind, text;
    if (count < 4 || !Integer(item[0], 1, 1LL << 30, col))
        return refusal.Fail(QStringLiteral("a cell is no [column, row, kind, value]"));
    if (!Integer(item[1], 1, 1LL << 30, row))
        return refusal.Fail(QStringLiteral("bad row"));
    if (item[2].get_string().get(kind) != simdjson::SUCCESS || item[3].get_string().get(text) != simdjson::SUCCESS)
        return refusal.Fail(QStringLiteral("a cell's kind and value are no texts"));
    // Named in messages only: building the text for every cell costs.
    const auto where = [&] { return QStringLiteral("cell (%1, %2)").arg(col).arg(row); };
    // Only a results file of an earlier version, whose listing went on down
    // past the grid's last row, holds rows beyond them within its columns.
    if (col <= out_.MaxCols() && row > out_.MaxRows())
        return refusal.FailWhole(QStringLiteral("The file holds rows beyond the grid's %1 rows (%2): an earlier "
                                                "version of the program wrote its results listings that long, and "
                                                "this version places no cell below row %1.")
                                     .arg(out_.MaxRows())
                                     .arg(where()));
    if (col > out_.MaxCols() || row > out_.MaxRows())
        return refusal.Fail(QStringLiteral("%1 lies beyond the grid's %2 columns and %3 rows")
                                 .arg(where())
                                 .arg(out_.MaxCols())
                                 .arg(out_.MaxRows()));
    GridCell cell;
    const char kindChar = kind.size() == 1 ? kind[0] : (kind.empty() ? '\0' : '?');
    if (kindChar == 's') {
        if (text.empty())
            return refusal.Fail(QStringLiteral("%1: empty text").arg(where()));
        cell.kind = GridValueKind::String;
        cell.text = Text(text);
        if (cell.text.size() > kGridMaxTextLength)
            return refusal.Fail(QStringLiteral("%1 holds a text longer than the %2 characters a cell can hold")
                                     .arg(where())
                                     .arg(kGridMaxTextLength));
    } else if (kindChar == 'd') {
        if (!ParseNumber(text, cell.number))
            return refusal.Fail(QStringLiteral("%1: bad number").arg(where()));
        cell.kind = GridValueKind::Double;
    } else if (kindChar == 'f') {
        float f = 0;
        if (!ParseNumber(text, f))
            return refusal.Fail(QStringLiteral("%1: bad number").arg(where()));
        cell.kind = GridValueKind::Float;
        cell.number = static_cast<double>(f);
    } else if (kind.empty()) {
        if (!text.empty())
            return refusal.Fail(QStringLiteral("%1: bad value").arg(where()));
    } else {
        return refusal.Fail(QStringLiteral("%1: unknown value kind \"%2\"").arg(where(), Text(kind)));
    }

    QImage picture;
    if (count == 5) {
        dom::object settings;
        if (item[4].get_object().get(settings) != simdjson::SUCCESS)
            return refusal.Fail(QStringLiteral("%1: its settings are no object").arg(where()));
        for (const dom::key_value_pair field : settings) {
            bool handled = false;
            if (!StyleKey(field.key, field.value, cell.style, handled, refusal))
                return false;
            if (handled)
                continue;
            if (field.key != "picture")
                return refusal.Fail(QStringLiteral("%1: unknown setting \"%2\"").arg(where(), Text(field.key)));
            std::string_view base64;
            if (field.value.get_string().get(base64) != simdjson::SUCCESS)
                return refusal.Fail(QStringLiteral("%1: the picture is damaged").arg(where()));
            const auto decoded =
                QByteArray::fromBase64Encoding(QByteArray(base64.data(), static_cast<qsizetype>(base64.size())),
                                               QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return refusal.Fail(QStringLiteral("%1: the picture is damaged").arg(where()));
            if (!ReadPicture(*decoded, picture, refusal, where()))
                return false;
        }
    }
    if (cell.Blank() && picture.isNull())
        return refusal.Fail(QStringLiteral("%1 holds nothing").arg(where()));
    if (!picture.isNull())
        pictures_.push_back({static_cast<int>(col), static_cast<int>(row), picture});
    // Straight into the new store: the grid takes it over only when the
    // whole file was read.
    if (out_.Has(static_cast<int>(col), static_cast<int>(row)))
        return refusal.Fail(QStringLiteral("cell (%1, %2) is listed twice").arg(col).arg(row));
    out_.Put(static_cast<int>(col), static_cast<int>(row), std::move(cell));
    return true;
}

bool GridReader::StoreCells()
{
    for (const PendingPicture& p : pictures_)
        out_.SetPicture(p.col, p.row, p.picture);
    return true;
}

// Whether text that does not parse still names itself a grid file: it is
// then a damaged or truncated one, not a foreign one.
bool SaysItIsAGridFile(const QByteArray& bytes)
{
    static const QRegularExpression format(QStringLiteral("^\\s*\\{[^\\[]*?\"format\"\\s*:\\s*\"") +
                                           QRegularExpression::escape(QString::fromLatin1(kGridFileFormat)) +
                                           QStringLiteral("\""));
    return format.match(QString::fromUtf8(bytes.left(4096))).hasMatch();
}

bool GridReader::Feed(const char* data, size_t size)
{
    // A byte-order mark an editor put before the text is passed over.
    if (!begun_) {
        begun_ = true;
        const qint64 mark = ByteOrderMarkBytes(data, qint64(size));
        data += mark;
        size -= size_t(mark);
    }
    if (head_.size() < 4096)
        head_.append(data, qsizetype(std::min<size_t>(size, size_t(4096 - head_.size()))));
    Scan(data, size);
    // Read no further than the bound: the note of a crafted file could
    // otherwise take all memory before the parser refuses it.
    if (rest_.size() > size_t(kGridFileMaxSettingsBytes))
        settingsTooLarge_ = true;
    return damage_ == simdjson::SUCCESS && !settingsTooLarge_;
}

void GridReader::Scan(const char* data, size_t size)
{
    size_t i = 0;
    while (i < size && damage_ == simdjson::SUCCESS) {
        if (inCells_) {
            // Into the pending bytes of the list, up to its end if it ends
            // in these bytes: scanned there.
            pending_.append(data + i, size - i);
            i = size;
            ScanCells();
            if (!inCells_) {
                // The list has ended: what follows its closing bracket is
                // the text outside again.
                const size_t after = scanned_ + 1;
                rest_.push_back(pending_[scanned_]);
                const std::string tail = pending_.substr(after);
                pending_.clear();
                pending_.shrink_to_fit();
                --depth_;
                cellsDone_ = true;
                if (!tail.empty())
                    Scan(tail.data(), tail.size());
                return;
            }
            // Only the batch not yet read is kept.
            pending_.erase(0, batchStart_);
            scanned_ -= batchStart_;
            batchStart_ = 0;
            continue;
        }
        // Outside the list of cells: kept whole, and scanned for the key
        // "cells" of the top object.
        const size_t from = i;
        for (; i < size; ++i) {
            const char c = data[i];
            if (inString_) {
                if (escaped_) {
                    escaped_ = false;
                } else if (c == '\\') {
                    escaped_ = true;
                } else if (c == '"') {
                    inString_ = false;
                    afterKey_ = depth_ == 1;
                    cellsKey_ = afterKey_ && keyMatches_ && keyLength_ == 5;
                    continue;
                }
                if (keyLength_ < 5)
                    keyMatches_ = keyMatches_ && c == "cells"[keyLength_];
                else
                    keyMatches_ = false;
                ++keyLength_;
                continue;
            }
            switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
                continue;
            case '"':
                inString_ = true;
                keyLength_ = 0;
                keyMatches_ = true;
                break;
            case ':':
                if (afterKey_ && cellsKey_ && depth_ == 1 && !cellsDone_) {
                    afterKey_ = false;
                    cellsValue_ = true;
                    continue;
                }
                break;
            case '[':
                if (cellsValue_ && depth_ == 1) {
                    // The list of cells begins: its elements go to the
                    // batches, its brackets stay with the rest.
                    ++depth_;
                    rest_.append(data + from, i + 1 - from);
                    inCells_ = true;
                    cellsValue_ = afterKey_ = cellsKey_ = false;
                    cellDepth_ = 0;
                    batchStart_ = scanned_ = 0;
                    ++i;
                    goto next;
                }
                ++depth_;
                break;
            case '{':
                ++depth_;
                break;
            case ']':
            case '}':
                --depth_;
                break;
            default:
                break;
            }
            afterKey_ = cellsKey_ = cellsValue_ = false;
        }
        rest_.append(data + from, i - from);
    next:;
    }
}

void GridReader::ScanCells()
{
    // Batches of about a megabyte: small enough for the parser's buffers,
    // large enough that a batch costs nothing of its own.
    const size_t kBatchBytes = batchBytes_;
    const char* const text = pending_.data();
    const size_t n = pending_.size();
    size_t i = scanned_;
    bool inString = inString_;
    bool escaped = escaped_;
    int depth = cellDepth_;
    // The bytes that end a run: in a string a quote or a backslash, outside
    // one what opens or closes a string, list or object, or a comma. Runs
    // between them are stepped over by a table.
    static const auto table = [] {
        std::array<uint8_t, 256> t{};
        for (const unsigned char c : {'"', '\\'})
            t[c] |= 1;
        for (const unsigned char c : {'"', '[', ']', '{', '}', ','})
            t[c] |= 2;
        return t;
    }();
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text);
    while (i < n) {
        if (escaped) {
            escaped = false;
            ++i;
            continue;
        }
        if (inString) {
            while (i < n && !(table[bytes[i]] & 1))
                ++i;
            if (i == n)
                break;
            if (text[i] == '\\')
                escaped = true;
            else
                inString = false;
            ++i;
            continue;
        }
        while (i < n && !(table[bytes[i]] & 2))
            ++i;
        if (i == n)
            break;
        switch (text[i]) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            ++depth;
            break;
        case ']':
        case '}':
            if (depth == 0) {
                // The end of the list.
                Batch(batchStart_, i);
                inString_ = inString;
                escaped_ = escaped;
                scanned_ = i;
                inCells_ = false;
                return;
            }
            --depth;
            break;
        default: // ','
            if (depth == 0 && i - batchStart_ >= kBatchBytes) {
                Batch(batchStart_, i);
                batchStart_ = i + 1;
                if (damage_ != simdjson::SUCCESS) {
                    scanned_ = i;
                    return;
                }
            }
            break;
        }
        ++i;
    }
    inString_ = inString;
    escaped_ = escaped;
    cellDepth_ = depth;
    scanned_ = i;
}

void GridReader::Batch(size_t from, size_t to)
{
    if (damage_ != simdjson::SUCCESS)
        return;
    // A batch of elements [a, b, ...] sits one level higher than in the
    // file: the parser allows one level less.
    thread_local dom::parser parser(simdjson::SIMDJSON_MAXSIZE_BYTES);
    thread_local bool allocated = false;
    const size_t length = to - from + 2;
    if (!allocated || parser.capacity() < length) {
        if (parser.allocate(std::max<size_t>(length, size_t(1) << 21), simdjson::DEFAULT_MAX_DEPTH - 1)
            != simdjson::SUCCESS) {
            damage_ = simdjson::MEMALLOC;
            return;
        }
        allocated = true;
    }
    batchText_.reserve(length + simdjson::SIMDJSON_PADDING);
    batchText_.assign(1, '[');
    batchText_.append(pending_, from, to - from);
    batchText_.push_back(']');
    dom::element root;
    if (const auto parsed = parser.parse(batchText_.data(), batchText_.size(), false).get(root);
        parsed != simdjson::SUCCESS) {
        damage_ = parsed;
        return;
    }
    // Cells after the first refused one are not read (the file is refused),
    // but their text is still checked: a damaged file says so first.
    if (!cellRefusal_.Why().isEmpty())
        return;
    for (const dom::element cell : dom::array(root)) {
        if (!Cell(cell, cellRefusal_))
            return;
    }
}

bool GridReader::Finish(QVariantMap* extra, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString foreign = QStringLiteral("The file is not a Vorqel grid file.");
    const auto damaged = [&](const Refusal& refusal) {
        if (refusal.Whole())
            return fail(refusal.Why());
        return fail(QStringLiteral("The file is damaged: %1.").arg(refusal.Why()));
    };
    const auto unreadable = [&](simdjson::error_code code) {
        if (!SaysItIsAGridFile(head_))
            return fail(foreign);
        // A file too large for the memory there is, not a damaged one.
        if (code == simdjson::MEMALLOC)
            return fail(QStringLiteral("The file is too large to be read: there is not enough memory for it."));
        return fail(QStringLiteral("The file is damaged or incomplete (%1).")
                        .arg(QString::fromLatin1(simdjson::error_message(code))));
    };
    if (damage_ != simdjson::SUCCESS)
        return unreadable(damage_);
    if (settingsTooLarge_) {
        if (!SaysItIsAGridFile(head_))
            return fail(foreign);
        return fail(QStringLiteral("The file is too large to be read: its note and settings (all but its cells) "
                                   "take more than the %1 bytes (%2 MiB) a file can give them.")
                        .arg(kGridFileMaxSettingsBytes)
                        .arg(kGridFileMaxSettingsBytes >> 20));
    }

    // One parser for the thread, kept between loads: its buffers are made
    // once, not again for every file. A file that ends inside its list of
    // cells leaves the rest without the list's end: damaged.
    thread_local dom::parser parser;
    dom::element root;
    rest_.reserve(rest_.size() + simdjson::SIMDJSON_PADDING);
    if (const auto parsed = parser.parse(rest_.data(), rest_.size(), false).get(root); parsed != simdjson::SUCCESS)
        return unreadable(parsed);
    dom::object top;
    if (root.get_object().get(top) != simdjson::SUCCESS)
        return fail(foreign);

    // The parts, each given once.
    std::set<std::string_view> seen;
    bool isGridFile = false;
    QString twice;
    dom::element version, fields, sheet, columns, rows, colWidths, rowHeights, cells;
    bool has[8] = {};
    for (const dom::key_value_pair field : top) {
        if (!seen.insert(field.key).second && twice.isEmpty())
            twice = Text(field.key);
        const std::string_view key = field.key;
        if (key == "format") {
            std::string_view format;
            isGridFile = field.value.get_string().get(format) == simdjson::SUCCESS && format == kGridFileFormat;
        }
        const std::pair<const char*, dom::element*> known[] = {
            {"version", &version}, {"extra", &fields}, {"sheet", &sheet}, {"columns", &columns},
            {"rows", &rows}, {"colWidths", &colWidths}, {"rowHeights", &rowHeights}, {"cells", &cells}};
        for (size_t k = 0; k < std::size(known); ++k) {
            if (key == known[k].first) {
                *known[k].second = field.value;
                has[k] = true;
            }
        }
    }
    if (!isGridFile)
        return fail(foreign);
    if (!twice.isEmpty())
        return fail(QStringLiteral("The file is damaged or incomplete (\"%1\" is given twice).").arg(twice));
    long long versionNumber = 0;
    if (!has[0] || !Integer(version, 1, 1 << 30, versionNumber))
        return fail(QStringLiteral("The file's version is missing or damaged."));
    if (versionNumber > kGridFileVersion)
        return fail(QStringLiteral("The file was written by a newer version of the program (file version %1).")
                        .arg(versionNumber));

    // Then the parts, in the order their checks take: the sheet's, the
    // columns' and rows' attributes before the cells' own. The attributes
    // of whole rows and columns leave the cells' own as they are, so that
    // cells read before them keep theirs.
    QVariantMap named;
    if (has[1]) {
        QJsonParseError pe;
        const std::string json = simdjson::minify(fields);
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isObject())
            return fail(QStringLiteral("The file is damaged: bad extra fields."));
        named = doc.object().toVariantMap();
    }
    if ((has[2] && !Sheet(sheet)) || (has[3] && !Lines(columns, true)) || (has[4] && !Lines(rows, false)) ||
        (has[5] && !Sizes(colWidths, true)) || (has[6] && !Sizes(rowHeights, false)))
        return damaged(refusal_);
    dom::array list;
    if (!has[7] || cells.get_array().get(list) != simdjson::SUCCESS)
        return fail(QStringLiteral("The file is damaged: the cells are missing."));
    if (!cellRefusal_.Why().isEmpty())
        return damaged(cellRefusal_);
    // Cells the list of the rest holds (read in batches, it is empty).
    for (const dom::element cell : list) {
        if (!Cell(cell, refusal_))
            return damaged(refusal_);
    }
    if (!StoreCells())
        return damaged(refusal_);
    if (extra)
        *extra = named;
    return true;
}

} // namespace

// Whether a project is whole by its own checksum: the one at both ends is
// the content's (GridFileMarks.h, an editor's line breaks after the end
// allowed).
GridFileSeal GridFileSealOf(int fd, qint64 offset, qint64 size, ReadCall read)
{
    // Past a byte-order mark an editor put before it.
    QByteArray first;
    if (!ReadBytes(fd, offset, std::min<qint64>(size, 3), first, read))
        return GridFileSeal::Unread;
    const qint64 mark = ByteOrderMarkBytes(first.constData(), first.size());
    offset += mark;
    size -= mark;
    ContentDigest content;
    QByteArray start;
    if (!ReadRange(
            fd, offset, size,
            [&](const char* data, qint64 n, qint64) {
                content.Add(data, n);
                if (start.size() < kContentMarkAt + kContentMarkBytes)
                    start.append(data, int(std::min<qint64>(n, kContentMarkAt + kContentMarkBytes - start.size())));
                return true;
            },
            read))
        return GridFileSeal::Unread;
    content.Result();
    switch (JudgeGridFileMarks(fd, offset, size, start, content, read)) {
    case GridFileMarks::Unread:
        return GridFileSeal::Unread;
    case GridFileMarks::None:
        return GridFileSeal::None;
    case GridFileMarks::Whole:
        return GridFileSeal::Matches;
    case GridFileMarks::TwoSaves:
    case GridFileMarks::ContentDiffers:
        break;
    }
    return GridFileSeal::Differs;
}

bool GridParseBytes(const QByteArray& bytes, GridStore& out, QVariantMap* extra, QString* error, size_t batchBytes)
{
    NoProgress none;
    GridReader reader(out, none, batchBytes > 0 ? batchBytes : size_t(1) << 20);
    reader.Feed(bytes.constData(), size_t(bytes.size()));
    return reader.Finish(extra, error);
}

bool GridReadFile(const QString& path, GridStore& out, QVariantMap* extra, QString* error, WorkProgress* progress,
                  ReadCheck* check)
{
    const QFileInfo info(path);
    // Only a file is read: a folder, a device (/dev/zero) or a pipe would
    // fail, be read forever or block. A path that leads to nothing (a
    // missing file, a dangling link, a loop of links) is tried, for the
    // system's reason.
    const bool other = info.exists() && !info.isFile();
    LockedRead file;
    if (other || !file.Open(path, progress)) {
        if (error)
            *error = file.Cancelled() ? QString()
                                      : QStringLiteral("The file %1 could not be opened: %2")
                                            .arg(path, info.isDir() ? QStringLiteral("it is a folder")
                                                       : other      ? QStringLiteral("it is no regular file")
                                                                    : file.Reason());
        return false;
    }
    // The checksum of the file as it is read; the copies beside it left to
    // be judged in the reading take its bytes as it does.
    PassingDigest content;
    KeptCopiesLater& later = file.Later();
    // What the user is to know of a copy of a stopped save beside the file
    // goes with any failure too (the copies left to be judged in the
    // reading then read the file themselves).
    const auto failed = [&](const QString& why) {
        content.Reset();
        file.SettleLater(-1, std::nullopt);
        const QString note = file.Note();
        if (check)
            check->note = note;
        if (error)
            *error = note.isEmpty() ? why : why + QLatin1Char('\n') + note;
        return false;
    };
    if (check)
        check->note = file.Note();
    // No worksheet needs a file this large.
    const auto tooLong = [&] {
        return failed(QStringLiteral("%1 was not loaded. The file is longer than the %2 bytes a grid file can be.")
                          .arg(path)
                          .arg(kGridFileMaxBytes));
    };
    NoProgress none;
    WorkProgress& report = progress ? *progress : none;
    // Not filled first: only what a read puts in it is looked at, so a
    // small file costs the pages it takes, not the whole block's.
    constexpr size_t kBlockBytes = size_t(8) << 20;
    const std::unique_ptr<char[]> block(new char[kBlockBytes]);
    // A file that another program (one that takes no lock) writes while it
    // is read is read again, a few times, before what was read is judged.
    constexpr int kReadings = 4;
    for (int reading = 1;; ++reading) {
        const FileStamp before = reading == 1 ? file.Stamp() : FileStamp::OfOpenFile(file.Fd());
        const qint64 size = file.FromCopy() ? file.Size() : before.size;
        if (size > kGridFileMaxBytes)
            return failed(QStringLiteral("%1 was not loaded. The file is %2 bytes long, more than the %3 a grid file "
                                         "can be.")
                              .arg(path)
                              .arg(size)
                              .arg(kGridFileMaxBytes));
        if (reading > 1)
            out = GridStore(out.MaxCols(), out.MaxRows());
        // In blocks, up to the bound: a file that grows while it is read is
        // read as it is.
        GridReader reader(out, report);
        content.Reset();
        const bool judging = !file.FromCopy() && !later.Empty();
        if (judging) {
            later.Begin();
            content.Also([&later](qint64, const char* data, qint64 n) { later.Add(data, n); });
        }
        QByteArray start;
        qint64 total = 0;
        // A byte-order mark before the text (an editor's) is no part of
        // what the checksums at the ends were made for: they are judged
        // on what follows it, taken apart from the file's own checksum.
        qint64 mark = 0;
        ContentDigest afterMark;
        while (true) {
            qint64 want = qint64(kBlockBytes);
            if (file.FromCopy())
                want = std::min(want, size - total);
            ssize_t n = want > 0 ? ::pread(file.Fd(), block.get(), size_t(want), off_t(file.Offset() + total)) : 0;
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return failed(QStringLiteral("The file %1 could not be read: %2").arg(path, qt_error_string(errno)));
            if (n == 0)
                break;
            const qint64 skip = total == 0 ? (mark = ByteOrderMarkBytes(block.get(), n)) : 0;
            total += n;
            if (total > kGridFileMaxBytes)
                return tooLong();
            content.Add(block.get(), n);
            if (mark > 0)
                afterMark.Add(block.get() + skip, n - skip);
            if (start.size() < kContentMarkAt + kContentMarkBytes)
                start.append(block.get() + skip,
                             int(std::min<qint64>(n - skip, kContentMarkAt + kContentMarkBytes - start.size())));
            if (!reader.Feed(block.get(), size_t(n)))
                break;
            if (!report.Report(total, std::max(size, total))) {
                if (error)
                    error->clear();
                return false;
            }
        }
        if (!file.FromCopy() && FileStamp::OfOpenFile(file.Fd()) != before) {
            if (reading < kReadings)
                continue;
            return failed(QStringLiteral("%1 was not loaded. Another program changed the file each time it was read "
                                         "(%2 times); open it again when that program has ended.")
                              .arg(path)
                              .arg(kReadings));
        }
        QString why;
        if (!reader.Finish(extra, &why))
            return failed(QStringLiteral("%1 was not loaded. %2").arg(path, why));
        const QByteArray digest = content.Result();
        // A file whose two ends two saves wrote, or whose content is not
        // the one its checksum was made for, where no copy beside it has
        // said so.
        GridFileMarks marks = GridFileMarks::None;
        std::optional<GridFileSeal> seal;
        if (check && !file.Torn()) {
            if (mark > 0)
                afterMark.Result();
            marks = JudgeGridFileMarks(file.Fd(), file.Offset() + mark, total - mark, start,
                                       mark > 0 ? afterMark : content.Taken());
            seal = marks == GridFileMarks::Whole  ? GridFileSeal::Matches
                 : marks == GridFileMarks::None   ? GridFileSeal::None
                 : marks == GridFileMarks::Unread ? GridFileSeal::Unread
                                                  : GridFileSeal::Differs;
        }
        file.SettleLater(judging && total == before.size ? total : -1, seal);
        if (file.Torn())
            marks = GridFileMarks::None;
        if (check) {
            check->note = file.Note();
            check->keptCopy = file.IsKeptCopy();
            if (file.IsKeptCopy())
                check->note += (check->note.isEmpty() ? QString() : QStringLiteral("\n")) +
                               QStringLiteral("%1 is the copy of a project's content from before a save that was "
                                              "stopped before it ended.\n")
                                   .arg(path) +
                               (file.KeptCopyUnchecked().isEmpty()
                                    ? QStringLiteral("What was opened is that content; Save As keeps it as a project.")
                                    : QStringLiteral("What was opened is that content, which no checksum vouches for "
                                                     "(%1): check it before Save As keeps it as a project.")
                                          .arg(file.KeptCopyUnchecked())) +
                               (file.KeptCopyDistrusted().isEmpty() ? QString()
                                                                     : QLatin1Char('\n') + file.KeptCopyDistrusted());
            check->read = before;
            // The content of the file itself (what came from a copy is not).
            if (!file.FromCopy() && total == before.size)
                check->read.content = digest;
            if (marks == GridFileMarks::TwoSaves || marks == GridFileMarks::ContentDiffers) {
                qint64 oldBytes = 0;
                const QString kept =
                    file.FromCopy() ? QString() : KeptCopyOfTornFile(file.Fd(), total, file.Path(), oldBytes);
                const QString what =
                    marks == GridFileMarks::TwoSaves
                        ? QStringLiteral("its beginning and its end were written by different saves")
                        : QStringLiteral("its content is not the one the checksum at its beginning and its end was "
                                         "made for");
                const QString cause =
                    file.FromCopy()
                        // The content a copy kept: the project held it so
                        // when the save copied it, or the copy was changed
                        // since; no other copy holds an earlier one.
                        ? QStringLiteral("The project was so already when the save that was stopped copied it (%1), "
                                         "or the copy was changed since it was made.")
                              .arg(marks == GridFileMarks::TwoSaves
                                       ? QStringLiteral("an earlier save stopped while it wrote into it, which "
                                                        "nothing put right, leaves it so")
                                       : QStringLiteral("an earlier save stopped while it wrote into it, a power cut "
                                                        "during one, or another program that changed it may leave "
                                                        "it so"))
                    : !kept.isEmpty()
                        ? QStringLiteral("A save that was stopped while it wrote into the file left it so; the "
                                         "content from before that save is in %1, the %2 bytes that follow its first "
                                         "%3.")
                              .arg(kept)
                              .arg(oldBytes)
                              .arg(kKeptCopyHeaderBytes)
                    : marks == GridFileMarks::TwoSaves
                        ? QStringLiteral("A save that was stopped while it wrote into the file leaves it so; the "
                                         "content from before that save may be in a hidden file ending in "
                                         ".vorqel-kept in the folder where the project was saved.")
                        : QStringLiteral("A save that was stopped while it wrote into the file, or a power cut "
                                         "during one, may leave it so, and so does another program that changed the "
                                         "file; the content from before such a save may be in a hidden file ending "
                                         "in .vorqel-kept in the folder where the project was saved.");
                check->note += (check->note.isEmpty() ? QString() : QStringLiteral("\n")) +
                               QStringLiteral("%1 may be incomplete: %2.\n%3 Check the project before you save it.")
                                   .arg(path, what, cause);
            }
        }
        return true;
    }
}

} // namespace vq
