#pragma once
// The names a unity build brings together. The files of one batch compile
// as one translation unit, one after the other, so what a file declares at
// namespace scope, the macros it defines and the namespaces it opens to
// unqualified lookup (`using namespace`) meet the files after it: in that
// build only, two declarations of one name can be a redefinition, an
// ambiguous call or reference, or an overload that takes a call the other
// file's code meant for its own function. The check takes every pair of
// files that can share a batch of any size (every file of a target, or of
// a folder of src/ where the target batches by folder), in either order,
// and refuses
// - a name both files declare in one namespace, where one of the two is the
//   file's own (in an anonymous namespace, static, a const or constexpr
//   variable, a type or an alias): a variable (each declarator of a
//   declaration, after an attribute or alignas, a pointer to a function),
//   type or macro; a function that can be called with as many arguments
//   as the other, whose parameters are, one by one, of the same type
//   (const and references aside), both of arithmetic types, a pointer and
//   `void*` or bool, a `const char*` and a text's class (std::string,
//   std::string_view, QString, std::filesystem::path), or one a template's
//   parameter, so that a call meant for the one can take the other
//   (overloads of other types, which another class's converting
//   constructor could still join, are not checked); an
//   alias of another type or namespace (an alias of the same one compiles
//   twice); a using-declaration (but one of the same name as the other's);
// - a namespace one file opens and any other name of it the other declares
//   (two files open one namespace freely);
// - a function, function template or variable both files define, with
//   another file's linkage (inline, template, extern): a function or
//   template of the same parameters (their names, and typename or class,
//   aside, an array parameter as the pointer it is), any variable;
// - the same, between a file's own names and what a project header that
//   only the other file includes declares (its quoted #include lines,
//   followed through the headers they include; found beside the including
//   file, in a folder above it up to the tree checked, or in its src/);
// - a macro one file (or a project header only it includes) defines and
//   the other's own text names, or defines with another body;
// - `using namespace N`, at namespace scope or in a function: N's names, as
//   the two files and their project headers declare them, count as
//   declared in the namespace where the directive stands and in those
//   around it up to the one that holds N; a directive naming a namespace
//   none of them declares (a library's) is refused, as what it brings in
//   cannot be checked.
// Names in classes, functions and other namespaces meet nothing, and two
// files' functions with another file's linkage and other parameters are
// overloads meant to be, as are declarations without definitions.
#include "SourceFiles.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vq::sourcecheck {

// A name declared at namespace scope by a source file.
struct DeclaredName {
    // The named namespaces around it and the name ("vq::kCells"); a macro's
    // begins with "#define ".
    std::string key;
    int line = 0;
    // The file's own (internal linkage, or a type of its own), not a
    // function or variable other files may share.
    bool own = false;
    enum class Kind { kFunction, kAlias, kMacro, kUsing, kNamespace, kOther } kind = Kind::kOther;
    // A function's template parameters and parameter types, what an alias
    // or macro stands for ("namespace a::b" for a namespace alias), the
    // name a using-declaration brings in.
    std::string detail;
    // A definition: a function's body, a variable that is more than an
    // extern declaration, a type's body.
    bool defined = false;
    // A function's least and greatest number of arguments (-1: any number),
    // and each parameter's type as in `detail`.
    int fewestArguments = 0;
    int mostArguments = 0;
    std::vector<std::string> parameterTypes;
};

// `using namespace named;` in namespace `scope` ("vq::excel", "" for the
// global one), at its scope or in a function of it.
struct UsingDirective {
    std::string scope;
    std::string named;
    int line = 0;
};

// What a file declares, opens and names, from its tokens.
struct FileNames {
    std::vector<DeclaredName> names;
    std::vector<UsingDirective> directives;
    // The named namespaces it opens ("vq", "vq::excel").
    std::set<std::string> namespaces;
    // Every identifier of its text but those a #define or #undef names,
    // with the line it first stands on.
    std::map<std::string, int> identifiers;
    // Its quoted #include lines, as written.
    std::vector<std::string> includes;
};

FileNames NamesOfFile(const std::vector<Token>& tokens);

// Files that may share a batch, under a label that names them ("vorqel_core
// (app/)").
struct BatchGroup {
    std::string label;
    std::vector<std::string> files;
};

// Reads the groups written at configure time: a line "group LABEL", then
// one file a line. False when the file cannot be read.
bool ReadBatchGroups(const std::string& path, std::vector<BatchGroup>& groups);

// The faults of the groups' files; `root` is the tree the reports name
// files in, and the highest folder a quoted #include is looked for in.
std::vector<Fault> CheckUnityNames(const std::vector<BatchGroup>& groups, const std::string& root);

} // namespace vq::sourcecheck
