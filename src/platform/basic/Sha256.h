#pragma once
// SHA-256 (FIPS 180-4) taken a block of 64 bytes at a time: whole blocks
// are compressed straight from the caller's bytes, only the part of a
// block left over between two calls is copied. Where the processor has the
// SHA extensions they compress the blocks; elsewhere the portable rounds
// do. Both give the same digest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vq {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;
    enum class Rounds { kFastest, kPortable };

    explicit Sha256(Rounds rounds = Rounds::kFastest);
    // As made: nothing added.
    void Reset();
    // The next bytes.
    void Add(const void* data, size_t size);
    // The digest of everything added; the sum is then as made.
    Digest Finish();
    // The digest in 64 lowercase hexadecimal digits.
    std::string FinishHex();

    // Whether the processor's SHA extensions compress the blocks.
    static bool ExtensionsUsed();

private:
    void Blocks(const uint8_t* data, size_t blocks);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> partial_;
    size_t held_ = 0;      // bytes in partial_
    uint64_t length_ = 0;  // bytes added
    bool extensions_ = false;
};

} // namespace vq
