#include "platform/basic/Sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace vq {

struct Sha256::Context {
    EVP_MD_CTX* md = nullptr;
};

namespace {

// A failure of the library here is a failure to allocate or a broken
// installation: no digest can be trusted, so the process stops rather than
// keep a file under a wrong sum.
void Require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

Sha256::Sha256() : context_(new Context)
{
    context_->md = EVP_MD_CTX_new();
    Require(context_->md != nullptr);
    Reset();
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(context_->md);
    delete context_;
}

void Sha256::Reset()
{
    Require(EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) == 1);
}

void Sha256::Add(const void* data, size_t size)
{
    if (size > 0)
        Require(EVP_DigestUpdate(context_->md, data, size) == 1);
}

Sha256::Digest Sha256::Finish()
{
    Digest digest{};
    unsigned int length = 0;
    Require(EVP_DigestFinal_ex(context_->md, digest.data(), &length) == 1 && length == digest.size());
    Reset();
    return digest;
}

std::string Sha256::FinishHex()
{
    static const char kDigits[] = "0123456789abcdef";
    const Digest digest = Finish();
    std::string hex;
    hex.reserve(2 * digest.size());
    for (uint8_t byte : digest) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

} // namespace vq
