#include "methodeval/calc/ControlChartOptions.h"

#include "methodeval/calc/ColumnBox.h"

#include <utility>

namespace vq {

const char* const kControlValuesCaption = "x values from col no.:";
const char* const kControlMeanCaption = "Assigned mean of control from col no (row 1):";
const char* const kControlSdCaption = "Assigned SD of control from col no. (row 1):";

std::string ControlChartOptionsRefusal(const ControlChartOptions& options)
{
    const std::pair<const char*, const std::string*> boxes[] = {{kControlValuesCaption, &options.valuesColumn},
                                                                {kControlMeanCaption, &options.meanColumn},
                                                                {kControlSdCaption, &options.sdColumn}};
    for (const auto& [caption, text] : boxes)
        if (std::string refusal = ColumnBoxRefusal(caption, *text); !refusal.empty())
            return refusal;
    return {};
}

} // namespace vq
