# The window-name rule (cmake/WindowNames.cmake) on small trees, each with
# one planted line: a name written outside its constant, or declared twice,
# is refused with its file and line; the declarations, comments and other
# strings pass, and so does the program's own tree.
#   cmake -DRULES=<cmake/WindowNames.cmake> -DSOURCE=<checkout> -DWORK=<scratch folder> -P PlantedWindowNames.cmake

function(check_tree name text expect_refusal)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/genstat/GenStatWindows.h
       "#pragma once\nnamespace vq {\ninline constexpr const char* kDotPlotWindow = \"frmDotplot\"; // the dot plot\n}\n")
  file(WRITE ${tree}/src/genstat/Planted.cpp "#include \"genstat/GenStatWindows.h\"\n\nnamespace vq {\n${text}\n}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVORQEL_NAMES_ROOT=${tree} -P ${RULES}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_refusal)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: the planted line was not refused:\n${text}")
    endif()
    # The planted line is line 4 of its file.
    string(FIND "${err}" "src/genstat/Planted.cpp:4:" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the refusal does not name the planted line:\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the planted line was refused:\n${text}\n${err}")
  endif()
endfunction()

# Refused: a name in a call, in a list, wrapped, in a second constant, in an
# alias of another name, after a comment that closes on the same line.
check_tree(call "void Draw() { ChartOf(\"frmDotplot\"); }" TRUE)
check_tree(list "const QStringList kPlots = {kDotPlotWindow, \"frmHistoPlot\"};" TRUE)
check_tree(wrapped "QString Name() { return QStringLiteral(\"ZelmarF1s\"); }" TRUE)
check_tree(declared_twice "inline constexpr const char* kSecondDotPlotWindow = \"frmDotplot\";" TRUE)
check_tree(alias "const char* const kResults = \"frmGenSDisplay\";" TRUE)
check_tree(after_block_comment "/* the plot */ Forms::Unload(\"frmDotplot\");" TRUE)
check_tree(splash "auto* splash = Forms::Load(\"ZlstartF\");" TRUE)
# Allowed: the constant in use, a class's own name, a new window's constant,
# names in comments, strings that are no window names.
check_tree(constant "void Draw() { ChartOf(kDotPlotWindow); }" FALSE)
check_tree(class_name "struct SortDialog {\n    static constexpr const char* kWindowName = \"frmSort\";\n};" FALSE)
check_tree(new_window "inline constexpr const char* kHistogramPlotWindow = \"frmHistoAbsPlot\";" FALSE)
check_tree(line_comment "Draw(); // draws \"frmDotplot\"" FALSE)
check_tree(block_comment "/* ChartOf(\"frmDotplot\") once\n   and \"frmHistoPlot\" */ Draw();" FALSE)
check_tree(other_strings "const char* kUrl = \"http://frm.example\"; const char* kBox = \"Text1\";" FALSE)

# The program's own tree.
execute_process(COMMAND ${CMAKE_COMMAND} -DVORQEL_NAMES_ROOT=${SOURCE} -P ${RULES}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program's own tree:\n${err}")
endif()
