#pragma once
// The boxes the method-evaluation options dialogs share, for their
// declarations (platform/runtime/BoxRules.h): a column box and an outlier
// limit.
#include "platform/runtime/BoxRules.h"

#include <string>

namespace vq {

// The captions of the precision dialogs' boxes, which name a box or a
// column in a message.
inline constexpr const char* kPrecisionColumnCaption = "x values from Data Column No.:";
inline constexpr const char* kPrecisionLimitCaption = "No. of SD units as outlier rejection limit:";
inline constexpr const char* kPrecisionFirstColumnCaption = "Compute means and SD from Data Column No.(start):";
inline constexpr const char* kPrecisionLastColumnCaption = "Data Column No. (last):";
// The precision profile's boxes of (level, SD) pairs.
inline constexpr const char* kLevelsColumnCaption = "Levels (x) from Data Column No.:";
inline constexpr const char* kProfileSdColumnCaption = "SD values from Data Column No.:";

// The dialogs' message for a box they cannot use.
extern const char* const kOptionValueRefusal; // "Incompatible option value(s)"

// A column box named by `caption`, a column from 1 to `highest` (the bound
// the computation applies): "Incompatible option value(s)" for a text that
// is no 16-bit whole number (an empty box included), "Selected column no. <
// 1 or > HIGHEST!" for a number outside the range.
BoxRule EvaluationColumnBox(const char* box, const std::string& caption, int highest);

// An outlier limit named by `caption`: a number above 0, else
// "Incompatible option value(s)".
BoxRule OutlierLimitBox(const char* box, const std::string& caption);

// The first and the last of a run of level columns, from 1 to `highest`,
// the last not before the first, with the outlier limit: the boxes of
// several precision runs, of a raw-data precision profile and of the
// trueness profile, read when `option` is selected (always when it is
// empty).
void AddLevelRangeBoxes(BoxDeclaration& d, const char* first, const std::string& firstCaption, const char* last,
                        const char* limit, const char* option, int highest);

} // namespace vq
