# The window- and control-name rule (cmake/WindowNames.cmake) on small
# trees, each with one planted line: a name written outside its constant, or
# a window's declared twice, is refused with its file and line; the
# declarations, comments and other strings pass, and so does the program's
# own tree.
#   cmake -DRULES=<cmake/WindowNames.cmake> -DSOURCE=<checkout> -DWORK=<scratch folder> -P PlantedWindowNames.cmake

# The planted line goes into src/genstat/Planted.cpp, or into Planted.h when
# a fourth argument says "h".
function(check_tree name text expect_refusal)
  set(ext cpp)
  if(ARGC GREATER 3)
    set(ext ${ARGV3})
  endif()
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/genstat/GenStatWindows.h
       "#pragma once\nnamespace vq {\ninline constexpr const char* kDotPlotWindow = \"frmDotplot\"; // the dot plot\n}\n")
  file(WRITE ${tree}/src/genstat/Planted.${ext} "#include \"genstat/GenStatWindows.h\"\n\nnamespace vq {\n${text}\n}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVORQEL_NAMES_ROOT=${tree} -P ${RULES}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_refusal)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: the planted line was not refused:\n${text}")
    endif()
    # The planted line is line 4 of its file.
    string(FIND "${err}" "src/genstat/Planted.${ext}:4:" at)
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
check_tree(other_strings "const char* kUrl = \"http://frm.example\"; const char* kCaption = \"Total\";" FALSE)

# Controls. Refused: a design name read, written or created by literal, in a
# table, wrapped, in lower case, a control array's element; a constant in a
# source file, one not declared constexpr, one not named for its kind.
check_tree(control_read "QString Limit(VbForm* f) { return ControlText(f, \"Text4\"); }" TRUE)
check_tree(control_written "void Title(VbForm* f) { SetControlText(f, QStringLiteral(\"Text1\"), title); }" TRUE)
check_tree(control_created "void Build(QWidget* a) { AddOptionButton(a, \"Option1\", \"Default\", true, 0, 0, 9, 9); }" TRUE)
check_tree(control_table "const std::pair<const char*, int> kTests[] = {{\"Option1\", 1}, {\"Option5\", 2}};" TRUE)
check_tree(control_lower_case "int Decimals(VbForm* f) { return Val(ControlText(f, \"textNDec\")); }" TRUE)
check_tree(control_named "QString Sd(VbForm* f) { return ControlText(f, \"TextxSD\"); }" TRUE)
check_tree(control_array "bool On(VbForm* f) { return OptionValue(f, \"Option1_0\"); }" TRUE)
check_tree(control_after_block_comment "/* the bands */ CheckValue(f, \"CheckResiduals\");" TRUE)
check_tree(control_constant_in_source "constexpr const char* kOutlierLimitBox = \"Text4\";" TRUE)
check_tree(control_alias "const char* const kOutlierLimitBox = \"Text4\";" TRUE h)
check_tree(control_unnamed_kind "static constexpr const char* kLimit = \"Text4\";" TRUE h)
# Allowed: the constants in a header (one name, an array of names, a design
# name another window also uses), names in comments, words that are no names.
check_tree(control_constant "static constexpr const char* kOutlierLimitBox = \"Text4\";" FALSE h)
check_tree(control_constants "inline constexpr const char* kDataColumnBoxes[4] = {\"Text10\", \"Text11\"};" FALSE h)
check_tree(control_two_windows
  "struct A {\n    static constexpr const char* kGaussCheck = \"Check1\";\n};\nstruct B {\n    static constexpr const char* kBandInPlotCheck = \"Check1\";\n};"
  FALSE h)
check_tree(control_comment "Limit(); // reads \"Text4\"" FALSE)
check_tree(control_words "void Build(QWidget* a) { AddButton(a, \"Command3\", \"Options\", 0, 0, 9, 9); Say(\"Text\"); }" FALSE)

# The program's own tree.
execute_process(COMMAND ${CMAKE_COMMAND} -DVORQEL_NAMES_ROOT=${SOURCE} -P ${RULES}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program's own tree:\n${err}")
endif()
