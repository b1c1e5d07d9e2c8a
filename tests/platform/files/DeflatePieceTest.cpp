// A deflate stream compressed in pieces apart.
#include "platform/files/DeflatePiece.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace vq {
namespace {

// The raw deflate stream `packed` inflated whole; false when it is not one
// stream that ends where the bytes do.
bool InflateWhole(const std::string& packed, std::string& text)
{
    z_stream z{};
    // Window bits of -15 make zlib read raw deflate, with no zlib or gzip header or trailer around
    // it.
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    text.clear();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    int status = Z_OK;
    // Each round reuses this 64 KiB buffer and appends only what inflate wrote into it, sizeof
    // room minus avail_out.
    char room[65536];
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(room);
        z.avail_out = sizeof room;
        status = inflate(&z, Z_NO_FLUSH);
        text.append(room, sizeof room - z.avail_out);
        // No input left with Z_BUF_ERROR means the bytes ran out before the final block; breaking
        // stops the loop spinning, and the check below then fails.
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    // Both are needed: the final block reached, and no bytes left over after it.
    const bool ended = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return ended;
}

// A text like a sheet's: repeating tags, numbers of arbitrary digits.
std::string SheetLikeText(size_t size)
{
    // The fixed seed gives every run the same text, so the compressed size checked below is
    // repeatable.
    std::mt19937 gen(7);
    std::string text;
    int row = 1;
    while (text.size() < size) {
        text += "<row r=\"" + std::to_string(row++) + "\">";
        for (int col = 0; col < 5; ++col)
            text += "<c><v>" + std::to_string(gen() % 100000) + "." + std::to_string(gen() % 1000) + "</v></c>";
        text += "</row>";
    }
    // Trims the last row so the text is exactly `size` bytes, possibly ending mid-tag.
    text.resize(size);
    return text;
}

TEST(DeflatePiece, PiecesCompressedApartInflateAsOneStream)
{
    struct Case {
        size_t size;
        std::vector<size_t> cuts; // where the pieces begin, after the first
    };
    const std::string text = SheetLikeText(1 << 20);
    // The cases cover empty and tiny texts, one-byte pieces, a cut at the very end (an empty last
    // piece), and a cut at 0 plus a repeated cut (empty pieces at the start and middle).
    for (const Case& c :
         {Case{0, {}}, Case{100, {}}, Case{1 << 20, {}}, Case{1 << 20, {1, 2, 3}},
          Case{1 << 20, {300000, 600000, 900000}}, Case{1 << 20, {1 << 20}}, Case{70000, {0, 35000, 35000}}}) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes in " + std::to_string(c.cuts.size() + 1) + " pieces");
        const std::string whole = text.substr(0, c.size);
        std::vector<size_t> starts = {0};
        starts.insert(starts.end(), c.cuts.begin(), c.cuts.end());
        std::string stream, piece;
        uint32_t crc = 0;
        for (size_t i = 0; i < starts.size(); ++i) {
            const size_t end = i + 1 < starts.size() ? starts[i + 1] : whole.size();
            const std::string part = whole.substr(starts[i], end - starts[i]);
            // Only the last piece is marked final, so the joined pieces form one stream.
            DeflatePiece(part, i + 1 == starts.size(), 1, piece);
            stream += piece;
            // Each piece's CRC is folded in with its length; e.g. cuts at 300000, 600000 and
            // 900000 give a last piece of 148576 bytes.
            crc = CombineCrc32(crc, Crc32(part), part.size());
        }
        std::string back;
        ASSERT_TRUE(InflateWhole(stream, back));
        EXPECT_TRUE(back == whole);
        EXPECT_EQ(crc, Crc32(whole));
        if (c.size == (1u << 20)) {
            EXPECT_LT(stream.size(), whole.size() / 2);
        }
    }
}

TEST(DeflatePiece, CrcOfTheStandardCheckText)
{
    // The CRC-32 of "123456789" is 0xCBF43926 (the check value of the
    // polynomial's definition).
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    // The CRC of nothing is 0, which is why the combined CRC above starts at 0.
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(CombineCrc32(Crc32("12345"), Crc32("6789"), 4), 0xCBF43926u);
    EXPECT_EQ(CombineCrc32(Crc32("123456789"), Crc32(""), 0), 0xCBF43926u);
    // A first CRC of 0 stands for an empty first part, so the result is the second part's CRC.
    EXPECT_EQ(CombineCrc32(0, Crc32("123456789"), 9), 0xCBF43926u);
}

} // namespace
} // namespace vq
