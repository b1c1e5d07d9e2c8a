#pragma once
// A check shared by the plot window tests: the window's button strip shows
// every caption whole, inside the window, no button over another, above the
// chart.
#include <string>

namespace vq {
class PlotWindow;
namespace test {

void ExpectButtonStripWhole(const PlotWindow& window, const std::string& where);

} // namespace test
} // namespace vq
