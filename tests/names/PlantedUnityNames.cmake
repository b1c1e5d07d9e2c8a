# The check of names that meet in a unity batch (vorqel-source-check unity)
# on pairs of small files that can share a batch, each pair with one planted
# name, and the compiler's verdict on the same pair compiled as one batch
# (first.cpp, then second.cpp, in one translation unit): a pair the batch
# does not compile, or compiles with a call taken by the other file's
# function (a static_assert on the call's type makes the compiler say so),
# is refused, the refusal naming the planted line; a pair the batch
# compiles passes.
# Each file of a pair compiles alone. The groups of the build's own
# targets pass too.
#   cmake -DCHECK=<vorqel-source-check> -DGROUPS=<the build's unity-groups.txt> -DSOURCE=<checkout>
#         -DWORK=<scratch folder> -DCXX=<compiler> -P PlantedUnityNames.cmake

set(batches "")
set(alone "")
set(verdicts "")
# The cases whose files include no library header (<...>), each with the
# macros its files define: compiled together (compile_together).
set(plain_batches "")
set(plain_first "")
set(plain_second "")

# The pair's files as given (`header`, when given, is h.h beside them); the
# check's refusal must name `where` ("second.cpp:1"). `verdict` is REFUSED (the
# batch does not compile), ALLOWED (it does), or UNSEEN: refused because the
# check cannot see what the batch would bring in (a library's namespace
# opened), whatever the compiler makes of it.
function(check_files name verdict where first second)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/first.cpp "${first}\n")
  file(WRITE ${tree}/second.cpp "${second}\n")
  if(ARGC GREATER 5)
    # The header names its case after its first line: GCC takes two headers
    # of the same bytes and time for one file under `#pragma once`, and the
    # cases compiled together would lose the second case's header.
    file(WRITE ${tree}/h.h "#pragma once // ${name}\n${ARGV5}\n")
  endif()
  file(WRITE ${tree}/groups.txt "group planted\n${tree}/first.cpp\n${tree}/second.cpp\n")
  file(WRITE ${tree}/unity.cpp "#include \"first.cpp\"\n#include \"second.cpp\"\n")
  execute_process(COMMAND ${CHECK} unity ${tree}/groups.txt ${tree} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(verdict STREQUAL "ALLOWED")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}: the planted names were refused:\n${first}\n${second}\n${err}")
    endif()
  else()
    if(rc EQUAL 0)
      message(FATAL_ERROR "${name}: the planted names were not refused:\n${first}\n${second}")
    endif()
    string(FIND "${err}" "${where}:" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the refusal does not name ${where}:\n${err}")
    endif()
  endif()
  if(NOT verdict STREQUAL "UNSEEN")
    set(verdicts ${verdicts} "${name}:${verdict}" PARENT_SCOPE)
    if("${first}${second}${ARGV5}" MATCHES "#[ \t]*include[ \t]*<")
      set(batches ${batches} ${tree}/unity.cpp PARENT_SCOPE)
      set(alone ${alone} ${tree}/first.cpp ${tree}/second.cpp PARENT_SCOPE)
    else()
      string(REGEX MATCHALL "#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*" defines "${first}${second}${ARGV5}")
      list(TRANSFORM defines REPLACE "^#[ \t]*define[ \t]+" "")
      list(REMOVE_DUPLICATES defines)
      string(REPLACE ";" "," defines "${defines}")
      set(plain_first ${plain_first} "${tree}/first.cpp:${defines}" PARENT_SCOPE)
      set(plain_second ${plain_second} "${tree}/second.cpp:${defines}" PARENT_SCOPE)
      # A batch the compiler refuses has its own run: after an error the
      # compiler may read on in another state, and the errors of the cases
      # after it would not be theirs.
      if(verdict STREQUAL "ALLOWED")
        set(plain_batches ${plain_batches} "${tree}/unity.cpp:${defines}" PARENT_SCOPE)
      else()
        set(batches ${batches} ${tree}/unity.cpp PARENT_SCOPE)
      endif()
    endif()
  endif()
endfunction()

# `first` and `second` inside namespace vq, from line 3 (after <vector>
# where they use the standard library); a refusal names second.cpp:3.
function(check_pair name first second expect_refusal)
  set(prelude "\n")
  if("${first}${second}" MATCHES "std::")
    set(prelude "#include <vector>\n")
  endif()
  set(verdict ALLOWED)
  if(expect_refusal)
    set(verdict REFUSED)
  endif()
  check_files(${name} ${verdict} second.cpp:3 "${prelude}namespace vq {\n${first}\n}" "${prelude}namespace vq {\n${second}\n}")
  foreach(list batches alone verdicts plain_batches plain_first plain_second)
    set(${list} ${${list}} PARENT_SCOPE)
  endforeach()
endfunction()

# Refused: a constant of two files' anonymous namespaces; static functions
# of the same parameters; a function and a type (the type's later uses no
# longer name it); two types; a constant in the named namespace; an alias
# of another type; a macro of another body; a helper of the file's own
# beside another file's function of the same parameters; functions that
# differ only in their return type.
check_pair(constants "namespace { constexpr int kCells = 500 * 1000;}" "namespace { const std::vector<int> kCells = {1};}" TRUE)
check_pair(static_functions "static int Count(const std::vector<int>& v) { return int(v.size()); }"
           "static int Count(const std::vector<int>& values)\n{ return 0; }" TRUE)
check_pair(function_and_type "namespace { int Columns(int first, bool failed = false) { return first; }}"
           "namespace { class Columns {}; Columns kAll;}" TRUE)
check_pair(types "namespace { struct Sets { int n; };}" "struct Sets {\n    double x;\n};\nconst Sets kNone{};" TRUE)
check_pair(named_constant "constexpr int kRows = 10;" "const int kRows = 20;" TRUE)
check_pair(aliases "namespace { using Verdict = int;}" "namespace { using Verdict = double;}" TRUE)
check_pair(macros "#define LIMIT 3" "#define LIMIT 4" TRUE)
check_pair(own_beside_shared "double Mean(const std::vector<double>& x) { return x[0]; }"
           "namespace { double Mean(const std::vector<double>& values) { return 0; }}\ndouble Use() { return Mean({}); }" TRUE)
check_pair(same_return_other_type "namespace { std::vector<int> Cases() { return {}; }}"
           "namespace { std::vector<double> Cases() { return {}; }}" TRUE)
# Refused: the kinds the names' own rules once let through. Definitions
# with another file's linkage (inline functions and variables, function
# templates whatever their parameters' names); a macro and a name of the
# other file; an array parameter (a pointer); a variable of an unnamed
# struct; a header's declaration beside the other file's own helper; a
# using-directive that brings a namespace's names into the other file's;
# overloads whose call the other file's function takes; a file's own
# using-declaration beside the other's helper.
check_files(inline_functions REFUSED second.cpp:1 "namespace vq { inline int Twice(int x) { return 2 * x; } }"
            "namespace vq { inline int Twice(int x) { return x + x; } }")
check_files(function_templates REFUSED second.cpp:1 "namespace vq { template <class T> T Half(T v) { return v / 2; } }"
            "namespace vq { template <class U> U Half(U w) { return w * 0.5; } }")
check_files(inline_variables REFUSED second.cpp:1 "namespace vq { inline constexpr int kLimit = 3; }"
            "namespace vq { inline constexpr int kLimit = 3; }")
check_files(macro_vs_function REFUSED second.cpp:1 "#define Square(x) ((x) * (x))"
            "namespace vq { namespace { double Square(double v) { return v * v; } } }")
check_files(header_vs_own REFUSED second.cpp:1 "#include \"h.h\"\nnamespace vq { int UseA() { return Limit(); } }"
            "namespace vq { namespace { int Limit() { return 3; } } int UseB() { return Limit(); } }"
            "namespace vq { int Limit(); }")
check_files(array_parameter REFUSED second.cpp:1 "namespace vq { namespace { int Sum(const int a[3]) { return a[0]; } } }"
            "namespace vq { namespace { int Sum(const int* b) { return b[1]; } } }")
check_files(struct_variable REFUSED second.cpp:1 "namespace vq { namespace { struct { int n; } gCount; } }"
            "namespace vq { namespace { int gCount = 0; } }")
check_files(using_directive REFUSED second.cpp:1
            "namespace vq { namespace text { int Width(int v) { return v; } } using namespace text; }"
            "namespace vq { namespace { int Width(int v) { return v + 1; } } int Use() { return Width(1); } }")
check_files(overload_rebinds REFUSED second.cpp:1 "namespace vq { namespace { int Scale(int v) { return v; } } }"
            "namespace vq { namespace { double Scale(double v) { return v * 1.5; } }\nstatic_assert(sizeof(Scale(2)) == sizeof(double), \"Scale(2) is this file's\"); }")
check_files(template_rebinds REFUSED second.cpp:1 "namespace vq { namespace { template <class T> bool Holds(const T* v, int n) { return v && n > 0; } } }"
            "namespace vq { namespace { int Holds(const float* v, long n) { return v && n >= 0; } }\nstatic_assert(sizeof(Holds(static_cast<const float*>(nullptr), 1)) == sizeof(int), \"Holds is this file's\"); }")
check_files(using_declaration REFUSED second.cpp:1 "#include \"h.h\"\nnamespace vq { namespace { using test::Sorted; } }"
            "namespace vq { namespace { long Sorted(long v) { return v; } }\nstatic_assert(sizeof(Sorted(1)) == sizeof(long), \"Sorted(1) is this file's\"); }"
            "namespace vq::test { inline int Sorted(int v) { return v; } }")
# Refused: declarations whose name stands elsewhere than at the end of the
# head: the second declarator of one declaration, a variable or function
# after an attribute or alignas, a pointer to a function; a namespace beside a
# variable or function of its name; two aliases of other namespaces; a
# `void*` overload whose string argument the other file's `const char*`
# takes; a `std::string` parameter whose string literal the other file's
# `const char*` takes; function templates of one signature, typename
# against class.
check_files(second_declarator REFUSED second.cpp:1 "namespace vq { namespace { const int kLow = 1, kHigh = 9; } }"
            "namespace vq { namespace { constexpr double kHigh = 2.5; } }")
check_files(attribute_first REFUSED second.cpp:1 "namespace vq { namespace { [[maybe_unused]] constexpr int kSpare = 4; } }"
            "namespace vq { namespace { constexpr long kSpare = 5; } }")
check_files(attribute_on_function REFUSED second.cpp:1 "namespace vq { [[nodiscard]] static int Count(int v) { return v; } }"
            "namespace vq { static long Count(int n) { return n + 1L; } }")
check_files(alignas_first REFUSED second.cpp:1 "namespace vq { namespace { alignas(16) float kWeights[4] = {1, 2, 3, 4}; } }"
            "namespace vq { namespace { double kWeights = 0; } }")
check_files(function_pointer REFUSED second.cpp:1 "namespace vq { namespace { int (*Hook)(int) = nullptr; } }"
            "namespace vq { namespace { int Hook(int v) { return v; } } }")
check_files(namespace_vs_variable REFUSED second.cpp:1 "namespace vq { namespace { namespace detail { int F() { return 1; } } } }"
            "namespace vq { namespace { int detail = 2; } }")
check_files(namespace_vs_function REFUSED second.cpp:1 "namespace vq { namespace { int Rows() { return 1; } } }"
            "namespace vq { namespace { namespace Rows { int Count() { return 2; } } } }")
check_files(namespace_aliases REFUSED second.cpp:1
            "namespace vq { namespace a { int F(); } namespace b { int G(); } namespace { namespace io = a; } }"
            "namespace vq { namespace a { int F(); } namespace b { int G(); } namespace { namespace io = b; } }")
check_files(pointer_rebinds REFUSED second.cpp:1 "namespace vq { namespace { int Size(const char* s) { return s ? 1 : 0; } } }"
            "namespace vq { namespace { long Size(const void* p) { return p ? 2 : 0; } }\nstatic_assert(sizeof(Size(\"ab\")) == sizeof(long), \"Size is this file's\"); }")
check_files(text_class_takes_literal REFUSED second.cpp:2
            "namespace vq { namespace { int Read(const char* name) { return name ? 1 : 0; } } }"
            "#include <string>\nnamespace vq { namespace { long Read(const std::string& file = \"sets.tsv\") { return long(file.size()); } }\nstatic_assert(sizeof(Read(\"ab\")) == sizeof(long), \"Read is this file's\"); }")
check_files(template_parameter_kinds REFUSED second.cpp:1
            "namespace vq { template <typename T> T Clamp(T v, T lo, T hi) { return v < lo ? lo : hi < v ? hi : v; } }"
            "namespace vq { template <class U> U Clamp(U x, U low, U high) { return x < low ? low : x > high ? high : x; } }")
# A using-directive in a function, after another file's helper of a name
# its namespace declares: the function's call is ambiguous.
check_files(local_directive REFUSED first.cpp:1
            "namespace vq { namespace { int Width(int v) { return v + 1; } } int Use() { return Width(1); } }"
            "namespace vq { namespace text { int Width(int v) { return v; } } int W() { using namespace text; return Width(1); } }")
# Refused without a verdict of the compiler: a using-directive at namespace
# scope of a namespace no file declares (what it brings in is not seen).
check_files(library_directive UNSEEN first.cpp:2 "#include <vector>\nnamespace vq { using namespace std; }"
            "namespace vq { namespace { int Width(int v) { return v; } } }")

# Allowed: overloads of other arity or of class types no call converts, an
# alias of the same type, a macro undefined again, a macro no other file
# names, names of classes' and functions' scopes, names of other
# namespaces, two files' shared functions of other parameters,
# declarations of one function, a header both files include, a
# using-directive of a namespace the check sees whose names meet nothing,
# one inside a function beside a helper of another namespace; an alias of
# the same namespace, a namespace both open, overloads of two pointer types
# (neither `void*`), declarators of other names.
check_pair(overloads_of_arity "namespace { int Of(int x) { return x; }}" "namespace { int Of(double x, int n) { return n; }}" FALSE)
check_pair(overloads_of_classes "namespace { int Of(const std::vector<int>& x) { return x[0]; }}"
           "namespace { int Of(const std::vector<double>& x) { return 0; }}" FALSE)
check_pair(same_alias "namespace { using Row = std::vector<int>;}" "namespace { using Row = std::vector<int>;}" FALSE)
check_pair(undefined_macro "#define LIMIT 3\n#undef LIMIT" "#define LIMIT 4" FALSE)
check_pair(macro_unnamed "#define VQ_SQUARE(x) ((x) * (x))" "namespace { double Square(double v) { return v * v; }}" FALSE)
check_pair(members "struct A {\n    static constexpr int kN = 1;\n};" "struct B { static constexpr int kN = 2; };" FALSE)
check_pair(locals "int F() { const int kN = 1; return kN; }" "int G() {\nconst int kN = 2; return kN; }" FALSE)
check_pair(other_namespaces "namespace a {\nconstexpr int kN = 1;}" "namespace b {\nconstexpr int kN = 1;}" FALSE)
check_pair(shared_functions "int Total(int a);\nint Total(int a) { return a; }" "int Total(int a, int b) { return a + b; }" FALSE)
check_pair(inline_declarations "inline int Twice(int x);" "inline int Twice(int x);\ninline int Twice(int x) { return 2 * x; }" FALSE)
check_pair(strings_and_comments "const char* const kText = \"namespace { constexpr int kN = 1; }\";"
           "// constexpr int kText = 2;\n/* static int kText; */ void Nothing();" FALSE)
check_pair(skipped_group "#if 0\nnamespace { int kN = 1; }\n#endif" "namespace { int kN = 2; }" FALSE)
check_files(header_in_both ALLOWED second.cpp:1 "#include \"h.h\"\nnamespace vq { int UseA() { return Limit(); } }"
            "#include \"h.h\"\nnamespace vq { namespace { int Bound() { return 3; } } int UseB() { return Limit() + Bound(); } }"
            "namespace vq { int Limit(); }")
check_files(seen_directive ALLOWED second.cpp:1
            "namespace vq { namespace text { int Width(int v) { return v; } } using namespace text; }"
            "namespace vq { namespace { int Height(int v) { return v + 1; } } int Use() { return Height(1); } }")
check_files(local_directive_elsewhere ALLOWED second.cpp:1
            "namespace vq { namespace text { int Width(int v) { return v; } } int W() { using namespace text; return Width(1); } }"
            "namespace vq::other { namespace { int Width(int v) { return v + 1; } } int Use() { return Width(1); } }")
check_files(same_namespace_alias ALLOWED second.cpp:1
            "namespace vq { namespace a { int F(); } namespace { namespace io = a; } }"
            "namespace vq { namespace a { int G(); } namespace { namespace io = a; } }")
check_files(namespace_in_both ALLOWED second.cpp:1 "namespace vq { namespace { namespace detail { int F() { return 1; } } } }"
            "namespace vq { namespace { namespace detail { int G() { return 2; } } int kUsed = detail::G(); } }")
check_files(pointers_of_other_types ALLOWED second.cpp:1 "namespace vq { namespace { int Size(const char* s) { return s ? 1 : 0; } } }"
            "namespace vq { namespace { long Size(const int* p) { return p ? 2 : 0; } }\nstatic_assert(sizeof(Size(static_cast<const int*>(nullptr))) == sizeof(long), \"Size is this file's\"); }")
check_files(declarators_apart ALLOWED second.cpp:1
            "namespace vq { namespace { int Pair(int a, int b) { return a + b; } const int kLow = Pair(1, 2), kHigh = 9; } }"
            "namespace vq { namespace { constexpr double kMiddle = 2.5; int (*Apply)(int) = nullptr; } }")

# A compilation costs the compiler's start more than the planted lines: the
# files of the cases that include no library header, which must each
# compile, are compiled in one translation unit (the files alone, and the
# batches allowed), each included inside a namespace of its own and the
# macros its case defines undefined after it, so that no file sees another
# case's names or macros; the compiler's errors name the planted file, and
# so the case. Sets `unit` to the unit's path.
function(compile_together name entries)
  set(text "")
  set(index 0)
  foreach(entry ${entries})
    string(REGEX MATCH "^(.*):([^:]*)$" matched "${entry}")
    string(APPEND text "namespace planted_case_${index} {\n#include \"${CMAKE_MATCH_1}\"\n}\n")
    string(REPLACE "," ";" defines "${CMAKE_MATCH_2}")
    foreach(define ${defines})
      string(APPEND text "#undef ${define}\n")
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  file(WRITE ${WORK}/together/${name}.cpp "${text}")
  set(unit ${WORK}/together/${name}.cpp PARENT_SCOPE)
endfunction()
file(REMOVE_RECURSE ${WORK}/together)
# The two files of a case apart (a header both include is read once in a
# unit).
compile_together(first "${plain_first}")
set(alone ${alone} ${unit})
compile_together(second "${plain_second}")
set(alone ${alone} ${unit})
compile_together(batches "${plain_batches}")
set(batches ${batches} ${unit})

# Each file alone compiles, so that a batch fails for what the two files
# bring together.
execute_process(COMMAND ${CXX} -std=c++17 -Werror -fsyntax-only ${alone} RESULT_VARIABLE rc ERROR_VARIABLE compiled)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a planted file does not compile alone:\n${compiled}")
endif()

# The compiler's verdict on every batch (one compiler run for all; warnings
# are errors, as in the build): a batch that is refused does not compile,
# one allowed does.
execute_process(COMMAND ${CXX} -std=c++17 -Werror -fsyntax-only ${batches} RESULT_VARIABLE rc ERROR_VARIABLE compiled)
string(REGEX MATCHALL "[^\n]*error[^\n]*" errors "${compiled}")
foreach(entry ${verdicts})
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 name)
  list(GET entry 1 verdict)
  set(failed FALSE)
  foreach(error ${errors})
    string(FIND "${error}" "${WORK}/${name}/" at)
    if(NOT at EQUAL -1)
      set(failed TRUE)
    endif()
  endforeach()
  if(verdict STREQUAL "REFUSED" AND NOT failed)
    string(APPEND wrong "${name}: refused, but the batch compiles\n")
  elseif(verdict STREQUAL "ALLOWED" AND failed)
    string(APPEND wrong "${name}: allowed, but the batch does not compile\n")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "${wrong}${compiled}")
endif()

# The groups of the build's own targets.
execute_process(COMMAND ${CHECK} unity ${GROUPS} ${SOURCE} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the build's own targets:\n${err}")
endif()
