# Every window is named once: its name ("frm…", "Zelmar…", "Zl…") stands as
# a string only in the one constant that declares it,
#   static constexpr const char* kWindowName = "frmSort";           (a class's own)
#   inline constexpr const char* kDotPlotWindow = "frmDotplot";    (an analysis's window header)
# and everything else, the window's registration included, uses the constant.
# A name in any other line of code, or declared by two constants, is refused
# with the file and line. Comments may mention names.
#
# Every control the code reads or creates by name ("Text4", "Option1",
# "CheckResiduals", "textNDec") is named the same way: its design name stands
# only in a constant, declared in the header of the window that owns the
# control and named for what the control holds, ending in its kind,
#   static constexpr const char* kOutlierLimitBox = "Text4";
#   inline constexpr const char* kDataColumnBoxes[4] = {"Text10", "Text11", "Text12", "Text13"};
# The same design name may stand in the constants of different windows.
# As a script on any tree:
#   cmake -DVORQEL_NAMES_ROOT=<tree> -P cmake/WindowNames.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.24)
endif()

set(VORQEL_WINDOW_NAME_PATTERN "\"(frm|Zelmar|Zl)[A-Za-z0-9_]*\"")
set(VORQEL_CONTROL_NAME_PATTERN "\"(Text|text|Option|Check|Combo|List)([0-9A-Z]|x[A-Za-z])[A-Za-z0-9_]*\"")
set(VORQEL_CONTROL_CONSTANT_PATTERN
    "^[ \t]*(static[ \t]+|inline[ \t]+)?constexpr const char\\* k[A-Za-z0-9]*(Box|Boxes|Option|Options|Check|Checks|Combo|List)(<open>[0-9]*<close>)? = (\"[A-Za-z0-9_]+\"|{\"[A-Za-z0-9_]+\"(, \"[A-Za-z0-9_]+\")*})<semicolon>[ \t]*$")

function(vorqel_check_window_names root)
  get_filename_component(root ${root} ABSOLUTE)
  file(GLOB_RECURSE files ${root}/src/*.cpp ${root}/src/*.h)
  list(SORT files)
  set(faults "")
  set(declared "")
  foreach(file ${files})
    file(READ ${file} content)
    string(FIND "${content}" "\"" any)
    if(any EQUAL -1)
      continue()
    endif()
    # One list element a line: the list's own separators and brackets are
    # taken out of the text first.
    string(REPLACE ";" "<semicolon>" content "${content}")
    string(REPLACE "[" "<open>" content "${content}")
    string(REPLACE "]" "<close>" content "${content}")
    string(REPLACE "\\\n" "<continued>" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    file(RELATIVE_PATH shown ${root} ${file})
    set(number 0)
    set(inBlockComment FALSE)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # Block comments: what lies between /* and */ is no code.
      if(inBlockComment)
        string(FIND "${line}" "*/" end)
        if(end EQUAL -1)
          continue()
        endif()
        math(EXPR end "${end} + 2")
        string(SUBSTRING "${line}" ${end} -1 line)
        set(inBlockComment FALSE)
      endif()
      string(REGEX REPLACE "/\\*.*\\*/" "" line "${line}")
      string(FIND "${line}" "/*" open)
      if(NOT open EQUAL -1)
        string(SUBSTRING "${line}" 0 ${open} line)
        set(inBlockComment TRUE)
      endif()
      # A line comment: from the first // that stands outside a string.
      set(code "${line}")
      string(FIND "${line}" "//" slashes)
      if(NOT slashes EQUAL -1)
        string(SUBSTRING "${line}" 0 ${slashes} before)
        string(REGEX MATCHALL "\"" quotes "${before}")
        list(LENGTH quotes count)
        math(EXPR odd "${count} % 2")
        if(odd EQUAL 0)
          set(code "${before}")
        endif()
      endif()
      string(REGEX MATCHALL "${VORQEL_CONTROL_NAME_PATTERN}" controls "${code}")
      if(controls AND NOT (file MATCHES "\\.h$" AND code MATCHES "${VORQEL_CONTROL_CONSTANT_PATTERN}"))
        string(STRIP "${line}" text)
        list(JOIN controls ", " listed)
        list(APPEND faults "${shown}:${number}: control ${listed} outside a constant of its window's header: ${text}")
      endif()
      string(REGEX MATCHALL "${VORQEL_WINDOW_NAME_PATTERN}" names "${code}")
      if(NOT names)
        continue()
      endif()
      if(code MATCHES "^[ \t]*(static[ \t]+|inline[ \t]+)?constexpr const char\\* k[A-Za-z0-9]*Window[A-Za-z0-9]* = (\"[A-Za-z0-9_]+\")<semicolon>[ \t]*$")
        set(name "${CMAKE_MATCH_2}")
        if(name IN_LIST declared)
          list(APPEND faults "${shown}:${number}: ${name} is declared a second time")
        endif()
        list(APPEND declared "${name}")
      else()
        string(STRIP "${line}" text)
        list(JOIN names ", " listed)
        list(APPEND faults "${shown}:${number}: ${listed} outside its constant: ${text}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(LENGTH faults count)
    list(JOIN faults "\n" report)
    string(REPLACE "<semicolon>" ";" report "${report}")
    string(REPLACE "<open>" "[" report "${report}")
    string(REPLACE "<close>" "]" report "${report}")
    string(REPLACE "<continued>" "\\" report "${report}")
    message(FATAL_ERROR "${count} window or control names written where their constant belongs:\n${report}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT VORQEL_NAMES_ROOT)
    message(FATAL_ERROR "VORQEL_NAMES_ROOT (the tree to check) is not set")
  endif()
  vorqel_check_window_names(${VORQEL_NAMES_ROOT})
endif()
