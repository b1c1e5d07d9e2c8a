# The check of names that meet in a unity batch (vorqel-source-check unity)
# on pairs of small files that can share a batch, each pair with one planted
# name: a name both declare in one namespace that would break the batch is
# refused with the second file's line; overloads, an alias of the same type,
# names in other scopes pass; and so do the groups of the build's own targets.
#   cmake -DCHECK=<vorqel-source-check> -DGROUPS=<the build's unity-groups.txt> -DSOURCE=<checkout>
#         -DWORK=<scratch folder> -P PlantedUnityNames.cmake

# `first` goes into first.cpp, `second` into second.cpp, each inside
# namespace vq, from line 3; a refusal names second.cpp:3.
function(check_pair name first second expect_refusal)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/first.cpp "#include <vector>\nnamespace vq {\n${first}\n}\n")
  file(WRITE ${tree}/second.cpp "#include <vector>\nnamespace vq {\n${second}\n}\n")
  file(WRITE ${tree}/groups.txt "group planted\n${tree}/first.cpp\n${tree}/second.cpp\n")
  execute_process(COMMAND ${CHECK} unity ${tree}/groups.txt ${tree} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(expect_refusal)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: the planted names were not refused:\n${first}\n${second}")
    endif()
    string(FIND "${err}" "second.cpp:3:" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the refusal does not name the planted line:\n${err}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the planted names were refused:\n${first}\n${second}\n${err}")
  endif()
endfunction()

# Refused: a constant of two files' anonymous namespaces; static functions
# of the same parameters; a type and a function; two types; a constant in
# the named namespace; an alias of another type; a macro of another body; a
# helper of the file's own beside another file's function of the same
# parameters.
check_pair(constants "namespace { constexpr int kCells = 500 * 1000;}" "namespace { const std::vector<int> kCells = {1};}" TRUE)
check_pair(static_functions "static int Count(const std::vector<int>& v) { return int(v.size()); }"
           "static int Count(const std::vector<int>& values)\n{ return 0; }" TRUE)
check_pair(type_and_function "namespace { class Columns {};}" "namespace { int Columns(int first, bool failed = false) { return first; }}" TRUE)
check_pair(types "namespace { struct Sets { int n; };}" "struct Sets {\n    double x;\n};" TRUE)
check_pair(named_constant "constexpr int kRows = 10;" "const int kRows = 20;" TRUE)
check_pair(aliases "namespace { using Verdict = int;}" "namespace { using Verdict = double;}" TRUE)
check_pair(macros "#define LIMIT 3" "#define LIMIT 4" TRUE)
check_pair(own_beside_shared "double Mean(const std::vector<double>& x) { return x[0]; }"
           "namespace { double Mean(const std::vector<double>& values) { return 0; }}" TRUE)
check_pair(same_return_other_type "namespace { std::vector<int> Cases() { return {}; }}"
           "namespace { std::vector<double> Cases() { return {}; }}" TRUE)
# Allowed: overloads, an alias of the same type, a macro undefined again,
# names of classes' and functions' scopes, names of other namespaces, two
# files' shared functions of other parameters, declarations of one function.
check_pair(overloads "namespace { int Of(int x) { return x; }}" "namespace { int Of(double x) { return 0; }}" FALSE)
check_pair(same_alias "namespace { using Row = std::vector<int>;}" "namespace { using Row = std::vector<int>;}" FALSE)
check_pair(undefined_macro "#define LIMIT 3\n#undef LIMIT" "#define LIMIT 4" FALSE)
check_pair(members "struct A {\n    static constexpr int kN = 1;\n};" "struct B { static constexpr int kN = 2; };" FALSE)
check_pair(locals "int F() { const int kN = 1; return kN; }" "int G() {\nconst int kN = 2; return kN; }" FALSE)
check_pair(other_namespaces "namespace a {\nconstexpr int kN = 1;}" "namespace b {\nconstexpr int kN = 1;}" FALSE)
check_pair(shared_functions "int Total(int a);\nint Total(int a) { return a; }" "int Total(int a, int b) { return a + b; }" FALSE)
check_pair(strings_and_comments "const char* const kText = \"namespace { constexpr int kN = 1; }\";"
           "// constexpr int kText = 2;\n/* static int kText; */ void Nothing();" FALSE)

# The groups of the build's own targets.
execute_process(COMMAND ${CHECK} unity ${GROUPS} ${SOURCE} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the build's own targets:\n${err}")
endif()
