# The layer rules (cmake/LayerRules.cmake) on small trees, each with one
# planted include: every forbidden include is refused with a message naming
# it, the allowed ones pass, and so does the program's own tree. Then the
# build itself: a small tree compiled as the program is, with each
# generator at hand, refuses every way of reaching a forbidden file that
# compiles.
#   cmake -DRULES=<cmake/LayerRules.cmake> -DSOURCE=<checkout> -DWORK=<scratch folder> -DCXX=<compiler>
#     -P PlantedIncludes.cmake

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

# ---- The build refuses what the compiler opened ----

# A tree of the layers with a header of the application, one of the windows
# and one of an analysis, compiled as the program compiles src/
# (vorqel_layer_checked_compile), in a build folder inside it.
function(make_compiled_tree tree)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/app/AppState.h "#pragma once\ninline int AppState() { return 1; }\n")
  file(WRITE ${tree}/src/windows/ProjectHeader.h "#pragma once\ninline int ProjectHeader() { return 2; }\n")
  file(WRITE ${tree}/src/diagnostic/DiagnosticRun.h "#pragma once\ninline int DiagnosticRun() { return 3; }\n")
  foreach(folder platform/basic stats shared genstat)
    file(WRITE ${tree}/src/${folder}/Fine.h "#pragma once\n")
  endforeach()
  file(WRITE ${tree}/src/diagnostic/Up.inc "#include \"../app/AppState.h\"\n")
  file(CREATE_LINK ../app/AppState.h ${tree}/src/diagnostic/State.h SYMBOLIC)
  file(CREATE_LINK ../windows/ProjectHeader.h ${tree}/src/stats/Header.h SYMBOLIC)
  file(CREATE_LINK ../diagnostic/DiagnosticRun.h ${tree}/src/app/Run.h SYMBOLIC)
  # Files that reach nothing forbidden, to share a unity batch with.
  file(WRITE ${tree}/src/diagnostic/Clean.cpp "#include \"windows/ProjectHeader.h\"\nint Clean() { return ProjectHeader(); }\n")
  file(WRITE ${tree}/src/app/UsesState.cpp "#include \"app/AppState.h\"\nint UsesState() { return AppState(); }\n")
  file(WRITE ${tree}/CMakeLists.txt "cmake_minimum_required(VERSION 3.24)
project(Planted CXX)
# No line printed for each rule: with Makefiles, each is a run of CMake,
# which cost more than the small compilations (the refusals the test reads
# are the check's own output).
set_property(GLOBAL PROPERTY RULE_MESSAGES OFF)
include(${RULES})
file(MAKE_DIRECTORY \${CMAKE_BINARY_DIR}/generated)
function(planted name unity)
  add_library(\${name} OBJECT \${ARGN})
  target_include_directories(\${name} PRIVATE src \${CMAKE_BINARY_DIR}/generated)
  set_target_properties(\${name} PROPERTIES UNITY_BUILD \${unity} UNITY_BUILD_BATCH_SIZE 4)
  vorqel_layer_checked_compile(\${name})
endfunction()
")
endfunction()

# Each case: the file planted and its text (no semicolon: the cases are a
# list). Refused, an analysis reaching the application: by a path relative
# to the file, to src/, through a detour, through a macro, through a
# symbolic link, through a file of another name (.inc), by a directive
# continued on the next line, by a directive after a comment, and by a path
# that lands in src/ only from the generated include folder of the build.
set(refused
  diagnostic/UpToApp.cpp "#include \"../app/AppState.h\"\n"
  diagnostic/HereToApp.cpp "#include \"./app/AppState.h\"\n"
  diagnostic/DetourToApp.cpp "#include \"diagnostic/../app/AppState.h\"\n"
  diagnostic/MacroToApp.cpp "#define STATE_HEADER \"../app/AppState.h\"\n#include STATE_HEADER\n"
  diagnostic/LinkToApp.cpp "#include \"State.h\"\n"
  diagnostic/IncToApp.cpp "#include \"Up.inc\"\n"
  diagnostic/ContinuedToApp.cpp "#include \\\n  \"../app/AppState.h\"\n"
  diagnostic/CommentToApp.cpp "/* the state */ #include \"../app/AppState.h\"\n"
  diagnostic/calc/GeneratedToApp.cpp "#include \"../../src/app/AppState.h\"\n"
  # The other layers' rules: the windows reaching an analysis through a
  # macro, the statistics library reaching up through a link.
  windows/MacroToAnalysis.cpp "#define RUN_HEADER \"diagnostic/DiagnosticRun.h\"\n#include RUN_HEADER\n"
  stats/LinkToWindows.cpp "#include \"Header.h\"\n")
# Allowed: an analysis reaching the windows and its own folder, the
# application reaching an analysis, however spelt.
set(allowed
  diagnostic/MacroToWindows.cpp "#define HEADER \"windows/ProjectHeader.h\"\n#include HEADER\n"
  genstat/calc/ContinuedToOwn.cpp "#include \\\n  \"../Fine.h\"\n"
  app/LinkToAnalysis.cpp "#include \"Run.h\"\n")
# Compiled together with clean files: refused in a batch of its folder and
# named all the same; the application and an analysis in one unity build
# (each batch judged by its own folder's rules).
set(unity_refused diagnostic/MacroToAppToo.cpp
  "#define STATE_HEADER \"../app/AppState.h\"\n#include STATE_HEADER\n")
set(unity_allowed app/AppToo.cpp "#include \"../app/AppState.h\"\n")

# Writes the cases' files and one library of them; sets <name>_files.
function(plant tree name unity cases)
  set(files "")
  while(cases)
    list(POP_FRONT cases file text)
    file(WRITE ${tree}/src/${file} "${text}")
    list(APPEND files ${file})
  endwhile()
  list(TRANSFORM files PREPEND src/ OUTPUT_VARIABLE sources)
  file(APPEND ${tree}/CMakeLists.txt "planted(${name} ${unity} ${sources} ${ARGN})\n")
  set(${name}_files ${files} PARENT_SCOPE)
endfunction()

# Builds `targets` going on after a failure; `out` gets what it printed,
# `built` whether it succeeded.
function(build_planted tree generator targets out built)
  if(generator STREQUAL "Ninja")
    set(keep_going -k 0)
  else()
    set(keep_going -k)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree}/build --target ${targets} -- ${keep_going}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
  if(rc EQUAL 0)
    set(${built} TRUE PARENT_SCOPE)
  else()
    set(${built} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(check_compiled generator make_program)
  string(MAKE_C_IDENTIFIER "${generator}" id)
  set(tree ${WORK}/compiled_${id})
  make_compiled_tree(${tree})
  plant(${tree} refused OFF "${refused}")
  plant(${tree} allowed OFF "${allowed}")
  plant(${tree} unity_refused ON "${unity_refused}" src/diagnostic/Clean.cpp)
  plant(${tree} unity_allowed ON "${unity_allowed}" src/diagnostic/Clean.cpp src/app/UsesState.cpp)
  # The compiler is the build's own: not tried again.
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${tree}/build -G ${generator}
                    -DCMAKE_MAKE_PROGRAM=${make_program} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_COMPILER_FORCED=ON
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${generator}: the planted tree does not configure:\n${out}\n${err}")
  endif()
  # Every refused file in one build; then the unity batch once more: a
  # refused build leaves no object that a second build would take for done.
  set(targets refused unity_refused)
  set(files ${refused_files} ${unity_refused_files})
  foreach(attempt first second)
    build_planted(${tree} ${generator} "${targets}" out built)
    if(built)
      message(FATAL_ERROR "${generator}: the planted files were built (${attempt} build):\n${out}")
    endif()
    foreach(file ${files})
      string(FIND "${out}" "src/${file} opens src/" named)
      if(named EQUAL -1)
        message(FATAL_ERROR "${generator}: src/${file} was not refused (${attempt} build):\n${out}")
      endif()
    endforeach()
    set(targets unity_refused)
    set(files ${unity_refused_files})
  endforeach()
  build_planted(${tree} ${generator} "allowed;unity_allowed" out built)
  if(NOT built)
    message(FATAL_ERROR "${generator}: an allowed include was refused:\n${out}")
  endif()
endfunction()

set(generators 0)
find_program(make_program NAMES make gmake)
if(make_program)
  check_compiled("Unix Makefiles" ${make_program})
  math(EXPR generators "${generators} + 1")
endif()
find_program(ninja_program NAMES ninja ninja-build)
if(ninja_program)
  check_compiled(Ninja ${ninja_program})
  math(EXPR generators "${generators} + 1")
endif()
if(generators EQUAL 0)
  message(FATAL_ERROR "neither make nor ninja found: the build's check was not tried")
endif()
