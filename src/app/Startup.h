#pragma once
// What the program does before its first window: the library's messages go
// to message boxes, then the main window loads.

namespace vq {

// Routes the statistical library's messages to modal message boxes.
void InstallLibraryMessageSink();
// The lines that name a worksheet cell find its text as typed in the
// worksheet (TypedCellSource).
void InstallTypedCellSource();
// The lines that name a column's count of values find where its values end
// at an empty cell in the worksheet (ColumnGapSource).
void InstallColumnGapSource();
// Loads and shows the main window, after InstallTypedCellSource and
// InstallColumnGapSource; returns it
// (nullptr if it cannot load).
class VbForm;
VbForm* StartMainWindow();

} // namespace vq
