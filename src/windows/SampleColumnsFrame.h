#pragma once
// The frame of two worksheet columns that the two-sample dialogs share:
// Frame1 "Select Data Columns:" with the "No.:" heading, "First Sample:"
// (Text1, "2") and "Second Sample:" (Text2, "3").
#include "platform/runtime/BoxRules.h"

#include <string>
#include <vector>

class QGroupBox;
class QWidget;

namespace vq {

// The two column boxes, by what they hold.
constexpr const char* kFirstSampleBox = "Text1";
constexpr const char* kSecondSampleBox = "Text2";
constexpr const char* kFirstSampleLabel = "Label6";
constexpr const char* kSecondSampleLabel = "Label7";
// Their captions, which messages name them by.
constexpr const char* kFirstSampleCaption = "First Sample:";
constexpr const char* kSecondSampleCaption = "Second Sample:";

QGroupBox* AddSampleColumnsFrame(QWidget* area);

// The two column boxes, each a column from 1 to 500 named by its label
// (or by `firstCaption`, `secondCaption` when given), refused with
// `unreadable` when it holds no 16-bit whole number and with the readers'
// message outside 1 to 500.
std::vector<BoxRule> SampleColumnBoxes(const std::string& unreadable, const std::string& firstCaption = "",
                                       const std::string& secondCaption = "");

} // namespace vq
