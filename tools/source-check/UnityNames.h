#pragma once
// The names a unity build brings together. The files of one batch compile
// as one translation unit, so a file's own names at namespace scope (in an
// anonymous namespace, static, a const or constexpr variable, a type or
// alias of the file's own, a macro it defines and does not undefine) meet
// the other files' names: two of one name are a redefinition or an
// ambiguous call, in that build only. The check takes every pair of files
// that can share a batch of any size (every file of a target, or of a
// folder of src/ where the target batches by folder) and refuses a name
// such a pair both declare in one namespace, where at least one of the
// two is the file's own: a variable, type or macro, a function of the same
// parameters, an alias of another type (overloads and an alias of the same
// type compile together).
#include "SourceFiles.h"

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
    enum class Kind { kFunction, kAlias, kMacro, kOther } kind = Kind::kOther;
    // A function's parameter types, what an alias or macro stands for.
    std::string detail;
};

std::vector<DeclaredName> NamesAtNamespaceScope(const std::vector<Token>& tokens);

// Files that may share a batch, under a label that names them ("vorqel_core
// (app/)").
struct BatchGroup {
    std::string label;
    std::vector<std::string> files;
};

// Reads the groups written at configure time: a line "group LABEL", then
// one file a line. False when the file cannot be read.
bool ReadBatchGroups(const std::string& path, std::vector<BatchGroup>& groups);

std::vector<Fault> CheckUnityNames(const std::vector<BatchGroup>& groups, const std::string& root);

} // namespace vq::sourcecheck
