#pragma once
// What the project commands share with the Excel import.
#include "windows/ProjectFields.h"

#include <QString>

namespace vq {

class VaSpread;

// The project file before the project is saved under a name of its own:
// "Project 1" (no extension) in the program's writable folder.
QString DefaultProjectPath();

// "Notice that existing project data and results are lost, Still proceed?"
// (Yes / No, critical icon), asked only when the worksheet has a used row.
// True when the command may go on.
bool ConfirmDiscardWorksheet();

// The question (when the worksheet is not empty), then an open dialog
// titled "Open" with `filter`: the chosen file, or the empty text when the
// user answered No or cancelled.
QString ConfirmAndChooseFile(const QString& filter);

// A fresh project: title "Project 1 " (also in the title box, whose change
// handler then runs), empty note, the default project path and the "Main
// Menu" caption with the title.
void ResetProject();

// The worksheet's display as it is after start-up: scrolled to its first
// cell, names row shaded grey.
void ResetWorksheetDisplay(VaSpread* grid);

// No work lost. The project (worksheet cells, title and note) as it was
// last saved, opened or begun is remembered; exit asks about what changed
// since.
void RememberProjectAsSaved();
bool ProjectChangedSinceSaved();
// Whether the project has a file of its own (it was saved or opened).
bool ProjectHasFile();
// Asked on exit: when the project changed, whether to save it (Yes, No,
// Cancel); Yes saves, through Save As where the project has no file yet.
// False when the program must stay open (Cancel, or a save that did not
// happen).
bool AskToSaveChanges();

} // namespace vq
