# The files that can share a unity batch, for vorqel-source-check's check of
# the names they both declare (tools/source-check/UnityNames.h). A batch
# holds files of one target, or of one folder of src/ where the target
# batches by folder (vorqel_layer_checked_compile); with a batch of any size,
# `VORQEL_UNITY_BATCH=0` included, any two such files can meet, so each
# target (or folder) is one group, whatever this build's own batches are.
# Every target given vorqel_target_flags is listed; the file holds
#   group LABEL
#   /path/of/a/source.cpp
#   ...

function(vorqel_write_unity_groups out)
  get_property(targets GLOBAL PROPERTY VORQEL_FLAGGED_TARGETS)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(base ${target} SOURCE_DIR)
    get_target_property(by_folder ${target} VORQEL_BATCH_BY_FOLDER)
    set(groups "")
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(c|cpp|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${base} NORMALIZE)
      set(group ${target})
      if(by_folder)
        vorqel_src_folder(${CMAKE_SOURCE_DIR} ${source} folder)
        if(NOT folder)
          continue() # compiled alone
        endif()
        set(group "${target} (${folder}/)")
      endif()
      string(MAKE_C_IDENTIFIER "${group}" id)
      if(NOT id IN_LIST groups)
        list(APPEND groups ${id})
        set(label_${id} "${group}")
        set(files_${id} "")
      endif()
      list(APPEND files_${id} ${source})
    endforeach()
    foreach(id IN LISTS groups)
      list(LENGTH files_${id} count)
      if(count LESS 2)
        continue()
      endif()
      list(SORT files_${id})
      list(JOIN files_${id} "\n" listed)
      string(APPEND text "group ${label_${id}}\n${listed}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
endfunction()
