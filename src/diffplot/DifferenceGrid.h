#pragma once
// What the difference-plot results windows share when they write their
// grids and start their runs.
#include "diffplot/calc/DifferenceScale.h"
#include "platform/basic/FigureRounding.h"

#include <QString>
#include <QStringList>

namespace vq {

class ResultsWindow;
class VaSpread;

// The text of column 2 where the correlation could not be formed (every
// difference of the same size, or every average equal).
extern const char* const kCorrelationNotComputed;

// The units of a difference plot's figures (FigureRounding.h), from the
// size of its X and Y values (the largest of their extremes): the values as the data, their
// means, SDs and differences as computed; the relative differences and a
// t have none.
struct DifferenceUnits {
    FigureUnit data, computed, relative;
};
DifferenceUnits DifferenceUnitsOf(double xMin, double xMax, double yMin, double yMax);

// The rows of a correlation: r and its class, or the text above alone.
template <class T>
void WriteCorrelation(VaSpread& g, int row, int rCol, int classCol, const ScaleFigures<T>& f);

// A run starts: the hourglass, the plot windows' design looks and legend.
void StartDifferenceRun(ResultsWindow& window);
// A run ends: its message (if any) after the rows, the default pointer, and
// the plot windows the run completed (failed or not) for the options dialog
// to show. Returns whether the run filled its window set.
bool EndDifferenceRun(ResultsWindow& window, const std::string& message, const QStringList& filledPlots);
// A run stopped by its read of the worksheet before any figure: the
// reader's own box is its stop, or `message` where the reader showed none.
bool EndDifferenceRead(ResultsWindow& window, const std::string& message);

} // namespace vq
