#pragma once
// The polynomial-regression windows: their window classes, results analyses, window sets
// (WindowSetParts.h), plot windows and results menus (PolyRegWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

void RegisterPolyRegWindows();

} // namespace vq
