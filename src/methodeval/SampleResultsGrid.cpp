/*
 * Shared writers for the one-column results: label cells, the header rows 2 to 6, the CV% row, and
 * RunPointer, which holds the hourglass on a window for the length of a scope.
 */
#include "methodeval/SampleResultsGrid.h"

#include "windows/ProjectHeader.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "windows/ResultsGrid.h"

namespace vq {

void WriteLabel(VaSpread& g, int col, int row, const char* text, bool bold)
{
    WriteResultText(g, col, row, QString::fromLatin1(text), bold);
}

void WriteSampleHeader(VaSpread& g, const char* title, const char* columnLabel, int col, const std::string& name,
                       int count)
{
    WriteProjectHeader(g, QString::fromLatin1(title), ProjectHeaderLayout::kProjectOnly);
    WriteLabel(g, 1, 4, columnLabel);
    WriteResultText(g, 2, 4, QString::number(col));
    if (name.empty()) {
        WriteLabel(g, 1, 5, " ");
    } else {
        WriteLabel(g, 1, 5, "   Analyte: ");
        WriteResultText(g, 2, 5, QString::fromStdString(name));
    }
    WriteLabel(g, 1, 6, "  No of obs:  ");
    WriteResultText(g, 2, 6, QString::number(count));
}

void WriteCvRow(VaSpread& g, int row, const char* label, bool defined, const ResultFigure& cv)
{
    if (!defined) {
        WriteLabel(g, 1, row, "  CV% n. d. ");
        return;
    }
    WriteLabel(g, 1, row, label);
    WriteResultNumber(g, 2, row, cv);
}

// The hourglass is set on construction and the default pointer is restored on destruction, so
// every return from the owning scope, early stops included, restores the pointer.
RunPointer::RunPointer(VbForm& window) : window_(window) { window_.SetMousePointer(kHourglassPointer); }

RunPointer::~RunPointer() { window_.SetMousePointer(kDefaultPointer); }

} // namespace vq
