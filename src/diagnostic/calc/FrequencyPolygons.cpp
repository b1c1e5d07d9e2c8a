#include "diagnostic/calc/FrequencyPolygons.h"

#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "stats/ColumnCause.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace vq {

const char* const kDiagnosticClassesCaption = "Class divisions in plot, user-specified No. in non-diseased group:";

namespace {

constexpr double kMaxClasses = 32767;

// The number of values of x(1..n), ascending, below `edge`.
int CountBelow(const std::vector<float>& x, int n, double edge)
{
    const auto begin = x.begin() + 1;
    const auto at = std::lower_bound(begin, begin + n, edge,
                                     [](float v, double e) { return static_cast<double>(v) < e; });
    return static_cast<int>(at - begin);
}

// Int(range / width), at least 1; false when it cannot be formed or exceeds
// the classes a group may have.
bool ClassCount(double range, double width, int& k)
{
    if (!(width > 0))
        return false;
    const double q = std::floor(range / width);
    if (!std::isfinite(q) || q > kMaxClasses)
        return false;
    k = std::max(1, static_cast<int>(q));
    return true;
}

} // namespace

FrequencyPolygon PolygonOfClasses(int n, const std::vector<float>& x, int k, double w)
{
    FrequencyPolygon p;
    p.k = k;
    p.width = w;
    p.M.assign(static_cast<std::size_t>(k) + 3, 0.0f);
    p.F.assign(static_cast<std::size_t>(k) + 3, 0.0f);
    const double first = x[1], last = x[n];
    p.M[1] = x[1];
    for (int i = 1; i <= k - 1; ++i) {
        const double lo = first + w * (i - 1), hi = first + w * i;
        const int count = CountBelow(x, n, hi) - CountBelow(x, n, lo);
        p.M[i + 1] = static_cast<float>((lo + hi) / 2);
        p.F[i + 1] = static_cast<float>(static_cast<double>(count) / n);
    }
    const double L = first + w * (k - 1);
    const int below = CountBelow(x, n, L);
    p.M[k + 1] = static_cast<float>((L + last) / 2);
    p.F[k + 1] = static_cast<float>(static_cast<double>(n - below) / n);
    p.M[k + 2] = x[n];
    p.F[k + 2] = 0;
    return p;
}

bool BuildFrequencyPolygons(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                            const PolygonOptions& options, FrequencyPolygonPair& out)
{
    // "Error" with the line that names the cause, where there is one.
    auto fail = [](const std::string& cause = std::string()) {
        LibraryMessage(WithCause("Error", cause));
        return false;
    };
    // The classes a range would need at a width: "44442 classes".
    const auto needed = [](double range, double width) {
        const double q = std::floor(range / width);
        return std::isfinite(q) ? ValueText(q) + " classes" : std::string("more classes");
    };
    // The classes of a group that would be more than 32767 (or of no width).
    // The width is formed from values held in single precision: shown as
    // single precision shows it (161.1 where the values give it, never
    // 161.100006103516).
    const auto classesCause = [&needed](const char* group, double range, double width) {
        if (!(width > 0))
            return std::string("Every non-diseased value is the same: the classes have no width.");
        return std::string("The ") + group + " group would need " + needed(range, width) + " of width " +
               ValueText(static_cast<float>(width)) + ", more than 32767.";
    };
    out.mostClasses = 0;
    if (n1 < 2 || n2 < 1 || x1.size() < static_cast<std::size_t>(n1) + 1 ||
        x2.size() < static_cast<std::size_t>(n2) + 1)
        return fail();
    const double r1 = static_cast<double>(x1[n1]) - x1[1];
    const double r2 = static_cast<double>(x2[n2]) - x2[1];
    int k1 = 1;
    if (options.defaultClasses || !options.classes) {
        float mean = 0, sd = 0, minimum = 0, maximum = 0;
        OverflowStep overflow;
        if (!DescriptiveStatsNamingOverflow(n1, x1, mean, sd, minimum, maximum, overflow, "the non-diseased group"))
            return fail(overflow.Named() ? OverflowLine(ColumnValue{}, overflow) : std::string());
        const double w = 2.15 * sd * std::pow(static_cast<double>(n1), -0.2);
        if (!ClassCount(r1, w, k1))
            return fail(classesCause("non-diseased", r1, w));
    } else {
        k1 = std::max(1, *options.classes);
    }
    const double w1 = r1 / k1;
    int k2 = 1;
    if (!ClassCount(r2, w1, k2)) {
        if (options.defaultClasses || !options.classes || !(w1 > 0))
            return fail(classesCause("diseased", r2, w1));
        // The number typed: the most that keep the diseased group's classes
        // within 32767, where there are such.
        int most = static_cast<int>(std::min(kMaxClasses, std::floor(kMaxClasses * r1 / r2)));
        while (most > 1 && !ClassCount(r2, r1 / most, k2))
            --most;
        while (most < kMaxClasses && ClassCount(r2, r1 / (most + 1), k2))
            ++most;
        std::string wrong =
            "would give the diseased group " + needed(r2, w1) + " of the same width, more than 32767";
        if (most >= 1 && ClassCount(r2, r1 / most, k2)) {
            wrong += "; at most " + std::to_string(most) + " keep it within 32767";
            out.mostClasses = most;
        }
        // The box quoted as typed, and the number it became where that reads
        // otherwise ("2.0473e4" (read as 20473)).
        const std::string number = std::to_string(*options.classes);
        const std::string typed = options.classesText.empty() ? number : options.classesText;
        if (typed != number)
            wrong = "(read as " + number + ") " + wrong;
        return fail(BoxLine(kDiagnosticClassesCaption, typed, wrong + "."));
    }
    const double w2 = options.defaultClasses ? r2 / k2 : w1;
    out.healthy = PolygonOfClasses(n1, x1, k1, w1);
    out.diseased = PolygonOfClasses(n2, x2, k2, w2);
    return true;
}

} // namespace vq
