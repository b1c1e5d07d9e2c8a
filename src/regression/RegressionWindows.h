#pragma once
// The regression windows: their window classes, results analyses, window sets
// (WindowSetParts.h), plot windows and results menus (RegressionWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

void RegisterRegressionWindows();

} // namespace vq
