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
#
# Two checks hold the rules:
# - What the compiler opened. Every source file of src/ is compiled through
#   cmake/CompileAndCheckLayers.sh (vorqel_layer_checked_compile), which
#   reads the dependency file the compiler wrote and refuses the object when
#   a file of src/<folder> opened a file (its real path, symbolic links
#   followed) of a folder the rules forbid it, however the include was
#   spelt: through a macro, a symbolic link, a file of another name, from
#   any include folder. The refused object is deleted, so the next build
#   compiles and refuses it again. In a unity build the files compiled
#   together come from one folder of src/ (their unity group), and a file
#   opened is laid at the door of the source that opened it first.
# - The include lines as written, of every .cpp and .h of src/ (also the
#   headers no file of their own folder includes): each "…" or <…> is
#   normalised against the including file's folder and against src/, and
#   every folder of src/ that either lands in is checked ("../app/AppState.h",
#   "./app/AppState.h" and "diagnostic/../app/AppState.h" all name app/).
#   Used by the build (include() and vorqel_check_layers(<source dir>)) and
#   as a script on any tree:
#     cmake -DVORQEL_LAYERS_ROOT=<tree> -P cmake/LayerRules.cmake
# A violation stops with a message naming the file and what it included.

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

# The folders of src/ that the files of src/<folder> may not reach, the
# tree's analysis folders being `analyses`.
function(vorqel_forbidden_folders folder analyses out)
  if(folder STREQUAL "platform")
    set(forbidden app windows shared stats ${analyses})
  elseif(folder STREQUAL "stats")
    set(forbidden app windows shared ${analyses})
  elseif(folder STREQUAL "windows")
    set(forbidden app shared ${analyses})
  elseif(folder STREQUAL "shared")
    set(forbidden app ${analyses})
  elseif(folder STREQUAL "app")
    set(forbidden "")
  else()
    set(forbidden app ${analyses})
    list(REMOVE_ITEM forbidden ${folder})
  endif()
  set(${out} ${forbidden} PARENT_SCOPE)
endfunction()

# The folder of src/ (first path element) that the normalised absolute
# `place` lies in; empty outside src/ or for a file of src/ itself.
function(vorqel_src_folder root place out)
  set(root_src ${root}/src)
  set(top "")
  cmake_path(IS_PREFIX root_src "${place}" inside)
  if(inside)
    file(RELATIVE_PATH relative ${root_src} ${place})
    string(REGEX MATCH "^[^/]+/" top "${relative}")
    string(REGEX REPLACE "/$" "" top "${top}")
  endif()
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

# ---- The include lines as written ----

# The folders of src/ that the include `name` of the file `source` can
# reach: through the including file's folder and through src/, each
# normalised. A place outside src/ reaches no layer.
function(vorqel_included_folders root source name out)
  get_filename_component(folder ${source} DIRECTORY)
  set(folders "")
  foreach(base ${folder} ${root}/src)
    cmake_path(SET place NORMALIZE "${base}/${name}")
    vorqel_src_folder(${root} "${place}" top)
    if(top)
      list(APPEND folders ${top})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Refuses any file of src/<folder> that includes a header of a folder of
# src/ the rules forbid it.
function(vorqel_forbid_includes root folder analyses)
  vorqel_forbidden_folders(${folder} "${analyses}" forbidden)
  if(NOT forbidden)
    return()
  endif()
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
  foreach(folder ${VORQEL_SHARED_LAYERS} ${analyses})
    vorqel_forbid_includes(${root} ${folder} "${analyses}")
  endforeach()
endfunction()

# ---- What the compiler opened ----

