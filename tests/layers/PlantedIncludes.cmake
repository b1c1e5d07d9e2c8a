# The layer rules (cmake/LayerRules.cmake) on small trees, each with one
# planted include: every forbidden include is refused with a message naming
# it, the allowed ones pass, and so does the program's own tree.
#   cmake -DRULES=<cmake/LayerRules.cmake> -DSOURCE=<checkout> -DWORK=<scratch folder> -P PlantedIncludes.cmake

# Folders named after expect_refusal are made besides the usual ones.
function(check_tree name file include expect_refusal)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/${file} "#include \"${include}\"\n")
  # Every layer present, so that a rule that globs an empty folder is no pass.
  foreach(folder platform/basic stats windows shared app regression genstat refint methodeval/calc polyreg
          diagnostic ${ARGN})
    file(WRITE ${tree}/src/${folder}/Fine.h "#pragma once\n#include <vector>\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DVORQEL_LAYERS_ROOT=${tree} -P ${RULES}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_refusal)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: src/${file} including ${include} was not refused")
    endif()
    string(FIND "${err}" "${include}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the refusal does not name ${include}:\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: src/${file} including ${include} was refused:\n${err}")
  endif()
endfunction()

# Refused: an analysis reaching another analysis or the application, the
# statistics library or the windows reaching up.
check_tree(analysis_to_analysis genstat/Plots.cpp refint/RefIntervalReport.h TRUE)
check_tree(calc_to_other_calc methodeval/calc/Limit.cpp genstat/calc/OneSample.h TRUE)
check_tree(analysis_to_app regression/Run.cpp app/AppState.h TRUE)
check_tree(polyreg_to_regression polyreg/Dialog.cpp regression/RegressionDialogCommon.h TRUE)
check_tree(stats_to_analysis stats/Fit.cpp polyreg/calc/PolynomialRegression.h TRUE)
check_tree(windows_to_app windows/Menu.cpp app/WindowRegistry.h TRUE)
check_tree(windows_to_analysis windows/Menu.cpp diagnostic/DiagnosticRun.h TRUE)
check_tree(platform_to_windows platform/chart/Chart.cpp windows/PlotWindow.h TRUE)
check_tree(platform_to_stats platform/runtime/Dialog.cpp stats/Readers.h TRUE)
# Refused however the path is spelt: relative to the including file, through
# a detour, or from a calc/ folder two levels down.
check_tree(up_to_app diagnostic/Run.cpp ../app/AppState.h TRUE)
check_tree(here_to_app diagnostic/Run.cpp ./app/AppState.h TRUE)
check_tree(detour_to_app diagnostic/Run.cpp diagnostic/../app/AppState.h TRUE)
check_tree(calc_up_to_analysis refint/calc/Bootstrap.cpp ../../genstat/calc/OneSample.h TRUE)
check_tree(detour_to_analysis genstat/Plots.cpp stats/../refint/RefIntervalReport.h TRUE)
check_tree(out_and_back_to_app polyreg/Run.cpp ../../src/app/AppState.h TRUE)
check_tree(stats_up_to_windows stats/Fit.cpp ../windows/PlotWindow.h TRUE)
# What analyses share of their windows stands above the results frame and
# below the analyses.
check_tree(shared_to_analysis shared/Plots.cpp methodeval/DetectionDotPlotWindow.h TRUE)
check_tree(shared_to_app shared/Plots.cpp ../app/AppState.h TRUE)
check_tree(windows_to_shared windows/PlotWindows.cpp shared/SharedPlotWindows.h TRUE)
# A folder new to src/ is an analysis without a word in the rules: it may
# not reach the application or another analysis, nor they it.
check_tree(new_analysis_to_app newstudy/Run.cpp app/AppState.h TRUE)
check_tree(new_analysis_to_analysis newstudy/Run.cpp ../genstat/GenStatRun.h TRUE)
check_tree(analysis_to_new_analysis genstat/Plots.cpp newstudy/NewStudyRun.h TRUE newstudy)
check_tree(windows_to_new_analysis windows/Menu.cpp newstudy/NewStudyRun.h TRUE newstudy)
# Allowed: an analysis on its own folder and the shared layers; the
# application on an analysis.
check_tree(analysis_to_own genstat/Plots.cpp genstat/calc/OneSample.h FALSE)
check_tree(analysis_to_stats methodeval/calc/Limit.cpp stats/Descriptive.h FALSE)
check_tree(analysis_to_windows refint/Report.cpp windows/ProjectHeader.h FALSE)
check_tree(app_to_analysis app/WindowRegistry.cpp regression/RegressionWindows.h FALSE)
check_tree(analysis_up_to_stats diagnostic/Run.cpp ../stats/Descriptive.h FALSE)
check_tree(analysis_here_to_own_calc genstat/Plots.cpp ./calc/OneSample.h FALSE)
check_tree(calc_up_to_own_folder refint/calc/Bootstrap.cpp ../RefIntervalOptions.h FALSE)
check_tree(new_analysis_to_windows newstudy/Run.cpp windows/ProjectHeader.h FALSE)
check_tree(analysis_to_shared genstat/Plots.cpp shared/SharedPlotWindows.h FALSE)
check_tree(shared_to_windows shared/Plots.cpp windows/PlotDesigns.h FALSE)
check_tree(app_to_new_analysis app/WindowRegistry.cpp newstudy/NewStudyWindows.h FALSE)

# The program's own tree keeps the rules.
execute_process(COMMAND ${CMAKE_COMMAND} -DVORQEL_LAYERS_ROOT=${SOURCE} -P ${RULES}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the source tree breaks a layer rule:\n${err}")
endif()
