#pragma once
// The commands that start the analyses, keyed by the name of the main
// window's menu item ("mnuStatOLR", "mnuStatRef", ...). The main window
// defines its Statistics menu, the items and their order; what an item does
// comes from the analysis, which registers its commands in its folder's
// registration function:
//
//   SetAnalysisWindow("mnuStatRef", "frmRefO");
#include <QString>
#include <functional>

namespace vq {

using AnalysisCommand = std::function<void()>;

// Registers (or replaces) the command of a menu item.
void SetAnalysisCommand(const QString& menuItem, AnalysisCommand command);
// Registers as the item's command: load the window and show it, not modal.
void SetAnalysisWindow(const QString& menuItem, const QString& window);
// Runs the command of the item. An item with none is a fault of the
// program (ProgramFault), like a window name that does not exist. What the
// command throws passes to the caller.
void RunAnalysisCommand(const QString& menuItem);
// Whether the item has a command.
bool HasAnalysisCommand(const QString& menuItem);

} // namespace vq
