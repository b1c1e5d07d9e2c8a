#include "platform/files/DeflatePiece.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

namespace vq {

namespace {

// A thread's compression: its state (some hundred kilobytes) is set up once
// and reset for each piece.
class PieceDeflater
{
public:
    PieceDeflater() = default;
    ~PieceDeflater()
    {
        if (ready_)
            deflateEnd(&z_);
    }
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    void Deflate(const std::string& text, bool last, int level, std::string& out)
    {
        if (text.size() > UINT_MAX / 2)
            throw std::runtime_error("a piece too long to compress at once");
        Start(level);
        // Room for the text at worst, with the flush's empty block and the end.
        const size_t room = deflateBound(&z_, uLong(text.size())) + 64;
        out.resize(room);
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z_.avail_in = uInt(text.size());
        z_.next_out = reinterpret_cast<Bytef*>(out.data());
        z_.avail_out = uInt(room);
        const int status = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool whole = last ? status == Z_STREAM_END : status == Z_OK && z_.avail_in == 0 && z_.avail_out > 0;
        if (!whole)
            throw std::runtime_error("the compression did not end");
        out.resize(room - z_.avail_out);
    }

private:
    // A fresh stream at `level`.
    void Start(int level)
    {
        if (ready_ && level == level_) {
            if (deflateReset(&z_) != Z_OK)
                throw std::runtime_error("the compression could not start");
            return;
        }
        if (ready_)
            deflateEnd(&z_);
        ready_ = false;
        z_ = z_stream{};
        // A raw stream (negative window bits): the zip entry has no header.
        const int init = deflateInit2(&z_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        if (init == Z_MEM_ERROR)
            throw std::bad_alloc();
        if (init != Z_OK)
            throw std::runtime_error("the compression could not start");
        ready_ = true;
        level_ = level;
    }

    z_stream z_{};
    bool ready_ = false;
    int level_ = 0;
};

} // namespace

void DeflatePiece(const std::string& text, bool last, int level, std::string& out)
{
    thread_local PieceDeflater deflater;
    deflater.Deflate(text, last, level, out);
}

uint32_t Crc32(const std::string& text)
{
    return uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

uint32_t CombineCrc32(uint32_t first, uint32_t second, uint64_t secondLength)
{
    static_assert(sizeof(z_off_t) >= sizeof(int64_t), "zlib's lengths hold 64 bits");
    return uint32_t(crc32_combine(first, second, z_off_t(secondLength)));
}

} // namespace vq
