#pragma once
// SHA-256 of contents added piece by piece, by the system's cryptographic
// library (which compresses whole blocks straight from the caller's bytes,
// by the processor's SHA extensions where it has them).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vq {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // As made: nothing added.
    void Reset();
    // The next bytes.
    void Add(const void* data, size_t size);
    // The digest of everything added; the sum is then as made.
    Digest Finish();
    // The digest in 64 lowercase hexadecimal digits.
    std::string FinishHex();

private:
    struct Context;
    Context* context_;
};

} // namespace vq
