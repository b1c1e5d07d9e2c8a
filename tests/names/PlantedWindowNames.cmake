# The window- and control-name rule and the one path of a box's check
# (vorqel-source-check names) on small trees, each with one planted line: a
# name written outside its constant, a window's declared twice, a box
# checked outside CheckBoxes is refused with its file and line; the
# declarations, comments and other strings pass, and so does the program's
# own tree.
#   cmake -DCHECK=<vorqel-source-check> -DSOURCE=<checkout> -DWORK=<scratch folder> -DCXX=<compiler>
#         -P PlantedWindowNames.cmake

# The planted line goes into src/genstat/Planted.cpp, or into Planted.h when
# a fourth argument says "h"; the refusal names line 4 of it, or the line
# `refused_line` says.
set(refused_line 4)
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
  execute_process(COMMAND ${CHECK} names ${tree} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_refusal)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: the planted line was not refused:\n${text}")
    endif()
    string(FIND "${err}" "src/genstat/Planted.${ext}:${refused_line}:" at)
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

# Strings and comments read as the compiler reads them: what opens a comment
# inside a string, a quote inside a raw string, a character literal or a
# comment, opens nothing; a name after it, on that line or a later one, is
# refused.
check_tree(comment_opener_in_string "const char* kFilter = \"All (/*)\"; Draw(ChartOf(\"frmDotplot\"));" TRUE)
set(refused_line 6)
check_tree(comment_opener_in_string_later
  "QString Filter() { return QStringLiteral(\"Text files (*.txt);;All (/*)\"); }\nvoid Draw();\nvoid Plot() { ChartOf(\"frmDotplot\"); }"
  TRUE)
check_tree(raw_string_with_quotes
  "const char* kJson = R\"x({\"a\": \"/*\"})x\";\n// \"\nvoid Plot() { ChartOf(\"frmHistoPlot\"); }" TRUE)
set(refused_line 4)
check_tree(escaped_quote "const char* kSaid = \"a \\\"/*\\\" b\"; Forms::Load(\"frmDotplot\");" TRUE)
check_tree(quote_character "const char kQuote = '\"'; Forms::Load(\"frmDotplot\");" TRUE)
check_tree(slashes_in_string "const char* kUrl = \"http://x\"; Forms::Load(\"frmDotplot\");" TRUE)
check_tree(comment_opener_in_comment "// a \"/*\" in a comment\nvoid Draw();" FALSE)
check_tree(raw_string_name "const char* kScript = R\"(load \"frmDotplot\")\";" FALSE)

# Strings as the compiler makes them: adjacent literals are one string, a
# backslash-newline joins the lines of an ordinary string but stays in a raw
# one, a group of #if 0 (or after #if 1's) is never compiled, digraphs are
# the punctuators they stand for, . and -> call a member, not the box's
# check. Refused: what the compiler reads as a name.
check_tree(adjacent_window "const char* Plot() { return \"frm\" \"Dotplot\"; }" TRUE)
check_tree(adjacent_control "const char* Box() { return \"Text\" \"4\"; }" TRUE)
check_tree(adjacent_in_call "QString Limit(VbForm* f) { return ControlText(f, \"Te\"\n  \"xt4\"); }" TRUE)
check_tree(splice_in_string "const char* Box() { return \"Te\\\nxt4\"; }" TRUE)
check_tree(u8_control "const char* Box() { return reinterpret_cast<const char*>(u8\"Text4\"); }" TRUE)
set(refused_line 9)
check_tree(after_if1_group "#if 1\nvoid Draw();\n#else\nvoid Old();\n#endif\nconst char* Box() { return \"Text4\"; }" TRUE)
set(refused_line 7)
check_tree(if0_else "#if 0\nvoid Old();\n#else\nconst char* Box() { return \"Text4\"; }\n#endif" TRUE)
set(refused_line 4)
check_tree(digraphs_in_source "static constexpr const char* kBoxes<:2:> = <%\"Text1\", \"Text2\"%>;" TRUE)
check_tree(box_applies_qualified "bool Read(const BoxRule& r, const DialogState& s) { return vq::BoxApplies(r, s); }" TRUE)
check_tree(box_applies_in_member
  "struct Reader { bool Read(const BoxRule& r, const DialogState& s) { return BoxApplies(r, s); } };" TRUE)
# Allowed: what the compiler never reads as a name.
check_tree(splice_in_raw "const char* Note() { return R\"(Te\\\nxt4)\"; }" FALSE)
check_tree(if0_group "#if 0\nconst char* Old() { return \"Text4\"; }\n#endif" FALSE)
check_tree(after_if1 "#if 1\nvoid Draw();\n#else\nconst char* Old() { return \"frmDotplot\"; }\n#endif" FALSE)
check_tree(nested_in_if0 "#if 0\n#if 1\nconst char* Old() { return \"Text4\"; }\n#endif\n#endif" FALSE)
check_tree(member_arrow
  "struct Rules { bool BoxApplies(int) const { return true; } };\nbool Use(const Rules* r) { return r->BoxApplies(1); }" FALSE)
check_tree(member_dot
  "struct Rules { bool BoxApplies(int) const { return true; } };\nbool Use(const Rules& r) { return r.BoxApplies(1); }" FALSE)
check_tree(header_digraphs "inline constexpr const char* kDataColumnBoxes<:2:> = <%\"Text10\", \"Text11\"%>;" FALSE h)
check_tree(header_raw_constant "static constexpr const char* kOutlierLimitBox = R\"(Text4)\";" FALSE h)
check_tree(header_joined_constant "static constexpr const char* kOutlierLimitBox = \"Text\" \"4\";" FALSE h)

