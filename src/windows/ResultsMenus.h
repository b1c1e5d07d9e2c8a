#pragma once
// The File and Help menu commands of the results windows: every item that
// the frame does not carry out itself (print, save as, export, print plots,
// the indexed File menus, help and about) arrives here with the item's name
// ("mnuDeming_3", "mnuDif_0", "mnuFilePrint", "mnuHelp_1", ...).
#include <QString>

namespace vq {

class ResultsWindow;

void ResultsMenuCommand(ResultsWindow& window, const QString& item);

} // namespace vq
