#include "stats/RankTies.h"

#include <charconv>
#include <cmath>

namespace vq {

double RankKey(double value)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    // The decimal text of kRankDigits significant digits and back, both
    // correctly rounded and independent of the locale.
    char text[40];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kRankDigits - 1);
    double key = value;
    if (written.ec == std::errc())
        (void)std::from_chars(text, written.ptr, key, std::chars_format::scientific);
    return key;
}

std::vector<double> RankWithTies(const std::vector<double>& v)
{
    const int n = static_cast<int>(v.size()) - 1;
    std::vector<double> ranks(v.size(), 0.0);
    for (int a = 1; a <= n;) {
        int b = a;
        while (b < n && v[b + 1] == v[a])
            ++b;
        for (int i = a; i <= b; ++i)
            ranks[i] = (a + b) / 2.0;
        a = b + 1;
    }
    return ranks;
}

} // namespace vq
