/*
 * Reads BIFF texts whose characters may run on across continuation segments and turns them into
 * UTF-8. SegmentReader hands out bytes segment by segment. ReadCharacters reads a run of 8-bit or
 * 16-bit characters and takes a new flags byte at the head of each further segment.
 * ReadUnicodeString reads the count and option header first. ToUtf8 joins surrogate pairs, and
 * CodePageToUtf8 converts 8-bit text of a known code page through iconv converters kept between
 * calls.
 */
#include "BiffText.h"

#include "platform/basic/Utf8Append.h"

#include <iconv.h>

#include <algorithm>
#include <map>

namespace vq::xlsscan {

bool SegmentReader::NextSegment()
{
    // At the last segment the reader stays put and reports false, so segment_ never moves past the
    // end.
    if (segment_ + 1 >= segments_.size())
        return false;
    ++segment_;
    at_ = 0;
    return true;
}

bool SegmentReader::Bytes(std::size_t n, unsigned char* out)
{
    // Crosses segment borders with no flags byte between them, unlike ReadCharacters. A null `out`
    // only advances. On running out it returns false with the bytes before that already consumed.
    while (n > 0) {
        if (LeftInSegment() == 0 && !NextSegment())
            return false;
        const std::size_t take = std::min(n, LeftInSegment());
        if (out) {
            std::copy_n(segments_[segment_].data + at_, take, out);
            out += take;
        }
        at_ += take;
        n -= take;
    }
    return true;
}

bool ReadCharacters(SegmentReader& in, uint32_t count, bool wide, std::vector<uint16_t>& units, int& segments)
{
    units.clear();
    // Counts the segments the text touches: a text spanning three records gives 3.
    segments = 1;
    while (units.size() < count) {
        // Each further segment opens with a flags byte whose bit 0 picks the width for the rest of
        // the text, which may differ from the first segment's.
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
        // Little-endian units. An 8-bit character keeps b[1] at 0, so byte 0xE9 becomes unit
        // 0x00E9.
        units.push_back(uint16_t(b[0] | (b[1] << 8)));
    }
    return true;
}

bool ReadUnicodeString(SegmentReader& in, std::vector<uint16_t>& units)
{
    unsigned char head[3];
    if (!in.Bytes(3, head))
        return false;
    // Option bits: 0x01 wide, 0x04 extension size, 0x08 rich-run count. Both sizes are read but
    // not used, and the run and extension data after the characters is left unread.
    const uint32_t count = uint32_t(head[0] | (head[1] << 8));
    const bool rich = (head[2] & 0x08) != 0, ext = (head[2] & 0x04) != 0;
    unsigned char more[6] = {0, 0, 0, 0, 0, 0};
    if ((rich && !in.Bytes(2, more)) || (ext && !in.Bytes(4, more + 2)))
        return false;
    int spanned = 0;
    return ReadCharacters(in, count, (head[2] & 0x01) != 0, units, spanned);
}

bool ToUtf8(const std::vector<uint16_t>& units, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        // A high surrogate must be followed by a low one. D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. A lone surrogate of either kind fails the whole text.
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00u);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
        }
        AppendUtf8(code, out);
    }
    return true;
}

bool HasNul(const std::vector<uint16_t>& units) { return std::find(units.begin(), units.end(), 0) != units.end(); }

namespace {

// The converter names of the code pages freexl knows.
const char* CodePageName(uint16_t codePage)
{
    static const std::map<uint16_t, const char*> names{
        {367, "ASCII"},    {437, "CP437"},    {720, "CP720"},    {737, "CP737"},    {775, "CP775"},
        {850, "CP850"},    {852, "CP852"},    {855, "CP855"},    {857, "CP857"},    {858, "CP858"},
        {860, "CP860"},    {861, "CP861"},    {862, "CP862"},    {863, "CP863"},    {864, "CP864"},
        {865, "CP865"},    {866, "CP866"},    {869, "CP869"},    {874, "CP874"},    {932, "CP932"},
        {936, "CP936"},    {949, "CP949"},    {950, "CP950"},    {1200, "UTF-16LE"}, {1250, "CP1250"},
        {1251, "CP1251"},  {1252, "CP1252"},  {1253, "CP1253"},  {1254, "CP1254"},  {1255, "CP1255"},
        {1256, "CP1256"},  {1257, "CP1257"},  {1258, "CP1258"},  {1361, "CP1361"},  {10000, "MacRoman"},
        {32768, "MacRoman"}, {32769, "CP1252"}};
    // Code page 0 is read as 1252.
    const auto it = names.find(codePage == 0 ? 1252 : codePage);
    return it == names.end() ? nullptr : it->second;
}

} // namespace

bool CodePageToUtf8(uint16_t codePage, const std::string& bytes, std::string& out)
{
    out.clear();
    const char* name = CodePageName(codePage);
    if (!name)
        return false;
    // One converter for each code page, kept: a workbook may hold millions
    // of such texts.
    static std::map<uint16_t, iconv_t> converters;
    auto it = converters.find(codePage);
    // A failed iconv_open is kept too, as iconv_t(-1), so that code page fails on every later call
    // without a retry.
    if (it == converters.end())
        it = converters.emplace(codePage, iconv_open("UTF-8", name)).first;
    const iconv_t cd = it->second;
    if (cd == iconv_t(-1))
        return false;
    // Clears any shift state the previous text left on the shared converter.
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // from its first state
    // Copied because iconv takes a non-const input pointer.
    std::string in = bytes;
    // Four bytes per input byte covers the longest UTF-8 sequence.
    std::string buffer(bytes.size() * 4 + 4, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = buffer.data();
    std::size_t toLeft = buffer.size();
    // Any input left unconverted fails the call, leaving `out` empty.
    const bool ok = iconv(cd, &from, &fromLeft, &to, &toLeft) != std::size_t(-1) && fromLeft == 0;
    if (!ok)
        return false;
    out.assign(buffer.data(), buffer.size() - toLeft);
    return true;
}

} // namespace vq::xlsscan
