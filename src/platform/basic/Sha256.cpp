#include "platform/basic/Sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VQ_SHA_EXTENSIONS 1
#endif

namespace vq {

namespace {

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<uint32_t, 8> kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

inline uint32_t Rotate(uint32_t v, int by) { return (v >> by) | (v << (32 - by)); }

inline uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void PortableBlocks(uint32_t* state, const uint8_t* data, size_t blocks)
{
    for (; blocks > 0; --blocks, data += 64) {
        uint32_t w[64];
        for (int t = 0; t < 16; ++t)
            w[t] = BigEndian32(data + 4 * t);
        for (int t = 16; t < 64; ++t) {
            const uint32_t s0 = Rotate(w[t - 15], 7) ^ Rotate(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const uint32_t s1 = Rotate(w[t - 2], 17) ^ Rotate(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int t = 0; t < 64; ++t) {
            const uint32_t S1 = Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25);
            const uint32_t choose = (e & f) ^ (~e & g);
            const uint32_t t1 = h + S1 + choose + kRoundConstants[t] + w[t];
            const uint32_t S0 = Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22);
            const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            const uint32_t t2 = S0 + majority;
            h = g, g = f, f = e, e = d + t1;
            d = c, c = b, b = a, a = t1 + t2;
        }
        state[0] += a, state[1] += b, state[2] += c, state[3] += d;
        state[4] += e, state[5] += f, state[6] += g, state[7] += h;
    }
}

#ifdef VQ_SHA_EXTENSIONS
// The rounds by the SHA extensions: the state as the two halves ABEF and
// CDGH, four rounds of message words at a time.
__attribute__((target("sha,sse4.1"))) void ExtensionBlocks(uint32_t* state, const uint8_t* data, size_t blocks)
{
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w[4];
        for (int g = 0; g < 4; ++g)
            w[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g)), byteOrder);
        for (int g = 0; g < 16; ++g) {
            const __m128i& words = w[g % 4];
            __m128i message =
                _mm_add_epi32(words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRoundConstants + 4 * g)));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
            // The next group's words: w[(g + 1) % 4] holds those of three
            // groups before, their sigma0 part added; then this group's
            // sigma0 part to the words of the group before.
            if (g >= 3 && g < 15) {
                __m128i& next = w[(g + 1) % 4];
                next = _mm_add_epi32(next, _mm_alignr_epi8(words, w[(g + 3) % 4], 4));
                next = _mm_sha256msg2_epu32(next, words);
            }
            if (g >= 1 && g <= 12)
                w[(g + 3) % 4] = _mm_sha256msg1_epu32(w[(g + 3) % 4], words);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), hgfe);
}

bool HasExtensions()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
    }();
    return has;
}
#else
bool HasExtensions() { return false; }
#endif

} // namespace

Sha256::Sha256(Rounds rounds)
    : extensions_(rounds == Rounds::kFastest && HasExtensions())
{
    Reset();
}

bool Sha256::ExtensionsUsed() { return HasExtensions(); }

void Sha256::Reset()
{
    state_ = kInitial;
    held_ = 0;
    length_ = 0;
}

void Sha256::Blocks(const uint8_t* data, size_t blocks)
{
#ifdef VQ_SHA_EXTENSIONS
    if (extensions_) {
        ExtensionBlocks(state_.data(), data, blocks);
        return;
    }
#endif
    PortableBlocks(state_.data(), data, blocks);
}

void Sha256::Add(const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    length_ += size;
    if (held_ > 0) {
        const size_t take = std::min(size, partial_.size() - held_);
        std::memcpy(partial_.data() + held_, p, take);
        held_ += take;
        p += take;
        size -= take;
        if (held_ < partial_.size())
            return;
        Blocks(partial_.data(), 1);
        held_ = 0;
    }
    const size_t whole = size / 64;
    if (whole > 0)
        Blocks(p, whole);
    p += whole * 64;
    size -= whole * 64;
    std::memcpy(partial_.data(), p, size);
    held_ = size;
}

Sha256::Digest Sha256::Finish()
{
    const uint64_t bits = length_ * 8;
    uint8_t tail[128] = {};
    std::memcpy(tail, partial_.data(), held_);
    tail[held_] = 0x80;
    const size_t blocks = held_ + 1 + 8 <= 64 ? 1 : 2;
    for (int k = 0; k < 8; ++k)
        tail[blocks * 64 - 1 - k] = uint8_t(bits >> (8 * k));
    Blocks(tail, blocks);
    Digest digest;
    for (int k = 0; k < 8; ++k)
        for (int b = 0; b < 4; ++b)
            digest[size_t(4 * k + b)] = uint8_t(state_[size_t(k)] >> (24 - 8 * b));
    Reset();
    return digest;
}

std::string Sha256::FinishHex()
{
    static const char digits[] = "0123456789abcdef";
    const Digest digest = Finish();
    std::string hex;
    hex.reserve(64);
    for (uint8_t byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

} // namespace vq
