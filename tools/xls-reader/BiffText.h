#pragma once
// The texts of a binary workbook's records as UTF-8: BIFF8's Unicode
// strings (one or two bytes a character, run on through CONTINUE records),
// BIFF5's strings of bytes in the workbook's code page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::xlsscan {

// Little-endian numbers, as the file keeps them.
inline uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A record's data, or that of a CONTINUE record after it.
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
    bool NextSegment();
    // `n` bytes across segments (into `out` when given); false at the end.
    bool Bytes(std::size_t n, unsigned char* out = nullptr);
    bool Byte(unsigned char& b) { return Bytes(1, &b); }

private:
    const std::vector<RecordSegment>& segments_;
    std::size_t segment_ = 0;
    std::size_t at_;
};

// Reads the characters of a string whose header is read: `count`
// characters, one or two bytes each by `wide`; a continuation starts with
// a byte that says which. Counts the segments the characters touch, from the
// segment the header ended in.
bool ReadCharacters(SegmentReader& in, uint32_t count, bool wide, std::vector<uint16_t>& units, int& segments);

// A BIFF8 string with its header (a 16-bit count, flags and the lengths of
// the rich-text runs and extension they announce), its characters, and
// what those announce after them.
bool ReadUnicodeString(SegmentReader& in, std::vector<uint16_t>& units);

// UTF-16 code units as UTF-8 (a NUL stays a NUL byte); false for half a
// surrogate pair, which freexl could not convert either.
bool ToUtf8(const std::vector<uint16_t>& units, std::string& out);

bool HasNul(const std::vector<uint16_t>& units);

// Bytes in the code page a BIFF5 workbook's CODEPAGE record names (0: none,
// taken as Windows Western, 1252) as UTF-8; false for a code page freexl
// does not know or bytes that are no text in it.
bool CodePageToUtf8(uint16_t codePage, const std::string& bytes, std::string& out);

} // namespace vq::xlsscan
