#pragma once
// The application state that the main window keeps and every results
// window reads.
#include "windows/ApplicationContext.h"

#include <QString>

namespace vq {

class AppState : public ApplicationContext {
public:
    QString appPath;      // program folder
    QString projectPath;  // project file path
    QString projectTitle; // project title
    QString projectNote;  // project note
    QString decimalsText = "4"; // decimals box text, as typed

    QString ProjectTitle() const override { return projectTitle; }
    // decimalsText as the decimals box's check reads it (a whole number 0
    // to 15, rounded), otherwise 4.
    int ResultDecimals() const override;
    QString ProgramFolder() const override { return appPath; }
    QString MainWindowName() const override;
    QString AboutWindowName() const override;
};

// The application's one state, which the main window keeps and the windows
// read through ApplicationContext (handed to them at start-up).
AppState& State();

// The number of decimal places of results (State().ResultDecimals()).
int NDecPlaces();

} // namespace vq
