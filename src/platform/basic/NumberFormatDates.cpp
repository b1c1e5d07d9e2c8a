#include "platform/basic/NumberFormatDates.h"

namespace vq {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool DatePart(char c)
{
    const char l = Lower(c);
    return l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 's';
}

// The length of the UTF-8 character that starts at `at` (1 for a byte that
// starts none, so that the walk goes on).
size_t CharLength(std::string_view code, size_t at)
{
    const unsigned char c = static_cast<unsigned char>(code[at]);
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    for (size_t k = 1; k < n; ++k) {
        if (at + k >= code.size() || (static_cast<unsigned char>(code[at + k]) & 0xC0) != 0x80)
            return k;
    }
    return n;
}

} // namespace

bool NumberFormatShowsDate(int id, std::string_view code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '"') {
            const size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end + 1;
        } else if (c == '[') {
            const size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos)
                return false;
            // Elapsed time: "[h]", "[mm]", "[ss]".
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            bool elapsed = !inside.empty();
            for (const char k : inside) {
                const char l = Lower(k);
                elapsed = elapsed && (l == 'h' || l == 'm' || l == 's');
            }
            if (elapsed)
                return true;
            i = end + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The next character shows as it is, or its width.
            i += 1;
            if (i < code.size())
                i += CharLength(code, i);
        } else if (DatePart(c)) {
            return true;
        } else {
            i += CharLength(code, i);
        }
    }
    return false;
}

} // namespace vq
