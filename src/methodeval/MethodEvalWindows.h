#pragma once
// The method-evaluation windows: their window classes, results analyses, window sets
// (WindowSetParts.h), plot windows and results menus (MethodEvalWindowLayouts.h) and the
// commands of their Statistics items (AnalysisCommands.h), registered at
// start-up by RegisterAllWindows() (app/WindowRegistry.h).
namespace vq {

void RegisterMethodEvalWindows();

} // namespace vq
