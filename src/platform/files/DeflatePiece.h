#pragma once
// A deflate stream compressed in pieces apart, as several threads can: each
// piece of the text is compressed on its own and ends on a whole byte (a
// flush), so that the next piece's compression follows on; only the last
// piece ends the stream. The pieces' compressions, one after another, are
// one raw deflate stream of the whole text.
#include <cstdint>
#include <string>

namespace vq {

// Compresses `text` at zlib's `level` as a piece of the stream into `out`
// (in place of what it held); `last` whether it ends the stream. Throws
// std::bad_alloc or std::runtime_error when zlib fails.
void DeflatePiece(const std::string& text, bool last, int level, std::string& out);

// The CRC-32 of a text (that of the empty text is 0).
uint32_t Crc32(const std::string& text);
// The CRC-32 of two texts one after the other, from theirs and the second's
// length.
uint32_t CombineCrc32(uint32_t first, uint32_t second, uint64_t secondLength);

} // namespace vq
