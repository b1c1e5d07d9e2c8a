#include "app/WindowRegistry.h"

#include "app/AppState.h"
#include "windows/ApplicationContext.h"
#include "windows/WindowSets.h"

namespace vq {

void RegisterAllWindows()
{
    // The windows read the application's state through its interface.
    SetApplicationContext(&State());
    RegisterResultsFrameWindows(); // src/windows/WindowSets.cpp
    RegisterAppWindows();
    RegisterRegressionWindows();
    RegisterDiffPlotWindows();
    RegisterRefIntWindows();
    RegisterGenStatWindows();
    RegisterDiagnosticWindows();
    RegisterMethodEvalWindows();
    RegisterPolyRegWindows();
}

} // namespace vq
