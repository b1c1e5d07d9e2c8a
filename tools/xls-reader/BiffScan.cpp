#include "BiffScan.h"

#include "BiffText.h"

#include "platform/basic/NumberFormatDates.h"
#include "platform/files/ExcelXlsStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

namespace vq::xlsscan {

namespace {

// Record types (the same in BIFF5 and BIFF8 unless said).
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kSst = 0x00FC; // BIFF8
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kDimension = 0x0200;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kRk = 0x027E;
constexpr uint16_t kMulRk = 0x00BD;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kLabel = 0x0204;
constexpr uint16_t kLabelSst = 0x00FD; // BIFF8
constexpr uint16_t kRString = 0x00D6;
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kString = 0x0207; // a formula's text result
constexpr uint16_t kArray = 0x0221;
constexpr uint16_t kSharedFormula = 0x04BC;
constexpr uint16_t kTable = 0x0236;
// The workbook's number formats (FORMAT: an id and its code) and the cell
// formats that name them (XF), in the globals.
constexpr uint16_t kFormat = 0x041E;
constexpr uint16_t kXf = 0x00E0;
// The sheet was saved without being computed: its formulas' stored results
// are not theirs (it stands before the sheet's cells).
constexpr uint16_t kUncalced = 0x005E;

// The largest workbook data walked (freexl reads no more either).
constexpr uint64_t kMaxStreamBytes = uint64_t(1) << 30;
// The largest grid of places noted: the format's (rows and columns are
// 16-bit numbers).
constexpr unsigned long kFormatPlaces = 65536;

// The text of an error value by its code; nullptr for a code that is none.
const char* ErrorText(unsigned char code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    case 0x2B: return "#GETTING_DATA";
    default: return nullptr;
    }
}

// The shared texts as the scan keeps them: each one's length and whether
// freexl can read it; the whole text only of those that hold a NUL.
struct SharedTexts {
    std::vector<uint32_t> chars;  // per text
    std::vector<bool> unreadable; // per text: its characters run on through more than two records
    std::unordered_map<uint32_t, std::string> withNul;
    long firstUnreadable = -1;
};

// The shared texts (BIFF8's SST record and its continuations), as far as
// they can be read.
SharedTexts ReadSharedTexts(const std::vector<RecordSegment>& segments)
{
    SharedTexts texts;
    if (segments.empty() || segments[0].size < 8)
        return texts;
    const uint32_t unique = U32(segments[0].data + 4);
    SegmentReader in(segments, 8);
    std::vector<uint16_t> units;
    for (uint32_t i = 0; i < unique; ++i) {
        unsigned char head[3];
        if (!in.Bytes(3, head))
            break;
        const uint32_t count = U16(head);
        const bool rich = (head[2] & 0x08) != 0, ext = (head[2] & 0x04) != 0;
        unsigned char more[6] = {0, 0, 0, 0, 0, 0};
        if ((rich && !in.Bytes(2, more)) || (ext && !in.Bytes(4, more + 2)))
            break;
        int spanned = 0;
        if (!ReadCharacters(in, count, (head[2] & 0x01) != 0, units, spanned))
            break;
        const std::size_t tail = (rich ? std::size_t(U16(more)) * 4 : 0) + (ext ? U32(more + 2) : 0);
        texts.chars.push_back(count);
        texts.unreadable.push_back(spanned > 2);
        if (spanned > 2 && texts.firstUnreadable < 0)
            texts.firstUnreadable = long(i);
        std::string utf8;
        if (HasNul(units) && ToUtf8(units, utf8))
            texts.withNul.emplace(i, std::move(utf8));
        if (!in.Bytes(tail))
            break;
    }
    return texts;
}

// The number an RK value holds: a 30-bit integer or the upper 30 bits of a
// double, divided by 100 when its lowest bit says so.
double RkNumber(uint32_t rk)
{
    double number = 0;
    if (rk & 0x02) {
        number = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&number, &bits, sizeof number);
    }
    return (rk & 0x01) ? number / 100 : number;
}

