#pragma once
// The choices of the linearity options dialog as typed, and the test of
// the column numbers and the outlier limit that OK makes before any method
// runs.
#include <string>

namespace vq {

enum class LinearityMethod {
    kOrdinary,     // lack of fit after ordinary least squares (Option1)
    kWeighted,     // lack of fit after weighted least squares (Option2)
    kSecondDegree, // second-degree polynomial fit (Option3)
    kThirdDegree,  // third-degree polynomial fit (Option4)
};

struct LinearityOptions {
    std::string first;        // Text4, first column
    std::string last;         // Text2, last column
    std::string outlierLimit; // Text3, in SD units
    LinearityMethod method = LinearityMethod::kSecondDegree;
    std::string exponent = "2";   // Text9, weighting exponent
    std::string truncation = "0"; // Text8, truncation of the weighting
    bool percentGoal = true;      // Option5 (else Option6)
    std::string percentLimit = "5"; // Text1, maximum percent deviation
    std::string absoluteLimit;      // Text5, maximum absolute deviation
};

// The column numbers and the outlier limit, read.
struct LinearityChoices {
    int first = 0, last = 0;
    float outlierLimit = 0;
};

// The captions of the boxes Text4, Text2 and Text3 in the dialog.
extern const char* const kLinearityFirstCaption;
extern const char* const kLinearityLastCaption;
extern const char* const kLinearityLimitCaption;

// The dialog's test: first and last as 16-bit whole numbers within 1..500
// with first < last ("Selected column no. < 1 or > 500!"), then the outlier
// limit a number above 0; a box that is no number (or beyond the 16-bit
// range), and a limit of 0 or below, give "Incompatible option value(s)".
// Each refusal has the line that names its box, or the first column after
// the last. False with the message in `refusal`.
[[nodiscard]] bool ReadLinearityChoices(const LinearityOptions& options, LinearityChoices& choices,
                                        std::string& refusal);

} // namespace vq
