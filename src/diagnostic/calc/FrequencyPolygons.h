#pragma once
// The frequency polygons of the non-diseased and the diseased group: the
// relative frequencies of their classes, closed by a point of frequency 0 at
// each end of the group's range.
//
// Classes of the non-diseased group: by default the width 2.15 SD N1^-0.2
// gives k1 = Int(R1 / w) classes (at least 1); otherwise the number typed.
// Either way the width becomes R1 / k1. The diseased group takes the same
// width, k2 = Int(R2 / w1) classes (at least 1); only by default is its
// width then refitted to R2 / k2, otherwise its last class runs on to its
// largest value.
#include <optional>
#include <string>
#include <vector>

namespace vq {

struct PolygonOptions {
    bool defaultClasses = true;  // "Default" chosen
    std::optional<int> classes;  // the user's number of classes (below 1, one); none: the default rule
    std::string classesText;     // that number as typed, for a refusal to quote (empty: as the number shows)
};

// One polygon: k classes of the given width; points (M(i), F(i)) for
// i = 1..k+2 (1-based, single precision).
struct FrequencyPolygon {
    int k = 0;
    double width = 0;
    std::vector<float> M, F;
};

struct FrequencyPolygonPair {
    FrequencyPolygon healthy, diseased;
    // When the number of classes typed gives the diseased group more than
    // 32767: the most these data allow (0 when none does).
    int mostClasses = 0;
};

// The polygon of x(1..n), ascending, with k classes of width w from x(1):
// classes 1..k-1 count lo <= value < hi, the last class every value from its
// lower edge on; its midpoint is halfway to x(n).
FrequencyPolygon PolygonOfClasses(int n, const std::vector<float>& x, int k, double w);

// The caption that names the class box of the diagnostic-test dialog.
extern const char* const kDiagnosticClassesCaption;

// Both polygons. x1 and x2 are 1-based and ascending. Failure "Error"
// with the line that names the cause (shown through LibraryMessage, false):
// a class box that holds no number, a class width of 0 (every non-diseased
// value equal), or more classes than 32767 in a group (by the number typed:
// the box named, with the most it could hold, also in `out.mostClasses`).
[[nodiscard]] bool BuildFrequencyPolygons(int n1, const std::vector<float>& x1, int n2, const std::vector<float>& x2,
                                          const PolygonOptions& options, FrequencyPolygonPair& out);

} // namespace vq
