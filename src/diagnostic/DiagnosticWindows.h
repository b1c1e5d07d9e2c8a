#pragma once
// The diagnostic-test windows: their window classes, results analyses, window sets
// (WindowSetParts.h), plot windows and results menus (DiagnosticWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

void RegisterDiagnosticWindows();

} // namespace vq
