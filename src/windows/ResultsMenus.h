#pragma once
// The File and Help menu commands of the results windows: every item that
// the frame does not carry out itself (print, save as, export, print plots,
// the indexed File menus, help and about) arrives here with the item's name
// ("mnuDeming_3", "mnuDif_0", "mnuFilePrint", "mnuHelp_1", ...).
//
// Each analysis declares, per results window, what its items do
// (ResultsMenuLayouts.h, in its folder's registration function): the page title
// of the printed results, the plot windows shown again after printing, the
// file dialogs, the sheet name of the export, the charts of its plot print
// with their picture files and row heights, the options dialog, the windows
// that Exit unloads (and after a failure unloads once more) and each item's
// failure message. The indexed File menus (mnuDeming, mnuDif, mnuFile of
// frmLinPolynReg) hold, by index: 0 options, 1 print, 2 save as, 3 export,
// 4 print plots, 5 exit.
//
// Prints and picture files:
// - a failed print, save or export is reported with the item's message; a
//   cancelled dialog (file or printer) is no failure and shows nothing;
// - the results file gets its two "Results" cells in the file only;
// - a save over an existing file asks first;
// - the plot print prints the plot windows that the run drew (as recorded
//   by ShowRunResults, WindowSets.h) and that are still open, from an empty
//   print grid; chart pictures go to the program's data folder.
#include <QString>

namespace vq {

class ResultsWindow;

// The dispatch hook of ResultsWindow::MenuItemChosen. An item the window's
// layout does not name does nothing.
void ResultsMenuCommand(ResultsWindow& window, const QString& item);

} // namespace vq
