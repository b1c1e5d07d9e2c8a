/*
 * Reads the files a check covers and reports what it finds. FilesUnder lists the matching files
 * under a folder, ReadSource turns each one into a SourceFile of tokens, and Report prints the
 * faults and returns the check's exit status.
 */
#include "SourceFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vq::sourcecheck {

bool ReadSource(const std::string& path, const std::string& shown, SourceFile& out)
{
    // Binary mode keeps \r bytes, so CRLF endings reach the tokenizer as they stand.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out.shown = shown;
    out.tokens = Tokenize(text.str());
    return true;
}

std::vector<std::string> FilesUnder(const std::string& folder, const std::vector<std::string>& endings)
{
    std::vector<std::string> files;
    std::error_code error;
    // A path that is not a directory gives an empty list.
    if (!std::filesystem::is_directory(folder, error))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        // generic_string uses / separators, so endings compare the same on every platform. The
        // sort at the end makes the order, and so the report, independent of the directory walk.
        const std::string path = entry.path().generic_string();
        for (const std::string& ending : endings) {
            if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
                files.push_back(path);
                break;
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int Report(const std::vector<Fault>& faults, const std::string& heading)
{
    // With no faults nothing is printed and the status is 0.
    if (faults.empty())
        return 0;
    std::cerr << faults.size() << ' ' << heading << ":\n";
    for (const Fault& f : faults)
        std::cerr << f.file << ':' << f.line << ": " << f.text << '\n';
    return 1;
}

} // namespace vq::sourcecheck
