#pragma once
// A Unicode code point appended to bytes as UTF-8. Free of Qt: the .xls
// reader process uses it too.
#include <cstdint>

namespace vq {

// `out` takes push_back(char) (std::string, QByteArray). `code` is a code
// point (at most U+10FFFF, no surrogate).
template <class Bytes>
void AppendUtf8(char32_t code, Bytes& out)
{
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

} // namespace vq
