#pragma once
// Every window and every analysis of the program is registered by one
// explicit call at start-up, RegisterAllWindows(), before the first window
// loads. Each folder of windows has one registration function of its own,
// defined in that folder (e.g. src/regression/RegressionWindows.cpp), which
// registers its window classes (Forms::Register<Class>("name")) and the
// analyses of its results windows (SetResultsAnalysis). A new window is one
// line in its folder's function; a new folder adds its function here and to
// RegisterAllWindows(). It also hands the application's state to the
// windows (SetApplicationContext).
namespace vq {

void RegisterAllWindows();

void RegisterAppWindows();         // src/app/AppWindows.cpp
void RegisterRegressionWindows();  // src/regression/RegressionWindows.cpp
void RegisterDiffPlotWindows();    // src/diffplot/DiffPlotWindows.cpp
void RegisterRefIntWindows();      // src/refint/RefIntWindows.cpp
void RegisterGenStatWindows();     // src/genstat/GenStatWindows.cpp
void RegisterDiagnosticWindows();  // src/diagnostic/DiagnosticWindows.cpp
void RegisterMethodEvalWindows();  // src/methodeval/MethodEvalWindows.cpp
void RegisterPolyRegWindows();     // src/polyreg/PolyRegWindows.cpp

} // namespace vq