# The source files a compilation of `compiled` compiles: the files a unity
# source includes, or the file itself; each normalised.
function(vorqel_compiled_sources compiled base out)
  set(sources "")
  if(compiled MATCHES "/Unity/unity_[^/]*\\.(c|cxx)$")
    file(STRINGS ${compiled} lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" included "${line}")
      cmake_path(ABSOLUTE_PATH included BASE_DIRECTORY ${base} NORMALIZE)
      list(APPEND sources ${included})
    endforeach()
  else()
    cmake_path(ABSOLUTE_PATH compiled BASE_DIRECTORY ${base} NORMALIZE)
    set(sources ${compiled})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Refuses a compilation of `compiled` (run in the folder `base`) whose
# dependency file `depfile` lists a file, by its real path, of a folder of
# src/ that the source opening it first may not reach.
function(vorqel_check_opened root compiled depfile base)
  file(REAL_PATH ${root} root)
  vorqel_analysis_folders(${root} analyses)
  vorqel_compiled_sources(${compiled} ${base} sources)
  file(READ ${depfile} text)
  # "object: first second \<newline> third ...": the files after the colon.
  string(REPLACE "\\\n" " " text "${text}")
  string(REGEX REPLACE "^[^\n]*:[ \t]" "" text "${text}")
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t\n]+" ";" opened "${text}")
  set(faults "")
  foreach(file IN LISTS opened)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${base} NORMALIZE OUTPUT_VARIABLE as_named)
    if(as_named IN_LIST sources)
      file(REAL_PATH ${as_named} source_real)
      vorqel_src_folder(${root} ${source_real} folder)
      set(forbidden "")
      if(folder)
        vorqel_forbidden_folders(${folder} "${analyses}" forbidden)
      endif()
      continue()
    endif()
    if(NOT forbidden)
      continue()
    endif()
    file(REAL_PATH ${as_named} real)
    vorqel_src_folder(${root} ${real} reached)
    if(reached AND reached IN_LIST forbidden)
      file(RELATIVE_PATH shown ${root} ${real})
      file(RELATIVE_PATH opener ${root} ${source_real})
      set(how "")
      if(NOT as_named STREQUAL real)
        set(how " (opened as ${file})")
      endif()
      string(APPEND faults "${opener} opens ${shown}${how}, a file of src/${reached}: "
                           "src/${folder} must not depend on ${reached}\n")
    endif()
  endforeach()
  if(faults)
    message(FATAL_ERROR "${faults}")
  endif()
endfunction()

# Compiles the target's sources through the layer check of what the
# compiler opened; in a unity build, the target's sources are compiled in
# batches of up to VORQEL_UNITY_BATCH files of one folder of src/ (0: one
# batch a folder), so that what a batch opened is judged by one folder's
# rules. Call once the target has all its sources.
function(vorqel_layer_checked_compile target)
  set(root ${CMAKE_SOURCE_DIR})
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(NOT launcher)
    set(launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
    sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CompileAndCheckLayers.sh ${CMAKE_COMMAND}
    ${CMAKE_CURRENT_FUNCTION_LIST_FILE} ${root} ${launcher})
  # Read by the check of the names that meet in a batch (cmake/UnityBatches.cmake).
  set_property(TARGET ${target} PROPERTY VORQEL_BATCH_BY_FOLDER ON)
  get_target_property(unity ${target} UNITY_BUILD)
  if(NOT unity)
    return()
  endif()
  get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(c|cpp|cxx)$")
  # Each folder's sources, sorted; outside src/'s folders, compiled alone.
  set(folders "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    vorqel_src_folder(${root} ${source} folder)
    if(folder)
      list(APPEND folders ${folder})
      list(APPEND sources_${folder} ${source})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  # A folder of n sources in ceil(n / batch) batches of even size.
  foreach(folder IN LISTS folders)
    list(SORT sources_${folder})
    list(LENGTH sources_${folder} count)
    set(batches 1)
    if(batch GREATER 0)
      math(EXPR batches "(${count} + ${batch} - 1) / ${batch}")
    endif()
    set(index 0)
    foreach(source IN LISTS sources_${folder})
      math(EXPR chunk "${index} * ${batches} / ${count}")
      set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${folder}_${chunk})
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_property(TARGET ${target} PROPERTY UNITY_BUILD_MODE GROUP)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT VORQEL_LAYERS_ROOT)
    message(FATAL_ERROR "VORQEL_LAYERS_ROOT (the tree to check) is not set")
  endif()
  if(VORQEL_LAYERS_DEPFILE)
    # Called by CompileAndCheckLayers.sh after a compilation, in its folder.
    vorqel_check_opened(${VORQEL_LAYERS_ROOT} ${VORQEL_LAYERS_COMPILED} ${VORQEL_LAYERS_DEPFILE}
                        ${CMAKE_CURRENT_BINARY_DIR})
  else()
    vorqel_check_layers(${VORQEL_LAYERS_ROOT})
  endif()
endif()
