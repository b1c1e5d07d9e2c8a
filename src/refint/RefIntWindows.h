#pragma once
// The reference-interval windows: their window classes, results analyses, window sets
// (WindowSetParts.h), plot windows and results menus (RefIntWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

void RegisterRefIntWindows();

} // namespace vq
