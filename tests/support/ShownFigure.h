#pragma once
// What a figure's text shows, read from the text alone: its significant
// digits and the power of ten of its last digit.
#include <algorithm>
#include <string>

namespace vq::test {

// The significant digits a figure's text shows (its mantissa's in
// scientific form); at most 15, the zeros after them being no digits.
inline int ShownDigits(const std::string& text)
{
    int digits = 0;
    bool begun = false;
    for (char c : text) {
        if (c == 'E')
            break;
        if (c < '0' || c > '9')
            continue;
        begun = begun || c != '0';
        digits += begun ? 1 : 0;
    }
    return std::min(digits, 15);
}

// The power of ten of the last digit a figure's text shows: -4 for
// "0.0100", -5 for "9.96E-03", 2 for "1E+02".
inline int LastPlace(const std::string& text)
{
    const auto e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const auto point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    return (e == std::string::npos ? 0 : std::stoi(text.substr(e + 1))) - decimals;
}

} // namespace vq::test
