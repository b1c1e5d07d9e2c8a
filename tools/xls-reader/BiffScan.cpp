#include "BiffScan.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vq::xlsscan {

namespace {

// Record types (the same in BIFF5 and BIFF8 unless said).
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kSst = 0x00FC;      // BIFF8
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kRk = 0x027E;
constexpr uint16_t kMulRk = 0x00BD;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kLabel = 0x0204;
constexpr uint16_t kLabelSst = 0x00FD; // BIFF8

// The largest workbook data walked (freexl reads no more either).
constexpr gsf_off_t kMaxStreamBytes = gsf_off_t(1) << 30;

uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// UTF-16 code units as UTF-8 (a NUL stays a NUL byte); false for half a
// surrogate pair, which freexl could not convert either.
bool ToUtf8(const std::vector<uint16_t>& units, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00u);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return true;
}

bool HasNul(const std::vector<uint16_t>& units)
{
    for (const uint16_t u : units) {
        if (u == 0)
            return true;
    }
    return false;
}

// A record's data, or the data of a record and the CONTINUE records after it.
struct RecordSegment {
    const unsigned char* data;
    std::size_t size;
};

// Reads across the segments of a record and its continuations.
class SegmentReader {
public:
    explicit SegmentReader(const std::vector<RecordSegment>& segments, std::size_t skip = 0) : segments_(segments), at_(skip) {}

    std::size_t LeftInSegment() const { return segment_ < segments_.size() ? segments_[segment_].size - at_ : 0; }
    // Moves to the start of the next segment; false at the end.
    bool NextSegment()
    {
        if (segment_ + 1 >= segments_.size())
            return false;
        ++segment_;
        at_ = 0;
        return true;
    }
    // `n` bytes across segments (into `out` when given); false at the end.
    bool Bytes(std::size_t n, unsigned char* out = nullptr)
    {
        while (n > 0) {
            if (LeftInSegment() == 0 && !NextSegment())
                return false;
            const std::size_t take = std::min(n, LeftInSegment());
            if (out) {
                for (std::size_t k = 0; k < take; ++k)
                    *out++ = segments_[segment_].data[at_ + k];
            }
            at_ += take;
            n -= take;
        }
        return true;
    }
    bool Byte(unsigned char& b) { return Bytes(1, &b); }

private:
    const std::vector<RecordSegment>& segments_;
    std::size_t segment_ = 0;
    std::size_t at_;
};

// The shared texts as the scan keeps them: each one's length and whether
// freexl can read it; the whole text only of those that hold a NUL.
struct SharedTexts {
    std::vector<uint32_t> chars;   // per text
    std::vector<bool> unreadable;  // per text: its characters run on through more than two records
    std::unordered_map<uint32_t, std::string> withNul;
    long firstUnreadable = -1;
};

// Reads the characters of a string whose header is read: `count`
// characters, one or two bytes each by `wide`; a continuation starts with
// a byte that says which. Counts the segments the characters touch, from the
// segment the header ended in.
bool ReadCharacters(SegmentReader& in, uint32_t count, bool wide, std::vector<uint16_t>& units, int& segments)
{
    units.clear();
    segments = 1;
    while (units.size() < count) {
        if (in.LeftInSegment() == 0) {
            unsigned char flags = 0;
            if (!in.NextSegment() || !in.Byte(flags))
                return false;
            wide = (flags & 0x01) != 0;
            ++segments;
            continue;
        }
        unsigned char b[2] = {0, 0};
        if (wide) {
            if (in.LeftInSegment() < 2)
                return false; // half a character: the data is damaged
            in.Bytes(2, b);
        } else {
            in.Byte(b[0]);
        }
        units.push_back(uint16_t(b[0] | (b[1] << 8)));
    }
    return true;
}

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

// The walk of the workbook data, record by record as freexl reads it.
class Walk {
public:
    // Places are noted within the limits and within the grid of the format
    // (256 columns, 65536 rows): some 2 MB at most.
    Walk(const unsigned char* data, std::size_t size, unsigned long maxCols, unsigned long maxRows)
        : data_(data), size_(size), maxCols_(std::min(maxCols, 256ul)), maxRows_(std::min(maxRows, 65536ul))
    {
    }

    BiffScan Run()
    {
        std::size_t pos = 0;
        bool broken = false; // a record runs past the end, or freexl's end mark
        std::size_t brokenAt = 0;
        bool sstOpen = false;
        std::vector<RecordSegment> sst;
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
                if (sstOpen)
                    sst.push_back({d, len});
                continue;
            }
            if (sstOpen) {
                shared_ = ReadSharedTexts(sst);
                sstOpen = false;
            }
            if (!Record(type, d, len, at, sst, sstOpen))
                return scan_;
            if (firstDone_)
                break;
        }
        if (sstOpen)
            shared_ = ReadSharedTexts(sst);
        scan_.read = version_ != 0;
        scan_.truncated = firstSheet_ >= 0 && !firstDone_
                          && (inFirst_ || (broken && std::size_t(firstSheet_) >= brokenAt));
        if (shared_.firstUnreadable >= 0 && scan_.longText == 0)
            scan_.longText = shared_.chars[std::size_t(shared_.firstUnreadable)];
        return scan_;
    }

