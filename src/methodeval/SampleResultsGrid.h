#pragma once
// What the results of the one-column evaluations (the control chart, the
// single-run precision) have in common: their header rows, the CV% row and
// the results window's pointer.
#include "platform/basic/DecidedFigure.h"
#include "platform/basic/FigureRounding.h"

#include <QString>
#include <string>

namespace vq {

class VaSpread;
class VbForm;

// A label (text cell).
void WriteLabel(VaSpread& g, int col, int row, const char* text, bool bold = false);

// Rows 2 to 6: the bold title, "  Project:" with the project title, the
// column label with the column number, "   Analyte: " with the column's
// name (an unnamed column: " " alone), "  No of obs:  " with the count.
void WriteSampleHeader(VaSpread& g, const char* title, const char* columnLabel, int col, const std::string& name,
                       int count);

// The CV% row: the label and the figure, or "  CV% n. d. " alone when the
// mean is 0 (not defined).
void WriteCvRow(VaSpread& g, int row, const char* label, bool defined, const ResultFigure& cv);

// The hourglass on a window while the object lives.
class RunPointer {
public:
    explicit RunPointer(VbForm& window);
    ~RunPointer();
    RunPointer(const RunPointer&) = delete;
    RunPointer& operator=(const RunPointer&) = delete;

private:
    VbForm& window_;
};

} // namespace vq
