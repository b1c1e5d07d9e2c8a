#pragma once
// Worksheet columns first, first + 1, ... as the profile reader gives them.
#include "methodeval/calc/LevelColumns.h"

#include <vector>

namespace vq::test {

inline LevelColumnValues ColumnsAsRead(int first, std::vector<std::vector<double>> columns)
{
    LevelColumnValues read;
    read.firstColumn = first;
    for (auto& c : columns) {
        c.insert(c.begin(), 0.0);
        read.columns.push_back(c);
    }
    return read;
}

} // namespace vq::test
