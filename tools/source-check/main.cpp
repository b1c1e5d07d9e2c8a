// vorqel-source-check: the rules the compiler does not hold, read from the
// sources as the compiler reads them.
//   vorqel-source-check names TREE    window and control names (NameRules.h) and the one
//                                     path of a box's check (BoxPathRule.h) in TREE/src
//   vorqel-source-check unity GROUPS  the names files that can share a unity batch both
//                                     declare (UnityNames.h); GROUPS is written when the
//                                     build is configured
// Exit status 0 when the rules hold, 1 with the faults on standard error,
// 2 when the command is wrong.
#include "BoxPathRule.h"
#include "NameRules.h"
#include "UnityNames.h"

#include <iostream>
#include <string>

namespace {

using namespace vq::sourcecheck;

int Names(std::string root)
{
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    std::vector<SourceFile> files;
    for (const std::string& path : FilesUnder(root + "/src", {".cpp", ".h"})) {
        SourceFile file;
        if (!ReadSource(path, path.substr(root.size() + 1), file)) {
            std::cerr << path << ": cannot be read\n";
            return 1;
        }
        files.push_back(std::move(file));
    }
    if (files.empty()) {
        std::cerr << root << "/src holds no sources\n";
        return 1;
    }
    const int names = Report(CheckWindowNames(files), "window or control names written where their constant belongs");
    const int boxes = Report(CheckOneBoxPath(files), "boxes checked outside their one path");
    return names | boxes;
}

int Unity(const std::string& groupsFile, const std::string& root)
{
    std::vector<BatchGroup> groups;
    if (!ReadBatchGroups(groupsFile, groups)) {
        std::cerr << groupsFile << ": cannot be read\n";
        return 1;
    }
    return Report(CheckUnityNames(groups, root),
                  "names declared by two files that can share a unity batch (rename one of them)");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "names" && argc == 3)
        return Names(argv[2]);
    if (command == "unity" && (argc == 3 || argc == 4))
        return Unity(argv[2], argc == 4 ? argv[3] : "");
    std::cerr << "usage: vorqel-source-check names TREE | unity GROUPS [TREE]\n";
    return 2;
}