# Planted lines the compiler judges too: a line refused declares kPlanted,
# and a static_assert after it says the compiler makes it the name "Text4"
# (escapes read, a macro's argument stringized, a group of #elif 1 or #else
# compiled); a group that passes holds a static_assert that fails where the
# group is compiled (one of #elif 0, or after #elif 1's). Each planted file
# is compiled.
set(compiled "")
function(check_compiled name text expect_refusal)
  if(expect_refusal)
    string(APPEND text "\nstatic_assert(kPlanted[0] == 'T' && kPlanted[1] == 'e' && kPlanted[2] == 'x' && kPlanted[3] == 't' && kPlanted[4] == '4' && !kPlanted[5], \"not the name\");")
  endif()
  check_tree(${name} "${text}" ${expect_refusal})
  set(compiled ${compiled} ${WORK}/${name}/src/genstat/Planted.cpp PARENT_SCOPE)
endfunction()
check_compiled(hex_escapes "constexpr const char* kPlanted = \"\\x54\\x65xt4\";" TRUE)
check_compiled(octal_escape "constexpr const char* kPlanted = \"\\124ext4\";" TRUE)
check_compiled(universal_escape "constexpr const char* kPlanted = \"\\u0054ext4\";" TRUE)
set(refused_line 5)
check_compiled(stringized "#define VQ_NAME(x) #x\nconstexpr const char* kPlanted = VQ_NAME(Text4);" TRUE)
check_compiled(stringized_second
  "#define VQ_PAIR(a, b) {#a, #b}\nconstexpr const char* kBoth[] = VQ_PAIR(Total, Text4);\nconstexpr const char* kPlanted = kBoth[1];" TRUE)
set(refused_line 6)
check_compiled(elif_one "#if 0\n#elif 1\nconstexpr const char* kPlanted = \"Text4\";\n#endif" TRUE)
set(refused_line 8)
check_compiled(else_after_elif_unknown
  "#if 0\n#elif defined(VQ_NEVER_DEFINED_ANYWHERE)\nvoid Draw();\n#else\nconstexpr const char* kPlanted = \"Text4\";\n#endif" TRUE)
set(refused_line 4)
check_compiled(elif_zero
  "#if defined(VQ_NEVER_DEFINED_ANYWHERE)\n#elif 0\nstatic_assert(sizeof(char) == 0, \"compiled\");\nconst char* Box() { return \"Text4\"; }\n#endif" FALSE)
check_compiled(elif_false_after_if0
  "#if 0\n#elif false\nstatic_assert(sizeof(char) == 0, \"compiled\");\nconst char* Box() { return \"Text4\"; }\n#else\nvoid Draw();\n#endif" FALSE)
check_compiled(after_elif_one
  "#if 0\n#elif 1\nvoid Draw();\n#else\nstatic_assert(sizeof(char) == 0, \"compiled\");\nconst char* Box() { return \"Text4\"; }\n#endif" FALSE)
check_compiled(stringized_word "#define VQ_WORD(x) #x\nconstexpr const char* kCaption = VQ_WORD(Total);" FALSE)
# A group under a macro is read whatever the macro: some build may define it.
set(refused_line 5)
check_tree(ifdef_group "#ifdef VQ_NEVER_DEFINED_ANYWHERE\nconst char* Box() { return \"Text4\"; }\n#endif" TRUE)
set(refused_line 4)
execute_process(COMMAND ${CXX} -std=c++17 -Werror -fsyntax-only -I${WORK}/hex_escapes/src ${compiled}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a planted line is not what the compiler makes of it:\n${err}")
endif()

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

# Labels. Refused: a label's name written, read, as a box's caption, in a
# table; allowed: the call that creates it, its constant in a header.
check_tree(label_written "void Swap(VbForm* f) { SetControlText(f, \"Label8\", \"x:\"); }" TRUE)
check_tree(label_caption "BoxRule Column() { return ColumnBox(kXColumnBox, \"Label8\", 500); }" TRUE)
check_tree(label_table "const char* const kShown[] = {\"Label4\", kY1ColumnBox};" TRUE)
check_tree(label_created_then_read "void Build(QWidget* a) { AddLabel(a, \"Label1\", \"x\", 0, 0, 9, 9); Show(\"Label1\"); }" TRUE)
check_tree(label_created "void Build(QWidget* a) { AddLabel(a, QStringLiteral(\"Label1\"), \"x:\", 0, 0, 9, 9); }" FALSE)
check_tree(label_constant "static constexpr const char* kXColumnLabel = \"Label8\";" FALSE h)

# A box checked outside CheckBoxes: whether it applies, a refusal made.
check_tree(box_applies "bool Read(const BoxRule& r, const DialogState& s) { return BoxApplies(r, s) && Take(r); }" TRUE)
check_tree(box_refused
  "std::optional<BoxRefusal> Limit(const DialogState& s) { return BoxRefusal{kLimitBox, \"Incompatible option value(s)\"}; }"
  TRUE)
check_tree(box_checked "std::optional<BoxRefusal> Limit(const DialogState& s) { return FirstRefusedBox(Boxes(), s); }" FALSE)

# The program's own tree.
execute_process(COMMAND ${CHECK} names ${SOURCE} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program's own tree:\n${err}")
endif()