// A formula's text result: the BIFF8 string of a STRING record and its
// CONTINUE records. The format starts each continuation with a byte that
// says how wide the characters after it are; gnumeric writes none and cuts
// the characters anywhere (a wide one between two records too), and reads
// its own so, the records' data as one. Whichever reading takes the records'
// data exactly is the writer's; failing both, the format's.
bool ReadFormulaText(const std::vector<RecordSegment>& segments, std::vector<uint16_t>& units)
{
    SegmentReader in(segments);
    const bool read = ReadUnicodeString(in, units);
    if ((read && !in.Bytes(1)) || segments.size() < 2)
        return read;
    std::vector<unsigned char> joined;
    for (const RecordSegment& segment : segments)
        joined.insert(joined.end(), segment.data, segment.data + segment.size);
    const std::vector<RecordSegment> whole{{joined.data(), joined.size()}};
    SegmentReader inWhole(whole);
    std::vector<uint16_t> wholeUnits;
    if (ReadUnicodeString(inWhole, wholeUnits) && !inWhole.Bytes(1)) {
        units = std::move(wholeUnits);
        return true;
    }
    return read;
}

// A sheet's substream as freexl meets it: the DIMENSION records that give
// its size (their data's places) and the extent of the cells freexl takes.
struct Substream {
    std::vector<std::pair<std::size_t, uint16_t>> dimensions; // (data position, length)
    long maxRow = -1, maxCol = -1;                            // 0-based
};

// The walk of the workbook data, record by record as freexl reads it.
class Walk {
public:
    Walk(const unsigned char* data, std::size_t size, unsigned long maxCols, unsigned long maxRows)
        : data_(data), size_(size), maxCols_(std::min(maxCols, kFormatPlaces)),
          maxRows_(std::min(maxRows, kFormatPlaces))
    {
    }

