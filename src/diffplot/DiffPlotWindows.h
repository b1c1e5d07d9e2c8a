#pragma once
// The difference-plot windows: their window classes, results analyses, window sets
// (WindowSetParts.h), plot windows and results menus (DiffPlotWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

void RegisterDiffPlotWindows();

} // namespace vq
