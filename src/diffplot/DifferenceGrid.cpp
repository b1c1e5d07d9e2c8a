/*
 * Holds what the difference-plot results windows share: figure units taken from the data's size,
 * the correlation row, and the bracket of each run. StartDifferenceRun opens a run.
 * EndDifferenceRun or EndDifferenceRead closes it, restoring the pointer and storing the filled
 * plot windows in kRunPlotsProperty, which the options dialog reads afterwards.
 */
#include "diffplot/DifferenceGrid.h"

#include "diffplot/DifferencePlots.h"
#include "platform/runtime/RunStop.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace vq {

const char* const kCorrelationNotComputed = "  r could not be computed";

DifferenceUnits DifferenceUnitsOf(double xMin, double xMax, double yMin, double yMax)
{
    // The largest absolute extreme sets both units. For example, x in -3..2 and y in 0..250 give
    // size 250. The relative unit stays at its default.
    const double size = std::max({std::fabs(xMin), std::fabs(xMax), std::fabs(yMin), std::fabs(yMax)});
    DifferenceUnits u;
    u.data = DataUnit(size);
    u.computed = DataUnit(size);
    return u;
}

template <class T>
void WriteCorrelation(VaSpread& g, int row, int rCol, int classCol, const ScaleFigures<T>& f)
{
    if (!f.rComputed) {
        WriteResultText(g, rCol, row, QString::fromLatin1(kCorrelationNotComputed));
        return;
    }
    WriteResultNumber(g, rCol, row, f.r);
    WriteResultText(g, classCol, row, QString::fromStdString(f.rClass));
}

template void WriteCorrelation<float>(VaSpread&, int, int, int, const ScaleFigures<float>&);
template void WriteCorrelation<double>(VaSpread&, int, int, int, const ScaleFigures<double>&);

void StartDifferenceRun(ResultsWindow& window)
{
    window.SetMousePointer(kHourglassPointer);
    // Clears the previous run's plot list before anything is filled.
    window.setProperty(kRunPlotsProperty, QStringList());
    RestoreDifferencePlotDesign();
}

bool EndDifferenceRun(ResultsWindow& window, const std::string& message, const QStringList& filledPlots)
{
    const bool failed = !message.empty();
    if (failed)
        StopRun(window, message);
    window.SetMousePointer(kDefaultPointer);
    // A run that fails after completing a chart still shows it.
    window.setProperty(kRunPlotsProperty, filledPlots);
    // True only for a run with no message that filled at least one plot window.
    return !failed && !filledPlots.isEmpty();
}

bool EndDifferenceRead(ResultsWindow& window, const std::string& message)
{
    StopRun(window, message);
    // The stop is already shown, so an empty message keeps EndDifferenceRun silent. With no plots,
    // it returns false.
    return EndDifferenceRun(window, std::string(), {});
}

} // namespace vq
