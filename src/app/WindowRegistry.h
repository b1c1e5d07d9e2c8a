#pragma once
// Every window and every analysis of the program is registered by one
// explicit call at start-up, RegisterAllWindows(), before the first window
// loads. Each folder of windows has one registration function of its own,
// defined in that folder (e.g. src/regression/RegressionWindows.cpp), which
// registers its window classes (Forms::Register<Class>("name")), its window
// sets, plot windows and results menus, the analyses of its results windows
// (SetResultsAnalysis) and the commands behind its items of the main
// window's Statistics menu (SetAnalysisCommand). A new window is one
// line in its folder's function; a new folder declares its function in a
// header of its own (e.g. regression/RegressionWindows.h) and adds the call to
// RegisterAllWindows(). It also hands the application's state to the
// windows (SetApplicationContext).
namespace vq {

void RegisterAllWindows();

void RegisterAppWindows(); // src/app/AppWindows.cpp

} // namespace vq
