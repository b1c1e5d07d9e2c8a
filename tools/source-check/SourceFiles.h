#pragma once
// What the source checks share: a file's text and tokens, and the faults
// they report ("path:line: what is wrong").
#include "CppTokens.h"

#include <string>
#include <vector>

namespace vq::sourcecheck {

struct SourceFile {
    // As the report names it (relative to the tree checked, where it lies in it).
    std::string shown;
    std::vector<Token> tokens;
};

// The file read and tokenized; false when it cannot be read.
bool ReadSource(const std::string& path, const std::string& shown, SourceFile& out);

// The files of `folder` (recursively) whose names end in one of `endings`,
// sorted.
std::vector<std::string> FilesUnder(const std::string& folder, const std::vector<std::string>& endings);

struct Fault {
    std::string file;
    int line = 0;
    std::string text;
};

// The faults, one a line, on standard error; the exit status of the check.
int Report(const std::vector<Fault>& faults, const std::string& heading);

} // namespace vq::sourcecheck
