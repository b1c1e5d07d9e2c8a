# The layers of src/ include only what lies below them:
#   platform/  nothing of the application, its windows, the statistical
#              library or the analyses;
#   stats/     nothing of the application, its windows or the analyses;
#   windows/   nothing of the application (its state is read through
#              windows/ApplicationContext.h), of shared/ or of an analysis;
#   shared/    what two analyses share of their windows: nothing of the
#              application and no analysis;
#   app/       anything;
#   every other folder of src/ is an analysis (with its calc/): nothing of
#              app/ and no other analysis; what two analyses share lies in
#              stats/, windows/ or shared/. A folder added to src/ is an analysis
#              under these rules the day it is added.
# An include is judged by the file it names, not by its spelling: each
# "…" or <…> is normalised against the including file's folder and against
# src/ (the two places the compiler looks), and every folder of src/ that
# either lands in is checked ("../app/AppState.h", "./app/AppState.h" and
# "diagnostic/../app/AppState.h" all name app/).
# Used by the build (include() and vorqel_check_layers(<source dir>)) and
# as a script on any tree:
#   cmake -DVORQEL_LAYERS_ROOT=<tree> -P cmake/LayerRules.cmake
# A violation stops with a message naming the file and the include.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.24)
endif()

# The shared layers; every other folder of src/ is an analysis.
set(VORQEL_SHARED_LAYERS platform stats windows shared app)

# The analysis folders of the tree: the folders of src/ that are not a
# shared layer.
function(vorqel_analysis_folders root out)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${root}/src ${root}/src/*)
  set(analyses "")
  foreach(entry ${entries})
    if(IS_DIRECTORY ${root}/src/${entry} AND NOT entry IN_LIST VORQEL_SHARED_LAYERS)
      list(APPEND analyses ${entry})
    endif()
  endforeach()
  list(SORT analyses)
  set(${out} ${analyses} PARENT_SCOPE)
endfunction()

# The folders of src/ (first path element) that the include `name` of the
# file `source` can reach: through the including file's folder and through
# src/, each normalised. A place outside src/ reaches no layer.
function(vorqel_included_folders root source name out)
  get_filename_component(folder ${source} DIRECTORY)
  set(root_src ${root}/src)
  set(folders "")
  foreach(base ${folder} ${root}/src)
    cmake_path(SET place NORMALIZE "${base}/${name}")
    cmake_path(IS_PREFIX root_src "${place}" inside)
    if(inside)
      file(RELATIVE_PATH relative ${root}/src ${place})
      string(REGEX MATCH "^[^/]+/" top "${relative}")
      if(top)
        string(REGEX REPLACE "/$" "" top "${top}")
        list(APPEND folders ${top})
      endif()
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Refuses any file of src/<folder> that includes a header of one of the
# folders of src/ listed in `forbidden`.
function(vorqel_forbid_includes root folder forbidden)
  file(GLOB_RECURSE sources ${root}/src/${folder}/*.cpp ${root}/src/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "[\"<]([^\">]+)[\">]" quoted "${line}")
      set(name "${CMAKE_MATCH_1}")
      vorqel_included_folders(${root} ${source} "${name}" reached)
      foreach(target ${reached})
        if(target IN_LIST forbidden)
          message(FATAL_ERROR "${source} includes ${quoted}, a header of src/${target}: "
                              "src/${folder} must not depend on ${target}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

function(vorqel_check_layers root)
  get_filename_component(root ${root} ABSOLUTE)
  vorqel_analysis_folders(${root} analyses)
  vorqel_forbid_includes(${root} platform "app;windows;shared;stats;${analyses}")
  vorqel_forbid_includes(${root} stats "app;windows;shared;${analyses}")
  vorqel_forbid_includes(${root} windows "app;shared;${analyses}")
  vorqel_forbid_includes(${root} shared "app;${analyses}")
  foreach(analysis ${analyses})
    set(others ${analyses})
    list(REMOVE_ITEM others ${analysis})
    vorqel_forbid_includes(${root} ${analysis} "app;${others}")
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT VORQEL_LAYERS_ROOT)
    message(FATAL_ERROR "VORQEL_LAYERS_ROOT (the tree to check) is not set")
  endif()
  vorqel_check_layers(${VORQEL_LAYERS_ROOT})
endif()