private:
    // Takes one record; false when the walk ends here with what is known.
    bool Record(uint16_t type, const unsigned char* d, uint16_t len, std::size_t at, std::vector<RecordSegment>& sst,
                bool& sstOpen)
    {
        if (type == kBof) {
            if (version_ == 0) {
                const uint16_t v = len >= 2 ? U16(d) : 0;
                version_ = v == 0x0600 ? 8 : v == 0x0500 ? 5 : -1;
                if (version_ < 0)
                    return false; // no workbook the scan knows
            }
            ++depth_;
            if (firstSheet_ >= 0 && at == std::size_t(firstSheet_) && !inFirst_) {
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
            if (depth_ > 0)
                --depth_;
            return true;
        }
        if (type == kFilePass && !inFirst_) {
            scan_.password = true;
            scan_.read = true;
            return false; // what follows is encrypted
        }
        if (type == kBoundSheet && firstSheet_ < 0 && len >= 4) {
            firstSheet_ = long(U32(d));
            return true;
        }
        if (type == kSst && version_ == 8) {
            sst.assign(1, RecordSegment{d, len});
            sstOpen = true;
            return true;
        }
        if (inFirst_ && depth_ == firstDepth_)
            Cell(type, d, len);
        return true;
    }

    // A cell record of the first sheet, as freexl takes it.
    void Cell(uint16_t type, const unsigned char* d, uint16_t len)
    {
        if (len < 4)
            return;
        const unsigned row = U16(d), col = U16(d + 2);
        switch (type) {
        case kNumber:
        case kRk:
        case kBoolErr:
            Place(col, row);
            break;
        case kMulRk:
            for (std::size_t off = 4, c = col; off + 6 < len; off += 6, ++c)
                Place(unsigned(c), row);
            break;
        case kLabel: {
            if (len < 8)
                return;
            const uint32_t count = U16(d + 6);
            if (count == 0)
                return; // the empty text is no cell
            Place(col, row);
            if (version_ == 8 && len >= 9) {
                const std::vector<RecordSegment> one{{d + 9, std::size_t(len) - 9}};
                SegmentReader in(one);
                std::vector<uint16_t> units;
                int spanned = 0;
                std::string utf8;
                if (ReadCharacters(in, count, (d[8] & 0x01) != 0, units, spanned) && HasNul(units)
                    && ToUtf8(units, utf8))
                    scan_.nulTexts[{col + 1, row + 1}] = std::move(utf8);
            }
            break;
        }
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
            Place(col, row);
            const auto nul = shared_.withNul.find(index);
            if (nul != shared_.withNul.end())
                scan_.nulTexts[{col + 1, row + 1}] = nul->second;
            break;
        }
        default:
            break;
        }
    }

    // Notes a cell's place (0-based); the first place given twice is kept.
    void Place(unsigned col, unsigned row)
    {
        if (col >= maxCols_ || row >= maxRows_)
            return; // beyond the limits (refused as such) or the format
        if (taken_.empty())
            taken_.assign(std::size_t(maxCols_) * std::size_t(maxRows_), false);
        const std::size_t place = std::size_t(row) * maxCols_ + col;
        if (taken_[place] && scan_.twiceCol == 0) {
            scan_.twiceCol = col + 1;
            scan_.twiceRow = row + 1;
        }
        taken_[place] = true;
    }

    const unsigned char* data_;
    std::size_t size_;
    unsigned long maxCols_, maxRows_;
    BiffScan scan_;
    SharedTexts shared_;
    int version_ = 0; // 8 or 5 from the first BOF, -1 for another
    int depth_ = 0;   // substreams open (the sheet's own, a chart's in it)
    long firstSheet_ = -1;
    bool inFirst_ = false, firstDone_ = false;
    int firstDepth_ = 0;
    std::vector<bool> taken_;
};

} // namespace

BiffScan ScanBiffStream(const unsigned char* data, std::size_t size, unsigned long maxCols, unsigned long maxRows)
{
    return Walk(data, size, maxCols, maxRows).Run();
}

BiffScan ScanWorkbook(const char* path, unsigned long maxCols, unsigned long maxRows)
{
    static const bool initialised = (gsf_init(), true);
    (void)initialised;
    GsfInput* file = gsf_input_stdio_new(path, nullptr);
    if (!file)
        return BiffScan();
    GsfInfile* compound = gsf_infile_msole_new(file, nullptr);
    g_object_unref(file);
    if (!compound)
        return BiffScan();
    GsfInput* stream = gsf_infile_child_by_name(compound, "Workbook");
    if (!stream)
        stream = gsf_infile_child_by_name(compound, "Book");
    BiffScan scan;
    if (stream) {
        const gsf_off_t size = gsf_input_size(stream);
        if (size > 0 && size <= kMaxStreamBytes) {
            std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
            if (gsf_input_read(stream, std::size_t(size), bytes.data()))
                scan = ScanBiffStream(bytes.data(), bytes.size(), maxCols, maxRows);
        }
        g_object_unref(stream);
    }
    g_object_unref(compound);
    return scan;
}

} // namespace vq::xlsscan
