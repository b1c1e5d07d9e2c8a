#pragma once
// The application state that the main window owns and every results
// window reads.
#include <QString>

namespace vq {

struct AppState {
    QString gAppPath;      // program folder
    QString gProjectPath;  // project file path
    QString gProjectTitle; // project title
    QString gProjectNote;  // project note
    QString gNDec = "4";   // decimals box text, as typed
};

AppState& State();

// The number of decimal places of results: gNDec when it is a whole
// number 0 to 15, otherwise 4.
int NDecPlaces();

} // namespace vq