    BiffScan Run()
    {
        std::size_t pos = 0;
        bool broken = false; // a record runs past the end, or freexl's end mark
        std::size_t brokenAt = 0;
        // The record whose CONTINUE records are gathered (an SST or a
        // STRING), 0 for none.
        uint16_t gathering = 0;
        std::vector<RecordSegment> segments;
        while (pos < size_) {
            if (size_ - pos < 4) {
                broken = true;
                brokenAt = pos;
                break;
            }
            const uint16_t type = U16(data_ + pos), len = U16(data_ + pos + 2);
            if ((type == 0 && len == 0) || size_ - pos - 4 < len) {
                // freexl ends its reading at an empty record of type 0.
                broken = true;
                brokenAt = pos;
                break;
            }
            const unsigned char* d = data_ + pos + 4;
            const std::size_t at = pos;
            pos += 4 + std::size_t(len);
            if (type == kContinue) {
                if (gathering)
                    segments.push_back({d, len});
                continue;
            }
            if (gathering)
                Gathered(gathering, segments);
            gathering = 0;
            if (type == kSst && version_ == 8) {
                segments.assign(1, RecordSegment{d, len});
                gathering = type;
                continue;
            }
            if (!Record(type, d, len, at))
                return Finish();
            if (type == kString && inFirst_ && depth_ == firstDepth_ && awaiting_) {
                segments.assign(1, RecordSegment{d, len});
                gathering = type;
            }
        }
        if (gathering)
            Gathered(gathering, segments);
        if (depth_ > 0)
            EndSubstream();
        scan_.read = version_ != 0;
        scan_.truncated = firstSheet_ >= 0 && !firstDone_
                          && (inFirst_ || (broken && std::size_t(firstSheet_) >= brokenAt));
        if (shared_.firstUnreadable >= 0 && scan_.longText == 0)
            scan_.longText = shared_.chars[std::size_t(shared_.firstUnreadable)];
        return Finish();
    }

private:
    BiffScan Finish()
    {
        if (awaiting_)
            BadValue(awaitCol_, awaitRow_); // the data ends before the formula's text
        awaiting_ = false;
        std::stable_sort(scan_.own.begin(), scan_.own.end(), [](const OwnCell& a, const OwnCell& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        if (beyond_.col) {
            // Only the first cell beyond the limits is ever written.
            scan_.own.push_back(std::move(beyond_));
            std::inplace_merge(scan_.own.begin(), scan_.own.end() - 1, scan_.own.end(),
                               [](const OwnCell& a, const OwnCell& b) {
                                   return a.row != b.row ? a.row < b.row : a.col < b.col;
                               });
        }
        std::stable_sort(scan_.numbers.begin(), scan_.numbers.end(), [](const StoredNumber& a, const StoredNumber& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        scan_.places = std::move(taken_);
        scan_.placeCols = scan_.places.empty() ? 0 : maxCols_;
        scan_.placeRows = scan_.places.empty() ? 0 : maxRows_;
        return std::move(scan_);
    }

    // The record whose continuations are gathered, with them.
    void Gathered(uint16_t type, const std::vector<RecordSegment>& segments)
    {
        if (type == kSst) {
            shared_ = ReadSharedTexts(segments);
            return;
        }
        // The text a formula gave.
        awaiting_ = false;
        std::string text;
        SegmentReader in(segments);
        bool ok = false;
        if (version_ == 8) {
            std::vector<uint16_t> units;
            ok = ReadFormulaText(segments, units) && ToUtf8(units, text);
        } else {
            unsigned char head[2];
            if (in.Bytes(2, head)) {
                std::string bytes(U16(head), '\0');
                ok = in.Bytes(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data()))
                     && CodePageToUtf8(codePage_, bytes, text);
            }
        }
        if (!ok)
            return BadValue(awaitCol_, awaitRow_);
        OwnText(awaitCol_, awaitRow_, std::move(text));
    }

    // Takes one record; false when the walk ends here with what is known.
    bool Record(uint16_t type, const unsigned char* d, uint16_t len, std::size_t at)
    {
        if (awaiting_ && type != kString && type != kArray && type != kSharedFormula && type != kTable) {
            // A formula's text result comes in the STRING record after it.
            awaiting_ = false;
            BadValue(awaitCol_, awaitRow_);
        }
        if (type == kBof) {
            if (version_ == 0) {
                const uint16_t v = len >= 2 ? U16(d) : 0;
                version_ = v == 0x0600 ? 8 : v == 0x0500 ? 5 : -1;
                if (version_ < 0)
                    return false; // no workbook the scan knows
            }
            if (++depth_ == 1) {
                sub_ = Substream();
                ++substreams_;
            }
            if (firstSheet_ >= 0 && at == std::size_t(firstSheet_) && !inFirst_ && !firstDone_) {
                inFirst_ = true;
                firstDepth_ = depth_;
            }
            return true;
        }
        if (version_ <= 0)
            return false; // data before the first BOF: no workbook the scan knows
        if (type == kEof) {
            if (inFirst_ && depth_ == firstDepth_) {
                inFirst_ = false;
                firstDone_ = true;
            }
            if (depth_ == 1)
                EndSubstream();
            if (depth_ > 0)
                --depth_;
            return true;
        }
        if (type == kFilePass && !inFirst_) {
            scan_.password = true;
            scan_.read = true;
            return false; // what follows is encrypted
        }
        if (type == kCodePage && len >= 2) {
            codePage_ = U16(d);
            return true;
        }
        if (type == kBoundSheet && firstSheet_ < 0 && len >= 4) {
            firstSheet_ = long(U32(d));
            // Its state (visible, hidden, very hidden) and its kind (0 a
            // worksheet, 2 a chart).
            if (len >= 6) {
                scan_.firstHidden = (d[4] & 0x03) != 0;
                scan_.firstChart = d[5] == 0x02;
            }
            return true;
        }
        if (depth_ == 1 && substreams_ == 1) {
            if (type == kFormat)
                NumberFormat(d, len);
            else if (type == kXf && len >= 4)
                xfFormats_.push_back(U16(d + 2));
        }
        if (depth_ == 1) {
            if (type == kDimension)
                sub_.dimensions.emplace_back(at + 4, len);
            else
                Extent(type, d, len);
        }
        if (inFirst_ && depth_ == firstDepth_) {
            if (type == kUncalced)
                uncalced_ = true;
            Cell(type, d, len);
        }
        return true;
    }

    // The cells freexl takes into a sheet's table, which its DIMENSION
    // record must hold.
    void Extent(uint16_t type, const unsigned char* d, uint16_t len)
    {
        if (len < 4)
            return;
        long row = U16(d), col = U16(d + 2);
        switch (type) {
        case kMulRk:
            if (len <= 10)
                return;
            col += long((len - 5) / 6) - 1; // as freexl counts: while the next 6 bytes leave one over
            break;
        case kNumber:
        case kRk:
        case kBoolErr:
        case kLabel:
        case kLabelSst:
            break;
        default:
            return;
        }
        sub_.maxRow = std::max(sub_.maxRow, row);
        sub_.maxCol = std::max(sub_.maxCol, col);
    }

    // A sheet's substream ends: where its cells lie outside the size it
    // declares, freexl is given the size that holds them.
    void EndSubstream()
    {
        for (const auto& [at, len] : sub_.dimensions) {
            const bool biff8 = version_ == 8;
            const std::size_t rowsAt = biff8 ? 4 : 2, colsAt = biff8 ? 10 : 6;
            if (len < colsAt + 2)
                continue;
            const unsigned char* d = data_ + at;
            const uint64_t rows = biff8 ? U32(d + rowsAt) : U16(d + rowsAt);
            const uint64_t cols = U16(d + colsAt);
            const uint64_t needRows = uint64_t(sub_.maxRow + 1), needCols = uint64_t(sub_.maxCol + 1);
            if ((needRows <= rows && needCols <= cols) || (!biff8 && needRows > 0xFFFF) || needCols > 0xFFFF)
                continue;
            const uint64_t newRows = std::max(rows, needRows), newCols = std::max(cols, needCols);
            for (std::size_t k = 0; k < (biff8 ? 4u : 2u); ++k)
                scan_.dimensionPatches.emplace_back(at + rowsAt + k, static_cast<unsigned char>(newRows >> (8 * k)));
            for (std::size_t k = 0; k < 2; ++k)
                scan_.dimensionPatches.emplace_back(at + colsAt + k, static_cast<unsigned char>(newCols >> (8 * k)));
        }
        sub_ = Substream();
    }

    // A cell record of the first sheet, as freexl takes it, and the values
    // freexl does not give.
    void Cell(uint16_t type, const unsigned char* d, uint16_t len)
    {
        if (len < 4)
            return;
        const unsigned row = U16(d), col = U16(d + 2);
        if (LastColumn(type, col, len) >= vq::xlsstream::kMostColumns) {
            scan_.beyondColumns = true;
            return;
        }
        switch (type) {
        case kNumber:
            Place(col, row);
            if (len >= 14) {
                double number = 0;
                std::memcpy(&number, d + 6, sizeof number);
                Stored(col, row, number, U16(d + 4));
            }
            break;
        case kRk:
            Place(col, row);
            if (len >= 10)
                Stored(col, row, RkNumber(U32(d + 6)), U16(d + 4));
            break;
        case kMulRk:
            for (std::size_t off = 4, c = col; off + 6 < len; off += 6, ++c) {
                Place(unsigned(c), row);
                Stored(unsigned(c), row, RkNumber(U32(d + off + 2)), U16(d + off));
            }
            break;
        case kBoolErr:
            if (len < 8)
                return BadValue(col + 1, row + 1);
            if (d[7] != 0)
                return ErrorValue(col + 1, row + 1, d[6]);
            if (d[6] > 1)
                return BadValue(col + 1, row + 1);
            return OwnText(col + 1, row + 1, d[6] ? "TRUE" : "FALSE");
        case kFormula:
            return Formula(col + 1, row + 1, d, len);
        case kLabel:
        case kRString:
            return Label(type, col, row, d, len);
        case kLabelSst: {
            if (version_ != 8 || len < 10)
                return;
            const uint32_t index = U32(d + 6);
            if (index >= shared_.chars.size())
                return;
            if (shared_.unreadable[index] && scan_.longText == 0) {
                scan_.longText = shared_.chars[index];
                scan_.longTextCol = col + 1;
                scan_.longTextRow = row + 1;
            }
            if (shared_.chars[index] == 0)
                return; // the empty text is no cell
            const auto nul = shared_.withNul.find(index);
            if (nul != shared_.withNul.end())
                return OwnText(col + 1, row + 1, nul->second);
            Place(col, row);
            break;
        }
        default:
            break;
        }
    }

    // The last column (0-based) a cell record of a sheet names: its own, or
    // a MULRK's last; 0 for a record that names none.
    static unsigned LastColumn(uint16_t type, unsigned col, uint16_t len)
    {
        switch (type) {
        case kMulRk:
            return len > 10 ? col + unsigned((len - 5) / 6) - 1 : col;
        case kNumber:
        case kRk:
        case kBoolErr:
        case kFormula:
        case kLabel:
        case kRString:
        case kLabelSst:
            return col;
        default:
            return 0;
        }
    }

    // A formula's stored result: a number, a text (in the STRING record
    // after it), a boolean, an error value or the empty text.
    void Formula(unsigned col, unsigned row, const unsigned char* d, uint16_t len)
    {
        if (len < 14)
            return BadValue(col, row);
        if (uncalced_) {
            // Whatever it stores was never computed.
            OwnCell cell;
            cell.col = col;
            cell.row = row;
            cell.noValue = true;
            return Own(std::move(cell));
        }
        const unsigned char* value = d + 6;
        if (value[6] != 0xFF || value[7] != 0xFF) {
            double number = 0;
            std::memcpy(&number, value, sizeof number);
            if (!std::isfinite(number))
                return BadValue(col, row);
            return OwnNumber(col, row, number, DateXf(U16(d + 4)));
        }
        switch (value[0]) {
        case 0:
            awaiting_ = true;
            awaitCol_ = col;
            awaitRow_ = row;
            return;
        case 1:
            if (value[2] > 1)
                return BadValue(col, row);
            return OwnText(col, row, value[2] ? "TRUE" : "FALSE");
        case 2:
            return ErrorValue(col, row, value[2]);
        case 3:
            return; // the empty text is no cell
        default:
            return BadValue(col, row);
        }
    }

    // An inline text (LABEL) or a rich one (RSTRING): freexl reads the
    // former but ends it at a NUL, and ignores the latter.
    void Label(uint16_t type, unsigned col, unsigned row, const unsigned char* d, uint16_t len)
    {
        if (len < 8)
            return;
        const uint32_t count = U16(d + 6);
        if (count == 0)
            return; // the empty text is no cell
        std::string text;
        bool ok = false, nul = false;
        if (version_ == 8) {
            if (len >= 9) {
                const std::vector<RecordSegment> one{{d + 8, std::size_t(len) - 8}};
                SegmentReader in(one, 1);
                std::vector<uint16_t> units;
                int spanned = 0;
                ok = ReadCharacters(in, count, (d[8] & 0x01) != 0, units, spanned) && ToUtf8(units, text);
                nul = HasNul(units);
            }
        } else if (std::size_t(len) >= 8 + std::size_t(count)) {
            const std::string bytes(reinterpret_cast<const char*>(d + 8), count);
            ok = CodePageToUtf8(codePage_, bytes, text);
            nul = bytes.find('\0') != std::string::npos;
        }
        if (type == kLabel && (!ok || !nul))
            return Place(col, row); // freexl's own text, whole
        if (!ok)
            return BadValue(col + 1, row + 1);
        OwnText(col + 1, row + 1, std::move(text));
    }

    // Keeps the number a cell record stores (0-based place), within the
    // limits, and whether its cell format `xf` shows a date.
    void Stored(unsigned col, unsigned row, double number, uint16_t xf)
    {
        if (col < maxCols_ && row < maxRows_)
            scan_.numbers.push_back({col + 1, row + 1, number, DateXf(xf)});
    }

    // A FORMAT record of the globals: a number format's id and its code
    // (BIFF8 a Unicode string, BIFF5 bytes in the code page). A code that
    // cannot be read is kept as none: its id alone decides.
    void NumberFormat(const unsigned char* d, uint16_t len)
    {
        if (len < 3)
            return;
        std::string code;
        if (version_ == 8) {
            const std::vector<RecordSegment> one{{d + 2, std::size_t(len) - 2}};
            SegmentReader in(one);
            std::vector<uint16_t> units;
            if (!ReadUnicodeString(in, units) || !ToUtf8(units, code))
                code.clear();
        } else if (std::size_t(len) >= 3 + std::size_t(d[2])) {
            const std::string bytes(reinterpret_cast<const char*>(d + 3), d[2]);
            if (!CodePageToUtf8(codePage_, bytes, code))
                code.clear();
        }
        formats_[U16(d)] = std::move(code);
    }

    // Whether the cell format `xf` (an index into the globals' XF records)
    // shows a number as a date or a time: by its number format's id and
    // code, the rule an .xlsx workbook's formats are judged by. One that
    // names no XF record shows none.
    bool DateXf(uint16_t xf)
    {
        if (xf >= xfFormats_.size())
            return false;
        if (xfDates_.size() != xfFormats_.size())
            xfDates_.assign(xfFormats_.size(), -1);
        signed char& known = xfDates_[xf];
        if (known < 0) {
            const uint16_t id = xfFormats_[xf];
            const auto code = formats_.find(id);
            known = NumberFormatShowsDate(id, code == formats_.end() ? std::string_view() : code->second) ? 1 : 0;
        }
        return known == 1;
    }

    void ErrorValue(unsigned col, unsigned row, unsigned char code)
    {
        const char* text = ErrorText(code);
        if (!text)
            return BadValue(col, row);
        OwnText(col, row, text);
    }

    void OwnNumber(unsigned col, unsigned row, double number, bool date)
    {
        OwnCell cell;
        cell.col = col;
        cell.row = row;
        cell.isNumber = true;
        cell.number = number;
        cell.date = date;
        Own(std::move(cell));
    }

    void OwnText(unsigned col, unsigned row, std::string text)
    {
        if (text.empty())
            return; // the empty text is no cell
        OwnCell cell;
        cell.col = col;
        cell.row = row;
        cell.text = std::move(text);
        Own(std::move(cell));
    }

    // Keeps a value of the reader's own (1-based place): those within the
    // limits, and of those beyond them the first, where the reading stops.
    void Own(OwnCell&& cell)
    {
        Place(cell.col - 1, cell.row - 1);
        if (cell.col <= maxCols_ && cell.row <= maxRows_) {
            scan_.own.push_back(std::move(cell));
        } else if (cell.noValue) {
            // Beyond the limits, a cell without a value is none.
        } else if (!beyond_.col || cell.row < beyond_.row || (cell.row == beyond_.row && cell.col < beyond_.col)) {
            beyond_ = std::move(cell);
        }
    }

    void BadValue(unsigned col, unsigned row)
    {
        if (scan_.badValueCol == 0) {
            scan_.badValueCol = col;
            scan_.badValueRow = row;
        }
    }

    // Notes a cell's place (0-based); the first place given twice is kept.
    void Place(unsigned col, unsigned row)
    {
        if (col >= maxCols_ || row >= maxRows_)
            return; // beyond the limits (refused as such)
        if (taken_.empty())
            taken_.assign(std::size_t(maxCols_) * std::size_t(maxRows_), false);
        const std::size_t place = std::size_t(row) * maxCols_ + col;
        if (taken_[place]) {
            if (scan_.twiceCol == 0) {
                scan_.twiceCol = col + 1;
                scan_.twiceRow = row + 1;
            }
            return;
        }
        taken_[place] = true;
        ++scan_.cellCount;
    }

    const unsigned char* data_;
    std::size_t size_;
    unsigned long maxCols_, maxRows_;
    BiffScan scan_;
    SharedTexts shared_;
    int version_ = 0; // 8 or 5 from the first BOF, -1 for another
    uint16_t codePage_ = 0;
    int depth_ = 0;   // substreams open (the sheet's own, a chart's in it)
    int substreams_ = 0; // substreams begun at the top (the first: the globals)
    // The globals' number formats by id (their codes in UTF-8), the number
    // format of each XF record in order, and whether each shows a date (-1:
    // not judged yet).
    std::map<uint16_t, std::string> formats_;
    std::vector<uint16_t> xfFormats_;
    std::vector<signed char> xfDates_;
    long firstSheet_ = -1;
    bool inFirst_ = false, firstDone_ = false;
    int firstDepth_ = 0;
    std::vector<bool> taken_;
    Substream sub_;
    OwnCell beyond_;
    // The first sheet was saved uncomputed (UNCALCED).
    bool uncalced_ = false;
    // A formula whose text result the next STRING record holds.
    bool awaiting_ = false;
    unsigned awaitCol_ = 0, awaitRow_ = 0;
};

} // namespace

const StoredNumber* BiffScan::NumberAt(unsigned col, unsigned row) const
{
    const auto at = std::lower_bound(numbers.begin(), numbers.end(), std::make_pair(row, col),
                                     [](const StoredNumber& n, const std::pair<unsigned, unsigned>& place) {
                                         return n.row != place.first ? n.row < place.first : n.col < place.second;
                                     });
    if (at == numbers.end() || at->row != row || at->col != col)
        return nullptr;
    return &*at;
}

BiffScan ScanBiffStream(const unsigned char* data, std::size_t size, unsigned long maxCols, unsigned long maxRows)
{
    BiffScan scan = Walk(data, size, maxCols, maxRows).Run();
    scan.container = WorkbookStream::Status::Read;
    return scan;
}

BiffScan ScanWorkbook(const char* path, unsigned long maxCols, unsigned long maxRows, WorkbookStream* stream)
{
    WorkbookStream read = ReadWorkbookStream(path, kMaxStreamBytes);
    BiffScan scan;
    if (read.status == WorkbookStream::Status::Read && !read.data.empty())
        scan = ScanBiffStream(read.data.data(), read.data.size(), maxCols, maxRows);
    scan.container = read.status;
    if (stream)
        *stream = std::move(read);
    return scan;
}

} // namespace vq::xlsscan
